#include "Sessao.h"

#include "db/Base.h"
#include "ui/Mensagens.h"

namespace jov {

Sessao &sessao()
{
    static Sessao s;
    return s;
}

namespace {

// The value of one flag of the session's user: only a stored true counts; a missing user
// row (deleted meanwhile at another workstation) or an unknown flag refuse. A failed read
// throws: it is no answer, so it is never reported as a refusal.
bool flagVerdadeira(const QString &flag)
{
    auto rs = Db_Principal().query(QStringLiteral("SP_VER_PERMISSAO"))
                  .setText(QStringLiteral("Puser"), sessao().Usuario_Logado)
                  .open();
    if (rs.RecordCount() == 0 || !rs.hasColumn(flag) || rs.isNull(flag))
        return false;
    return rs.yesNo(flag);
}

}  // namespace

bool Verifica_Permissao(const QString &flag, bool avisar)
{
    try {
        if (flagVerdadeira(flag))
            return true;
    } catch (const db::DbError &e) {
        // Busy or damaged: the user may well have the right, so say what happened.
        if (avisar)
            ui::msgBox(e.ocupada() ? e.message()
                                   : QStringLiteral("Não foi possível verificar as permissões.\n") + e.message(),
                       ui::Icone::Critico);
        return false;
    }
    if (avisar)
        ui::msgBox(QStringLiteral("Usuário sem Permissões"), ui::Icone::Critico);
    return false;
}

}  // namespace jov
