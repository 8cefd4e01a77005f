/*
 * Builds the main window of the program and runs its start-up, its refreshes and its exit. The
 * constructor lays out menus, toolbar, central panels, status bar and hidden lists, and controls
 * that open a window pass its name through abreJanela to abrir. After construction, iniciar opens
 * the database, fills the lists and starts Timer3; timer3 settles the login and starts Timer2,
 * whose handler fills the screen through Atualiza_Tela_Principal. That refresh runs again whenever
 * the window becomes active, so the colour, side panel, agenda and total follow what the database
 * holds. Controls are found by object name, so the names given while building are part of the
 * contract with callers.
 */
#include "Frm_Principal.h"

#include "arquivos/CopiaTrabalho.h"
#include "db/Base.h"
#include "ui/Completar.h"
#include "ui/Encerramento.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "Login.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"
#include "Sessao.h"
#include "ui/Teclas.h"
#include "windows/Suporte.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDesktopServices>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QProcess>
#include <QScreen>
#include <QPushButton>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace jov {

namespace {

// Points at the most recently constructed main window; null before the first one exists and after
// that one is destroyed.
Frm_Principal *g_principal = nullptr;

// Name of the dynamic property in which abreJanela records the window a control opens.
const char *kJanela = "jov_janela";

}  // namespace

// Callers have to allow for null, since the pointer is set by the constructor and cleared by the
// destructor.
Frm_Principal *Frm_Principal::instancia() { return g_principal; }

