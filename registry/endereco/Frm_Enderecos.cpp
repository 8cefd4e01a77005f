#include "Frm_Enderecos.h"

#include "Enderecos.h"
#include "db/Database.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace jov::registry {

Frm_Enderecos::Frm_Enderecos(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Enderecos"), QStringLiteral("Endereços"));
    setFixedSize(ui::twips(8025), ui::twips(5130) - 30);

    auto *lay = new QVBoxLayout(this);
    Label1 = new QLabel(QStringLiteral("Endereços"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setBold(true);
    Label1->setFont(f);
    lay->addWidget(Label1);

    grid1 = new ui::GradeLista(this);
    grid1->setObjectName(QStringLiteral("grid1"));
    lay->addWidget(grid1, 1);

    auto *baixo = new QHBoxLayout;
    A = new QLabel(QStringLiteral("Clique em cima da coluna com o botão direito para ordenar AZ/ZA"), this);
    A->setObjectName(QStringLiteral("A"));
    A->setFrameShape(QFrame::Panel);
    A->setFrameShadow(QFrame::Sunken);
    baixo->addWidget(A, 1);
    cmdfim = new QToolButton(this);
    cmdfim->setObjectName(QStringLiteral("cmdfim"));
    cmdfim->setToolTip(QStringLiteral("Sair (ESC)"));
    cmdfim->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdfim->setIconSize(QSize(24, 24));
    baixo->addWidget(cmdfim);
    lay->addLayout(baixo);

    connect(cmdfim, &QToolButton::clicked, this, &QDialog::close);
    connect(grid1, &ui::GradeLista::linhaDuploClique, this,
            [this](int linha, int) { escolherLinha(linha); });

    ui::Teclas t = ui::Teclas::padrao(this);
    // Enter in the grid picks the current row just as a double click does; with the focus
    // elsewhere it moves to the next field.
    t.enter = [this] {
        if (focusWidget() == grid1) {
            escolherLinha(grid1->linhaAtual());
            return true;
        }
        return ui::proximoCampo(this);
    };
    ui::EsquemaTeclas::instalar(this, t);
    Define_Grid();
    ui::Centraliza_Form(this);
}

void Frm_Enderecos::escolher(QWidget *destino)
{
    auto *w = ui::Janelas::paraExibir<Frm_Enderecos>();
    if (!w)
        return;
    w->definirDestino(destino);
    ui::Janelas::exibir(w);
}

void Frm_Enderecos::Define_Grid()
{
    grid1->definirColunas({QStringLiteral("UF"), QStringLiteral("Cidade"),
                           QStringLiteral("Bairro"), QStringLiteral("CEP")},
                          {500, 2500, 2500, 2000});
    grid1->modelo()->definirAlinhamento(0, Qt::AlignCenter);
}

void Frm_Enderecos::definirDestino(QWidget *destino)
{
    destino_ = destino;
    Monta_Grid_CEP();
}

void Frm_Enderecos::Monta_Grid_CEP()
{
    Define_Grid();
    if (!destino_)
        return;
    QWidget *rua = destino_->findChild<QWidget *>(QStringLiteral("Txt_End"));
    if (!rua)
        return;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        const auto linhas = procurarRua(rua->property("text").toString(), true);
        // A null city or district is listed as one space, and a pick then hands that space to the
        // window; a null state stays empty text.
        const QString branco = QStringLiteral(" ");
        for (const EnderecoCep &e : linhas)
            grid1->modelo()->adicionarLinha({e.uf, e.cidadeNula ? branco : e.cidade,
                                             e.bairroNulo ? branco : e.bairro, e.cep});
    } catch (const db::DbError &) {
        // An unreadable postal-code base lists nothing.
    }
    // A database error also gets here, because the catch swallows it; override cursors are
    // stacked, so the one set above needs its own restore.
    QGuiApplication::restoreOverrideCursor();
}

void Frm_Enderecos::escolherLinha(int linha)
{
    if (linha < 0 || linha >= grid1->linhas())
        return;
    // destino_ is a QPointer, null once the asking window is destroyed; the pick then just closes.
    if (destino_) {
        // gravarCampos takes the whole set of fields, so the current ones are read first and the
        // typed street goes back unchanged.
        CamposEndereco c = lerCampos(destino_);
        c.uf = grid1->texto(linha, 0);
        c.cidade = grid1->texto(linha, 1);
        c.bairro = grid1->texto(linha, 2);
        // A row without a postal code puts the empty mask back in place of the previous code.
        c.cep = grid1->texto(linha, 3).isEmpty() ? kCepVazio : grid1->texto(linha, 3);
        gravarCampos(destino_, c);
    }
    close();
}

}  // namespace jov::registry
