/*
 * Ends the program through one function that a recorder object can take over: while one is
 * installed, requests are counted and not carried out.
 */
#include "Encerramento.h"

#include <QCoreApplication>

namespace jov::ui {
namespace {
EncerramentoGravado *g_gravado = nullptr;
bool g_encerrando = false;
}  // namespace

void encerrarPrograma(int codigo)
{
    if (g_gravado) {
        ++g_gravado->vezes;
        g_gravado->codigo = codigo;
        return;
    }
    g_encerrando = true;
    QCoreApplication::exit(codigo);
}

bool programaEncerrando() { return g_gravado ? g_gravado->encerrado() : g_encerrando; }

EncerramentoGravado::EncerramentoGravado() { g_gravado = this; }
EncerramentoGravado::~EncerramentoGravado()
{
    // A newer recorder may have taken the place, and must stay installed.
    if (g_gravado == this)
        g_gravado = nullptr;
}

}  // namespace jov::ui
