/*
 * Lists the voting places with their share of registered voters and edits them through three boxes
 * placed on the shared table editor. A row chosen in the grid copies its cells into the boxes and
 * its key into the hidden Txt_Matricula; leaving the section box looks up zone and section and
 * sets or clears that same key. salvar() then updates when there is a key and inserts when there
 * is none. While the shared Modo_Pesquisa is 33, picking a place or saving one closes the dialog
 * instead of going on with the editing, and a pick also hands its key to the callback.
 */
#include "Frm_Local_Votacao.h"

#include "Rivo_Text.h"
#include "db/Base.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>

namespace jov::reference {


namespace {

// One callback serves every instance of the dialog, so it can be set before a window exists. It is
// empty until definirEntrega() is called, which is why it is tested before use.
Frm_Local_Votacao::Entrega &entrega()
{
    static Frm_Local_Votacao::Entrega e;
    return e;
}

// The campos list is left empty because the constructor builds its own boxes, and no single-row
// look-up is named because linhaEscolhida() loads from the grid cells.
Membro membroLocal()
{
    Membro m;
    m.janela = QStringLiteral("Frm_Local_Votacao");
    m.titulo = QStringLiteral("Local de Votação");
    m.largura = 6525;
    m.altura = 4845;
    m.colunaChave = QStringLiteral("ID_LOCAL_VOTACAO");
    m.lista = QStringLiteral("SP_LISTA_LOCAIS_VOTACAO");
    m.insere = QStringLiteral("SP_Insert_Local_Votacao");
    m.altera = QStringLiteral("SP_Update_Local_Votacao");
    m.parametroAltera = QStringLiteral("pID_Local_Votacao");
    m.emUso = QStringLiteral("SP_CONSULTA_local_votacao");
    m.parametroEmUso = QStringLiteral("plocal");
    m.exclui = QStringLiteral("SP_EXCLUI_local_votacao");
    m.parametroExclui = QStringLiteral("plocal");
    m.usoLinha1 = QStringLiteral("Este local de votação esta relacionado com seu cadastro ");
    m.usoLinha2 = QStringLiteral("Não sera possivél excluir este local de votação");
    m.imprimir = true;
    m.relatorio = QStringLiteral("Dr_Locais_Votacao");
    const Qt::Alignment centro = Qt::AlignCenter;
    // The last column names no database field: its text is worked out by percentual() while the
    // list is filled.
    m.grade = {{QStringLiteral("Zona"), 700, QStringLiteral("zona"), centro},
               {QStringLiteral("Seção"), 700, QStringLiteral("secao"), centro},
               {QStringLiteral("Descrição"), 3150, QStringLiteral("LOCAL_VOTACAO"), Qt::AlignLeft | Qt::AlignVCenter},
               {QStringLiteral("Eleitores"), 800, QStringLiteral("contar"), centro},
               {QStringLiteral("%"), 700, QString(), centro}};
    return m;
}

Rivo_Text *caixa(QWidget *pai, const QString &nome, const QString &titulo, int maximo)
{
    auto *b = new Rivo_Text(pai);
    b->setObjectName(nome);
    b->setALABEL(titulo);
    b->setMaxLength(maximo);
    b->setMinimumHeight(b->sizeHint().height());
    return b;
}

// A zone or section typed in a box: a whole number, or NULL when the box is empty.
QVariant numeroOuNulo(const QString &texto)
{
    // toLongLong() fails on mixed text such as "12a" just as on empty text, so both give NULL;
    // "0012" gives 12.
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? QVariant(n) : QVariant();
}

}  // namespace

void Frm_Local_Votacao::definirEntrega(Entrega e) { entrega() = std::move(e); }

// The SemCampos base constructor neither builds fields nor fills the list. The filling has to wait
// for this body: a virtual call from the base constructor would reach the base's Monta_Grid(), not
// the one below.
Frm_Local_Votacao::Frm_Local_Votacao(QWidget *parent) : Frm_Tabela(membroLocal(), SemCampos{}, parent)
{
    auto *linha = new QHBoxLayout;
    Txt_Zona = caixa(this, QStringLiteral("Txt_Zona"), QStringLiteral("Zona"), 4);
    Txt_Secao = caixa(this, QStringLiteral("Txt_Secao"), QStringLiteral("Seção"), 4);
    Txt_Local = caixa(this, QStringLiteral("Txt_Local"), QStringLiteral("Local de votação"), 50);
    Txt_Zona->setNUMERICO(true);
    Txt_Secao->setNUMERICO(true);
    linha->addWidget(Txt_Zona, 1);
    linha->addWidget(Txt_Secao, 1);
    linha->addWidget(Txt_Local, 5);
    corpo()->addLayout(linha);
    campos_ << Txt_Zona << Txt_Secao << Txt_Local;
    setTabOrder(Txt_Zona, Txt_Secao);
    setTabOrder(Txt_Secao, Txt_Local);

    // Four digits typed move on to the next field.
    for (Rivo_Text *b : {Txt_Zona, Txt_Secao})
        connect(b, &Rivo_Text::KeyUp, this, [this, b](int &, int &) {
            if (b->Text().size() == 4)
                ui::proximoCampo(this);
        });
    connect(Txt_Secao, &Rivo_Text::LostFocus, this, [this] { protegido([this] { Txt_Secao_LostFocus(); }); });

    protegido([this] { Monta_Grid(); });
}

Frm_Local_Votacao::~Frm_Local_Votacao() { encerrarEscolha(); }

// Runs from done() and again from the destructor. Only the value 33 is reset, so a mode set by
// another search dialog, or by salvar() below, survives.
void Frm_Local_Votacao::encerrarEscolha()
{
    // Leaving pick mode in any other way than a pick or a save.
    if (Modo_Pesquisa == kModoEscolhaLocal)
        Modo_Pesquisa = 0;
}

void Frm_Local_Votacao::done(int r)
{
    encerrarEscolha();
    Frm_Tabela::done(r);
}

void Frm_Local_Votacao::changeEvent(QEvent *e)
{
    Frm_Tabela::changeEvent(e);
    // ActivationChange also arrives when the window loses activation, hence the isActiveWindow()
    // test. With zone and section already filled, only the description is left to type.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && !Txt_Zona->Text().trimmed().isEmpty()
        && !Txt_Secao->Text().trimmed().isEmpty())
        ui::Foca_Controle(Txt_Local);
}

