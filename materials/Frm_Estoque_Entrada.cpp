/*
 * Runs the window where goods received are entered as an invoice: a header, a supplier, product
 * lines in a grid, and a second tab listing the stored invoices. Leaving the number box looks the
 * invoice up; if stored, it fills the window and puts its number in chave_, which from then on
 * makes saving a correction and enables delete and print. Lines go from the entry boxes into the
 * grid, whose texts are the data read back on saving. total_ holds the sum of the lines in cents
 * and must change with every change to the grid. salvar checks the input and hands the whole
 * invoice to gravarNota, and cancelar brings the window back to an empty new invoice.
 */
#include "Frm_Estoque_Entrada.h"

#include "Comum.h"
#include "Estoque.h"
#include "Rivo_Text.h"
#include "checks/Dinheiro.h"
#include "checks/Verificacoes.h"
#include "db/Base.h"
#include "motor/Relatorios.h"
#include "pesquisa/Pesquisa.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"
#include "ui/Teclas.h"
#include "ui/Tessid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jov::materials {

namespace {
const QString kSistema = QStringLiteral("Mensagem de Sistema");
const QString kCrLf = QStringLiteral("\r\n");
// The longest amount shown, "R$ -999.999.999,99".
constexpr int kMaximoValor = 18;
// Positions in the line grid. They must agree with the titles in Define_Grid and with the order of
// the texts in both adicionarLinha calls, in Txt_Nota_LostFocus and incluirLinha.
constexpr int cCodigo = 0, cQtd = 1, cDescricao = 2, cUnitario = 3, cValor = 4, cMarca = 5;

// A line's value, unit value × quantity in cents; none when it does not fit.
std::optional<qint64> valorDaLinha(qint64 unitario, qint64 quantidade)
{
    // 1250 cents times 3 gives 3750. The builtin returns true when the product does not fit 64
    // bits; the wrapped result is then dropped and callers get no value.
    qint64 valor = 0;
    if (__builtin_mul_overflow(unitario, quantidade, &valor))
        return std::nullopt;
    return valor;
}

// The box is disabled for the user and grey, but the window still writes to it with setText.
Rivo_Text *somenteLeitura(QWidget *pai, const char *nome, const QString &titulo, int maximo)
{
    Rivo_Text *b = ui::caixaTexto(pai, nome, titulo, maximo);
    b->setBoxEnabled(false);
    b->setBackColor(ui::corVB(0xE0E0E0));
    return b;
}
}  // namespace

