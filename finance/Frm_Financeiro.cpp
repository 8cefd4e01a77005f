/*
 * Runs the window for financial entries: a form to add, change and delete one entry, a debit list,
 * a credit list, and a page of totals with the period and the statement printout. The hidden box
 * Txt_Cod ties them together: a double click in a list puts the entry's id there and loads the
 * form, saving changes the entry while an id is present and inserts one otherwise, and clearing
 * the form empties it. The two period boxes feed the list, total and load queries through
 * comPeriodo. Lists and totals are read anew when their tab is opened. Database work runs through
 * protegido, which turns exceptions into messages.
 */
#include "Frm_Financeiro.h"

#include "Extrato.h"
#include "Frm_Tabela.h"
#include "Rivo_Text.h"
#include "checks/Dinheiro.h"
#include "checks/Verificacoes.h"
#include "db/Base.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/MaskedEdit.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"
#include "ui/Tessid.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <sqlite3.h>

#include <algorithm>

namespace jov::finance {

namespace {

// What the masked box returns while nothing is typed. The leave check, salvar and the loader
// compare against these two texts to recognise a blank number, so they must match the masks
// character for character, punctuation included.
const QString kCnpjVazio = QStringLiteral("__.___.___/____-__");
const QString kCpfVazio = QStringLiteral("___.___.___-__");
const QString kDica = QStringLiteral("De 2 cliques em cima do lançamento para visualizar/Alterar");
const QColor kAzulClaro = ui::corVB(0xFFC0C0);

QComboBox *lista(QWidget *pai, const char *nome)
{
    auto *c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(false);
    return c;
}

ui::Tessid *caixaData(QWidget *pai, const char *nome)
{
    auto *t = new ui::Tessid(pai);
    t->setObjectName(QString::fromLatin1(nome));
    t->setFixedWidth(ui::twips(1300));
    ui::instalarDestaque(t);
    return t;
}

// A tax-number box: the width given in twips, or what its mask needs in the box's font when
// that is more, so the whole number shows.
int larguraMascara(const ui::MaskedEdit *m, int larguraTwips)
{
    // The width doubles as the choice of sample: callers pass 1850 for the CNPJ and 1485 for the
    // CPF. The 14 pixels are room on top of the text width.
    const QString mascara = larguraTwips >= 1850 ? QStringLiteral("00.000.000/0000-00") : QStringLiteral("000.000.000-00");
    return std::max(ui::twips(larguraTwips), m->fontMetrics().horizontalAdvance(mascara) + 14);
}

QLabel *figura(QWidget *pai, const char *nome)
{
    auto *l = new QLabel(QStringLiteral("0"), pai);
    l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(14);
    l->setFont(f);
    return l;
}

void opcaoColorida(QRadioButton *o, const QColor &cor)
{
    QFont f = o->font();
    f.setBold(true);
    o->setFont(f);
    QPalette p = o->palette();
    p.setColor(QPalette::WindowText, cor);
    p.setColor(QPalette::ButtonText, cor);
    o->setPalette(p);
}

// The key of the chosen item, or no value when the list shows no text.
QVariant chaveEscolhida(const QComboBox *c)
{
    // Index -1 is a list with no choice. The blank first item that encher adds also counts as
    // none, so the query gets a null instead of an empty key.
    if (c->currentIndex() < 0 || c->currentText().trimmed().isEmpty())
        return {};
    return c->currentData();
}

void escolherChave(QComboBox *c, const QVariant &chave)
{
    // A key that is not in the list leaves the selection alone; the loader has just set the lists
    // to -1, so the box then stays blank.
    const int i = c->findData(chave);
    if (i >= 0)
        c->setCurrentIndex(i);
}

// The amount as the database gives it, as a plain number text ("1234,5"); the box takes the
// money form when it is next left.
QString numeroSimples(qint64 centavos)
{
    const bool negativo = centavos < 0;
    // Adding 1 before the sign change and again after it keeps the smallest qint64 from
    // overflowing. For -123450 this gives 123450, then "1234", ",50" with its last zero cut, and
    // finally "-1234,5".
    const quint64 a = negativo ? quint64(-(centavos + 1)) + 1 : quint64(centavos);
    QString t = QString::number(a / 100);
    const int c = int(a % 100);
    // Whole amounts get no decimals. Otherwise at most one zero can end the text, since "00" is
    // excluded here: 5 cents stay ",05" and 50 become ",5".
    if (c != 0) {
        t += u',' + QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0'));
        if (t.endsWith(u'0'))
            t.chop(1);
    }
    return negativo ? u'-' + t : t;
}

}  // namespace

Frm_Financeiro::Frm_Financeiro(QWidget *parent) : QDialog(parent)
{
    // The widgets must exist before the lists and the period are filled. Those two steps are
    // guarded separately, so a failing query in one is reported and the other still runs.
    montarJanela();
    ui::Ampulheta a;
    protegido([this] { encherListas(); });
    protegido([this] {
        db::Recordset rs = Db_Principal().openSql(QStringLiteral("SELECT * FROM periodo_fin"));
        if (rs.RecordCount() > 0) {
            Txt_Dt_Ini->setText(rs.dateText(QStringLiteral("Dt_Ini")));
            Txt_Dt_Fin->setText(rs.dateText(QStringLiteral("Dt_fin")));
        }
    });
}

Frm_Financeiro::~Frm_Financeiro() = default;

void Frm_Financeiro::montarJanela()
{
    ui::prepararJanela(this, QStringLiteral("Frm_Financeiro"), QStringLiteral("Financeiro"));
    setFixedSize(ui::twips(8715), ui::twips(7395));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(4);

    // Holds the id of the entry being changed; empty means a new entry. It is hidden and takes no
    // focus, so code alone fills and clears it.
    Txt_Cod = new QLineEdit(this);
    Txt_Cod->setObjectName(QStringLiteral("Txt_Cod"));
    Txt_Cod->setVisible(false);
    Txt_Cod->setFocusPolicy(Qt::NoFocus);

    Tab1 = new QTabWidget(this);
    Tab1->setObjectName(QStringLiteral("Tab1"));
    // abaMudou switches on these positions, 0 to 3, so the order of the tabs must match its cases.
    Tab1->addTab(montarLancamento(), QStringLiteral("Lançamentos"));
    Tab1->addTab(montarLista(true), QStringLiteral(" Despesas"));
    Tab1->addTab(montarLista(false), QStringLiteral(" Créditos"));
    Tab1->addTab(montarTotais(), QStringLiteral(" Totalizações"));
    raiz->addWidget(Tab1, 1);

    A = new QLabel(this);
    A->setObjectName(QStringLiteral("A"));
    A->setFrameShape(QFrame::Panel);
    A->setFrameShadow(QFrame::Sunken);
    raiz->addWidget(A);

    auto *botoes = new QHBoxLayout;
    BT_excluir = ui::botaoImagem(this, QStringLiteral("BT_excluir"), QStringLiteral("Excluir"), QStyle::SP_TrashIcon);
    BT_excluir->setEnabled(false);
    BT_salvar = ui::botaoImagem(this, QStringLiteral("BT_salvar"), QStringLiteral("Salvar (F5)"), QStyle::SP_DialogSaveButton);
    BT_cancelar = ui::botaoImagem(this, QStringLiteral("BT_cancelar"), QStringLiteral("Cancela (F3)"), QStyle::SP_DialogResetButton);
    cmdfim = ui::botaoImagem(this, QStringLiteral("cmdfim"), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    botoes->addWidget(BT_excluir);
    botoes->addStretch(1);
    botoes->addWidget(BT_salvar);
    botoes->addWidget(BT_cancelar);
    botoes->addStretch(1);
    botoes->addWidget(cmdfim);
    raiz->addLayout(botoes);

    connect(BT_excluir, &ui::QuindleButton::Click, this, [this] { protegido([this] { excluir(); }); });
    connect(BT_salvar, &ui::QuindleButton::Click, this, [this] { protegido([this] { salvar(); }); });
    connect(BT_cancelar, &ui::QuindleButton::Click, this, [this] { protegido([this] { cancelar(); }); });
    connect(cmdfim, &ui::QuindleButton::Click, this, [this] { close(); });
    // Connected after the tabs and buttons exist: QTabWidget reports a change when its first tab
    // is added, and abaMudou uses BT_salvar, which has not been created at that point.
    connect(Tab1, &QTabWidget::currentChanged, this, [this](int aba) { protegido([this, aba] { abaMudou(aba); }); });

    ui::Teclas t = ui::Teclas::padrao(this);
    t.f3 = [this] { protegido([this] { cancelar(); }); return true; };
    t.f5 = [this] { protegido([this] { salvar(); }); return true; };
    ui::EsquemaTeclas::instalar(this, t);

    // The design's size, enlarged where this font needs more room for the longest values.
    ui::tamanhoFixo(this, 8715, 7395);
}

QWidget *Frm_Financeiro::montarLancamento()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("Aba_Lancamentos"));
    auto *g = new QGridLayout(aba);
    g->setContentsMargins(8, 6, 8, 6);
    g->setVerticalSpacing(3);

