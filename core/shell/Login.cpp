/*
 * Takes the program from its start-up window to a main window cut down to the user's rights. The
 * first timer of Frm_Inicial opens Frm_Senha unless the settings row waives it, and its second
 * timer fills the status panels and accepts the window. Frm_Senha checks the typed name and
 * password against the stored row, fills sessao() and then calls Aplica_Permissoes(), which needs
 * the session's user code to find the flags. Frm_Troca_Senha stores a new password hash and hands
 * control back to the login window. Leaving the start-up or login window without an accepted login
 * ends the program.
 */
#include "Login.h"

#include "db/Base.h"
#include "ui/Completar.h"
#include "ui/Encerramento.h"
#include "ui/Formularios.h"
#include "Frm_Principal.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"
#include "Sessao.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include <optional>

namespace jov {

namespace {

// Busy pointer for the length of a scope (restored early with restaurar()).
class CursorOcupado {
public:
    // Qt keeps override cursors on a stack, so each set needs exactly one restore.
    CursorOcupado() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorOcupado() { restaurar(); }
    void restaurar()
    {
        // The flag lets restaurar() run early and again from the destructor. Without it the second
        // call would pop an override cursor that other code had set.
        if (ativo_) {
            QGuiApplication::restoreOverrideCursor();
            ativo_ = false;
        }
    }
private:
    bool ativo_ = true;
};

// Builds a picture-only button owned by `pai`, whose style supplies the icon. The tooltip is its
// only text.
QPushButton *botaoFigura(QStyle::StandardPixmap figura, const QString &nome, const QString &dica,
                         QWidget *pai)
{
    auto *b = new QPushButton(pai);
    b->setObjectName(nome);
    b->setIcon(pai->style()->standardIcon(figura));
    b->setIconSize(QSize(32, 32));
    b->setMinimumSize(56, 48);
    b->setToolTip(dica);
    // In a QDialog, Enter presses an auto-default button. These windows handle Enter through their
    // key scheme, so a button must not take it as well.
    b->setAutoDefault(false);
    return b;
}

// The settings row: whether it exists and its values. A failed read counts as no row.
struct Config {
    bool existe = false;
    // True lets timer1() go on without the login window.
    bool login = false;
    qint64 cor = 0;
};

Config lerConfig()
{
    // Starts from "no row, login needed, colour 0", which is what callers get when the table is
    // empty or the query cannot be opened.
    Config c;
    try {
        auto rs = Db_Principal().openSql(QStringLiteral("SELECT * FROM tab_config"));
        if (rs.RecordCount() > 0) {
            c.existe = true;
            c.login = rs.yesNo(QStringLiteral("login"));
            c.cor = rs.integer(QStringLiteral("COR"));
        }
    } catch (const db::DbError &) {
    }
    return c;
}

// The typed user's row, or none after the message that says why (an unknown user gets the
// focus back in its box). A busy cursor goes before any message.
std::optional<db::Recordset> lerUsuario(QLineEdit *usuario, CursorOcupado *cursor = nullptr)
{
    // Only the name goes to the query. Finding a row says nothing about the password: each caller
    // must still verify it against the row's "Senha" column.
    try {
        db::Recordset rs = Db_Principal().query(QStringLiteral("SP_SENHA"))
                               .setText(QStringLiteral("Pusuario"), usuario->text())
                               .open();
        if (rs.RecordCount() > 0)
            return rs;
        if (cursor)
            cursor->restaurar();
        ui::msgBox(QStringLiteral("Usuário Inválido! Tente Novamente ... "), ui::Icone::Critico,
                   QStringLiteral("Login..."));
        ui::Foca_Controle(usuario);
    } catch (const db::DbError &e) {
        if (cursor)
            cursor->restaurar();
        ui::msgBox(e.message(), ui::Icone::Critico, QStringLiteral("Login..."));
    }
    // Both failures have already shown their message, so callers just return on an empty result.
    // Only the unknown user moves the focus; a database error leaves it where it was.
    return std::nullopt;
}

}  // namespace

QString senhaFabrica()
{
    const QString s = Le_INI(QStringLiteral("Login"), QStringLiteral("SenhaFabrica"),
                             pastaPrograma() + QStringLiteral("/jov.ini"));
    // Only the first character of the setting counts: "75" gives "7". carregar() compares this
    // value with ADMIN's stored hash.
    return s.isEmpty() ? QStringLiteral("1") : s.left(1);
}

// ---- permissions ---------------------------------------------------------------------

const std::vector<std::pair<QString, QStringList>> &tabelaPermissoes()
{
    // Built once and handed out by reference. Each first entry is also the column name read from
    // the SP_VER_PERMISSAO row, and the others must match objectNames in the main window. AUT_age
    // and AUT_Agenda are separate flags: the first covers mnuAgenda, the second
    // mnuAgendaTelefonica.
    static const std::vector<std::pair<QString, QStringList>> t = {
        {QStringLiteral("AUT_EMAIL"), {QStringLiteral("Command8"), QStringLiteral("mnuEmail")}},
        {QStringLiteral("AUT_REL"), {QStringLiteral("Command7"), QStringLiteral("mnuRelatorios"), QStringLiteral("tbRelatorio")}},
        {QStringLiteral("AUT_USER"), {QStringLiteral("mnuUsuarios")}},
        {QStringLiteral("AUT_CONF"), {QStringLiteral("mnuConfiguracoes"), QStringLiteral("tbcontrole")}},
        {QStringLiteral("AUT_BASE"), {QStringLiteral("mnuBaseDados"), QStringLiteral("tbbackup")}},
        {QStringLiteral("AUT_vin"), {QStringLiteral("Command3"), QStringLiteral("mnuVinculos")}},
        {QStringLiteral("AUT_STATS"), {QStringLiteral("Command6"), QStringLiteral("mnuEstatisticas")}},
        {QStringLiteral("AUT_age"), {QStringLiteral("Command4"), QStringLiteral("mnuAgenda"), QStringLiteral("tbAgenda"), QStringLiteral("Grid_tipo_evento")}},
        {QStringLiteral("AUT_Fin"), {QStringLiteral("Command9"), QStringLiteral("mnuFinanceiro")}},
        {QStringLiteral("AUT_MAT"), {QStringLiteral("mnuBensMateriais")}},
        {QStringLiteral("AUT_Con"), {QStringLiteral("Command5"), QStringLiteral("mnuContatos")}},
        {QStringLiteral("AUT_Agenda"), {QStringLiteral("Command2"), QStringLiteral("mnuAgendaTelefonica")}},
        {QStringLiteral("AUT_cad"), {QStringLiteral("Command1"), QStringLiteral("mnuEmpresas"), QStringLiteral("mnuPessoas"),
                                     QStringLiteral("mnuGrau"), QStringLiteral("mnuLocalVotacao"), QStringLiteral("mnuProfissoes"),
                                     QStringLiteral("mnuTabelas"), QStringLiteral("tbCadastro")}},
    };
    return t;
}

void Aplica_Permissoes()
{
    // Without a main window there is nothing to close, so the call does nothing.
    if (Frm_Principal *p = Frm_Principal::instancia())
        Aplica_Permissoes(*p);
}

// Works by refusal: a control is disabled unless its flag is proved true. It never enables one, so
// running it again for a user with more rights gives nothing back.
void Aplica_Permissoes(Frm_Principal &principal)
{
    db::Recordset rs;
    // Stays false both when the read fails and when the user has no row. Either way the loop below
    // finds no permission and disables the controls of the whole table.
    bool temLinha = false;
    try {
        rs = Db_Principal().query(QStringLiteral("SP_VER_PERMISSAO"))
                 .setText(QStringLiteral("Puser"), sessao().Usuario_Logado)
                 .open();
        temLinha = rs.RecordCount() > 0;
    } catch (const db::DbError &e) {
        // Every area stays closed; the user is told why rather than left guessing.
        ui::msgBox(e.ocupada() ? e.message()
                               : QStringLiteral("Não foi possível ler as permissões do usuário.\n") + e.message(),
                   ui::Icone::Critico);
    }
    for (const auto &[flag, controles] : tabelaPermissoes()) {
        // Each flag has its own try, so one that cannot be read counts as refused and the loop
        // still reaches the rest. A null flag is refused too.
        bool permitido = false;
        if (temLinha) {
            try {
                permitido = !rs.isNull(flag) && rs.yesNo(flag);
            } catch (const db::DbError &) {
            }
        }
        if (permitido)
            continue;
        // For example, a false AUT_Con disables Command5 and mnuContatos and leaves the other
        // areas as they are.
        for (const QString &nome : controles)
            principal.desabilitar(nome);
        // The agenda also has a switch of its own in the main window. The comparison is
        // case-sensitive, so this text must stay spelled as in tabelaPermissoes().
        if (flag == QLatin1String("AUT_age"))
            principal.agendaPermitida = false;
    }
}

// ---- Frm_Inicial ---------------------------------------------------------------------

Frm_Inicial::Frm_Inicial(QWidget *parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Tool)
{
    setObjectName(QStringLiteral("Frm_Inicial"));
    // Must come before the labels, which are placed from width() and height().
    setFixedSize(ui::twips(5835), ui::twips(2970));
    setAutoFillBackground(true);

    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    QFont f = lblStatus->font();
    f.setBold(true);
    lblStatus->setFont(f);
    lblStatus->setStyleSheet(QStringLiteral("color: #FFFFC0; background: transparent;"));
    lblStatus->setGeometry(16, height() - 36, width() - 32, 24);

    auto *titulo = new QLabel(QStringLiteral("JOV - Jovitra Plus"), this);
    titulo->setObjectName(QStringLiteral("lblTitulo"));
    QFont ft = titulo->font();
    ft.setBold(true);
    ft.setPointSize(20);
    titulo->setFont(ft);
    titulo->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    titulo->setAlignment(Qt::AlignCenter);
    titulo->setGeometry(0, height() / 2 - 40, width(), 48);

    Timer1 = new ui::Temporizador(this, 1000);
    Timer2 = new ui::Temporizador(this, 1000);
    connect(Timer1, &ui::Temporizador::timeout, this, &Frm_Inicial::timer1);
    connect(Timer2, &ui::Temporizador::timeout, this, &Frm_Inicial::timer2);

    // The start-up window answers no key: only the finished start-up or the end of the
    // program takes it away.
    ui::EsquemaTeclas::instalar(this, ui::Teclas{});

    ui::Centraliza_Form(this);
    // Started last, when both timers are connected and the window is complete. Timer2 waits until
    // timer1() starts it.
    Timer1->start();
}

void Frm_Inicial::reject()
{
    // encerrarPrograma() may itself close this window and come back here, so the end is requested
    // only if it is not already under way.
    if (!ui::programaEncerrando())
        ui::encerrarPrograma();
    QDialog::reject();
}

void Frm_Inicial::changeEvent(QEvent *e)
{
    QDialog::changeEvent(e);
    // Reads the colour again whenever the window becomes active. setPalette() raises a palette
    // change, not an activation change, so this branch does not call itself.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        const Config c = lerConfig();
        if (c.existe) {
            QPalette p = palette();
            p.setColor(QPalette::Window, ui::corVB(c.cor));
            setPalette(p);
        }
    }
}

