// The person window's dependants, social-data and assets tabs: their layout, the first
// reading of each tab, the grids' include / change / remove buttons and the writing of the
// three satellites during the person's save.
#include "Frm_Eleitor.h"
#include "Controles.h"

#include "checks/Verificacoes.h"
#include "ui/Grade.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace jov::registry {

using namespace detalhe;

namespace {

// Lets the user edit one person's dependants and assets in grids held in memory, and writes them
// to the database, with the ten social-data boxes, when the person is saved. Reading a tab fills
// its grid from stored rows; clicking a row copies its cells into the fields and its key into a
// hidden box, and the include button then overwrites that row instead of adding one. Both grids
// share the same helpers for adding, changing and removing rows, which raise a changed flag. The
// save looks at those flags and replaces a changed list as a whole, inside the transaction its
// caller has opened. The social boxes have no flag: they are written whenever one of them holds
// text.
const QColor Cor_Incluir = ui::corVB(0xC0FFC0);
const QColor Cor_Incluir_Foco = ui::corVB(0x80FF80);
const QColor Cor_Excluir = ui::corVB(0xC0C0FF);
const QColor Cor_Excluir_Foco = ui::corVB(0x8080FF);

// These two texts are also state: gravarLinha compares the include button's caption with kIncluir
// to decide between adding a row and changing the chosen one. Any code that sets the caption must
// use these constants.
const QString kIncluir = QStringLiteral("Incluir");
const QString kAlterar = QStringLiteral("Alterar");

// The grid row an edit or removal acts on: the row the user clicked while its key column
// still holds the key copied into the key box; otherwise the row that holds that key (the
// grid may have been sorted since). -1 when neither.
int linhaEscolhida(const ui::GradeLista *g, int lembrada, const QString &chave)
{
    // The range test comes first because the remembered index may be -1 or lie past the end of a
    // grid that has since shrunk.
    if (lembrada >= 0 && lembrada < g->linhas() && g->texto(lembrada, 0) == chave)
        return lembrada;
    // Rows added since the last read have an empty key, so a search for "" would hit the first of
    // them, whichever was clicked; such a row is found through the remembered index only. With
    // keys "12", "15", "" and row 2 clicked, the test above returns 2. If sorting then puts "12"
    // in row 2, the result is -1, whereas a clicked "15" is still found wherever it moved.
    if (!chave.isEmpty())
        for (int i = 0; i < g->linhas(); ++i)
            if (g->texto(i, 0) == chave)
                return i;
    return -1;
}

// A tab's list of rows (dependants, assets) and what edits its chosen row.
struct ListaDaAba {
    ui::GradeLista *grade;
    ui::QuindleButton *incluir, *excluir;  // "Incluir" / "Alterar", and the delete button
    // A reference to the window's own linhaDependente or linhaBem, as alterada is to its changed
    // flag, so what the helpers assign here outlives this temporary struct.
    int &linha;                            // the row last clicked, -1 for none
    const QLineEdit *chave;                // the chosen row's key
    bool &alterada;
};

// `celulas` as a new row (without a key yet), or written over the chosen row.
void gravarLinha(const ListaDaAba &l, QStringList celulas)
{
    if (l.incluir->Caption() == kIncluir) {
        // The key box can still hold the key of a removed row, because deleting the last row
        // leaves the fields as typed. Clearing the cell keeps the new row from carrying that old
        // key.
        celulas[0].clear();
        l.grade->modelo()->adicionarLinha(celulas);
        l.alterada = true;
    } else {
        const int linha = linhaEscolhida(l.grade, l.linha, l.chave->text());
        if (linha >= 0) {
            // Starts at 1 so that the key in column 0 survives the change; without it the row
            // could no longer be found by key.
            for (int c = 1; c < celulas.size(); ++c)
                l.grade->modelo()->definirTexto(linha, c, celulas[c]);
            l.alterada = true;
        }
        // Back to include mode: the next press adds a row, and nothing can be deleted until a row
        // is clicked again.
        l.incluir->setCaption(kIncluir);
        l.excluir->hide();
    }
    l.linha = -1;
}

// The chosen row removed once the user confirms. True when the fields are to be cleared
// for the next row: not when the user declines, nor when the last row went (its fields
// stay as typed).
bool excluirLinha(const ListaDaAba &l)
{
    // Declining leaves the row chosen and the buttons in change mode, since nothing has been
    // touched yet.
    if (ui::msgBox(QStringLiteral("Deseja Realmente Excluir o Registro?"), ui::Icone::Pergunta,
                   QStringLiteral("Exclusão"), ui::Botoes::SimNao)
        != ui::Resposta::Sim)
        return false;
    l.incluir->setCaption(kIncluir);
    l.excluir->hide();
    // The row must be looked up before the remembered index is reset on the next line, and before
    // the caller clears the key box.
    const int linha = linhaEscolhida(l.grade, l.linha, l.chave->text());
    l.linha = -1;
    if (linha >= 0) {
        l.grade->modelo()->removerLinha(linha);
        l.alterada = true;
    }
    // The count is taken after the removal. Removing the only row gives 0 rows with linha 0, so
    // false; removing one of two leaves 1 row, so true. When no row was found the result is true,
    // even over an empty grid.
    return !(l.grade->linhas() == 0 && linha >= 0);
}

// Selects the entry whose text is exactly `t`. Blank text that matches no entry falls back to
// entry 0, which the lists of these tabs fill with " ": an empty string from a row thus shows the
// blank entry. Other text missing from the list gives index -1, no selection.
void escolherTexto(QComboBox *c, const QString &t)
{
    int i = c->findText(t);
    if (i < 0 && t.trimmed().isEmpty() && c->count() > 0)
        i = 0;
    c->setCurrentIndex(i);
}

// Null columns of the lists read back as the text the grid shows for them.
QString ou(const db::Recordset &rs, const QString &coluna, const QString &seNulo)
{
    return rs.isNull(coluna) ? seNulo : rs.text(coluna);
}

QPlainTextEdit *caixaObs(QWidget *pai, const char *nome)
{
    auto *t = new QPlainTextEdit(pai);
    t->setObjectName(QString::fromLatin1(nome));
    // Tab moves on to the next field instead of being typed into the text, which keeps the
    // keyboard path through the tab working.
    t->setTabChangesFocus(true);
    corTexto(t, ui::corVB(0x808080));
    return t;
}

}  // namespace