QWidget *Frm_Local_Votacao::campoFoco() const { return Txt_Zona; }

QString Frm_Local_Votacao::quatroDigitos(const QVariant &v)
{
    // Examples: 7 gives "0007", 12345 stays "12345" because four is a minimum width, and a value
    // that is not a number is shown as it is.
    if (v.isNull() || !v.isValid())
        return QString();
    bool ok = false;
    const qint64 n = v.toLongLong(&ok);
    return ok ? QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')) : v.toString();
}

QString Frm_Local_Votacao::percentual(qint64 contar, qint64 total)
{
    const QLocale local;
    // Also keeps a total of zero away from the division below.
    if (contar == 0 || total <= 0)
        return QStringLiteral("0") + local.decimalPoint() + QStringLiteral("00%");
    // "00.00": at least two whole digits, two decimals, the system's decimal separator.
    const qint64 centesimos = (contar * 10000 * 2 + total) / (2 * total);  // rounded
    // Works in hundredths of a percent, in integers. For 1 of 8: (20000 + 8) / 16 = 1250, shown as
    // 12 and 50; for 1 of 200: 20200 / 400 = 50, shown as 00 and 50.
    return QStringLiteral("%1%2%3")
        .arg(centesimos / 100, 2, 10, QLatin1Char('0'))
        .arg(local.decimalPoint())
        .arg(centesimos % 100, 2, 10, QLatin1Char('0'));
}