    // Radio buttons exclude each other within one parent. The credit/debit pair and the person
    // pair therefore sit in separate group boxes; in a shared parent, picking a person type would
    // clear the entry type.
    Frame_Tipo = new QGroupBox(aba);
    Frame_Tipo->setObjectName(QStringLiteral("Frame_Tipo"));
    auto *lt = new QHBoxLayout(Frame_Tipo);
    lt->setContentsMargins(6, 2, 6, 2);
    OPT_TIPO_1 = new QRadioButton(QStringLiteral("CRÉDITO"), Frame_Tipo);
    OPT_TIPO_1->setObjectName(QStringLiteral("OPT_TIPO_1"));
    opcaoColorida(OPT_TIPO_1, ui::corVB(0xC000));
    Opt_TIPO_2 = new QRadioButton(QStringLiteral("DÉBITO"), Frame_Tipo);
    Opt_TIPO_2->setObjectName(QStringLiteral("Opt_TIPO_2"));
    opcaoColorida(Opt_TIPO_2, ui::corVB(0xFF));
    OPT_TIPO_1->setChecked(true);
    lt->addWidget(OPT_TIPO_1);
    lt->addWidget(Opt_TIPO_2);

    Txt_Data = caixaData(aba, "Txt_Data");
    auto *data = new QVBoxLayout;
    data->setSpacing(1);
    data->addWidget(ui::rotulo(aba, QStringLiteral("Data")));
    data->addWidget(Txt_Data);

    auto *topo = new QHBoxLayout;
    topo->addWidget(Frame_Tipo);
    topo->addSpacing(12);
    topo->addLayout(data);
    topo->addStretch(1);
    g->addLayout(topo, 0, 0, 1, 3);

    Cbo_Tipo_Desp = lista(aba, "Cbo_Tipo_Desp");
    BT_Novo_Desp = ui::botaoIncluiNovo(aba, "BT_Novo_Desp");
    Cbo_Tipo_DOC = lista(aba, "Cbo_Tipo_DOC");
    BT_Novo_DOC = ui::botaoIncluiNovo(aba, "BT_Novo_DOC");
    Cbo_Forma = lista(aba, "Cbo_Forma");
    BT_Novo_Forma = ui::botaoIncluiNovo(aba, "BT_Novo_Forma");
    Txt_Num = ui::caixaTexto(aba, "Txt_Num", QStringLiteral("Nº do documento"), 20);

    // Puts a title, a list and its button in one widget, so the three take a single place in the
    // outer grid. The list and the button move from the tab page to that widget.
    auto comBotao = [aba](const QString &titulo, QComboBox *c, QWidget *b) {
        auto *w = new QWidget(aba);
        auto *l = new QGridLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->setVerticalSpacing(1);
        l->addWidget(new QLabel(titulo, w), 0, 0, 1, 2);
        c->setParent(w);
        b->setParent(w);
        l->addWidget(c, 1, 0);
        l->addWidget(b, 1, 1);
        l->setColumnStretch(0, 1);
        return w;
    };
    g->addWidget(comBotao(QStringLiteral("Tipo de despesa/crédito"), Cbo_Tipo_Desp, BT_Novo_Desp), 1, 0, 1, 2);
    g->addWidget(comBotao(QStringLiteral("Forma de Pagto"), Cbo_Forma, BT_Novo_Forma), 1, 2);
    g->addWidget(comBotao(QStringLiteral("Tipo do documento"), Cbo_Tipo_DOC, BT_Novo_DOC), 2, 0, 1, 2);
    g->addWidget(Txt_Num, 2, 2);