Frm_Principal::Frm_Principal(QWidget *parent) : QMainWindow(parent)
{
    // Published before anything is built, so code reached from the building steps below can
    // already find the window.
    g_principal = this;
    setObjectName(QStringLiteral("Frm_Principal"));
    setWindowTitle(QStringLiteral(" JOV - Jovitra Plus"));
    ui::Janelas::definirPrincipal(this);

    // Kept as a replaceable callable, so the colour can come from something other than the dialog.
    // The palette is read at the time of the call, and a cancelled dialog gives back an invalid
    // colour, which escolherCor treats as no choice.
    seletorCor = [this] {
        return QColorDialog::getColor(palette().color(QPalette::Window), this);
    };

    montarMenus();
    montarToolbar();
    montarCentro();

    auto *barra = new QStatusBar(this);
    barra->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(barra);
    const QString iniciais[3] = {QStringLiteral("Usuário : ADMIN"), QStringLiteral("Nível : Administrador"), QString()};
    // The array index is zero-based but the object names run from Panel1 to Panel3, matching the
    // numbering painelStatus accepts. The third label has stretch 1 and takes the width the other
    // two leave free.
    for (int i = 0; i < 3; ++i) {
        status_[i] = new QLabel(iniciais[i], barra);
        status_[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        status_[i]->setMinimumWidth(180);
        barra->addWidget(status_[i], i == 2 ? 1 : 0);
    }

    auto lista = [this](const char *nome) {
        auto *l = new ui::ListaOculta(this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    // The numbers matter to the loaders at the end: List1 holds names, List2 cities, List3 the
    // bairro values, List4 addresses and List5 the naturalidade values.
    List1 = lista("List1");
    List2 = lista("List2");
    List3 = lista("List3");
    List4 = lista("List4");
    List5 = lista("List5");

    // Both handlers stop their own timer, so these act as one-time delays: Timer3 is started by
    // iniciar and Timer2 by timer3.
    Timer3 = new ui::Temporizador(this, 100);
    Timer2 = new ui::Temporizador(this, 200);
    connect(Timer3, &ui::Temporizador::timeout, this, &Frm_Principal::timer3);
    connect(Timer2, &ui::Temporizador::timeout, this, &Frm_Principal::timer2);

    ui::Teclas t;
    // Esc goes straight to the quit question, without the backup reminder that sair shows first.
    t.esc = [this] {
        perguntarSair();
        return true;
    };
    ui::EsquemaTeclas::instalar(this, t);
    // Has to follow montarCentro, because the colour is painted on the central widget and
    // definirCorFundo does nothing without one. It stands until Atualiza_Tela_Principal reads COR
    // from tab_config.
    definirCorFundo(ui::corVB(0x133000));
}

Frm_Principal::~Frm_Principal()
{
    // Clears the pointer only if it still refers to this object, so destroying an older window
    // does not unregister a newer one. The check on ui::Janelas below follows the same rule.
    if (g_principal == this)
        g_principal = nullptr;
    if (ui::Janelas::principal() == this)
        ui::Janelas::definirPrincipal(nullptr);
}

// ---- building ------------------------------------------------------------------------

template <class Controle, class Sinal>
void Frm_Principal::abreJanela(Controle *controle, Sinal sinal, const QString &janela)
{
    // The property is a readable record beside the connection. The click uses the copy of the name
    // captured by the lambda, so changing the property later does not change which window opens.
    controle->setProperty(kJanela, janela);
    // The lambda takes no arguments, which lets one template serve signals with different
    // parameters, such as triggered(bool). Passing this as context ends the connection when the
    // main window is destroyed.
    connect(controle, sinal, this, [this, janela] { abrir(janela); });
}

void Frm_Principal::montarMenus()
{
    QMenuBar *mb = menuBar();
    mb->setObjectName(QStringLiteral("MenuPrincipal"));
    // Accepts a menu bar or a menu as parent; whatever is not a QMenuBar is cast to QMenu
    // unchecked, so no other widget may be passed.
    auto menu = [](QWidget *pai, const QString &titulo, const QString &nome) {
        QMenu *m = nullptr;
        if (auto *bar = qobject_cast<QMenuBar *>(pai))
            m = bar->addMenu(titulo);
        else
            m = static_cast<QMenu *>(pai)->addMenu(titulo);
        m->setObjectName(nome + QStringLiteral("_menu"));
        // The plain name goes to the menu's action and the suffixed one to the menu itself. A
        // lookup of "mnuCadastro" through acao therefore finds the action, and disabling it greys
        // the whole menu.
        m->menuAction()->setObjectName(nome);
        return m;
    };
    auto item = [this](QMenu *m, const QString &titulo, const QString &nome, const QString &janela) {
        QAction *a = m->addAction(titulo);
        a->setObjectName(nome);
        // An empty window name leaves the action unconnected, so the caller can attach something
        // else, as programa does.
        if (!janela.isEmpty())
            abreJanela(a, &QAction::triggered, janela);
        return a;
    };
    // An item that runs one of the system's helper programs or pages.
    auto programa = [this, &item](QMenu *m, const QString &titulo, const QString &nome, void (*f)()) {
        QAction *a = item(m, titulo, nome, {});
        // The inner lambda captures the function pointer by value. It must not capture item, a
        // local that is gone once montarMenus returns, while the action lives on.
        connect(a, &QAction::triggered, this, [f] { f(); });
        return a;
    };

    QMenu *cad = menu(mb, QStringLiteral("&Cadastro"), QStringLiteral("mnuCadastro"));
    item(cad, QStringLiteral("&Empresas"), QStringLiteral("mnuEmpresas"), QStringLiteral("Frm_Empresa"));
    item(cad, QStringLiteral("&Financeiro"), QStringLiteral("mnuFinanceiro"), QStringLiteral("Frm_Financeiro"));
    item(cad, QStringLiteral("&Grau parentesco"), QStringLiteral("mnuGrau"), QStringLiteral("Frm_Grau"));
    item(cad, QStringLiteral("&Local votação"), QStringLiteral("mnuLocalVotacao"), QStringLiteral("Frm_Local_Votacao"));
    item(cad, QStringLiteral("&Pessoas"), QStringLiteral("mnuPessoas"), QStringLiteral("Frm_Eleitor"));
    item(cad, QStringLiteral("P&rofissões"), QStringLiteral("mnuProfissoes"), QStringLiteral("Frm_Profissao"));
    item(cad, QStringLiteral("&Regiões"), QStringLiteral("mnuRegioes"), QStringLiteral("Frm_Regiao"));
    QMenu *tab = menu(cad, QStringLiteral("Tabelas"), QStringLiteral("mnuTabelas"));
    item(tab, QStringLiteral("Datas comemorativas"), QStringLiteral("mnuDatasComem"), QStringLiteral("Frm_Datas_Comem"));
    item(tab, QStringLiteral("Tipo contato"), QStringLiteral("mnuTipoContato"), QStringLiteral("Frm_Contatos"));
    item(tab, QStringLiteral("Tipo despesa"), QStringLiteral("mnuTipoDespesa"), QStringLiteral("Frm_Tipo_Desp_1"));
    item(tab, QStringLiteral("Tipo documento"), QStringLiteral("mnuTipoDocumento"), QStringLiteral("Frm_Tipo_DOCU"));
    item(tab, QStringLiteral("Tipo evento"), QStringLiteral("mnuTipoEvento"), QStringLiteral("Frm_Tipo_Evento"));
    item(tab, QStringLiteral("Tipo qualificação"), QStringLiteral("mnuTipoQualificacao"), QStringLiteral("Frm_Qualificacao"));
    item(tab, QStringLiteral("Tipo pagamento"), QStringLiteral("mnuTipoPagamento"), QStringLiteral("Frm_Tipo_PAGTOS"));

    QMenu *rel = menu(mb, QStringLiteral("&Relacionamento"), QStringLiteral("mnuRelacionamento"));
    item(rel, QStringLiteral("Agenda"), QStringLiteral("mnuAgenda"), QStringLiteral("Frm_Agenda"));
    item(rel, QStringLiteral("Agenda telefônica"), QStringLiteral("mnuAgendaTelefonica"), QStringLiteral("Frm_Agenda_Telefonica"));
    item(rel, QStringLiteral("Contatos"), QStringLiteral("mnuContatos"), QStringLiteral("Frm_Relacionamentos"));
    item(rel, QStringLiteral("Vínculos"), QStringLiteral("mnuVinculos"), QStringLiteral("Frm_Vinculos"));
    // Created and then hidden, so the entry does not show but can still be found by its name.
    item(rel, QStringLiteral("Situação voto"), QStringLiteral("mnuSituacaoVoto"), QStringLiteral("Frm_Voto"))->setVisible(false);

    QMenu *ger = menu(mb, QStringLiteral("&Gerenciamento"), QStringLiteral("mnuGerenciamento"));
    item(ger, QStringLiteral("Envio de e-mail´s"), QStringLiteral("mnuEmail"), QStringLiteral("Frm_Email"));
    item(ger, QStringLiteral("Estatísticas"), QStringLiteral("mnuEstatisticas"), QStringLiteral("Frm_Trabalha_Eleitor"));
    item(ger, QStringLiteral("Relatórios"), QStringLiteral("mnuRelatorios"), QStringLiteral("Frm_Relatorios"));

    QMenu *adm = menu(mb, QStringLiteral("Administração"), QStringLiteral("mnuAdministracao"));
    item(adm, QStringLiteral("Configurações"), QStringLiteral("mnuConfiguracoes"), QStringLiteral("Frm_Configuracao"));
    item(adm, QStringLiteral("Bases CEPS"), QStringLiteral("mnuBasesCeps"), QStringLiteral("Frm_Download"));
    QMenu *base = menu(adm, QStringLiteral("Base de dados"), QStringLiteral("mnuBaseDados"));
    item(base, QStringLiteral("Backup (Compactar e Copiar)"), QStringLiteral("mnuBackup"), QStringLiteral("Frm_Back_UP"));
    item(base, QStringLiteral("Restaurar (Backup)"), QStringLiteral("mnuRestaurar"), QStringLiteral("Frm_Restore"));
    item(base, QStringLiteral("Caminho base (Rede)"), QStringLiteral("mnuCaminhoBase"), QStringLiteral("Frm_Base_Dados"));
    item(base, QStringLiteral("Exportar base (Excel)"), QStringLiteral("mnuExportarExcel"), QStringLiteral("Frm_exp_excel"))->setVisible(false);
    item(adm, QStringLiteral("Usuários/Senhas"), QStringLiteral("mnuUsuarios"), QStringLiteral("Frm_Cadastro_Senha"));

    QMenu *mat = menu(mb, QStringLiteral("Controle de Materiais"), QStringLiteral("mnuControleMateriais"));
    item(mat, QStringLiteral("Bens e Materiais"), QStringLiteral("mnuBensMateriais"), QStringLiteral("Frm_Controle"));

    QMenu *ut = menu(mb, QStringLiteral("&Utilitários"), QStringLiteral("mnuUtilitarios"));
    programa(ut, QStringLiteral("&Acesso remoto"), QStringLiteral("mnuAcessoRemoto"), suporte::Acesso_Remoto);
    programa(ut, QStringLiteral("Calculadora"), QStringLiteral("mnuCalculadora"), suporte::Calculadora);
    programa(ut, QStringLiteral("Bloco de notas"), QStringLiteral("mnuBlocoNotas"), suporte::Bloco_Notas);
    programa(ut, QStringLiteral("Teclado virtual"), QStringLiteral("mnuTecladoVirtual"), suporte::Teclado_Virtual);
    programa(ut, QStringLiteral("Windows explorer"), QStringLiteral("mnuExplorer"), suporte::Explorador);

    QMenu *aj = menu(mb, QStringLiteral("&Ajuda/Suporte"), QStringLiteral("mnuAjudaSuporte"));
    item(aj, QStringLiteral("Conteúdo"), QStringLiteral("mnuConteudo"), {})->setVisible(false);
    programa(aj, QStringLiteral("Ajuda"), QStringLiteral("mnuAjuda"), suporte::Ajuda);
    item(aj, QStringLiteral("Dicas do sistema"), QStringLiteral("mnuDicas"), QStringLiteral("Frm_dicas"));
    programa(aj, QStringLiteral("Modelo cadastro"), QStringLiteral("mnuModeloCadastro"), suporte::Modelo_Cadastro);
    aj->addSeparator();
    item(aj, QStringLiteral("Enviar sugestões ou erros"), QStringLiteral("mnuSugestoes"), QStringLiteral("Frm_Sugestao"));
    aj->addSeparator();
    programa(aj, QStringLiteral("Pagina do desenvolvedor"), QStringLiteral("mnuPaginaDesenvolvedor"), suporte::Pagina_Desenvolvedor);
    item(aj, QStringLiteral("Sobre..."), QStringLiteral("mnuSobre"), QStringLiteral("Frm_Sobre"));

    // Added to the bar directly rather than inside a menu, so one click on it runs sair.
    QAction *sairA = mb->addAction(QStringLiteral("&Sair"));
    sairA->setObjectName(QStringLiteral("mnuSair"));
    connect(sairA, &QAction::triggered, this, &Frm_Principal::sair);
}

void Frm_Principal::montarToolbar()
{
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setIconSize(QSize(32, 32));
    // A null janela marks the button that quits instead of opening a window.
    struct B { const char *nome; const char *dica; QStyle::StandardPixmap figura; const char *janela; };
    const B botoes[] = {
        {"tbCadastro", "Cadastro de pessoas", QStyle::SP_FileDialogContentsView, "Frm_Eleitor"},
        {"tbAgenda", "Agenda", QStyle::SP_FileDialogDetailedView, "Frm_Agenda"},
        {"tbbackup", "BackUp da Base de Dados", QStyle::SP_DriveHDIcon, "Frm_Back_UP"},
        {"tbRelatorio", "Relatórios", QStyle::SP_FileDialogListView, "Frm_Relatorios"},
        {"tbcontrole", "Utilitários e Configurações do Sistema", QStyle::SP_ComputerIcon, "Frm_Configuracao"},
        {"tbajuda", "Ajuda", QStyle::SP_DialogHelpButton, "Frm_Sobre"},
        {"tbsair", "Sair!", QStyle::SP_DialogCloseButton, nullptr},
    };
    bool primeiro = true;
    for (const B &b : botoes) {
        // Separators are stored along with the buttons, so positions count both. Buttons fall on
        // odd one-based positions and separators on even ones: tbbackup, the third button, is
        // position 5. Adding or moving an entry in the table shifts the positions that
        // botaoToolbar callers use.
        if (!primeiro)
            toolbarPosicoes_.append(Toolbar1->addSeparator());
        primeiro = false;
        QAction *a = Toolbar1->addAction(style()->standardIcon(b.figura), QString());
        a->setObjectName(QString::fromLatin1(b.nome));
        // Tooltips contain accented letters and need UTF-8 decoding; the object names are plain
        // ASCII, where Latin-1 gives the same text.
        a->setToolTip(QString::fromUtf8(b.dica));
        toolbarPosicoes_.append(a);
        if (b.janela) {
            abreJanela(a, &QAction::triggered, QString::fromLatin1(b.janela));
        } else {
            connect(a, &QAction::triggered, this, &Frm_Principal::sair);
        }
    }
}

void Frm_Principal::montarCentro()
{
    // This widget gets no layout. Its three direct children, Painel_Botoes, Painel_Lateral and
    // BT_Exibir, are placed by posicionarPaineis, which must not run until all three exist.
    auto *centro = new QWidget(this);
    centro->setObjectName(QStringLiteral("Centro"));
    setCentralWidget(centro);

    // Button panel: three framed groups of three picture buttons.
    Painel_Botoes = new QWidget(centro);
    Painel_Botoes->setObjectName(QStringLiteral("Painel_Botoes"));
    auto *pb = new QVBoxLayout(Painel_Botoes);
    auto *grupos = new QHBoxLayout;
    struct Bt { const char *nome; const char *titulo; QStyle::StandardPixmap figura; const char *janela; };
    struct Grupo { const char *titulo; Bt botoes[3]; };
    const Grupo gs[] = {
        {"Cadastro", {{"Command1", "Eleitores", QStyle::SP_FileDialogContentsView, "Frm_Eleitor"},
                      {"Command9", "Financeiro", QStyle::SP_FileDialogInfoView, "Frm_Financeiro"},
                      {"Command2", "Telefones", QStyle::SP_DirHomeIcon, "Frm_Agenda_Telefonica"}}},
        {"Relacionamento", {{"Command4", "Agenda", QStyle::SP_FileDialogDetailedView, "Frm_Agenda"},
                            {"Command5", "Contatos", QStyle::SP_MessageBoxInformation, "Frm_Relacionamentos"},
                            {"Command3", "Vínculos", QStyle::SP_DirLinkIcon, "Frm_Vinculos"}}},
        {"Gerenciamento", {{"Command6", "Estatísticas", QStyle::SP_FileDialogListView, "Frm_Trabalha_Eleitor"},
                           {"Command7", "Relatórios", QStyle::SP_FileIcon, "Frm_Relatorios"},
                           {"Command8", "E-mails", QStyle::SP_DialogApplyButton, "Frm_Email"}}},
    };
    for (const Grupo &g : gs) {
        auto *caixa = new QGroupBox(QString::fromUtf8(g.titulo), Painel_Botoes);
        caixa->setObjectName(QStringLiteral("Frame_") + QString::fromUtf8(g.titulo));
        caixa->setStyleSheet(QStringLiteral("QGroupBox { color: white; font-weight: bold; }"));
        auto *l = new QHBoxLayout(caixa);
        l->setContentsMargins(3, 3, 3, 3);
        l->setSpacing(3);
        for (const Bt &b : g.botoes) {
            auto *botao = new QToolButton(caixa);
            botao->setIcon(style()->standardIcon(b.figura));
            botao->setText(QString::fromUtf8(b.titulo));
            botao->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
            botao->setObjectName(QString::fromLatin1(b.nome));
            botao->setIconSize(QSize(40, 40));
            QFont fb = botao->font();
            fb.setPointSizeF(8);
            botao->setFont(fb);
            // The width grows with the caption but never drops below 70 pixels: a caption 58
            // pixels wide needs 66 and gets 70, one of 80 gets 88. It is measured with the 8-point
            // font set just above, so the font has to be chosen first.
            botao->setFixedSize(std::max(70, QFontMetrics(fb).horizontalAdvance(botao->text()) + 8), 76);
            abreJanela(botao, &QToolButton::clicked, QString::fromLatin1(b.janela));
            l->addWidget(botao);
        }
        grupos->addWidget(caixa);
    }
    grupos->setSpacing(4);
    pb->setContentsMargins(0, 0, 0, 0);
    pb->addLayout(grupos);
    auto *nome = new QLabel(QStringLiteral("JOV - Jovitra Plus"), Painel_Botoes);
    nome->setObjectName(QStringLiteral("lblNome"));
    nome->setAlignment(Qt::AlignCenter);
    nome->setStyleSheet(QStringLiteral("color: white; font-size: 18pt; font-weight: bold;"));
    lblVersion = new QLabel(Painel_Botoes);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    lblVersion->setAlignment(Qt::AlignCenter);
    lblVersion->setStyleSheet(QStringLiteral("color: white;"));
    pb->addWidget(nome);
    pb->addWidget(lblVersion);
    Painel_Botoes->adjustSize();

    // Side panel.
    Painel_Lateral = new QFrame(centro);
    Painel_Lateral->setObjectName(QStringLiteral("Painel_Lateral"));
    static_cast<QFrame *>(Painel_Lateral)->setFrameShape(QFrame::StyledPanel);
    Painel_Lateral->setAutoFillBackground(true);
    {
        // Palettes pass down from parent to child, so without its own Window and WindowText
        // colours this panel would take on the background that definirCorFundo gives the central
        // widget.
        QPalette claro = Painel_Lateral->palette();
        claro.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xE8));
        claro.setColor(QPalette::WindowText, Qt::black);
        Painel_Lateral->setPalette(claro);
    }
    Painel_Lateral->setFixedWidth(ui::twips(3600));
    auto *sl = new QVBoxLayout(Painel_Lateral);
    auto titulo = [this](const QString &t) {
        auto *l = new QLabel(t, Painel_Lateral);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        return l;
    };
    sl->addWidget(titulo(QStringLiteral("Total cadastrados")));
    Lbl_Total_CAD = new QLabel(Painel_Lateral);
    Lbl_Total_CAD->setObjectName(QStringLiteral("Lbl_Total_CAD"));
    QFont fg = Lbl_Total_CAD->font();
    fg.setBold(true);
    fg.setPointSize(fg.pointSize() + 12);
    Lbl_Total_CAD->setFont(fg);
    Lbl_Total_CAD->setAlignment(Qt::AlignCenter);
    sl->addWidget(Lbl_Total_CAD);
    sl->addWidget(titulo(QStringLiteral("Hoje na agenda:")));
    Grid_tipo_evento = new ui::GradeLista(Painel_Lateral);
    Grid_tipo_evento->setObjectName(QStringLiteral("Grid_tipo_evento"));
    Grid_tipo_evento->definirColunas({QString(), QString()}, {500, 1600});
    Grid_tipo_evento->modelo()->definirAlinhamento(0, Qt::AlignCenter);
    Grid_tipo_evento->horizontalHeader()->hide();
    Grid_tipo_evento->definirOrdenacaoDireita(false);
    Grid_tipo_evento->setMinimumHeight(90);
    // Access is decided here by agendaPermitida at the moment of the click. The grid itself stays
    // enabled, and desabilitar deliberately passes over it, so today's entries remain readable
    // without permission to open the agenda.
    connect(Grid_tipo_evento, &ui::GradeLista::linhaClicada, this, [this] {
        if (agendaPermitida)
            abrir(QStringLiteral("Frm_Agenda"));
    });
    sl->addWidget(Grid_tipo_evento);

    auto botaoLateral = [this, sl](const QString &nome, const QString &titulo) {
        auto *b = new ui::QuindleButton(titulo, Painel_Lateral);
        b->setObjectName(nome);
        sl->addWidget(b);
        return b;
    };
    connect(botaoLateral(QStringLiteral("BT_Saber_Mais"), QStringLiteral("Quero saber mais sobre o sistema...")),
            &ui::QuindleButton::Click, this, [] { suporte::Ajuda(); });
    auto *sug = botaoLateral(QStringLiteral("BT_Sugestao"), QStringLiteral("Envie sua dúvida ou sugestão a nossa equipe!"));
    abreJanela(sug, &ui::QuindleButton::Click, QStringLiteral("Frm_Sugestao"));
    connect(botaoLateral(QStringLiteral("BT_Cor"), QStringLiteral("Selecione uma cor para fundo da tela")),
            &ui::QuindleButton::Click, this, &Frm_Principal::escolherCor);
    auto *sac = botaoLateral(QStringLiteral("BT_SAC"), QStringLiteral("SAC - Entre em contato"));
    abreJanela(sac, &ui::QuindleButton::Click, QStringLiteral("Frm_X_Contato"));
    // Reaches the buttons that exist at this point. BT_Ceps and BT_Nao_Exibir are created further
    // down, so they keep their own look and do not count in the width below.
    for (auto *b : Painel_Lateral->findChildren<QAbstractButton *>())
        b->setStyleSheet(QStringLiteral("text-align: left; padding: 4px; font-size: 8pt;"));

    {
        // As wide as 3600 twips, or as its widest caption needs at this font.
        int largura = ui::twips(3600);
        const QMargins m = sl->contentsMargins();
        // Runs after the style sheet is applied, because padding and font size change the size
        // hints. With a base of 240 pixels, margins of 9 on each side and a caption needing 262,
        // the width becomes 262 + 18 + 4 = 284.
        for (auto *b : Painel_Lateral->findChildren<QAbstractButton *>())
            largura = std::max(largura, b->sizeHint().width() + m.left() + m.right() + 4);
        Painel_Lateral->setFixedWidth(largura);
    }

    Painel_CEP = new QFrame(Painel_Lateral);
    Painel_CEP->setObjectName(QStringLiteral("Painel_CEP"));
    static_cast<QFrame *>(Painel_CEP)->setFrameShape(QFrame::Box);
    auto *cl = new QVBoxLayout(Painel_CEP);
    auto *aviso = new QLabel(QStringLiteral("Atualize o JOV com os ceps de seu estado."), Painel_CEP);
    aviso->setWordWrap(true);
    cl->addWidget(aviso);
    auto *ceps = new ui::QuindleButton(QStringLiteral("Ceps"), Painel_CEP);
    ceps->setObjectName(QStringLiteral("BT_Ceps"));
    abreJanela(ceps, &ui::QuindleButton::Click, QStringLiteral("Frm_Download"));
    cl->addWidget(ceps);
    // The stretch takes up the spare height and pushes the postal-code notice and the hide button
    // to the bottom of the panel.
    sl->addStretch();
    sl->addWidget(Painel_CEP);
    auto *nao = new ui::QuindleButton(QStringLiteral("Não exibir barra"), Painel_Lateral);
    nao->setObjectName(QStringLiteral("BT_Nao_Exibir"));
    connect(nao, &ui::QuindleButton::Click, this, [this] { Painel_Lateral->hide(); posicionarPaineis(); });
    sl->addWidget(nao);
    // Starts hidden; Atualiza_Tela_Principal decides from the settings row whether it appears.
    Painel_Lateral->hide();

    // A child of the central widget and not of the side panel, so it stays available when the
    // panel is hidden and can bring it back.
    BT_Exibir = new ui::QuindleButton(QStringLiteral("Exibir barra"), centro);
    BT_Exibir->setObjectName(QStringLiteral("BT_Exibir"));
    connect(BT_Exibir, &ui::QuindleButton::Click, this, [this] { Painel_Lateral->show(); posicionarPaineis(); });
    BT_Exibir->adjustSize();
}

// Works out the three rectangles from its arguments and ui::twips, touching no widget. Both input
// rectangles and the result are in global screen coordinates. The side panel is placed first
// because the other two depend on its position.
Frm_Principal::Disposicao Frm_Principal::dispor(const QRect &tela, const QRect &area, int larguraLateral,
                                                const QSize &botoes, const QSize &exibir)
{
    constexpr int folga = 4;
    Disposicao d;
    // Side panel: screen height less 2100 twips, its top (screen - H) / 2 - 305 twips, 30
    // twips from the right edge; kept inside the room with "Exibir barra" below it.
    int h = tela.height() - ui::twips(2100);
    // Leaves room for the "Exibir barra" button and three gaps: above the panel, between panel and
    // button, and below the button.
    h = std::min(h, area.height() - exibir.height() - 3 * folga);
    int topo = tela.top() + (tela.height() - h) / 2 - ui::twips(305);
    topo = std::max(topo, area.top() + folga);
    // Lifts the panel when the button below it would pass the bottom edge. At 15 twips to the
    // pixel, a 1080-pixel screen gives h = 940 and a top of 70 - 20 = 50. With an area from y 23,
    // 1000 high, and a 30-pixel button, the end would be 1024 against a limit of 1018, so the top
    // moves to 44. The cap on h keeps this lift from going above the area.
    if (topo + h + folga + exibir.height() > area.bottom() - folga)
        topo = area.bottom() - folga - exibir.height() - folga - h;
    // QRect::right() is the last pixel inside the rectangle, hence the + 1. With a right edge of
    // 1919, a gap of 2 and a width of 240, the panel starts at 1678 and ends at 1917.
    const int esquerda = std::min(tela.right(), area.right()) - ui::twips(30) - larguraLateral + 1;
    d.lateral = QRect(esquerda, topo, larguraLateral, h);
    d.exibir = QRect(QPoint(esquerda, d.lateral.bottom() + 1 + folga), exibir);
    // Button panel: centred on the screen, 700 twips above the middle.
    int bx = tela.left() + (tela.width() - botoes.width()) / 2;
    int by = tela.top() + (tela.height() - botoes.height()) / 2 - ui::twips(700);
    // The order of the two limits decides who wins in a narrow window: the panel is first kept
    // clear of the side panel, then held at the left edge. With the side panel at x 600 and 800
    // pixels of buttons, -204 becomes 0 and the two overlap rather than the buttons leaving the
    // window.
    bx = std::min(bx, d.lateral.left() - folga - botoes.width());
    bx = std::max(bx, area.left());
    by = std::max(area.top(), std::min(by, area.bottom() - botoes.height()));
    d.botoes = QRect(QPoint(bx, by), botoes);
    return d;
}

// Measures the widgets, lets dispor do the arithmetic and applies the result. It has to be called
// after anything that changes the window size or the visible panels, since no layout does it.
void Frm_Principal::posicionarPaineis()
{
    QWidget *c = centralWidget();
    if (!c)
        return;
    QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QRect area(c->mapToGlobal(QPoint(0, 0)), c->size());
    // Until the window is visible its place on a screen means little, so the central area stands
    // in for the screen as well.
    const QRect tela = s && isVisible() ? s->geometry() : area;
    Painel_Botoes->adjustSize();
    BT_Exibir->adjustSize();
    const Disposicao d = dispor(tela, area, Painel_Lateral->width(), Painel_Botoes->size(), BT_Exibir->size());
    const QPoint origem = area.topLeft();
    // Child geometry is relative to the central widget while dispor answers in global coordinates,
    // so the area's origin is subtracted from each rectangle.
    Painel_Lateral->setGeometry(d.lateral.translated(-origem));
    BT_Exibir->setGeometry(d.exibir.translated(-origem));
    Painel_Botoes->setGeometry(d.botoes.translated(-origem));
}

void Frm_Principal::resizeEvent(QResizeEvent *e)
{
    QMainWindow::resizeEvent(e);
    posicionarPaineis();
}

// ---- finding controls ----------------------------------------------------------------

QAction *Frm_Principal::acao(const QString &nome) const
{
    return findChild<QAction *>(nome);
}

QAbstractButton *Frm_Principal::botao(const QString &nome) const
{
    return findChild<QAbstractButton *>(nome);
}

// Actions are tried before widgets, so a name carried by both resolves to the action. Returns null
// when neither has it.
QObject *Frm_Principal::controle(const QString &nome) const
{
    if (QAction *a = acao(nome))
        return a;
    return findChild<QWidget *>(nome);
}

// Works in one direction, as nothing here enables the control again. An unknown name is ignored,
// because both casts of a null object give null.
void Frm_Principal::desabilitar(const QString &nome)
{
    QObject *o = controle(nome);
    if (auto *a = qobject_cast<QAction *>(o))
        a->setEnabled(false);
    else if (auto *w = qobject_cast<QWidget *>(o); w && w != Grid_tipo_evento)
        w->setEnabled(false);
}

// An unknown name counts as not enabled. For the agenda grid the answer also depends on
// agendaPermitida, since the widget itself is not disabled.
bool Frm_Principal::habilitado(const QString &nome) const
{
    QObject *o = controle(nome);
    if (auto *a = qobject_cast<QAction *>(o))
        return a->isEnabled();
    if (auto *w = qobject_cast<QWidget *>(o))
        return w->isEnabled() && (w != Grid_tipo_evento || agendaPermitida);
    return false;
}

QAction *Frm_Principal::botaoToolbar(int posicao) const
{
    // Positions start at 1 and include separators, so an even position returns a separator's
    // action. value() gives null for a position outside the list, including 0.
    return toolbarPosicoes_.value(posicao - 1);
}

QLabel *Frm_Principal::painelStatus(int painel) const
{
    // Accepts 1 to 3 and returns null otherwise, which callers have to check.
    return painel >= 1 && painel <= 3 ? status_[painel - 1] : nullptr;
}

void Frm_Principal::abrir(const QString &janela)
{
    ui::Janelas::abrir(janela);  // a window not built into this program opens nothing
}

// ---- start-up ------------------------------------------------------------------------

bool Frm_Principal::iniciar()
{
    // The wait cursor outlasts this method on success: timer3 removes it when the main screen is
    // shown, and falhaBase removes it when start-up fails.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const QString versao = QCoreApplication::applicationVersion().isEmpty()
                               ? QStringLiteral("1.0.0") : QCoreApplication::applicationVersion();
    lblVersion->setText(QStringLiteral("Compilação ") + versao);

    // Set before the login step, so the session already carries these values when timer3 skips the
    // login.
    sessao().Usuario_Logado = QStringLiteral("1");
    sessao().Login_Usuario = QStringLiteral("Admin");

    posicionarPaineis();
    // The buttons stay out of reach until timer3 has dealt with the login and shows them.
    Painel_Botoes->hide();

    // Installed before Abre_Base so it is in place while the database opens. When called it stops
    // Timer3, which holds back the login step.
    ganchosBase().antesDaMensagem = [this] { Timer3->stop(); };
    bool ok = Abre_Base();
    // Working copies a killed backup, restore or download left in the database folder.
    limparCopiasTrabalho(bases().Pasta_Base);
    if (ok) {
        // A DbError in any of these loaders counts as a failed start, unlike the later screen
        // refreshes, which carry on without the part that failed.
        try {
            Carrega_Bairros();
            Carrega_Cidades();
            Carrega_Nomes();
            Carrega_Enderecos();
            Carrega_Naturalidades();
        } catch (const db::DbError &) {
            ok = false;
        }
    }
    if (!ok) {
        falhaBase();
        return false;
    }
    // Started only once the database is open and the lists are filled. The login then runs from
    // the event loop, after this method has returned true.
    Timer3->start();
    if (auto *b = botao(QStringLiteral("Command1")))
        b->setFocus();
    return true;
}

// Stops Timer3 first, so the login cannot come up while the message is open.
void Frm_Principal::falhaBase()
{
    Timer3->stop();
    ui::msgBox(QStringLiteral("Problemas com a base de dados, favor reiniciar o sistema"), ui::Icone::Informacao);
    // Override cursors form a stack, and one restore removes a single level. The loop empties it
    // however many were pushed, so no wait cursor is left behind.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
}

// Second stage of start-up: shows the login unless the settings waive it, then reveals the button
// panel and hands over to Timer2. If the login is not accepted, the program ends here.
void Frm_Principal::timer3()
{
    // Stopped first because the login below waits for the user; a further tick during that time
    // would enter this method again.
    Timer3->stop();
    // Both start false, so a failed query, an empty table or an unreadable login column all lead
    // to the login being shown.
    bool existe = false, semLogin = false;
    try {
        auto rs = Db_Principal().openSql(QStringLiteral("SELECT * FROM tab_config"));
        existe = rs.RecordCount() > 0;
        semLogin = existe && rs.yesNo(QStringLiteral("login"));
    } catch (const db::DbError &) {
    }
    // The login is skipped only when the settings row exists and says so.
    if (!(existe && semLogin)) {
        // Only a finished start-up (an accepted login) goes on; any other way out ends.
        const int r = ui::Janelas::exibir(ui::Janelas::obter<Frm_Inicial>());
        // Shutdown may already have begun while the login was open, so that is tested as well as
        // the result, and encerrarPrograma is called only if nobody has started it.
        if (r != QDialog::Accepted || ui::programaEncerrando()) {
            if (!ui::programaEncerrando())
                ui::encerrarPrograma();
            return;
        }
    }
    Timer2->start();
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();
    Painel_Botoes->show();
    posicionarPaineis();
}

// Last stage of start-up: fills the screen once and stops its timer.
void Frm_Principal::timer2()
{
    Atualiza_Tela_Principal();
    Timer2->stop();
}

// Paints the central widget alone, so menus, toolbar and status bar keep their colours. Automatic
// background filling is needed because a plain child widget does not paint its Window colour by
// itself.
void Frm_Principal::definirCorFundo(const QColor &c)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, c);
    if (QWidget *centro = centralWidget()) {
        centro->setAutoFillBackground(true);
        centro->setPalette(p);
    }
}

