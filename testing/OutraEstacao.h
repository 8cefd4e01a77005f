#pragma once
// Another workstation sharing the database folder, for tests of locks: its own connection
// with no busy timeout, so it never waits for the program's locks and fails at once.
#include "db/Database.h"
#include "ui/Mensagens.h"

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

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
// A transaction still open on the program's main connection is a failure too.
class MensagensComEscrita : public ui::MensagensGravadas {
public:
    explicit MensagensComEscrita(QString caminho) : caminho_(std::move(caminho)) {}
    ui::Resposta mostrar(const ui::Mensagem &m) override;
    QStringList falhas;   // "<message>: <error>" for every message during which the write failed
    int escritas = 0;     // writes attempted
private:
    QString caminho_;
};

// One write of a window for conferirMensagensSemTrava: the window and the action (as a failure
// names them), the steps that make the window and run the action, the message the action ends
// with (so the case is known to have reached its write), and the answers to the questions it
// asks (then the default answers).
struct CasoGravacao {
    const char *janela;
    const char *acao;
    std::function<void()> executar;
    QString ultima;
    QList<ui::Resposta> respostas = {};
};

// Runs every case in turn with MensagensComEscrita on `caminho` (the main database): the action
// ends with its message, every message comes with no lock or transaction of this workstation
// held, and none is left open at the end. Each failure names its window and action.
// The service of messages in use before is put back afterwards.
void conferirMensagensSemTrava(const QString &caminho, const std::vector<CasoGravacao> &casos);

}  // namespace jov::testing
