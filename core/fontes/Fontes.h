#pragma once
// The fonts the program draws with. Layouts and windows name the fonts of the office
// desktop the program was designed on (Arial, Tahoma, MS Sans Serif...); each name is mapped
// here to a metric-compatible or chosen family that the install script installs, so
// printouts and window sizes do not depend on what else the machine has.
#include <QString>
#include <QStringList>

#include <span>

namespace jov::fontes {

// The family each name the program uses stands for, and the families the mapping relies on.
struct Mapeamento {
    const char *nome;
    const char *familia;
};
std::span<const Mapeamento> mapeamentos();

// The program's own font for windows (the original's system font, at the size the windows
// are laid out for).
QString familiaJanelas();
constexpr double kTamanhoJanelas = 9;

// Maps every name, loads a family the font database lacks from the installed font files and
// sets the application's font. Called once at start-up by the program and by the tests,
// after the application object exists. Returns the families that could not be found.
QStringList preparar();

}  // namespace jov::fontes
