#pragma once
// Small pieces the materials windows share: their buttons and boxes, the guard that turns a
// failure of a handler into one message, the steps the registry and movement windows take
// alike, and the money and quantity texts of the grids.
#include "db/Database.h"
#include "ui/Mensagens.h"
#include "ui/Teclas.h"

#include <QString>
#include <QStringList>
#include <QStyle>

#include <functional>
#include <initializer_list>
#include <optional>

class QDialog;
class QHBoxLayout;
class QLabel;
class QTabWidget;
class QWidget;
class Rivo_Text;

namespace jov::ui {
class GradeLista;
class QuindleButton;
}  // namespace jov::ui

namespace jov::materials {

// Boxes that take digits and Backspace only (Somente_Numeros); they are sized in digits.
void somenteNumeros(std::initializer_list<Rivo_Text *> caixas);
// The large bold red stock figure beside a line's product.
QLabel *figuraEstoque(QWidget *pai);

// Runs a handler step; a database failure (a lock of another workstation included) or any
// other error shows one message instead of leaving the handler.
void protegido(const std::function<void()> &passo);
// A click on `botao` runs `acao` guarded as above.
void aoClicar(ui::QuindleButton *botao, std::function<void()> acao);
// A key of the window's scheme that runs `acao` guarded as above and is used up.
ui::Teclas::Acao tecla(std::function<void()> acao);

// The button bar along the bottom of the registry and movement windows: delete (disabled until
// a record is loaded) and, in the movement windows, print (likewise) on the left; search (in
// the registry windows), save and cancel in the middle; exit on the right.
struct BarraBotoes {
    QHBoxLayout *layout = nullptr;
    ui::QuindleButton *excluir = nullptr, *imprimir = nullptr, *pesquisar = nullptr, *salvar = nullptr,
                      *cancelar = nullptr, *fim = nullptr;
};
enum class TipoBarra { Cadastro, Movimento };
BarraBotoes barraBotoes(QWidget *janela, TipoBarra tipo);
// What the bar's buttons run (guarded); a button the bar lacks needs none. Exit closes the
// window. Returns the window's keys: Enter to the next field, Esc to close, F3 to cancel and
// F5 to save; the window adds its own before installing them.
struct AcoesBarra {
    std::function<void()> excluir, imprimir, pesquisar, salvar, cancelar;
};
ui::Teclas ligarBarra(QDialog *janela, const BarraBotoes &b, const AcoesBarra &a);

// Sets the search mode and shows the material search dialog.
void abrirPesquisa(int modo);

// A tab of `abas` holding only a list grid (a movement window's list of past movements).
ui::GradeLista *abaLista(QTabWidget *abas, const char *nomeAba, const char *nomeGrade, const QString &titulo);

// The two buttons beside a movement's line grid: remove lines and add a line.
struct BotoesGrade {
    ui::QuindleButton *excluir = nullptr, *incluir = nullptr;
};
BotoesGrade botoesGrade(QWidget *pai);

// "Estoque:" and the stock figure beside it, in one row.
QHBoxLayout *linhaEstoque(QWidget *pai, QLabel *figura);

// Registry windows (products, suppliers): the insert query for a new record, or the update of
// the loaded one (`chave` under the parameter `parametroChave`); none, after the message, when
// the user lacks the right to include or to change.
std::optional<db::Query> consultaGravacao(const QString &chave, const QString &inclusao, const QString &alteracao,
                                          const QString &parametroChave);
// The delete right `flag` and the user's Yes to the delete question.
bool confirmarExclusao(const QString &flag);
// Deletes the record `chave` with `exclusao` unless `consultaUso` finds it in use, both in one
// transaction. False when it is in use (nothing deleted).
bool excluirSeLivre(const QString &consultaUso, const QString &exclusao, const QString &chave);

// Movement windows: a product found by `SP_MATERIAL_CONSULTA` or by its description shown in
// its code and description boxes and its stock on hand in `estoque` ("0" when none).
void mostrarProduto(const db::Recordset &rs, Rivo_Text *codigo, Rivo_Text *descricao, QLabel *estoque);
// The offer to register a product code or description that is not registered; true on Yes.
bool perguntarCadastrarProduto();
// The question before lines are removed from a line grid, whose first line names what Yes
// removes.
ui::Resposta perguntarRemocaoLinhas(const QString &primeiraLinha);
// Fills a movement list with one row per movement: the columns `colunas` of `rs`, the second a
// stored date shown as "dd/MM/yyyy". The lines of one movement stand next to each other; with
// `umaPorNumero` only the first line of each is listed.
void encherListaMovimentos(ui::GradeLista *g, const db::Recordset &rs, const QStringList &colunas, bool umaPorNumero);
// The number in column 0 of row `linha` of a movement list ("" for a row that holds none).
QString numeroDaLista(ui::GradeLista *g, int linha);

// "R$ 1.234,56" from cents, and back (the "R$ " is optional; no value for a text that is no
// amount).
QString moeda(qint64 centavos);
std::optional<qint64> lerMoeda(const QString &texto);

// A stored ISO date "yyyy-MM-dd" as the lists show it, "dd/MM/yyyy" ("" for anything else).
QString dataMostrada(const QString &iso);

// A whole quantity with at least two digits ("05", "12", "123").
QString doisDigitos(qint64 n);

}  // namespace jov::materials