// =====================================================================================
// Layout

void Frm_Eleitor::montarAba3(QWidget *aba)
{
    auto *l = new QVBoxLayout(aba);
    Frame_Dependentes = new QGroupBox(QStringLiteral("Dependentes:"), aba);
    Frame_Dependentes->setObjectName(QStringLiteral("Frame_Dependentes"));
    l->addWidget(Frame_Dependentes);
    auto *g = new QGridLayout(Frame_Dependentes);
    g->setContentsMargins(6, 4, 6, 6);

    Txt_NOME_DEP = rivo(Frame_Dependentes, "Txt_NOME_DEP", QStringLiteral("Nome"));
    // Caption, date and age share one container so that together they take a single cell of the
    // frame's grid. The stretch on the empty column 3 keeps them packed to the left.
    auto *nasc = new QWidget(Frame_Dependentes);
    auto *ln = new QGridLayout(nasc);
    ln->setContentsMargins(0, 0, 0, 0);
    Lbl_Nasc_Dep = rotulo(nasc, "Lbl_Nasc_Dep", QStringLiteral("Nascimento"));
    Txt_NASC_DEP = mascarado(nasc, "Txt_NASC_DEP", QStringLiteral("##/##/####"), QStringLiteral("Data de nascimento"));
    Txt_NASC_DEP->setFixedWidth(90);
    Label26 = rotulo(nasc, "Label26", QString());
    negrito(Label26, true);
    corTexto(Label26, Cor_Idade);
    Label25 = rotulo(nasc, "Label25", QStringLiteral("anos"));
    // Shown by mudouNascDependente once a year can be read from the date; until then there is no
    // age for the word to follow.
    Label25->hide();
    detalhe::reservarIdade(Label26, Label25);
    ln->addWidget(Lbl_Nasc_Dep, 0, 0, 1, 3);
    ln->addWidget(Txt_NASC_DEP, 1, 0);
    ln->addWidget(Label26, 1, 1);
    ln->addWidget(Label25, 1, 2);
    ln->setColumnStretch(3, 1);

    auto *grau = new QWidget(Frame_Dependentes);
    auto *lg = new QGridLayout(grau);
    lg->setContentsMargins(0, 0, 0, 0);
    Lbl_Grau_Dep = rotulo(grau, "Lbl_Grau_Dep", QStringLiteral("Grau parentesco"));
    CBO_GRAU_DEP = lista(grau, "CBO_GRAU_DEP");
    CBO_GRAU_DEP->setMinimumWidth(160);
    SSCommand5 = detalhe::incluiNovo(grau, "SSCommand5");
    lg->addWidget(Lbl_Grau_Dep, 0, 0, 1, 2);
    lg->addWidget(CBO_GRAU_DEP, 1, 0);
    lg->addWidget(SSCommand5, 1, 1);

    Txt_Atividade_DEP = rivo(Frame_Dependentes, "Txt_Atividade_DEP", QStringLiteral("Atividade (estudante, inválido, etc)"));
    Txt_LOCAL_DEP = rivo(Frame_Dependentes, "Txt_LOCAL_DEP", QStringLiteral("Instituição / Escola / Local "), 255);
    Txt_Doenca_DEP = rivo(Frame_Dependentes, "Txt_Doenca_DEP", QStringLiteral("Doença"));
    Txt_Remedio_DEP = rivo(Frame_Dependentes, "Txt_Remedio_DEP", QStringLiteral("Medicamentos"));
    // Never shown: it carries the key of the clicked row from clicarDependente to the change or
    // removal, where it identifies the row after a sort.
    tXT_id_dep = new QLineEdit(Frame_Dependentes);
    tXT_id_dep->setObjectName(QStringLiteral("tXT_id_dep"));
    tXT_id_dep->hide();

    // The include button takes the keyboard's focus right after the last field, before
    // the grid, so that a dependant can be typed and included without the mouse.
    BT_INC = botao(Frame_Dependentes, "BT_INC", kIncluir, {}, false);
    BT_INC->setBackColor(Cor_Incluir);
    BT_EXC = botao(Frame_Dependentes, "BT_EXC", QStringLiteral("Excluir"));
    BT_EXC->setBackColor(Cor_Excluir);
    // Appears only while a clicked row is chosen, because there is nothing to delete otherwise.
    BT_EXC->hide();
    Lbl_Dependentes = rotulo(Frame_Dependentes, "Lbl_Dependentes", QStringLiteral("Dependentes:"));
    grid1 = new ui::GradeLista(Frame_Dependentes);
    grid1->setObjectName(QStringLiteral("grid1"));
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(BT_INC);
    botoes->addWidget(BT_EXC);
    botoes->addStretch(1);

    g->addWidget(Txt_NOME_DEP, 0, 0, 1, 2);
    g->addWidget(nasc, 0, 2);
    g->addWidget(grau, 0, 3);
    g->addWidget(Txt_Atividade_DEP, 1, 0);
    g->addWidget(Txt_LOCAL_DEP, 1, 1, 1, 3);
    g->addWidget(Txt_Doenca_DEP, 2, 0, 1, 2);
    g->addWidget(Txt_Remedio_DEP, 2, 2, 1, 2);
    g->addWidget(Lbl_Dependentes, 3, 0, 1, 4);
    g->addWidget(grid1, 4, 0, 1, 3);
    g->addLayout(botoes, 4, 3);
    // Spare height goes to the grid's row, so the fields above keep their size when the window
    // grows.
    g->setRowStretch(4, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
}

// Builds the assets tab on the same plan as the dependants tab: fields on top, grid below with its
// buttons beside it, and a hidden key box that links a clicked row to the buttons.
void Frm_Eleitor::montarAba4(QWidget *aba)
{
    auto *l = new QVBoxLayout(aba);
    Frame_Bens = new QGroupBox(aba);
    Frame_Bens->setObjectName(QStringLiteral("Frame_Bens"));
    l->addWidget(Frame_Bens);
    auto *g = new QGridLayout(Frame_Bens);
    g->setContentsMargins(6, 4, 6, 6);

    auto *tipo = new QWidget(Frame_Bens);
    auto *lt = new QGridLayout(tipo);
    lt->setContentsMargins(0, 0, 0, 0);
    Lbl_Tipo_Bem = rotulo(tipo, "Lbl_Tipo_Bem", QStringLiteral("Tipo do bem"));
    Cbo_Tipo_Bem = lista(tipo, "Cbo_Tipo_Bem");
    Cbo_Tipo_Bem->setMinimumWidth(180);
    SSCommand6 = detalhe::incluiNovo(tipo, "SSCommand6");
    lt->addWidget(Lbl_Tipo_Bem, 0, 0, 1, 2);
    lt->addWidget(Cbo_Tipo_Bem, 1, 0);
    lt->addWidget(SSCommand6, 1, 1);
    Txt_Modelo_Bem = rivo(Frame_Bens, "Txt_Modelo_Bem", QStringLiteral("Tipo / Modelo / Marca (descrição)"));

    auto *cab = new QHBoxLayout;
    Lbl_Obs_Bens = rotulo(Frame_Bens, "Lbl_Obs_Bens", QStringLiteral("Observações gerais"));
    // Characters still free in the observation box; the handler in ligarAbas keeps it at 255 minus
    // the length typed.
    Label23 = rotulo(Frame_Bens, "Label23", QStringLiteral("255"));
    cab->addWidget(Lbl_Obs_Bens);
    cab->addStretch(1);
    cab->addWidget(Label23);
    Txt_Obs_Bens = caixaObs(Frame_Bens, "Txt_Obs_Bens");
    Txt_Obs_Bens->setMaximumHeight(70);
    // Despite its name this holds the key of the clicked asset row (column 0, read from cod_bem),
    // not the type chosen in the combo box.
    tXT_id_tIPO_bem = new QLineEdit(Frame_Bens);
    tXT_id_tIPO_bem->setObjectName(QStringLiteral("tXT_id_tIPO_bem"));
    tXT_id_tIPO_bem->hide();

    BT_INC_BEM = botao(Frame_Bens, "BT_INC_BEM", kIncluir, {}, false);
    BT_INC_BEM->setBackColor(Cor_Incluir);
    BT_EXC_BEM = botao(Frame_Bens, "BT_EXC_BEM", QStringLiteral("Excluir"));
    BT_EXC_BEM->setBackColor(Cor_Excluir);
    BT_EXC_BEM->hide();
    Lbl_Bens = rotulo(Frame_Bens, "Lbl_Bens", QStringLiteral("Relação dos bens:"));
    GRID_BENS = new ui::GradeLista(Frame_Bens);
    GRID_BENS->setObjectName(QStringLiteral("GRID_BENS"));
    auto *botoes = new QVBoxLayout;
    botoes->addWidget(BT_INC_BEM);
    botoes->addWidget(BT_EXC_BEM);
    botoes->addStretch(1);

    g->addWidget(tipo, 0, 0);
    g->addWidget(Txt_Modelo_Bem, 0, 1);
    g->addLayout(cab, 1, 0, 1, 2);
    g->addWidget(Txt_Obs_Bens, 2, 0, 1, 2);
    g->addWidget(Lbl_Bens, 3, 0, 1, 2);
    g->addWidget(GRID_BENS, 4, 0, 1, 2);
    g->addLayout(botoes, 4, 2);
    g->setRowStretch(4, 1);
    g->setColumnStretch(1, 1);
}

// Wires the controls of tabs 3 and 4. It dereferences the widgets that montarAba3 and montarAba4
// create, so both must have run before it.
void Frm_Eleitor::ligarAbas()
{
    rotulos_.insert(Txt_NASC_DEP, Lbl_Nasc_Dep);
    rotulos_.insert(Txt_Obs_Bens, Lbl_Obs_Bens);
    // Events of these four controls pass through the window's eventFilter before the controls
    // themselves handle them.
    for (QWidget *w : std::initializer_list<QWidget *>{Txt_NASC_DEP, CBO_GRAU_DEP, Cbo_Tipo_Bem, Txt_Obs_Bens})
        w->installEventFilter(this);

    connect(grid1, &ui::GradeLista::linhaClicada, this, [this](int linha, int) { clicarDependente(linha); });
    connect(GRID_BENS, &ui::GradeLista::linhaClicada, this, [this](int linha, int) { clicarBem(linha); });
    connect(BT_INC, &QAbstractButton::clicked, this, &Frm_Eleitor::incluirDependente);
    connect(BT_EXC, &QAbstractButton::clicked, this, &Frm_Eleitor::excluirDependente);
    connect(BT_INC_BEM, &QAbstractButton::clicked, this, &Frm_Eleitor::incluirBem);
    connect(BT_EXC_BEM, &QAbstractButton::clicked, this, &Frm_Eleitor::excluirBem);
    // textChanged also fires when the program sets the text, so filling the date from a clicked
    // row computes the age without a separate call.
    connect(Txt_NASC_DEP, &QLineEdit::textChanged, this, &Frm_Eleitor::mudouNascDependente);

    for (auto [b, normal, foco] : {std::tuple{BT_INC, Cor_Incluir, Cor_Incluir_Foco},
                                   std::tuple{BT_INC_BEM, Cor_Incluir, Cor_Incluir_Foco},
                                   std::tuple{BT_EXC, Cor_Excluir, Cor_Excluir_Foco},
                                   std::tuple{BT_EXC_BEM, Cor_Excluir, Cor_Excluir_Foco}}) {
        // The captures are written b = b and foco = foco because b and foco are structured
        // bindings, which a lambda cannot capture directly before C++20.
        connect(b, &ui::QuindleButton::GotFocus, this, [b = b, foco = foco] { b->setBackColor(foco); });
        connect(b, &ui::QuindleButton::LostFocus, this, [b = b, normal = normal] { b->setBackColor(normal); });
    }

    // Leaving the medicines box with no dependant being typed walks on to the assets tab.
    connect(Txt_Remedio_DEP, &Rivo_Text::LostFocus, this, [this] {
        // A name in the box means a dependant is being typed, and the user must stay here to
        // include it. While the window fills its own fields, focus changes are not the user's and
        // must not switch tabs.
        if (carregando_ || !texto(Txt_NOME_DEP).trimmed().isEmpty())
            return;
        // The focus has already moved when this runs, so focusWidget() is the field being entered.
        // A button, such as the include button, or a widget outside tab 3 is left alone as the
        // user's own choice. Any other widget of tab 3, or no focus widget at all, leads to the
        // assets tab.
        QWidget *destino = QApplication::focusWidget();
        if (destino && (qobject_cast<QAbstractButton *>(destino) || abaDe(destino) != 3))
            return;
        SSTab1->setCurrentIndex(4);
    });

    connect(Txt_Obs_Bens, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Txt_Obs_Bens->toPlainText();
        // QPlainTextEdit has no length limit of its own, so the limit is applied after the fact.
        // Pasting 300 characters into an empty box keeps the first 255 and the counter shows 0.
        if (t.size() > 255) {
            // Without the blocker setPlainText would emit textChanged and enter this handler
            // again. The cursor is then moved because replacing the whole text puts it back at the
            // start.
            const QSignalBlocker b(Txt_Obs_Bens);
            Txt_Obs_Bens->setPlainText(t.left(255));
            Txt_Obs_Bens->moveCursor(QTextCursor::End);
        }
        Label23->setText(QString::number(255 - Txt_Obs_Bens->toPlainText().size()));
    });
}

