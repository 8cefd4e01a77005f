/*
 * Supplies the current time and the window timers, both replaceable through the global pointers
 * below. Without a manual service a Temporizador runs on its own QTimer; with one, start() only
 * records a virtual deadline and the service emits timeout() when told to advance. The virtual
 * time is separate from relogio(), so advancing timers does not move the clock.
 */
#include "Relogio.h"

#include <QPointer>

#include <limits>

namespace jov::ui {
namespace {
Relogio g_sistema;
Relogio *g_relogio = nullptr;
TemporizadoresManuais *g_manuais = nullptr;
}  // namespace

Relogio &relogio() { return g_relogio ? *g_relogio : g_sistema; }
void definirRelogio(Relogio *r) { g_relogio = r; }

RelogioFixo::RelogioFixo(const QDateTime &m) : momento(m) { definirRelogio(this); }
RelogioFixo::~RelogioFixo()
{
    // Only the clock still in use uninstalls itself; if a later one has replaced it, that one
    // stays.
    if (g_relogio == this)
        definirRelogio(nullptr);
}

// ---- Temporizador --------------------------------------------------------------------

Temporizador::Temporizador(QObject *parent, int intervaloMs)
    : QObject(parent), intervalo_(intervaloMs)
{
    real_.setInterval(intervaloMs);
    connect(&real_, &QTimer::timeout, this, &Temporizador::disparar);
    if (g_manuais)
        g_manuais->timers_.append(this);
}

Temporizador::~Temporizador()
{
    // The service holds plain pointers, so a destroyed timer must leave the list.
    if (g_manuais)
        g_manuais->timers_.removeAll(this);
}

void Temporizador::setInterval(int ms)
{
    intervalo_ = ms;
    real_.setInterval(ms);
    if (ativo_ && g_manuais)
        vencimento_ = g_manuais->agora_ + ms;
}

void Temporizador::start()
{
    ativo_ = true;
    if (g_manuais) {
        // A timer built before the service was installed is not in its list yet.
        if (!g_manuais->timers_.contains(this))
            g_manuais->timers_.append(this);
        vencimento_ = g_manuais->agora_ + intervalo_;
        ordem_ = ++g_manuais->contador_;
    } else {
        real_.start();
    }
}

void Temporizador::stop()
{
    ativo_ = false;
    real_.stop();
}

void Temporizador::disparar()
{
    if (ativo_)
        emit timeout();
}

// ---- TemporizadoresManuais -----------------------------------------------------------

TemporizadoresManuais::TemporizadoresManuais()
{
    g_manuais = this;
}

TemporizadoresManuais::~TemporizadoresManuais()
{
    if (g_manuais == this)
        g_manuais = nullptr;
}

TemporizadoresManuais *TemporizadoresManuais::ativo() { return g_manuais; }

int TemporizadoresManuais::ativos() const
{
    int n = 0;
    for (auto *t : timers_)
        n += t->ativo_ ? 1 : 0;
    return n;
}

Temporizador *TemporizadoresManuais::proximo() const
{
    Temporizador *melhor = nullptr;
    for (auto *t : timers_) {
        if (!t->ativo_)
            continue;
        // Equal deadlines go to the lower ordem_, the timer that was started or fired longer ago.
        if (!melhor || t->vencimento_ < melhor->vencimento_
            || (t->vencimento_ == melhor->vencimento_ && t->ordem_ < melhor->ordem_))
            melhor = t;
    }
    return melhor;
}

bool TemporizadoresManuais::disparaProximo(qint64 limiteTempo)
{
    Temporizador *t = proximo();
    if (!t || t->vencimento_ > limiteTempo)
        return false;
    agora_ = std::max(agora_, t->vencimento_);
    // A repeating timer falls due again one interval later unless its handler restarts
    // or stops it.
    const qint64 ordemAntes = t->ordem_;
    // Set before the signal, so that a start() or setInterval() in the handler overrides it. The
    // minimum of 1 ms makes an interval of 0 move forward in time instead of falling due forever
    // at the same instant.
    t->vencimento_ = agora_ + std::max(1, t->intervalo_);
    // The handler may delete the timer.
    QPointer<Temporizador> vivo(t);
    emit t->timeout();
    // An unchanged ordem_ means the handler did not restart it; the timer then queues behind
    // others with the same deadline.
    if (vivo && vivo->ativo_ && vivo->ordem_ == ordemAntes)
        vivo->ordem_ = ++contador_;
    return true;
}

int TemporizadoresManuais::avancar(qint64 ms)
{
    // A 100 ms timer started at 0 fires at 100 and 200 under avancar(250), which returns 2 and
    // leaves the time at 250, the next firing being due at 300. The loop's cap ends a run whose
    // handlers keep making timers due.
    const qint64 fim = agora_ + ms;
    int n = 0;
    while (n < 100000 && disparaProximo(fim))
        ++n;
    agora_ = std::max(agora_, fim);
    return n;
}

int TemporizadoresManuais::executarPendentes(int limite)
{
    int n = 0;
    // With no time limit, a repeating timer that nobody stops runs until limite.
    while (n < limite && disparaProximo(std::numeric_limits<qint64>::max()))
        ++n;
    return n;
}

}  // namespace jov::ui