void Frm_Inicial::paintEvent(QPaintEvent *e)
{
    QDialog::paintEvent(e);
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    // The base is the palette colour set by changeEvent(), so the gradient follows the configured
    // colour: lighter at the top, darker at the bottom.
    const QColor base = palette().color(QPalette::Window);
    g.setColorAt(0, base.lighter(140));
    g.setColorAt(1, base.darker(130));
    p.fillRect(rect(), g);
    p.setPen(QColor(255, 255, 255, 90));
    // drawRect() with a one-pixel pen reaches one pixel past the rectangle's width and height.
    // Without the -1 the right and bottom lines would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void Frm_Inicial::timer1()
{
    // Stopped first, so the timer cannot fire again while the login window is open.
    Timer1->stop();
    CursorOcupado cursor;
    const Config c = lerConfig();
    // Only an existing row with a true login flag skips the login window. On that path neither the
    // session nor the permissions are touched here.
    if (!(c.existe && c.login)) {
        auto *login = ui::Janelas::obter<Frm_Senha>();
        lblStatus->setText(QStringLiteral("Requisitando Autorização ..."));
        const int r = ui::Janelas::exibir(login);
        // The program can be ending even when the window's result looks accepted, so both are
        // checked. Returning here leaves Timer2 stopped, and the start-up window is never
        // accepted.
        if (r != QDialog::Accepted || ui::programaEncerrando()) {
            if (!ui::programaEncerrando())
                ui::encerrarPrograma();
            return;
        }
        lblStatus->setText(QStringLiteral("Autenticando Usuário e Senha..."));
    }
    Timer2->start();
}

void Frm_Inicial::timer2()
{
    // Stopped so that the closing step runs once.
    Timer2->stop();
    if (Frm_Principal *p = Frm_Principal::instancia()) {
        p->painelStatus(1)->setText(QStringLiteral("Usuário : ") + sessao().Login_Usuario + QStringLiteral("  "));
        p->painelStatus(2)->setText(QStringLiteral("Nível : ") + sessao().Nivel_Usuario);
        p->painelStatus(3)->setText(QStringLiteral("Base: ") + QDir::toNativeSeparators(bases().Caminho_Base));
    }
    // Comes before the tips are looked up, so the start-up window is already finished when
    // Frm_dicas opens.
    accept();
    bool dicas = false;
    try {
        auto rs = Db_Principal().openSql(QStringLiteral("SELECT * FROM tab_dicas"));
        dicas = rs.RecordCount() > 0 && rs.yesNo(QStringLiteral("proxima"));
    } catch (const db::DbError &) {
    }
    // A missing row or a failed read leaves `dicas` false: the tips are optional and never hold up
    // the start.
    if (dicas)
        ui::Janelas::abrir(QStringLiteral("Frm_dicas"));
}

// ---- Frm_Senha -----------------------------------------------------------------------

Frm_Senha::Frm_Senha(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Frm_Senha"));
    setWindowTitle(QStringLiteral("Login"));

    auto *titulo = new QLabel(QStringLiteral("Login"), this);
    titulo->setObjectName(QStringLiteral("lblLogin"));
    QFont ft = titulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 6);
    titulo->setFont(ft);
    auto *sub = new QLabel(QStringLiteral("Acesso ao sistema através de senha"), this);
    sub->setObjectName(QStringLiteral("lblAcesso"));

    txtUser = new QLineEdit(this);
    txtUser->setObjectName(QStringLiteral("txtUser"));
    txtUser->setMaxLength(15);
    QFont fb = txtUser->font();
    fb.setBold(true);
    txtUser->setFont(fb);
    txtSenha = new QLineEdit(this);
    txtSenha->setObjectName(QStringLiteral("txtSenha"));
    // Same limit as the boxes of Frm_Troca_Senha, so a password set there can always be typed
    // here.
    txtSenha->setMaxLength(10);
    txtSenha->setEchoMode(QLineEdit::Password);
    // Both boxes and btnNSenha start closed. carregar() opens them once it has read at least one
    // user.
    txtUser->setEnabled(false);
    txtSenha->setEnabled(false);

    List4 = new ui::ListaOculta(this);
    List4->setObjectName(QStringLiteral("List4"));

    btnNSenha = botaoFigura(QStyle::SP_BrowserReload, QStringLiteral("btnNSenha"), QStringLiteral("Trocar a senha"), this);
    BtnCancelar = botaoFigura(QStyle::SP_DialogCancelButton, QStringLiteral("BtnCancelar"), QStringLiteral("Cancelar (F3)"), this);
    BtnOK = botaoFigura(QStyle::SP_DialogOkButton, QStringLiteral("BtnOK"), QStringLiteral("OK (F5)"), this);
    btnNSenha->setEnabled(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Usuário"), txtUser);
    form->addRow(QStringLiteral("Senha"), txtSenha);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnNSenha);
    botoes->addStretch();
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnOK);
    auto *lay = new QVBoxLayout(this);
    lay->addWidget(titulo);
    lay->addWidget(sub);
    lay->addSpacing(8);
    lay->addLayout(form);
    lay->addSpacing(8);
    lay->addLayout(botoes);
    // Taken after the layout is filled, since sizeHint() depends on it. The width is at least 340:
    // a hint of 300 x 220 becomes 340 x 220, and one of 400 x 220 stays.
    setFixedSize(sizeHint().expandedTo(QSize(340, 0)));

    connect(BtnOK, &QPushButton::clicked, this, &Frm_Senha::entrar);
    connect(BtnCancelar, &QPushButton::clicked, this, &Frm_Senha::cancelar);
    connect(btnNSenha, &QPushButton::clicked, this, &Frm_Senha::trocarSenha);

    ui::instalarDestaque(txtUser);
    ui::instalarDestaque(txtSenha);
    ui::ativarCompletar(txtUser, List4);

    ui::Teclas t;
    t.enter = [this] {
        // Moves on first, then logs in only if both boxes hold more than blanks. Enter after the
        // name therefore just goes to the next field, and Enter after the password submits.
        ui::proximoCampo(this);
        if (!txtUser->text().trimmed().isEmpty() && !txtSenha->text().trimmed().isEmpty())
            entrar();
        return true;
    };
    t.esc = [] {
        ui::encerrarPrograma();
        return true;
    };
    t.f3 = [this] {
        cancelar();
        return true;
    };
    t.f5 = [this] {
        entrar();
        return true;
    };
    ui::EsquemaTeclas::instalar(this, t);

    // Has to be last: it fills or enables txtUser, txtSenha, List4 and btnNSenha, and sets the
    // focus.
    carregar();
}

