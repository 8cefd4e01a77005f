// Every place a window of the program opens another, with that other window already open
// lower in the stack of modal windows: it is refused with one message and never shown a second
// time, and it keeps what it shows, except where the windows give a way of their own (the
// person window's "Vínculos" closes it, its "Contatos" does nothing; the links window's person
// and contacts jumps uncover the window below by hiding themselves).
#include "FreshDatabases.h"
#include "Frm_Estoque_Entrada.h"
#include "Frm_Retirada.h"
#include "Frm_Tabela.h"
#include "Registro.h"
#include "Rivo_Text.h"
#include "agenda/Frm_Agenda.h"
#include "agenda/Frm_Agenda_Inclui.h"
#include "backup/JanelasBackup.h"
#include "contatos/Frm_Rel_Contatos.h"
#include "contatos/Frm_Relacionamentos.h"
#include "db/Base.h"
#include "eleitor/Frm_Eleitor.h"
#include "endereco/Frm_Enderecos.h"
#include "estatisticas/Frm_Trabalha_Eleitor.h"
#include "etiquetas/Frm_Etiqueta_CFG.h"
#include "foto/Frm_Foto.h"
#include "foto/Frm_Foto_Ampliada.h"
#include "pesquisa/Frm_Pesquisa.h"
#include "pesquisa/JanelasSatelites.h"
#include "relatorios/Frm_Aniversariantes.h"
#include "relatorios/Frm_Envelope.h"
#include "relatorios/Frm_Relatorios.h"
#include "relatorios/Selecao.h"
#include "shell/Login.h"
#include "shell/Sessao.h"
#include "telefones/Frm_Agenda_Telefonica.h"
#include "ui/Compartilhado.h"
#include "ui/Encerramento.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"
#include "vinculos/Frm_Vinculos.h"
#include "voto/Frm_Voto.h"
#include "windows/Frm_Base_Dados.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

// Texts as text in the failures.
inline void PrintTo(const QString &t, std::ostream *os) { *os << '"' << t.toStdString() << '"'; }
// Both overloads sit in the global namespace, where Qt declares its types, because GoogleTest
// finds PrintTo by argument-dependent lookup. A list prints on one line as {a | b}.
inline void PrintTo(const QStringList &l, std::ostream *os) { *os << '{' << l.join(QStringLiteral(" | ")).toStdString() << '}'; }

