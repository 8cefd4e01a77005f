#pragma once
// Portraits in the photo database (foto.mdb, table Employees: ID = person code, empname,
// emppic). One row per person. A picture is stored as our own small record: the magic
// "JOVFOTO", a version byte (2: JPEG; 1: PNG, as photos were first stored), the length of
// the picture bytes (4 bytes, big-endian), then those bytes. A portrait is kept at most
// kLadoMaximo pixels on its long side (never enlarged), on white, as JPEG.
//
// Storage failures throw db::DbError; callers decide how to report them.
#include "db/Database.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <memory>

class QWidget;

namespace jov::registry::foto {

constexpr int kLadoMaximo = 640;  // the enlarged view shows about 468 x 492

// The picture as it is stored: scaled down to fit kLadoMaximo, transparency on white.
QImage retratoParaGuardar(const QImage &imagem);
QByteArray serializar(const QImage &imagem);         // empty for a null picture
QImage desserializar(const QByteArray &bytes);       // null when not a stored picture

// Opens the photo database of the database folder with the database password.
std::shared_ptr<db::Database> abrirBase();

// Changes to the photos made alongside the person save: they run in one transaction of
// the photo database, committed by commit() right after the person's own transaction;
// destroyed uncommitted, they leave the photo database as it was.
//
//   db::Transaction t(Db_Principal());   ... the person's rows ...
//   auto f = foto::prepararGravacao(this, codigo);   // null when no new photo waits
//   t.commit();
//   if (f) f->commit();                              // a throw here: report it
class AlteracaoFoto {
public:
    AlteracaoFoto();  // opens the photo database and begins; throws db::DbError
    explicit AlteracaoFoto(std::shared_ptr<db::Database> base);
    ~AlteracaoFoto();
    AlteracaoFoto(const AlteracaoFoto &) = delete;
    AlteracaoFoto &operator=(const AlteracaoFoto &) = delete;

    // Replaces the person's photo (any earlier row goes). A null picture is refused.
    void gravar(qint64 codigo, const QString &nome, const QImage &imagem);
    void excluir(qint64 codigo);
    void commit();

private:
    std::shared_ptr<db::Database> base_;
    std::unique_ptr<db::Transaction> transacao_;
};

// Each in a transaction of its own.
void gravar(qint64 codigo, const QString &nome, const QImage &imagem);
void excluir(qint64 codigo);
// The person's photo; null when there is none or it cannot be read.
QImage ler(qint64 codigo);

}  // namespace jov::registry::foto
