#pragma once
// The key scheme of the windows: Enter moves to the next field, Esc closes, F3 clears,
// F5 saves, F1 searches, each window choosing which keys it handles. The window sees the
// keys before its fields do.
//
//   ui::Teclas t = ui::Teclas::padrao(this);   // Enter -> next field, Esc -> close
//   t.f3 = [this] { limpar(); return true; };
//   t.f5 = [this] { salvar(); return true; };
//   ui::EsquemaTeclas::instalar(this, t);
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLineEdit;

namespace jov::ui {

struct Teclas {
    // A key without a handler does nothing in the window: Esc never closes it and Enter
    // never presses the dialog's default button (a focused button still takes Enter as its
    // click, a multi-line box its new line); F1 to F5 reach the field.
    // Each handler returns true when it used the key (the field then never sees it);
    // returning false hands the key on to the field untouched, so such a handler must
    // not act before deciding.
    using Acao = std::function<bool()>;
    Acao enter, esc, f1, f3, f4, f5;

    // Enter moves to the next field and Esc closes the window.
    static Teclas padrao(QWidget *janela);
};

class EsquemaTeclas : public QObject {
    Q_OBJECT
public:
    // Installs the scheme on `janela` (owned by it); replaces an earlier one.
    static EsquemaTeclas *instalar(QWidget *janela, Teclas teclas);
    static EsquemaTeclas *de(QWidget *janela);
    Teclas &teclas() { return teclas_; }

    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    EsquemaTeclas(QWidget *janela, Teclas teclas);
    QPointer<QWidget> janela_;
    Teclas teclas_;
};

// Gives the focus to the next field of the window in tab order that is visible, enabled
// and takes the focus. Returns whether the focus moved.
bool proximoCampo(QWidget *janela);

// Gives `campo` the focus as the keyboard does (Tab, or the Enter walk), so that the field
// shows it whatever its kind.
void focarPeloTeclado(QWidget *campo);

// A lower-case letter typed into `caixa` goes in as its capital (accented ones too): for a
// window's event filter on the box; true when the key was taken so.
bool maiusculaNaCaixa(QLineEdit *caixa, QEvent *evento);

}  // namespace jov::ui
