/*
 * Lets a user create, load, change and delete one material at a time. TxtCodigo_LostFocus fills
 * the form from the database and remembers two things: the product's code in chave_ and the
 * balance it showed in saldoCarregado_. salvar compares the form with both to choose between
 * insert and update, and to decide whether the balance is written. cancelar, through limpar,
 * clears both; it runs after a save and after a failed look-up, so the next entry starts with
 * nothing loaded.
 */
#include "Frm_Produtos.h"

#include "Comum.h"
#include "Frm_Tabela.h"
#include "Rivo_Text.h"
#include "checks/Verificacoes.h"
#include "db/Base.h"
#include "pesquisa/Pesquisa.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace jov::materials {

namespace {
const QString kSistema = QStringLiteral("Mensagem de Sistema");

// Makes a pick-only list. As it can't be typed in, currentText is either one of its entries or, at
// index -1, empty, and salvar relies on that to notice a missing unit or category.
QComboBox *lista(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(false);
    return c;
}

// Puts a title over a field, with an optional control at its right. Only column 0 stretches, so
// the field takes the free width. The field was made with another parent; the new widget becomes
// its parent here and owns it from then on.
QWidget *comTitulo(QWidget *pai, const QString &titulo, QWidget *campo, QWidget *extra = nullptr)
{
    auto *w = new QWidget(pai);
    auto *l = new QGridLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setVerticalSpacing(1);
    l->addWidget(new QLabel(titulo, w), 0, 0, 1, 2);
    campo->setParent(w);
    l->addWidget(campo, 1, 0);
    if (extra) {
        extra->setParent(w);
        l->addWidget(extra, 1, 1);
    }
    l->setColumnStretch(0, 1);
    return w;
}
}  // namespace