// Widgets are created first, then connected, and the starting texts, grid columns and list come
// last, when everything they touch exists.
Frm_Estoque_Entrada::Frm_Estoque_Entrada(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Estoque_Entrada"), QStringLiteral("Entrada de Mercadorias"));

    auto *raiz = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    raiz->addWidget(SSTab1, 1);

    // ---- tab 0: the invoice ----
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("Aba_Entrada"));
    auto *la = new QVBoxLayout(aba);
    la->setSpacing(3);
    auto *cab = new QGroupBox(aba);
    cab->setObjectName(QStringLiteral("Frame_Nota"));
    auto *lc = new QHBoxLayout(cab);
    // Numbers and codes are never cut: the boxes hold any number the database gives.
    Txt_Nota = ui::caixaTexto(cab, "Txt_Nota", QStringLiteral("Nota entrada"), 18);
    TxtValorNota = ui::caixaTexto(cab, "TxtValorNota", QStringLiteral("Valor Total da Nota"), 20);
    TxtValorNota->setAlignment(1);
    Txt_Data = new ui::Tessid(cab);
    Txt_Data->setObjectName(QStringLiteral("Txt_Data"));
    Txt_Data->setFixedWidth(ui::twips(1300));
    ui::instalarDestaque(Txt_Data);
    auto *data = new QVBoxLayout;
    data->setSpacing(1);
    data->addWidget(ui::rotulo(cab, QStringLiteral("Data")));
    data->addWidget(Txt_Data);
    lc->addWidget(Txt_Nota);
    lc->addWidget(TxtValorNota);
    lc->addLayout(data);
    lc->addStretch(1);
    la->addWidget(cab);

    auto *forn = new QGroupBox(QStringLiteral("Fornecedor"), aba);
    forn->setObjectName(QStringLiteral("Frame_Fornecedor"));
    auto *lf = new QHBoxLayout(forn);
    TxtCodigo = ui::caixaTexto(forn, "TxtCodigo", QStringLiteral("Código"), 18);
    TxtCodigo->setFixedWidth(ui::twips(1100));
    TxtFornecedor = somenteLeitura(forn, "TxtFornecedor", QString(), 40);
    BT_Novo_Fornecedor = ui::botaoIncluiNovo(forn, "BT_Novo_Fornecedor");
    BT_Pesquisa_Fornecedor = ui::botaoImagem(forn, QStringLiteral("BT_Pesquisa_Fornecedor"), QStringLiteral("Pesquisar Fornecedor"),
                                             QStyle::SP_FileDialogContentsView);
    lf->addWidget(TxtCodigo);
    lf->addWidget(TxtFornecedor, 1, Qt::AlignBottom);
    lf->addWidget(BT_Novo_Fornecedor, 0, Qt::AlignBottom);
    lf->addWidget(BT_Pesquisa_Fornecedor, 0, Qt::AlignBottom);
    la->addWidget(forn);

    auto *linha = new QGroupBox(aba);
    linha->setObjectName(QStringLiteral("Frame_Linha"));
    auto *ll = new QVBoxLayout(linha);
    TxtCodigo_produto = ui::caixaTexto(linha, "TxtCodigo_produto", QStringLiteral("Código"), 18);
    TxtCodigo_produto->setFixedWidth(ui::twips(1100));
    Txtproduto = somenteLeitura(linha, "Txtproduto", QString(), 50);
    BT_Novo_Produto = ui::botaoIncluiNovo(linha, "BT_Novo_Produto");
    BT_Pesquisa_Produto = ui::botaoImagem(linha, QStringLiteral("BT_Pesquisa_Produto"), QStringLiteral("Pesquisar material"),
                                          QStyle::SP_FileDialogContentsView);
    TxtQtd = ui::caixaTexto(linha, "TxtQtd", QStringLiteral("Qtd"), 9);
    TxtValor_uni = ui::caixaTexto(linha, "TxtValor_uni", QStringLiteral("Valor"), 20);
    TxtValor_uni->setAlignment(1);
    TxtValor = somenteLeitura(linha, "TxtValor", QStringLiteral("Valor total"), kMaximoValor);
    TxtValor->setAlignment(1);
    LBL_ESTOQUE = figuraEstoque(linha);
    // Two rows of their own: the product, then quantity, values and stock.
    auto *l1 = new QHBoxLayout;
    l1->addWidget(TxtCodigo_produto);
    l1->addWidget(Txtproduto, 1, Qt::AlignBottom);
    l1->addWidget(BT_Novo_Produto, 0, Qt::AlignBottom);
    l1->addWidget(BT_Pesquisa_Produto, 0, Qt::AlignBottom);
    ll->addLayout(l1);
    auto *l2 = new QHBoxLayout;
    l2->addWidget(TxtQtd);
    l2->addWidget(TxtValor_uni, 1);
    l2->addWidget(TxtValor, 1);
    l2->addLayout(linhaEstoque(linha, LBL_ESTOQUE));
    ll->addLayout(l2);
    la->addWidget(linha);

    MSFGProdutos = new ui::GradeLista(aba);
    MSFGProdutos->setObjectName(QStringLiteral("MSFGProdutos"));
    // Lines are picked by marcarLinha, through a mark and a row colour of its own, so the view's
    // selection is switched off.
    MSFGProdutos->setSelectionMode(QAbstractItemView::NoSelection);
    MSFGProdutos->definirOrdenacaoDireita(false);
    la->addWidget(MSFGProdutos, 1);

    auto *pe = new QHBoxLayout;
    auto *tot = new QGroupBox(QStringLiteral("Totais da grid"), aba);
    tot->setObjectName(QStringLiteral("Frame_Totais"));
    auto *lt = new QHBoxLayout(tot);
    TxtItens = somenteLeitura(tot, "TxtItens", QStringLiteral("Itens:"), 9);
    TxtTotalGrid = somenteLeitura(tot, "TxtTotalGrid", QStringLiteral("Total "), kMaximoValor);
    Txtsaldo = somenteLeitura(tot, "Txtsaldo", QStringLiteral("Diferença"), kMaximoValor);
    // What these show is written by the window, digits and their marks only.
    for (Rivo_Text *b : {TxtValor, TxtItens, TxtTotalGrid, Txtsaldo})
        b->setNUMERICO(true);
    for (Rivo_Text *b : {TxtTotalGrid, Txtsaldo})
        b->setAlignment(1);
    lt->addWidget(TxtItens);
    lt->addWidget(TxtTotalGrid, 1);
    lt->addWidget(Txtsaldo, 1);
    pe->addWidget(tot, 1);
    const BotoesGrade bg = botoesGrade(aba);
    CmdExcluirgrid = bg.excluir;
    CmdIncluirGrid = bg.incluir;
    pe->addWidget(CmdExcluirgrid, 0, Qt::AlignBottom);
    pe->addWidget(CmdIncluirGrid, 0, Qt::AlignBottom);
    la->addLayout(pe);
    SSTab1->addTab(aba, QStringLiteral(" Entrada de material"));

    // ---- tab 1: the invoices entered ----
    Grid_ent = abaLista(SSTab1, "Aba_Registradas", "Grid_ent", QStringLiteral(" Entradas registradas"));

    const BarraBotoes barra = barraBotoes(this, TipoBarra::Movimento);
    BT_excluir = barra.excluir;
    BT_Imprimir = barra.imprimir;
    BT_salvar = barra.salvar;
    BT_cancelar = barra.cancelar;
    cmdfim = barra.fim;
    raiz->addLayout(barra.layout);

    // ---- behaviour ----
    somenteNumeros({Txt_Nota, TxtCodigo, TxtCodigo_produto, TxtQtd});
    // Amounts need more than digits, so these two boxes get Somente_Valor in place of the filter
    // set above.
    for (Rivo_Text *b : {TxtValorNota, TxtValor_uni})
        connect(b, &Rivo_Text::KeyPress, this, [](int &t) { Somente_Valor(t); });
    connect(Txt_Nota, &Rivo_Text::LostFocus, this, [this] { protegido([this] { Txt_Nota_LostFocus(); }); });
    // Selects the whole code on entry, so typing replaces the old one.
    connect(TxtCodigo, &Rivo_Text::GotFocus, this, [this] {
        TxtCodigo->setSelStart(0);
        TxtCodigo->setSelLength(int(TxtCodigo->Text().size()));
    });
    connect(TxtCodigo, &Rivo_Text::LostFocus, this, [this] {
        try {  // a failure here is ignored
            TxtCodigo_LostFocus();
        } catch (...) {
        }
    });
    connect(TxtCodigo_produto, &Rivo_Text::LostFocus, this, [this] { protegido([this] { TxtCodigo_produto_LostFocus(); }); });
    // Entering the box turns an amount such as "R$ 12,50" into plain "12,50" for editing. A text
    // lerMoeda cannot read is left as it stands.
    connect(TxtValor_uni, &Rivo_Text::GotFocus, this, [this] {
        if (const auto c = lerMoeda(TxtValor_uni->Text()))
            TxtValor_uni->setText(dinheiro::formatarValor(*c));
    });
    connect(TxtValor_uni, &Rivo_Text::LostFocus, this, [this] { protegido([this] { TxtValor_uni_LostFocus(); }); });
    connect(TxtValorNota, &Rivo_Text::LostFocus, this, [this] { protegido([this] { TxtValorNota_LostFocus(); }); });
    // Leaving the date empty means today; salvar applies the same default, for a save that comes
    // without leaving this box.
    connect(Txt_Data, &ui::Tessid::LostFocus, this, [this] {
        if (Txt_Data->vazia())
            Txt_Data->setData(ui::hoje());
    });
    connect(MSFGProdutos, &ui::GradeLista::linhaClicada, this, [this](int l, int) { marcarLinha(l); });
    // Index 1 is the list, by the order of the addTab calls. It is read again at each visit, so
    // invoices saved or deleted in the meantime show correctly.
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            protegido([this] { Monta_Grid_ent(); });
    });
    connect(Grid_ent, &ui::GradeLista::linhaDuploClique, this, [this](int l, int) { protegido([this, l] { abrirDaLista(l); }); });
    aoClicar(BT_Pesquisa_Fornecedor, [this] { pesquisarFornecedor(); });
    aoClicar(BT_Pesquisa_Produto, [this] { pesquisarProduto(); });
    // Connected by hand and not through aoClicar because the focus must return to the supplier
    // code even when opening the registry failed: protegido has absorbed the error by then.
    connect(BT_Novo_Fornecedor, &ui::QuindleButton::Click, this, [this] {
        protegido([this] { ui::Janelas::abrir(QStringLiteral("Frm_Fornecedor")); });
        ui::Foca_Controle(TxtCodigo);
    });
    connect(BT_Novo_Produto, &ui::QuindleButton::Click, this, [] {
        protegido([] { ui::Janelas::abrir(QStringLiteral("Frm_Produtos")); });
    });
    aoClicar(CmdIncluirGrid, [this] { incluirLinha(); });
    aoClicar(CmdExcluirgrid, [this] { excluirLinhas(); });
    // pesquisar stays empty: a Movimento bar has no search button, and ligarBarra skips the action
    // along with it.
    AcoesBarra acoes;
    acoes.excluir = [this] { excluir(); };
    acoes.imprimir = [this] { imprimir(); };
    acoes.salvar = [this] { salvar(); };
    acoes.cancelar = [this] { cancelar(); };
    ui::EsquemaTeclas::instalar(this, ligarBarra(this, barra, acoes));

    TxtItens->setText(QStringLiteral("0"));
    TxtTotalGrid->setText(QStringLiteral("0,00"));
    Txtsaldo->setText(QStringLiteral("0,00"));
    Define_Grid();
    // Guarded because this runs in the constructor: a database failure shows its message and the
    // window still opens, with an empty list.
    protegido([this] { Monta_Grid_ent(); });
    ui::tamanhoFixo(this, 8880, 8115);
}