// Rebuilds what the main screen shows from the database, in four parts with separate error
// handling. A failure in one part does not stop the others, and a label or colour that could not
// be read keeps its previous value.
void Frm_Principal::Atualiza_Tela_Principal()
{
    // 1. colour and side panel
    try {
        auto rs = Db_Principal().openSql(QStringLiteral("SELECT * FROM tab_config"));
        if (rs.RecordCount() > 0) {
            definirCorFundo(ui::corVB(rs.integer(QStringLiteral("COR"))));
            // A true value in tela means hidden. As this runs on each activation, hiding or
            // showing the panel with its buttons lasts only until the next refresh.
            Painel_Lateral->setVisible(!rs.yesNo(QStringLiteral("tela")));
            posicionarPaineis();
        }
    } catch (const db::DbError &) {
    }
    // 2. postal-code notice: only whether the base has a row
    bool temCep = false;
    try {
        // With no postal-code base, or one that cannot be read, temCep stays false and the notice
        // is shown, the same as for an empty table.
        if (auto cep = bases().Db_CEP)
            temCep = cep->openSql(QStringLiteral("SELECT 1 FROM CEP LIMIT 1")).RecordCount() > 0;
    } catch (const db::DbError &) {
    }
    Painel_CEP->setVisible(!temCep);
    // 3. today's agenda entries by event type
    try {
        // The query takes day and month apart from the year: 7 March 2024 is passed as "07/03" and
        // "2024".
        const QDate hoje = ui::hoje();
        auto rs = Db_Principal().query(QStringLiteral("SP_LIsta_Tipos_Eventos_No_dia"))
                      .setText(QStringLiteral("Pdata"), hoje.toString(QStringLiteral("dd/MM")))
                      .setText(QStringLiteral("Pano"), hoje.toString(QStringLiteral("yyyy")))
                      .open();
        ui::ModeloGrade *m = Grid_tipo_evento->modelo();
        // Cleared after the query has opened, so a query that fails to open leaves the earlier
        // entries in place.
        m->limpar();
        for (; !rs.EOF_(); rs.MoveNext())
            m->adicionarLinha({rs.text(QStringLiteral("contardeid")), rs.text(QStringLiteral("Desc_evento"))});
    } catch (const db::DbError &) {
    }
    // 4. people registered
    try {
        auto rs = Db_Principal().query(QStringLiteral("SP_TOTAL_CADASTRADOS")).open();
        // Brazilian grouping is asked for explicitly, so 12345 reads 12.345 whatever the system
        // language.
        if (rs.RecordCount() > 0)
            Lbl_Total_CAD->setText(QLocale(QLocale::Portuguese, QLocale::Brazil).toString(rs.integer(QStringLiteral("tot"))));
    } catch (const db::DbError &) {
    }
}

