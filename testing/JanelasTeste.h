#pragma once
// Checks any window's test can run on it: which of the scheme's keys the window answers,
// its border and boxes, and whether a caption or header shows less than its text.
//
//   auto fabrica = [] { return new Frm_Voto; };
//   EXPECT_EQ(jov::testing::teclasUsadas(fabrica), "Enter Esc F3 F5");
//   EXPECT_EQ(jov::testing::descreverBorda(janela), "fixa título fechar");
//   EXPECT_EQ(jov::testing::textosCortados(janela), QStringList());
//   EXPECT_EQ(jov::testing::camposEstreitos(janela), QStringList());
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class QFontMetrics;
class QWidget;

namespace jov::testing {

// Makes a new window (the helpers own and delete it).
using FabricaJanela = std::function<QWidget *()>;

struct EfeitoTecla {
    bool consumida = false;  // taken before the field saw it (the window previews its keys)
    bool fechou = false;     // the window closed or hid
    bool focoMudou = false;  // the focus went to another field
    bool mudou = false;      // a field's value, a choice or what shows changed
    bool mensagem = false;   // a message box came up (recorded by ui::MensagensGravadas)
    bool abriuJanela = false;  // another window showed
    bool encerrou = false;     // the program was asked to end (seen through ui::EncerramentoGravado)
    bool usada() const { return fechou || focoMudou || mudou || mensagem || abriuJanela || encerrou; }
};

// Shows a fresh window, gives the focus to its field named `campo` (by default the field
// that has the focus once the window shows, else the first that takes it), types "1" into
// it when it is a text box (so that clearing or saving shows) and presses the key there,
// as a user would. A key the window swallows without effect counts as not used.
EfeitoTecla pressionarTecla(const FabricaJanela &fabrica, int tecla, const QString &campo = {});

// The keys among Enter, Esc, F3 and F5 that the window uses, in that order, separated by a
// blank ("Enter Esc F3 F5"; "" when it uses none). F1 and F4 are added when `tambem` asks.
QString teclasUsadas(const FabricaJanela &fabrica, const QString &campo = {},
                     const QList<int> &tambem = {});

// The window's border as words: "sem borda" or "fixa"/"redimensionável", then "título",
// "minimizar", "maximizar", "fechar" for the boxes it has, and "fora da barra de tarefas"
// for a tool window. The window is shown first, so sizes set on showing count.
QString descreverBorda(QWidget *janela);

// Every visible caption of the window that shows less than its text at its own font, as
// "objectName: text": labels (one line, or wrapped and taller than their room), buttons,
// check boxes and option buttons, group box titles, tab captions and grid headers; and every
// named control that sticks out of its container (as "objectName: fora de container").
QStringList textosCortados(QWidget *janela);

// Every visible single-line text box that cannot show its longest value whole at its own font,
// as "objectName: N" (N characters it should show): an enhanced text box with a maximum length
// (other than none and its design default of 50, which is no limit the window chose), a plain
// text box with a maximum length below the toolkit's default, and a masked box for its longest
// mask. Free text is measured in typical capitals, a digits-only or masked box in digits, in bold
// (the look of the field with the focus); a
// maximum above 80 characters is a long text that scrolls in its box, and is not measured.
// A window sizes its boxes so with ui::larguraParaMaximos (ui/Formularios.h) once built.
QStringList camposEstreitos(QWidget *janela);

// Every pair of visible controls of the window (text boxes, lists, buttons, grids) that cover
// each other, as "objectName ~ objectName": a box widened past its neighbour, for one.
QStringList camposSobrepostos(QWidget *janela);

// One window of a subsystem's table: its factory, the keys it answers as teclasUsadas names
// them, its border as descreverBorda words it, and the field the keys are pressed in (empty:
// the field that has the focus once it shows).
struct CasoJanela {
    const char *janela;
    FabricaJanela fabrica;
    const char *teclas;
    const char *borda;
    const char *campo = "";
};

// A table's checks, every window in turn, each failure naming its window: the keys among
// Enter, Esc, F3, F5 and those `tambem` adds (messages recorded meanwhile are dropped after each
// window); the border and boxes; and on every tab of the window, no caption cut
// (textosCortados), no box too narrow for its longest value (camposEstreitos) and no control
// over another (camposSobrepostos).
// The smallest screen a window must fit, and the room a window manager's title bar takes.
inline constexpr QSize kTelaMenor{1366, 768};
inline constexpr int kBarraDeTitulo = 32;
// What a title bar takes beside the title: the window's icon and its buttons.
inline constexpr int kBotoesDoTitulo = 110;

// conferirBordas also checks that each window fits kTelaMenor with its title bar.
void conferirTeclas(const std::vector<CasoJanela> &casos, const QList<int> &tambem = {});
void conferirBordas(const std::vector<CasoJanela> &casos);
void conferirLegendasECampos(const std::vector<CasoJanela> &casos);

// The width of `caracteres` typical capitals (the average of "A" to "Z" and a blank) at `fm`.
int larguraCaracteres(const QFontMetrics &fm, int caracteres);

}  // namespace jov::testing