    Frame_Pessoa = new QGroupBox(QStringLiteral("Pessoa"), aba);
    Frame_Pessoa->setObjectName(QStringLiteral("Frame_Pessoa"));
    auto *lp = new QHBoxLayout(Frame_Pessoa);
    lp->setContentsMargins(6, 2, 6, 2);
    PJ = new QRadioButton(QStringLiteral("Jurídica"), Frame_Pessoa);
    PJ->setObjectName(QStringLiteral("PJ"));
    PF = new QRadioButton(QStringLiteral("Física"), Frame_Pessoa);
    PF->setObjectName(QStringLiteral("PF"));
    PJ->setChecked(true);
    lp->addWidget(PJ);
    lp->addWidget(PF);

    LblCPF_CNPJ = ui::rotulo(aba, QStringLiteral("CNPJ"), "LblCPF_CNPJ");
    Txt_CNPJ = new ui::MaskedEdit(kMascaraCnpj, aba);
    Txt_CNPJ->setObjectName(QStringLiteral("Txt_CNPJ"));
    Txt_CNPJ->setFixedWidth(larguraMascara(Txt_CNPJ, 1850));
    ui::instalarDestaque(Txt_CNPJ);
    auto *doc = new QVBoxLayout;
    doc->setSpacing(1);
    doc->addWidget(LblCPF_CNPJ);
    doc->addWidget(Txt_CNPJ);

    Txt_Valor = ui::caixaTexto(aba, "Txt_Valor", QStringLiteral("Valor($)"), 20);
    Txt_Valor->setAlignment(2);
    Txt_Valor->setText(QStringLiteral("0,00"));

    auto *pessoa = new QHBoxLayout;
    pessoa->addWidget(Frame_Pessoa);
    pessoa->addLayout(doc);
    pessoa->addStretch(1);
    g->addLayout(pessoa, 3, 0, 1, 2);
    g->addWidget(Txt_Valor, 3, 2);

    Txt_nome = ui::caixaTexto(aba, "Txt_nome", QStringLiteral("Nome do fornecedor / Prestador"), 80);
    g->addWidget(Txt_nome, 4, 0, 1, 3);

    txt_OBS = new QPlainTextEdit(aba);
    txt_OBS->setObjectName(QStringLiteral("txt_OBS"));
    txt_OBS->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    txt_OBS->setTabChangesFocus(true);
    ui::definirCorFundo(txt_OBS, kAzulClaro);
    ui::instalarDestaque(txt_OBS);
    // The count starts at the maximum because an empty box has not yet sent a textChanged to set
    // it.
    Lbl_cont = ui::rotulo(aba, QString::number(kMaximoObs), "Lbl_cont");
    QFont pequena = Lbl_cont->font();
    pequena.setPointSizeF(pequena.pointSizeF() * 0.85);
    Lbl_cont->setFont(pequena);
    auto *lo = new QHBoxLayout;
    lo->addWidget(ui::rotulo(aba, QStringLiteral("Observações gerais")));
    lo->addStretch(1);
    lo->addWidget(Lbl_cont);
    g->addLayout(lo, 5, 0, 1, 3);
    g->addWidget(txt_OBS, 6, 0, 1, 3);
    g->setRowStretch(6, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);

    // ---- behaviour ----
    for (QRadioButton *o : {OPT_TIPO_1, Opt_TIPO_2})
        connect(o, &QRadioButton::clicked, this, [this] { ui::Foca_Controle(Txt_Data); });
    // clicked comes from the user's action and not from setChecked, so escolherPessoa can set the
    // button itself without being called again.
    connect(PJ, &QRadioButton::clicked, this, [this] { escolherPessoa(false); });
    connect(PF, &QRadioButton::clicked, this, [this] { escolherPessoa(true); });
    new ui::SaidaDoCampo(Txt_CNPJ, [this] { protegido([this] { Txt_CNPJ_LostFocus(); }); });

    connect(Txt_Valor, &Rivo_Text::KeyPress, this, [](int &tecla) { Somente_Valor(tecla); });
    // Selects the whole amount on entry, so the first key typed replaces "0,00" instead of adding
    // to it.
    connect(Txt_Valor, &Rivo_Text::GotFocus, this, [this] {
        Txt_Valor->setSelStart(0);
        Txt_Valor->setSelLength(int(Txt_Valor->Text().size()));
    });
    connect(Txt_Valor, &Rivo_Text::LostFocus, this, [this] { protegido([this] { Txt_Valor_LostFocus(); }); });

    // At most 255 characters, typed or pasted; the label shows how many are left.
    connect(txt_OBS, &QPlainTextEdit::textChanged, this, [this] {
        QString t = txt_OBS->toPlainText();
        if (t.size() > kMaximoObs) {
            t.truncate(kMaximoObs);
            // setPlainText would emit textChanged and re-enter this handler, so signals are
            // blocked during the replacement. It also puts the cursor at the start, hence the move
            // to the end. With 255 allowed, 300 pasted characters become 255 and the label shows
            // 0.
            const QSignalBlocker b(txt_OBS);
            txt_OBS->setPlainText(t);
            txt_OBS->moveCursor(QTextCursor::End);
        }
        Lbl_cont->setText(QString::number(kMaximoObs - t.size()));
    });

    // Both arrays run in the same order: position i pairs a list with the button that adds to it.
    // The handler captures the list pointer by value, since a click arrives after the loop has
    // ended.
    QComboBox *const listas[] = {Cbo_Tipo_Desp, Cbo_Tipo_DOC, Cbo_Forma};
    const ui::QuindleButton *novos[] = {BT_Novo_Desp, BT_Novo_DOC, BT_Novo_Forma};
    for (int i = 0; i < 3; ++i) {
        QComboBox *c = listas[i];
        connect(novos[i], &ui::QuindleButton::Click, this, [this, c] { protegido([this, c] { incluiNovo(c); }); });
    }

