/*
 * Builds the window where user accounts are listed, created, changed and deleted together with
 * their permission flags. One table, caixasPermissao(), drives the check boxes, the level presets,
 * the loading of flags and the parameters sent on saving. A grid click puts the user's code in the
 * hidden Txt_Matricula and loads the record; that code then tells salvar() whether to update or
 * insert, and excluir() what to delete. Picking a level ticks a preset, which can still be
 * adjusted box by box. After a successful save or delete the grid is read again and the fields are
 * reset.
 */
#include "Frm_Cadastro_Senha.h"

#include "db/Base.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QVBoxLayout>

namespace jov {

namespace {

// These texts fill the level list, are saved as the user's level and are compared letter for
// letter in presetNivel(). Changing one would leave stored users with a level that Cbo_Nivel can
// no longer find.
const QString kUsuario = QStringLiteral("Usuario");
const QString kSupervisor = QStringLiteral("Supervisor");
const QString kAdministrador = QStringLiteral("Administrador");

constexpr int kTamanhoUsuario = 15;  // as the login window's boxes
constexpr int kTamanhoSenha = 10;

// Indexed by CaixaPermissao::area; it supplies the object names of the sub-box rows, e.g. area 3
// gives "Linha_Financeiro". Another area needs an entry here and a larger linhas_ in the
// constructor.
const char *const kAreas[] = {"Cadastros", "Agenda", "Contatos", "Financeiro", "Materiais"};

}  // namespace

// Built on the first call and shared from then on. The box names are the keys of caixas_, looked
// up with exact case and dereferenced without a null test, so a renamed row must be renamed in the
// literals too, such as "CK_USER" in salvar().
const QVector<CaixaPermissao> &caixasPermissao()
{
    static const QVector<CaixaPermissao> t = {
        {"CK_Cad", "Cadastros", "AUT_cad", "PAUT_Cad", 0, 0},
        {"Ck_Cad_Inc", "Incluir", "AUT_Cad_inc", "PAUT_Cad_INC", 0, 1},
        {"Ck_Cad_Alt", "Alterar", "AUT_Cad_ALT", "PAUT_Cad_ALT", 0, 2},
        {"Ck_Cad_Exc", "Excluir", "AUT_Cad_Exc", "PAUT_Cad_Exc", 0, 3},
        {"CK_Age", "Agenda", "AUT_age", "PAUT_Age", 1, 0},
        {"Ck_Age_Inc", "Incluir", "AUT_Age_INC", "PAUT_Age_INC", 1, 1},
        {"Ck_Age_Alt", "Alterar", "AUT_Age_ALT", "PAUT_Age_ALT", 1, 2},
        {"Ck_Age_Exc", "Excluir", "AUT_Age_Exc", "PAUT_Age_Exc", 1, 3},
        {"CK_Con", "Contatos", "AUT_Con", "PAUT_Con", 2, 0},
        {"CK_Con_Inc", "Incluir", "AUT_Con_INC", "PAUT_Con_INC", 2, 1},
        {"CK_Con_ALT", "Alterar", "AUT_Con_ALT", "PAUT_Con_ALT", 2, 2},
        {"CK_Con_EXC", "Excluir", "AUT_Con_Exc", "PAUT_Con_Exc", 2, 3},
        {"CK_Fin", "Financeiro", "AUT_Fin", "PAUT_Fin", 3, 0},
        {"CK_Fin_Inc", "Incluir", "aut_fin_inc", "PAUT_Fin_INC", 3, 1},
        {"CK_Fin_Alt", "Alterar", "aut_fin_alt", "PAUT_Fin_ALT", 3, 2},
        {"CK_Fin_EXC", "Excluir", "aut_fin_exc", "PAUT_Fin_Exc", 3, 3},
        {"CK_MAT", "Materiais", "AUT_MAT", "PAUT_MAT", 4, 0},
        {"Ck_Mat_INC", "Incluir", "AUT_mat_INC", "PAUT_MAT_INC", 4, 1},
        {"Ck_Mat_ALT", "Alterar", "AUT_mat_alt", "PAUT_MAT_ALT", 4, 2},
        {"Ck_Mat_EXC", "Excluir", "AUT_mat_Exc", "PAUT_MAT_Exc", 4, 3},
        {"CK_AGENDA", "Agenda telefônica", "AUT_Agenda", "Paut_agenda", -1, 0},
        {"CK_BASE", "Base de dados ", "AUT_BASE", "PAUT_BASE", -1, 0},
        {"CK_EMAIL", "E-mails", "AUT_EMAIL", "PAUT_Email", -1, 0},
        {"CK_Stats", "Estatísticas", "AUT_STATS", "PAUT_STATS", -1, 0},
        {"CK_REL", "Relatórios", "AUT_REL", "PAUT_REL", -1, 0},
        {"CK_USER", "Usuários / senhas", "AUT_USER", "PAUT_USER", -1, 0},
        {"CK_VIN", "Vínculos", "AUT_vin", "PAUT_VIN", -1, 0},
        {"CK_CONF", "Configurações", "AUT_CONF", "PAUT_CONF", -1, 0},
    };
    return t;
}

// Turns a level into one flag per table row. "Usuario" gets 13 of the 28: access, insert and
// change in areas 0 to 2 (9), plus phone book, statistics, reports and links (4). "Supervisor"
// gets 25, all but AUT_BASE, AUT_USER and AUT_CONF; "Administrador" gets all 28. The comparison is
// exact, so "usuario" in lower case yields the empty map.
QMap<QString, bool> presetNivel(const QString &nivel)
{
    const bool usuario = nivel == kUsuario;
    const bool supervisor = nivel == kSupervisor;
    const bool admin = nivel == kAdministrador;
    QMap<QString, bool> r;
    if (!usuario && !supervisor && !admin)
        return r;
    for (const CaixaPermissao &c : caixasPermissao()) {
        const QString col = QString::fromLatin1(c.coluna);
        bool v = false;
        // A plain user loses just the delete box (papel 3) in these areas; the other two levels
        // keep all four.
        if (c.area >= 0 && c.area <= 2)        // people, agenda, contacts
            v = !usuario || c.papel != 3;
        else if (c.area >= 3)                  // finance, materials
            v = !usuario;
        else if (col == QLatin1String("AUT_EMAIL"))
            v = !usuario;
        else if (col == QLatin1String("AUT_BASE") || col == QLatin1String("AUT_USER")
                 || col == QLatin1String("AUT_CONF"))
            v = admin;
        else                                   // phone book, statistics, reports, links
            v = true;
        r.insert(col, v);
    }
    return r;
}

// Creates the widgets first, then connects them, and fills the grid last, because Monta_Grid()
// needs grid1 to exist. The size is fixed at the end, when the layouts hold all their widgets.
Frm_Cadastro_Senha::Frm_Cadastro_Senha(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Cadastro_Senha"), QStringLiteral("Cadastro de Senhas"));

    auto *raiz = new QVBoxLayout(this);
    auto *topo = new QHBoxLayout;
    raiz->addLayout(topo);

    // Left: the user's fields and the list of users.
    auto *esquerda = new QVBoxLayout;
    topo->addLayout(esquerda);
    auto *quadroUsuario = new QGroupBox(this);
    auto *g = new QGridLayout(quadroUsuario);
    // Besides placing the label and its box, this records the pair in rotulos_, which
    // eventFilter() uses to find the label of the box that gains or loses focus.
    auto campo = [&](const char *nome, const QString &rotulo, int linha) {
        auto *l = new QLabel(rotulo, quadroUsuario);
        auto *e = new QLineEdit(quadroUsuario);
        e->setObjectName(QString::fromLatin1(nome));
        l->setBuddy(e);
        g->addWidget(l, linha, 0);
        g->addWidget(e, linha, 1);
        rotulos_.insert(e, l);
        return e;
    };
    Txt_user = campo("Txt_user", QStringLiteral("Usuário"), 0);
    Txt_Nome = campo("Txt_Nome", QStringLiteral("Nome Completo"), 1);
    Txt_senha = campo("Txt_senha", QStringLiteral("Senha Inicial"), 2);
    Txt_senha->setEchoMode(QLineEdit::Password);
    // No longer than the login window's boxes take, so every account can log in.
    Txt_user->setMaxLength(kTamanhoUsuario);
    Txt_senha->setMaxLength(kTamanhoSenha);
    auto *lNivel = new QLabel(QStringLiteral("Nível do Usuário"), quadroUsuario);
    Cbo_Nivel = new QComboBox(quadroUsuario);
    Cbo_Nivel->setObjectName(QStringLiteral("Cbo_Nivel"));
    lNivel->setBuddy(Cbo_Nivel);
    g->addWidget(lNivel, 3, 0);
    g->addWidget(Cbo_Nivel, 3, 1);
    // Holds the code of the loaded user and is not shown. An empty value means a new user is being
    // typed.
    Txt_Matricula = new QLineEdit(quadroUsuario);
    Txt_Matricula->setObjectName(QStringLiteral("Txt_Matricula"));
    Txt_Matricula->hide();
    esquerda->addWidget(quadroUsuario);

    grid1 = new ui::GradeLista(this);
    grid1->setObjectName(QStringLiteral("grid1"));
    // 6800 is the sum of the column widths in Define_Grid() (0 + 1500 + 3800 + 1500); keep the two
    // in step. The extra 30 leaves some room beyond the columns.
    grid1->setMinimumWidth(ui::twips(6800) + 30);
    esquerda->addWidget(grid1, 1);

    // Right: the permission boxes.
    auto *direita = new QVBoxLayout;
    topo->addLayout(direita);
    auto *quadroCad = new QGroupBox(QStringLiteral("Telas de cadastros - Permissões de acesso"), this);
    auto *gc = new QGridLayout(quadroCad);
    auto *quadroFun = new QGroupBox(QStringLiteral("Funções - Permissões de acesso"), this);
    auto *gf = new QGridLayout(quadroFun);
    // One slot per area. The new slots are null, which the loop below relies on to create a row
    // when it meets the area's first sub-box.
    linhas_.resize(5);
    int funcoes = 0;
    for (const CaixaPermissao &c : caixasPermissao()) {
        QWidget *dono = c.area >= 0 ? static_cast<QWidget *>(quadroCad) : quadroFun;
        // Sub-boxes go into a row widget of their own, so that acessoAlterado() can hide or show
        // the three with one call and find them as its children.
        if (c.area >= 0 && c.papel > 0) {
            if (!linhas_[c.area]) {
                auto *linha = new QWidget(quadroCad);
                linha->setObjectName(QStringLiteral("Linha_%1").arg(QString::fromLatin1(kAreas[c.area])));
                auto *hl = new QHBoxLayout(linha);
                hl->setContentsMargins(0, 0, 0, 0);
                linhas_[c.area] = linha;
                gc->addWidget(linha, c.area, 1);
            }
            dono = linhas_[c.area];
        }
        auto *ck = new QCheckBox(QString::fromUtf8(c.legenda), dono);
        ck->setObjectName(QString::fromLatin1(c.caixa));
        caixas_.insert(ck->objectName(), ck);
        if (c.area >= 0 && c.papel == 0) {
            gc->addWidget(ck, c.area, 0);
            const int area = c.area;
            connect(ck, &QCheckBox::toggled, this, [this, area](bool v) { acessoAlterado(area, v); });
        } else if (c.area >= 0) {
            // The cast holds because dono is here one of the row widgets created above, and those
            // get a QHBoxLayout.
            static_cast<QHBoxLayout *>(dono->layout())->addWidget(ck);
        } else {
            // Functions fill two columns from left to right: the fifth one, with funcoes at 4,
            // lands in row 2, column 0.
            gf->addWidget(ck, funcoes / 2, funcoes % 2);
            ++funcoes;
        }
    }
    // Keeps space for the sub-box rows while they are hidden. Hidden widgets take no room in a
    // layout, and the window is given a fixed size before any row is shown.
    gc->setColumnMinimumWidth(1, 260);
    // The access boxes start unticked and have sent no toggled signal yet, so the rows must be
    // hidden by hand to match them.
    for (QWidget *l : linhas_)
        l->setVisible(false);
    direita->addWidget(quadroCad);
    direita->addWidget(quadroFun);
    direita->addStretch(1);

    // Buttons.
    auto *botoes = new QHBoxLayout;
    raiz->addLayout(botoes);
    botoes->addStretch(1);
    auto botao = [&](const char *nome, const QString &dica, QStyle::StandardPixmap figura) {
        auto *b = new ui::QuindleButton(this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setToolTip(dica);
        b->setIcon(style()->standardIcon(figura));
        b->setIconSize(QSize(32, 32));
        // In a QDialog an auto-default button is pressed by Enter, which here has to move to the
        // next field instead.
        b->setAutoDefault(false);
        botoes->addWidget(b);
        return b;
    };
    BT_excluir = botao("BT_excluir", QStringLiteral("Excluir"), QStyle::SP_TrashIcon);
    BT_salvar = botao("BT_salvar", QStringLiteral("Salvar (F5)"), QStyle::SP_DialogSaveButton);
    BT_cancelar = botao("BT_cancelar", QStringLiteral("Cancela (F3)"), QStyle::SP_DialogResetButton);
    BT_Sair = botao("BT_Sair", QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    BT_excluir->setEnabled(false);

    connect(BT_salvar, &QPushButton::clicked, this, &Frm_Cadastro_Senha::salvar);
    connect(BT_excluir, &QPushButton::clicked, this, &Frm_Cadastro_Senha::excluir);
    connect(BT_cancelar, &QPushButton::clicked, this, &Frm_Cadastro_Senha::cancelar);
    connect(BT_Sair, &QPushButton::clicked, this, &QDialog::close);
    // textActivated is sent when the person picks an item, not on setCurrentIndex(). Loading a
    // user therefore sets the level without replacing the stored flags by the preset.
    connect(Cbo_Nivel, &QComboBox::textActivated, this, &Frm_Cadastro_Senha::aplicarNivel);
    connect(grid1, &ui::GradeLista::linhaClicada, this, [this](int l, int) { selecionarLinha(l); });

    for (QLineEdit *e : {Txt_user, Txt_Nome, Txt_senha}) {
        ui::instalarDestaque(e);
        e->installEventFilter(this);
    }
    ui::Teclas t;
    t.enter = [this] { return ui::proximoCampo(this); };
    ui::EsquemaTeclas::instalar(this, t);

    Define_Grid();
    Monta_Grid();
    Cbo_Nivel->addItems({kUsuario, kSupervisor, kAdministrador});
    // Adding items to an empty list selects the first one. Clearing that selection makes salvar()
    // ask for a level instead of quietly saving "Usuario".
    Cbo_Nivel->setCurrentIndex(-1);
    adjustSize();
    setFixedSize(sizeHint());
    ui::Centraliza_Form(this);
}

// Returns null for a name that is not in the table; case matters.
QCheckBox *Frm_Cadastro_Senha::caixa(const QString &nome) const { return caixas_.value(nome); }
// Returns null for an index outside 0 to 4, including the -1 used by functions.
QWidget *Frm_Cadastro_Senha::linhaSubCaixas(int area) const { return linhas_.value(area); }

// Shows the label of the focused box in bold and returns it to normal when focus leaves. Objects
// without an entry in rotulos_ are ignored, and the event goes on to the base class so the box
// still handles it.
bool Frm_Cadastro_Senha::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::FocusIn || e->type() == QEvent::FocusOut) {
        if (QLabel *l = rotulos_.value(qobject_cast<QWidget *>(o))) {
            QFont f = l->font();
            f.setBold(e->type() == QEvent::FocusIn);
            l->setFont(f);
        }
    }
    return QDialog::eventFilter(o, e);
}

// Runs when an area's access box changes. Unticking it also clears the sub-boxes, since salvar()
// reads hidden boxes as well and would otherwise store insert, change or delete rights for an area
// without access.
void Frm_Cadastro_Senha::acessoAlterado(int area, bool marcado)
{
    if (QWidget *linha = linhas_.value(area)) {
        linha->setVisible(marcado);
        if (!marcado)
            for (QCheckBox *ck : linha->findChildren<QCheckBox *>())
                ck->setChecked(false);
    }
}

// Column 0 carries the user code at width 0; selecionarLinha() reads it from there, so it has to
// stay first.
void Frm_Cadastro_Senha::Define_Grid()
{
    grid1->definirColunas({QStringLiteral("COD"), QStringLiteral("Usuário"), QStringLiteral("Nome"),
                           QStringLiteral("Nível")},
                          {0, 1500, 3800, 1500});
}

// Adds one row per record, with the values in the column order of Define_Grid(). A database error
// is reported here and not passed on, so the constructor, salvar() and excluir() carry on after
// it.
void Frm_Cadastro_Senha::Monta_Grid()
{
    Define_Grid();
    try {
        // Declared inside the try block so that it is destroyed before the catch block opens its
        // message.
        ui::Ampulheta ocupado;
        db::Recordset rs = Db_Principal().query(QStringLiteral("SP_SELECT_SENHA")).open();
        for (; !rs.EOF_(); rs.MoveNext())
            grid1->modelo()->adicionarLinha({rs.text(QStringLiteral("cod_user")), rs.text(QStringLiteral("usuario")),
                                             rs.text(QStringLiteral("Nome_Usuario")), rs.text(QStringLiteral("NIVEL"))});
        grid1->modelo()->definirAlinhamento(0, Qt::AlignCenter);
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("Não foi possível ler os usuários: ") + e.message(), ui::Icone::Critico);
    }
}

