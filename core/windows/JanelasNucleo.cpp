/*
 * Registers six windows by class name and fills the hooks through which the database and the
 * settings window act on the interface. The registrations stand at namespace level, while the
 * hooks are set when ligarJanelasNucleo() is called.
 */
#include "JanelasNucleo.h"

#include "Frm_Cadastro_Senha.h"
#include "Frm_Configuracao.h"
#include "Frm_Sobre.h"
#include "Frm_Sugestao.h"
#include "Frm_dicas.h"
#include "db/Base.h"
#include "ui/Janelas.h"

#include <QMainWindow>
#include <QPointer>

namespace jov {

JOV_REGISTRA_JANELA(Frm_Cadastro_Senha);
JOV_REGISTRA_JANELA(Frm_Configuracao);
JOV_REGISTRA_JANELA(Frm_dicas);
JOV_REGISTRA_JANELA(Frm_Sobre);
JOV_REGISTRA_JANELA(Frm_X_Contato);
JOV_REGISTRA_JANELA(Frm_Sugestao);

void ligarJanelasNucleo(QMainWindow &principal)
{
    // When the main database cannot be opened, the user chooses what to do next.
    ganchosBase().janelaErroBase = [] { ui::Janelas::abrir(QStringLiteral("Frm_Base_Erro")); };
    // The hooks can outlive the main window; QPointer turns null when it is destroyed, and the
    // hooks then do nothing.
    QPointer<QMainWindow> p(&principal);
    ganchosConfiguracao().painelLateral = [p](bool esconder) {
        // Searched on each call, so the panel may be created later or be absent.
        if (QWidget *painel = p ? p->findChild<QWidget *>(QStringLiteral("Painel_Lateral")) : nullptr)
            painel->setVisible(!esconder);
    };
    ganchosConfiguracao().corFundo = [p](const QColor &cor) {
        if (!p)
            return;
        if (QWidget *centro = p->centralWidget()) {
            QPalette pal = centro->palette();
            pal.setColor(QPalette::Window, cor);
            // Without this the widget might not paint the new palette colour.
            centro->setAutoFillBackground(true);
            centro->setPalette(pal);
        }
    };
}

}  // namespace jov
