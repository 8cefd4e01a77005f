#pragma once
// Shared fixture of the person-window tests: fresh databases, recorded messages, a fixed
// today, reference rows and a few helpers to store people and agenda entries directly.
#include "FreshDatabases.h"
#include "Registro.h"
#include "db/Base.h"
#include "eleitor/Frm_Eleitor.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"

#include "Rivo_Text.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

namespace jov::registry::teste {

inline std::string s(const QString &t) { return t.toStdString(); }

// A key pressed and let go where the focus is, as a user would; no release reaches a field
// while a message box has taken the focus away.
inline void tecla(Qt::Key k, const QString &t = {})
{
    QKeyEvent p(QEvent::KeyPress, k, Qt::NoModifier, t);
    QApplication::sendEvent(QApplication::focusWidget(), &p);
    QKeyEvent r(QEvent::KeyRelease, k, Qt::NoModifier, t);
    if (QWidget *f = QApplication::focusWidget())
        QApplication::sendEvent(f, &r);
}

// Digits typed one key at a time where the focus is.
inline void digitar(const QString &digitos)
{
    for (QChar c : digitos)
        tecla(Qt::Key(Qt::Key_0 + c.digitValue()), QString(c));
}

struct EleitorFixture : ::testing::Test {
    ::jov::testing::FreshDatabases fresh;
    ui::MensagensGravadas msgs;
    ui::RelogioFixo relogio{QDate(2024, 6, 15)};

    void SetUp() override
    {
        sessao() = Sessao{};
        Voto_Informado = false;
        Obs_Voto.clear();
        auto &b = Db_Principal();
        b.execSql("INSERT INTO profissao (Cod_profissao, desc_profissao, data_com) VALUES (1, 'Médico', '18/10'), (2, 'Professor', '15/10')", db::WriteMode::FailOnError);
        b.execSql("INSERT INTO Empresa (Cod_Empresa, desc_Empresa) VALUES (7, 'Prefeitura')", db::WriteMode::FailOnError);
        b.execSql("INSERT INTO grau_parentesco (grau_id, grau_desc) VALUES (3, 'Amigo'), (4, 'Irmão')", db::WriteMode::FailOnError);
        b.execSql("INSERT INTO tab_Regiao (Cod_REGIAO, SIGLA, descr_regiao) VALUES (5, 'ZN', 'Zona Norte'), (6, 'CT', 'Centro')", db::WriteMode::FailOnError);
    }

    // A person stored directly; `extra` is "col = value, ..." applied afterwards.
    qint64 pessoa(const QString &nome, const QString &extra = {})
    {
        auto r = Db_Principal().sql("INSERT INTO eleitor (Nome, Nome_Chave) VALUES (:n, jov_chave(:n))")
                     .setText("n", nome).execute(db::WriteMode::FailOnError);
        if (!extra.isEmpty())
            Db_Principal().sql("UPDATE eleitor SET " + extra + " WHERE Cod_eleitor = :c")
                .setInt("c", r.lastInsertId).execute(db::WriteMode::FailOnError);
        return r.lastInsertId;
    }
    db::Recordset linha(qint64 codigo)
    {
        return Db_Principal().sql("SELECT * FROM eleitor WHERE Cod_eleitor = :c").setInt("c", codigo).open();
    }
    int contar(const QString &sql)
    {
        return int(Db_Principal().openSql("SELECT COUNT(*) AS n FROM (" + sql + ")").integer("n"));
    }
    void agenda(qint64 codigo, int evento, const QString &data)
    {
        Db_Principal().sql("INSERT INTO Agenda (Responsavel, Data, Evento_ID, Cod_eleitor) VALUES ('x', :d, :e, :c)")
            .setText("d", data).setInt("e", evento).setInt("c", codigo).execute(db::WriteMode::FailOnError);
    }
    void abrir(Frm_Eleitor &w, const QString &codigo)
    {
        w.Txtcod->setTXTUSUARIO(codigo);
        w.saiCodigo();
    }
    static void escolher(QComboBox *c, const QString &texto)
    {
        c->setCurrentIndex(c->findText(texto));
    }
    QString ultima() const { return msgs.registro.isEmpty() ? QString() : msgs.registro.last().texto; }
};

}  // namespace jov::registry::teste