void Frm_Estoque_Entrada::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    ui::Centraliza_Form(this);
    ui::Foca_Controle(Txt_Nota);
}

void Frm_Estoque_Entrada::Define_Grid()
{
    // Titles and widths are parallel lists. The product code and the mark have width 0: they carry
    // data that saving and removing lines read from the grid. Loading, cancelling and removing all
    // lines call this method to start over with an empty grid, so it must not be called just to
    // restyle a filled one.
    MSFGProdutos->definirColunas({QStringLiteral("Cod Produto"), QStringLiteral("Qtd"), QStringLiteral("Descrição"),
                                  QStringLiteral("Valor Unitário"), QStringLiteral("Valor"), QString()},
                                 {0, 430, 5000, 1100, 1500, 0});
    ui::ModeloGrade *m = MSFGProdutos->modelo();
    m->definirAlinhamento(cQtd, Qt::AlignCenter);
    m->definirAlinhamento(cUnitario, Qt::AlignRight | Qt::AlignVCenter);
    m->definirAlinhamento(cValor, Qt::AlignRight | Qt::AlignVCenter);
}

void Frm_Estoque_Entrada::Monta_Grid_ent()
{
    // encherListaMovimentos only adds rows, so the columns are set up anew before each fill, as
    // Define_Grid does for the lines.
    Grid_ent->definirColunas({QStringLiteral("Nota"), QStringLiteral("Data"), QStringLiteral("Fornecedor")}, {1000, 1200, 6350});
    encherListaMovimentos(Grid_ent, Db_Principal().query(QStringLiteral("SP_CONSULTA_NOTA_ENTRADA")).open(),
                          {QStringLiteral("nota_fiscal"), QStringLiteral("Data_NOTA"), QStringLiteral("desc_forne")}, true);
}