void Frm_Senha::carregar()
{
    CursorOcupado cursor;
    List4->limpar();
    try {
        auto nomes = Db_Principal().openSql(QStringLiteral("SELECT Usuario FROM Passwords ORDER BY Usuario"));
        if (nomes.RecordCount() > 0) {
            // The list begins with a blank entry ahead of the names, and rows with a null user are
            // left out.
            QStringList itens{QString()};
            for (; !nomes.EOF_(); nomes.MoveNext())
                if (!nomes.isNull(QStringLiteral("Usuario")))
                    itens << nomes.text(QStringLiteral("Usuario"));
            List4->definirItens(itens);
        }
        auto todos = Db_Principal().openSql(QStringLiteral("SELECT * FROM Passwords ORDER BY Usuario"));
        if (todos.RecordCount() > 0) {
            // The rows are sorted by name, so this is the last name in order. With ADMIN alone it
            // is ADMIN; with ADMIN and MARIA it is MARIA, and the boxes open blank.
            todos.MoveLast();
            const QString fabrica = senhaFabrica();
            if (todos.text(QStringLiteral("Usuario")) == QLatin1String("ADMIN")
                && db::verifyPassword(fabrica, todos.text(QStringLiteral("Senha")))) {
                // While ADMIN still has the factory password, both boxes are filled and locked,
                // and OK is enough to enter. Once that password is changed the check above fails
                // and the user types both.
                txtUser->setText(QStringLiteral("ADMIN"));
                txtSenha->setText(fabrica);
                txtUser->setEnabled(false);
                txtSenha->setEnabled(false);
            } else {
                txtUser->clear();
                txtSenha->clear();
                txtUser->setEnabled(true);
                txtSenha->setEnabled(true);
            }
            btnNSenha->setEnabled(true);
        }
    } catch (const db::DbError &e) {
        // The boxes stay closed: say why, or the window just looks dead.
        cursor.restaurar();
        ui::msgBox(e.ocupada() ? e.message() : QStringLiteral("Não foi possível ler os usuários.\n") + e.message(),
                   ui::Icone::Critico, QStringLiteral("Login..."));
    }
    // After a failure the cursor is already restored and this call does nothing.
    cursor.restaurar();
    ui::Centraliza_Form(this);
    // A disabled box cannot take the focus, so it goes to OK when the boxes are locked.
    if (txtUser->isEnabled())
        txtUser->setFocus();
    else
        BtnOK->setFocus();
}

