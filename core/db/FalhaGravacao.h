#pragma once
// Why writing a file failed, told in the program's words when the disk is full.
#include <QString>

class QFileDevice;

namespace jov::db {

// Whether the disk that holds `caminho` (a file, or the folder it would go in) has no room
// left for a write.
bool semEspaco(const QString &caminho);

// Why a write to `arquivo` failed: textoDiscoCheio() when the disk it is on is full (Qt tells
// a short write on a full disk only as "Unknown error"), otherwise the file's own error text.
QString motivoFalhaGravacao(const QFileDevice &arquivo);

}  // namespace jov::db
