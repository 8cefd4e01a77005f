/*
 * Shows a fixed list of usage tips with a check box that turns them off. The constructor reads the
 * stored choice to preset the box, and gravar() writes it back when the window closes. Both done()
 * and closeEvent() call gravar(), since a dialog can be ended by either route, and gravado_ keeps
 * this to one write. Database errors never stop the window from opening or closing.
 */
#include "Frm_dicas.h"

#include "db/Base.h"
#include "ui/Formularios.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QVBoxLayout>

namespace jov {

Frm_dicas::Frm_dicas(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_dicas"), QStringLiteral("Dicas"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x40, 0x40, 0x40));
    p.setColor(QPalette::WindowText, Qt::white);
    // Child widgets inherit this palette, which gives the check box in the footer white text on
    // the dark background.
    setPalette(p);

    auto *raiz = new QVBoxLayout(this);
    auto *painel = new QWidget(this);
    painel->setAutoFillBackground(true);
    // The panel needs a palette of its own, or its labels would inherit the white text and vanish
    // on the white background.
    QPalette pp = painel->palette();
    pp.setColor(QPalette::Window, Qt::white);
    pp.setColor(QPalette::WindowText, Qt::black);
    painel->setPalette(pp);
    raiz->addWidget(painel);

    auto *g = new QGridLayout(painel);
    auto *titulo = new QLabel(QStringLiteral("Dicas de operação do sistema"), painel);
    QFont ft = titulo->font();
    ft.setBold(true);
    ft.setPointSize(ft.pointSize() + 3);
    titulo->setFont(ft);
    g->addWidget(titulo, 0, 0, 1, 3);

    const QStringList dicas = {
        QStringLiteral("Para passar de um campo para outro, basta teclar em <enter> ou <Tab>, ou apontar o mouse para o campo desejado e clicar."),
        QStringLiteral("Para voltar ao campo anterior, aperte <Shift> + <Tab>, ou aponte o mouse para o campo desejado e clique."),
        QStringLiteral("Campos \"caixas de seleção\" devem ser preenchidos com o auxílio do mouse (clicar sobre a opção desejada), ou digitando-se a primeira letra da opção desejada."),
        QStringLiteral("Se tiver alguma dúvida quanto ao funcionamento do campo ou botão, coloque o mouse sobre o objeto e logo aparecerá uma dica."),
    };
    int linha = 1;
    for (const QString &d : dicas) {
        auto *l = new QLabel(QStringLiteral("• ") + d, painel);
        // Plain text is required here: the tips contain words such as <enter> and <Tab>, which
        // rich text could swallow as tags.
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        // Row 0 holds the title, so the four tips take rows 1 to 4 and `linha` is left at 5 for
        // the part below.
        g->addWidget(l, linha++, 0, 1, 3);
    }

    auto *amostra = new QListWidget(painel);
    amostra->addItems({QStringLiteral("Opção 1"), QStringLiteral("Opção 2"), QStringLiteral("Opção 3")});
    amostra->setEnabled(false);
    amostra->setMaximumWidth(140);
    // Spans four rows because four button samples stand beside it, in rows 5 to 8. Adding or
    // removing a sample means changing this span too.
    g->addWidget(amostra, linha, 0, 4, 1);

    struct Botao { QStyle::StandardPixmap figura; QString texto, atalho; };
    const Botao botoes[] = {
        {QStyle::SP_DialogSaveButton, QStringLiteral("Este botão sempre grava os dados dos campos da tela."), QStringLiteral("Tecla de atalho <F5>")},
        {QStyle::SP_DialogResetButton, QStringLiteral("Este botão sempre limpa os campos da tela."), QStringLiteral("Tecla de atalho <F3>")},
        {QStyle::SP_TrashIcon, QStringLiteral("Este botão sempre exclui o registro gravado."), QString()},
        {QStyle::SP_DialogCloseButton, QStringLiteral("Este botão sempre sairá da tela."), QStringLiteral("Tecla de atalho <ESC>")},
    };
    for (const Botao &b : botoes) {
        auto *fig = new QLabel(painel);  // a sample picture, without an action
        fig->setPixmap(style()->standardIcon(b.figura).pixmap(32, 32));
        // A sample without a shortcut gets one line only; the others show the shortcut on a second
        // line.
        auto *t = new QLabel(b.atalho.isEmpty() ? b.texto : b.texto + QLatin1Char('\n') + b.atalho, painel);
        t->setTextFormat(Qt::PlainText);
        g->addWidget(fig, linha, 1);
        g->addWidget(t, linha, 2);
        ++linha;
    }

    auto *rodape = new QHBoxLayout;
    chkLoadTipsAtStartup = new QCheckBox(QStringLiteral("&Não mostre novamente"), this);
    chkLoadTipsAtStartup->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setAutoDefault(false);
    rodape->addWidget(chkLoadTipsAtStartup);
    rodape->addStretch(1);
    rodape->addWidget(cmdOK);
    raiz->addLayout(rodape);
    connect(cmdOK, &QPushButton::clicked, this, &QDialog::accept);

    ui::EsquemaTeclas::instalar(this, ui::Teclas::padrao(this));

    // Takes off one override cursor if the caller has set one, so the tips do not open under a
    // busy pointer; Qt ignores the call when there is none.
    QApplication::restoreOverrideCursor();
    try {
        db::Recordset rs = Db_Principal().openSql(QStringLiteral("SELECT * FROM tab_dicas"));
        // The box means the opposite of the column: "proxima" yes leaves it unticked, no ticks it.
        // An empty table leaves it unticked.
        if (rs.RecordCount() > 0)
            chkLoadTipsAtStartup->setChecked(!rs.yesNo(QStringLiteral("proxima")));
    } catch (const db::DbError &) {
        // Without the tips row the box starts unticked.
    }
    setFixedWidth(620);
    adjustSize();
    setFixedSize(size());  // fixed border: the window keeps its size
    ui::Centraliza_Form(this);
}

// Stores the choice, turned round as in the constructor: a ticked box sends 0 and an unticked one
// sends 1.
void Frm_dicas::gravar()
{
    if (gravado_)
        return;
    // Set before the write, not after it, so a failed write is reported once and not tried again
    // when the second closing route arrives here.
    gravado_ = true;
    try {
        const db::WriteResult r = Db_Principal()
                                      .query(QStringLiteral("SP_ATUALIZA_DICA"))
                                      .setInt(QStringLiteral("Pcod"), chkLoadTipsAtStartup->isChecked() ? 0 : 1)
                                      .execute();
        // A failure can come back as a result or as an exception; both end in the same message and
        // neither holds up the closing.
        if (!r.ok)
            ui::msgBox(QStringLiteral("Não foi possível gravar a opção das dicas.\n") + r.error, ui::Icone::Critico);
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("Não foi possível gravar a opção das dicas.\n") + e.message(), ui::Icone::Critico);
    }
}

void Frm_dicas::done(int r)
{
    // accept() and reject() both end in done(), so OK passes through here. Writing first means
    // that an error message appears while the window is still open.
    gravar();
    QDialog::done(r);
}

void Frm_dicas::closeEvent(QCloseEvent *e)
{
    // For a visible dialog the base handler calls reject(), which leads to done() and a second
    // gravar(); that call returns at once.
    gravar();
    QDialog::closeEvent(e);
}

}  // namespace jov