void Frm_Senha::entrar()
{
    CursorOcupado cursor;
    const std::optional<db::Recordset> achado = lerUsuario(txtUser, &cursor);
    if (!achado)
        return;
    const db::Recordset &rs = *achado;
    if (!db::verifyPassword(txtSenha->text(), rs.text(QStringLiteral("Senha")))) {
        cursor.restaurar();
        ui::msgBox(QStringLiteral("Senha Inválida! Tente Novamente ..."), ui::Icone::Critico,
                   QStringLiteral("Password..."));
        // Only the password is cleared; the name stays for the next try.
        txtSenha->clear();
        ui::Foca_Controle(txtSenha);
        return;
    }
    Sessao &s = sessao();
    // The name is kept as typed, and timer2() shows it in the status bar. Usuario_Logado takes the
    // user's code instead, which is the key of the permission query.
    s.Login_Usuario = txtUser->text();
    s.Nivel_Usuario = rs.text(QStringLiteral("Nivel"));
    s.Nome_Usuario_Logado = rs.text(QStringLiteral("Nome_Usuario"));
    s.Usuario_Logado = rs.text(QStringLiteral("Cod_user"));
    Aplica_Permissoes();
    cursor.restaurar();
    // Gives timer1() the Accepted result it waits for.
    accept();
}