void Frm_Cadastro_Senha::selecionarLinha(int linha)
{
    // With three rows, 0 to 2 are accepted, while -1 and 3 leave the window as it is.
    if (linha < 0 || linha >= grid1->linhas())
        return;
    Txt_Matricula->setText(grid1->texto(linha, 0));
    Carrega_Usuario();
}

// Loads the record whose code is in Txt_Matricula. An empty code or one without a record changes
// nothing, so the delete button is enabled only after a record has been found.
void Frm_Cadastro_Senha::Carrega_Usuario()
{
    const QString codigo = Txt_Matricula->text().trimmed();
    if (codigo.isEmpty())
        return;
    try {
        db::Recordset rs = Db_Principal().query(QStringLiteral("SP_SELECT_SENHA_P")).setText(QStringLiteral("Pcod"), codigo).open();
        if (rs.RecordCount() <= 0)
            return;
        BT_excluir->setEnabled(true);
        // A longer name stored before the limit is shown whole, never cut.
        const QString nome = rs.text(QStringLiteral("usuario"));
        // The limit must be raised before setText(), which cuts the text to the current limit. A
        // stored name of 20 characters raises it to 20; one of 6 leaves it at 15. cancelar() sets
        // it back.
        Txt_user->setMaxLength(qMax(kTamanhoUsuario, int(nome.size())));
        Txt_user->setText(nome);
        Txt_Nome->setText(rs.text(QStringLiteral("Nome_Usuario")));
        // The stored password never comes back to the window: an empty box keeps it.
        Txt_senha->clear();
        Txt_senha->setPlaceholderText(QStringLiteral("(sem alteração)"));
        // findText() gives -1 for a stored level that is not in the list. The level then stays
        // empty, and salvar() asks for one before writing.
        Cbo_Nivel->setCurrentIndex(Cbo_Nivel->findText(rs.text(QStringLiteral("NIVEL"))));
        for (const CaixaPermissao &c : caixasPermissao())
            caixas_.value(QString::fromLatin1(c.caixa))->setChecked(rs.yesNo(QString::fromLatin1(c.coluna)));
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("Não foi possível ler o usuário: ") + e.message(), ui::Icone::Critico);
    }
}

