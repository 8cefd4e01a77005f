#include "Frm_Base_Dados.h"

#include "db/Base.h"
#include "db/FalhaGravacao.h"
#include "db/Database.h"
#include "db/Reparo.h"
#include "ui/Encerramento.h"
#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>


#include <algorithm>

namespace jov {

JOV_REGISTRA_JANELA(Frm_Base_Dados);
JOV_REGISTRA_JANELA(Frm_Base_Erro);

namespace {

// A static inside a function is built on first use, so it is ready whatever the start-up order of
// other files.
EscolhaBase &escolhaBase()
{
    static EscolhaBase e;
    return e;
}

QPushButton *botao(QWidget *pai, const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // Keeps Enter in another field from pressing this button as the dialog's default.
    b->setAutoDefault(false);
    return b;
}

// The closing of both windows after a change: two beeps, the two messages, the end.
void encerrarAposMudanca(const QString &primeira)
{
    // The first pair of parentheses fetches the stored function and the second calls it.
    bipe()();
    bipe()();
    ui::msgBox(primeira, ui::Icone::Aviso);
    ui::msgBox(QStringLiteral("Este sistema sera fechado para realizar as novas alterações!"), ui::Icone::Critico);
    // Override cursors form a stack, so one restore may not be enough; loop until none is left.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    ui::encerrarPrograma();
}

}  // namespace

void definirEscolhaBase(EscolhaBase escolha)
{
    // An empty function brings the normal file dialog back, since localizar() tests for one.
    escolhaBase() = std::move(escolha);
}

// Returns a reference so that the beep can be replaced by assignment. The replacement must be
// callable: invoking an empty std::function throws.
std::function<void()> &bipe()
{
    static std::function<void()> b = [] { QApplication::beep(); };
    return b;
}

// ---- Frm_Base_Dados ----------------------------------------------------------------------

Frm_Base_Dados::Frm_Base_Dados(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Base_Dados"), QStringLiteral("Base de dados"));

    auto *v = new QVBoxLayout(this);
    auto *atencao = new QLabel(QStringLiteral("Atenção"), this);
    atencao->setObjectName(QStringLiteral("Label1"));
    QFont f = atencao->font();
    f.setBold(true);
    atencao->setFont(f);
    v->addWidget(atencao);
    auto *texto = new QLabel(QStringLiteral("A mudança da localização do banco de dados tem a função de colocar o sistema em "
                                            "rede. Requerendo de uma pasta compartilhada com acesso completo: (LER) "
                                            "(GRAVAR) (ALTERAR)."),
                             this);
    texto->setObjectName(QStringLiteral("Label2"));
    texto->setWordWrap(true);
    v->addWidget(texto);
    v->addWidget(new QLabel(QStringLiteral("Caminho da base de dados"), this));
    auto *linha = new QHBoxLayout;
    txtArquivo = new QLineEdit(this);
    txtArquivo->setObjectName(QStringLiteral("txtArquivo"));
    // The path can't be typed; it enters through localizar(), and salvar() relies on the form it
    // has there.
    txtArquivo->setReadOnly(true);
    txtArquivo->setFont(f);
    linha->addWidget(txtArquivo, 1);
    cmdLocalizar = botao(this, QStringLiteral("Localizar base de dados"), "cmdLocalizar");
    linha->addWidget(cmdLocalizar);
    v->addLayout(linha);
    v->addWidget(new QLabel(QStringLiteral("Caminho Atual"), this));
    // Read once when the window is built; the label does not follow later changes.
    lbl_cam = new QLabel(bases().Caminho_Base, this);
    lbl_cam->setObjectName(QStringLiteral("lbl_cam"));
    lbl_cam->setWordWrap(true);
    v->addWidget(lbl_cam);
    auto *botoes = new QHBoxLayout;
    BT_salvar = ui::botaoImagem(this, QStringLiteral("BT_salvar"), QStringLiteral("Salvar (F5)"), QStyle::SP_DialogSaveButton);
    BT_Sair = ui::botaoImagem(this, QStringLiteral("BT_Sair"), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    botoes->addStretch(1);
    botoes->addWidget(BT_salvar);
    botoes->addWidget(BT_Sair);
    v->addLayout(botoes);

    connect(cmdLocalizar, &QPushButton::clicked, this, &Frm_Base_Dados::localizar);
    connect(BT_salvar, &QPushButton::clicked, this, &Frm_Base_Dados::salvar);
    connect(BT_Sair, &QPushButton::clicked, this, &QDialog::reject);
    // Enter and Esc keep their standard handlers; F5 is added for the save button, as its tool tip
    // promises.
    ui::Teclas t = ui::Teclas::padrao(this);
    t.f5 = [this] {
        salvar();
        return true;
    };
    ui::EsquemaTeclas::instalar(this, t);
    // The height comes from sizeHint(), so this must follow the filling of the layout, and
    // centring must follow the final size.
    setFixedSize(ui::twips(7000), sizeHint().height());
    ui::Centraliza_Form(this);
}

void Frm_Base_Dados::localizar()
{
    QString arquivo;
    // An installed chooser replaces the file dialog entirely, and its result is treated in the
    // same way.
    if (escolhaBase())
        arquivo = escolhaBase()(this);
    else
        arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Abre base de dados"), QString(),
                                               QStringLiteral("BASE (jov.mdb) (jov.mdb)"));
    // An empty result means the user cancelled, and the earlier choice stays in the box.
    if (!arquivo.isEmpty())
        txtArquivo->setText(QDir::toNativeSeparators(arquivo));
}

void Frm_Base_Dados::salvar()
{
    const QString arquivo = txtArquivo->text().trimmed();
    if (arquivo.isEmpty()) {
        ui::msgBox(QStringLiteral(" Favor Selecionar caminho da base de dados"), ui::Icone::Critico);
        ui::Foca_Controle(txtArquivo);
        return;
    }
    if (arquivo.endsWith(QStringLiteral(".bk"), Qt::CaseInsensitive)) {
        // A backup file: restore it; the database folder stays as it is.
        QDialog *r = ui::Janelas::obter(QStringLiteral("Frm_Restore"));
        if (!r || ui::Janelas::exibir(r) != QDialog::Accepted)
            return;
        encerrarAposMudanca(QStringLiteral("Arquivo salvo com Sucesso!"));
        return;
    }
    // Only the main database names its folder: another file (the photos, the postal codes, a
    // copy) would leave a folder that the next start cannot open.
    const qsizetype barra = std::max(arquivo.lastIndexOf(u'/'), arquivo.lastIndexOf(u'\\'));
    if (arquivo.mid(barra + 1).compare(QStringLiteral("jov.mdb"), Qt::CaseInsensitive) != 0) {
        ui::msgBox(QStringLiteral("Selecione o arquivo jov.mdb da pasta da base de dados."), ui::Icone::Critico);
        ui::Foca_Controle(cmdLocalizar);
        return;
    }
    // The folder is the chosen path without "jov.mdb", with its trailing separator.
    if (!Grava_INI(QStringLiteral("Geral"), QStringLiteral("Caminho"), arquivo.chopped(7), arquivoRede())) {
        // Nothing was changed: the program goes on with the folder it has.
        ui::msgBox(QStringLiteral("Não foi possível gravar ") + QDir::toNativeSeparators(arquivoRede()) + QStringLiteral(":\n")
                       + (db::semEspaco(arquivoRede()) ? db::textoDiscoCheio()
                                                       : QStringLiteral("verifique se a pasta do programa permite gravação.")),
                   ui::Icone::Critico);
        return;
    }
    encerrarAposMudanca(QStringLiteral("Arquivo salvo com Sucesso!"));
}

// ---- Frm_Base_Erro -----------------------------------------------------------------------

Frm_Base_Erro::Frm_Base_Erro(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Base_Erro"));
    setWindowTitle(QStringLiteral("Base não localizada"));
    // setWindowFlags() replaces the whole set, so the title bar and its close button have to be
    // asked for explicitly.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, ui::corVB(0x0000C0));
    // Labels take their text colour from the window's palette, which makes them white on the
    // coloured background.
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    auto *v = new QVBoxLayout(this);
    auto *l1 = new QLabel(QStringLiteral("Base de dados não localizada, ou precisa ser reparada!"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    QFont f = l1->font();
    f.setBold(true);
    l1->setFont(f);
    v->addWidget(l1);
    auto *l2 = new QLabel(QStringLiteral("O que deseja fazer?"), this);
    l2->setObjectName(QStringLiteral("Label2"));
    v->addWidget(l2);
    cmdReparar = botao(this, QStringLiteral("Reparar Base"), "cmdReparar");
    cmdCaminho = botao(this, QStringLiteral("Selecionar caminho da base"), "cmdCaminho");
    cmdRestaurar = botao(this, QStringLiteral("Restaurar um Backup"), "cmdRestaurar");
    for (QPushButton *b : {cmdReparar, cmdCaminho, cmdRestaurar}) {
        // Makes the buttons fill their own background, rather than let the window's colour show
        // through.
        b->setAutoFillBackground(true);
        v->addWidget(b);
    }
    auto *h = new QHBoxLayout;
    h->addStretch(1);
    cmdfim = ui::botaoImagem(this, QStringLiteral("cmdfim"), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    h->addWidget(cmdfim);
    v->addLayout(h);

    connect(cmdReparar, &QPushButton::clicked, this, &Frm_Base_Erro::reparar);
    connect(cmdCaminho, &QPushButton::clicked, this, [] { ui::Janelas::abrir(QStringLiteral("Frm_Base_Dados")); });
    connect(cmdRestaurar, &QPushButton::clicked, this, &Frm_Base_Erro::restaurar);
    connect(cmdfim, &QPushButton::clicked, this, &QDialog::reject);
    // Starts from an empty scheme, not padrao(), so Enter does not move the focus; a focused
    // button still takes it as a click.
    ui::Teclas t;
    t.esc = ui::Teclas::padrao(this).esc;  // Esc is its exit button's key; nothing else
    ui::EsquemaTeclas::instalar(this, t);
    // The width is at least the given one, but grows when the texts need more room.
    setFixedSize(std::max(ui::twips(5200), sizeHint().width()), sizeHint().height());
    ui::Centraliza_Form(this);
}

void Frm_Base_Erro::reparar()
{
    // A repaired copy beside the main file, which is only read: every row that can still be
    // read. A copy that lost rows stays, and the message says what it holds.
    const db::ResultadoReparo r = db::repararBase(bases().Pasta_Base + QStringLiteral("jov.mdb"),
                                                  bases().Pasta_Base + QStringLiteral("fileBack.mdb"), senhaBase());
    if (r.ok && !r.perdeuAlgo())
        return;
    QString texto = QStringLiteral("Não é possível encontrar o arquivo ( JOV.MDB ) em: \n") + bases().Pasta_Base;
    if (r.ok)
        texto += QStringLiteral("\n\n") + r.resumo();
    ui::msgBox(texto, ui::Icone::Critico, QStringLiteral("ERRO"));
    QPalette pb = cmdReparar->palette();
    pb.setColor(QPalette::Button, ui::corVB(0x8080FF));
    cmdReparar->setPalette(pb);
}

void Frm_Base_Erro::restaurar()
{
    QDialog *r = ui::Janelas::obter(QStringLiteral("Frm_Restore"));
    if (!r || ui::Janelas::exibir(r) != QDialog::Accepted)
        return;  // nothing was restored
    // Reached only after an accepted restore, since the database has then been changed under the
    // running program.
    encerrarAposMudanca(QStringLiteral("Restauração feita com Sucesso!"));
}

}  // namespace jov
