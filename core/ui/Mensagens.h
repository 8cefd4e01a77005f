#pragma once
// Message boxes go through one replaceable service, so tests can read what a window said
// and script the user's answers.
#include <QList>
#include <QString>

class QMessageBox;

namespace jov::ui {

enum class Icone { Nenhum, Critico, Aviso, Informacao, Pergunta };
enum class Botoes { Ok, OkCancelar, SimNao, SimNaoCancelar };
enum class Resposta { Ok, Cancelar, Sim, Nao };

struct Mensagem {
    QString texto;
    QString titulo;  // already resolved: an empty title shows as "JOV"
    Icone icone = Icone::Nenhum;
    Botoes botoes = Botoes::Ok;
};

class ServicoMensagens {
public:
    virtual ~ServicoMensagens() = default;
    virtual Resposta mostrar(const Mensagem &m) = 0;
};

// Sets a real message box up for the message: text, title, icon and buttons, and a width
// that leaves the title whole in the title bar however short the text is.
void montarCaixa(QMessageBox &caixa, const Mensagem &m);
// The room a window's title needs in its title bar (the text, the window's icon and the
// title bar's buttons).
int larguraDoTitulo(const QString &titulo);

// The service in use; by default real message boxes (QMessageBox).
ServicoMensagens &mensagens();
// Installs a service (not owned; nullptr restores the default).
void definirMensagens(ServicoMensagens *servico);

// Shows a message; an empty title becomes the program's title.
Resposta msgBox(const QString &texto, Icone icone = Icone::Nenhum,
                const QString &titulo = QString(), Botoes botoes = Botoes::Ok);

// Records every message and answers from a script (then with the default answer).
class MensagensGravadas : public ServicoMensagens {
public:
    MensagensGravadas();   // installs itself
    ~MensagensGravadas() override;  // restores the default service
    Resposta mostrar(const Mensagem &m) override;

    void responder(Resposta r) { respostas.append(r); }
    QStringList textos() const;
    void limpar() { registro.clear(); }

    QList<Mensagem> registro;
    QList<Resposta> respostas;   // consumed in order
    // Answer when the script is exhausted: Ok for Ok boxes, Sim for questions, Cancelar otherwise.
};

}  // namespace jov::ui