// Overwrites all the boxes, including any ticked by hand, when the level is known; otherwise it
// leaves them alone. What gets saved is the state of the boxes, not the preset.
void Frm_Cadastro_Senha::aplicarNivel(const QString &nivel)
{
    const QMap<QString, bool> p = presetNivel(nivel);
    if (p.isEmpty())
        return;
    for (const CaixaPermissao &c : caixasPermissao())
        caixas_.value(QString::fromLatin1(c.caixa))->setChecked(p.value(QString::fromLatin1(c.coluna)));
}

// Checks the names, then the right to manage users, then the password and level, and last the
// rules that need the database. Each refusal returns with the typed data still on screen; the grid
// and fields are refreshed only after a commit.
void Frm_Cadastro_Senha::salvar()
{
    auto falta = [](QWidget *campo, const QString &texto) {
        ui::msgBox(texto, ui::Icone::Informacao);
        ui::Foca_Controle(campo);
    };
    if (Txt_user->text().trimmed().isEmpty())
        return falta(Txt_user, QStringLiteral("Favor preencher o usuário"));
    if (Txt_Nome->text().trimmed().isEmpty())
        return falta(Txt_Nome, QStringLiteral("Favor preencher o nome completo"));
    if (!Verifica_Permissao(QStringLiteral("AUT_USER")))
        return;
    try {
        db::Database &base = Db_Principal();
        const QString codigo = Txt_Matricula->text().trimmed();
        bool existe = false;
        // The record is looked up again because it may have gone since it was loaded. In that case
        // existe stays false, a password becomes required and the user is inserted as new.
        if (!codigo.isEmpty())
            existe = base.query(QStringLiteral("SP_SELECT_SENHA_P")).setText(QStringLiteral("Pcod"), codigo).open().RecordCount() > 0;
        // A loaded user keeps the stored password when the box is left empty.
        if (!existe && Txt_senha->text().trimmed().isEmpty())
            return falta(Txt_senha, QStringLiteral("Favor preencher a senha"));
        if (Cbo_Nivel->currentText().trimmed().isEmpty())
            return falta(Cbo_Nivel, QStringLiteral("Favor preencher o nível"));

        // Checked and written in one short transaction; any message comes after it has
        // ended, so no lock is held while the box waits.
        enum class Recusa { Nenhuma, NomeRepetido, UnicoAdministrador, Gravacao };
        Recusa recusa = Recusa::Nenhuma;
        QString erroGravacao;
        {
            // Only a successful write reaches commit(); a refusal leaves the block without it. The
            // recordsets and the query are declared after tr, so they are destroyed before it.
            db::Transaction tr(base);
            // Login names are unique without regard to case.
            db::Recordset outro = base.query(QStringLiteral("SP_SENHA_OUTRO_USUARIO"))
                                      .setText(QStringLiteral("Pusuario"), Txt_user->text())
                                      .setInt(QStringLiteral("Pcod"), existe ? codigo.toLongLong() : 0)
                                      .open();
            // Any row returned counts as a clash. Pcod carried the code of the user being changed,
            // or 0 for a new one.
            if (outro.RecordCount() > 0)
                recusa = Recusa::NomeRepetido;

            // Taking the password right from the last user who has it would leave nobody able to
            // manage users. A new user cannot cause that, so the test is for existing ones with
            // CK_USER unticked.
            if (recusa == Recusa::Nenhuma && existe && !caixas_.value(QStringLiteral("CK_USER"))->isChecked()) {
                db::Recordset v = base.query(QStringLiteral("sp_verifica_aut_user")).open();
                // Refused when the row names this very user and tot is below 2: for code 7, a row
                // with cod_user 7 and tot 1 stops the save, while tot 2 lets it go on.
                if (v.RecordCount() > 0 && v.text(QStringLiteral("cod_user")) == codigo
                    && v.integer(QStringLiteral("tot")) < 2)
                    recusa = Recusa::UnicoAdministrador;
            }

            if (recusa == Recusa::Nenhuma) {
                db::Query q = existe ? base.query(QStringLiteral("SP_SENHA_ATUALIZA")).setInt(QStringLiteral("Pcod"), codigo.toLongLong())
                                     : base.query(QStringLiteral("SP_SENHA_INC"));
                q.setText(QStringLiteral("Pusuario"), Txt_user->text());
                q.setText(QStringLiteral("pNome_Usuario"), Txt_Nome->text());
                // Only an existing user gets here with an empty box, and null stands for keeping
                // the stored password. Hashing the empty text would send a real value instead.
                if (Txt_senha->text().isEmpty())
                    q.setNull(QStringLiteral("pSenha"));
                else
                    q.setText(QStringLiteral("pSenha"), db::hashPassword(Txt_senha->text()));
                q.setText(QStringLiteral("pnivel"), Cbo_Nivel->currentText());
                for (const CaixaPermissao &c : caixasPermissao())
                    q.setInt(QString::fromLatin1(c.parametro), caixas_.value(QString::fromLatin1(c.caixa))->isChecked() ? 1 : 0);
                const db::WriteResult r = q.execute();
                // A write that reports success but changes no row is also a failure, for instance
                // when the record no longer exists, so it is not committed.
                if (!r.ok || r.rowsChanged == 0) {
                    recusa = Recusa::Gravacao;
                    erroGravacao = r.error;
                } else {
                    tr.commit();
                }
            }
        }
        switch (recusa) {
        case Recusa::Nenhuma:
            break;
        case Recusa::NomeRepetido:
            return falta(Txt_user, QStringLiteral("Já existe um usuário com este nome"));
        case Recusa::UnicoAdministrador:
            ui::msgBox(QStringLiteral("Este usuário é o único administrador de senhas"), ui::Icone::Critico);
            // Ticks the box again so the window matches what can be saved; the other edits remain.
            caixas_.value(QStringLiteral("CK_USER"))->setChecked(true);
            return;
        case Recusa::Gravacao:
            ui::msgBox(QStringLiteral("Não foi possível gravar o usuário.") + (erroGravacao.isEmpty() ? QString() : QLatin1Char('\n') + erroGravacao),
                       ui::Icone::Critico);
            return;
        }
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("Não foi possível gravar o usuário.\n") + e.message(), ui::Icone::Critico);
        return;
    }
    Monta_Grid();
    cancelar();
}