void Frm_Estoque_Entrada::abrirDaLista(int linha)
{
    // Takes the same path as typing the number: the text is set and the lookup called directly, as
    // no focus change happens here. The tab changes last, so if the lookup throws, the list stays
    // in view.
    const QString numero = numeroDaLista(Grid_ent, linha);
    if (numero.isEmpty())
        return;
    Txt_Nota->setText(numero);
    Txt_Nota_LostFocus();
    SSTab1->setCurrentIndex(0);
}

void Frm_Estoque_Entrada::mostrarTotais()
{
    // The count comes from the grid but the amount from total_, which is not summed again here;
    // callers update total_ first.
    TxtItens->setText(QString::number(MSFGProdutos->linhas()));
    TxtTotalGrid->setText(moeda(total_));
}

void Frm_Estoque_Entrada::mostrarDiferenca(bool comRS)
{
    // With no invoice value there is nothing to compare, and the box keeps its text; callers that
    // need it reset do so themselves.
    if (TxtValorNota->Text().trimmed().isEmpty())
        return;
    const qint64 nota = lerMoeda(TxtValorNota->Text()).value_or(0);
    // Invoice value less the lines: 10000 cents against a total of 3750 gives 6250, shown as "R$
    // 62,50", or "62,50" without comRS. A negative result means the lines exceed the invoice. If
    // the subtraction overflows, the box is blanked so that no false figure shows.
    qint64 diferenca = 0;
    if (__builtin_sub_overflow(nota, total_, &diferenca)) {
        Txtsaldo->setText(QString());
        return;
    }
    Txtsaldo->setText(comRS ? moeda(diferenca) : dinheiro::formatarValor(diferenca));
}

