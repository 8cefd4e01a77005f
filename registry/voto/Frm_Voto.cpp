/*
 * Shows and edits one person's vote status, and jumps from there to other windows that deal with
 * the same person. A caller fills the hidden code box and runs its leave step, which loads the
 * name, the observation and the status; salvar writes the status and observation and then
 * publishes them in the shared Voto_Informado, Voto_Escolhido and Obs_Voto. With an empty code
 * nothing is written, and those three values are the whole result. The jump buttons go through
 * saltar, which finds a Preparo for the target in a table common to all instances and lets it fill
 * the target before display.
 */
#include "Frm_Voto.h"

#include "Rivo_Text.h"
#include "Voto.h"
#include "db/Base.h"
#include "pesquisa/Pesquisa.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QVBoxLayout>

namespace jov::registry {
namespace {

// The table lives inside the function so that it is built on first use. A definirPreparo call made
// during program start therefore finds it ready, whatever order the source files initialise in.
QMap<QString, Frm_Voto::Preparo> &preparos()
{
    static QMap<QString, Frm_Voto::Preparo> p;
    return p;
}

// Reaches the control by object name, so the target's class need not be known here. A combo box
// has no "text" property and takes setCurrentText; other controls are written through the
// property. A name that is not found is ignored.
void escreverTexto(QWidget *alvo, const char *campo, const QString &texto)
{
    QWidget *w = alvo->findChild<QWidget *>(QLatin1String(campo));
    if (auto *c = qobject_cast<QComboBox *>(w))
        c->setCurrentText(texto);
    else if (w)
        w->setProperty("text", texto);
}

// The person window and the contacts window take the code and run their code box's leave
// step, the same step the person search runs (modes 1 and 2).
Frm_Voto::Preparo porCodigo(int modo)
{
    return [modo](QWidget *alvo, const QString &, qint64 codigo) {
        // Zero means that no person was found; the target then gets neither a code nor a leave
        // step.
        if (!codigo)
            return;
        escreverTexto(alvo, "Txtcod", QString::number(codigo));
        executarSaida(modo, alvo);
    };
}

// Registered entries are looked up first, so definirPreparo can replace the built-in fillings
// below as well as add new windows. A window known to neither gives an empty function, which
// saltar tests before calling.
Frm_Voto::Preparo preparo(const QString &janela)
{
    if (auto it = preparos().constFind(janela); it != preparos().constEnd())
        return *it;
    if (janela == QLatin1String("Frm_Eleitor"))
        return porCodigo(1);
    if (janela == QLatin1String("Frm_Relacionamentos"))
        return porCodigo(2);
    if (janela == QLatin1String("Frm_Agenda_Inclui"))
        return [](QWidget *alvo, const QString &nome, qint64) { escreverTexto(alvo, "Txt_Responsavel", nome); };
    if (janela == QLatin1String("Frm_Vinculos"))
        return [](QWidget *alvo, const QString &nome, qint64) { escreverTexto(alvo, "Cbo_Eleitor", nome); };
    return {};
}

QRadioButton *opcao(QWidget *pai, const char *nome, const QString &texto, quint32 cor)
{
    auto *o = new QRadioButton(texto, pai);
    o->setObjectName(QLatin1String(nome));
    QFont f = o->font();
    f.setBold(true);
    f.setPointSize(12);
    o->setFont(f);
    QPalette p = o->palette();
    // The colour is ordered blue, green, red: 0x80FF has blue 00, green 80 and red FF, which gives
    // orange.
    p.setColor(QPalette::WindowText, ui::corVB(cor));
    o->setPalette(p);
    return o;
}

}  // namespace

// A second call for the same window replaces the first. Open vote windows see the change too,
// since saltar consults the table at each jump.
void Frm_Voto::definirPreparo(const QString &janela, Preparo preparar)
{
    preparos()[janela] = std::move(preparar);
}

Frm_Voto::Frm_Voto(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Voto"), QStringLiteral("Status de votos"));
    setFixedSize(ui::twips(6615), ui::twips(4215));

    auto *lay = new QVBoxLayout(this);
    Txt_Nome = new Rivo_Text(this);
    Txt_Nome->setObjectName(QStringLiteral("Txt_Nome"));
    Txt_Nome->setALABEL(QStringLiteral("Nome"));
    Txt_Nome->setToolTipText(QStringLiteral("Nome do Funcionário"));
    QFont fn = Txt_Nome->Font();
    fn.setBold(true);
    fn.setPointSize(12);
    Txt_Nome->setBoxFont(fn);
    Txt_Nome->setBackColor(ui::corVB(0x808080));
    // Disabled against typing; the name comes from the caller or from the code's leave step.
    Txt_Nome->setEnabled(false);
    lay->addWidget(Txt_Nome);

    auto *meio = new QHBoxLayout;
    auto *quadro = new QGroupBox(QStringLiteral("Situação do VOTO"), this);
    quadro->setObjectName(QStringLiteral("Frame1"));
    auto *ql = new QVBoxLayout(quadro);
    Opt_certo = opcao(quadro, "Opt_certo", QStringLiteral("Certo"), 0xC000);
    Opt_nao = opcao(quadro, "Opt_nao", QStringLiteral("Não"), 0xFF);
    Opt_incerto = opcao(quadro, "Opt_incerto", QStringLiteral("Incerto"), 0x80FF);
    Opt_emaberto = opcao(quadro, "Opt_emaberto", QStringLiteral("Em aberto"), 0x808080);
    for (QRadioButton *o : {Opt_certo, Opt_nao, Opt_incerto, Opt_emaberto})
        ql->addWidget(o);
    // The window opens on "Certo"; a stored status replaces it when the person has one.
    Opt_certo->setChecked(true);
    meio->addWidget(quadro);

    auto *obs = new QVBoxLayout;
    auto *rotulo = new QHBoxLayout;
    rotulo->addWidget(new QLabel(QStringLiteral("Motivo / Descrição"), this));
    rotulo->addStretch();
    Lbl_cont = new QLabel(QString::number(kMaxObs), this);
    Lbl_cont->setObjectName(QStringLiteral("Lbl_cont"));
    rotulo->addWidget(Lbl_cont);
    obs->addLayout(rotulo);
    Txtobs = new QPlainTextEdit(this);
    Txtobs->setObjectName(QStringLiteral("Txtobs"));
    Txtobs->setToolTip(QStringLiteral("Observações"));
    Txtobs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character in the observation.
    Txtobs->setTabChangesFocus(true);
    QPalette po = Txtobs->palette();
    po.setColor(QPalette::Base, ui::corVB(0xFFC0C0));
    Txtobs->setPalette(po);
    obs->addWidget(Txtobs);
    meio->addLayout(obs, 1);
    lay->addLayout(meio, 1);

    auto *saltos = new QHBoxLayout;
    auto botao = [this](QHBoxLayout *l, const char *nome, const QString &titulo, const QString &dica) {
        auto *b = new ui::QuindleButton(titulo, this);
        b->setObjectName(QLatin1String(nome));
        b->setToolTip(dica);
        l->addWidget(b);
        return b;
    };
    Command2 = botao(saltos, "Command2", QStringLiteral("Agenda"), QStringLiteral("Pula para a tela de agendamento"));
    Command1 = botao(saltos, "Command1", QStringLiteral("Cadastro"), QStringLiteral("Pula para a tela de cadastro"));
    Command4 = botao(saltos, "Command4", QStringLiteral("Contatos"), QStringLiteral("Pula para a tela de contatos"));
    Command3 = botao(saltos, "Command3", QStringLiteral("Vínculos"), QStringLiteral("Pula para a tela de vínculos"));
    saltos->addStretch();
    BT_salvar = botao(saltos, "BT_salvar", QStringLiteral("Salvar"), QStringLiteral("Salvar (F5)"));
    BT_cancelar = botao(saltos, "BT_cancelar", QStringLiteral("Cancela"), QStringLiteral("Cancela (F3)"));
    BT_Sair = botao(saltos, "BT_Sair", QStringLiteral("Sair"), QStringLiteral("Sair (ESC)"));
    lay->addLayout(saltos);

    // Sits outside the layout and stays hidden: it only carries the person's code between the
    // caller, the leave step, salvar and cancelar.
    Txt_id_Eleitor = new QLineEdit(this);
    Txt_id_Eleitor->setObjectName(QStringLiteral("Txt_id_Eleitor"));
    Txt_id_Eleitor->hide();

    connect(Txtobs, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Txtobs->toPlainText();
        // Typed, pasted and loaded text all arrive here and are cut alike. With 260 characters the
        // first 255 stay and the counter shows 0.
        if (t.size() > kMaxObs) {
            // setPlainText would raise textChanged again from inside this handler. The blocker
            // holds that back until the block ends, and the counter is then updated once.
            const QSignalBlocker b(Txtobs);
            Txtobs->setPlainText(t.left(kMaxObs));
            // Replacing the text puts the cursor at the start, so it is moved back to the end for
            // further typing.
            Txtobs->moveCursor(QTextCursor::End);
        }
        Lbl_cont->setText(QString::number(kMaxObs - Txtobs->toPlainText().size()));
    });
    connect(BT_salvar, &QPushButton::clicked, this, &Frm_Voto::salvar);
    connect(BT_cancelar, &QPushButton::clicked, this, &Frm_Voto::cancelar);
    connect(BT_Sair, &QPushButton::clicked, this, &QDialog::close);
    connect(Command2, &QPushButton::clicked, this, [this] { saltar(QStringLiteral("Frm_Agenda_Inclui")); });
    connect(Command1, &QPushButton::clicked, this, [this] { saltar(QStringLiteral("Frm_Eleitor")); });
    connect(Command4, &QPushButton::clicked, this, [this] { saltar(QStringLiteral("Frm_Relacionamentos")); });
    connect(Command3, &QPushButton::clicked, this, [this] { saltar(QStringLiteral("Frm_Vinculos")); });

