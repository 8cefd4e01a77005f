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
// row (deleted meanwhile at another workstation), an unknown flag or a failed read refuse.
bool flagVerdadeira(const QString &flag)
{
    try {
        auto rs = Db_Principal().query(QStringLiteral("SP_VER_PERMISSAO"))
                      .setText(QStringLiteral("Puser"), sessao().Usuario_Logado)
                      .open();
        if (rs.RecordCount() == 0 || !rs.hasColumn(flag) || rs.isNull(flag))
            return false;
        return rs.yesNo(flag);
    } catch (const db::DbError &) {
        return false;
    }
}

}  // namespace

bool Verifica_Permissao(const QString &flag, bool avisar)
{
    if (flagVerdadeira(flag))
        return true;
    if (avisar)
        ui::msgBox(QStringLiteral("Usuário sem Permissões"), ui::Icone::Critico);
    return false;
}

}  // namespace jov