// Empty grids, hidden remove buttons and fresh remembered rows (part of clearing the window).
void Frm_Eleitor::limparAbas()
{
    // Defining the columns also empties the grid, which is why the same calls serve to clear it.
    // The flags for read and changed tabs are not touched here.
    Define_Grid_Dep();
    Define_Grid_Bens();
    linhaDependente = linhaBem = -1;
    BT_INC->setCaption(kIncluir);
    BT_INC_BEM->setCaption(kIncluir);
    BT_EXC->hide();
    BT_EXC_BEM->hide();
    Label26->clear();
    corTexto(Label26, Cor_Idade);
    Label25->hide();
    Label23->setText(QStringLiteral("255"));
    ui::definirCorFundo(Txt_Obs_Bens, Cor_Cinza);
    Txt_NASC_DEP->setText(kDataVazia);
}

// =====================================================================================
// Social data

namespace {
// One social-data box tied to its column and its parameter. The box is a pointer to member, so the
// table can be constant and shared: lerDadosSociais and gravarAbas walk it with `this->*c.caixa`.
// A field added to the table is read and written by both, and its column and parameter must then
// exist in the stored queries.
struct CampoSocial {
    Rivo_Text *Frm_Eleitor::*caixa;
    const char *coluna;
    const char *parametro;
};
// The ten boxes, their columns and their parameters in the order the queries take them.
const CampoSocial kSociais[] = {
    {&Frm_Eleitor::Txt_Renda_DEP, "Renda", "pRenda"},
    {&Frm_Eleitor::Txt_QTD_PES_DEP, "Qtd_pessoas", "pQtd_Pessoas"},
    {&Frm_Eleitor::TXT_INSTRUCAO_DEP, "instrucao", "pInstrucao"},
    {&Frm_Eleitor::TXT_RELIGIAO_DEP, "religiao", "pReligiao"},
    {&Frm_Eleitor::Txt_Signo_DEP, "signo", "pSigno"},
    {&Frm_Eleitor::Txt_Esporte_DEP, "esporte", "pEsporte"},
    {&Frm_Eleitor::Txt_Time_DEP, "Time", "pTime"},
    {&Frm_Eleitor::Txt_Hobby_DEP, "Hobby", "pHobby"},
    {&Frm_Eleitor::Txt_doenca, "doenca", "pdoenca"},
    {&Frm_Eleitor::Txt_Remedio, "Remedio", "premedio"},
};
}  // namespace