    // Enter and Tab walk the fields as laid out.
    QWidget *ordem[] = {OPT_TIPO_1, Opt_TIPO_2, Txt_Data, Cbo_Tipo_Desp, BT_Novo_Desp, Cbo_Forma, BT_Novo_Forma,
                        Cbo_Tipo_DOC, BT_Novo_DOC, Txt_Num, PJ, PF, Txt_CNPJ, Txt_Valor, Txt_nome, txt_OBS};
    for (size_t i = 1; i < std::size(ordem); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    return aba;
}

// Builds the debit page or the credit page with the same code; the flag picks the object names and
// the member pointers that receive the widgets. abaMudou fills the grids through those pointers,
// so they must be set before it can run.
QWidget *Frm_Financeiro::montarLista(bool debitos)
{
    auto *aba = new QWidget;
    aba->setObjectName(debitos ? QStringLiteral("Aba_Despesas") : QStringLiteral("Aba_Creditos"));
    auto *l = new QVBoxLayout(aba);
    l->setContentsMargins(6, 6, 6, 6);
    auto *grade = new ui::GradeLista(aba);
    grade->setObjectName(debitos ? QStringLiteral("Grid_Deb") : QStringLiteral("Grid_CRED"));
    l->addWidget(grade, 1);
    QLabel *qtd = figura(aba, debitos ? "Lbl_Tot_DEB" : "Lbl_Tot_cred");
    QLabel *soma = figura(aba, debitos ? "Lbl_Vlr_DEB" : "Lbl_Vlr_Cred");
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(ui::rotulo(aba, QStringLiteral("Itens")));
    rodape->addWidget(qtd);
    rodape->addStretch(1);
    rodape->addWidget(ui::rotulo(aba, QStringLiteral("Valor total (R$)")));
    rodape->addWidget(soma);
    l->addLayout(rodape);
    if (debitos) {
        Grid_Deb = grade;
        Lbl_Tot_DEB = qtd;
        Lbl_Vlr_DEB = soma;
    } else {
        Grid_CRED = grade;
        Lbl_Tot_cred = qtd;
        Lbl_Vlr_Cred = soma;
    }
    Define_Grid_Lista(grade);
    connect(grade, &ui::GradeLista::linhaDuploClique, this, [this, grade](int linha, int) {
        protegido([this, grade, linha] { abrirDaLista(grade, linha); });
    });
    return aba;
}

QWidget *Frm_Financeiro::montarTotais()
{
    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("Aba_Totalizacoes"));
    auto *g = new QGridLayout(aba);
    g->setContentsMargins(6, 6, 6, 6);
    Grid_Total_Creditos = new ui::GradeLista(aba);
    Grid_Total_Creditos->setObjectName(QStringLiteral("Grid_Total_Creditos"));
    Grid_Total_Debitos = new ui::GradeLista(aba);
    Grid_Total_Debitos->setObjectName(QStringLiteral("Grid_Total_Debitos"));
    // The grids as wide as their columns; the period beside them, the print button below.
    for (ui::GradeLista *t : {Grid_Total_Creditos, Grid_Total_Debitos})
        t->setFixedWidth(ui::twips(3500 + 1500 + 600) + t->verticalScrollBar()->sizeHint().width() + 2 * t->frameWidth());
    g->addWidget(ui::rotulo(aba, QStringLiteral("Totalizações dos créditos")), 0, 0);
    g->addWidget(Grid_Total_Creditos, 1, 0);
    g->addWidget(ui::rotulo(aba, QStringLiteral("Totalizações dos débitos")), 2, 0);
    g->addWidget(Grid_Total_Debitos, 3, 0);

    auto *periodo = new QGroupBox(QStringLiteral("Configuração do Período"), aba);
    periodo->setObjectName(QStringLiteral("Frame_Periodo"));
    auto *lp = new QGridLayout(periodo);
    Txt_Dt_Ini = caixaData(periodo, "Txt_Dt_Ini");
    Txt_Dt_Fin = caixaData(periodo, "Txt_Dt_Fin");
    Bt_Salvar_Dt = ui::botaoImagem(periodo, QStringLiteral("Bt_Salvar_Dt"), QStringLiteral("Salvar (F5)"), QStyle::SP_DialogSaveButton);
    lp->addWidget(ui::rotulo(periodo, QStringLiteral("Data Inicial")), 0, 0);
    lp->addWidget(Txt_Dt_Ini, 1, 0);
    lp->addWidget(ui::rotulo(periodo, QStringLiteral("Data Final")), 2, 0);
    lp->addWidget(Txt_Dt_Fin, 3, 0);
    lp->addWidget(Bt_Salvar_Dt, 4, 0, Qt::AlignHCenter);
    lp->setRowStretch(5, 1);
    g->addWidget(periodo, 0, 1, 4, 1);

    Bt_Imprimir = new ui::QuindleButton(QStringLiteral("Imprime totais créditos / débitos"), aba);
    Bt_Imprimir->setObjectName(QStringLiteral("Bt_Imprimir"));
    Bt_Imprimir->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    g->addWidget(Bt_Imprimir, 4, 0, 1, 2, Qt::AlignRight);
    g->setColumnStretch(1, 1);

    Define_Grid_Total(Grid_Total_Creditos);
    Define_Grid_Total(Grid_Total_Debitos);
    connect(Bt_Salvar_Dt, &ui::QuindleButton::Click, this, [this] { protegido([this] { salvarPeriodo(); }); });
    connect(Bt_Imprimir, &ui::QuindleButton::Click, this, [this] { protegido([this] { imprimirExtrato(); }); });
    return aba;
}