// The current password must be right before a new one can be set. Unlike entrar(), a wrong one is
// left in its box.
void Frm_Senha::trocarSenha()
{
    const std::optional<db::Recordset> rs = lerUsuario(txtUser);
    if (!rs)
        return;
    if (db::verifyPassword(txtSenha->text(), rs->text(QStringLiteral("Senha")))) {
        // The change window takes the user's name from txtUser, so this window must still exist
        // when that one is built.
        ui::Janelas::exibir(ui::Janelas::obter<Frm_Troca_Senha>());
        return;
    }
    ui::msgBox(QStringLiteral("Senha Inválida! Tente Novamente ..."), ui::Icone::Critico,
               QStringLiteral("Password..."));
    ui::Foca_Controle(txtSenha);
}

void Frm_Senha::cancelar() { ui::encerrarPrograma(); }

void Frm_Senha::reject()
{
    if (!ui::programaEncerrando())
        ui::encerrarPrograma();
    QDialog::reject();
}

void Frm_Senha::senhaTrocada()
{
    // Enabled before setFocus(), because the box may still be locked from the factory-password
    // case. The name box is left as it is, and the user logs in with the new password.
    txtSenha->setEnabled(true);
    txtSenha->clear();
    txtSenha->setFocus();
}

// ---- Frm_Troca_Senha -----------------------------------------------------------------