void Frm_Eleitor::lerDadosSociais()
{
    // Set before anything can return or fail, so a new person, a person without a social row and a
    // failed read all count as read.
    dadosSociaisLidos = true;
    if (codigo_ == 0)
        return;
    try {
        db::Recordset rs = Db_Principal().query(QStringLiteral("SP_LISTA_DADOS_SOCIAS_P"))
                               .setText(QStringLiteral("pCod_eleitor_dep"), QString::number(codigo_))
                               .open();
        // No row stored yet for this person: gravarAbas makes the same query and will then insert
        // instead of update.
        if (rs.EOF_())
            return;
        for (const CampoSocial &c : kSociais) {
            Rivo_Text *caixa = this->*c.caixa;
            const QString v = rs.text(QString::fromLatin1(c.coluna));
            caixa->setTXTUSUARIO(v);
            // The filled look is given only to boxes that received visible text.
            if (!v.trimmed().isEmpty())
                ui::definirCorFundo(caixa, corPreenchido());
        }
    } catch (const std::exception &) {
        // Unreadable social data leaves the boxes empty.
    }
}

// =====================================================================================
// Dependants

void Frm_Eleitor::Define_Grid_Dep()
{
    // The column positions are a contract: clicarDependente, incluirDependente and gravarAbas
    // address the cells by number, 0 for the key up to 7 for the medicines. Only name and degree
    // get a width; the other columns are there to carry their data. Reordering here means changing
    // those three methods too.
    grid1->definirColunas({QStringLiteral("COD"), QStringLiteral("Nome"), QStringLiteral("Grau"),
                           QStringLiteral("NASC"), QStringLiteral("Atividade"), QStringLiteral("Local"),
                           QStringLiteral("Doença"), QStringLiteral("Remédio")},
                          {0, 5700, 1900, 0, 0, 0, 0, 0});
    grid1->modelo()->definirAlinhamento(0, Qt::AlignCenter);
}

