#pragma once
// Ending the program: one replaceable service, so tests can see that a window ended it.
#include <functional>

namespace jov::ui {

// Ends the program at once: every event loop (modal windows included) stops and no new
// one starts; main() then returns `codigo`.
void encerrarPrograma(int codigo = 0);
// True once the program was asked to end.
bool programaEncerrando();

// Test service: records the request instead of ending (installs itself).
class EncerramentoGravado {
public:
    EncerramentoGravado();
    ~EncerramentoGravado();
    int vezes = 0;
    int codigo = 0;
    bool encerrado() const { return vezes > 0; }
};

}  // namespace jov::ui
