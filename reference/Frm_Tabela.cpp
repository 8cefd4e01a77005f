/*
 * Runs a family of small table editors from one description, the Membro kept in m_, which supplies
 * the fields, grid columns, messages and stored procedure names. Choosing a row puts its key in
 * the hidden Txt_Matricula and loads the record; that key then tells salvar() whether to update or
 * insert and excluir() what to remove. After a successful write the list is normally read again
 * and the form emptied. Derived windows replace single steps through the virtual methods, while
 * protegido() turns exceptions from the user's actions into message boxes. The flag montando_
 * keeps the grid's own changes from being taken for a selection.
 */
#include "Frm_Tabela.h"

#include "motor/Relatorios.h"

#include "Rivo_Text.h"
#include "db/Base.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/MaskedEdit.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

namespace jov::reference {

namespace {

}  // namespace

// Accepts exactly "dd/mm": "29/02" passes, "31/04" and "1/2" do not. The length is tested first
// because the at() calls need five characters.
bool diaMesValido(const QString &ddmm)
{
    if (ddmm.size() != 5 || ddmm.at(2) != u'/')
        return false;
    bool okD = false, okM = false;
    const int dia = ddmm.left(2).toInt(&okD);
    const int mes = ddmm.mid(3, 2).toInt(&okM);
    // toInt() also accepts a sign or a leading blank, so "+1/ 2" would read as 1 and 2; the digit
    // tests refuse it.
    if (!okD || !okM || !ddmm.at(0).isDigit() || !ddmm.at(1).isDigit() || !ddmm.at(3).isDigit()
        || !ddmm.at(4).isDigit())
        return false;
    return QDate::isValid(2000, mes, dia);  // 2000 is a leap year: 29/02 is a day
}

// During construction the virtual calls reach this class's own montarCampos() and Monta_Grid(),
// never a derived override. A window with its own fields or its own list needs the SemCampos
// constructor.
Frm_Tabela::Frm_Tabela(const Membro &membro, QWidget *parent) : QDialog(parent), m_(membro)
{
    montarJanela(true);
    protegido([this] { Monta_Grid(); });
}

// Leaves the fields and the first filling of the list to the derived constructor, which must
// create its boxes and then call Monta_Grid() itself.
Frm_Tabela::Frm_Tabela(const Membro &membro, SemCampos, QWidget *parent) : QDialog(parent), m_(membro)
{
    montarJanela(false);
}

Frm_Tabela::~Frm_Tabela() = default;

void Frm_Tabela::montarJanela(bool comCampos)
{
    setObjectName(m_.janela);
    setWindowTitle(m_.titulo);
    setWindowFlags((m_.foraDaBarra ? Qt::Tool : Qt::Dialog) | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);
    // Closing only hides the dialog, so the object and its contents outlive close() and the owner
    // decides when it is destroyed.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setFixedSize(ui::twips(m_.largura), ui::twips(m_.altura));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(6);
    corpo_ = new QVBoxLayout;
    raiz->addLayout(corpo_);

    // Holds the key of the loaded record, out of the user's sight and reach. Loading, saving and
    // deleting all read it here; an empty key means a new record.
    Txt_Matricula = new QLineEdit(this);
    Txt_Matricula->setObjectName(QStringLiteral("Txt_Matricula"));
    Txt_Matricula->setVisible(false);
    Txt_Matricula->setFocusPolicy(Qt::NoFocus);

    // Qt's default tab order follows creation order, so the fields are made before the grid and
    // the buttons.
    if (comCampos)
        montarCampos();

    grid1 = new ui::GradeLista(this);
    grid1->setObjectName(QStringLiteral("grid1"));
    raiz->addWidget(grid1, 1);
    Define_Grid();
    // A click loads its row (also the row already current, after a cancel); the members that
    // load on selection also load the row the arrow keys move to. A sort or the focus arriving
    // in the grid is no selection.
    if (m_.carregaNaSelecao)
        connect(grid1, &ui::GradeLista::linhaAtualMudou, this, [this](int linha) {
            // Filling the grid can move the current row; without this test a half-filled row would
            // be loaded.
            if (!montando_)
                protegido([this, linha] { selecionarLinha(linha); });
        });
    connect(grid1, &ui::GradeLista::linhaClicada, this,
            [this](int linha, int) { protegido([this, linha] { selecionarLinha(linha); }); });

    montarBotoes();
    raiz->addLayout(botoes_);

    // A window that does not see the keys first leaves them to its fields and buttons.
    ui::Teclas t;
    if (m_.teclasAntes) {
        // F3 and F5 go through the same virtual methods as the buttons, so a derived cancelar() or
        // salvar() also answers the keys.
        t = ui::Teclas::padrao(this);
        t.f3 = [this] { protegido([this] { cancelar(); }); return true; };
        t.f5 = [this] { protegido([this] { salvar(); }); return true; };
    }
    ui::EsquemaTeclas::instalar(this, t);

    // The design's size, enlarged where this font needs more room for the longest values.
    ui::tamanhoFixo(this, m_.largura, m_.altura);
}

void Frm_Tabela::montarCampos()
{
    auto *linha = new QHBoxLayout;
    linha->setSpacing(8);
    for (const Campo &c : m_.campos) {
        auto *box = new Rivo_Text(this);
        box->setObjectName(c.nome);
        box->setALABEL(c.titulo);
        box->setMaxLength(c.maximo);
        box->setMinimumHeight(box->sizeHint().height());
        // campos_[i] must stay paired with m_.campos[i]: loading, checking and saving walk both
        // lists with one index.
        campos_ << box;
        // The maximum length doubles as the stretch factor, so a field of 50 characters gets five
        // times the share of one of 10.
        linha->addWidget(box, c.maximo);
    }
    // Txt_Data_Com is created only for members with a day-and-month field; the other methods test
    // the pointer before using it.
    if (m_.diaMes) {
        auto *col = new QVBoxLayout;
        col->setSpacing(1);
        auto *rot = new QLabel(m_.rotuloDiaMes, this);
        rot->setObjectName(QStringLiteral("Label_Data_Com"));
        Txt_Data_Com = new ui::MaskedEdit(QStringLiteral("##/##"), this);
        Txt_Data_Com->setObjectName(QStringLiteral("Txt_Data_Com"));
        Txt_Data_Com->setFixedWidth(ui::twips(900));
        Txt_Data_Com->setAlignment(Qt::AlignCenter);
        ui::instalarDestaque(Txt_Data_Com);
        col->addWidget(rot);
        col->addWidget(Txt_Data_Com);
        linha->addLayout(col);
    }
    corpo_->addLayout(linha);
}

void Frm_Tabela::montarBotoes()
{
    botoes_ = new QHBoxLayout;
    BT_excluir = ui::botaoImagem(this, QStringLiteral("BT_excluir"), QStringLiteral("Excluir"), QStyle::SP_TrashIcon);
    // Nothing is loaded yet. Loading a record enables the button and cancelar() disables it again.
    BT_excluir->setEnabled(false);
    botoes_->addWidget(BT_excluir);
    if (m_.imprimir) {
        Bt_Imprimir = ui::botaoImagem(this, QStringLiteral("Bt_Imprimir"), QStringLiteral("Imprimir"),
                                  QStyle::SP_FileDialogDetailedView);
        botoes_->addWidget(Bt_Imprimir);
    }
    botoes_->addStretch(1);
    BT_salvar = ui::botaoImagem(this, QStringLiteral("BT_salvar"), QStringLiteral("Salvar (F5)"), QStyle::SP_DialogSaveButton);
    botoes_->addWidget(BT_salvar);
    botoes_->addStretch(1);
    BT_cancelar = ui::botaoImagem(this, QStringLiteral("BT_cancelar"), QStringLiteral("Cancela (F3)"),
                              QStyle::SP_DialogResetButton);
    botoes_->addWidget(BT_cancelar);
    BT_Sair = ui::botaoImagem(this, QStringLiteral("BT_Sair"), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    botoes_->addWidget(BT_Sair);

    connect(BT_excluir, &ui::QuindleButton::Click, this, [this] { protegido([this] { excluir(); }); });
    // The print button exists only when the member asks for it.
    if (Bt_Imprimir)
        connect(Bt_Imprimir, &ui::QuindleButton::Click, this, [this] { protegido([this] { imprimir(); }); });
    connect(BT_salvar, &ui::QuindleButton::Click, this, [this] { protegido([this] { salvar(); }); });
    connect(BT_cancelar, &ui::QuindleButton::Click, this, [this] { protegido([this] { cancelar(); }); });
    // Leaving touches no data, so it needs no protegido().
    connect(BT_Sair, &ui::QuindleButton::Click, this, [this] { close(); });
}

// The printout lists the whole table, whatever row is loaded.
void Frm_Tabela::imprimir()
{
    if (!m_.relatorio.isEmpty())
        reports::imprimir(m_.relatorio);
}

void Frm_Tabela::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    // Centring and first focus happen once; a dialog closed and shown again stays where the user
    // left it.
    if (primeiraExibicao_) {
        primeiraExibicao_ = false;
        ui::Centraliza_Form(this);
        ui::Foca_Controle(campoFoco());
    }
}

// Qt does not support exceptions leaving a slot or event handler, so steps that reach the database
// are run through here. Only std::exception and its descendants are caught.
void Frm_Tabela::protegido(const std::function<void()> &passo)
{
    try {
        passo();
    } catch (const std::exception &e) {
        ui::msgBox(QString::fromUtf8(e.what()), ui::Icone::Critico);
    }
}

// Reports a failed write itself, so callers simply return and leave the form as it is. The row
// count is optional and is set only on success.
bool Frm_Tabela::gravar(db::Query &q, int *linhas)
{
    const db::WriteResult r = q.execute(db::WriteMode::Lenient);
    if (!r.ok) {
        ui::msgBox(QStringLiteral("Não foi possível gravar no banco de dados.\r") + r.error, ui::Icone::Critico);
        return false;
    }
    if (linhas)
        *linhas = r.rowsChanged;
    return true;
}

// Returns null when no box has that name, so the caller must test the result.
Rivo_Text *Frm_Tabela::campo(const QString &nome) const
{
    for (Rivo_Text *c : campos_)
        if (c->objectName() == nome)
            return c;
    return nullptr;
}

// value() gives null for an index outside the list, for instance when a window has no boxes, where
// operator[] would be invalid.
QWidget *Frm_Tabela::campoFoco() const { return campos_.value(m_.campoFoco); }

QString Frm_Tabela::mensagemEmUso() const
{
    return m_.usoLinha2.isEmpty() ? m_.usoLinha1 : m_.usoLinha1 + QLatin1Char('\r') + m_.usoLinha2;
}

// ---- the list -------------------------------------------------------------------------

void Frm_Tabela::Define_Grid()
{
    // The key column comes first with width 0, so m_.grade[i] is always grid column i + 1.
    QStringList titulos{QStringLiteral("COD")};
    QList<int> larguras{0};
    for (const ColunaGrade &c : m_.grade) {
        titulos << c.titulo;
        larguras << c.largura;
    }
    montando_ = true;
    grid1->definirColunas(titulos, larguras);
    grid1->modelo()->definirAlinhamento(0, Qt::AlignCenter);
    for (int i = 0; i < m_.grade.size(); ++i)
        if (m_.grade[i].alinhamento)
            grid1->modelo()->definirAlinhamento(i + 1, m_.grade[i].alinhamento);
    grid1->modelo()->adicionarLinha({});  // the empty row under the header
    montando_ = false;
}

// The row must already exist; Monta_Grid() adds it when needed.
void Frm_Tabela::preencherLinha(int linha, const db::Recordset &rs)
{
    ui::ModeloGrade *g = grid1->modelo();
    g->definirTexto(linha, 0, rs.text(m_.colunaChave));
    for (int i = 0; i < m_.grade.size(); ++i)
        g->definirTexto(linha, i + 1, rs.text(m_.grade[i].coluna));
}

void Frm_Tabela::Monta_Grid()
{
    Define_Grid();
    db::Recordset rs = Db_Principal().query(m_.lista).open();
    ui::Ampulheta a;
    // Set only after the query has opened, so a query that throws leaves the grid answering to
    // selections.
    montando_ = true;
    int linha = 0;
    for (; !rs.EOF_(); rs.MoveNext(), ++linha) {
        // The first record reuses the empty row from Define_Grid(). An empty table keeps that row,
        // and its empty key loads nothing when clicked.
        if (linha >= grid1->linhas())
            grid1->modelo()->adicionarLinha({});
        preencherLinha(linha, rs);
    }
    montando_ = false;
}

void Frm_Tabela::selecionarLinha(int linha)
{
    if (linha < 0 || linha >= grid1->linhas())
        return;
    // The key is read from its hidden column; the current cell stays on a column the user
    // sees, so the arrow keys go on moving from it.
    if (grid1->linhaAtual() != linha) {
        // With no current cell the column is -1 and becomes 0; if column 0 is hidden, the loop
        // moves on to 1. It stops at the last column at the latest.
        int coluna = std::max(0, grid1->colunaAtual());
        while (coluna < grid1->colunas() - 1 && grid1->isColumnHidden(coluna))
            ++coluna;
        grid1->setCurrentIndex(grid1->model()->index(linha, coluna));
    }
    linhaEscolhida(linha);
}

// Only the key is taken from the list. The fields are read from the database again, so they show
// the record as it is now, not as it was when the list was filled.
void Frm_Tabela::linhaEscolhida(int linha)
{
    Txt_Matricula->setText(grid1->texto(linha, 0));
    Txt_Matricula_LostFocus();
}

// ---- look-up --------------------------------------------------------------------------

void Frm_Tabela::carregarCampos(const db::Recordset &rs)
{
    for (int i = 0; i < m_.campos.size(); ++i)
        campos_[i]->setText(rs.text(m_.campos[i].coluna));
    // A NULL date empties the box; definirParametros() does the reverse and stores a blank mask as
    // NULL.
    if (Txt_Data_Com)
        Txt_Data_Com->setText(rs.isNull(m_.colunaDiaMes) ? QString() : rs.text(m_.colunaDiaMes));
}

void Frm_Tabela::Txt_Matricula_LostFocus()
{
    const QString chave = Txt_Matricula->text();
    if (chave.trimmed().isEmpty())
        return;
    db::Recordset rs = Db_Principal().query(m_.obter).setText(m_.parametroObter, chave).open();
    // When the key finds no record, the fields and the delete button stay as they were.
    if (rs.RecordCount() > 0) {
        BT_excluir->setEnabled(true);
        carregarCampos(rs);
    }
    // Moving the focus takes the arrow keys away from the list, so each member states whether it
    // wants this.
    if (m_.focoAposCarregar)
        ui::Foca_Controle(campoFoco());
}

// ---- save -----------------------------------------------------------------------------

bool Frm_Tabela::camposPreenchidos()
{
    // Stops at the first empty required field, so the user sees one message at a time. A field
    // without a message is optional, and blanks alone count as empty.
    for (int i = 0; i < m_.campos.size(); ++i) {
        const Campo &c = m_.campos[i];
        if (!c.mensagemVazio.isEmpty() && campos_[i]->Text().trimmed().isEmpty()) {
            ui::msgBox(c.mensagemVazio, ui::Icone::Informacao);
            ui::Foca_Controle(campos_[i]);
            return false;
        }
    }
    if (Txt_Data_Com) {
        const QString t = Txt_Data_Com->text().trimmed();
        // An untouched mask is accepted, since the date is optional; a half-typed date or one like
        // "31/02" is refused.
        if (t != ui::mascaraVazia(Txt_Data_Com->Mask()) && !diaMesValido(t)) {
            ui::msgBox(QStringLiteral("Data inválida"), ui::Icone::Informacao);
            ui::Foca_Controle(Txt_Data_Com);
            return false;
        }
    }
    return true;
}

void Frm_Tabela::definirParametros(db::Query &q)
{
    for (int i = 0; i < m_.campos.size(); ++i)
        q.setText(m_.campos[i].parametro, campos_[i]->Text());  // as typed, spaces kept
    if (Txt_Data_Com) {
        const QString t = Txt_Data_Com->text().trimmed();
        if (t == ui::mascaraVazia(Txt_Data_Com->Mask()))
            q.setNull(m_.parametroDiaMes);
        else
            q.setText(m_.parametroDiaMes, t);
    }
}

// A key alone is not enough for an update: the record must still be found. If it was deleted after
// loading, the answer is false and salvar() inserts the form's contents as a new record.
bool Frm_Tabela::salvarAltera(const QString &chave)
{
    if (chave.isEmpty())
        return false;
    const QString consulta = m_.obterAoSalvar.isEmpty() ? m_.obter : m_.obterAoSalvar;
    // The parameter must come from the same pair as the query chosen above.
    const QString parametro = m_.obterAoSalvar.isEmpty() ? m_.parametroObter : m_.parametroObterAoSalvar;
    return Db_Principal().query(consulta).setText(parametro, chave).open().RecordCount() > 0;
}

void Frm_Tabela::salvar()
{
    if (!camposPreenchidos())
        return;
    const QString chave = Txt_Matricula->text();
    const bool altera = salvarAltera(chave);
    // Changing and including are separate rights, so this check can come only after the choice
    // between them.
    if (!Verifica_Permissao(altera ? QStringLiteral("AUT_Cad_ALT") : QStringLiteral("AUT_Cad_inc")))
        return;
    db::Query q = Db_Principal().query(altera ? m_.altera : m_.insere);
    if (altera)
        q.setText(m_.parametroAltera, chave);
    definirParametros(q);
    if (!gravar(q))
        return;
    // A true result means the derived window has dealt with what follows, so the list and the form
    // are left alone.
    if (depoisDeGravar())
        return;
    Monta_Grid();
    cancelar();
}

// ---- cancel ---------------------------------------------------------------------------

void Frm_Tabela::cancelar()
{
    ui::Limpa_Campos(this);
    for (Rivo_Text *c : campos_)
        c->setText(QString());
    if (Txt_Data_Com)
        Txt_Data_Com->setText(QString());
    // With no record loaded there is nothing to delete.
    BT_excluir->setEnabled(false);
    ui::Foca_Controle(campoFoco());
}

// ---- delete ---------------------------------------------------------------------------

void Frm_Tabela::excluir()
{
    const QString chave = Txt_Matricula->text();
    if (chave.trimmed().isEmpty())
        return;
    // The built-in rows are refused first, with the same words whatever the user's rights.
    if (m_.exclusao == Exclusao::Embutidas) {
        bool ok = false;
        const qint64 n = chave.trimmed().toLongLong(&ok);
        // A key that is not a number cannot be one of the built-in rows and goes on to the checks
        // below.
        if (ok && (n == 1 || n == 2)) {
            ui::msgBox(mensagemEmUso(), ui::Icone::Informacao);
            return;
        }
    }
    if (!Verifica_Permissao(QStringLiteral("AUT_Cad_Exc")))
        return;
    if (ui::msgBox(QStringLiteral("Deseja Realmente Excluir o Registro?"), ui::Icone::Pergunta,
                   QStringLiteral("Exclusão"), ui::Botoes::SimNao)
        != ui::Resposta::Sim)
        return;
    // Members without a usage query go straight to the delete; if the database refuses it,
    // gravar() shows the error.
    if (m_.exclusao != Exclusao::SemConsulta && !m_.emUso.isEmpty()) {
        db::Recordset rs = Db_Principal().query(m_.emUso).setText(m_.parametroEmUso, chave).open();
        if (rs.RecordCount() > 0) {
            ui::msgBox(mensagemEmUso(), ui::Icone::Informacao);
            return;
        }
    }
    db::Query q = Db_Principal().query(m_.exclui).setText(m_.parametroExclui, chave.trimmed());
    if (!gravar(q))
        return;
    Monta_Grid();
    // The form no longer shows the deleted row, so a following save cannot bring it back.
    cancelar();
}

// ---- openers --------------------------------------------------------------------------

bool Inclui_Novo(const QString &janela, const std::function<void()> &releitura)
{
    // The caller's re-read runs only when the window was opened, and may be left empty.
    const bool aberta = ui::Janelas::abrir(janela);
    if (aberta && releitura)
        releitura();
    return aberta;
}

}  // namespace jov::reference