// Fills the degree list first and the grid second, because clicking a row selects its degree in
// that list. dependentesLidos ends true only when both steps succeed, or when there is no stored
// person to read.
void Frm_Eleitor::Monta_Grid_Dep()
{
    Define_Grid_Dep();
    linhaDependente = -1;
    QString falha;
    encherLista(CBO_GRAU_DEP, QStringLiteral("SELECT * FROM grau_parentesco ORDER BY grau_desc"),
                QStringLiteral("grau_desc"), QStringLiteral("grau_id"), QStringLiteral(" "), &falha);
    if (!falha.isEmpty()) {
        dependentesLidos = false;
        ui::msgBox(QStringLiteral("Não foi possível ler as listas do cadastro.\n") + falha, ui::Icone::Critico);
        return;
    }
    dependentesLidos = true;
    // A new person has no stored dependants: the empty grid is the correct, fully read state.
    if (codigo_ == 0)
        return;
    // Override cursors are stacked, so this call needs exactly one restore on each way out, the
    // failing one included.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Recordset rs = Db_Principal().query(QStringLiteral("SP_LISTA_DEPS"))
                               .setText(QStringLiteral("pCod_Eleitor"), QString::number(codigo_))
                               .open();
        for (; !rs.EOF_(); rs.MoveNext()) {
            // A missing date becomes the empty mask, because the click and include handlers
            // recognise "no date" by comparing with kDataVazia, not by testing for an empty
            // string.
            const QString nasc = dataMostrada(rs, QStringLiteral("Nasc_DEP"));
            grid1->modelo()->adicionarLinha(
                {rs.text(QStringLiteral("cod_dep")), rs.text(QStringLiteral("Nome")),
                 ou(rs, QStringLiteral("grau"), QStringLiteral(" ")), nasc.isEmpty() ? kDataVazia : nasc,
                 rs.text(QStringLiteral("Atividade")), rs.text(QStringLiteral("Local")),
                 rs.text(QStringLiteral("doenca")), rs.text(QStringLiteral("Remedio"))});
        }
    } catch (const std::exception &e) {
        // A list that cannot be read must not be taken for an empty one and saved so.
        Define_Grid_Dep();
        dependentesLidos = false;
        // Restored before the message, so the user does not answer the box under a wait cursor.
        QApplication::restoreOverrideCursor();
        ui::msgBox(QStringLiteral("Não foi possível ler os dependentes.\n") + QString::fromUtf8(e.what()),
                   ui::Icone::Critico);
        return;
    }
    QApplication::restoreOverrideCursor();
}

