#include "Mensagens.h"

#include <QApplication>
#include <QMessageBox>

namespace jov::ui {
namespace {

class MensagensReais : public ServicoMensagens {
public:
    Resposta mostrar(const Mensagem &m) override
    {
        QMessageBox box;
        box.setText(m.texto);
        box.setWindowTitle(m.titulo);
        switch (m.icone) {
        case Icone::Critico: box.setIcon(QMessageBox::Critical); break;
        case Icone::Aviso: box.setIcon(QMessageBox::Warning); break;
        case Icone::Informacao: box.setIcon(QMessageBox::Information); break;
        case Icone::Pergunta: box.setIcon(QMessageBox::Question); break;
        case Icone::Nenhum: box.setIcon(QMessageBox::NoIcon); break;
        }
        switch (m.botoes) {
        case Botoes::Ok: box.setStandardButtons(QMessageBox::Ok); break;
        case Botoes::OkCancelar: box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel); break;
        case Botoes::SimNao: box.setStandardButtons(QMessageBox::Yes | QMessageBox::No); break;
        case Botoes::SimNaoCancelar:
            box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            break;
        }
        switch (box.exec()) {
        case QMessageBox::Yes: return Resposta::Sim;
        case QMessageBox::No: return Resposta::Nao;
        case QMessageBox::Cancel: return Resposta::Cancelar;
        default: return m.botoes == Botoes::Ok ? Resposta::Ok : Resposta::Cancelar;
        }
    }
};

MensagensReais g_reais;
ServicoMensagens *g_servico = nullptr;

}  // namespace

ServicoMensagens &mensagens() { return g_servico ? *g_servico : g_reais; }
void definirMensagens(ServicoMensagens *servico) { g_servico = servico; }

Resposta msgBox(const QString &texto, Icone icone, const QString &titulo, Botoes botoes)
{
    Mensagem m{texto, titulo.isEmpty() ? QStringLiteral("JOV") : titulo, icone, botoes};
    return mensagens().mostrar(m);
}

MensagensGravadas::MensagensGravadas() { definirMensagens(this); }
MensagensGravadas::~MensagensGravadas()
{
    if (g_servico == this)
        definirMensagens(nullptr);
}

Resposta MensagensGravadas::mostrar(const Mensagem &m)
{
    registro.append(m);
    if (!respostas.isEmpty())
        return respostas.takeFirst();
    switch (m.botoes) {
    case Botoes::Ok: return Resposta::Ok;
    case Botoes::SimNao:
    case Botoes::SimNaoCancelar: return Resposta::Sim;
    case Botoes::OkCancelar: return Resposta::Ok;
    }
    return Resposta::Ok;
}

QStringList MensagensGravadas::textos() const
{
    QStringList t;
    for (const auto &m : registro)
        t << m.texto;
    return t;
}

}  // namespace jov::ui