void Frm_Estoque_Entrada::Txt_Nota_LostFocus()
{
    const QString numero = Txt_Nota->Text().trimmed();
    if (numero.isEmpty())
        return;
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_CONSULTA_NOTA")).setText(QStringLiteral("pnota_fiscal"), numero).open();
    // An unknown number is a new invoice. Only the mode, the key and the buttons change; lines
    // already typed stay, so the number may be filled in after them.
    if (rs.RecordCount() == 0) {
        BT_Imprimir->setEnabled(false);
        BT_excluir->setEnabled(false);
        Modo_Edicao = QStringLiteral("INC");
        chave_.clear();
        return;
    }
    BT_excluir->setEnabled(true);
    BT_Imprimir->setEnabled(true);
    Modo_Edicao = QStringLiteral("ALT");
    // Going through a number drops leading zeros: "007" is kept and shown as "7". From here on
    // chave_, not the box, identifies the invoice being corrected.
    chave_ = QString::number(numero.toLongLong());
    Txt_Nota->setText(chave_);
    // Zeroed together with the grid below, since the loop adds each loaded line to it.
    total_ = 0;
    // Each row of the result is one line of the invoice; date, value and supplier are taken from
    // the first, before the loop moves on.
    Txt_Data->setText(rs.dateText(QStringLiteral("Data_NOTA")));
    // A null value leaves the box empty, which keeps "not given" apart from an amount of zero.
    TxtValorNota->setText(rs.isNull(QStringLiteral("valor_nota")) ? QString() : moeda(rs.cents(QStringLiteral("valor_nota"))));
    TxtCodigo->setText(rs.text(QStringLiteral("Cod_forne")));
    TxtFornecedor->setText(rs.text(QStringLiteral("desc_forne")));
    Define_Grid();
    ui::ModeloGrade *m = MSFGProdutos->modelo();
    for (; !rs.EOF_(); rs.MoveNext()) {
        // The stored line value is used as it is, not worked out again from quantity and unit
        // value, so the total matches what was saved.
        const qint64 valor = rs.cents(QStringLiteral("Valor"));
        m->adicionarLinha({rs.text(QStringLiteral("cod_produto")), rs.text(QStringLiteral("quantidade")),
                           rs.text(QStringLiteral("DESCRICAO")), moeda(rs.cents(QStringLiteral("Valor_Unitario"))),
                           moeda(valor), QString()});
        total_ += valor;
    }
    mostrarTotais();
    // mostrarDiferenca would return at once here and leave the difference of the previous invoice
    // on screen.
    if (TxtValorNota->Text().trimmed().isEmpty())
        Txtsaldo->setText(QStringLiteral("0,00"));
    else
        mostrarDiferenca();
}

void Frm_Estoque_Entrada::TxtCodigo_LostFocus()
{
    fornecedorPorCodigo(true);
}

// True only for a registered supplier. TxtCodigo_LostFocus passes true to move on to the product;
// salvar passes false, so the check does not shift the focus in the middle of a save. An empty
// code gives false without a question, and an unknown one gives false whichever answer is chosen.
bool Frm_Estoque_Entrada::fornecedorPorCodigo(bool seguirCampo)
{
    const QString cod = TxtCodigo->Text().trimmed();
    if (cod.isEmpty()) {
        TxtFornecedor->setText(QString());
        return false;
    }
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_Fornecedor_consulta_Parametro")).setText(QStringLiteral("pCod_Forne"), cod).open();
    if (rs.RecordCount() > 0) {
        TxtFornecedor->setText(rs.text(QStringLiteral("desc_forne")));
        if (seguirCampo)
            ui::Foca_Controle(TxtCodigo_produto);
        return true;
    }
    TxtFornecedor->setText(QString());
    if (ui::msgBox(QStringLiteral("Fornecedor não Cadastrado!") + kCrLf + QStringLiteral("Deseja Cadastrar ?"), ui::Icone::Pergunta,
                   kSistema, ui::Botoes::SimNao)
        == ui::Resposta::Sim) {
        // The code is emptied on both answers, so an unregistered one never stays in the box. Only
        // No puts the focus back there; after Yes the registry window has been opened.
        ui::Janelas::abrir(QStringLiteral("Frm_Fornecedor"));
        TxtCodigo->setText(QString());
    } else {
        TxtCodigo->setText(QString());
        ui::Foca_Controle(TxtCodigo);
    }
    return false;
}

