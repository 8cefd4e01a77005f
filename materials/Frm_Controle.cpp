/*
 * Builds the materials menu and sends each click on to another window or to a report. The four
 * large buttons open windows by name, while the report button reads the option buttons at the
 * moment of the click. The window keeps no data of its own; its only state is which option is
 * checked.
 */
#include "Frm_Controle.h"

#include "Comum.h"
#include "motor/Relatorios.h"
#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

namespace jov::materials {

Frm_Controle::Frm_Controle(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Controle"), QStringLiteral("Controle de materiais"), Qt::Tool);
    ui::definirCorFundo(this, ui::corVB(0xE0E0E0));
    setAutoFillBackground(true);

    auto *raiz = new QVBoxLayout(this);
    // Makes one large button with its object name and standard icon. The window is only its first
    // parent: adding it to a group's layout moves it into that group box.
    auto grande = [this](const char *nome, const QString &titulo, QStyle::StandardPixmap figura) {
        auto *b = new ui::QuindleButton(titulo, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setIcon(style()->standardIcon(figura));
        b->setIconSize(QSize(28, 28));
        b->setMinimumSize(170, 44);
        return b;
    };
    auto *cad = new QGroupBox(QStringLiteral("Cadastros"), this);
    cad->setObjectName(QStringLiteral("Frame_Cadastros"));
    auto *lc = new QHBoxLayout(cad);
    Cmd_Materiais = grande("Cmd_Materiais", QStringLiteral("Materiais"), QStyle::SP_FileDialogContentsView);
    Cmd_Fornecedores = grande("Cmd_Fornecedores", QStringLiteral("Fornecedores"), QStyle::SP_DirHomeIcon);
    lc->addWidget(Cmd_Materiais);
    lc->addWidget(Cmd_Fornecedores);
    raiz->addWidget(cad);

    auto *mov = new QGroupBox(QStringLiteral("Movimentações"), this);
    mov->setObjectName(QStringLiteral("Frame_Movimentacoes"));
    auto *lm = new QHBoxLayout(mov);
    Cmd_Entrada = grande("Cmd_Entrada", QStringLiteral("ENTRADA de material"), QStyle::SP_ArrowDown);
    Cmd_Saida = grande("Cmd_Saida", QStringLiteral("SAIDA de material"), QStyle::SP_ArrowUp);
    lm->addWidget(Cmd_Entrada);
    lm->addWidget(Cmd_Saida);
    raiz->addWidget(mov);

    auto *rel = new QGroupBox(QStringLiteral("Relatórios"), this);
    rel->setObjectName(QStringLiteral("Frame_Relatorios"));
    auto *lr = new QHBoxLayout(rel);
    Opt_Materiais = new QRadioButton(QStringLiteral("Materiais"), rel);
    Opt_Materiais->setObjectName(QStringLiteral("Opt_Materiais"));
    // One option starts checked, and option buttons with the same parent exclude each other, so
    // visualizar finds a choice without having to test for none.
    Opt_Materiais->setChecked(true);
    Opt_Fornecedores = new QRadioButton(QStringLiteral("Fornecedores"), rel);
    Opt_Fornecedores->setObjectName(QStringLiteral("Opt_Fornecedores"));
    Cmd_Visualizar = new ui::QuindleButton(QStringLiteral("Visualizar"), rel);
    Cmd_Visualizar->setObjectName(QStringLiteral("Cmd_Visualizar"));
    Cmd_Visualizar->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    lr->addWidget(Opt_Materiais);
    lr->addWidget(Opt_Fornecedores);
    lr->addStretch(1);
    lr->addWidget(Cmd_Visualizar);
    raiz->addWidget(rel);

    auto *baixo = new QHBoxLayout;
    cmdfim = ui::botaoImagem(this, QStringLiteral("cmdfim"), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    baixo->addStretch(1);
    baixo->addWidget(cmdfim);
    raiz->addLayout(baixo);
    // The window takes the size its layout asks for and the user cannot resize it; a longer
    // caption therefore widens the window.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    // Ties a button to the window it opens. The name is copied into both lambdas because the local
    // string is gone by the time of the click. The buttons must already exist here, since the
    // pointer is passed by value.
    auto abre = [this](ui::QuindleButton *b, const char *janela) {
        const QString nome = QString::fromLatin1(janela);
        connect(b, &ui::QuindleButton::Click, this, [nome] { protegido([nome] { ui::Janelas::abrir(nome); }); });
    };
    abre(Cmd_Materiais, "Frm_Produtos");
    abre(Cmd_Fornecedores, "Frm_Fornecedor");
    abre(Cmd_Entrada, "Frm_Estoque_Entrada");
    abre(Cmd_Saida, "Frm_Retirada");
    connect(Cmd_Visualizar, &ui::QuindleButton::Click, this, [this] { protegido([this] { visualizar(); }); });
    connect(cmdfim, &ui::QuindleButton::Click, this, &QDialog::close);

    // Esc closes the window just as cmdfim does.
    ui::Teclas t;
    t.esc = [this] { close(); return true; };
    ui::EsquemaTeclas::instalar(this, t);
}

// Centring here rather than in the constructor repeats it each time the window is shown.
void Frm_Controle::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    ui::Centraliza_Form(this);
}

// Only the supplier option is tested; any other state prints the product listing.
void Frm_Controle::visualizar()
{
    reports::imprimir(Opt_Fornecedores->isChecked() ? QStringLiteral("Dr_Fornecedor") : QStringLiteral("Dr_Produtos"));
}

JOV_REGISTRA_JANELA(Frm_Controle);

}  // namespace jov::materials
