#pragma once
// Another workstation sharing the database folder, for tests of locks: its own connection
// with no busy timeout, so it never waits for the program's locks and fails at once.
#include "db/Database.h"
#include "ui/Mensagens.h"

#include <QStringList>
#include <memory>

namespace jov::testing {

// A connection of another workstation to `caminho` (no busy timeout).
std::shared_ptr<db::Database> outraEstacao(const QString &caminho);

// Another workstation's connection holding `caminho` locked (BEGIN EXCLUSIVE) while it lives.
class Travada {
public:
    explicit Travada(const QString &caminho);
    ~Travada();
private:
    std::shared_ptr<db::Database> db_;
};

// Records every message like MensagensGravadas and, while each one is up, has another
// workstation write to `caminho`: a write that fails shows a lock held while the user reads.
class MensagensComEscrita : public ui::MensagensGravadas {
public:
    explicit MensagensComEscrita(QString caminho) : caminho_(std::move(caminho)) {}
    ui::Resposta mostrar(const ui::Mensagem &m) override;
    QStringList falhas;   // "<message>: <error>" for every message during which the write failed
    int escritas = 0;     // writes attempted
private:
    QString caminho_;
};

}  // namespace jov::testing