void Frm_Estoque_Entrada::TxtCodigo_produto_LostFocus()
{
    // The description box doubles as proof that the code was looked up: incluirLinha refuses a
    // line while it is empty. That is why an empty code clears it here.
    const QString cod = TxtCodigo_produto->Text().trimmed();
    if (cod.isEmpty()) {
        Txtproduto->setText(QString());
        return;
    }
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_MATERIAL_CONSULTA")).setText(QStringLiteral("Pcod"), cod).open();
    if (rs.RecordCount() > 0) {
        // Shows product and stock on hand before the quantity is asked for, so the user types it
        // with the stock in view.
        mostrarProduto(rs, TxtCodigo_produto, Txtproduto, LBL_ESTOQUE);
        ui::Foca_Controle(TxtQtd);
        return;
    }
    if (perguntarCadastrarProduto()) {
        TxtCodigo_produto->setText(QString());
        ui::Janelas::abrir(QStringLiteral("Frm_Produtos"));
    } else {
        TxtCodigo_produto->setText(QString());
        Txtproduto->setText(QString());
        TxtQtd->setText(QString());
        ui::Foca_Controle(TxtCodigo_produto);
    }
}

bool Frm_Estoque_Entrada::TxtValor_uni_LostFocus()
{
    // Valida_Valor runs before anything is computed; a value it rejects ends the method with the
    // other boxes untouched.
    if (!Valida_Valor(TxtValor_uni, true))
        return false;
    const QString t = TxtValor_uni->Text().trimmed();
    // An empty unit value is accepted, and incluirLinha then counts it as zero.
    if (t.isEmpty())
        return true;
    // Without a quantity there is no line value to work out, so a typed unit value is turned down
    // until one is given.
    if (TxtQtd->Text().trimmed().isEmpty()) {
        valorInvalido();
        return false;
    }
    const qint64 unitario = lerMoeda(t).value_or(0);
    const std::optional<qint64> valor = valorDaLinha(unitario, TxtQtd->Text().trimmed().toLongLong());
    if (!valor) {
        valorInvalido();
        return false;
    }
    // For display only: incluirLinha works the value out again, because the quantity may change
    // after this box is left. With quantity 3 and "12,50", this shows "R$ 37,50".
    TxtValor->setText(moeda(*valor));
    TxtValor_uni->setText(dinheiro::formatarValor(unitario));
    return true;
}

void Frm_Estoque_Entrada::valorInvalido()
{
    // Serves both a bad unit value and a sum too large to hold; the focus goes to the unit value
    // in each case, as that is where the user can reduce it.
    ui::msgBox(QStringLiteral("Valor inválido !!!"), ui::Icone::Aviso);
    ui::Foca_Controle(TxtValor_uni);
}

void Frm_Estoque_Entrada::TxtValorNota_LostFocus()
{
    // lerMoeda is tried first because a loaded invoice puts "R$ " in front of the amount;
    // Valida_Valor judges only what lerMoeda cannot read.
    if (!lerMoeda(TxtValorNota->Text()) && !Valida_Valor(TxtValorNota, true))
        return;
    if (const auto c = lerMoeda(TxtValorNota->Text()))
        TxtValorNota->setText(dinheiro::formatarValor(*c));
    // The difference follows the style of the box just left, without "R$ ".
    if (!TxtTotalGrid->Text().trimmed().isEmpty())
        mostrarDiferenca(false);
}

// Moves the entry boxes into the grid as one line. Missing code or quantity gets a message and the
// focus.
void Frm_Estoque_Entrada::incluirLinha()
{
    if (TxtCodigo_produto->Text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher o codigo do produto"));
        ui::Foca_Controle(TxtCodigo_produto);
        return;
    }
    if (TxtQtd->Text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher a quantidade"));
        ui::Foca_Controle(TxtQtd);
        return;
    }
    if (Txtproduto->Text().trimmed().isEmpty())
        return;  // the code was not looked up
    const qint64 qtd = TxtQtd->Text().trimmed().toLongLong();
    // The line's value is worked out here from what the boxes hold now; a value or a total
    // too large to hold exactly is refused.
    const qint64 unitario = lerMoeda(TxtValor_uni->Text()).value_or(0);
    const std::optional<qint64> valor = valorDaLinha(unitario, qtd);
    qint64 total = 0;
    // The new sum goes into a local first: a refusal leaves grid, total_ and entry boxes as they
    // were. total_ takes it only after the row is in.
    if (!valor || __builtin_add_overflow(total_, *valor, &total)) {
        valorInvalido();
        return;
    }
    // The quantity is stored as text with two digits, "05" for 5, and toLongLong turns it back
    // into 5 on saving. The amounts likewise go in through moeda and come back through lerMoeda.
    MSFGProdutos->modelo()->adicionarLinha({TxtCodigo_produto->Text().trimmed(), doisDigitos(qtd), Txtproduto->Text(),
                                            moeda(unitario), moeda(*valor), QString()});
    total_ = total;
    mostrarTotais();
    mostrarDiferenca();
    // Emptied only after the line is in the grid, ready for the next product; the header and
    // supplier stay.
    for (Rivo_Text *b : {TxtCodigo_produto, TxtQtd, Txtproduto, TxtValor, TxtValor_uni})
        b->setText(QString());
    TxtCodigo_produto->setBoxEnabled(true);
    ui::Foca_Controle(TxtCodigo_produto);
}