void Frm_Principal::changeEvent(QEvent *e)
{
    QMainWindow::changeEvent(e);
    // The shutdown test keeps windows that close and activate one another at the end from starting
    // new database queries.
    if (e->type() != QEvent::ActivationChange || ui::programaEncerrando())
        return;
    // Coming back refreshes everything, including the side panel. When the focus goes to another
    // application, activeWindow() is null and the panel is left as it is.
    if (isActiveWindow())
        Atualiza_Tela_Principal();
    else if (QApplication::activeWindow())  // another window of the program took over
        Painel_Lateral->hide();
}

// ---- colour --------------------------------------------------------------------------

void Frm_Principal::escolherCor()
{
    // An empty seletorCor yields an invalid colour and so ends the method like a cancelled dialog.
    const QColor c = seletorCor ? seletorCor() : QColor();
    // A colour whose stored value would be 0 is turned down as well: it is neither painted nor
    // saved.
    if (!c.isValid() || ui::valorVB(c) == 0)
        return;
    // Painted before it is saved. If the update fails, the user gets a message, and the next
    // refresh that can read COR brings back the stored colour.
    definirCorFundo(c);
    try {
        Db_Principal().sql(QStringLiteral("UPDATE tab_config SET COR = :cor"))
            .setInt(QStringLiteral("cor"), ui::valorVB(c))
            .execute(db::WriteMode::FailOnError);
    } catch (const db::DbError &e) {
        ui::msgBox(QStringLiteral("Não foi possível gravar a cor: ") + e.message(), ui::Icone::Critico);
    }
}