// Puts the entry fields back to empty with their normal colours, ready for the next dependant. It
// leaves the grid, the remembered row and the buttons alone; gravarLinha and excluirLinha have
// reset those before it is called.
void Frm_Eleitor::limparDependente()
{
    for (Rivo_Text *t : {Txt_NOME_DEP, Txt_Atividade_DEP, Txt_LOCAL_DEP, Txt_Doenca_DEP, Txt_Remedio_DEP}) {
        t->setTXTUSUARIO(QString());
        ui::definirCorFundo(t, ui::Cor_Normal);
    }
    tXT_id_dep->clear();
    escolherTexto(CBO_GRAU_DEP, QStringLiteral(" "));
    ui::definirCorFundo(CBO_GRAU_DEP, ui::Cor_Normal);
    Txt_NASC_DEP->setText(kDataVazia);
    ui::definirCorFundo(Txt_NASC_DEP, ui::Cor_Normal);
    // Needed even though the date was just emptied: mudouNascDependente returns without touching
    // the label when it finds no year, so the previous age would remain.
    Label26->clear();
    corTexto(Label26, Cor_Idade);
    Label25->hide();
}

// Copies a row into the fields and switches the buttons to change mode. Nothing in the grid
// changes until the include button is pressed.
void Frm_Eleitor::clicarDependente(int linha)
{
    // Cleared before the date is set, since setting it may write the new age. Going from a row
    // with a birth date to one without would otherwise keep the first one's age on screen.
    Label26->clear();
    // Stored even when out of range; linhaEscolhida checks the range again before using it.
    linhaDependente = linha;
    if (linha < 0 || linha >= grid1->linhas())
        return;
    tXT_id_dep->setText(grid1->texto(linha, 0));
    Txt_NOME_DEP->setTXTUSUARIO(grid1->texto(linha, 1));
    escolherTexto(CBO_GRAU_DEP, grid1->texto(linha, 2));
    Txt_NASC_DEP->setText(grid1->texto(linha, 3));
    Txt_Atividade_DEP->setTXTUSUARIO(grid1->texto(linha, 4));
    Txt_LOCAL_DEP->setTXTUSUARIO(grid1->texto(linha, 5));
    Txt_Doenca_DEP->setTXTUSUARIO(grid1->texto(linha, 6));
    Txt_Remedio_DEP->setTXTUSUARIO(grid1->texto(linha, 7));
    for (QWidget *w : std::initializer_list<QWidget *>{Txt_NOME_DEP, CBO_GRAU_DEP, Txt_Atividade_DEP, Txt_LOCAL_DEP,
                                                       Txt_Doenca_DEP, Txt_Remedio_DEP})
        if (!textoDe(w).trimmed().isEmpty())
            ui::definirCorFundo(w, corPreenchido());
    // The date is tested apart because its empty state is the mask text, which is not blank and
    // would pass the test used for the other fields.
    if (Txt_NASC_DEP->text() != kDataVazia)
        ui::definirCorFundo(Txt_NASC_DEP, corPreenchido());
    // From here gravarLinha overwrites the chosen row instead of adding one.
    BT_INC->setCaption(kAlterar);
    BT_EXC->show();
}

// Checks name, degree and date in that order and stops at the first that fails, with the focus on
// it and the grid untouched. What passes goes into the grid only; the database sees it when
// gravarAbas runs.
void Frm_Eleitor::incluirDependente()
{
    if (texto(Txt_NOME_DEP).trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher o nome do depedente"), ui::Icone::Informacao);
        focar(Txt_NOME_DEP);
        return;
    }
    if (CBO_GRAU_DEP->currentText().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher o grau de relacionamento do depedente"), ui::Icone::Informacao);
        focar(CBO_GRAU_DEP);
        return;
    }
    // The check the date's leave makes, for a date the user never left: the list only
    // takes real dates or the empty mask.
    if (Txt_NASC_DEP->text() != kDataVazia && !Valida_Data(Txt_NASC_DEP)) {
        focar(Txt_NASC_DEP);
        return;
    }
    // The cells follow the column order of Define_Grid_Dep. The key goes first, and gravarLinha
    // clears it for a new row or skips it for a changed one.
    const QStringList celulas = {tXT_id_dep->text(),          texto(Txt_NOME_DEP),     CBO_GRAU_DEP->currentText(),
                                 Txt_NASC_DEP->text(),        texto(Txt_Atividade_DEP), texto(Txt_LOCAL_DEP),
                                 texto(Txt_Doenca_DEP),       texto(Txt_Remedio_DEP)};
    gravarLinha({grid1, BT_INC, BT_EXC, linhaDependente, tXT_id_dep, dependentesAlterados}, celulas);
    // Must come after gravarLinha, which still reads the key box to find the row being changed.
    limparDependente();
    focar(Txt_NOME_DEP);
}

void Frm_Eleitor::excluirDependente()
{
    // False covers both a declined question and the removal of the last row; in either case the
    // fields keep their text.
    if (!excluirLinha({grid1, BT_INC, BT_EXC, linhaDependente, tXT_id_dep, dependentesAlterados}))
        return;
    limparDependente();
    focar(Txt_NOME_DEP);
}

