/*
 * Turns portraits into small binary records and keeps them in the Employees table of the photo
 * database. On saving, serializar shrinks and encodes the picture, and an AlteracaoFoto holds the
 * delete and insert in one transaction until commit. On reading, ler fetches the stored bytes and
 * desserializar checks their header before decoding. The free gravar and excluir wrap a single
 * change in an AlteracaoFoto and commit it at once.
 */
#include "Fotos.h"

#include "db/Base.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <algorithm>

namespace jov::registry::foto {
namespace {

const QByteArray kMagia = QByteArrayLiteral("JOVFOTO");
constexpr char kVersaoPng = 1;   // photos stored before portraits were kept as JPEG
constexpr char kVersaoJpeg = 2;
constexpr int kCabecalho = 7 + 1 + 4;
constexpr int kQualidadeJpeg = 90;

}  // namespace

QImage retratoParaGuardar(const QImage &imagem)
{
    if (imagem.isNull())
        return QImage();
    QSize tamanho = imagem.size();
    // A 1280 x 960 picture becomes 640 x 480; one of 300 x 400 keeps its size.
    if (std::max(tamanho.width(), tamanho.height()) > kLadoMaximo)
        tamanho.scale(kLadoMaximo, kLadoMaximo, Qt::KeepAspectRatio);
    // Integer scaling can round a side down to zero: 2000 x 1 shrinks to 640 x 0, which would make
    // a null QImage, so each side keeps at least one pixel.
    QImage saida(tamanho.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    saida.fill(Qt::white);
    QPainter p(&saida);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), saida.size()), imagem);
    p.end();
    return saida;
}

QByteArray serializar(const QImage &imagem)
{
    const QImage retrato = retratoParaGuardar(imagem);
    if (retrato.isNull())
        return QByteArray();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter escritor(&buffer, "JPEG");
    escritor.setQuality(kQualidadeJpeg);
    if (!escritor.write(retrato))
        return QByteArray();
    QByteArray saida = kMagia;
    saida.append(kVersaoJpeg);
    const quint32 n = quint32(jpeg.size());
    // The shifts give the same order on any host: 70000 bytes are written as 00 01 11 70.
    saida.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    saida.append(jpeg);
    return saida;
}

QImage desserializar(const QByteArray &bytes)
{
    if (bytes.size() < kCabecalho || !bytes.startsWith(kMagia))
        return QImage();
    const char versao = bytes.at(7);
    const char *formato = versao == kVersaoPng ? "PNG" : versao == kVersaoJpeg ? "JPEG" : nullptr;
    if (!formato)
        return QImage();
    // Read as unsigned: where char is signed, a length byte of 0x90 would widen to 0xFFFFFF90 and
    // spoil the result.
    const auto b = reinterpret_cast<const uchar *>(bytes.constData());
    const quint32 n = (quint32(b[8]) << 24) | (quint32(b[9]) << 16) | (quint32(b[10]) << 8) | b[11];
    if (qint64(n) != bytes.size() - kCabecalho)
        return QImage();
    QByteArray dados = bytes.mid(kCabecalho);
    QBuffer buffer(&dados);
    buffer.open(QIODevice::ReadOnly);
    QImageReader leitor(&buffer, formato);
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

// transacao_ is declared after base_, so it is destroyed first, while the database it was begun on
// is still held.
AlteracaoFoto::~AlteracaoFoto() = default;

void AlteracaoFoto::gravar(qint64 codigo, const QString &nome, const QImage &imagem)
{
    // Encoding comes before the delete, so a picture that cannot be encoded throws with the
    // earlier row untouched.
    const QByteArray bytes = serializar(imagem);
    if (bytes.isEmpty())
        throw db::DbError(QStringLiteral("Foto inválida"));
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
    // A second call does nothing. If the commit below throws, transacao_ is kept and goes with the
    // object.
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

// A missing row and a malformed record both give a null image, while a database folder that is not
// open throws.
QImage ler(qint64 codigo)
{
    auto base = abrirBase();
    db::Recordset rs = base->sql(QStringLiteral("SELECT emppic FROM Employees WHERE ID = :id"))
                           .setInt(QStringLiteral("id"), codigo).open();
    if (rs.RecordCount() == 0)
        return QImage();
    rs.MoveFirst();
    return desserializar(rs.value(QStringLiteral("emppic")).toByteArray());
}

}  // namespace jov::registry::foto
