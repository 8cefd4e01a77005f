#pragma once
// The logged-in user and the permission check every window uses.
#include <QString>

namespace jov {

struct Sessao {
    QString Usuario_Logado = QStringLiteral("1");      // user code as text
    QString Login_Usuario = QStringLiteral("Admin");
    QString Nivel_Usuario;
    QString Nome_Usuario_Logado;
};

Sessao &sessao();

// Reads flag `flag` of the session's user through SP_VER_PERMISSAO. Only an exact true
// allows; a false flag or a missing user row shows "Usuário sem Permissões" (critical icon)
// and returns false. A read that fails (another workstation holds the file, a damaged table)
// is no refusal: it shows why instead and returns false. `avisar` = false checks without a
// message.
bool Verifica_Permissao(const QString &flag, bool avisar = true);

}  // namespace jov