void Frm_Local_Votacao::Monta_Grid()
{
    montando_ = true;
    // Column 0 has no width and carries the key. linhaEscolhida() reads the cells by number, so
    // the column order must stay in step with it.
    grid1->definirColunas({QString(), QStringLiteral("Zona"), QStringLiteral("Seção"), QStringLiteral("Descrição"),
                           QStringLiteral("Eleitores"), QStringLiteral("%")},
                          {0, 700, 700, 3150, 800, 700},
                          {QString(), QStringLiteral("0000"), QStringLiteral("0000"), QString(),
                           QStringLiteral("000000"), QStringLiteral("100,00")});
    for (int c = 1; c <= 5; ++c)
        grid1->modelo()->definirAlinhamento(c, c == 3 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    grid1->modelo()->adicionarLinha({});
    // Released before the queries, so that one that throws does not leave the grid marked as being
    // built.
    montando_ = false;

    // The total is the denominator for every row; when no count comes back it is 0 and each share
    // shows as zero.
    db::Recordset total = Db_Principal().query(QStringLiteral("SP_CONTAR_TOTAL_ELEITORES")).open();
    const qint64 n = total.RecordCount() > 0 ? total.integer(QStringLiteral("contar")) : 0;
    db::Recordset rs = Db_Principal().query(m_.lista).open();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    montando_ = true;
    ui::ModeloGrade *g = grid1->modelo();
    int linha = 0;
    for (; !rs.EOF_(); rs.MoveNext(), ++linha) {
        // The empty row added above takes the first record, so three records add only two rows.
        if (linha >= g->rowCount())
            g->adicionarLinha({});
        const qint64 contar = rs.integer(QStringLiteral("contar"));
        g->definirTexto(linha, 0, rs.text(QStringLiteral("ID_LOCAL_VOTACAO")));
        g->definirTexto(linha, 1, quatroDigitos(rs.value(QStringLiteral("zona"))));
        g->definirTexto(linha, 2, quatroDigitos(rs.value(QStringLiteral("secao"))));
        g->definirTexto(linha, 3, rs.text(QStringLiteral("LOCAL_VOTACAO")));
        g->definirTexto(linha, 4, QString::number(contar));
        g->definirTexto(linha, 5, percentual(contar, n));
    }
    montando_ = false;
    QApplication::restoreOverrideCursor();
}

// The outcome decides what the next save does: a known pair loads its key and leads to an update,
// while an unknown or incomplete pair clears the key and leads to an insert, with the typed
// description kept.
void Frm_Local_Votacao::Txt_Secao_LostFocus()
{
    // Both boxes must hold whole numbers; they reach the database as values.
    const QVariant zona = numeroOuNulo(Txt_Zona->Text());
    const QVariant secao = numeroOuNulo(Txt_Secao->Text());
    if (!zona.isNull() && !secao.isNull()) {
        db::Recordset rs = Db_Principal()
                               .query(QStringLiteral("SP_Busca_Local_Votacao"))
                               .set(QStringLiteral("pzona"), zona)
                               .set(QStringLiteral("psecao"), secao)
                               .open();
        if (rs.RecordCount() > 0) {
            Txt_Matricula->setText(rs.text(QStringLiteral("ID_LOCAL_VOTACAO")));
            Txt_Local->setText(rs.text(QStringLiteral("LOCAL_VOTACAO")));
            return;
        }
    }
    Txt_Matricula->clear();
}

void Frm_Local_Votacao::linhaEscolhida(int linha)
{
    const QString chave = grid1->texto(linha, 0);
    Txt_Matricula->setText(chave);
    Txt_Zona->setText(grid1->texto(linha, 1));
    Txt_Secao->setText(grid1->texto(linha, 2));
    Txt_Local->setText(grid1->texto(linha, 3));
    if (!chave.trimmed().isEmpty())
        BT_excluir->setEnabled(true);
    if (Modo_Pesquisa == kModoEscolhaLocal) {
        if (chave.trimmed().isEmpty())
            return;  // the empty row of an empty list picks nothing
        // The mode goes back to 0 before the callback, so the receiver already runs outside pick
        // mode.
        Modo_Pesquisa = 0;
        // Calling an empty std::function would throw.
        if (entrega())
            entrega()(chave);
        close();
        return;
    }
    ui::Foca_Controle(Txt_Local);
}

void Frm_Local_Votacao::definirParametrosLocal(db::Query &q)
{
    q.set(QStringLiteral("psecao"), numeroOuNulo(Txt_Secao->Text()));
    q.set(QStringLiteral("pzona"), numeroOuNulo(Txt_Zona->Text()));
    q.setText(QStringLiteral("pLocal_Votacao"), Txt_Local->Text());
}

// Replaces the base version: the key alone chooses between update and insert, and a record that
// has vanished shows up afterwards as zero changed rows.
void Frm_Local_Votacao::salvar()
{
    if (Txt_Local->Text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher descrição do local de votação"), ui::Icone::Informacao);
        ui::Foca_Controle(Txt_Local);
        return;
    }
    const QString chave = Txt_Matricula->text();
    const bool altera = !chave.isEmpty();
    if (!Verifica_Permissao(altera ? QStringLiteral("AUT_Cad_ALT") : QStringLiteral("AUT_Cad_inc")))
        return;
    db::Query q = Db_Principal().query(altera ? m_.altera : m_.insere);
    if (altera)
        q.setText(m_.parametroAltera, chave);
    definirParametrosLocal(q);
    int linhas = 0;
    // gravar() has already shown the error; the boxes keep what was typed.
    if (!gravar(q, &linhas))
        return;
    if (altera && linhas == 0) {
        // Deleted by another workstation since it was loaded here: the typing stays.
        ui::msgBox(QStringLiteral("Este local de votação não existe mais na base de dados; nada foi alterado."),
                   ui::Icone::Aviso);
        return;
    }
    if (Modo_Pesquisa == kModoEscolhaLocal) {
        // The person window searches again and finds the new place by zone and section.
        Modo_Pesquisa = 1;
        // Closing passes through encerrarEscolha(), which leaves the 1 set above in place because
        // it resets only 33.
        close();
        return;
    }
    Monta_Grid();
    cancelar();
}

// The pick mode is left alone, so a place can still be picked after cancelling.
void Frm_Local_Votacao::cancelar()
{
    ui::Limpa_Campos(this);
    BT_excluir->setEnabled(false);
    ui::Foca_Controle(Txt_Zona);
}

JOV_REGISTRA_JANELA(Frm_Local_Votacao);

}  // namespace jov::reference
