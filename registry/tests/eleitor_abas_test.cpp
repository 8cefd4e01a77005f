// Person window: the dependants, social-data and assets tabs written with the person's save,
// and the photo stored and removed with the person.
#include "cor_proxima.h"
#include "eleitor_comum.h"

#include "foto/FotoPessoa.h"
#include "foto/Fotos.h"
#include "foto/QuadroFoto.h"
#include "ui/Grade.h"
#include "ui/MaskedEdit.h"
#include "ui/QuindleButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

using namespace jov;
using namespace jov::registry;
using namespace jov::registry::teste;

namespace {

struct PersonWindowTabs : EleitorFixture {
    void SetUp() override
    {
        EleitorFixture::SetUp();
        // The asset tests choose types by their text, so both names must be in the table before a
        // window fills its list.
        Db_Principal().execSql("INSERT INTO TAB_TIPO_BEM (Cod_Tipo_bem, DESCRICAO) VALUES (1, 'Carro'), (2, 'Casa')",
                               db::WriteMode::FailOnError);
    }
    // Types one dependant and presses include. This changes the grid alone; Tab_DEP is written
    // when the person is saved.
    void dependente(Frm_Eleitor &w, const QString &nome, const QString &grau, const QString &nasc,
                    const QString &atividade = {}, const QString &local = {})
    {
        w.Txt_NOME_DEP->setTXTUSUARIO(nome);
        escolher(w.CBO_GRAU_DEP, grau);
        w.Txt_NASC_DEP->setText(nasc);
        w.Txt_Atividade_DEP->setTXTUSUARIO(atividade);
        w.Txt_LOCAL_DEP->setTXTUSUARIO(local);
        w.incluirDependente();
    }
    void bem(Frm_Eleitor &w, const QString &tipo, const QString &descricao, const QString &obs = {})
    {
        escolher(w.Cbo_Tipo_Bem, tipo);
        w.Txt_Modelo_Bem->setTXTUSUARIO(descricao);
        w.Txt_Obs_Bens->setPlainText(obs);
        w.incluirBem();
    }
    // Leaving the keys out lets a grid typed by hand be compared with the same grid read back
    // after a save, whatever keys the rows have been given.
    static QList<QStringList> linhas(const ui::GradeLista *g)
    {
        QList<QStringList> l;
        for (int r = 0; r < g->linhas(); ++r)
            l << g->modelo()->linha(r).mid(1);  // without the key column
        return l;
    }
    // Opens the person again and shows the dependants and assets tabs.
    void reabrir(Frm_Eleitor &w, qint64 codigo)
    {
        abrir(w, QString::number(codigo));
        // Each tab reads its stored rows when it is shown, so both must be visited before their
        // grids can be checked. The window is left on the assets tab.
        w.SSTab1->setCurrentIndex(3);
        w.SSTab1->setCurrentIndex(4);
    }
    QStringList chaves(const QString &tabela, const QString &coluna, qint64 codigo)
    {
        QStringList k;
        // Table and column names cannot be bound as SQL parameters, so they are joined into the
        // text and only the code is bound. The fixed sort order makes two results comparable as
        // lists.
        auto rs = Db_Principal().sql("SELECT " + coluna + " AS k FROM " + tabela + " WHERE Cod_Eleitor = :c ORDER BY 1")
                      .setInt("c", codigo).open();
        for (; !rs.EOF_(); rs.MoveNext())
            k << rs.text("k");
        return k;
    }
};

TEST_F(PersonWindowTabs, DependantsIncludeChangeAndRemoveAndTheStoredListEqualsTheGrid)
{
    const qint64 c = pessoa("Ana Souza");
    Frm_Eleitor w;
    reabrir(w, c);
    ASSERT_EQ(w.CBO_GRAU_DEP->itemText(0), " ");

    w.incluirDependente();
    EXPECT_EQ(s(ultima()), "Favor preencher o nome do depedente");
    w.Txt_NOME_DEP->setTXTUSUARIO("Pedro");
    // With the name now filled, the blank entry reaches the second check: the name is tested
    // before the relationship, and neither refusal adds a row.
    escolher(w.CBO_GRAU_DEP, " ");
    w.incluirDependente();
    EXPECT_EQ(s(ultima()), "Favor preencher o grau de relacionamento do depedente");
    EXPECT_EQ(w.grid1->linhas(), 0);

    dependente(w, "Pedro", "Irmão", "01/02/2010", "estudante", "Escola X");
    // The untouched mask stands for no birth date and must be stored as NULL, not as text.
    dependente(w, "Lia", "Amigo", "__/__/____", "", "Creche");
    EXPECT_TRUE(w.Txt_NOME_DEP->TXTUSUARIO().isEmpty());
    EXPECT_EQ(s(w.Txt_NASC_DEP->text()), "__/__/____");
    const auto typed = linhas(w.grid1);
    ASSERT_EQ(typed.size(), 2);
    msgs.limpar();
    ASSERT_TRUE(w.salvar());
    // A person who already exists gets the "Alterado" message; a new one gets "Cadastrado".
    // value(0) yields an empty message instead of failing when none was recorded.
    EXPECT_EQ(s(msgs.registro.value(0).texto), "Alterado com Sucesso !!!");

    // Sorting by name puts Lia before Pedro, the reverse of the order typed.
    auto rs = Db_Principal().sql("SELECT * FROM Tab_DEP WHERE Cod_Eleitor = :c ORDER BY Nome").setInt("c", c).open();
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(s(rs.text("Nome")), "Lia");
    EXPECT_TRUE(rs.isNull("Nasc_DEP"));  // no birth date typed
    EXPECT_EQ(s(rs.text("Local")), "Creche");
    rs.MoveNext();
    EXPECT_EQ(s(rs.dateText("Nasc_DEP")), "01/02/2010");
    EXPECT_EQ(s(rs.text("Atividade")), "estudante");
    EXPECT_EQ(s(rs.text("grau")), "Irmão");

    reabrir(w, c);
    // The grid comes back in the order typed, which is why row 1 below is Lia.
    EXPECT_EQ(linhas(w.grid1), typed);

    // Changing the second dependant.
    w.clicarDependente(1);
    EXPECT_EQ(s(w.BT_INC->Caption()), "Alterar");
    EXPECT_FALSE(w.BT_EXC->isHidden());
    EXPECT_EQ(s(w.Txt_NOME_DEP->TXTUSUARIO()), "Lia");
    EXPECT_EQ(s(w.CBO_GRAU_DEP->currentText()), "Amigo");
    // While a row is chosen the include button changes that row instead of adding one, so the
    // count stays at 2 and the caption returns to "Incluir" afterwards.
    w.Txt_Atividade_DEP->setTXTUSUARIO("bebê");
    w.incluirDependente();
    EXPECT_EQ(s(w.BT_INC->Caption()), "Incluir");
    EXPECT_TRUE(w.BT_EXC->isHidden());
    EXPECT_EQ(w.grid1->linhas(), 2);
    const auto changed = linhas(w.grid1);
    ASSERT_TRUE(w.salvar());
    reabrir(w, c);
    EXPECT_EQ(linhas(w.grid1), changed);
    // The key column has been cut off, so index 3 here is column 4 of the grid, the activity.
    EXPECT_EQ(s(changed[1][3]), "bebê");

    // Removing one of two, then the only one.
    w.clicarDependente(0);
    msgs.limpar();
    // No answer is queued, and the scripted message box then accepts the question, so the row
    // goes.
    w.excluirDependente();
    ASSERT_EQ(msgs.registro.size(), 1);
    EXPECT_EQ(s(msgs.registro[0].texto), "Deseja Realmente Excluir o Registro?");
    EXPECT_EQ(s(msgs.registro[0].titulo), "Exclusão");
    EXPECT_EQ(w.grid1->linhas(), 1);
    EXPECT_TRUE(w.Txt_NOME_DEP->TXTUSUARIO().isEmpty());
    ASSERT_TRUE(w.salvar());
    EXPECT_EQ(chaves("Tab_DEP", "Nome", c), QStringList{"Lia"});

    reabrir(w, c);
    w.clicarDependente(0);
    // This answer serves one question only. The second excluirDependente below is accepted by
    // default, and it needs no new click because refusing leaves the dependant chosen.
    msgs.responder(ui::Resposta::Nao);
    w.excluirDependente();
    EXPECT_EQ(w.grid1->linhas(), 1);  // "No" keeps it
    w.excluirDependente();
    EXPECT_EQ(w.grid1->linhas(), 0);
    EXPECT_EQ(s(w.Txt_NOME_DEP->TXTUSUARIO()), "Lia");  // the last one's fields stay
    // An emptied grid that was changed is still written: the save has to delete the last stored
    // row rather than take the empty grid as nothing to do.
    ASSERT_TRUE(w.salvar());
    EXPECT_TRUE(chaves("Tab_DEP", "Nome", c).isEmpty());
}

TEST_F(PersonWindowTabs, AssetsIncludeChangeAndRemoveWithTheirMessages)
{
    const qint64 c = pessoa("Ana Souza");
    Frm_Eleitor w;
    reabrir(w, c);
    // The type is checked before the description, so the first call complains of the type and the
    // second, with "Carro" chosen, of the description.
    w.incluirBem();
    EXPECT_EQ(s(ultima()), "Favor preencher o tipo do bem");
    escolher(w.Cbo_Tipo_Bem, "Carro");
    w.incluirBem();
    EXPECT_EQ(s(ultima()), "Favor preencher a descrição do bem");

    bem(w, "Carro", "Fusca 1975", "azul");
    EXPECT_EQ(s(w.Cbo_Tipo_Bem->currentText()), " ");
    bem(w, "Casa", "Sobrado");
    w.Txt_Obs_Bens->setPlainText(QString(200, u'x'));
    // The label counts down from 255 characters: 200 typed leave 55.
    EXPECT_EQ(s(w.Label23->text()), "55");
    // The long note is only for the counter; clearing it leaves no half-typed asset behind for the
    // save.
    w.Txt_Obs_Bens->clear();
    const auto typed = linhas(w.GRID_BENS);
    ASSERT_TRUE(w.salvar());
    reabrir(w, c);
    EXPECT_EQ(linhas(w.GRID_BENS), typed);
    // In this grid column 0 is the key, 2 the description and 3 the note.
    EXPECT_EQ(s(w.GRID_BENS->texto(0, 3)), "azul");

    w.clicarBem(1);
    EXPECT_EQ(s(w.BT_INC_BEM->Caption()), "Alterar");
    EXPECT_EQ(s(w.Txt_Modelo_Bem->TXTUSUARIO()), "Sobrado");
    w.Txt_Modelo_Bem->setTXTUSUARIO("Sobrado 2 andares");
    w.incluirBem();
    // Row 0 is removed after row 1 was changed and before any save, so a single save has to carry
    // both a change and a removal.
    w.clicarBem(0);
    w.excluirBem();
    ASSERT_TRUE(w.salvar());
    EXPECT_EQ(chaves("TAB_BENS", "Descricao", c), QStringList{"Sobrado 2 andares"});
}

TEST_F(PersonWindowTabs, ListsShownButNotChangedAreNotRewrittenAndUnreadOnesNotTouched)
{
    const qint64 c = pessoa("Ana Souza");
    auto &b = Db_Principal();
    b.execSql(QString("INSERT INTO Tab_DEP (Cod_Eleitor, Nome, grau) VALUES (%1, 'Pedro', 'Irmão')").arg(c),
              db::WriteMode::FailOnError);
    b.execSql(QString("INSERT INTO TAB_BENS (Cod_Eleitor, Tipo, Descricao) VALUES (%1, 'Carro', 'Fusca')").arg(c),
              db::WriteMode::FailOnError);
    b.execSql(QString("INSERT INTO TAB_DADOS_SOCIAIS (Cod_eleitor_dep, Renda) VALUES (%1, '2000')").arg(c),
              db::WriteMode::FailOnError);
    // The row keys are compared, not the names, because rows deleted and inserted again could look
    // the same while having new keys.
    const QStringList deps = chaves("Tab_DEP", "cod_dep", c), bens = chaves("TAB_BENS", "cod_bem", c);

    Frm_Eleitor w;
    abrir(w, QString::number(c));
    // With no tab visited the grids are empty only because nothing was read. A save that wrote
    // them as they stand would wipe the stored dependants and assets.
    ASSERT_TRUE(w.salvar());  // no tab shown
    // The save clears the window, so the person has to be opened again before the second case.
    reabrir(w, c);            // shown, not changed
    ASSERT_TRUE(w.salvar());
    EXPECT_EQ(chaves("Tab_DEP", "cod_dep", c), deps);
    EXPECT_EQ(chaves("TAB_BENS", "cod_bem", c), bens);
    EXPECT_EQ(contar(QString("SELECT 1 FROM TAB_DADOS_SOCIAIS WHERE Cod_eleitor_dep = %1 AND Renda = '2000'").arg(c)), 1);
}

TEST_F(PersonWindowTabs, EachGridRemembersItsOwnRowAndActsOnlyOnTheRowOfTheKeyChosen)
{
    const qint64 c = pessoa("Ana Souza");
    auto &b = Db_Principal();
    for (const char *n : {"Bia", "Caio"})
        b.sql("INSERT INTO Tab_DEP (Cod_Eleitor, Nome, grau) VALUES (:c, :n, 'Irmão')").setInt("c", c).setText("n", n)
            .execute(db::WriteMode::FailOnError);
    for (const char *d : {"Fusca", "Gol"})
        b.sql("INSERT INTO TAB_BENS (Cod_Eleitor, Tipo, Descricao) VALUES (:c, 'Carro', :d)").setInt("c", c)
            .setText("d", d).execute(db::WriteMode::FailOnError);
    Frm_Eleitor w;
    reabrir(w, c);
    ASSERT_EQ(w.grid1->linhas(), 2);
    const QString primeiroDep = w.grid1->texto(0, 1);

    // A click in the assets grid does not move the dependant being changed.
    emit w.grid1->linhaClicada(0, 1);
    emit w.GRID_BENS->linhaClicada(1, 1);
    w.Txt_NOME_DEP->setTXTUSUARIO("Novo nome");
    w.incluirDependente();
    EXPECT_EQ(s(w.grid1->texto(0, 1)), "Novo nome");
    EXPECT_NE(s(w.grid1->texto(1, 1)), "Novo nome");
    // Guards the test itself: if the row had carried the new name from the start, the check on row
    // 0 would prove nothing.
    EXPECT_NE(s(primeiroDep), "Novo nome");

    // The asset chosen is changed even after the grid was sorted under it.
    const QString chave = w.GRID_BENS->texto(1, 0);
    EXPECT_EQ(w.tXT_id_tIPO_bem->text(), chave);
    // The last argument picks whichever direction brings the chosen row 1 to the top. With Fusca
    // above Gol the comparison is true, which sorts descending and puts Gol first; with the rows
    // the other way round it is false and the order is reversed as well.
    w.GRID_BENS->modelo()->ordenarPor(2, ui::ModeloGrade::Tipo::Texto, w.GRID_BENS->texto(0, 2) < w.GRID_BENS->texto(1, 2));
    ASSERT_EQ(w.GRID_BENS->texto(0, 0), chave);
    w.Txt_Modelo_Bem->setTXTUSUARIO("Trocado");
    // The chosen asset was clicked at row 1 and now sits at row 0. Using the remembered row number
    // would change the wrong asset.
    w.incluirBem();
    EXPECT_EQ(s(w.GRID_BENS->texto(0, 2)), "Trocado");
    EXPECT_NE(s(w.GRID_BENS->texto(1, 2)), "Trocado");

    // A removal after the remembered row was used acts on nothing rather than on a stale row.
    w.excluirBem();
    EXPECT_EQ(w.GRID_BENS->linhas(), 2);
}

TEST_F(PersonWindowTabs, SocialDataIsSavedReadBackAndKeptWhenEveryBoxIsEmptied)
{
    Frm_Eleitor w;
    w.Txt_Nome->setTXTUSUARIO("Ana Souza");
    w.SSTab1->setCurrentIndex(2);
    // The trailing blank is kept in the stored text, unlike the outer blanks of the vote note.
    w.Txt_Renda_DEP->setTXTUSUARIO("3000 ");
    w.Txt_QTD_PES_DEP->setTXTUSUARIO("4");
    w.Txt_Hobby_DEP->setTXTUSUARIO("PXX");
    w.Txt_Remedio->setTXTUSUARIO("nenhum");
    ASSERT_TRUE(w.salvar());
    const qint64 c = Db_Principal().openSql("SELECT max(Cod_eleitor) AS c FROM eleitor").integer("c");
    auto rs = Db_Principal().sql("SELECT * FROM TAB_DADOS_SOCIAIS WHERE Cod_eleitor_dep = :c").setInt("c", c).open();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(s(rs.text("Renda")), "3000 ");
    EXPECT_EQ(s(rs.text("Hobby")), "PXX");
    EXPECT_EQ(s(rs.text("Remedio")), "nenhum");

    abrir(w, QString::number(c));
    EXPECT_TRUE(w.Txt_Renda_DEP->TXTUSUARIO().isEmpty());  // read on the first visit only
    w.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(s(w.Txt_QTD_PES_DEP->TXTUSUARIO()), "4");
    EXPECT_EQ(s(w.Txt_Hobby_DEP->TXTUSUARIO()), "PXX");
    // Blanks alone count as empty, so two spaces are typed instead of clearing the boxes.
    for (Rivo_Text *t : {w.Txt_Renda_DEP, w.Txt_QTD_PES_DEP, w.Txt_Hobby_DEP, w.Txt_Remedio})
        t->setTXTUSUARIO("  ");
    // These six were never filled. Checking them makes sure that all ten boxes are blank, since a
    // single filled one would make this an ordinary change of the social data.
    for (Rivo_Text *t : {w.TXT_INSTRUCAO_DEP, w.TXT_RELIGIAO_DEP, w.Txt_Esporte_DEP, w.Txt_Time_DEP,
                         w.Txt_Signo_DEP, w.Txt_doenca})
        ASSERT_TRUE(t->TXTUSUARIO().trimmed().isEmpty());
    // The save succeeds even though it leaves the social data alone; emptying every box is not a
    // way to delete it.
    ASSERT_TRUE(w.salvar());
    // Every box emptied: the stored social data stays as it was.
    rs = Db_Principal().sql("SELECT * FROM TAB_DADOS_SOCIAIS WHERE Cod_eleitor_dep = :c").setInt("c", c).open();
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(s(rs.text("Renda")), "3000 ");
    EXPECT_EQ(s(rs.text("Qtd_pessoas")), "4");
    EXPECT_EQ(s(rs.text("Hobby")), "PXX");
    EXPECT_EQ(s(rs.text("Remedio")), "nenhum");
}

TEST_F(PersonWindowTabs, APhotoFromAFileIsStoredWithTheSavedPersonAndRemovedWithThePerson)
{
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("retrato.png");
    QImage img(40, 50, QImage::Format_RGB32);
    img.fill(qRgb(10, 120, 30));
    ASSERT_TRUE(img.save(arquivo));
    foto::definirEscolhaArquivo([&](QWidget *) { return arquivo; });
    const qint64 xara = pessoa("Ana Souza");  // a namesake must not get the photo

    Frm_Eleitor w;
    w.Txt_Nome->setTXTUSUARIO("Ana Souza");
    w.procurarFoto();
    EXPECT_TRUE(w.CK_Foto->isChecked());
    ASSERT_TRUE(w.salvar());
    foto::definirEscolhaArquivo({});
    const qint64 c = Db_Principal().openSql("SELECT max(Cod_eleitor) AS c FROM eleitor").integer("c");
    ASSERT_NE(c, xara);
    EXPECT_TRUE(foto::ler(xara).isNull());
    const QImage guardada = foto::ler(c);
    ASSERT_FALSE(guardada.isNull());
    EXPECT_EQ(guardada.size(), img.size());
    EXPECT_TRUE(corProxima(guardada.pixel(5, 5), img.pixel(5, 5)));
    EXPECT_TRUE(w.Picture1->mostraPlaceholder());  // the save cleared the window

    abrir(w, QString::number(c));
    w.SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(corProxima(w.Picture1->imagem().pixel(5, 5), img.pixel(5, 5)));
    ASSERT_TRUE(w.excluir());
    EXPECT_TRUE(foto::ler(c).isNull());
    EXPECT_EQ(contar(QString("SELECT 1 FROM eleitor WHERE Cod_eleitor = %1").arg(c)), 0);
}


// A portrait of a single colour, so that any one pixel tells which photo is on show.
QImage retrato(QRgb cor)
{
    QImage img(40, 50, QImage::Format_RGB32);
    img.fill(cor);
    return img;
}

TEST_F(PersonWindowTabs, ANewPhotoSurvivesEveryTabChangeUntilTheSave)
{
    const qint64 c = pessoa("Ana Souza");
    foto::gravar(c, "Ana Souza", retrato(qRgb(200, 0, 0)));  // the stored photo
    QTemporaryDir dir;
    const QString arquivo = dir.filePath("nova.png");
    ASSERT_TRUE(retrato(qRgb(0, 0, 200)).save(arquivo));
    foto::definirEscolhaArquivo([&](QWidget *) { return arquivo; });

    Frm_Eleitor w;
    abrir(w, QString::number(c));
    w.SSTab1->setCurrentIndex(1);
    ASSERT_TRUE(corProxima(w.Picture1->imagem().pixel(5, 5), qRgb(200, 0, 0)));
    w.procurarFoto();
    foto::definirEscolhaArquivo({});
    // Every tab by click, then tab 1 again by a field taking the focus and by a click.
    for (int aba : {0, 2, 3, 4, 1, 0})
        w.SSTab1->setCurrentIndex(aba);
    w.focar(w.Txtcpf);
    EXPECT_EQ(w.Picture1->imagem().pixel(5, 5), qRgb(0, 0, 200));
    // A photo from the camera likewise.
    foto::receberFoto(&w, retrato(qRgb(0, 150, 0)));
    w.SSTab1->setCurrentIndex(2);
    w.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(w.Picture1->imagem().pixel(5, 5), qRgb(0, 150, 0));
    ASSERT_TRUE(w.salvar());

    EXPECT_TRUE(corProxima(foto::ler(c).pixel(5, 5), qRgb(0, 150, 0)));
    abrir(w, QString::number(c));
    w.SSTab1->setCurrentIndex(1);
    EXPECT_TRUE(corProxima(w.Picture1->imagem().pixel(5, 5), qRgb(0, 150, 0)));
}

// The photo file is secondary: without it the person is saved and deleted all the same, and
// the photo's failure has a message of its own.
TEST_F(PersonWindowTabs, APhotoFileThatCannotBeUsedKeepsThePersonSaveAndDelete)
{
    // The photo file is in turn absent, filled with bytes that are no database, and locked by
    // another connection.
    enum Caso { Falta, Ilegivel, Travado };
    for (Caso caso : {Falta, Ilegivel, Travado}) {
        SCOPED_TRACE(int(caso));
        const QString caminho = bases().Caminho_Foto;
        const QString copia = caminho + ".bak";
        // QFile::copy refuses to overwrite, so a copy left behind by an earlier run would make the
        // next step fail.
        QFile::remove(copia);
        ASSERT_TRUE(QFile::copy(caminho, copia));
        sqlite3 *trava = nullptr;
        if (caso == Falta) {
            ASSERT_TRUE(QFile::remove(caminho));
        } else if (caso == Ilegivel) {
            QFile f(caminho);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
            f.write(QByteArray(4096, 'x'));
        } else {
            ASSERT_EQ(sqlite3_open(caminho.toUtf8().constData(), &trava), SQLITE_OK);
            // The exclusive transaction stays open until trava is closed at the end of the pass,
            // so the photo cannot be written during the save.
            ASSERT_EQ(sqlite3_exec(trava, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        }

        msgs.limpar();
        Frm_Eleitor w;
        w.Txt_Nome->setTXTUSUARIO("Bia Lopes");
        foto::receberFoto(&w, retrato(qRgb(9, 9, 9)));
        // The save must report success even though the photo is lost, because the person's own
        // record was written.
        ASSERT_TRUE(w.salvar());
        const qint64 c = Db_Principal().openSql("SELECT max(Cod_eleitor) AS c FROM eleitor").integer("c");
        EXPECT_EQ(s(linha(c).text("Nome")), "Bia Lopes");
        // The photo's failure is told first and the usual success message follows, so the order of
        // the two is part of the check.
        ASSERT_EQ(msgs.registro.size(), 2);
        EXPECT_TRUE(msgs.registro[0].texto.startsWith("O cadastro foi gravado, mas a foto não pôde ser gravada."));
        EXPECT_EQ(s(msgs.registro[1].texto), "Cadastrado com Sucesso !!!");

        if (caso != Travado) {  // a locked file waits out its timeout once is enough
            msgs.limpar();
            // Queued ahead for the question that excluir asks before it deletes.
            msgs.responder(ui::Resposta::Sim);
            abrir(w, QString::number(c));
            EXPECT_TRUE(w.excluir());
            EXPECT_EQ(contar(QString("SELECT 1 FROM eleitor WHERE Cod_eleitor = %1").arg(c)), 0);
            // With the file absent there is no photo to remove, so the question is the only
            // message. An unreadable file may still hold one, so there the failure is reported
            // after the person is gone.
            if (caso == Falta)
                EXPECT_EQ(msgs.textos(), QStringList{"Deseja Realmente Excluir o Registro?"});
            else
                EXPECT_TRUE(msgs.registro.last().texto.startsWith("O eleitor foi excluído, mas a foto não pôde ser excluída."));
        }
        if (trava)
            sqlite3_close(trava);
        // QFile::rename does not overwrite either, so the spoiled file goes first. The result is
        // not checked because in the absent case there may be nothing to remove. Restoring the
        // copy gives the next pass a sound photo file.
        QFile::remove(caminho);
        ASSERT_TRUE(QFile::rename(copia, caminho));
    }
}

}  // namespace