void Frm_Estoque_Entrada::marcarLinha(int linha)
{
    if (linha < 0 || linha >= MSFGProdutos->linhas())
        return;
    ui::ModeloGrade *m = MSFGProdutos->modelo();
    // This is the state after the click, not before: an unmarked line gives true and receives the
    // "X", a marked one gives false and loses it. excluirLinhas looks for exactly this text, while
    // the row colour only shows it.
    const bool marcada = m->texto(linha, cMarca) != QLatin1String("X");
    m->definirTexto(linha, cMarca, marcada ? QStringLiteral("X") : QString());
    for (int c = 0; c < m->columnCount(); ++c)
        m->definirCorFundo(linha, c, marcada ? ui::corVB(0xC0C0FF) : QColor());
}

void Frm_Estoque_Entrada::excluirLinhas()
{
    const ui::Resposta r = perguntarRemocaoLinhas(QStringLiteral("Clique em SIM para apagar Todos os registros"));
    ui::ModeloGrade *m = MSFGProdutos->modelo();
    if (r == ui::Resposta::Sim) {
        // Yes drops all lines, marked or not; the grid and its total are reset together.
        Define_Grid();
        total_ = 0;
    } else if (r == ui::Resposta::Nao) {
        // Runs from the last row up because a removal shifts the rows below it. With rows 1 and 2
        // marked, going down would remove 1, move the old 2 into its place and step past it.
        for (int i = m->rowCount() - 1; i >= 0; --i)
            if (m->texto(i, cMarca) == QLatin1String("X")) {
                // The value must be read before the row goes; the total then covers exactly the
                // lines that remain.
                total_ -= lerMoeda(m->texto(i, cValor)).value_or(0);
                m->removerLinha(i);
            }
    } else {
        // Cancel leaves lines, totals and focus as they are.
        return;
    }
    mostrarTotais();
    mostrarDiferenca();
    ui::Foca_Controle(BT_salvar);
}

void Frm_Estoque_Entrada::pesquisarFornecedor()
{
    // The same dialog as for products, told apart by the mode: 6 here, 7 in pesquisarProduto.
    abrirPesquisa(6);
}

void Frm_Estoque_Entrada::pesquisarProduto()
{
    abrirPesquisa(7);
}

