/*
 * Keeps portraits in the Employees table of the photo database, stored under the person's code.
 * serializar wraps a PNG in a small header and desserializar undoes it, giving a null image for
 * bytes that do not fit. AlteracaoFoto groups deletes and inserts in one transaction that lasts
 * until commit(); the free gravar and excluir open one for a single change, and ler reads without
 * one.
 */
#include "Fotos.h"

#include "db/Base.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>

namespace jov::registry::foto {
namespace {

const QByteArray kMagia = QByteArrayLiteral("JOVFOTO");
constexpr char kVersao = 1;
// 7 bytes of mark, 1 of version and 4 of PNG length, 12 in all; the fixed offsets 7 to 11 in
// desserializar depend on this layout.
constexpr int kCabecalho = 7 + 1 + 4;

}  // namespace

QByteArray serializar(const QImage &imagem)
{
    if (imagem.isNull())
        return QByteArray();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, "PNG");
    if (!escritor.write(imagem))
        return QByteArray();
    QByteArray saida = kMagia;
    saida.append(kVersao);
    const quint32 n = quint32(png.size());
    // The length goes high byte first: 70000 is stored as 00 01 11 70 in hex.
    saida.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    saida.append(png);
    return saida;
}

QImage desserializar(const QByteArray &bytes)
{
    // The size test comes first, so the fixed offsets read here and below lie inside the array.
    if (bytes.size() < kCabecalho || !bytes.startsWith(kMagia) || bytes.at(7) != kVersao)
        return QImage();
    const auto b = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 n = (quint32(b[8]) << 24) | (quint32(b[9]) << 16) | (quint32(b[10]) << 8) | b[11];
    // The length must match exactly: n = 100 needs 112 bytes in total, so cut or padded data is
    // refused.
    if (qint64(n) != bytes.size() - kCabecalho)
        return QImage();
    QByteArray png = bytes.mid(kCabecalho);
    QBuffer buffer(&png);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer, "PNG");
    return leitor.read();
}

std::shared_ptr<db::Database> abrirBase()
{
    QString caminho = bases().Caminho_Foto;
    if (caminho.isEmpty())
        throw db::DbError(QStringLiteral("A pasta das bases não foi aberta"));
    return db::Database::open(caminho, senhaBase());
}

AlteracaoFoto::AlteracaoFoto() : AlteracaoFoto(abrirBase()) {}

AlteracaoFoto::AlteracaoFoto(std::shared_ptr<db::Database> base) : base_(std::move(base))
{
    if (!base_)
        throw db::DbError(QStringLiteral("Base de fotos não aberta"));
    transacao_ = std::make_unique<db::Transaction>(*base_);
}

AlteracaoFoto::~AlteracaoFoto() = default;

void AlteracaoFoto::gravar(qint64 codigo, const QString &nome, const QImage &imagem)
{
    // Converted before the delete, so an image that cannot be written throws while the old row is
    // untouched.
    const QByteArray bytes = serializar(imagem);
    if (bytes.isEmpty())
        throw db::DbError(QStringLiteral("Foto inválida"));
    // This is the member excluir, on the same transaction as the insert, so the replacement is
    // committed as one step; the free function would open a transaction of its own.
    excluir(codigo);
    base_->sql(QStringLiteral("INSERT INTO Employees (ID, empname, emppic) VALUES (:id, :nome, :foto)"))
        .setInt(QStringLiteral("id"), codigo)
        .setText(QStringLiteral("nome"), nome)
        .set(QStringLiteral("foto"), bytes)
        .execute(db::WriteMode::FailOnError);
}

void AlteracaoFoto::excluir(qint64 codigo)
{
    base_->sql(QStringLiteral("DELETE FROM Employees WHERE ID = :id"))
        .setInt(QStringLiteral("id"), codigo)
        .execute(db::WriteMode::FailOnError);
}

void AlteracaoFoto::commit()
{
    if (!transacao_)
        return;
    transacao_->commit();
    transacao_.reset();
}

void gravar(qint64 codigo, const QString &nome, const QImage &imagem)
{
    AlteracaoFoto f;
    f.gravar(codigo, nome, imagem);
    f.commit();
}

void excluir(qint64 codigo)
{
    AlteracaoFoto f;
    f.excluir(codigo);
    f.commit();
}

QImage ler(qint64 codigo)
{
    auto base = abrirBase();
    db::Recordset rs = base->sql(QStringLiteral("SELECT emppic FROM Employees WHERE ID = :id"))
                           .setInt(QStringLiteral("id"), codigo).open();
    // No row and unusable bytes both end as a null image, while a db::DbError from opening the
    // base reaches the caller.
    if (rs.RecordCount() == 0)
        return QImage();
    rs.MoveFirst();
    return desserializar(rs.value(QStringLiteral("emppic")).toByteArray());
}

}  // namespace jov::registry::foto