Frm_Produtos::Frm_Produtos(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Produtos"), QStringLiteral("Cadastro de Produtos"));

    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    // Codes are never cut: the box holds any code the database gives.
    TxtCodigo = ui::caixaTexto(this, "TxtCodigo", QStringLiteral("Código"), 18);
    TxtCodigo->setFixedWidth(ui::twips(1100));
    Txt_Descricao = ui::caixaTexto(this, "Txt_Descricao", QStringLiteral("Descrição"), 50);
    SSCheck1 = new QCheckBox(QStringLiteral("Inventário / material permanente"), this);
    SSCheck1->setObjectName(QStringLiteral("SSCheck1"));
    CboUnidade = lista(this, "CboUnidade");
    cbocategoria = lista(this, "cbocategoria");
    BT_Nova_Categoria = ui::botaoIncluiNovo(this, "BT_Nova_Categoria");
    Txt_Localizacao = ui::caixaTexto(this, "Txt_Localizacao", QStringLiteral("Localização"), 40);
    Txt_Cod_Barras = ui::caixaTexto(this, "Txt_Cod_Barras", QStringLiteral("Código interno/barras"), 25);
    Txt_ESTOQUE = ui::caixaTexto(this, "Txt_ESTOQUE", QStringLiteral("Saldo Atual"), 10);
    TxtQTDMinima = ui::caixaTexto(this, "TxtQTDMinima", QStringLiteral("Saldo Mínimo"), 10);
    TxtObs = new QPlainTextEdit(this);
    TxtObs->setObjectName(QStringLiteral("TxtObs"));
    TxtObs->setTabChangesFocus(true);
    ui::instalarDestaque(TxtObs);

    auto *topo = new QHBoxLayout;
    topo->addWidget(TxtCodigo);
    topo->addWidget(Txt_Descricao, 1);
    topo->addWidget(SSCheck1, 0, Qt::AlignBottom);
    g->addLayout(topo, 0, 0, 1, 2);
    g->addWidget(comTitulo(this, QStringLiteral("Unidade"), CboUnidade), 1, 0);
    g->addWidget(comTitulo(this, QStringLiteral("Categoria"), cbocategoria, BT_Nova_Categoria), 1, 1);
    g->addWidget(Txt_Localizacao, 2, 0);
    g->addWidget(Txt_Cod_Barras, 2, 1);
    auto *est = new QGroupBox(QStringLiteral("Estoque"), this);
    est->setObjectName(QStringLiteral("Frame_Estoque"));
    auto *le = new QVBoxLayout(est);
    Txt_ESTOQUE->setParent(est);
    TxtQTDMinima->setParent(est);
    le->addWidget(Txt_ESTOQUE);
    le->addWidget(TxtQTDMinima);
    auto *obs = new QGroupBox(QStringLiteral("Observações do Produto"), this);
    obs->setObjectName(QStringLiteral("Frame_Obs"));
    auto *lo = new QVBoxLayout(obs);
    TxtObs->setParent(obs);
    lo->addWidget(TxtObs);
    g->addWidget(est, 3, 0);
    g->addWidget(obs, 3, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 2);
    raiz->addLayout(g);

    const BarraBotoes barra = barraBotoes(this, TipoBarra::Cadastro);
    BT_excluir = barra.excluir;
    BT_Pesquisar = barra.pesquisar;
    BT_salvar = barra.salvar;
    BT_cancelar = barra.cancelar;
    cmdfim = barra.fim;
    raiz->addLayout(barra.layout);

    somenteNumeros({TxtCodigo, Txt_ESTOQUE, TxtQTDMinima, Txt_Cod_Barras});
    connect(TxtCodigo, &Rivo_Text::LostFocus, this, [this] { protegido([this] { TxtCodigo_LostFocus(); }); });
    aoClicar(BT_Nova_Categoria, [this] { incluiCategoria(); });
    AcoesBarra acoes;
    acoes.excluir = [this] { excluir(); };
    acoes.pesquisar = [this] { pesquisar(); };
    acoes.salvar = [this] { salvar(); };
    acoes.cancelar = [this] { cancelar(); };
    ui::Teclas t = ligarBarra(this, barra, acoes);
    t.f1 = tecla([this] { pesquisar(); });
    ui::EsquemaTeclas::instalar(this, t);

    protegido([this] {
        encherCategorias();
        CboUnidade->clear();
        db::Recordset rs = Db_Principal().openSql(QStringLiteral("SELECT * fROM UNIDADE"));
        for (; !rs.EOF_(); rs.MoveNext())
            CboUnidade->addItem(rs.text(QStringLiteral("unidade")));
        CboUnidade->addItem(QString());
        // Qt selects the first entry added to an empty list. Without this step a new product would
        // start with a unit nobody chose, and the check in salvar would let it pass.
        CboUnidade->setCurrentIndex(-1);
    });
    ui::tamanhoFixo(this, 7600, 4600);
}

void Frm_Produtos::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    ui::Centraliza_Form(this);
}

// Runs at start and again as the callback of incluiCategoria. clear comes first, or a second run
// would list the categories twice. The final -1 also drops a category already picked in the form,
// so the user has to pick again.
void Frm_Produtos::encherCategorias()
{
    cbocategoria->clear();
    db::Recordset rs = Db_Principal().openSql(QStringLiteral("SELECT * fROM categoria order by descricao"));
    for (; !rs.EOF_(); rs.MoveNext())
        cbocategoria->addItem(rs.text(QStringLiteral("DESCRICAO")));
    cbocategoria->setCurrentIndex(-1);
}

void Frm_Produtos::incluiCategoria()
{
    reference::Inclui_Novo(QStringLiteral("Frm_Categoria"), [this] { encherCategorias(); });
}

void Frm_Produtos::pesquisar()
{
    abrirPesquisa(4);
}