// Checks run from date to lines, supplier and invoice value, and each stops at the first failure,
// before anything is written. If gravarNota throws, the guard around the handler shows the error
// and cancelar is not reached, so the typed invoice stays for another try.
void Frm_Estoque_Entrada::salvar()
{
    if (Txt_Data->vazia())
        Txt_Data->setData(ui::hoje());
    else if (!Valida_Data(Txt_Data))
        return;
    if (MSFGProdutos->linhas() == 0) {
        ui::msgBox(QStringLiteral("Favor preencher os materiais"));
        ui::Foca_Controle(TxtCodigo_produto);
        return;
    }
    if (TxtCodigo->Text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher o fornecedor"));
        ui::Foca_Controle(TxtCodigo);
        return;
    }
    // The supplier as leaving its code box would have found it: one not registered gets the
    // offer to register it, and nothing is saved.
    if (!fornecedorPorCodigo(false))
        return;
    // The invoice value as typed or as loaded ("R$ 1.234,56"); anything else is refused.
    if (!TxtValorNota->Text().trimmed().isEmpty() && !lerMoeda(TxtValorNota->Text()) && !Valida_Valor(TxtValorNota, true))
        return;
    Nota n;
    // May be empty: gravarNota then takes the next number of the counter and returns it in
    // g.numero.
    n.numero = Txt_Nota->Text().trimmed();
    n.fornecedor = TxtCodigo->Text().trimmed();
    n.data = Txt_Data->Text();
    // Left without a value when the box is empty, so that "not typed" is not stored as zero.
    if (!TxtValorNota->Text().trimmed().isEmpty())
        n.valorNota = lerMoeda(TxtValorNota->Text());
    ui::ModeloGrade *m = MSFGProdutos->modelo();
    // Builds the lines from the grid's texts, in grid order. An amount that cannot be read would
    // count as 0, but the cells are written by moeda, whose form lerMoeda reads.
    for (int i = 0; i < m->rowCount(); ++i)
        n.linhas.append({m->texto(i, cCodigo), m->texto(i, cQtd).toLongLong(), lerMoeda(m->texto(i, cUnitario)).value_or(0),
                         lerMoeda(m->texto(i, cValor)).value_or(0)});
    // Decided by the loaded key, not by the number in the box: a new invoice may have a typed
    // number too.
    const bool correcao = !chave_.isEmpty();
    const Gravacao g = gravarNota(Db_Principal(), n, chave_);
    // In this case and the next the method returns without cancelar, so the user can correct the
    // number or see what was not saved.
    if (g.resultado == Resultado::NumeroEmUso) {
        ui::msgBox(QStringLiteral("Já existe uma nota de entrada com o número ") + g.numero
                       + QStringLiteral(".\rCarregue a nota para corrigi-la ou informe outro número."),
                   ui::Icone::Aviso, kSistema);
        ui::Foca_Controle(Txt_Nota);
        return;
    }
    if (g.resultado == Resultado::NaoExiste) {
        ui::msgBox(QStringLiteral("Esta nota não existe mais na base de dados; nada foi alterado."), ui::Icone::Aviso, kSistema);
        return;
    }
    // Shows the number the lines were stored under while the success message is up; cancelar
    // empties the box afterwards.
    Txt_Nota->setText(g.numero);
    Modo_Edicao = correcao ? QStringLiteral("ALT") : QStringLiteral("INC");
    ui::msgBox(correcao ? QStringLiteral("Registro Alterado com Sucesso !!!") : QStringLiteral("Registro cadastrado com Sucesso !!!"),
               ui::Icone::Nenhum, QStringLiteral("Mensagem"));
    cancelar();
}

void Frm_Estoque_Entrada::cancelar()
{
    LBL_ESTOQUE->setText(QStringLiteral("0"));
    // Comes before the texts set below, so that the zeros written there are what remains in the
    // boxes.
    ui::Limpa_Campos(this);
    total_ = 0;
    // Without a key the next save is a new invoice and excluir does nothing, in step with the two
    // buttons disabled below.
    chave_.clear();
    Define_Grid();
    Txt_Nota->setText(QString());
    TxtItens->setText(QStringLiteral("0"));
    Txtsaldo->setText(QStringLiteral("0,00"));
    TxtTotalGrid->setText(QStringLiteral("0,00"));
    BT_excluir->setEnabled(false);
    BT_Imprimir->setEnabled(false);
    ui::Foca_Controle(Txt_Nota);
}

void Frm_Estoque_Entrada::excluir()
{
    // The key is tested first, so with no invoice loaded neither the right nor the question comes
    // up. The delete uses chave_, so editing the number box does not change which invoice goes.
    if (chave_.isEmpty() || !confirmarExclusao(QStringLiteral("AUT_Cad_Exc")))
        return;
    const bool havia = excluirNota(Db_Principal(), chave_);
    // The window is cleared in both cases: after a delete, and when the invoice was already gone,
    // as what it shows is no longer stored either way.
    cancelar();
    if (!havia)
        ui::msgBox(QStringLiteral("Esta nota não existe mais na base de dados."), ui::Icone::Aviso, kSistema);
}

void Frm_Estoque_Entrada::imprimir()
{
    const QString numero = Txt_Nota->Text().trimmed();
    if (numero.isEmpty())
        return;
    // Asks the database again, so the report is only started for an invoice that still has stored
    // lines. What is printed is found by number, not taken from the grid.
    if (Db_Principal().query(QStringLiteral("SP_CONSULTA_NOTA")).setText(QStringLiteral("pnota_fiscal"), numero).open().RecordCount() == 0)
        return;
    // The number is passed without leading zeros, in the same form as chave_.
    reports::imprimir(QStringLiteral("Dr_Estoque_Entrada"), {QString::number(numero.toLongLong())});
}

JOV_REGISTRA_JANELA(Frm_Estoque_Entrada);

}  // namespace jov::materials
