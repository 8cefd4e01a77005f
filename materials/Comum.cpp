/*
 * Builds the widgets the materials windows have in common and holds the steps their handlers
 * share. Handlers hooked up through aoClicar, tecla and ligarBarra run inside protegido, so a
 * database error ends in a message box and not in the Qt event loop. Windows first call
 * barraBotoes, keep the button pointers, then pass the same bar with their actions to ligarBarra,
 * which returns the keys still to be installed. The text helpers at the end turn cents, stored
 * dates and quantities into what the grids show; amounts stay whole cents until then.
 */
#include "Comum.h"

#include "Rivo_Text.h"
#include "checks/Dinheiro.h"
#include "checks/Verificacoes.h"
#include "db/Base.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Compartilhado.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"

#include <QFontMetrics>
#include <QDialog>
#include <QHBoxLayout>
#include <QLayout>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QLabel>
#include <QWidget>

namespace jov::materials {

// KeyPress hands over the key by reference, so Somente_Numeros can change it before the box uses
// it. The box itself is the connection's context, which ends the filter together with the box.
void somenteNumeros(std::initializer_list<Rivo_Text *> caixas)
{
    for (Rivo_Text *b : caixas) {
        QObject::connect(b, &Rivo_Text::KeyPress, b, [](int &t) { Somente_Numeros(t); });
        b->setNUMERICO(true);  // the same filter, and what tells the box's width
    }
}

QLabel *figuraEstoque(QWidget *pai)
{
    auto *l = new QLabel(QStringLiteral("0"), pai);
    l->setObjectName(QStringLiteral("LBL_ESTOQUE"));
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(16);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ui::corVB(0xFF));
    l->setPalette(p);
    // Measured after setFont, so the room reserved is that of the bold 16 point digits: a sign and
    // ten of them fit without the row shifting as the figure changes.
    l->setMinimumWidth(l->fontMetrics().horizontalAdvance(QStringLiteral("-0000000000")));
    return l;
}

void protegido(const std::function<void()> &passo)
{
    try {
        // Handlers are tried in order: DbError comes first so that a lock gets its own milder
        // warning and other database failures carry the driver step's message, before the general
        // std::exception branch.
        passo();
    } catch (const db::DbError &e) {
        if (e.ocupada())
            ui::msgBox(db::textoOcupada(), ui::Icone::Aviso);
        else
            ui::msgBox(QStringLiteral("Não foi possível concluir a operação no banco de dados.\r") + e.message(),
                       ui::Icone::Critico);
    } catch (const std::exception &e) {
        ui::msgBox(QString::fromUtf8(e.what()), ui::Icone::Critico);
    }
}

// The action is moved into the connection and lives as long as the button. Whatever the lambda
// captures must therefore live at least as long as the button does.
void aoClicar(ui::QuindleButton *botao, std::function<void()> acao)
{
    QObject::connect(botao, &ui::QuindleButton::Click, botao, [acao = std::move(acao)] { protegido(acao); });
}

ui::Teclas::Acao tecla(std::function<void()> acao)
{
    return [acao = std::move(acao)] {
        protegido(acao);
        // Reached after a failure too, since protegido has already turned it into a message: the
        // key counts as used up either way.
        return true;
    };
}

