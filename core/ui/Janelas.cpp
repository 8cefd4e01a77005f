/*
 * Keeps one program-wide record of the open dialogs and of the modal stack, both as guarded
 * pointers that turn null when a dialog is destroyed. Opening by name looks for a registered
 * window first, then asks its factory for a new one, and exibir() pushes it on the stack, blocks
 * until it closes, pops it and normally destroys it. The scripted display at the end takes the
 * place of exec() for as long as it lives, so the same path runs without blocking.
 */
#include "Janelas.h"

#include "Encerramento.h"
#include "Mensagens.h"
#include "Relogio.h"

#include <QCoreApplication>
#include <QHash>

namespace jov::ui {
namespace {

struct Estado {
    QPointer<QWidget> principal;
    QHash<QString, Janelas::Fabrica> fabricas;   // key: lower-case name
    QList<QPointer<QDialog>> abertas;
    QList<QPointer<QDialog>> pilha;
    Janelas::Exibidor exibidor;
};

Estado &estado()
{
    // Built on first use, so factories registered by static objects in other source files find it
    // ready whatever the order of initialization.
    static Estado e;
    return e;
}

// A null QPointer equals every entry whose dialog was destroyed, so this drops exactly the dead
// ones.
void limpar(QList<QPointer<QDialog>> &l) { l.removeAll(QPointer<QDialog>()); }

// The windows of `l` still alive, in order.
QList<QDialog *> vivas(QList<QPointer<QDialog>> &l)
{
    limpar(l);
    QList<QDialog *> v;
    for (const auto &d : l)
        v.append(d);
    return v;
}

const char *kEscondida = "jov_escondida";

}  // namespace

QWidget *Janelas::principal() { return estado().principal; }
void Janelas::definirPrincipal(QWidget *janela) { estado().principal = janela; }

void Janelas::registrar(const QString &nome, Fabrica fabrica)
{
    // The lower-case key makes "Frm_Empresa" and "frm_empresa" one window; registering a name
    // again replaces its factory.
    estado().fabricas.insert(nome.toLower(), std::move(fabrica));
}

bool Janelas::registrada(const QString &nome) { return estado().fabricas.contains(nome.toLower()); }

QDialog *Janelas::procurar(const std::function<bool(QDialog *)> &teste)
{
    auto &e = estado();
    limpar(e.abertas);
    for (const auto &d : e.abertas)
        if (teste(d))
            return d;
    return nullptr;
}

QDialog *Janelas::existente(const QString &nome)
{
    return procurar([&](QDialog *d) { return d->objectName().compare(nome, Qt::CaseInsensitive) == 0; });
}

QDialog *Janelas::obter(const QString &nome)
{
    if (QDialog *d = existente(nome))
        return d;
    auto it = estado().fabricas.constFind(nome.toLower());
    if (it == estado().fabricas.constEnd())
        return nullptr;
    QDialog *d = (*it)(principal());
    if (!d)
        return nullptr;
    // A nameless window would never be found by existente(nome), and the next call would create a
    // second one.
    if (d->objectName().isEmpty())
        d->setObjectName(nome);
    adotar(d);
    return d;
}

void Janelas::adotar(QDialog *janela)
{
    if (!janela)
        return;
    auto &e = estado();
    limpar(e.abertas);
    if (!e.abertas.contains(janela))
        e.abertas.append(janela);
}

bool Janelas::naPilha(const QDialog *janela)
{
    if (!janela)
        return false;
    for (const auto &d : estado().pilha)
        if (d == janela)
            return true;
    return false;
}

void Janelas::recusar(const QDialog *janela)
{
    if (!janela)
        return;
    msgBox(QStringLiteral("A janela %1 já está aberta; feche as janelas acima dela.").arg(janela->windowTitle().trimmed()),
           Icone::Informacao);
}

QDialog *Janelas::paraExibir(const QString &nome)
{
    QDialog *d = existente(nome);
    if (d && naPilha(d)) {
        recusar(d);
        return nullptr;
    }
    return d ? d : obter(nome);
}

int Janelas::exibir(QDialog *janela)
{
    if (!janela || programaEncerrando())
        return QDialog::Rejected;
    if (naPilha(janela)) {
        // Showing it again would run a second modal loop of the same window.
        recusar(janela);
        return QDialog::Rejected;
    }
    auto &e = estado();
    adotar(janela);
    janela->setModal(true);
    // Cleared for each showing, so an esconder() from an earlier one does not keep the window
    // after this one.
    janela->setProperty(kEscondida, false);
    // The window may be destroyed while its loop runs; after the loop only this guard is
    // consulted, not `janela`.
    QPointer<QDialog> guarda(janela);
    e.pilha.append(guarda);
    const int r = e.exibidor ? e.exibidor(*janela) : janela->exec();
    limpar(e.pilha);
    e.pilha.removeAll(guarda);
    // A window marked by esconder() stays registered with its data. Otherwise it leaves the
    // registry before the deferred deletion, so an obter() made meanwhile creates a new one, while
    // the caller can still read the closed window right after this returns.
    if (guarda && !guarda->property(kEscondida).toBool()) {
        e.abertas.removeAll(guarda);
        guarda->hide();
        guarda->deleteLater();
    }
    return r;
}

bool Janelas::abrir(const QString &nome)
{
    QDialog *d = paraExibir(nome);
    if (!d)
        return false;
    exibir(d);
    return true;
}

void Janelas::esconder(QDialog *janela)
{
    if (!janela)
        return;
    // hide() ends the exec() loop; exibir() then finds this mark and keeps the window.
    janela->setProperty(kEscondida, true);
    janela->hide();
}

QList<QDialog *> Janelas::pilha() { return vivas(estado().pilha); }

QDialog *Janelas::topo()
{
    const auto l = pilha();
    return l.isEmpty() ? nullptr : l.last();
}

QList<QDialog *> Janelas::abertas() { return vivas(estado().abertas); }

void Janelas::definirExibidor(Exibidor e) { estado().exibidor = std::move(e); }
Janelas::Exibidor Janelas::exibidorPadrao() { return estado().exibidor; }

// ---- ExibicaoRoteirizada -------------------------------------------------------------

ExibicaoRoteirizada::ExibicaoRoteirizada()
{
    Janelas::definirExibidor([this](QDialog &d) {
        exibidas.append(d.objectName());
        // Set before the script runs, so an accept() or reject() in the script overrides it.
        d.setResult(resultadoPadrao);
        QPointer<QDialog> vivo(&d);
        d.show();
        QCoreApplication::processEvents();
        if (auto it = roteiros.find(d.objectName()); it != roteiros.end() && vivo)
            (*it)(d);
        if (vivo && vivo->isVisible())
            if (auto *t = TemporizadoresManuais::ativo())
                t->executarPendentes();
        if (!vivo)
            return int(QDialog::Rejected);
        const int r = vivo->result();
        vivo->hide();
        return r;
    });
}

// The installed function holds `this`, so it must go with the object; exibir() then falls back to
// exec().
ExibicaoRoteirizada::~ExibicaoRoteirizada() { Janelas::definirExibidor({}); }

}  // namespace jov::ui
