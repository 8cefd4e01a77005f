// The person window's jumps to the windows of the relationships area (a new agenda entry,
// the contacts and the links of the person), opened by window name, and the "changed since
// loading" state that guards unsaved typing against a jump that would replace or close it.
#include "Frm_Eleitor.h"
#include "Controles.h"

#include "pesquisa/Pesquisa.h"
#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace jov::registry {

using namespace detalhe;

void Frm_Eleitor::ligarSaltos()
{
    connect(Command1, &QAbstractButton::clicked, this, &Frm_Eleitor::saltarAgenda);
    connect(Command4, &QAbstractButton::clicked, this, &Frm_Eleitor::saltarContatos);
    connect(Command3, &QAbstractButton::clicked, this, &Frm_Eleitor::saltarVinculos);

    // What the user types, picks or ticks marks the window changed; what the window writes
    // itself (loading, clearing, a tab reading its rows) does not.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        connect(e, &QLineEdit::textEdited, this, &Frm_Eleitor::marcarAlterado);
    for (QComboBox *c : findChildren<QComboBox *>())
        connect(c, &QComboBox::activated, this, &Frm_Eleitor::marcarAlterado);
    for (QCheckBox *c : findChildren<QCheckBox *>())
        connect(c, &QAbstractButton::clicked, this, &Frm_Eleitor::marcarAlterado);
    for (QRadioButton *o : findChildren<QRadioButton *>())
        connect(o, &QAbstractButton::clicked, this, &Frm_Eleitor::marcarAlterado);
    // A photo taken or picked ticks the photo box without a click.
    connect(CK_Foto, &QCheckBox::toggled, this, &Frm_Eleitor::marcarAlterado);
    for (QPlainTextEdit *t : findChildren<QPlainTextEdit *>())
        connect(t, &QPlainTextEdit::textChanged, this, [this, t] {
            if (t->hasFocus())
                marcarAlterado();
        });
}

void Frm_Eleitor::marcarAlterado()
{
    if (!carregando_ && semMarcar_ == 0)
        alterado_ = true;
}

bool Frm_Eleitor::alteradoDesdeCarga() const
{
    return alterado_ || dependentesAlterados || bensAlterados;
}

bool Frm_Eleitor::podeDescartar()
{
    if (!alteradoDesdeCarga())
        return true;
    return ui::msgBox(QStringLiteral("Existem alterações não gravadas no cadastro. Deseja descartá-las?"),
                      ui::Icone::Pergunta, QString(), ui::Botoes::SimNao)
           == ui::Resposta::Sim;
}

void Frm_Eleitor::saltarAgenda()
{
    ui::ignorandoFalhas([this] {
        QDialog *alvo = ui::Janelas::paraExibir(QStringLiteral("Frm_Agenda_Inclui"));
        if (!alvo)
            return;  // not part of this program, or already open below (refused)
        if (QWidget *r = alvo->findChild<QWidget *>(QStringLiteral("Txt_Responsavel")))
            r->setProperty("text", texto(Txt_Nome));
        ui::Janelas::exibir(alvo);
    });
}

void Frm_Eleitor::saltarContatos()
{
    ui::ignorandoFalhas([this] {
        QDialog *alvo = ui::Janelas::obter(QStringLiteral("Frm_Relacionamentos"));
        if (!alvo || ui::Janelas::naPilha(alvo))
            return;  // open lower in the stack: nothing happens, and what it holds stays
        if (!texto(Txt_Nome).trimmed().isEmpty()) {
            if (QWidget *c = alvo->findChild<QWidget *>(QStringLiteral("Txtcod")))
                c->setProperty("text", texto(Txtcod));
            executarSaida(2, alvo);
        }
        ui::Janelas::exibir(alvo);
    });
}

void Frm_Eleitor::saltarVinculos()
{
    QDialog *alvo = nullptr;
    ui::ignorandoFalhas([&] { alvo = ui::Janelas::obter(QStringLiteral("Frm_Vinculos")); });
    if (!alvo)
        return;
    // Open lower in the stack, the links window is uncovered by closing this window.
    const bool porBaixo = ui::Janelas::pilha().contains(alvo);
    if (porBaixo && !podeDescartar())
        return;
    const QString nome = texto(Txt_Nome).trimmed();
    ui::ignorandoFalhas([&] {
        if (!nome.isEmpty())
            QMetaObject::invokeMethod(alvo, "mostrarPessoa", Q_ARG(QString, nome), Q_ARG(qlonglong, codigo_));
    });
    if (porBaixo) {
        close();
        return;
    }
    ui::ignorandoFalhas([&] { ui::Janelas::exibir(alvo); });
}

}  // namespace jov::registry
