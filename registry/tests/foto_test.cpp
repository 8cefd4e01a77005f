#include "FreshDatabases.h"
#include "cor_proxima.h"
#include "pesquisa_pessoas.h"

#include "db/Base.h"
#include "foto/FonteCamera.h"
#include "foto/FotoPessoa.h"
#include "foto/Fotos.h"
#include "foto/Frm_Foto_Ampliada.h"
#include "foto/QuadroFoto.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>


using namespace jov;
using namespace jov::registry;

namespace {

// The odd pixel at (3, 5) shows whether a round trip was lossless, so w must exceed 3 and h must
// exceed 5. Tests that go through JPEG sample well away from it.
QImage retrato(QRgb cor, int w = 64, int h = 80)
{
    QImage i(w, h, QImage::Format_ARGB32);
    i.fill(cor);
    i.setPixel(3, 5, qRgb(1, 2, 3));
    return i;
}

// count(*) yields a row even when nothing matches, so the result can be read without testing for
// an empty set.
int linhasDe(qint64 codigo)
{
    auto base = foto::abrirBase();
    return int(base->sql(QStringLiteral("SELECT count(*) AS n FROM Employees WHERE ID = :id"))
                   .setInt(QStringLiteral("id"), codigo).open().integer(QStringLiteral("n")));
}

// A stand-in for the person window's photo controls.
struct JanelaFoto {
    // Declared first because the controls below take it as parent while they are constructed. As
    // their parent it also deletes them, so the raw pointers need no delete.
    QDialog janela;
    QuadroFoto *foto = new QuadroFoto(&janela);
    QCheckBox *marca = new QCheckBox(QStringLiteral("FOTO"), &janela);
    QLineEdit *codigo = new QLineEdit(&janela);
    QLineEdit *nome = new QLineEdit(&janela);
    JanelaFoto()
    {
        // The photo functions receive only the QDialog, not this struct, so the controls have to
        // be found among its children by these names.
        janela.setObjectName(QStringLiteral("Frm_Eleitor"));
        foto->setObjectName(QStringLiteral("Picture1"));
        marca->setObjectName(QStringLiteral("CK_Foto"));
        codigo->setObjectName(QStringLiteral("Txtcod"));
        nome->setObjectName(QStringLiteral("Txt_Nome"));
    }
};

TEST(FotoFormato, IdaEVoltaERecusaOQueNaoEhFoto)
{
    const QImage img = retrato(qRgb(200, 10, 10));
    const QByteArray b = foto::serializar(img);
    ASSERT_TRUE(b.startsWith("JOVFOTO"));
    const QImage lida = foto::desserializar(b);
    EXPECT_EQ(lida.size(), img.size());
    EXPECT_TRUE(corProxima(lida.pixel(30, 40), qRgb(200, 10, 10)));
    EXPECT_TRUE(foto::serializar(QImage()).isEmpty());
    // One byte short, the data no longer fills the length written in the header, and the record
    // has to be refused whole rather than decoded in part.
    QByteArray cortado = b.left(b.size() - 1);
    EXPECT_TRUE(foto::desserializar(cortado).isNull());
    EXPECT_TRUE(foto::desserializar(QByteArrayLiteral("\x89PNG garbage")).isNull());
    EXPECT_TRUE(foto::desserializar(QByteArray()).isNull());
}

// A portrait is stored as JPEG, at most 640 pixels on its long side, never enlarged, any
// transparency on white; a camera-sized or small picture keeps its size.
TEST(FotoFormato, GuardaJpegReduzidoSemTransparencia)
{
    struct Caso {
        QSize original, guardado;
    };
    // The long side sets the scale: 4000x3000 shrinks by 640/4000 = 0.16 to 640x480, and 1200x1600
    // by 0.4 to 480x640. At 5000x10 the height works out at 1.28 and is kept as 1, so a thin strip
    // does not vanish. 640x640 sits exactly on the limit and stays as it is.
    const Caso casos[] = {
        {{4000, 3000}, {640, 480}}, {{1200, 1600}, {480, 640}}, {{640, 640}, {640, 640}},
        {{352, 288}, {352, 288}},   {{64, 80}, {64, 80}},       {{5000, 10}, {640, 1}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1x%2").arg(c.original.width()).arg(c.original.height()).toStdString());
        QImage img(c.original, QImage::Format_ARGB32);
        img.fill(qRgb(20, 120, 220));
        const QByteArray b = foto::serializar(img);
        // An assertion that stops the test, because the header and the first image bytes are
        // indexed directly below.
        ASSERT_GT(b.size(), 14);
        // The seven letters of JOVFOTO fill bytes 0 to 6, the form number is byte 7, the length
        // takes bytes 8 to 11 and the image starts at byte 12.
        EXPECT_EQ(b.at(7), 2);  // the JPEG form of the record
        EXPECT_EQ(quint8(b.at(12)), 0xFF);
        EXPECT_EQ(quint8(b.at(13)), 0xD8);  // JPEG start-of-image
        const QImage lida = foto::desserializar(b);
        EXPECT_EQ(lida.size(), c.guardado);
        EXPECT_FALSE(lida.hasAlphaChannel());
    }
    // A large photo takes a small fraction of its full-size PNG.
    QImage grande(4000, 3000, QImage::Format_RGB32);
    // The pattern changes from pixel to pixel, so the size limit is not met merely because a flat
    // colour compresses well.
    for (int y = 0; y < grande.height(); ++y)
        for (int x = 0; x < grande.width(); x += 1)
            grande.setPixel(x, y, qRgb((x * 7 + y) & 0xFF, (x ^ y) & 0xFF, (y * 3) & 0xFF));
    EXPECT_LT(foto::serializar(grande).size(), 400 * 1024);

    QImage transparente(40, 40, QImage::Format_ARGB32);
    // Transparent fill is black with zero alpha. If alpha were simply dropped the picture would
    // come out black, so it has to be laid on white before encoding.
    transparente.fill(Qt::transparent);
    EXPECT_TRUE(corProxima(foto::desserializar(foto::serializar(transparente)).pixel(20, 20), qRgb(255, 255, 255)));
}

// Photos stored before the JPEG form (version 1: PNG bytes) still show.
TEST(FotoFormato, FotoAntigaEmPngAindaAparece)
{
    // Larger than the 640 limit on purpose: the unchanged size read back shows that reading an old
    // record does not shrink it.
    const QImage img = retrato(qRgb(200, 10, 10), 700, 900);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(img.save(&buffer, "PNG"));
    QByteArray antigo = QByteArrayLiteral("JOVFOTO");
    antigo.append(char(1));
    const quint32 n = quint32(png.size());
    // The length goes in with its highest byte first; 0x00012345, for example, is written as 00 01
    // 23 45.
    antigo.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    antigo.append(png);
    const QImage lida = foto::desserializar(antigo);
    EXPECT_EQ(lida.size(), QSize(700, 900));
    // PNG is lossless, so the marker pixel must return exactly.
    EXPECT_EQ(lida.pixel(3, 5), qRgb(1, 2, 3));
}

// The camera captures at 352 x 288 when the device offers it, else at the smallest size
// that holds it, else at its largest.
TEST(FotoCamera, TamanhoDeCaptura)
{
    struct Caso {
        QList<QSize> oferecidos;
        int escolhido;
    };
    // The result is an index into the offered list, or -1 for an empty one. In the fourth case
    // 320x240 is too small, and 800x600 holds the target with fewer pixels than 1280x720, giving
    // index 2. In the third nothing holds it, so the larger 320x240 wins.
    const Caso casos[] = {
        {{{1280, 720}, {352, 288}, {640, 480}}, 1},
        {{{1920, 1080}, {640, 480}, {1280, 720}}, 1},
        {{{320, 240}, {176, 144}}, 0},
        {{{1280, 720}, {320, 240}, {800, 600}}, 2},
        {{}, -1},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(tamanhoDeCaptura(c.oferecidos), c.escolhido);
}

// GoogleTest builds a new fixture object for each test, so rows written by one test are not seen
// by the next.
class Foto : public ::testing::Test {
protected:
    jov::testing::FreshDatabases fresh;
};

TEST_F(Foto, GravarDuasVezesDeixaUmaLinhaEleAUltima)
{
    foto::gravar(7, QStringLiteral("ANA"), retrato(qRgb(0, 0, 255)));
    foto::gravar(7, QStringLiteral("ANA"), retrato(qRgb(0, 255, 0)));
    EXPECT_EQ(linhasDe(7), 1);
    EXPECT_TRUE(corProxima(foto::ler(7).pixel(10, 10), qRgb(0, 255, 0)));
    EXPECT_TRUE(foto::ler(8).isNull());
    foto::excluir(7);
    EXPECT_EQ(linhasDe(7), 0);
    // A null image serializes to no bytes, and storing it raises an error instead of leaving an
    // empty photo.
    EXPECT_THROW(foto::gravar(9, QStringLiteral("X"), QImage()), db::DbError);
}

TEST_F(Foto, GravacaoDoCadastroSoComFotoNovaENuncaOPlaceholder)
{
    JanelaFoto j;
    j.nome->setText(QStringLiteral("  BEATRIZ "));
    // No new photo waiting.
    j.foto->definirImagem(retrato(qRgb(9, 9, 9)));
    // A picture is on display but the box is unmarked, so there is nothing to save and the result
    // is null rather than an error.
    EXPECT_EQ(foto::prepararGravacao(&j.janela, 3), nullptr);
    // Marked, but the placeholder is shown (after "Excluir" or a clearing).
    j.marca->setChecked(true);
    j.foto->mostrarPlaceholder();
    EXPECT_EQ(foto::prepararGravacao(&j.janela, 3), nullptr);
    EXPECT_EQ(linhasDe(3), 0);

    // A new photo: written with the save, visible only once committed.
    foto::receberFoto(&j.janela, retrato(qRgb(9, 9, 9)));
    {
        auto f = foto::prepararGravacao(&j.janela, 3);
        ASSERT_NE(f, nullptr);
    }  // the person save failed: nothing stays
    EXPECT_EQ(linhasDe(3), 0);
    // The dropped attempt left the window as it was, so the same photo can be prepared again
    // without being received anew.
    auto f = foto::prepararGravacao(&j.janela, 3);
    ASSERT_NE(f, nullptr);
    f->commit();
    // Releases the finished write before the database is opened again for reading.
    f.reset();
    EXPECT_EQ(linhasDe(3), 1);
    auto base = foto::abrirBase();
    // The name was typed with blanks on both sides and is stored trimmed.
    EXPECT_EQ(base->openSql(QStringLiteral("SELECT empname FROM Employees WHERE ID = 3"))
                  .text(QStringLiteral("empname")), QStringLiteral("BEATRIZ"));

    // Read back into a freshly cleared window.
    JanelaFoto outra;
    outra.codigo->setText(QStringLiteral("3"));
    foto::Carrega_Foto(&outra.janela);
    EXPECT_FALSE(outra.foto->mostraPlaceholder());
    EXPECT_TRUE(corProxima(outra.foto->imagem().pixel(10, 10), qRgb(9, 9, 9)));
}

TEST_F(Foto, LeituraSemBaseDeFotosDeixaOQueEstava)
{
    // The fixture has just created the file, so it is removed here. Loading then leaves the window
    // quietly untouched, while preparing a save throws, so a new photo is not lost without notice.
    QFile::remove(bases().Caminho_Foto);
    JanelaFoto j;
    j.codigo->setText(QStringLiteral("3"));
    foto::Carrega_Foto(&j.janela);
    EXPECT_TRUE(j.foto->mostraPlaceholder());
    j.marca->setChecked(true);
    foto::receberFoto(&j.janela, retrato(qRgb(1, 1, 1)));
    EXPECT_THROW(foto::prepararGravacao(&j.janela, 3), db::DbError);
}

TEST_F(Foto, ExcluirPerguntaEVerificaAPermissao)
{
    ui::MensagensGravadas msgs;
    foto::gravar(5, QStringLiteral("CID"), retrato(qRgb(5, 5, 5)));
    JanelaFoto j;
    j.codigo->setText(QStringLiteral("5"));
    foto::Carrega_Foto(&j.janela);
    j.marca->setChecked(true);

    // The answer is queued before the call because the question is asked inside Excluir.
    msgs.responder(ui::Resposta::Nao);
    foto::Excluir(&j.janela);
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(msgs.registro[0].texto, QStringLiteral("Deseja Realmente Excluir o Registro?"));
    EXPECT_EQ(msgs.registro[0].titulo, QStringLiteral("Exclusão"));
    EXPECT_EQ(linhasDe(5), 1);
    EXPECT_FALSE(j.foto->mostraPlaceholder());

    testes::definirPermissao(QStringLiteral("AUT_Cad_Exc"), false);
    msgs.limpar();
    foto::Excluir(&j.janela);
    // The refusal is the sole message, so the permission is checked before the question is asked.
    EXPECT_EQ(msgs.textos(), QStringList{QStringLiteral("Usuário sem Permissões")});
    EXPECT_EQ(linhasDe(5), 1);

    testes::definirPermissao(QStringLiteral("AUT_Cad_Exc"), true);
    msgs.limpar();
    msgs.responder(ui::Resposta::Sim);
    foto::Excluir(&j.janela);
    EXPECT_EQ(linhasDe(5), 0);
    EXPECT_TRUE(j.foto->mostraPlaceholder());
    EXPECT_TRUE(j.marca->isChecked());  // the mark keeps its state
}

TEST_F(Foto, ProcurarCarregaSoImagens)
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("r.png"));
    ASSERT_TRUE(retrato(qRgb(40, 50, 60)).save(png));
    // Named like a picture but holding text, so the content has to decide and not the extension.
    const QString texto = dir.filePath(QStringLiteral("nota.jpg"));
    {
        // The inner scope closes the file, which puts its bytes on disk before Procurar reads it.
        QFile f(texto);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e uma imagem");
    }
    QString escolhido;
    // The lambda captures escolhido by reference, so assigning the variable changes what the next
    // call picks. It must be unset before this test returns, or it would refer to a dead local.
    foto::definirEscolhaArquivo([&](QWidget *) { return escolhido; });
    JanelaFoto j;

    for (const QString &arquivo : {QString(), texto}) {
        escolhido = arquivo;
        foto::Procurar(&j.janela);
        EXPECT_TRUE(j.foto->mostraPlaceholder());
        EXPECT_FALSE(j.marca->isChecked());
    }
    escolhido = png;
    foto::Procurar(&j.janela);
    // The picture comes straight from a PNG without passing through the stored JPEG form, so the
    // colour is compared exactly.
    EXPECT_EQ(j.foto->imagem().pixel(10, 10), qRgb(40, 50, 60));
    EXPECT_TRUE(j.marca->isChecked());
    foto::definirEscolhaArquivo({});
}

TEST(FotoAmpliada, MostraAFotoAtual)
{
    ui::ExibicaoRoteirizada exibicao;
    JanelaFoto j;
    j.foto->definirImagem(retrato(qRgb(70, 80, 90)));
    QImage vista;
    bool placeholder = false;
    // The script runs while Ampliar shows the dialog of this name. The cast relies on that name
    // belonging to this class, and the image is copied out because the dialog may be gone
    // afterwards.
    exibicao.roteiro(QStringLiteral("Frm_Foto_Ampliada"), [&](QDialog &d) {
        auto &w = static_cast<Frm_Foto_Ampliada &>(d);
        vista = w.Image1->imagem();
        w.Fechar->click();
    });
    foto::Ampliar(&j.janela);
    EXPECT_EQ(exibicao.exibidas, QStringList{QStringLiteral("Frm_Foto_Ampliada")});
    EXPECT_EQ(vista.pixel(10, 10), qRgb(70, 80, 90));

    j.foto->mostrarPlaceholder();
    exibicao.roteiro(QStringLiteral("Frm_Foto_Ampliada"), [&](QDialog &d) {
        placeholder = static_cast<Frm_Foto_Ampliada &>(d).Image1->mostraPlaceholder();
    });
    foto::Ampliar(&j.janela);
    // The flag starts false, so the test also fails if the second script does not run.
    EXPECT_TRUE(placeholder);
}

}  // namespace