// ---- exit ----------------------------------------------------------------------------

void Frm_Principal::sair()
{
    // Only the reminder depends on the database. Any DbError in this block drops the reminder and
    // still lets the user reach the quit question.
    try {
        auto &db = Db_Principal();
        // A database without this query skips the reminder instead of failing on it.
        if (db.hasQuery(QStringLiteral("SP_Lista_Historico"))) {
            auto rs = db.query(QStringLiteral("SP_Lista_Historico")).open();
            if (rs.RecordCount() > 0) {
                // Looks at the first record returned and at no other, so the query's order decides
                // which backup date counts.
                QDate data = rs.date(QStringLiteral("Data"));
                // Falls back to the text form when the column is not a proper date. The first ten
                // characters drop a time part: "05/02/2024 10:30:00" is read as 5 February 2024.
                if (!data.isValid())
                    data = QDate::fromString(rs.text(QStringLiteral("Data")).left(10), QStringLiteral("dd/MM/yyyy"));
                // An unreadable date counts as 0 days, which leads to no reminder.
                const qint64 dias = data.isValid() ? data.daysTo(ui::hoje()) : 0;
                // Exactly 15 days is still within the limit: for a backup made on 1 March, 16
                // March gives no reminder and 17 March, at 16 days, does.
                if (dias > 15) {
                    const QString texto = QStringLiteral("O último backup foi em ") + data.toString(QStringLiteral("dd/MM/yyyy"))
                                          + QStringLiteral(" já se passaram ") + QString::number(dias)
                                          + QStringLiteral(" dias sem backup ! Deseja efetuar backup ?");
                    // The reminder opens the backup only for a user allowed into the database tools.
                    if (ui::msgBox(texto, ui::Icone::Pergunta, QStringLiteral("Lembrete de BACKUP"), ui::Botoes::SimNao)
                            == ui::Resposta::Sim
                        && Verifica_Permissao(QStringLiteral("AUT_BASE")))
                        abrir(QStringLiteral("Frm_Back_UP"));
                }
            }
        }
    } catch (const db::DbError &) {
        // no history to remind of
    }
    // Asked whatever happened above, even after a refused reminder or a request to open the backup
    // window.
    perguntarSair();
}

