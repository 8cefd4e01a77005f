/*
 * Completes typed text from a hidden list. ativarCompletar() puts a filter on the line edit; a key
 * press first updates Tecla_Apagar, then the change it causes reaches Completa_Texto(), which
 * takes the first item with that prefix and selects the added part. Both skip flags belong to the
 * whole program, not to one box.
 */
#include "Completar.h"

#include "Compartilhado.h"
#include "db/Texto.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QStringListModel>

namespace jov::ui {

ListaOculta::ListaOculta(QWidget *parent) : QListView(parent), modelo_(new QStringListModel(this))
{
    setModel(modelo_);
    hide();
}

void ListaOculta::limpar() { modelo_->setStringList({}); }
void ListaOculta::definirItens(const QStringList &itens) { modelo_->setStringList(itens); }

void ListaOculta::adicionar(const QString &item)
{
    const int n = modelo_->rowCount();
    modelo_->insertRows(n, 1);
    modelo_->setData(modelo_->index(n), item);
}

bool ListaOculta::inserirOrdenado(const QString &valor)
{
    if (valor.isEmpty())
        return false;
    if (modelo_->rowCount() == 0)
        adicionar(QString());
    const QStringList itens = modelo_->stringList();
    // Kept in a named variable because the string_view passed to the comparison only points into
    // it.
    const QByteArray v = valor.toUtf8();
    auto comparar = [&](const QString &item) {
        const QByteArray i = item.toUtf8();
        return db::texto::comparar(std::string_view(i.constData(), size_t(i.size())),
                                   std::string_view(v.constData(), size_t(v.size())));
    };
    // Finds the first item not less than `valor`. With "", Ana, Bia, Caio and the value Beto: 1..4
    // tests Bia and gives 1..2, then Ana gives 2..2, so Beto goes in at 2.
    qsizetype baixo = 1, alto = itens.size();  // item 0 is the empty one
    while (baixo < alto) {
        const qsizetype meio = (baixo + alto) / 2;
        if (comparar(itens[meio]) < 0)
            baixo = meio + 1;
        else
            alto = meio;
    }
    // Only the item at this position can be equal, as all those before it are smaller.
    if (baixo < itens.size() && comparar(itens[baixo]) == 0)
        return false;
    modelo_->insertRows(int(baixo), 1);
    modelo_->setData(modelo_->index(int(baixo)), valor);
    return true;
}

int ListaOculta::contagem() const { return modelo_->rowCount(); }
QString ListaOculta::item(int i) const { return modelo_->stringList().value(i); }
QStringList ListaOculta::itens() const { return modelo_->stringList(); }

int ListaOculta::procurarPrefixo(const QString &prefixo) const
{
    const QStringList &l = modelo_->stringList();
    // An empty prefix matches item 0, so with the empty item first an emptied box stays empty.
    for (int i = 0; i < l.size(); ++i)
        if (l[i].startsWith(prefixo, Qt::CaseInsensitive))
            return i;
    return -1;
}

void Completa_Texto(QLineEdit *caixa, const ListaOculta *lista)
{
    if (Tecla_Apagar)
        return;
    if (Selecionado_Pesquisa) {
        Selecionado_Pesquisa = false;
        return;
    }
    if (caixa && lista) {
        const QString texto = caixa->text();
        const int i = lista->procurarPrefixo(texto);
        if (i >= 0) {
            const QString item = lista->item(i);
            // Read before setText(), which moves the cursor to the end.
            const int inicio = caixa->cursorPosition();
            if (item != texto) {
                // Keeps the completed text from sending textChanged again; other listeners of that
                // signal do not hear of it either.
                const QSignalBlocker b(caixa);
                caixa->setText(item);
            }
            // Typing "mar" with the item "Maria" leaves the cursor at 3 and selects the 2 letters
            // "ia", so the next key replaces them.
            caixa->setSelection(inicio, int(item.size()) - inicio);
        }
    }
    Selecionado_Pesquisa = false;
}

namespace {

class FiltroCompletar : public QObject {
public:
    FiltroCompletar(QLineEdit *caixa, const ListaOculta *lista, std::function<bool()> guarda)
        : QObject(caixa), caixa_(caixa), lista_(lista), guarda_(std::move(guarda))
    {
        caixa->installEventFilter(this);
        connect(caixa, &QLineEdit::textChanged, this, [this] {
            if (ocupado_ || !caixa_ || (guarda_ && !guarda_()))
                return;
            ocupado_ = true;
            Completa_Texto(caixa_, lista_);
            ocupado_ = false;
        });
    }
    bool eventFilter(QObject *, QEvent *e) override
    {
        // The filter sees the key before the box does, so the flag is ready when textChanged
        // comes. Keys without printable text, such as arrows, leave it as it was.
        if (e->type() == QEvent::KeyPress) {
            auto *k = static_cast<QKeyEvent *>(e);
            if (k->key() == Qt::Key_Backspace)
                Tecla_Apagar = true;
            else if (!k->text().isEmpty() && k->text().at(0).isPrint())
                Tecla_Apagar = false;
        }
        return false;
    }

private:
    QPointer<QLineEdit> caixa_;
    QPointer<const ListaOculta> lista_;
    std::function<bool()> guarda_;
    bool ocupado_ = false;
};

}  // namespace

void ativarCompletar(QWidget *caixa, const ListaOculta *lista, std::function<bool()> guarda)
{
    if (!caixa)
        return;
    QLineEdit *le = qobject_cast<QLineEdit *>(caixa);
    if (!le)
        le = caixa->findChild<QLineEdit *>();
    // The line edit is the parent and deletes the filter with itself.
    if (le)
        new FiltroCompletar(le, lista, std::move(guarda));
}

}  // namespace jov::ui
