#pragma once
// The editors of the reference tables, one class per window so that callers can open them
// through the window registry (ui::Janelas::obter<Frm_Grau>()) or by name.
#include "Frm_Tabela.h"

namespace jov::reference {

// The description of every member built on the plain engine, by window name.
QList<Membro> membros();
Membro membroDe(const QString &janela);

#define JOV_EDITOR_TABELA(Classe)                                                            \
    class Classe : public Frm_Tabela {                                                       \
    public:                                                                                  \
        explicit Classe(QWidget *parent = nullptr) : Frm_Tabela(membroDe(QStringLiteral(#Classe)), parent) {} \
    }

JOV_EDITOR_TABELA(Frm_Grau);
JOV_EDITOR_TABELA(Frm_Tipo_Bem);
JOV_EDITOR_TABELA(Frm_Qualificacao);
JOV_EDITOR_TABELA(Frm_Contatos);
JOV_EDITOR_TABELA(Frm_Tipo_Evento);
JOV_EDITOR_TABELA(Frm_Setor);
JOV_EDITOR_TABELA(Frm_Tipo_Desp_1);
JOV_EDITOR_TABELA(Frm_Tipo_DOCU);
JOV_EDITOR_TABELA(Frm_Tipo_PAGTOS);
JOV_EDITOR_TABELA(Frm_Regiao);
JOV_EDITOR_TABELA(Frm_Datas_Comem);

#undef JOV_EDITOR_TABELA

// Professions: the day-and-month box and the remembered day of the loaded profession.
class Frm_Profissao : public Frm_Tabela {
    Q_OBJECT
public:
    explicit Frm_Profissao(QWidget *parent = nullptr);
    void carregarCampos(const db::Recordset &rs) override;
    void cancelar() override;
    // Saves; a loaded profession whose day changed also clears the profession-day mark and
    // entry of every person of it, in the same transaction as the update.
    void salvar() override;
    // The day of the profession the last look-up loaded ("DD/MM"), empty when none.
    QString Data_Lembrada;
};

// Product categories: the older member. Its key box is Txt_Cod, its name box TxtDescricao;
// a click copies the row into the boxes without a get query, and nothing enables delete.
class Frm_Categoria : public Frm_Tabela {
    Q_OBJECT
public:
    explicit Frm_Categoria(QWidget *parent = nullptr);
    void Define_Grid() override;
    void salvar() override;
    void excluir() override {}
    Rivo_Text *TxtDescricao = nullptr;

protected:
    void linhaEscolhida(int linha) override;
    QWidget *campoFoco() const override;
};

}  // namespace jov::reference