// The confirmation shared by Esc and sair; anything but Yes leaves the program running.
void Frm_Principal::perguntarSair()
{
    if (ui::msgBox(QStringLiteral("Deseja realmente sair do programa ?"), ui::Icone::Pergunta,
                   QStringLiteral("Mensagem de Sistema"), ui::Botoes::SimNao) == ui::Resposta::Sim)
        ui::encerrarPrograma();
}

// Closing the window itself ends the program with no quit question and no backup reminder. The
// test keeps a close that arrives during shutdown from starting the shutdown a second time, and
// the event is accepted in either case.
void Frm_Principal::closeEvent(QCloseEvent *e)
{
    Painel_Lateral->hide();
    if (!ui::programaEncerrando())
        ui::encerrarPrograma();
    e->accept();
}

// ---- type-ahead lists ----------------------------------------------------------------

void Frm_Principal::carregarLista(ui::ListaOculta *lista, const QString &consulta, const QString &coluna,
                                  int *contagemAnterior, bool sempre, bool manterSeVazia)
{
    // Shared by the five loaders below. A null contagemAnterior means no count is kept, sempre
    // refills regardless of the count, and manterSeVazia keeps the old items when the query
    // returns nothing. A DbError is passed on to the caller.
    auto &db = Db_Principal();
    if (!db.hasQuery(consulta))
        return;  // the people table's queries are not in this database
    auto rs = db.query(consulta).open();
    const int n = rs.RecordCount();
    if (n == 0 && manterSeVazia)
        return;
    // Counted lists are refilled only when the query returns more rows than last time: with 40
    // remembered, 40 rows leave the list alone and 41 rebuild it. A drop in the count therefore
    // does not remove items.
    if (!sempre && contagemAnterior && n <= *contagemAnterior)
        return;
    if (contagemAnterior)
        *contagemAnterior = n;
    QStringList itens;
    if (n > 0) {
        itens.reserve(n + 1);
        // A filled list starts with a blank entry, and null values are skipped: three records with
        // one null give the blank and two items. With no records the list is emptied, without even
        // the blank.
        itens << QString();
        for (; !rs.EOF_(); rs.MoveNext())
            if (!rs.isNull(coluna))
                itens << rs.text(coluna);
    }
    lista->definirItens(itens);
}

