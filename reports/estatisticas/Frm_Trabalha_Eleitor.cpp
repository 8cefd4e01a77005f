#include "Frm_Trabalha_Eleitor.h"

#include "AberturaPessoa.h"
#include "ImpressaoEstatisticas.h"
#include "db/Base.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <array>

#include <sqlite3.h>

namespace jov::reports {

namespace {

const QString kDicaOrdenar = QStringLiteral("Clique em cima da coluna com o botão direito para ordenar AZ/ZA");
const QString kDicaListar = QStringLiteral("Clique no botão listar eleitores para visualização geral dos dados");
// The colour numbers carry red in the lowest byte, so 0x00C0FFFF is red FF, green FF, blue C0, a
// light yellow.
const QColor kAmareloClaro = ui::corVB(0x00C0FFFF);
const QColor kVerdeClaro = ui::corVB(0x00C0FFC0);

// The label starts at "0", so a figure whose query brings no row still shows a number. The
// smallest width is measured from seven zeros after the bold font is set; measured earlier, it
// would fit the label's former font.
QLabel *figura(QWidget *pai, const char *nome, int pontos = 12)
{
    auto *l = new QLabel(QStringLiteral("0"), pai);
    l->setObjectName(QString::fromLatin1(nome));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(pontos);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
    l->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    return l;
}

QLabel *legenda(QWidget *pai, const QString &texto, const QColor &cor = QColor())
{
    auto *l = new QLabel(texto, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    if (cor.isValid()) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, cor);
        l->setPalette(p);
    }
    return l;
}

ui::GradeLista *grade(QWidget *pai, const char *nome)
{
    auto *g = new ui::GradeLista(pai);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

// Wraps a grid and a bold caption in a new box. The grid was created under the tab page, so it is
// moved under the box, which then owns it; the box itself has no parent until the caller's layout
// is attached to a page.
QWidget *comTitulo(const QString &titulo, QWidget *w)
{
    auto *caixa = new QWidget;
    auto *v = new QVBoxLayout(caixa);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(1);
    v->addWidget(legenda(caixa, titulo));
    w->setParent(caixa);
    v->addWidget(w, 1);
    return caixa;
}

QString textoContagem(const db::Recordset &rs, const QString &coluna)
{
    return QString::number(rs.integer(coluna));
}

// A grid of description and count from a query.
void encher(ui::GradeLista *g, const QString &consulta, const QString &descricao, const QString &contagem)
{
    // Rows are added behind those already in the model, since nothing is cleared here, and the
    // grid needs its two columns defined beforehand.
    db::Recordset rs = Db_Principal().query(consulta).open();
    for (; !rs.EOF_(); rs.MoveNext())
        g->modelo()->adicionarLinha({rs.text(descricao), textoContagem(rs, contagem)});
}

}  // namespace

QString formatoMilhares(qint64 n)
{
    // Zero is caught first because the locale would write it as "0". Other values take the
    // Brazilian grouping whatever the system's own locale is: 1234567 becomes "1.234.567".
    if (n == 0)
        return QString();
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(n);
}

QString formatoPercentual(double p)
{
    // Width 5 counts the point and both decimals, so 3.456 gives "03.46" and then "03,46". It is
    // only a minimum: 100 comes out as "100,00". The comma is put in by hand because asprintf does
    // not follow the locale.
    QString s = QString::asprintf("%05.2f", p);
    s.replace(QLatin1Char('.'), QLatin1Char(','));
    return s;
}

Frm_Trabalha_Eleitor::Frm_Trabalha_Eleitor(QWidget *parent) : QDialog(parent)
{
    ui::Ampulheta a;
    montarJanela();
    TabB->setCurrentIndex(1);
    SSCommand1->setVisible(true);
    Carrega_Estatisticas();
    A->setText(kDicaOrdenar);
    SSTab1->setCurrentIndex(0);
    // 10380 twips wide by design; at the program's font the neighbourhood grid needs its
    // columns' design widths beside the four figure frames, which takes 12300.
    ui::tamanhoFixo(this, 12300, 7635);
    ui::Centraliza_Form(this);
}

Frm_Trabalha_Eleitor::~Frm_Trabalha_Eleitor() = default;

void Frm_Trabalha_Eleitor::montarJanela()
{
    ui::prepararJanela(this, QStringLiteral("Frm_Trabalha_Eleitor"), QStringLiteral("Estatísticas gerais"));

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(4);

    TabB = new QTabWidget(this);
    TabB->setObjectName(QStringLiteral("TabB"));
    auto *abaGeral = new QWidget;
    auto *vg = new QVBoxLayout(abaGeral);
    vg->setContentsMargins(4, 4, 4, 4);
    Grid_Geral = grade(abaGeral, "Grid_Geral");
    vg->addWidget(Grid_Geral);
    TabB->addTab(abaGeral, QStringLiteral(" Cadastro Geral"));

    SSTab1 = new QTabWidget;
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(montarPrincipais(), QStringLiteral("Principais"));
    SSTab1->addTab(montarCadastrais(), QStringLiteral("Cadastrais"));
    auto *abaEst = new QWidget;
    auto *ve = new QVBoxLayout(abaEst);
    ve->setContentsMargins(4, 4, 4, 4);
    ve->addWidget(SSTab1);
    TabB->addTab(abaEst, QStringLiteral(" Estatísticas geral"));
    raiz->addWidget(TabB, 1);

    A = new QLabel(this);
    A->setObjectName(QStringLiteral("A"));
    A->setFrameShape(QFrame::Panel);
    A->setFrameShadow(QFrame::Sunken);
    raiz->addWidget(A);

    auto *baixo = new QHBoxLayout;
    Command2 = new ui::QuindleButton(QStringLiteral("Listar eleitores"), this);
    Command2->setObjectName(QStringLiteral("Command2"));
    SSCommand1 = new ui::QuindleButton(QStringLiteral("Imprime"), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setToolTip(QStringLiteral("Imprime estatísticas"));
    SSCommand1->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    Lbl_Tot_Cadastro = figura(this, "Lbl_Tot_Cadastro", 16);
    Lbl_Tot_Cadastro->setText(QString());
    BT_Sair = new ui::QuindleButton(QStringLiteral("Sair (ESC)"), this);
    BT_Sair->setObjectName(QStringLiteral("BT_Sair"));
    BT_Sair->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    baixo->addWidget(Command2);
    baixo->addWidget(SSCommand1);
    baixo->addStretch(1);
    baixo->addWidget(legenda(this, QStringLiteral("Total de cadastros")));
    baixo->addWidget(Lbl_Tot_Cadastro);
    baixo->addStretch(1);
    baixo->addWidget(BT_Sair);
    raiz->addLayout(baixo);

    connect(Command2, &ui::QuindleButton::Click, this, [this] { Listar_Eleitores(); });
    connect(SSCommand1, &ui::QuindleButton::Click, this, [this] { Imprimir(); });
    connect(BT_Sair, &ui::QuindleButton::Click, this, [this] { close(); });
    connect(TabB, &QTabWidget::currentChanged, this, [this](int aba) { abaMudou(aba); });
    connect(Grid_Geral, &ui::GradeLista::linhaDuploClique, this,
            [this](int linha, int) { protegido([this, linha] { abrirPessoaDaLinha(linha); }); });

    ui::EsquemaTeclas::instalar(this, ui::Teclas::padrao(this));
}

QWidget *Frm_Trabalha_Eleitor::montarPrincipais()
{
    auto *aba = new QWidget;
    auto *g = new QGridLayout(aba);
    g->setContentsMargins(4, 4, 4, 4);
    g->setSpacing(4);

    Grid_Bairro = grade(aba, "Grid_Bairro");
    Grid1 = grade(aba, "Grid1");
    auto *grades = new QVBoxLayout;
    grades->addWidget(comTitulo(QStringLiteral(" Por Bairro"), Grid_Bairro), 3);
    grades->addWidget(comTitulo(QStringLiteral(" Nível de relacionamento"), Grid1), 2);
    g->addLayout(grades, 0, 0);

    auto quadro = [aba](const QString &titulo) {
        auto *q = new QGroupBox(titulo, aba);
        auto *l = new QGridLayout(q);
        l->setContentsMargins(6, 2, 6, 2);
        l->setVerticalSpacing(0);
        return q;
    };
    // The cast is unchecked and holds because quadro gives each frame a QGridLayout. Column 0
    // takes the caption, column 1 the figure.
    auto linha = [](QGroupBox *q, int i, const QString &texto, const QColor &cor, QLabel *fig) {
        auto *l = static_cast<QGridLayout *>(q->layout());
        l->addWidget(legenda(q, texto, cor), i, 0);
        l->addWidget(fig, i, 1);
    };
    const QColor verde = ui::corVB(0x008000), vermelho = ui::corVB(0x0000C0), azul = ui::corVB(0xC00000);
    // The four authorisation rows of a frame, each with its figure.
    auto autorizacoes = [&](const QString &titulo, const char *nome, std::array<const char *, 4> figuras,
                            std::array<QLabel **, 4> destinos) {
        auto *q = quadro(titulo);
        q->setObjectName(QLatin1String(nome));
        // Each target is the address of one of the window's label fields, so the new label lands
        // in that field before its row is laid out. Names, targets and captions share one index:
        // position 1 is "Não Autorizada" in all three.
        for (int i = 0; i < 4; ++i)
            *destinos[i] = figura(q, figuras[i]);
        linha(q, 0, QStringLiteral("Autorizada"), verde, *destinos[0]);
        linha(q, 1, QStringLiteral("Não Autorizada"), vermelho, *destinos[1]);
        linha(q, 2, QStringLiteral("Instalada"), azul, *destinos[2]);
        linha(q, 3, QStringLiteral("Não contactada"), QColor(), *destinos[3]);
        return q;
    };
    auto *placa = autorizacoes(QStringLiteral("Placa / Outdoor"), "Frame_Placa",
                               {"Lbl_Tot_Pl_Aut", "Lbl_Tot_Pl_Nao", "Lbl_Tot_Pl_Inst", "Lbl_Tot_Pl_Cont"},
                               {&Lbl_Tot_Pl_Aut, &Lbl_Tot_Pl_Nao, &Lbl_Tot_Pl_Inst, &Lbl_Tot_Pl_Cont});
    auto *adesivo = autorizacoes(QStringLiteral("Adesivo"), "Frame_Adesivo",
                                 {"Lbl_Tot_Ad_auto", "Lbl_Tot_Ad_Nao", "Lbl_Tot_Ad_Inst", "Lbl_Tot_Ad_Cont"},
                                 {&Lbl_Tot_Ad_auto, &Lbl_Tot_Ad_Nao, &Lbl_Tot_Ad_Inst, &Lbl_Tot_Ad_Cont});

    auto *sexo = quadro(QStringLiteral("Total por sexo"));
    sexo->setObjectName(QStringLiteral("Frame_Sexo"));
    Lbl_Tot_Fem = figura(sexo, "Lbl_Tot_Fem");
    Lbl_Tot_Masc = figura(sexo, "Lbl_Tot_Masc");
    linha(sexo, 0, QStringLiteral("Feminino"), ui::corVB(0xFF00FF), Lbl_Tot_Fem);
    linha(sexo, 1, QStringLiteral("Masculino"), azul, Lbl_Tot_Masc);

    auto *votos = quadro(QStringLiteral("Status dos votos"));
    votos->setObjectName(QStringLiteral("Frame_Votos"));
    Lbl_Voto_Certo = figura(votos, "Lbl_Voto_Certo");
    Lbl_Voto_Nao = figura(votos, "Lbl_Voto_Nao");
    Lbl_Voto_Incerto = figura(votos, "Lbl_Voto_Incerto");
    Lbl_Voto_Aberto = figura(votos, "Lbl_Voto_Aberto");
    struct Voto { const char *texto; QColor cor; QStyle::StandardPixmap icone; QLabel *fig; };
    // This is the screen order only; Carrega_Estatisticas fills the figures by status code, in
    // another order. The label pointers are copied into the table, so the four labels have to be
    // created above it.
    const Voto vs[] = {{"Certo", verde, QStyle::SP_DialogApplyButton, Lbl_Voto_Certo},
                       {"Não", vermelho, QStyle::SP_DialogCancelButton, Lbl_Voto_Nao},
                       {"Incerto", ui::corVB(0x0080FF), QStyle::SP_MessageBoxQuestion, Lbl_Voto_Incerto},
                       {"Em aberto", ui::corVB(0x808080), QStyle::SP_MessageBoxInformation, Lbl_Voto_Aberto}};
    auto *lv = static_cast<QGridLayout *>(votos->layout());
    for (int i = 0; i < 4; ++i) {
        auto *icone = new QLabel(votos);
        icone->setPixmap(style()->standardIcon(vs[i].icone).pixmap(16, 16));
        lv->addWidget(icone, i, 0);
        lv->addWidget(legenda(votos, QString::fromUtf8(vs[i].texto), vs[i].cor), i, 1);
        lv->addWidget(vs[i].fig, i, 2);
    }

    auto *quadros = new QGridLayout;
    quadros->addWidget(placa, 0, 0);
    quadros->addWidget(adesivo, 0, 1);
    quadros->addWidget(sexo, 1, 0);
    quadros->addWidget(votos, 1, 1);
    g->addLayout(quadros, 0, 1);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 0);
    return aba;
}

QWidget *Frm_Trabalha_Eleitor::montarCadastrais()
{
    auto *aba = new QWidget;
    auto *g = new QGridLayout(aba);
    g->setContentsMargins(4, 4, 4, 4);
    g->setSpacing(4);
    Grid_civil = grade(aba, "Grid_civil");
    Grid_Quali = grade(aba, "Grid_Quali");
    Grid_Prof = grade(aba, "Grid_Prof");
    Grid_natural = grade(aba, "Grid_natural");
    g->addWidget(comTitulo(QStringLiteral(" Estado civil"), Grid_civil), 0, 0);
    g->addWidget(comTitulo(QStringLiteral("Qualificação"), Grid_Quali), 1, 0);
    // Professions and birthplaces span rows 0 and 1, standing beside both grids of column 0.
    g->addWidget(comTitulo(QStringLiteral(" Por Profissões"), Grid_Prof), 0, 1, 2, 1);
    g->addWidget(comTitulo(QStringLiteral(" Por Naturalidade"), Grid_natural), 0, 2, 2, 1);

    auto *q = new QGridLayout;
    Lbl_QUALI_1 = figura(aba, "Lbl_QUALI_1");
    Lbl_QUALI_2 = figura(aba, "Lbl_QUALI_2");
    q->addWidget(legenda(aba, QStringLiteral("Família / Amigo(a)")), 0, 0);
    q->addWidget(Lbl_QUALI_1, 0, 1);
    q->addWidget(legenda(aba, QStringLiteral("Liderança Política / Assessor")), 1, 0);
    q->addWidget(Lbl_QUALI_2, 1, 1);
    g->addLayout(q, 2, 0, 1, 3, Qt::AlignLeft);
    return aba;
}

void Frm_Trabalha_Eleitor::Carrega_Estatisticas()
{
    db::Database &db = Db_Principal();
    // 1. the small grids
    Grid1->definirColunas({QStringLiteral("Tipo"), QStringLiteral("QTD")}, {1000, 500});
    Grid_civil->definirColunas({QStringLiteral("Estado Civil"), QStringLiteral("QTD")}, {1900, 800});
    Grid_natural->definirColunas({QStringLiteral("Naturalidade"), QStringLiteral("QTD")}, {2450, 800});
    Grid_Prof->definirColunas({QStringLiteral("Profissão"), QStringLiteral("QTD")}, {2100, 800});

    // 2. neighbourhoods with their share of everybody
    {
        ui::Ampulheta a;
        Grid_Bairro->definirColunas({QStringLiteral("Cidade"), QStringLiteral("Bairro"), QStringLiteral("QTD"),
                                     QStringLiteral("%")},
                                    {1920, 1920, 700, 600});
        ui::ModeloGrade *m = Grid_Bairro->modelo();
        m->definirAlinhamento(1, Qt::AlignLeft | Qt::AlignVCenter);
        m->definirAlinhamento(2, Qt::AlignCenter);
        // The whole behind the shares comes from a query of its own, not from adding up the rows,
        // so it is read before the loop.
        const qint64 total = db.query(QStringLiteral("SP_CONTAR_TOTAL_ELEITORES")).open().integer(QStringLiteral("contar"));
        db::Recordset rs = db.query(QStringLiteral("SP_CONTAR_POR_BAIRRO")).open();
        for (; !rs.EOF_(); rs.MoveNext()) {
            const qint64 n = rs.integer(QStringLiteral("contardebairro"));
            QString p;
            // The share stays blank when the neighbourhood or the whole is zero, which also avoids
            // a division by zero. With 3 of 80 people the value is 3.75 and the cell shows
            // "03,75".
            if (n != 0 && total != 0)
                p = formatoPercentual(100.0 * double(n) / double(total));
            m->adicionarLinha({rs.text(QStringLiteral("cidade")), rs.text(QStringLiteral("Bairro")), QString::number(n), p});
        }
    }

    // 3.
    Grid_Quali->definirColunas({QStringLiteral("Qualificação"), QStringLiteral("QTD")}, {2400, 800});

    // 4. vote status: a status nobody has keeps "0"
    for (QLabel *l : {Lbl_Voto_Aberto, Lbl_Voto_Incerto, Lbl_Voto_Certo, Lbl_Voto_Nao})
        l->setText(QStringLiteral("0"));
    {
        db::Recordset rs = db.query(QStringLiteral("SP_TOTAL_VOTOS_CONTAGEM")).open();
        // The position in this array is the status code: 0 open, 1 uncertain, 2 certain, 3 no.
        // Reordering it would put counts under the wrong caption without any error.
        QLabel *figuras[] = {Lbl_Voto_Aberto, Lbl_Voto_Incerto, Lbl_Voto_Certo, Lbl_Voto_Nao};
        for (; !rs.EOF_(); rs.MoveNext()) {
            const qint64 cod = rs.integer(QStringLiteral("cod"));
            // Codes outside 0 to 3 are left out, which also keeps the array access in range. A
            // code that came twice would show its last count, not the sum.
            if (cod >= 0 && cod <= 3)
                figuras[cod]->setText(textoContagem(rs, QStringLiteral("TOTAL")));
        }
    }

    // 5. sex and the total
    auto umTotal = [&db](const QString &consulta) -> qint64 {
        db::Recordset rs = db.query(consulta).open();
        return rs.EOF_() ? 0 : rs.integer(QStringLiteral("TOTAL"));
    };
    const qint64 fem = umTotal(QStringLiteral("SP_TOTAL_DE_SEXO_F"));
    const qint64 masc = umTotal(QStringLiteral("SP_TOTAL_DE_SEXO_M"));
    Lbl_Tot_Fem->setText(QString::number(fem));
    Lbl_Tot_Masc->setText(QString::number(masc));
    // The total is the two sex counts added up, not the count behind the neighbourhood shares:
    // 1200 and 1300 give "2.500".
    Lbl_Tot_Cadastro->setText(formatoMilhares(fem + masc));

    // 6. stickers, then signs: authorised, installed, not authorised, not contacted
    auto quatro = [&db](const QString &consulta, std::initializer_list<QLabel *> figuras) {
        // Rows are matched to labels by position alone, so the query has to return them in the
        // order of the list. With fewer than four rows the remaining labels keep what they showed,
        // which is "0" after construction; extra rows are not read.
        db::Recordset rs = db.query(consulta).open();
        for (QLabel *l : figuras) {
            if (rs.EOF_())
                break;
            l->setText(textoContagem(rs, QStringLiteral("TOTAL")));
            rs.MoveNext();
        }
    };
    // Installed comes second here but third on the screen, where "Não Autorizada" stands before
    // it. This list follows the rows of the query, so it must not be rearranged to match the
    // frame.
    quatro(QStringLiteral("SP_TOTAL_DE_ADESIVO"), {Lbl_Tot_Ad_auto, Lbl_Tot_Ad_Inst, Lbl_Tot_Ad_Nao, Lbl_Tot_Ad_Cont});
    quatro(QStringLiteral("SP_TOTAL_DE_placa"), {Lbl_Tot_Pl_Aut, Lbl_Tot_Pl_Inst, Lbl_Tot_Pl_Nao, Lbl_Tot_Pl_Cont});

    // 7. the grids of description and count
    encher(Grid1, QStringLiteral("SP_TOTAL_DE_GRAU"), QStringLiteral("grau_desc"), QStringLiteral("TOTAL"));
    encher(Grid_civil, QStringLiteral("SP_TOTAL_DE_ESTADO_CIVIL"), QStringLiteral("Desc_Civil"), QStringLiteral("TOTAL"));
    encher(Grid_natural, QStringLiteral("SP_TOTAL_DE_natural"), QStringLiteral("NATURAL"), QStringLiteral("TOTAL"));
    encher(Grid_Prof, QStringLiteral("SP_TOTAL_DE_Profissao"), QStringLiteral("desc_profissao"), QStringLiteral("tot"));
    encher(Grid_Quali, QStringLiteral("SP_TOTAL_DE_Quali"), QStringLiteral("Descr"), QStringLiteral("tot"));

    // 8. the two qualification figures: the last row's count
    auto ultimo = [&db](const QString &consulta, QLabel *l) {
        db::Recordset rs = db.query(consulta).open();
        // The label is reset first, so an empty result shows "0" instead of an old count. With
        // several rows, those before the last are passed over, not added.
        l->setText(QStringLiteral("0"));
        if (rs.RecordCount() > 0) {
            rs.MoveLast();
            l->setText(textoContagem(rs, QStringLiteral("tot")));
        }
    };
    ultimo(QStringLiteral("SP_TOTAL_DE_Quali_1"), Lbl_QUALI_1);
    ultimo(QStringLiteral("SP_TOTAL_DE_Quali_2"), Lbl_QUALI_2);
}

void Frm_Trabalha_Eleitor::Listar_Eleitores()
{
    // Each step goes on after a failure of the one before.
    auto passo = [](const std::function<void()> &f) {
        // A std::exception is dropped without a message, so a failed query leaves the list empty
        // or partly filled. protegido, by contrast, tells the user.
        try {
            f();
        } catch (const std::exception &) {
        }
    };
    // Nothing in this class shows the button again, so it can be pressed once per window.
    passo([this] { Command2->setVisible(false); });
    // Coming from the statistics tab, this calls abaMudou at once, which hides the print button
    // and writes its own hint into A. The waiting text therefore has to be set after the switch,
    // or it would be overwritten.
    passo([this] { TabB->setCurrentIndex(0); });
    passo([this] { A->setText(QStringLiteral("Aguarde, esta operação pode demorar")); });
    passo([this] {
        Grid_Geral->definirColunas({QStringLiteral("Cod."), QStringLiteral("Nome"), QStringLiteral("Apelido"),
                                    QStringLiteral("Nasc."), QStringLiteral("Vínculo"), QStringLiteral("Local Votação"),
                                    QStringLiteral("Profissão"), QStringLiteral("Empresa"), QStringLiteral("Tel"),
                                    QStringLiteral("Placa Aut."), QStringLiteral("Adesivo Aut.")},
                                   {900, 2500, 1500, 1000, 2500, 2500, 2500, 1500, 1200, 1500, 1500});
    });
    passo([this] {
        ui::Ampulheta a;
        db::Recordset rs = Db_Principal().query(QStringLiteral("SP_LISTAO_Eleitor")).open();
        // These names stand in the same order as the titles defined in the step before.
        // Cod_eleitor must stay first, since abrirPessoaDaLinha reads the code from column 0.
        static const QString colunas[] = {QStringLiteral("Cod_eleitor"), QStringLiteral("nome"),
                                          QStringLiteral("apelido"), QStringLiteral("nasc"),
                                          QStringLiteral("cabo_eleitoral"), QStringLiteral("LOCAL_VOTACAO"),
                                          QStringLiteral("desc_profissao"), QStringLiteral("desc_Empresa"),
                                          QStringLiteral("tel"), QStringLiteral("dESC_pLACA"),
                                          QStringLiteral("dESC_ADESIVO")};
        int indices[11];
        // Positions are looked up once instead of by name for each cell. A negative one means the
        // column is absent from the result, and its cells are left empty below, as are NULL
        // values.
        for (int c = 0; c < 11; ++c)
            indices[c] = rs.columnIndex(colunas[c]);
        ui::ModeloGrade *m = Grid_Geral->modelo();
        const bool atualizar = Grid_Geral->updatesEnabled();
        Grid_Geral->setUpdatesEnabled(false);
        bool amarelo = true;
        QStringList celulas;
        // The destructor ends the bulk load however the step is left, also when reading a row
        // throws. On the normal path it runs after the updates setting is restored, because carga
        // is destroyed at the end of the lambda.
        struct Carga {
            ui::ModeloGrade *m;
            ~Carga() { m->terminarCarga(); }
        } carga{m};
        m->iniciarCarga();
        for (; !rs.EOF_(); rs.MoveNext()) {
            celulas.clear();
            for (int c = 0; c < 11; ++c) {
                const QVariant v = indices[c] >= 0 ? rs.value(indices[c]) : QVariant();
                celulas << (v.isNull() ? QString() : v.toString());
            }
            m->adicionarLinha(celulas, amarelo ? kAmareloClaro : kVerdeClaro);
            amarelo = !amarelo;
        }
        Grid_Geral->setUpdatesEnabled(atualizar);
    });
    // Reached even after a failed load, since the step before swallows the exception, so the
    // waiting text does not stay on the panel.
    passo([this] { A->setText(kDicaOrdenar); });
}

void Frm_Trabalha_Eleitor::abaMudou(int aba)
{
    // Printing takes its data from the statistics tab, so its button is shown only there.
    if (aba == 1) {
        SSCommand1->setVisible(true);
        A->setText(kDicaOrdenar);
    } else {
        SSCommand1->setVisible(false);
        A->setText(kDicaListar);
    }
}

void Frm_Trabalha_Eleitor::abrirPessoaDaLinha(int linha)
{
    // Rows outside the grid are ignored, such as a negative index or any row number while the list
    // is still empty.
    if (linha < 0 || linha >= Grid_Geral->linhas())
        return;
    // toLongLong gives 0 for text that is not a number, and abrirPessoa then empties the code box
    // instead of loading a person.
    const qint64 codigo = Grid_Geral->texto(linha, 0).trimmed().toLongLong();
    abrirPessoa(codigo);
}

void Frm_Trabalha_Eleitor::Imprimir() { Imprime_Estatisticas(*this); }

void Frm_Trabalha_Eleitor::protegido(const std::function<void()> &passo)
{
    // A busy database gets its own warning that asks to try again; other database errors show
    // their own message. The DbError handler comes before the general one, as the first handler
    // that fits is taken. Types not based on std::exception pass through.
    try {
        passo();
    } catch (const db::DbError &e) {
        if (e.ocupada())
            ui::msgBox(QStringLiteral("A base de dados está ocupada por outra estação; tente novamente."),
                       ui::Icone::Aviso);
        else
            ui::msgBox(QStringLiteral("Não foi possível concluir a operação no banco de dados.\r") + e.message(),
                       ui::Icone::Critico);
    } catch (const std::exception &e) {
        ui::msgBox(QString::fromUtf8(e.what()), ui::Icone::Critico);
    }
}

JOV_REGISTRA_JANELA(Frm_Trabalha_Eleitor);

}  // namespace jov::reports