// Shows the age while the date is typed, from the year alone: "25/12/2010" has its year at offset
// 6, four characters long. The age is the current year minus that year, so 2010 gives 14
// throughout 2024.
void Frm_Eleitor::mudouNascDependente()
{
    bool ok = false;
    const int ano = Txt_NASC_DEP->text().mid(6, 4).toInt(&ok);
    if (!ok)
        return;
    Label25->show();
    // Width 2 with '0' as filler: an age of 6 is shown as "06", while 104 keeps its three digits.
    Label26->setText(QStringLiteral("%1").arg(ui::hoje().year() - ano, 2, 10, QLatin1Char('0')));
    // Takes back the red that saiNascDependente may have set for the date as it was before.
    corTexto(Label26, Cor_Idade);
}

void Frm_Eleitor::saiNascDependente()
{
    // The birth date is optional, so the untouched mask passes without a check.
    if (Txt_NASC_DEP->text() == kDataVazia)
        return;
    if (!Valida_Data(Txt_NASC_DEP)) {
        focar(Txt_NASC_DEP);
        return;
    }
    bool numero = false;
    // Reuses the age already computed while typing. An empty label does not convert, and the age
    // check is then skipped.
    const int anos = Label26->text().toInt(&numero);
    // Exactly 100 passes and 101 warns. It is only a warning: the date stays as typed and can be
    // included, with the age in red until the date changes.
    if (numero && anos > 100) {
        QApplication::beep();
        ui::msgBox(QStringLiteral("Cadastrado maior que 100 anos, favor verificar!"), ui::Icone::Critico);
        corTexto(Label26, Cor_Vermelho);
    }
}

// =====================================================================================
// Assets

void Frm_Eleitor::Define_Grid_Bens()
{
    // The same kind of contract as the dependants' grid: 0 key, 1 type, 2 description, 3
    // observations. clicarBem, incluirBem and gravarAbas rely on these positions.
    GRID_BENS->definirColunas({QStringLiteral("COD"), QStringLiteral("Tipo"), QStringLiteral("Descrição"),
                               QStringLiteral("Obs")},
                              {0, 3000, 5000, 0});
    GRID_BENS->modelo()->definirAlinhamento(0, Qt::AlignCenter);
}

// Works as Monta_Grid_Dep does: the type list first, then the stored rows, with bensLidos false if
// either cannot be read.
void Frm_Eleitor::Monta_Grid_Bens()
{
    Define_Grid_Bens();
    linhaBem = -1;
    QString falha;
    encherLista(Cbo_Tipo_Bem, QStringLiteral("SELECT * FROM TAB_TIPO_BEM ORDER BY TAB_TIPO_BEM.Descricao"),
                QStringLiteral("DESCRICAO"), QStringLiteral("Cod_Tipo_bem"), QStringLiteral(" "), &falha);
    if (!falha.isEmpty()) {
        bensLidos = false;
        ui::msgBox(QStringLiteral("Não foi possível ler as listas do cadastro.\n") + falha, ui::Icone::Critico);
        return;
    }
    bensLidos = true;
    if (codigo_ == 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Recordset rs = Db_Principal().query(QStringLiteral("SP_LISTA_Bens_COD"))
                               .setText(QStringLiteral("pCod_Eleitor"), QString::number(codigo_))
                               .open();
        for (; !rs.EOF_(); rs.MoveNext())
            GRID_BENS->modelo()->adicionarLinha({rs.text(QStringLiteral("cod_bem")), rs.text(QStringLiteral("Tipo")),
                                                 ou(rs, QStringLiteral("Descricao"), QStringLiteral(" ")),
                                                 ou(rs, QStringLiteral("obs"), QStringLiteral(" "))});
    } catch (const std::exception &e) {
        // Rows added before the failure are dropped as well, so that a partial list is not left
        // looking like the whole one.
        Define_Grid_Bens();
        bensLidos = false;
        QApplication::restoreOverrideCursor();
        ui::msgBox(QStringLiteral("Não foi possível ler os bens.\n") + QString::fromUtf8(e.what()),
                   ui::Icone::Critico);
        return;
    }
    QApplication::restoreOverrideCursor();
}

void Frm_Eleitor::limparBem()
{
    tXT_id_tIPO_bem->clear();
    escolherTexto(Cbo_Tipo_Bem, QStringLiteral(" "));
    Txt_Modelo_Bem->setTXTUSUARIO(QString());
    // Clearing the box fires its textChanged handler, which puts the counter back to 255.
    Txt_Obs_Bens->clear();
}

// The counterpart of clicarDependente for assets: fields filled from the row, its key kept in the
// hidden box, buttons in change mode.
void Frm_Eleitor::clicarBem(int linha)
{
    linhaBem = linha;
    if (linha < 0 || linha >= GRID_BENS->linhas())
        return;
    tXT_id_tIPO_bem->setText(GRID_BENS->texto(linha, 0));
    escolherTexto(Cbo_Tipo_Bem, GRID_BENS->texto(linha, 1));
    Txt_Modelo_Bem->setTXTUSUARIO(GRID_BENS->texto(linha, 2));
    // Goes through the same 255-character handler as typing, so the counter follows the loaded
    // text and a longer stored text is cut in the box.
    Txt_Obs_Bens->setPlainText(GRID_BENS->texto(linha, 3));
    BT_INC_BEM->setCaption(kAlterar);
    BT_EXC_BEM->show();
}