void Frm_Principal::Atualiza_Listas(const QString &bairro, const QString &cidade, const QString &naturalidade)
{
    // A value new to its list counts as one more distinct value for the next refill.
    if (List3->inserirOrdenado(bairro))
        ++contagemBairros_;
    if (List2->inserirOrdenado(cidade))
        ++contagemCidades_;
    if (List5->inserirOrdenado(naturalidade))
        ++contagemNaturalidades_;
}

void Frm_Principal::Carrega_Nomes()
{
    // Reloads on every call and empties the list when there are no names, so it also follows
    // removals.
    carregarLista(List1, QStringLiteral("SP_LISTA_NOMES"), QStringLiteral("Nome"), nullptr, true, false);
}
void Frm_Principal::Carrega_Cidades()
{
    carregarLista(List2, QStringLiteral("SP_LISTA_CIDADES"), QStringLiteral("cidade"), &contagemCidades_, false, false);
}
void Frm_Principal::Carrega_Bairros()
{
    carregarLista(List3, QStringLiteral("SP_LISTA_BAIRROS"), QStringLiteral("bairro"), &contagemBairros_, false, false);
}
void Frm_Principal::Carrega_Enderecos()
{
    // Reloads on every call too, but an empty result leaves the addresses already loaded in place.
    carregarLista(List4, QStringLiteral("SP_LISTA_ENDERECOS"), QStringLiteral("Endereco"), nullptr, true, true);
}
void Frm_Principal::Carrega_Naturalidades()
{
    carregarLista(List5, QStringLiteral("SP_LISTA_NATURALIDADES"), QStringLiteral("NATURAL"), &contagemNaturalidades_, false, false);
}

}  // namespace jov
