#pragma once
// Helpers every window uses: safe focus, centring, the focus look, clearing all fields,
// and the conversions of the stored colours and sizes.
#include <QColor>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>

class Rivo_Text;

class QDialog;
class QLabel;
class QWidget;

namespace jov::ui {

class MaskedEdit;

// Colour stored as &HBBGGRR (red in the low byte) <-> QColor.
QColor corVB(qint64 valor);
qint64 valorVB(const QColor &cor);
// 1440 twips per inch.
int twips(int t);

inline const QColor Cor_Destaque = corVB(0x80FFFF);  // pale yellow
inline const QColor Cor_Normal = corVB(0xFFFFFF);    // white

// Names and titles a window and gives it the fixed border with the title and the close box
// only; `tipo` Qt::Tool keeps it out of the task bar.
void prepararJanela(QDialog *janela, const QString &nome, const QString &titulo, Qt::WindowType tipo = Qt::Dialog);
// The window's fixed size: its design size in twips, enlarged where this font needs more room
// for the boxes' longest values (larguraParaMaximos) and for its title. Called once the
// controls are built.
void tamanhoFixo(QDialog *janela, int larguraTwips, int alturaTwips);
// A width that lets a window manager show the window's whole title beside the window's icon
// and buttons (a title bar's font is about the program's font in bold): at least `largura`.
int larguraComTitulo(const QWidget *janela, int largura);

// Gives the control the focus only when it is visible and enabled; never fails.
void Foca_Controle(QWidget *controle);
// Centres the window on its screen (whole parts of the halves).
void Centraliza_Form(QWidget *janela);
// The focus look: entering -> pale yellow and bold (a plain or masked text box also gets
// its whole text selected); leaving -> white and normal.
void Destaca_Campo(QWidget *controle, bool entrando);
// Fields keep their geometry whatever the focus look: every caption, box and option of the
// window is given at least the room it needs in bold, so turning bold on or off moves
// nothing. Call once the window's controls and captions are built.
void reservarNegrito(QWidget *janela);
// Sizes every single-line box of the window for its longest value: an enhanced text box with a
// maximum length (other than its design default of 50, no limit the window chose), a plain box
// with a maximum below the toolkit's default, a masked box for its longest mask; as wide as that
// many typical capitals, or digits for a digits-only or masked box, in bold (the focus look,
// wider than the plain one). A maximum above 80 is a long
// text that scrolls in its box. Boxes only grow (a fixed box stays fixed at its new width); a
// box a layout places gets a minimum width, one placed by hand is widened; the layouts are
// brought up to date, so the window's minimum size hint counts the new widths. Call once the
// window's controls are built, before it takes its size.
void larguraParaMaximos(QWidget *janela);
// An enhanced text box named `nome` with its caption and maximum length (0: no limit), as
// tall as it needs and as wide as its caption in bold (the look while it has the focus).
Rivo_Text *caixaTexto(QWidget *pai, const char *nome, const QString &legenda, int maximo);
// A masked box named `nome` with its tool tip; a telephone box ("####-####") also takes the
// nine digits of a mobile number ("#####-####").
MaskedEdit *caixaMascarada(QWidget *pai, const char *nome, const QString &mascara, const QString &dica = {});
// `campo` under its caption `legenda`, in a box of its own without margins.
QWidget *comLegenda(QWidget *pai, const QString &legenda, QWidget *campo);
// A caption, named `nome` when one is given.
QLabel *rotulo(QWidget *pai, const QString &texto, const char *nome = nullptr);
// Calls Destaca_Campo on the control's focus-in and focus-out.
void instalarDestaque(QWidget *controle);
// Back colour of a control (its "BackColor" property when it has one, else its palette).
void definirCorFundo(QWidget *controle, const QColor &cor);

// Empties every field of the window: text boxes (plain and enhanced) emptied, masked
// boxes set to their empty mask, combo boxes without selection, list boxes emptied, check
// boxes and option buttons unticked (a check box that was ticked reports a click, as a
// user's click would). Grids, date boxes, labels and buttons are left alone.
void Limpa_Campos(QWidget *janela);

// The empty form of an edit mask: the prompt in place of each 9, A, # and C.
QString mascaraVazia(const QString &mascara, QChar prompt = QLatin1Char('_'));

// The hourglass pointer while a handler works: shown when made, the pointer before it back
// when it goes (however the handler ends).
struct Ampulheta {
    Ampulheta();
    ~Ampulheta();
    Ampulheta(const Ampulheta &) = delete;
    Ampulheta &operator=(const Ampulheta &) = delete;
};

// Runs `acao` when the user leaves the field for another field of the same window; the focus
// going to a message box or a list, or away with the closing window, is no leave. Owned by the
// field.
class SaidaDoCampo : public QObject {
public:
    SaidaDoCampo(QWidget *campo, std::function<void()> acao);
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    std::function<void()> acao_;
};

// Runs a step whose failure is ignored: the window goes on with its next step.
template <class F> void ignorandoFalhas(F &&f)
{
    try {
        f();
    } catch (const std::exception &) {
    }
}

}  // namespace jov::ui