void Frm_Eleitor::incluirBem()
{
    if (Cbo_Tipo_Bem->currentText().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher o tipo do bem"), ui::Icone::Informacao);
        focar(Cbo_Tipo_Bem);
        return;
    }
    if (texto(Txt_Modelo_Bem).trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher a descrição do bem"), ui::Icone::Informacao);
        focar(Txt_Modelo_Bem);
        return;
    }
    // The key cell is left empty on purpose: gravarLinha blanks it for a new row and does not
    // write it on a change, where the row is found through the hidden key box.
    const QStringList celulas = {QString(), Cbo_Tipo_Bem->currentText(), texto(Txt_Modelo_Bem),
                                 Txt_Obs_Bens->toPlainText()};
    gravarLinha({GRID_BENS, BT_INC_BEM, BT_EXC_BEM, linhaBem, tXT_id_tIPO_bem, bensAlterados}, celulas);
    limparBem();
    focar(Cbo_Tipo_Bem);
}

// The question, the row lookup and the button reset are excluirLinha's; the fields are cleared
// here only when it says so.
void Frm_Eleitor::excluirBem()
{
    if (!excluirLinha({GRID_BENS, BT_INC_BEM, BT_EXC_BEM, linhaBem, tXT_id_tIPO_bem, bensAlterados}))
        return;
    limparBem();
    focar(Cbo_Tipo_Bem);
}

// =====================================================================================
// Saving

void Frm_Eleitor::gravarAbas(db::Database &base, qint64 codigo)
{
    const QString cod = QString::number(codigo);
    // An untouched list is skipped altogether. A changed one is deleted and inserted again from
    // the grid, so removals and edits need no tracking by row. The keys in column 0 are not sent
    // with the inserts.
    if (dependentesAlterados) {
        // Relies on the caller's open transaction: should a later insert throw, the rows deleted
        // here are gone unless the caller rolls back.
        base.query(QStringLiteral("SP_EXC_DEP")).setText(QStringLiteral("pCod_Eleitor"), cod)
            .execute(db::WriteMode::FailOnError);
        // The last row first: the list reads back newest first, so in the grid's order.
        for (int r = grid1->linhas() - 1; r >= 0; --r)
            base.query(QStringLiteral("SP_INSERT_DEP"))
                .setText(QStringLiteral("pCod_Eleitor"), cod)
                .setText(QStringLiteral("Pnome"), grid1->texto(r, 1))
                .setText(QStringLiteral("pgrau"), grid1->texto(r, 2))
                .setText(QStringLiteral("PNasc"), grid1->texto(r, 3))
                .setText(QStringLiteral("PAtividade"), grid1->texto(r, 4))
                .setText(QStringLiteral("plocal"), grid1->texto(r, 5))
                .setText(QStringLiteral("pdoenca"), grid1->texto(r, 6))
                .setText(QStringLiteral("premedio"), grid1->texto(r, 7))
                .execute(db::WriteMode::FailOnError);
    }

    bool algumSocial = false;
    // One box with visible text is enough for the whole row to be written, the empty boxes
    // included as empty text.
    for (const CampoSocial &c : kSociais)
        algumSocial = algumSocial || !texto(this->*c.caixa).trimmed().isEmpty();
    if (algumSocial) {
        // Asked through the same connection as the write, so it sees the state inside the open
        // transaction, and decides between update and insert.
        const bool existe = !base.query(QStringLiteral("SP_LISTA_DADOS_SOCIAS_P"))
                                 .setText(QStringLiteral("pCod_eleitor_dep"), cod)
                                 .open()
                                 .EOF_();
        db::Query q = base.query(existe ? QStringLiteral("SP_UPDATE_DADOS_SOCIAIS")
                                        : QStringLiteral("SP_INSERT_DADOS_SOCIAIS"));
        // The person's code is set first and the ten values follow in table order, the order in
        // which the queries take them.
        q.setText(QStringLiteral("pCod_eleitor_dep"), cod);
        for (const CampoSocial &c : kSociais)
            q.setText(QString::fromLatin1(c.parametro), texto(this->*c.caixa));
        q.execute(db::WriteMode::FailOnError);
    }
    // With every box empty nothing is written: a stored row stays as it was.

    if (bensAlterados) {
        base.query(QStringLiteral("SP_EXC_BENS")).setText(QStringLiteral("pCod_Eleitor"), cod)
            .execute(db::WriteMode::FailOnError);
        // Backwards for the same reason as the dependants: a grid showing A, B, C is inserted as
        // C, B, A, and a list read newest first shows A, B, C again.
        for (int r = GRID_BENS->linhas() - 1; r >= 0; --r)
            base.query(QStringLiteral("SP_INSERT_BENS"))
                .setText(QStringLiteral("pCod_Eleitor"), cod)
                .setText(QStringLiteral("Ptipo"), GRID_BENS->texto(r, 1))
                .setText(QStringLiteral("PDescricao"), GRID_BENS->texto(r, 2))
                .setText(QStringLiteral("pObs"), GRID_BENS->texto(r, 3))
                .execute(db::WriteMode::FailOnError);
    }
}

}  // namespace jov::registry
