/*
 * Builds the option buttons and figures for the relationships and agenda windows, and opens a new
 * agenda entry for a given person. The widgets belong to the parent passed in, which deletes them,
 * and carry an object name by which findChild can reach them.
 */
#include "RelacoesComum.h"

#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/QuindleButton.h"

#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QRadioButton>

namespace jov::relationships {

QRadioButton *opcao(QWidget *pai, const char *nome, const QString &texto)
{
    auto *o = new QRadioButton(texto, pai);
    o->setObjectName(QLatin1String(nome));
    return o;
}

QRadioButton *opcao(QWidget *pai, const char *nome, const QString &texto, quint32 cor)
{
    auto *o = opcao(pai, nome, texto);
    QPalette p = o->palette();
    p.setColor(QPalette::WindowText, ui::corVB(cor));
    o->setPalette(p);
    return o;
}

QLabel *figura(QWidget *pai, const char *nome, quint32 cor, int pontos)
{
    auto *l = new QLabel(QStringLiteral("0"), pai);
    l->setObjectName(QLatin1String(nome));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(pontos);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ui::corVB(cor));
    l->setPalette(p);
    return l;
}

void negrito(QWidget *w, bool sim)
{
    QFont f = w->font();
    f.setBold(sim);
    w->setFont(f);
}

void novoAgendamento(const QString &nome)
{
    QDialog *alvo = ui::Janelas::paraExibir(QStringLiteral("Frm_Agenda_Inclui"));
    if (!alvo)
        return;
    // The box is found by name and written through its property, so the entry window's class is
    // not needed here. If it is not found, the window still opens, without the person.
    if (QWidget *r = alvo->findChild<QWidget *>(QStringLiteral("Txt_Responsavel")))
        r->setProperty("text", nome);
    ui::Janelas::exibir(alvo);
}

}  // namespace jov::relationships