// The refusals that need no database come first, then the last-administrator test, and the
// question is asked only when deletion is allowed.
void Frm_Cadastro_Senha::excluir()
{
    const QString codigo = Txt_Matricula->text().trimmed();
    if (codigo.isEmpty())
        return;
    if (codigo == QLatin1String("1")) {
        ui::msgBox(QStringLiteral("usuário do sistema, exclusão negada"), ui::Icone::Critico);
        return;
    }
    if (!Verifica_Permissao(QStringLiteral("AUT_USER")))
        return;
    if (codigo == sessao().Usuario_Logado.trimmed()) {
        ui::msgBox(QStringLiteral("O usuário conectado não pode excluir a si mesmo"), ui::Icone::Critico);
        return;
    }
    try {
        db::Database &base = Db_Principal();
        db::Recordset u = base.query(QStringLiteral("SP_SELECT_SENHA_P")).setText(QStringLiteral("Pcod"), codigo).open();
        // Uses the flag stored in the database, not the box on screen, so an unsaved tick or
        // untick has no effect on this test.
        if (u.RecordCount() > 0 && u.yesNo(QStringLiteral("AUT_USER"))) {
            db::Recordset v = base.query(QStringLiteral("sp_verifica_aut_user")).open();
            if (v.RecordCount() > 0 && v.integer(QStringLiteral("tot")) < 2) {
                ui::msgBox(QStringLiteral("Este usuário é o único administrador de senhas"), ui::Icone::Critico);
                return;
            }
        }
        if (ui::msgBox(QStringLiteral("Deseja Realmente Excluir o Registro?"), ui::Icone::Pergunta,
                       QStringLiteral("Exclusão"), ui::Botoes::SimNao) != ui::Resposta::Sim)
            return;
        const db::WriteResult r = base.query(QStringLiteral("SP_EXCLUI_SENHA")).setText(QStringLiteral("Pcod"), codigo).execute();
        if (!r.ok || r.rowsChanged == 0) {
            ui::msgBox(QStringLiteral("Não foi possível excluir o usuário.") + (r.error.isEmpty() ? QString() : QLatin1Char('\n') + r.error),
                       ui::Icone::Critico);
            return;
        }
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("Não foi possível excluir o usuário.\n") + e.message(), ui::Icone::Critico);
        return;
    }
    Monta_Grid();
    cancelar();
}

// Returns the window to entering a new user; salvar() and excluir() also end here.
void Frm_Cadastro_Senha::cancelar()
{
    ui::Limpa_Campos(this);
    // Carrega_Usuario() may have raised the limit for a long stored name, and a new name must fit
    // the login window again.
    Txt_user->setMaxLength(kTamanhoUsuario);
    // The hint says the password stays unchanged, which does not apply to a new user.
    Txt_senha->setPlaceholderText(QString());
    BT_excluir->setEnabled(false);
    ui::Foca_Controle(Txt_user);
}

}  // namespace jov