Frm_Troca_Senha::Frm_Troca_Senha(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("Frm_Troca_Senha"));
    setWindowTitle(QStringLiteral("Troca de Senha"));
    lblUser = new QLabel(this);
    lblUser->setObjectName(QStringLiteral("lblUser"));
    QFont fb = lblUser->font();
    fb.setBold(true);
    lblUser->setFont(fb);
    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    for (QLineEdit *t : {Text1, Text2}) {
        t->setEchoMode(QLineEdit::Password);
        t->setMaxLength(10);
    }
    BtnOK = botaoFigura(QStyle::SP_DialogOkButton, QStringLiteral("BtnOK"), QStringLiteral("OK"), this);
    BtnCancelar = botaoFigura(QStyle::SP_DialogCancelButton, QStringLiteral("BtnCancelar"), QStringLiteral("Cancelar"), this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Usuário"), lblUser);
    form->addRow(QStringLiteral("Nova Senha"), Text1);
    form->addRow(QStringLiteral("Confirme a Senha"), Text2);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnCancelar);
    botoes->addWidget(BtnOK);
    auto *lay = new QVBoxLayout(this);
    lay->addLayout(form);
    lay->addLayout(botoes);
    setFixedSize(sizeHint().expandedTo(QSize(300, 0)));

    connect(BtnOK, &QPushButton::clicked, this, &Frm_Troca_Senha::confirmar);
    // Plain QDialog::reject: cancelling closes only this window and returns to the login, without
    // ending the program.
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    ui::instalarDestaque(Text1);
    ui::EsquemaTeclas::instalar(this, ui::Teclas::padrao(this));

    ui::Centraliza_Form(this);
    // This label is more than display: confirmar() uses its text as the key of the row to update.
    if (auto *login = ui::Janelas::existente<Frm_Senha>())
        lblUser->setText(login->txtUser->text());
}

void Frm_Troca_Senha::confirmar()
{
    const QString titulo = QStringLiteral("Troca de Senha...");
    // Blanks are trimmed only for this test. The password is compared and hashed exactly as typed,
    // outer spaces included.
    if (Text1->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher o campo Nova senha"), ui::Icone::Critico, titulo);
        ui::Foca_Controle(Text1);
        return;
    }
    if (Text2->text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher o campo Confirme a senha"), ui::Icone::Critico, titulo);
        ui::Foca_Controle(Text2);
        return;
    }
    if (Text1->text() != Text2->text()) {
        ui::msgBox(QStringLiteral("Senha não Confere! Re-entre novamente..."), ui::Icone::Critico, titulo);
        ui::Foca_Controle(Text1);
        return;
    }
    db::WriteResult r;
    try {
        r = Db_Principal().query(QStringLiteral("SP_ALTERA_SENHA"))
                .setText(QStringLiteral("pSenha"), db::hashPassword(Text1->text()))
                .setText(QStringLiteral("Pusuario"), lblUser->text())
                .execute(db::WriteMode::Lenient);
    } catch (const db::DbError &e) {
        // Turns the exception into a failed result, so the check below handles both kinds of
        // failure.
        r.ok = false;
        r.error = e.message();
    }
    // Exactly one row must change. If the user's row no longer exists the count is 0, and the
    // window stays open with the message instead of reporting success.
    if (!r.ok || r.rowsChanged != 1) {
        ui::msgBox(QStringLiteral("Não foi possível alterar a senha."), ui::Icone::Critico, titulo);
        ui::Foca_Controle(Text1);
        return;
    }
    // Closed before the login window is told, so that the focus set by senhaTrocada() is not held
    // back by this window.
    accept();
    if (auto *login = ui::Janelas::existente<Frm_Senha>())
        login->senhaTrocada();
}

}  // namespace jov
