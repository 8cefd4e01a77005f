/*
 * Edits the system settings kept in tab_config and offers a few maintenance actions. The boxes are
 * loaded once on opening and written together by salvar(), which closes the window on success. The
 * other actions do not wait for that: Check1 and the default colour reach the main window through
 * the hooks in ganchosConfiguracao(), and the three reset buttons run their query through zerar()
 * after a confirmation.
 */
#include "Frm_Configuracao.h"

#include "db/Base.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace jov {

namespace {
constexpr qint64 kCorPadrao = 1257472;  // &H133000, the main window's dark green
}

// One shared object, returned by reference so that other code can fill in its functions. Either
// may be empty, so test it before calling.
GanchosConfiguracao &ganchosConfiguracao()
{
    static GanchosConfiguracao g;
    return g;
}

Frm_Configuracao::Frm_Configuracao(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Configuracao"), QStringLiteral("Configurações do sistema"));

    auto *raiz = new QVBoxLayout(this);
    auto *titulo = new QLabel(QStringLiteral("Configurações do sistema"), this);
    QFont f = titulo->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    titulo->setFont(f);
    raiz->addWidget(titulo);

    auto ck = [this](const char *nome, const QString &texto, QWidget *dono) {
        auto *c = new QCheckBox(texto, dono);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    Check1 = ck("Check1", QStringLiteral("Não exibir tela de status na tela principal"), this);
    Check2 = ck("Check2", QStringLiteral("Não vincular Nivel de relacionamento na tela eleitor"), this);
    Check3 = ck("Check3", QStringLiteral("Não desejo usar usuário e senha para acessar o sistema."), this);
    raiz->addWidget(Check1);
    raiz->addWidget(Check2);
    raiz->addWidget(Check3);
    auto *agenda = new QGroupBox(QStringLiteral("Não listar na AGENDA (comemorativos)"), this);
    auto *la = new QVBoxLayout(agenda);
    Check4 = ck("Check4", QStringLiteral("Datas comemorativas (aniversário, profissão)"), agenda);
    Check5 = ck("Check5", QStringLiteral("Dias comemorativos (Dio do; dia de, etc)"), agenda);
    la->addWidget(Check4);
    la->addWidget(Check5);
    raiz->addWidget(agenda);

    auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new ui::QuindleButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        // Keeps Enter from pressing a button in this dialog, which matters most for the resets
        // that cannot be undone.
        b->setAutoDefault(false);
        return b;
    };
    auto *zeros = new QGridLayout;
    Cmd_Zerar_Voto = botao("Cmd_Zerar_Voto", QStringLiteral("Zerar Status de voto"));
    Cmd_Zerar_Placa = botao("Cmd_Zerar_Placa", QStringLiteral("Zerar Autorização de placa/Outdoor"));
    Cmd_Zerar_Adesivo = botao("Cmd_Zerar_Adesivo", QStringLiteral("Zerar Autorização de Adesivo"));
    Cmd_Cor_Padrao = botao("Cmd_Cor_Padrao", QStringLiteral("Restaurar COR padrão"));
    zeros->addWidget(Cmd_Zerar_Voto, 0, 0);
    zeros->addWidget(Cmd_Zerar_Placa, 0, 1);
    zeros->addWidget(Cmd_Zerar_Adesivo, 1, 0);
    zeros->addWidget(Cmd_Cor_Padrao, 1, 1);
    raiz->addLayout(zeros);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    BT_salvar = botao("BT_salvar", QString());
    BT_salvar->setToolTip(QStringLiteral("Salvar (F5)"));
    BT_salvar->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    BT_Sair = botao("BT_Sair", QString());
    BT_Sair->setToolTip(QStringLiteral("Sair (ESC)"));
    BT_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    for (auto *b : {BT_salvar, BT_Sair}) {
        b->setIconSize(QSize(32, 32));
        botoes->addWidget(b);
    }
    raiz->addLayout(botoes);

    // Acts as soon as the box changes, before anything is saved.
    connect(Check1, &QCheckBox::toggled, this, [](bool marcado) {
        if (ganchosConfiguracao().painelLateral)
            ganchosConfiguracao().painelLateral(marcado);
    });
    connect(BT_salvar, &QPushButton::clicked, this, &Frm_Configuracao::salvar);
    connect(BT_Sair, &QPushButton::clicked, this, &QDialog::close);
    connect(Cmd_Cor_Padrao, &QPushButton::clicked, this, &Frm_Configuracao::restaurarCor);
    // The three reset buttons differ only in the stored query they pass to zerar().
    connect(Cmd_Zerar_Voto, &QPushButton::clicked, this, [this] { zerar(QStringLiteral("SP_LIMPA_STATUS_VOTO")); });
    connect(Cmd_Zerar_Placa, &QPushButton::clicked, this, [this] { zerar(QStringLiteral("SP_LIMPA_STATUS_PLACA")); });
    connect(Cmd_Zerar_Adesivo, &QPushButton::clicked, this, [this] { zerar(QStringLiteral("SP_LIMPA_STATUS_ADESIVO")); });

    // Starts from the standard keys and replaces F5, so that the key named in the save button's
    // tooltip runs salvar().
    ui::Teclas t = ui::Teclas::padrao(this);
    t.f5 = [this] {
        salvar();
        return true;
    };
    ui::EsquemaTeclas::instalar(this, t);

    {
        // Loading the boxes must not act on the main window.
        const QSignalBlocker b(Check1);
        // The toggled connection already exists at this point, hence the blocker. It ends with
        // this block, so later clicks on Check1 reach the hook.
        carregar();
    }
    adjustSize();
    setFixedSize(sizeHint());
    ui::Centraliza_Form(this);
}

