#pragma once
// Type-ahead: hidden lists of the values already registered and the completion of what
// the user types from them.
#include <QListView>
#include <QStringList>

#include <functional>

class QLineEdit;
class QStringListModel;

namespace jov::ui {

// A hidden list box of texts (model/view, so large lists cost no widget per item).
class ListaOculta : public QListView {
    Q_OBJECT
public:
    explicit ListaOculta(QWidget *parent = nullptr);
    void limpar();
    void definirItens(const QStringList &itens);
    void adicionar(const QString &item);
    // Puts `valor` into a list sorted as the database sorts text (case never counts, accents
    // after their letters), after the empty first item, unless an equal item is there already.
    // An empty list gets the empty item first. Returns whether the value went in.
    bool inserirOrdenado(const QString &valor);
    int contagem() const;
    QString item(int i) const;
    QStringList itens() const;
    // First item (from the top) that begins with `prefixo`, case-insensitively; -1 if none.
    int procurarPrefixo(const QString &prefixo) const;

private:
    QStringListModel *modelo_;
};

// The completion step for a box whose text just changed (its change handler):
// skipped after a Backspace (Tecla_Apagar); skipped once after a search pick
// (Selecionado_Pesquisa, cleared here); otherwise the text becomes the first item that
// begins with it, with the completed part selected. Failures are ignored.
void Completa_Texto(QLineEdit *caixa, const ListaOculta *lista);

// Wires a box (a QLineEdit or a control holding one, such as the enhanced text box) to
// complete from `lista`: its key presses set Tecla_Apagar and its changes complete.
// `guarda`, when given, must return true for the completion to run.
void ativarCompletar(QWidget *caixa, const ListaOculta *lista, std::function<bool()> guarda = {});

}  // namespace jov::ui