// An empty box leaves the form as it is. salvar calls this too and then reads chave_ to learn the
// outcome: filled means a product was loaded, empty means the code was not found.
void Frm_Produtos::TxtCodigo_LostFocus()
{
    const QString cod = TxtCodigo->Text().trimmed();
    if (cod.isEmpty())
        return;
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_CONSULTA_PRODUTO_PAR")).setText(QStringLiteral("pcod_mat"), cod).open();
    if (rs.RecordCount() == 0) {
        chave_.clear();
        ui::msgBox(QStringLiteral("Material Não encontrado"), ui::Icone::Informacao);
        cancelar();
        return;
    }
    BT_excluir->setEnabled(true);
    // The key comes from the record, not from the typed text, and goes back into the box. The two
    // then agree even if the database writes the code differently, and salvar doesn't load the
    // product a second time.
    chave_ = rs.text(QStringLiteral("Cod_MAT"));
    TxtCodigo->setText(chave_);
    Txt_Descricao->setText(rs.text(QStringLiteral("DESCRICAO")));
    // Selects the entry equal to the text. With the entries CX, KG and a blank one, a stored unit
    // PC is not found, is appended at index 3 and selected there, so a save keeps it. An empty
    // text is never appended: it takes a blank entry if there is one, or leaves nothing selected.
    auto escolher = [](QComboBox *c, const QString &texto) {
        int i = c->findText(texto);
        if (i < 0 && !texto.isEmpty()) {  // a text no longer in the list still shows
            c->addItem(texto);
            i = c->count() - 1;
        }
        c->setCurrentIndex(i);
    };
    escolher(cbocategoria, rs.text(QStringLiteral("categoria")));
    escolher(CboUnidade, rs.text(QStringLiteral("unidade")));
    const QString saldo = rs.text(QStringLiteral("Saldo_Atual"));
    const QString minimo = rs.text(QStringLiteral("Saldo_Min"));
    Txt_ESTOQUE->setText(saldo.isEmpty() ? QStringLiteral("0") : saldo);
    TxtQTDMinima->setText(minimo.isEmpty() ? QStringLiteral("0") : minimo);
    // Read back from the box, not from the record, so that salvar compares like with like. An
    // empty balance is shown as 0 and remembered as 0, which doesn't count as a change.
    saldoCarregado_ = Txt_ESTOQUE->Text();
    Txt_Cod_Barras->setText(rs.text(QStringLiteral("CODIGO_INTERNO")));
    Txt_Localizacao->setText(rs.text(QStringLiteral("localizacao")));
    TxtObs->setPlainText(rs.text(QStringLiteral("obs")));
    // A product with no value stored here is shown as marked, and its next save stores the mark. A
    // cleared form starts unmarked.
    SSCheck1->setChecked(!rs.isNull(QStringLiteral("inventario")) ? rs.yesNo(QStringLiteral("inventario")) : true);
}

// The key must go together with the fields: left behind, it would still name the old product to
// excluir and to chaveCarregada.
void Frm_Produtos::limpar()
{
    ui::Limpa_Campos(this);
    chave_.clear();
    saldoCarregado_.clear();
    Txt_ESTOQUE->setBoxEnabled(true);
    cbocategoria->setCurrentIndex(-1);
    CboUnidade->setCurrentIndex(-1);
    SSCheck1->setChecked(false);
    BT_excluir->setEnabled(false);
}

void Frm_Produtos::cancelar()
{
    limpar();
    ui::Foca_Controle(TxtCodigo);
}