    ui::Teclas t = ui::Teclas::padrao(this);
    t.f3 = [this] {
        cancelar();
        return true;
    };
    t.f5 = [this] {
        salvar();
        return true;
    };
    ui::EsquemaTeclas::instalar(this, t);

    // The rights are read once, while the window is built; a right changed later does not reach
    // these buttons.
    Command1->setEnabled(Verifica_Permissao(QStringLiteral("AUT_cad"), false));
    Command4->setEnabled(Verifica_Permissao(QStringLiteral("AUT_Con"), false));
    Command2->setEnabled(Verifica_Permissao(QStringLiteral("AUT_age"), false));
    Command3->setEnabled(Verifica_Permissao(QStringLiteral("AUT_vin"), false));
    ui::Centraliza_Form(this);
}

// The options share one parent and exclude each other, so checking one clears the rest. A code
// outside the four leaves the current choice as it is.
void Frm_Voto::escolher(int tipo)
{
    switch (tipo) {
    case Voto_Em_Aberto: Opt_emaberto->setChecked(true); break;
    case Voto_Incerto: Opt_incerto->setChecked(true); break;
    case Voto_Certo: Opt_certo->setChecked(true); break;
    case Voto_Nao: Opt_nao->setChecked(true); break;
    default: break;
    }
}