void Frm_Financeiro::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Show events also come when a hidden window returns. The flag limits the centring and the
    // jump to the first tab to the first one, so later ones leave the user's place alone.
    if (primeiraExibicao_) {
        primeiraExibicao_ = false;
        ui::Centraliza_Form(this);
        Tab1->setCurrentIndex(0);
        ui::Foca_Controle(Txt_Data);
    }
}

// Runs one step and turns its exceptions into a message, since an exception must not leave a slot
// into Qt's event loop. The step stops where it threw: if the write in salvar throws, the clearing
// at its end does not run and the typed data stays in the form.
void Frm_Financeiro::protegido(const std::function<void()> &passo)
{
    try {
        passo();
    } catch (const db::DbError &e) {
        // Busy and locked come from a lock held elsewhere and usually pass, so the user is asked
        // to try again instead of being shown the error text.
        if (e.code() == SQLITE_BUSY || e.code() == SQLITE_LOCKED)
            ui::msgBox(QStringLiteral("A base de dados está ocupada por outra estação; tente novamente."),
                       ui::Icone::Aviso);
        else
            ui::msgBox(QStringLiteral("Não foi possível concluir a operação no banco de dados.\r") + e.message(),
                       ui::Icone::Critico);
    } catch (const std::exception &e) {
        ui::msgBox(QString::fromUtf8(e.what()), ui::Icone::Critico);
    }
}

// ---- lists of types ---------------------------------------------------------------------

namespace {
// texto names the column shown in the list, and chave the column kept behind each item as its
// data, which chaveEscolhida later hands to the queries.
struct FonteLista {
    const char *sql, *texto, *chave;
};
const FonteLista kDespesas{"SELECT * FROM tipo_despesa order by Desc_despesa ", "desc_despesa", "id_despesa"};
const FonteLista kPagtos{"SELECT * FROM tipo_pagto order by Desc_pagto ", "desc_pagto", "id_pagto"};
const FonteLista kDocumentos{"SELECT * FROM tipo_documento order by Desc_doc ", "desc_doc", "id_doc"};

void encher(QComboBox *c, const FonteLista &f)
{
    c->clear();
    db::Recordset rs = Db_Principal().openSql(QString::fromLatin1(f.sql));
    if (rs.RecordCount() > 0) {
        // A blank item first lets the user take back a choice. It carries no data, and an empty
        // table gets no item at all.
        c->addItem(QString());
        for (; !rs.EOF_(); rs.MoveNext())
            c->addItem(rs.text(QString::fromLatin1(f.texto)), rs.value(QString::fromLatin1(f.chave)));
    }
    // A combo box that is not editable selects its first item as soon as one is added, so the
    // selection is cleared explicitly. Refilling therefore also drops an earlier choice.
    c->setCurrentIndex(-1);
}
}  // namespace

void Frm_Financeiro::encherListas()
{
    encher(Cbo_Tipo_Desp, kDespesas);
    encher(Cbo_Forma, kPagtos);
    encher(Cbo_Tipo_DOC, kDocumentos);
}

void Frm_Financeiro::incluiNovo(QComboBox *c)
{
    // The editor name and the list source are picked by the same tests, with Cbo_Forma as the
    // remaining case. A fourth list would need a branch in both lines, or it would be treated as
    // Cbo_Forma.
    const char *editor = c == Cbo_Tipo_Desp ? "Frm_Tipo_Desp_1" : c == Cbo_Tipo_DOC ? "Frm_Tipo_DOCU" : "Frm_Tipo_PAGTOS";
    const FonteLista &f = c == Cbo_Tipo_Desp ? kDespesas : c == Cbo_Tipo_DOC ? kDocumentos : kPagtos;
    // The callback refills the list and holds c by reference, so it may be called only while this
    // method is still running.
    reference::Inclui_Novo(QString::fromLatin1(editor), [&] { encher(c, f); });
    ui::Foca_Controle(c);
}

// ---- the entry ------------------------------------------------------------------------