// The order of addWidget is the order on screen, and the two stretches split the bar into left,
// middle and right. The layout has no parent yet, so the caller must add it to its own. Buttons
// the type lacks stay null, which ligarBarra tests.
BarraBotoes barraBotoes(QWidget *janela, TipoBarra tipo)
{
    BarraBotoes b;
    b.layout = new QHBoxLayout;
    b.excluir = ui::botaoImagem(janela, QStringLiteral("BT_excluir"), QStringLiteral("Excluir"), QStyle::SP_TrashIcon);
    b.excluir->setEnabled(false);
    b.layout->addWidget(b.excluir);
    if (tipo == TipoBarra::Movimento) {
        b.imprimir = ui::botaoImagem(janela, QStringLiteral("BT_Imprimir"), QStringLiteral("Imprimir"), QStyle::SP_FileDialogDetailedView);
        b.imprimir->setEnabled(false);
        b.layout->addWidget(b.imprimir);
    }
    b.layout->addStretch(1);
    if (tipo == TipoBarra::Cadastro) {
        b.pesquisar = ui::botaoImagem(janela, QStringLiteral("BT_Pesquisar"), QStringLiteral("Pesquisar (F1)"),
                                      QStyle::SP_FileDialogContentsView);
        b.layout->addWidget(b.pesquisar);
    }
    b.salvar = ui::botaoImagem(janela, QStringLiteral("BT_salvar"), QStringLiteral("Salvar (F5)"), QStyle::SP_DialogSaveButton);
    b.cancelar = ui::botaoImagem(janela, QStringLiteral("BT_cancelar"), QStringLiteral("Cancela (F3)"), QStyle::SP_DialogResetButton);
    b.fim = ui::botaoImagem(janela, QStringLiteral("cmdfim"), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    b.layout->addWidget(b.salvar);
    b.layout->addWidget(b.cancelar);
    b.layout->addStretch(1);
    b.layout->addWidget(b.fim);
    return b;
}

// F3 and F5 get the same actions as the cancel and save buttons, so key and click cannot drift
// apart. The print and search actions are read only when their button exists; a Movimento bar may
// leave pesquisar empty.
ui::Teclas ligarBarra(QDialog *janela, const BarraBotoes &b, const AcoesBarra &a)
{
    aoClicar(b.excluir, a.excluir);
    if (b.imprimir)
        aoClicar(b.imprimir, a.imprimir);
    if (b.pesquisar)
        aoClicar(b.pesquisar, a.pesquisar);
    aoClicar(b.salvar, a.salvar);
    aoClicar(b.cancelar, a.cancelar);
    QObject::connect(b.fim, &ui::QuindleButton::Click, janela, &QDialog::close);
    ui::Teclas t = ui::Teclas::padrao(janela);
    t.f3 = tecla(a.cancelar);
    t.f5 = tecla(a.salvar);
    return t;
}

void abrirPesquisa(int modo)
{
    QDialog *p = ui::Janelas::paraExibir(QStringLiteral("Frm_Pesquisa_Estoque"));
    if (!p)
        return;  // open lower in the stack: it keeps the window it serves
    // Set only once the dialog can be shown: on the early return above, the search already open
    // keeps its mode.
    ui::Modo_Pesquisa = modo;
    ui::Janelas::exibir(p);
}

ui::GradeLista *abaLista(QTabWidget *abas, const char *nomeAba, const char *nomeGrade, const QString &titulo)
{
    auto *aba = new QWidget;
    aba->setObjectName(QLatin1String(nomeAba));
    auto *l = new QVBoxLayout(aba);
    auto *g = new ui::GradeLista(aba);
    g->setObjectName(QLatin1String(nomeGrade));
    l->addWidget(g);
    // addTab takes ownership of the page, which was created without a parent; the grid goes with
    // it.
    abas->addTab(aba, titulo);
    return g;
}

BotoesGrade botoesGrade(QWidget *pai)
{
    return {ui::botaoImagem(pai, QStringLiteral("CmdExcluirgrid"), QStringLiteral("Remover itens da grid"), QStyle::SP_DialogDiscardButton),
            ui::botaoImagem(pai, QStringLiteral("CmdIncluirGrid"), QStringLiteral("Incluir item na grid"), QStyle::SP_ArrowDown)};
}

QHBoxLayout *linhaEstoque(QWidget *pai, QLabel *figura)
{
    auto *l = new QHBoxLayout;
    l->addWidget(ui::rotulo(pai, QStringLiteral("Estoque:")));
    l->addWidget(figura);
    return l;
}

std::optional<db::Query> consultaGravacao(const QString &chave, const QString &inclusao, const QString &alteracao,
                                          const QString &parametroChave)
{
    // An empty key means a new record, and that one test picks the right, the statement and
    // whether the key is bound. The query comes back unexecuted: the caller binds the other
    // parameters and runs it.
    const bool novo = chave.isEmpty();
    if (!Verifica_Permissao(novo ? QStringLiteral("AUT_mat_INC") : QStringLiteral("AUT_mat_alt")))
        return std::nullopt;
    db::Query q = Db_Principal().query(novo ? inclusao : alteracao);
    if (!novo)
        q.setText(parametroChave, chave);
    return q;
}

bool confirmarExclusao(const QString &flag)
{
    // The right is checked first, so a user without it never gets the question.
    if (!Verifica_Permissao(flag))
        return false;
    return ui::msgBox(QStringLiteral("Deseja Realmente Excluir o Registro?"), ui::Icone::Pergunta, QStringLiteral("Exclusão"),
                      ui::Botoes::SimNao)
           == ui::Resposta::Sim;
}

bool excluirSeLivre(const QString &consultaUso, const QString &exclusao, const QString &chave)
{
    db::Database &db = Db_Principal();
    // Opened before the usage check so that check and delete share it. Both statements must name
    // their key parameter Pcod. An exception leaves before the commit.
    db::Transaction tr(db);
    const bool emUso = db.query(consultaUso).setText(QStringLiteral("Pcod"), chave).open().RecordCount() > 0;
    if (!emUso)
        db.query(exclusao).setText(QStringLiteral("Pcod"), chave).execute(db::WriteMode::FailOnError);
    tr.commit();
    return !emUso;
}

void mostrarProduto(const db::Recordset &rs, Rivo_Text *codigo, Rivo_Text *descricao, QLabel *estoque)
{
    // The code box gets the code as stored, replacing what was typed. The recordset must stand on
    // a row.
    codigo->setText(rs.text(QStringLiteral("Cod_mat")));
    descricao->setText(rs.text(QStringLiteral("DESCRICAO")));
    const QString saldo = rs.text(QStringLiteral("Saldo_Atual"));
    estoque->setText(saldo.isEmpty() ? QStringLiteral("0") : saldo);
}

bool perguntarCadastrarProduto()
{
    return ui::msgBox(QStringLiteral("Produto não Cadastrado!\r\nDeseja Cadastrar o Produto?"), ui::Icone::Pergunta,
                      QStringLiteral("Mensagem de Sistema"), ui::Botoes::SimNao)
           == ui::Resposta::Sim;
}

ui::Resposta perguntarRemocaoLinhas(const QString &primeiraLinha)
{
    // No is an action here, not a refusal: it removes the marked lines. Only Cancelar leaves the
    // grid alone, so callers must tell the three answers apart.
    return ui::msgBox(primeiraLinha + QStringLiteral("\rClique em Não para apagar Todos os registros MARCADOS\r"
                                                     "Clique em CANCELAR para sair da exclusão."),
                      ui::Icone::Nenhum, QStringLiteral("Exclusão"), ui::Botoes::SimNaoCancelar);
}

void encherListaMovimentos(ui::GradeLista *g, const db::Recordset &rs, const QStringList &colunas, bool umaPorNumero)
{
    QList<int> c;
    // Column positions are looked up once, before the row loop. The list needs at least two names,
    // the number and then the date, because c[0] and c[1] are read without a check.
    for (const QString &nome : colunas)
        c.append(rs.columnIndex(nome));
    std::vector<QStringList> linhas;
    linhas.reserve(size_t(rs.RecordCount()));
    QString anterior;
    for (int i = 0; i < rs.RecordCount(); ++i) {
        const QString numero = rs.at(i, c[0]).toString();
        // Compares with the previous row only: numbers 7, 7, 8 list as 7, 8, but 7, 8, 7 would
        // list all three. The i > 0 test keeps a first row whose number is empty.
        if (umaPorNumero && i > 0 && numero == anterior)
            continue;
        anterior = numero;
        QStringList linha{numero, dataMostrada(rs.at(i, c[1]).toString())};
        for (int k = 2; k < c.size(); ++k)
            linha.append(rs.at(i, c[k]).toString());
        linhas.push_back(linha);
    }
    g->modelo()->adicionarLinhas(linhas);
}

QString numeroDaLista(ui::GradeLista *g, int linha)
{
    return linha >= 0 && linha < g->linhas() ? g->texto(linha, 0) : QString();
}

QString moeda(qint64 centavos) { return QStringLiteral("R$ ") + dinheiro::formatarValor(centavos); }

std::optional<qint64> lerMoeda(const QString &texto)
{
    // " R$ 1.234,56 " loses its outer blanks, then the mark and the blank after it, and lerValor
    // gets "1.234,56", giving 123456 cents.
    QString t = texto.trimmed();
    if (t.startsWith(QStringLiteral("R$")))
        t = t.mid(2).trimmed();
    return dinheiro::lerValor(t);
}

QString dataMostrada(const QString &iso)
{
    // Only the length and the two dashes are tested, not the digits. "2031-04-07" becomes
    // "07/04/2031"; a text with a time after the date is too long and gives "".
    if (iso.size() != 10 || iso.at(4) != u'-' || iso.at(7) != u'-')
        return QString();
    return iso.mid(8, 2) + u'/' + iso.mid(5, 2) + u'/' + iso.left(4);
}

// Two is a minimum width, so 5 gives "05" while 123 stays whole.
QString doisDigitos(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

}  // namespace jov::materials