// "Em aberto" has no test of its own: it is the answer whenever none of the other three is
// checked.
int Frm_Voto::escolhido() const
{
    if (Opt_certo->isChecked())
        return Voto_Certo;
    if (Opt_nao->isChecked())
        return Voto_Nao;
    if (Opt_incerto->isChecked())
        return Voto_Incerto;
    return Voto_Em_Aberto;
}

void Frm_Voto::Txt_id_Eleitor_LostFocus()
{
    bool ok = false;
    const qint64 codigo = Txt_id_Eleitor->text().trimmed().toLongLong(&ok);
    // An empty or non-numeric code stops here with the fields untouched, so a name set by the
    // caller stays for a person not yet saved.
    if (!ok)
        return;
    std::optional<SituacaoVoto> s;
    try {
        s = lerSituacaoVoto(codigo);
    } catch (const db::DbError &) {
        return;
    }
    if (!s)
        return;
    Txt_Nome->setText(s->nome);
    // A null observation leaves the text already in the box, while a stored empty one clears it.
    if (!s->obsNula)
        Txtobs->setPlainText(s->obs);
    escolher(s->tipo);
}

bool Frm_Voto::salvar()
{
    const QString obs = Txtobs->toPlainText().trimmed();
    const int tipo = escolhido();
    const QString cod = Txt_id_Eleitor->text().trimmed();
    // Without a code there is no row to write, so neither the database nor a right is consulted
    // and the values are only handed back.
    if (!cod.isEmpty()) {
        bool ok = false;
        const qint64 codigo = cod.toLongLong(&ok);
        if (!ok)
            return false;
        try {
            // Whether a row is already stored decides the right needed: change for an existing
            // one, insert for a new one. A failure of this read is reported like a failed write.
            const bool existe = lerSituacaoVoto(codigo).has_value();
            if (!Verifica_Permissao(existe ? QStringLiteral("AUT_Cad_ALT") : QStringLiteral("AUT_Cad_inc")))
                return false;
            gravarSituacaoVoto(codigo, tipo, obs);
        } catch (const db::DbError &) {
            ui::msgBox(QStringLiteral("Não foi possível gravar a situação do voto."), ui::Icone::Critico);
            return false;
        }
    }
    // Reached only after a successful write or with no code. Every refusal above returns earlier,
    // so the shared values keep their former contents and the window stays open.
    Voto_Informado = true;
    Voto_Escolhido = tipo;
    Obs_Voto = obs;
    close();
    return true;
}

// With the code gone, a later salvar only hands its values back. The option buttons keep their
// choice, and clearing the text brings the counter back to 255.
void Frm_Voto::cancelar()
{
    Txt_Nome->setText(QString());
    Txtobs->clear();
    Txt_id_Eleitor->clear();
}

void Frm_Voto::saltar(const QString &janela)
{
    if (!ui::Janelas::existente(janela) && !ui::Janelas::registrada(janela))
        return;  // that window is not part of this program yet
    // A target open lower in the stack is refused and keeps what it shows.
    QDialog *alvo = ui::Janelas::paraExibir(janela);
    if (!alvo)
        return;
    // The code is looked up from the name on display, and the first row found is taken. No match
    // or a failed read leaves it at 0; the target still opens, and a Preparo that needs only the
    // name still works.
    const QString nome = Txt_Nome->Text().trimmed();
    qint64 codigo = 0;
    try {
        db::Recordset rs = Db_Principal().query(QStringLiteral("SP_Eleitor_Consulta_nome"))
                               .setText(QStringLiteral("Pnome"), nome).open();
        if (rs.RecordCount() > 0) {
            rs.MoveFirst();
            codigo = rs.integer(QStringLiteral("Cod_eleitor"));
        }
    } catch (const db::DbError &) {
    }
    // The target is filled before it is displayed, so it appears with the person already in it.
    if (Preparo p = preparo(janela))
        p(alvo, nome, codigo);
    ui::Janelas::exibir(alvo);
}

}  // namespace jov::registry
