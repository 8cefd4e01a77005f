#pragma once
// Clock and timers behind one replaceable service, so tests can fix today's date and run
// a window's timers at once instead of waiting for them.
#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>

namespace jov::ui {

// ---- clock ---------------------------------------------------------------------------
class Relogio {
public:
    virtual ~Relogio() = default;
    virtual QDateTime agora() const { return QDateTime::currentDateTime(); }
};
Relogio &relogio();
void definirRelogio(Relogio *r);  // not owned; nullptr restores the system clock
inline QDateTime agora() { return relogio().agora(); }
inline QDate hoje() { return relogio().agora().date(); }

// A fixed clock for tests (installs itself, restores the system clock when destroyed).
class RelogioFixo : public Relogio {
public:
    explicit RelogioFixo(const QDateTime &momento);
    explicit RelogioFixo(const QDate &dia) : RelogioFixo(QDateTime(dia, QTime(10, 0))) {}
    ~RelogioFixo() override;
    QDateTime agora() const override { return momento; }
    QDateTime momento;
};

// ---- timers --------------------------------------------------------------------------
// A window timer: fires `timeout` every `interval` ms while enabled (stop it in the handler
// for a one-shot). Under TemporizadoresManuais it never fires by itself: the test runs it.
class Temporizador : public QObject {
    Q_OBJECT
public:
    explicit Temporizador(QObject *parent = nullptr, int intervaloMs = 0);
    ~Temporizador() override;

    void setInterval(int ms);
    int interval() const { return intervalo_; }
    void start();
    void start(int ms) { setInterval(ms); start(); }
    void stop();
    bool isActive() const { return ativo_; }
    void setEnabled(bool ligado) { ligado ? start() : stop(); }

signals:
    void timeout();

private:
    friend class TemporizadoresManuais;
    void disparar();
    QTimer real_;
    int intervalo_ = 0;
    bool ativo_ = false;
    qint64 vencimento_ = 0;  // virtual time of the next firing under manual timers
    qint64 ordem_ = 0;
};

// Test service: timers fire only when the test says so, in the order of their virtual
// deadlines. Installs itself; at most one at a time.
class TemporizadoresManuais {
public:
    TemporizadoresManuais();
    ~TemporizadoresManuais();
    static TemporizadoresManuais *ativo();

    // Advances virtual time by `ms`, firing every timer that falls due (repeating ones
    // again and again). Returns the number of firings.
    int avancar(qint64 ms);
    // Fires timers in deadline order until none is running (or `limite` firings).
    int executarPendentes(int limite = 1000);
    int ativos() const;
    qint64 tempo() const { return agora_; }

private:
    friend class Temporizador;
    Temporizador *proximo() const;
    bool disparaProximo(qint64 limiteTempo);
    QList<Temporizador *> timers_;
    qint64 agora_ = 0;
    qint64 contador_ = 0;
};

}  // namespace jov::ui