// The code box, not chave_, decides between insert and update. With product 12 loaded and its code
// erased, the fields on screen are stored as a new product and 12 stays as it was.
void Frm_Produtos::salvar()
{
    // The code box as its leave step would have taken it: emptied, a new product; another
    // code typed over the loaded one, that product loaded (or "Material Não encontrado").
    const QString codigo = TxtCodigo->Text().trimmed();
    // With 12 loaded and 30 typed, the values of product 30 replace those on screen, and the
    // checks and the save below work on them. An unknown code leaves chave_ empty and ends the
    // save.
    if (!codigo.isEmpty() && codigo != chave_) {
        TxtCodigo_LostFocus();
        if (chave_.isEmpty())
            return;
    }
    if (Txt_Descricao->Text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher Nome do produto !!!"), ui::Icone::Aviso);
        ui::Foca_Controle(Txt_Descricao);
        return;
    }
    if (CboUnidade->currentText().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher a unidade!"), ui::Icone::Informacao, kSistema);
        ui::Foca_Controle(CboUnidade);
        return;
    }
    if (cbocategoria->currentText().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher a Categoria!"), ui::Icone::Informacao, kSistema);
        ui::Foca_Controle(cbocategoria);
        return;
    }
    const bool novo = codigo.isEmpty();
    // The key is passed empty for a new product even if chave_ still holds one, or the loaded
    // product would be named in the insert. If no query comes back, nothing is written.
    std::optional<db::Query> consulta = consultaGravacao(novo ? QString() : chave_, QStringLiteral("SP_INCLUI_PRODUTO"),
                                                         QStringLiteral("SP_ATUALIZA_PRODUTO"), QStringLiteral("pcod_mat"));
    if (!consulta)
        return;
    db::Query &q = *consulta;
    db::Database &db = Db_Principal();
    q.setText(QStringLiteral("PDescricao"), Txt_Descricao->Text().trimmed())
        .setText(QStringLiteral("pcategoria"), cbocategoria->currentText())
        .setText(QStringLiteral("punidade"), CboUnidade->currentText())
        .setText(QStringLiteral("pSaldo_Min"), TxtQTDMinima->Text().trimmed())
        .setText(QStringLiteral("pCODIGO_INTERNO"), Txt_Cod_Barras->Text().trimmed())
        .setText(QStringLiteral("pObs"), TxtObs->toPlainText().trimmed())
        .setBool(QStringLiteral("pinventario"), SSCheck1->isChecked())
        .setText(QStringLiteral("plocalizacao"), Txt_Localizacao->Text().trimmed());
    if (novo)
        q.setText(QStringLiteral("pSaldo_Atual"), Txt_ESTOQUE->Text().trimmed());
    int mudou = 0;
    {
        // The product and its balance share one transaction, and commit is reached only after both
        // writes have run.
        db::Transaction tr(db);
        mudou = q.execute(db::WriteMode::FailOnError).rowsChanged;
        // Say the product was loaded with 10 and another workstation has since taken out 3,
        // leaving 7. If only the description changed here, the box still equals saldoCarregado_,
        // this write is skipped and 7 stays.
        if (!novo && mudou > 0 && Txt_ESTOQUE->Text() != saldoCarregado_)
            db.query(QStringLiteral("SP_ATUALIZA_SALDO_PRODUTO"))
                .setText(QStringLiteral("pcod_mat"), chave_)
                .setText(QStringLiteral("pSaldo_Atual"), Txt_ESTOQUE->Text().trimmed())
                .execute(db::WriteMode::FailOnError);
        tr.commit();
    }
    if (mudou == 0) {
        ui::msgBox(QStringLiteral("Este material não existe mais na base de dados; nada foi alterado."), ui::Icone::Aviso,
                   kSistema);
        return;
    }
    ui::msgBox(novo ? QStringLiteral("Registro inserido com Sucesso!") : QStringLiteral("Registro alterado com Sucesso!"),
               ui::Icone::Informacao, kSistema);
    cancelar();
}

void Frm_Produtos::excluir()
{
    // The key is tested first, so with nothing loaded the user is not asked to confirm.
    if (chave_.isEmpty() || !confirmarExclusao(QStringLiteral("AUT_mat_Exc")))
        return;
    if (!excluirSeLivre(QStringLiteral("SP_CONSULTA_PRODUTO_ENTRADA"), QStringLiteral("SP_EXCLUI_PRODUTO"), chave_)) {
        ui::msgBox(QStringLiteral("Esta empresa esta relacionado com seu cadastro \rNão sera possível excluir esta empresa"),
                   ui::Icone::Informacao);
        return;
    }
    // The fields stay until the window is cleared; the product is gone, so nothing is loaded.
    chave_.clear();
    // The code is still in its box. A save now finds it different from the empty chave_, looks it
    // up and stops if it isn't found, so the deleted product is not written again.
    BT_excluir->setEnabled(false);
}

JOV_REGISTRA_JANELA(Frm_Produtos);

}  // namespace jov::materials