void Frm_Financeiro::escolherPessoa(bool fisica, bool focar)
{
    (fisica ? PF : PJ)->setChecked(true);
    LblCPF_CNPJ->setText(fisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    // The width selects the sample number, so 1485 sizes the box for the CPF. The mask has to be
    // in place before a number is written; the loader calls here first for that reason.
    Txt_CNPJ->setFixedWidth(larguraMascara(Txt_CNPJ, fisica ? 1485 : 1850));
    Txt_CNPJ->setMask(fisica ? kMascaraCpf : kMascaraCnpj);
    Txt_CNPJ->setText(QString());  // a new mask starts blank
    // The loader passes false, because it still has fields to fill and sets the focus itself at
    // the end.
    if (focar)
        ui::Foca_Controle(Txt_CNPJ);
}

bool Frm_Financeiro::Txt_CNPJ_LostFocus()
{
    const QString t = Txt_CNPJ->text();
    // The number is optional, so an untouched box of either mask passes. A half-typed one equals
    // neither text and goes on to the validation, whose failure blanks the box and makes salvar
    // stop.
    if (t == kCpfVazio || t == kCnpjVazio)
        return true;
    const bool fisica = PF->isChecked();
    if (fisica ? Valida_CPF(t) : Valida_CNPJ(t))
        return true;
    ui::msgBox(fisica ? QStringLiteral("CPF Inválido") : QStringLiteral("CNPJ Inválido"), ui::Icone::Aviso);
    Txt_CNPJ->setMask(fisica ? kMascaraCpf : kMascaraCnpj);
    Txt_CNPJ->setText(QString());
    ui::Foca_Controle(Txt_CNPJ);
    return false;
}

bool Frm_Financeiro::Txt_Valor_LostFocus()
{
    const QString t = Txt_Valor->Text().trimmed();
    if (t.isEmpty()) {
        Txt_Valor->setText(QStringLiteral("0,00"));
        return true;
    }
    // Tests whether a number was read, not its value, so a typed zero is formatted and accepted
    // here too. Refusing zero is left to salvar.
    if (const auto c = dinheiro::lerValor(t)) {
        Txt_Valor->setText(dinheiro::formatarValor(*c));
        return true;
    }
    Valida_Valor(Txt_Valor, true);  // "Valor Inválido", back to "0,00"
    return false;
}

QVariant Frm_Financeiro::limite(const ui::Tessid *caixa)
{
    const QString t = caixa->Text().trimmed();
    // An invalid date gives the same null as a blank box, with no message. A caller that wants the
    // user told runs Valida_Data first, as imprimirExtrato does.
    if (!dataValida(t))
        return {};
    return db::Param::date(t);
}

// Takes the query by value and returns it, so a call can wrap a query and be followed by open().
// Both parameters are set even when a bound is null.
db::Query Frm_Financeiro::comPeriodo(db::Query q) const
{
    q.set(QStringLiteral("Data1"), limite(Txt_Dt_Ini));
    q.set(QStringLiteral("Data2"), limite(Txt_Dt_Fin));
    return q;
}

// Field checks come first, then the permission, then the write. A failing check returns with the
// rest of the form still filled, so the user can correct the field and save again.
void Frm_Financeiro::salvar()
{
    // The date check, then the leave checks of the amount and the tax number (a save from
    // F5 leaves no field, so they run here again).
    if (!Txt_Data->vazia() && !Valida_Data(Txt_Data))
        return;
    if (Txt_Data->vazia()) {
        ui::msgBox(QStringLiteral("Favor Preencher a data!"), ui::Icone::Informacao);
        ui::Foca_Controle(Txt_Data);
        return;
    }
    if (!Txt_Valor_LostFocus())
        return;
    // Read again from the box, which the leave check may have just rewritten. An empty amount has
    // become "0,00" by now and is refused here as zero.
    const std::optional<qint64> centavos = dinheiro::lerValor(Txt_Valor->Text().trimmed());
    if (!centavos || *centavos == 0) {
        ui::msgBox(QStringLiteral("Favor Preencher o valor!"), ui::Icone::Informacao);
        ui::Foca_Controle(Txt_Valor);
        return;
    }
    if (!Txt_CNPJ_LostFocus())
        return;

    // The hidden id decides between insert and change, whatever Modo_Edicao held before. The same
    // answer then selects the permission, the query, the PID parameter and the closing message, so
    // they cannot disagree.
    Modo_Edicao = Txt_Cod->text().trimmed().isEmpty() ? QStringLiteral("INC") : QStringLiteral("ALT");
    const bool inclui = Modo_Edicao == QLatin1String("INC");
    if (!Verifica_Permissao(inclui ? QStringLiteral("aut_fin_inc") : QStringLiteral("aut_fin_alt")))
        return;

    db::Query q = Db_Principal().query(inclui ? QStringLiteral("SP_Financeiro_Inc") : QStringLiteral("SP_Financeiro_Alt"));
    if (!inclui)
        q.setText(QStringLiteral("PID"), Txt_Cod->text().trimmed());
    const QString cnpj = Txt_CNPJ->text().trimmed();
    // C and D are the letters that the loader and the total queries use as well. The tax number
    // goes in with its punctuation, and a blank mask goes in as null.
    q.setText(QStringLiteral("Ptipo"), OPT_TIPO_1->isChecked() ? QStringLiteral("C") : QStringLiteral("D"))
        .setDate(QStringLiteral("Pdata"), Txt_Data->Text().trimmed())
        .set(QStringLiteral("pTipo_DESP"), chaveEscolhida(Cbo_Tipo_Desp))
        .set(QStringLiteral("pTipo_doc"), chaveEscolhida(Cbo_Tipo_DOC))
        .setText(QStringLiteral("Pnum_Doc"), Txt_Num->Text().trimmed())
        .set(QStringLiteral("pCNPJ"), cnpj == kCpfVazio || cnpj == kCnpjVazio ? QVariant() : QVariant(cnpj))
        .set(QStringLiteral("pTipo_Pagto"), chaveEscolhida(Cbo_Forma))
        .setCents(QStringLiteral("pvalor"), *centavos)
        .setText(QStringLiteral("Pnome"), Txt_nome->Text().trimmed())
        .setText(QStringLiteral("pObs"), txt_OBS->toPlainText().trimmed());
    const db::WriteResult r = q.execute(db::WriteMode::FailOnError);
    // An update that touches no row is not a database error, so it needs its own test. The form
    // stays filled, since cancelar is not reached.
    if (!inclui && r.rowsChanged == 0) {
        ui::msgBox(QStringLiteral("Este lançamento não existe mais na base de dados; nada foi alterado."),
                   ui::Icone::Aviso);
        return;
    }
    ui::msgBox(inclui ? QStringLiteral("Cadastrado com Sucesso !!!") : QStringLiteral("Alterado com Sucesso !!!"),
               ui::Icone::Nenhum, QStringLiteral("Mensagem"), ui::Botoes::Ok);
    cancelar();
}

// Loads into the form the entry whose id is in Txt_Cod. The order matters: the row is read first,
// then the fields are cleared, then the person type and its mask are set, and only then is the
// number written.
void Frm_Financeiro::Txt_Cod_LostFocus()
{
    const QString cod = Txt_Cod->text().trimmed();
    if (cod.isEmpty())
        return;
    db::Recordset rs = comPeriodo(Db_Principal().query(QStringLiteral("SP_lista_financeiro_P")).setText(QStringLiteral("PID"), cod)).open();
    // With no such row the id is dropped, so a later save cannot aim at a missing entry; the other
    // fields keep what they held.
    if (rs.RecordCount() == 0) {
        Txt_Cod->clear();
        return;
    }
    Modo_Edicao = QStringLiteral("ALT");
    BT_excluir->setEnabled(true);
    // Empties Txt_Cod too, so the id has to be put back after it, taken from the row.
    limparCampos();
    Txt_Cod->setText(rs.text(QStringLiteral("id")));

    const QString cnpj = rs.text(QStringLiteral("CNPJ"));
    // A CPF with punctuation, 000.000.000-00, has 14 characters and a CNPJ, 00.000.000/0000-00,
    // has 18. An entry without a number has length 0 and shows as PJ.
    escolherPessoa(cnpj.size() == 14, false);
    (rs.text(QStringLiteral("Tipo")) == QLatin1String("C") ? OPT_TIPO_1 : Opt_TIPO_2)->setChecked(true);
    Txt_Data->setText(rs.dateText(QStringLiteral("Data")));

    struct Tipo {
        const char *coluna, *consulta, *parametro;
        QComboBox *lista;
    };
    const Tipo tipos[] = {{"Tipo_DESP", "SP_LISTA_DESPESA_P", "pid_despesa", Cbo_Tipo_Desp},
                          {"tipo_doc", "SP_LISTA_DOCUMENTOS_P", "pid_doc", Cbo_Tipo_DOC},
                          {"tipo_pagto", "SP_LISTA_Tipo_Pagtos_P", "pid_pagto", Cbo_Forma}};
    for (const Tipo &t : tipos) {
        // A null key means no type was chosen, and the list stays blank. Otherwise the type is
        // looked up by its key first, and the list is touched only if that lookup finds a row.
        const QVariant chave = rs.value(QString::fromLatin1(t.coluna));
        if (chave.isNull())
            continue;
        db::Recordset tr = Db_Principal()
                               .query(QString::fromLatin1(t.consulta))
                               .set(QString::fromLatin1(t.parametro), chave)
                               .open();
        if (tr.RecordCount() > 0)
            escolherChave(t.lista, chave);  // chosen by key: two types may share a description
    }

    Txt_Num->setText(rs.text(QStringLiteral("Num_DOC")));
    if (cnpj != kCpfVazio && cnpj != kCnpjVazio)
        Txt_CNPJ->setText(cnpj);
    Txt_Valor->setText(numeroSimples(rs.cents(QStringLiteral("Valor"))));
    Txt_nome->setText(rs.text(QStringLiteral("nome")));
    // Fires textChanged, which applies the length limit and updates the remaining count for the
    // loaded text.
    txt_OBS->setPlainText(rs.text(QStringLiteral("obs")));
    ui::Foca_Controle(Txt_Data);
}

void Frm_Financeiro::excluir()
{
    const QString cod = Txt_Cod->text().trimmed();
    if (cod.isEmpty())
        return;
    if (!Verifica_Permissao(QStringLiteral("aut_fin_exc")))
        return;
    if (ui::msgBox(QStringLiteral("Deseja Realmente Excluir o Registro?"), ui::Icone::Pergunta,
                   QStringLiteral("Exclusão"), ui::Botoes::SimNao)
        != ui::Resposta::Sim)
        return;
    const db::WriteResult r = Db_Principal()
                                  .query(QStringLiteral("SP_EXCLUI_FINANCEIRO"))
                                  .setText(QStringLiteral("PID"), cod)
                                  .execute(db::WriteMode::FailOnError);
    // Clears the form before the row count is looked at: the entry is gone in either case, so its
    // id must not stay in Txt_Cod.
    cancelar();
    if (r.rowsChanged == 0)
        ui::msgBox(QStringLiteral("Este lançamento não existe mais na base de dados."), ui::Icone::Aviso);
}

// Leaves the date, the credit/debit choice, the person type and the mask as they are, and the
// amount empty instead of "0,00". cancelar and the loader set what they need afterwards.
void Frm_Financeiro::limparCampos()
{
    Txt_Cod->clear();
    Txt_Num->setText(QString());
    Txt_CNPJ->setText(QString());
    for (QComboBox *c : {Cbo_Tipo_Desp, Cbo_Tipo_DOC, Cbo_Forma})
        c->setCurrentIndex(-1);
    Txt_nome->setText(QString());
    Txt_Valor->setText(QString());
    txt_OBS->clear();
}

// Returns to a new entry: with Txt_Cod emptied, the next save inserts. The credit/debit and person
// choices survive, so entries of one kind can be typed in a row.
void Frm_Financeiro::cancelar()
{
    limparCampos();
    Modo_Edicao = QStringLiteral("INC");
    Txt_Valor->setText(QStringLiteral("0,00"));
    Txt_Data->setText(QString());
    BT_excluir->setEnabled(false);
    ui::Foca_Controle(Txt_Data);
}

// ---- tabs, lists and totals -------------------------------------------------------------

void Frm_Financeiro::abaMudou(int aba)
{
    // The button saves the entry form, so it shows on tab 0 alone; the totals page has its own
    // button for the period.
    BT_salvar->setVisible(aba == 0);
    // The queries run on each visit to a tab, so the lists pick up entries saved and period dates
    // typed since the last one.
    switch (aba) {
    case 1:
        Monta_Grid_Deb();
        A->setText(kDica);
        break;
    case 2:
        Monta_Grid_Cred();
        A->setText(kDica);
        break;
    case 3:
        Monta_Total_Cred();
        Monta_Total_Deb();
        A->setText(QStringLiteral("Totalizações dos lançamentos"));
        break;
    default:
        break;
    }
}

void Frm_Financeiro::Define_Grid_Lista(ui::GradeLista *g)
{
    // Column 0 has width 0: it carries the id out of sight, and abrirDaLista reads it from there.
    // Monta_Grid only appends rows, so it counts on this reset to start from an empty grid.
    g->definirColunas({QStringLiteral("COD"), QStringLiteral("Data"), QStringLiteral("Descrição"),
                       QStringLiteral("Valor"), QStringLiteral("PAGTO em"), QStringLiteral("Tipo doc"),
                       QStringLiteral("Número"), QStringLiteral("Nome")},
                      {0, 1000, 3000, 1500, 1000, 1200, 2000, 2000});
    g->modelo()->definirAlinhamento(0, Qt::AlignCenter);
    g->modelo()->definirAlinhamento(3, Qt::AlignRight | Qt::AlignVCenter);
    // A date shows whole in this font, even where it is wider than the stated column.
    g->setColumnWidth(1, std::max(g->columnWidth(1), g->fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 12));
}

void Frm_Financeiro::Define_Grid_Total(ui::GradeLista *g)
{
    // 3500, 1500 and 600 are also added up in montarTotais to fix the grid's width, so a change
    // here needs the same change there.
    g->definirColunas({QStringLiteral("Descrição"), QStringLiteral("Total"), QStringLiteral("Qtd.")}, {3500, 1500, 600});
    g->modelo()->definirAlinhamento(0, Qt::AlignCenter);
    g->modelo()->definirAlinhamento(1, Qt::AlignRight | Qt::AlignVCenter);
    g->modelo()->adicionarLinha({});  // the empty row until the first data row
}

// consulta and tipo must name the same side, as the rows come from one and the footer figures from
// the other. The count and the sum are queried under the same period and not added up from the
// rows.
void Frm_Financeiro::Monta_Grid(ui::GradeLista *g, const QString &consulta, const QString &tipo, QLabel *qtd,
                                QLabel *soma)
{
    Define_Grid_Lista(g);
    db::Recordset rs = comPeriodo(Db_Principal().query(consulta)).open();
    ui::Ampulheta a;
    for (; !rs.EOF_(); rs.MoveNext())
        g->modelo()->adicionarLinha({rs.text(QStringLiteral("id")), rs.dateText(QStringLiteral("Data")),
                                     rs.text(QStringLiteral("desc_despesa")),
                                     dinheiro::formatarValor(rs.cents(QStringLiteral("Valor"))),
                                     rs.text(QStringLiteral("desc_pagto")), rs.text(QStringLiteral("desc_doc")),
                                     rs.text(QStringLiteral("Num_DOC")), rs.text(QStringLiteral("nome"))});
    db::Recordset t = comPeriodo(Db_Principal().query(QStringLiteral("SP_Total_FINANC")).setText(QStringLiteral("Ptipo"), tipo)).open();
    if (t.RecordCount() > 0) {
        qtd->setText(t.text(QStringLiteral("qtd")));
        soma->setText(dinheiro::formatarValor(t.cents(QStringLiteral("Soma"))));
    }
}

void Frm_Financeiro::Monta_Grid_Deb()
{
    Monta_Grid(Grid_Deb, QStringLiteral("SP_LISTA_FINANCEIRO_DEBITO"), QStringLiteral("D"), Lbl_Tot_DEB, Lbl_Vlr_DEB);
}

void Frm_Financeiro::Monta_Grid_Cred()
{
    Monta_Grid(Grid_CRED, QStringLiteral("SP_LISTA_FINANCEIRO_CREDITO"), QStringLiteral("C"), Lbl_Tot_cred, Lbl_Vlr_Cred);
}

void Frm_Financeiro::Monta_Total(ui::GradeLista *g, const QString &tipo)
{
    Define_Grid_Total(g);
    db::Recordset rs = comPeriodo(Db_Principal().query(QStringLiteral("SP_Total_financeiro")).setText(QStringLiteral("Ptipo"), tipo)).open();
    ui::ModeloGrade *m = g->modelo();
    int linha = 0;
    for (; !rs.EOF_(); rs.MoveNext(), ++linha) {
        if (linha >= m->rowCount())
            m->adicionarLinha({});
        m->definirTexto(linha, 0, rs.text(QStringLiteral("desc_despesa")));
        m->definirTexto(linha, 1, dinheiro::formatarValor(rs.cents(QStringLiteral("Soma"))));
        m->definirTexto(linha, 2, rs.text(QStringLiteral("contar")));
    }
}

void Frm_Financeiro::Monta_Total_Cred() { Monta_Total(Grid_Total_Creditos, QStringLiteral("C")); }
void Frm_Financeiro::Monta_Total_Deb() { Monta_Total(Grid_Total_Debitos, QStringLiteral("D")); }

void Frm_Financeiro::abrirDaLista(ui::GradeLista *grade, int linha)
{
    if (linha < 0 || linha >= grade->linhas())
        return;
    const QString cod = grade->texto(linha, 0);
    if (cod.trimmed().isEmpty())
        return;
    Txt_Cod->setText(cod);
    // Called directly because the hidden box cannot take the focus and so cannot lose it. The id
    // must be set first. The tab change after it runs abaMudou, which shows the save button again.
    Txt_Cod_LostFocus();
    Tab1->setCurrentIndex(0);
    ui::Foca_Controle(Txt_Data);
}

// ---- period and statement ---------------------------------------------------------------

void Frm_Financeiro::salvarPeriodo()
{
    // Each box is checked (a bad date is reported and blanked); the stored period is then
    // replaced in one transaction with what the boxes hold, a blank box as no value.
    for (ui::Tessid *c : {Txt_Dt_Ini, Txt_Dt_Fin})
        if (!c->vazia())
            Valida_Data(c);
    {
        // Delete and insert share one transaction, and the commit is reached only after both have
        // succeeded. The block ends before the message, so no transaction is held open while the
        // user reads it.
        db::Database &db = Db_Principal();
        db::Transaction tr(db);
        db.execSql(QStringLiteral("DELETE FROM periodo_fin"), db::WriteMode::FailOnError);
        db.query(QStringLiteral("SP_Periodo_Inc"))
            .setDate(QStringLiteral("pDt_Ini"), Txt_Dt_Ini->Text().trimmed())
            .setDate(QStringLiteral("pDt_Fin"), Txt_Dt_Fin->Text().trimmed())
            .execute(db::WriteMode::FailOnError);
        tr.commit();
    }
    ui::msgBox(QStringLiteral("Datas configuradas com sucesso!"), ui::Icone::Informacao);
}

void Frm_Financeiro::imprimirExtrato()
{
    // Stops at the first bad date, unlike salvarPeriodo, which goes on with the box blanked. A
    // blank box passes as no value.
    for (ui::Tessid *c : {Txt_Dt_Ini, Txt_Dt_Fin})
        if (!c->vazia() && !Valida_Data(c))
            return;
    PeriodoExtrato p;
    // The header text and the query bounds come from the boxes as they stand, whether or not the
    // period was saved.
    p.textoInicio = Txt_Dt_Ini->Text();
    p.textoFim = Txt_Dt_Fin->Text();
    p.inicio = limite(Txt_Dt_Ini);
    p.fim = limite(Txt_Dt_Fin);
    // The result is not used, since Imprime_Totais shows its own message on failure.
    Imprime_Totais(p);
}

JOV_REGISTRA_JANELA(Frm_Financeiro);

}  // namespace jov::finance
