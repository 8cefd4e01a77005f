#pragma once
// Small pieces the materials windows share: their buttons and boxes, the guard that turns a
// failure of a handler into one message, and the money and quantity texts of the grids.
#include "db/Database.h"

#include <QString>
#include <QStyle>

#include <functional>
#include <optional>

class QLabel;
class QWidget;
class Rivo_Text;

namespace jov::ui {
class QuindleButton;
}

namespace jov::materials {

ui::QuindleButton *botaoImagem(QWidget *pai, const char *nome, const QString &dica, QStyle::StandardPixmap figura);
ui::QuindleButton *botaoNovo(QWidget *pai, const char *nome);
Rivo_Text *caixa(QWidget *pai, const char *nome, const QString &titulo, int maximo);
QLabel *rotulo(QWidget *pai, const QString &texto, const char *nome = nullptr);
// The large bold red stock figure beside a line's product.
QLabel *figuraEstoque(QWidget *pai);

// Runs a handler step; a database failure (a lock of another workstation included) or any
// other error shows one message instead of leaving the handler.
void protegido(const std::function<void()> &passo);

// "R$ 1.234,56" from cents, and back (the "R$ " is optional; no value for a text that is no
// amount).
QString moeda(qint64 centavos);
std::optional<qint64> lerMoeda(const QString &texto);

// A stored ISO date "yyyy-MM-dd" as the lists show it, "dd/MM/yyyy" ("" for anything else).
QString dataMostrada(const QString &iso);

// A whole quantity with at least two digits ("05", "12", "123").
QString doisDigitos(qint64 n);

}  // namespace jov::materials
