/*
 * Ties each window name to a factory, so that ui::Janelas can build an editor from its name alone.
 */
#include "Editores.h"
#include "Frm_Empresa.h"
#include "Frm_Local_Votacao.h"

#include "ui/Janelas.h"

namespace jov::reference {

namespace {
// T needs a constructor callable with just a parent widget and must derive from QDialog. The
// lambda captures nothing; T alone tells one factory from another. A new editor needs its own line
// in registrarJanelas.
template <class T> void registrar(const char *nome)
{
    ui::Janelas::registrar(QString::fromLatin1(nome), [](QWidget *pai) -> QDialog * { return new T(pai); });
}
}  // namespace

void registrarJanelas()
{
    registrar<Frm_Grau>("Frm_Grau");
    registrar<Frm_Tipo_Bem>("Frm_Tipo_Bem");
    registrar<Frm_Qualificacao>("Frm_Qualificacao");
    registrar<Frm_Contatos>("Frm_Contatos");
    registrar<Frm_Tipo_Evento>("Frm_Tipo_Evento");
    registrar<Frm_Setor>("Frm_Setor");
    registrar<Frm_Tipo_Desp_1>("Frm_Tipo_Desp_1");
    registrar<Frm_Tipo_DOCU>("Frm_Tipo_DOCU");
    registrar<Frm_Tipo_PAGTOS>("Frm_Tipo_PAGTOS");
    registrar<Frm_Regiao>("Frm_Regiao");
    registrar<Frm_Profissao>("Frm_Profissao");
    registrar<Frm_Datas_Comem>("Frm_Datas_Comem");
    registrar<Frm_Categoria>("Frm_Categoria");
    registrar<Frm_Local_Votacao>("Frm_Local_Votacao");
    registrar<Frm_Empresa>("Frm_Empresa");
}

}  // namespace jov::reference