namespace jov::teste {
namespace {

using Acao = std::function<void(QDialog &)>;

// What the jump does with its target open lower in the stack.
enum class Efeito {
    Recusa,   // the refusal, once; the target keeps what it shows
    Fecha,    // the window jumped from closes, uncovering the target
    Esconde,  // the window jumped from hides itself, uncovering the target (now on the person)
    Nada,     // nothing at all
};

// One row of the table below. The test shows alvo first and origem above it, then runs saltar and
// checks for efeito. The members are filled by position, so their order must match the rows.
struct Salto {
    const char *origem;
    const char *alvo;
    const char *como;  // the control or step, for the failure's text
    Acao saltar;
    // With this default a row can stop after its fourth value and still expect the refusal, as
    // most of the simple button rows do.
    Efeito efeito = Efeito::Recusa;
    // Left empty, the std::function tests as false and the test skips the step.
    Acao preparar = {};  // the window jumped from, before it shows
};

// Names the row in a failure's text. It must stay in the namespace of Salto for GoogleTest to find
// it.
void PrintTo(const Salto &s, std::ostream *os) { *os << s.origem << " -> " << s.alvo << " (" << s.como << ")"; }

// Windows the registry does not know by name are made by their type.
QDialog *janela(const QString &nome)
{
    using ui::Janelas;
    // Built once, on the first call. The entries are functions, so a window is made or fetched
    // when its name is asked for, not when the map is built.
    static const std::map<QString, std::function<QDialog *()>> tipos = {
        {"Frm_Rel_Contatos", [] { return Janelas::obter<relationships::Frm_Rel_Contatos>(); }},
        {"Frm_Aniversariantes", [] { return Janelas::obter<reports::relatorios::Frm_Aniversariantes>(); }},
        {"Frm_Envelope", [] { return Janelas::obter<reports::relatorios::Frm_Envelope>(); }},
        {"Frm_Etiqueta_CFG", [] { return Janelas::obter<reports::etiquetas::Frm_Etiqueta_CFG>(); }},
        {"Frm_Etiqueta", [] { return Janelas::obter<reports::etiquetas::Frm_Etiqueta>(); }},
        {"LabelWizard", [] { return Janelas::obter<reports::etiquetas::LabelWizard>(); }},
        {"PrintManager", [] { return Janelas::obter<reports::etiquetas::PrintManager>(); }},
        {"Frm_Senha", [] { return Janelas::obter<Frm_Senha>(); }},
        {"Frm_Troca_Senha", [] { return Janelas::obter<Frm_Troca_Senha>(); }},
    };
    // The type table is tried first; a name missing from it goes to the registry below.
    if (auto it = tipos.find(nome); it != tipos.end())
        return it->second();
    // Works for names the three registration calls in SetUp have made known, so this function is
    // for use after SetUp.
    return Janelas::obter(nome);
}

// Returns void because the ASSERT macros need that. A failed one leaves this function alone; the
// jump that called it carries on and the failure stays recorded.
void clicar(QDialog &d, const char *botao)
{
    auto *b = d.findChild<QAbstractButton *>(QLatin1String(botao));
    ASSERT_NE(b, nullptr) << botao;
    // click() on a disabled button does nothing and reports nothing, so without this check a row
    // expecting Efeito::Nada would pass without testing its jump.
    ASSERT_TRUE(b->isEnabled()) << botao;
    b->click();
}

// Wraps a click as a table entry; nothing is looked up until the test runs the entry with its
// window.
Acao botao(const char *nome)
{
    // The pointer is copied, not the text, so the name must outlive the table. The string literals
    // used there do.
    return [nome](QDialog &d) { clicar(d, nome); };
}

// What a window shows: every box's text, list choice and tick.
QStringList conteudo(QDialog *d)
{
    // Entries have the form name=value, so two snapshots of one window can be compared as lists. A
    // null window gives an empty list, which differs from any snapshot that had an entry.
    QStringList r;
    if (!d)
        return r;
    for (QLineEdit *e : d->findChildren<QLineEdit *>())
        r << e->objectName() + '=' + e->text();
    for (QPlainTextEdit *e : d->findChildren<QPlainTextEdit *>())
        r << e->objectName() + '=' + e->toPlainText();
    for (QComboBox *c : d->findChildren<QComboBox *>())
        r << c->objectName() + '=' + c->currentText();
    // Plain push buttons have no state to keep, so only checkable ones are recorded, as 1 or 0.
    for (QAbstractButton *b : d->findChildren<QAbstractButton *>())
        if (b->isCheckable())
            r << b->objectName() + '=' + (b->isChecked() ? '1' : '0');
    return r;
}

// Ana's row id, set again by each SetUp. It lives at file level because the preparation functions
// below are not members of the fixture and cannot read its fields.
qint64 g_ana = 0;
// Points at the fixture's message recorder, for jumps that must queue answers themselves. It does
// not own it, and is valid from SetUp until TearDown.
ui::MensagensGravadas *g_msgs = nullptr;

// The cast is unchecked: d must really be the person window, so use this only in rows whose origin
// is Frm_Eleitor.
registry::Frm_Eleitor &eleitor(QDialog &d) { return static_cast<registry::Frm_Eleitor &>(d); }

// The person window on Ana.
void pessoaAna(QDialog &d)
{
    // The code has to be in the box before saiCodigo() runs, since that call takes no argument.
    eleitor(d).Txtcod->setTXTUSUARIO(QString::number(g_ana));
    eleitor(d).saiCodigo();
}

void vinculosAna(QDialog &d)
{
    auto &v = static_cast<relationships::Frm_Vinculos &>(d);
    // Both calls take row 0, so each grid needs a row. SetUp provides a linked pair by storing
    // Ana's id as Bruno's Cabo_eleitoral.
    v.clicarVinculo(0);
    v.clicarRelac(0);
}

void votoAna(QDialog &d)
{
    auto &v = static_cast<registry::Frm_Voto &>(d);
    // Name and id are both filled in before the handler is called. It is called directly, because
    // setting text moves no focus.
    v.Txt_Nome->setText(QStringLiteral("ANA COSTA"));
    v.Txt_id_Eleitor->setText(QString::number(g_ana));
    v.Txt_id_Eleitor_LostFocus();
}

void contatosAna(QDialog &d)
{
    static_cast<relationships::Frm_Relacionamentos &>(d).abrirPessoa(QString::number(g_ana));
}

void agendaNoDia(QDialog &d)
{
    auto &a = static_cast<relationships::Frm_Agenda &>(d);
    // Finds Ana's entry by its text in column 2 instead of trusting a row number, as the day may
    // list other entries too. The match is case-sensitive.
    for (int l = 0; l < a.Grid_Agenda->linhas(); ++l)
        if (a.Grid_Agenda->texto(l, 2).contains(QStringLiteral("ANA"))) {
            // The first match wins; returning here keeps the fallback below from moving the mark.
            a.marcarLinha(l);
            return;
        }
    // Reached when no row names Ana, including when the grid is empty.
    a.marcarLinha(0);
}

void listaEnvelopes(QDialog &d)
{
    auto &l = static_cast<reports::relatorios::Frm_Aniversariantes &>(d);
    // Held in a local so the connection outlives the reading of the query's result in preencher().
    auto conexao = reports::relatorios::abrirConexao();
    // The year is the one the fixed clock of SetUp gives.
    l.preencher(reports::relatorios::abrir(*conexao, reports::relatorios::montar({}, 2026)));
    // Marks the rows just filled in, so it has to follow preencher().
    l.marcarTodos();
}

void etiquetasCom(QDialog &d)
{
    static_cast<reports::etiquetas::Frm_Etiqueta_CFG &>(d).definirLista({}, false);
}

// A row gives origin, target, label, jump, then optionally the expected effect and a preparation.
// Rows may repeat a pair, as Frm_Eleitor to Frm_Grau does through two buttons; the label tells
// them apart in failures and the index in test names. The functions run only inside a test, so
// they may rely on what SetUp made.
const Salto kSaltos[] = {
    // The person window.
    {"Frm_Eleitor", "Frm_Pesquisa", "BT_Localiza", botao("BT_Localiza")},
    {"Frm_Eleitor", "Frm_Pesquisa", "Bt_Procura", botao("Bt_Procura")},
    {"Frm_Eleitor", "Frm_Voto", "vote-status button", [](QDialog &d) { eleitor(d).Abre_Situacao_Voto(); }, Efeito::Recusa,
     pessoaAna},
    {"Frm_Eleitor", "Frm_Foto", "QuindleButton1", botao("QuindleButton1")},
    {"Frm_Eleitor", "Frm_Foto_Ampliada", "QuindleButton2", botao("QuindleButton2")},
    {"Frm_Eleitor", "Frm_Local_Votacao", "SSCommand3", botao("SSCommand3")},
    {"Frm_Eleitor", "Frm_Local_Votacao", "zone and section not found, Yes",
     [](QDialog &d) {
         auto &e = eleitor(d);
         // SetUp registers no voting place, so this zone and section serve as a pair that is not
         // found. Both boxes must be filled before the search.
         e.Txt_Zona->setTXTUSUARIO(QStringLiteral("0099"));
         e.Txt_Secao->setTXTUSUARIO(QStringLiteral("0099"));
         e.Busca_Local_Votacao();
     }},
    {"Frm_Eleitor", "Frm_Enderecos", "street pick", [](QDialog &d) { registry::Frm_Enderecos::escolher(&d); }},
    {"Frm_Eleitor", "Frm_Qualificacao", "SSCommand4", botao("SSCommand4")},
    {"Frm_Eleitor", "Frm_Profissao", "Bt_Incluir", botao("Bt_Incluir")},
    {"Frm_Eleitor", "Frm_Regiao", "SSCommand7", botao("SSCommand7")},
    {"Frm_Eleitor", "Frm_Grau", "SSCommand2", botao("SSCommand2")},
    {"Frm_Eleitor", "Frm_Grau", "SSCommand5", botao("SSCommand5")},
    {"Frm_Eleitor", "Frm_Tipo_Bem", "SSCommand6", botao("SSCommand6")},
    {"Frm_Eleitor", "Frm_Empresa", "SSCommand1", botao("SSCommand1")},
    {"Frm_Eleitor", "Frm_Agenda_Inclui", "Command1 Agenda", botao("Command1"), Efeito::Recusa, pessoaAna},
    {"Frm_Eleitor", "Frm_Relacionamentos", "Command4 Contatos", botao("Command4"), Efeito::Nada, pessoaAna},
    {"Frm_Eleitor", "Frm_Vinculos", "Command3 Vínculos", botao("Command3"), Efeito::Fecha, pessoaAna},
    // The vote-status window.
    {"Frm_Voto", "Frm_Agenda_Inclui", "Command2 Agenda", botao("Command2"), Efeito::Recusa, votoAna},
    {"Frm_Voto", "Frm_Eleitor", "Command1 Cadastro", botao("Command1"), Efeito::Recusa, votoAna},
    {"Frm_Voto", "Frm_Relacionamentos", "Command4 Contatos", botao("Command4"), Efeito::Recusa, votoAna},
    {"Frm_Voto", "Frm_Vinculos", "Command3 Vínculos", botao("Command3"), Efeito::Recusa, votoAna},
    // The links window.
    {"Frm_Vinculos", "Frm_Voto", "vote-status button",
     [](QDialog &d) { static_cast<relationships::Frm_Vinculos &>(d).Abre_Situacao_Voto(); }, Efeito::Recusa, vinculosAna},
    {"Frm_Vinculos", "Frm_Eleitor", "double click on a worker",
     [](QDialog &d) { static_cast<relationships::Frm_Vinculos &>(d).duploCliqueVinculo(0); }, Efeito::Recusa, vinculosAna},
    {"Frm_Vinculos", "Frm_Eleitor", "double click on a linked person",
     [](QDialog &d) { static_cast<relationships::Frm_Vinculos &>(d).duploCliqueRelac(0); }, Efeito::Esconde, vinculosAna},
    {"Frm_Vinculos", "Frm_Eleitor", "Command2 Cadastro", botao("Command2"), Efeito::Esconde, vinculosAna},
    {"Frm_Vinculos", "Frm_Relacionamentos", "Command5 Contatos", botao("Command5"), Efeito::Esconde, vinculosAna},
    {"Frm_Vinculos", "Frm_Agenda_Inclui", "Command3 Agenda", botao("Command3"), Efeito::Recusa, vinculosAna},
    // The contacts window.
    {"Frm_Relacionamentos", "Frm_Pesquisa", "Bt_Pesquisa_Material", botao("Bt_Pesquisa_Material")},
    {"Frm_Relacionamentos", "Frm_Contatos", "SSCommand2 +", botao("SSCommand2")},
    {"Frm_Relacionamentos", "Frm_Setor", "SSCommand3 +", botao("SSCommand3")},
    {"Frm_Relacionamentos", "Frm_Rel_Contatos", "SSCommand1", botao("SSCommand1"), Efeito::Recusa, contatosAna},
    {"Frm_Relacionamentos", "Frm_Agenda_Inclui", "Command2 Agenda", botao("Command2"), Efeito::Recusa, contatosAna},
    {"Frm_Relacionamentos", "Frm_Eleitor", "Command1 Cadastro", botao("Command1"), Efeito::Recusa, contatosAna},
    // The agenda and its entry window.
    {"Frm_Agenda", "Frm_Agenda_Inclui", "CMD_Atualizar", botao("CMD_Atualizar")},
    {"Frm_Agenda", "Frm_Agenda_Inclui", "editing the marked entry",
     [](QDialog &d) { static_cast<relationships::Frm_Agenda &>(d).editar(); }, Efeito::Recusa, agendaNoDia},
    {"Frm_Agenda", "Frm_Agenda_Print", "Bt_Imprimir", botao("Bt_Imprimir")},
    {"Frm_Agenda", "Frm_Eleitor", "Command1 Cadastro", botao("Command1"), Efeito::Recusa, agendaNoDia},
    {"Frm_Agenda", "Frm_Relacionamentos", "Command5 Contatos", botao("Command5"), Efeito::Recusa, agendaNoDia},
    {"Frm_Agenda", "Frm_Vinculos", "Command3 Vínculos", botao("Command3"), Efeito::Recusa, agendaNoDia},
    {"Frm_Agenda_Inclui", "Frm_Tipo_Evento", "SSCommand3 +", botao("SSCommand3")},
    // The telephone book.
    {"Frm_Agenda_Telefonica", "Frm_Eleitor", "double click on a row",
     [](QDialog &d) {
         auto &t = static_cast<relationships::Frm_Agenda_Telefonica &>(d);
         t.txtnome->setText(QStringLiteral("ANA"));
         // The search must come before abrirLinha(0): it fills the list, and the text ANA is there
         // to bring up ANA COSTA as a row to open.
         t.Pesquisa();
         t.abrirLinha(0);
     }},
    // Reports, labels and statistics.
    {"Frm_Relatorios", "Frm_Aniversariantes", "cmd_Envelope", botao("cmd_Envelope")},
    {"Frm_Aniversariantes", "Frm_Envelope", "cmd_Envelope", botao("cmd_Envelope"), Efeito::Recusa, listaEnvelopes},
    {"Frm_Aniversariantes", "Frm_Etiqueta_CFG", "Command1", botao("Command1"), Efeito::Recusa, listaEnvelopes},
    {"Frm_Etiqueta_CFG", "Frm_Etiqueta", "Command2", botao("Command2"), Efeito::Recusa, etiquetasCom},
    {"Frm_Etiqueta_CFG", "LabelWizard", "Command3", botao("Command3"), Efeito::Recusa, etiquetasCom},
    {"Frm_Etiqueta_CFG", "PrintManager", "Command1", botao("Command1"), Efeito::Recusa, etiquetasCom},
    {"PrintManager", "LabelWizard", "Command3", botao("Command3"), Efeito::Recusa,
     [](QDialog &) { etiquetasCom(*janela(QStringLiteral("Frm_Etiqueta_CFG"))); }},
    {"Frm_Trabalha_Eleitor", "Frm_Eleitor", "a person of the list",
     [](QDialog &d) {
         auto &t = static_cast<reports::Frm_Trabalha_Eleitor &>(d);
         // The list has to be filled before its row 0 can be opened.
         t.Listar_Eleitores();
         t.abrirPessoaDaLinha(0);
     }},
    // Materials.
    {"Frm_Controle", "Frm_Produtos", "Cmd_Materiais", botao("Cmd_Materiais")},
    {"Frm_Controle", "Frm_Fornecedor", "Cmd_Fornecedores", botao("Cmd_Fornecedores")},
    {"Frm_Controle", "Frm_Estoque_Entrada", "Cmd_Entrada", botao("Cmd_Entrada")},
    {"Frm_Controle", "Frm_Retirada", "Cmd_Saida", botao("Cmd_Saida")},
    {"Frm_Estoque_Entrada", "Frm_Fornecedor", "BT_Novo_Fornecedor", botao("BT_Novo_Fornecedor")},
    {"Frm_Estoque_Entrada", "Frm_Produtos", "BT_Novo_Produto", botao("BT_Novo_Produto")},
    {"Frm_Estoque_Entrada", "Frm_Pesquisa_Estoque", "BT_Pesquisa_Fornecedor", botao("BT_Pesquisa_Fornecedor")},
    {"Frm_Estoque_Entrada", "Frm_Pesquisa_Estoque", "BT_Pesquisa_Produto", botao("BT_Pesquisa_Produto")},
    {"Frm_Estoque_Entrada", "Frm_Fornecedor", "supplier not registered, Yes",
     [](QDialog &d) {
         auto &e = static_cast<materials::Frm_Estoque_Entrada &>(d);
         // SetUp adds no supplier, and 999 stands for an unregistered code. The handler is then
         // called directly, as leaving the box would do.
         e.TxtCodigo->setText(QStringLiteral("999"));
         e.TxtCodigo_LostFocus();
     }},
    {"Frm_Estoque_Entrada", "Frm_Produtos", "product not registered, Yes",
     [](QDialog &d) {
         auto &e = static_cast<materials::Frm_Estoque_Entrada &>(d);
         e.TxtCodigo_produto->setText(QStringLiteral("999"));
         e.TxtCodigo_produto_LostFocus();
     }},
    {"Frm_Produtos", "Frm_Pesquisa_Estoque", "BT_Pesquisar", botao("BT_Pesquisar")},
    {"Frm_Produtos", "Frm_Categoria", "BT_Nova_Categoria", botao("BT_Nova_Categoria")},
    {"Frm_Fornecedor", "Frm_Pesquisa_Estoque", "BT_Pesquisar", botao("BT_Pesquisar")},
    {"Frm_Retirada", "Frm_Pesquisa", "BT_Pesquisa_Pessoa", botao("BT_Pesquisa_Pessoa")},
    {"Frm_Retirada", "Frm_Pesquisa_Estoque", "BT_Pesquisa_Produto", botao("BT_Pesquisa_Produto")},
    {"Frm_Retirada", "Frm_Eleitor", "person not registered, Yes",
     [](QDialog &d) {
         auto &r = static_cast<materials::Frm_Retirada &>(d);
         // SetUp inserts just two people into the new database, so 999 is not one of their codes.
         r.Txtcod->setText(QStringLiteral("999"));
         r.Txtcod_LostFocus();
     }},
    {"Frm_Retirada", "Frm_Produtos", "product code not registered, Yes",
     [](QDialog &d) {
         auto &r = static_cast<materials::Frm_Retirada &>(d);
         r.txtref->setText(QStringLiteral("999"));
         // The question comes back until the user declines: Yes, the refusal, then No.
         g_msgs->responder(ui::Resposta::Sim);
         g_msgs->responder(ui::Resposta::Ok);
         g_msgs->responder(ui::Resposta::Nao);
         // The answers must be queued by now, because the questions are asked inside this call.
         // Queuing them in the jump, not in a preparation, also puts them after the test's
         // msgs->limpar().
         r.txtref_LostFocus();
     }},
    {"Frm_Retirada", "Frm_Produtos", "product description not registered, Yes",
     [](QDialog &d) {
         auto &r = static_cast<materials::Frm_Retirada &>(d);
         // The same question as in the row above, reached through the description box instead of
         // the code box.
         r.txtdesc->setText(QStringLiteral("Nada assim"));
         r.txtdesc_LostFocus();
     }},
    // Finance.
    {"Frm_Financeiro", "Frm_Tipo_Desp_1", "BT_Novo_Desp", botao("BT_Novo_Desp")},
    {"Frm_Financeiro", "Frm_Tipo_DOCU", "BT_Novo_DOC", botao("BT_Novo_DOC")},
    {"Frm_Financeiro", "Frm_Tipo_PAGTOS", "BT_Novo_Forma", botao("BT_Novo_Forma")},
    // Database maintenance and the start-up windows.
    {"Frm_Back_UP", "frm_sel_path", "Command1 ...", botao("Command1")},
    {"Frm_Back_UP", "Frm_Historico1", "cmdHistorico", botao("cmdHistorico")},
    {"Frm_Base_Dados", "Frm_Restore", "a backup file saved",
     [](QDialog &d) {
         static_cast<Frm_Base_Dados &>(d).txtArquivo->setText(QStringLiteral("/algum/JOV_Base.bk"));
         static_cast<Frm_Base_Dados &>(d).salvar();
     }},
    {"Frm_Base_Erro", "Frm_Base_Dados", "cmdCaminho", botao("cmdCaminho")},
    {"Frm_Base_Erro", "Frm_Restore", "cmdRestaurar", botao("cmdRestaurar")},
    {"Frm_Senha", "Frm_Troca_Senha", "btnNSenha", botao("btnNSenha")},
};

// Gives each row its own databases, recorded messages, scripted display, fixed clock and manual
// timers, so the order in which rows run does not matter. GoogleTest makes a new fixture object
// per row.
class Saltos : public ::testing::TestWithParam<Salto> {
protected:
    void SetUp() override
    {
        // The default locale is process-wide, so it is set here and not left to whatever ran
        // before.
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        // Comes before the inserts below, which go through Db_Principal().
        fresh = std::make_unique<jov::testing::FreshDatabases>(false);
        msgs = std::make_unique<ui::MensagensGravadas>();
        // Renewed for each test, since the recorder of the previous one is gone.
        g_msgs = msgs.get();
        exibicao = std::make_unique<ui::ExibicaoRoteirizada>();
        // The date must agree with the Agenda row inserted below, Data 10/12 and Ano 2026, or the
        // agenda would open on a day without Ana's entry.
        relogio = std::make_unique<ui::RelogioFixo>(QDate(2026, 12, 10));
        timers = std::make_unique<ui::TemporizadoresManuais>();
        // The session is shared by the whole process; assigning a new one drops what an earlier
        // test left.
        sessao() = Sessao{};
        reference::registrarJanelas();
        registry::registrarJanelas();
        registry::registrarJanelasSatelites();
        // Inserts a person and returns the new id. The name is bound once and used twice, as Nome
        // and through jov_chave() as Nome_Chave. A cabo of 0 is stored as NULL: Ana gets NULL,
        // Bruno gets Ana's id.
        auto pessoa = [](const char *nome, qint64 cabo) {
            return Db_Principal()
                .sql(QStringLiteral("INSERT INTO eleitor (Nome, Nome_Chave, Cabo_eleitoral, Grau) "
                                    "VALUES (:n, jov_chave(:n), :c, 1)"))
                .setText(QStringLiteral("n"), QString::fromUtf8(nome))
                .set(QStringLiteral("c"), cabo ? QVariant(cabo) : QVariant())
                .execute(db::WriteMode::FailOnError)
                .lastInsertId;
        };
        // Ana goes in first because Bruno's row needs her id.
        g_ana = pessoa("ANA COSTA", 0);
        pessoa("BRUNO LIMA", g_ana);
        Db_Principal().execSql(QStringLiteral("INSERT INTO Agenda (Responsavel, Data, Ano, Evento_ID) "
                                              "VALUES ('ANA COSTA', '10/12', '2026', 1)"),
                               db::WriteMode::FailOnError);
    }
    void TearDown() override
    {
        // Windows go first, while the databases, clock and timers they may still use exist.
        for (QDialog *j : ui::Janelas::abertas())
            delete j;
        exibicao.reset();
        timers.reset();
        msgs.reset();
        relogio.reset();
        // The databases go last, after everything that might read them.
        fresh.reset();
    }
    std::unique_ptr<jov::testing::FreshDatabases> fresh;
    std::unique_ptr<ui::MensagensGravadas> msgs;
    std::unique_ptr<ui::ExibicaoRoteirizada> exibicao;
    std::unique_ptr<ui::RelogioFixo> relogio;
    std::unique_ptr<ui::TemporizadoresManuais> timers;
    // Held by value, unlike the others, so it is in place before SetUp and stays until after
    // TearDown.
    ui::EncerramentoGravado fim;
};

// The two shows are nested. Showing the target runs its script, which makes and shows the origin;
// showing that runs the second script, which jumps. For the row Frm_Voto to Frm_Eleitor, the
// person window is open below, the vote window above it, and Command1 then asks for the person
// window again.
TEST_P(Saltos, ATargetOpenLowerInTheStackIsNeverShownASecondTime)
{
    const Salto &s = GetParam();
    const QString alvo = QString::fromLatin1(s.alvo), origem = QString::fromLatin1(s.origem);
    QString titulo;
    QStringList antes, depois;
    // saltou starts false so that scripts which never ran make the test fail instead of passing on
    // untouched values.
    bool origemAberta = true, origemEscondida = false, saltou = false;
    int vezesAlvo = 0;
    // Scripts are registered before the window is shown, as showing runs them. They capture locals
    // by reference, which works because exibir() runs them before it returns.
    exibicao->roteiro(alvo, [&](QDialog &a) {
        // Without this return, a second showing would open the origin and jump again, nesting
        // without end. The count of exibidas at the end reports the failure.
        if (++vezesAlvo > 1)
            return;  // shown a second time: the fault; counted below
        // Read from the window itself, because the refusal expected below quotes the title.
        titulo = a.windowTitle().trimmed();
        // Registered from inside the target's script because it needs a, the window already open
        // below.
        exibicao->roteiro(origem, [&](QDialog &o) {
            // Taken at the last moment before the jump, so changes made by opening or preparing
            // the origin are not blamed on it.
            antes = conteudo(&a);
            // Drops messages from opening and preparing, so the counts below concern the jump
            // alone.
            msgs->limpar();
            s.saltar(o);
            saltou = true;
            // The jump may have destroyed the target, so it is looked up by name before a is used.
            // If it is gone, the snapshot is empty.
            depois = conteudo(ui::Janelas::existente(alvo) ? &a : nullptr);
            origemAberta = o.isVisible();
            // Hidden means still registered as the same object but not visible, which tells it
            // from a window that was closed and removed.
            origemEscondida = ui::Janelas::existente(origem) == &o && !o.isVisible();
        });
        // Made only now, with the target already showing, which is what places the target lower in
        // the stack.
        QDialog *o = janela(origem);
        // A failure here leaves only the lambda; saltou then stays false and stops the test after
        // the outer show.
        ASSERT_NE(o, nullptr) << s.origem;
        if (s.preparar)
            s.preparar(*o);
        ui::Janelas::exibir(o);
    });
    QDialog *a = janela(alvo);
    ASSERT_NE(a, nullptr) << s.alvo;
    // Returns once both nested scripts have finished, so the results can be read from here on.
    ui::Janelas::exibir(a);
    // Stops here if the jump never completed: antes and depois would both be empty and compare
    // equal.
    ASSERT_TRUE(saltou);

    // Must match the program's message character for character, as it is compared whole.
    const QString recusa = QStringLiteral("A janela %1 já está aberta; feche as janelas acima dela.").arg(titulo);
    // Exactly one: the opening made by this test. A second entry means the jump showed the target
    // again.
    EXPECT_EQ(exibicao->exibidas.count(alvo), 1) << "shown again";
    EXPECT_FALSE(titulo.isEmpty());
    switch (s.efeito) {
    case Efeito::Recusa:
        // Counts the refusal alone, since some jumps record other messages as well. In the product
        // code row, questions come before and after it, and the count is still 1.
        EXPECT_EQ(msgs->textos().count(recusa), 1) << msgs->textos().join(" | ").toStdString();
        EXPECT_EQ(depois, antes) << "the window below changed";
        EXPECT_TRUE(origemAberta);
        break;
    case Efeito::Fecha:
        // The target's contents are not compared here or in the next case, because these jumps may
        // change what it shows.
        EXPECT_FALSE(msgs->textos().contains(recusa));
        EXPECT_FALSE(origemAberta);
        break;
    case Efeito::Esconde:
        EXPECT_FALSE(msgs->textos().contains(recusa));
        EXPECT_TRUE(origemEscondida);
        break;
    case Efeito::Nada:
        // Stricter than the other cases: no message of any kind may appear, not just no refusal.
        EXPECT_EQ(msgs->textos(), QStringList());
        EXPECT_EQ(depois, antes);
        EXPECT_TRUE(origemAberta);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Programa, Saltos, ::testing::ValuesIn(kSaltos), [](const auto &i) {
    // The index keeps names unique when a pair repeats: the first two rows become
    // Frm_Eleitor_Frm_Pesquisa_0 and Frm_Eleitor_Frm_Pesquisa_1.
    std::string n = std::string(i.param.origem) + "_" + i.param.alvo + "_" + std::to_string(i.index);
    // GoogleTest accepts only letters, digits and underscores in these names. The cast is needed
    // because isalnum is undefined for negative char values.
    for (char &c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
});

}  // namespace
}  // namespace jov::teste
