/*
 * Shows messages through a replaceable service. msgBox() packs its arguments into a Mensagem and
 * passes it to whatever mensagens() returns: the service set with definirMensagens(), or else the
 * real one, which builds a QMessageBox and blocks until it closes. MensagensGravadas puts itself
 * in that slot while it lives, recording messages and answering at once.
 */
#include "Mensagens.h"

#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace jov::ui {
namespace {

class MensagensReais : public ServicoMensagens {
public:
    Resposta mostrar(const Mensagem &m) override
    {
        QMessageBox box;
        montarCaixa(box, m);
        switch (box.exec()) {
        case QMessageBox::Yes: return Resposta::Sim;
        case QMessageBox::No: return Resposta::Nao;
        case QMessageBox::Cancel: return Resposta::Cancelar;
        default: return m.botoes == Botoes::Ok ? Resposta::Ok : Resposta::Cancelar;
        }
    }
};

MensagensReais g_reais;

}  // namespace

int larguraDoTitulo(const QString &titulo)
{
    // The title bar's own font is the window system's; the application's title font is the
    // closest measure. Icon and buttons (minimise, close, ...) take about 120 pixels.
    const QFontMetrics fm(QApplication::font("QMdiSubWindowTitleBar"));
    // Adds a fifth as a margin, multiplying first because 12 / 10 alone is 1 in integers: a title
    // 200 pixels wide gives 240 + 120 = 360.
    return fm.horizontalAdvance(titulo) * 12 / 10 + 120;
}

void montarCaixa(QMessageBox &box, const Mensagem &m)
{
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
    // A short text ("ERRO 1098") makes a narrow box whose title bar cuts the title: a
    // spacer across the box's grid keeps it as wide as the title needs.
    if (auto *g = qobject_cast<QGridLayout *>(box.layout()))
        g->addItem(new QSpacerItem(larguraDoTitulo(m.titulo), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                   g->rowCount(), 0, 1, g->columnCount());
}

namespace {

// Not owned: whoever sets a service must keep it alive until it is replaced or reset to null.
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
    // Resets the slot only if it still holds this object, so a service installed later stays in
    // place.
    if (g_servico == this)
        definirMensagens(nullptr);
}

Resposta MensagensGravadas::mostrar(const Mensagem &m)
{
    registro.append(m);
    // Prepared answers are used up in order, whatever buttons were asked for, and then the
    // defaults below apply: with one Nao queued, two SimNao questions get Nao and then Sim.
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
