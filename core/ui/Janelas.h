#pragma once
// The window registry: every window but the main one exists at most once and is shown
// modally, so the open windows form a stack above the main window.
//
//   auto *w = ui::Janelas::obter<Frm_Eleitor>();   // created hidden when not open
//   w->Txt_Codigo->setText(codigo); w->saiCodigo();  // a caller may fill it first
//   ui::Janelas::exibir(w);                          // modal; destroyed once it closes
//
// Windows that other code opens by name (the main window's menus) register a factory:
//   JOV_REGISTRA_JANELA(Frm_Empresa)    // in the window's .cpp, at namespace scope
#include <QDialog>
#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

#include <functional>

namespace jov::ui {

class Janelas {
public:
    using Fabrica = std::function<QDialog *(QWidget *pai)>;
    using Exibidor = std::function<int(QDialog &)>;

    // The main window, parent of every window the registry creates.
    static QWidget *principal();
    static void definirPrincipal(QWidget *janela);

    // Factories by window name (the window's objectName).
    static void registrar(const QString &nome, Fabrica fabrica);
    static bool registrada(const QString &nome);

    // The open window named `nome`, created hidden when absent; null when not open and no
    // factory is registered.
    static QDialog *obter(const QString &nome);
    static QDialog *existente(const QString &nome);
    template <class T> static T *obter();
    template <class T> static T *existente();
    // Adds a window made elsewhere to the registry (its objectName is the key).
    static void adotar(QDialog *janela);

    // Shows the window modally and returns its result. Once it closes it leaves the
    // registry and is destroyed, unless it only hid itself with esconder(). A window already
    // open lower in the stack is not shown a second time: the user is told so (recusar) and
    // the result is Rejected.
    static int exibir(QDialog *janela);
    // Opens the window named `nome` modally; returns false when no such window exists or it
    // is open lower in the stack (refused).
    static bool abrir(const QString &nome);
    // The window named `nome` (or of type T) for a caller to fill and show with exibir():
    // created hidden when absent; null when no such window exists, or when it is open lower
    // in the stack: then the user is told so and the caller leaves that window as it is.
    static QDialog *paraExibir(const QString &nome);
    template <class T> static T *paraExibir();
    // Whether the window is on the modal stack (open below the one on top, or on top).
    static bool naPilha(const QDialog *janela);
    // Tells the user that `janela`, open lower in the stack, cannot be shown again:
    // "A janela <caption> já está aberta; feche as janelas acima dela."
    static void recusar(const QDialog *janela);
    // Hides a window shown by exibir() but keeps it (and its data) for the next showing.
    static void esconder(QDialog *janela);

    // The modal stack, lowest first.
    static QList<QDialog *> pilha();
    static QDialog *topo();
    // Every open (registered) window.
    static QList<QDialog *> abertas();

    // How windows are shown modally: QDialog::exec by default; tests install a fake.
    static void definirExibidor(Exibidor e);
    static Exibidor exibidorPadrao();

private:
    static QDialog *procurar(const std::function<bool(QDialog *)> &teste);
};

template <class T> T *Janelas::existente()
{
    return dynamic_cast<T *>(procurar([](QDialog *d) { return dynamic_cast<T *>(d) != nullptr; }));
}

template <class T> T *Janelas::obter()
{
    if (T *w = existente<T>())
        return w;
    T *w = new T(principal());
    adotar(w);
    return w;
}

template <class T> T *Janelas::paraExibir()
{
    T *w = existente<T>();
    if (w && naPilha(w)) {
        recusar(w);
        return nullptr;
    }
    return w ? w : obter<T>();
}

// Records the windows shown modally, runs a script per window name while it is "open"
// (then any manual timers), and returns without blocking. Installs itself.
class ExibicaoRoteirizada {
public:
    using Roteiro = std::function<void(QDialog &)>;
    ExibicaoRoteirizada();
    ~ExibicaoRoteirizada();
    void roteiro(const QString &nome, Roteiro r) { roteiros[nome] = std::move(r); }
    QStringList exibidas;          // objectNames, in order of showing
    QMap<QString, Roteiro> roteiros;
    int resultadoPadrao = QDialog::Rejected;
};

namespace detail {
struct RegistroJanela {
    RegistroJanela(const char *nome, Janelas::Fabrica f) { Janelas::registrar(QString::fromLatin1(nome), std::move(f)); }
};
}  // namespace detail

}  // namespace jov::ui

#define JOV_REGISTRA_JANELA(Classe)                                                          \
    static ::jov::ui::detail::RegistroJanela jov_registro_##Classe(                          \
        #Classe, [](QWidget *pai) -> QDialog * { return new Classe(pai); })
