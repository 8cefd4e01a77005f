#pragma once
// Why writing a file failed, told in the program's words when the disk is full.
#include <QString>

class QFileDevice;
class QSaveFile;

namespace jov::db {

// Whether the disk that holds `caminho` (a file, or the folder it would go in) has no room
// left for a write.
bool semEspaco(const QString &caminho);

// Why a write to `arquivo` failed: textoDiscoCheio() when the disk it is on is full (Qt tells
// a short write on a full disk only as "Unknown error"), otherwise the file's own error text.
QString motivoFalhaGravacao(const QFileDevice &arquivo);

// Puts a QSaveFile's content in place only when all of it reached the disk. QSaveFile::commit()
// alone reports success when the bytes still buffered cannot be written at close (a full
// disk), and the target is then replaced by a shorter file; so flush first, and on failure
// leave the target as it was (the working copy is discarded). False when nothing was replaced.
bool concluirGravacao(QSaveFile &arquivo);

}  // namespace jov::db