// Without a settings row the boxes stay unticked. A read error is shown and the window still
// opens.
void Frm_Configuracao::carregar()
{
    try {
        db::Recordset rs = Db_Principal().openSql(QStringLiteral("SELECT * FROM tab_config"));
        if (rs.RecordCount() <= 0)
            return;
        Check1->setChecked(rs.yesNo(QStringLiteral("tela")));
        Check2->setChecked(rs.yesNo(QStringLiteral("tipo_vinc")));
        Check3->setChecked(rs.yesNo(QStringLiteral("login")));
        Check4->setChecked(rs.yesNo(QStringLiteral("dt_com")));
        Check5->setChecked(rs.yesNo(QStringLiteral("dia_com")));
        // Check3 ticked means the login is off. salvar() compares with this to ask for AUT_USER
        // only on a change from on to off: opened unticked and now ticked needs the right, while
        // opened ticked and left so does not.
        loginDesligadoAoAbrir_ = Check3->isChecked();
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("Não foi possível ler as configurações: ") + e.message(), ui::Icone::Critico);
    }
}

void Frm_Configuracao::salvar()
{
    // Switching the login off opens every area to whoever starts the program.
    if (Check3->isChecked() && !loginDesligadoAoAbrir_ && !Verifica_Permissao(QStringLiteral("AUT_USER")))
        return;
    try {
        const db::WriteResult r = Db_Principal()
                                      .query(QStringLiteral("SP_ATUALIZA_LOGIN"))
                                      .setBool(QStringLiteral("Ptela"), Check1->isChecked())
                                      .setBool(QStringLiteral("Ptipo_Vinc"), Check2->isChecked())
                                      .setBool(QStringLiteral("plogin"), Check3->isChecked())
                                      .setBool(QStringLiteral("pDt_Com"), Check4->isChecked())
                                      .setBool(QStringLiteral("pDia_Com"), Check5->isChecked())
                                      .execute();
        // Zero changed rows is treated as a failure, so success is not announced when nothing was
        // stored. The window then stays open with the choices intact.
        if (!r.ok || r.rowsChanged == 0) {
            ui::msgBox(QStringLiteral("Não foi possível salvar as configurações.") + (r.error.isEmpty() ? QString() : QLatin1Char('\n') + r.error),
                       ui::Icone::Critico);
            return;
        }
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("Não foi possível salvar as configurações.\n") + e.message(), ui::Icone::Critico);
        return;
    }
    ui::msgBox(QStringLiteral("Configurações salvas"), ui::Icone::Informacao);
    accept();
}

// Writes the colour at once, without waiting for the save button.
void Frm_Configuracao::restaurarCor()
{
    try {
        db::Database &base = Db_Principal();
        base.execSql(QStringLiteral("UPDATE TAB_CONFIG SET COR = %1").arg(kCorPadrao), db::WriteMode::FailOnError);
        // The colour is read back, so the main window receives the value held in the table.
        // Without a settings row the hook is not called.
        db::Recordset rs = base.openSql(QStringLiteral("SELECT * FROM tab_config"));
        if (rs.RecordCount() > 0 && ganchosConfiguracao().corFundo)
            ganchosConfiguracao().corFundo(ui::corVB(rs.integer(QStringLiteral("COR"))));
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("Não foi possível restaurar a cor padrão.\n") + e.message(), ui::Icone::Critico);
    }
}

// Runs one reset query in its own transaction. Returns true only after a commit; a declined
// question or an error gives false.
bool Frm_Configuracao::zerar(const QString &consulta)
{
    if (ui::msgBox(QStringLiteral("Este procedimento é irreversível!\nDeseja continuar?"), ui::Icone::Pergunta,
                   QStringLiteral("ATENÇÃO"), ui::Botoes::SimNao) != ui::Resposta::Sim)
        return false;
    // Also serves as the result: empty after the try block means the reset was committed. That is
    // why a failure without a text of its own gets "falha desconhecida".
    QString erro;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        db::Database &base = Db_Principal();
        db::Transaction tr(base);
        const db::WriteResult r = base.query(consulta).execute(db::WriteMode::FailOnError);
        // The row count is not checked here, unlike in salvar(): a reset that finds nothing to
        // change still counts as done.
        if (r.ok)
            tr.commit();
        else
            erro = r.error.isEmpty() ? QStringLiteral("falha desconhecida") : r.error;
    } catch (const db::DbError &e) {
        erro = e.message();
    }
    // Placed after the catch so that success and database errors both pass through it. Override
    // cursors are stacked, so each one set needs one restore, and it comes before the message
    // boxes so they do not show the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!erro.isEmpty()) {
        ui::msgBox(QStringLiteral("Não foi possível atualizar o sistema.\n") + erro, ui::Icone::Critico);
        return false;
    }
    ui::msgBox(QStringLiteral("Sistema atualizado!"), ui::Icone::Informacao);
    return true;
}

}  // namespace jov
