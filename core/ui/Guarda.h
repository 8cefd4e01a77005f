#pragma once
// The last guard of the event loop: an exception that escapes a handler (a slot, a timer, an
// event) is shown as one clear message and logged, and the program goes on. Handlers still
// catch what they expect themselves; this only keeps an unforeseen failure from ending the
// program.
#include <QApplication>

#include <exception>
#include <functional>

namespace jov::ui {

// Runs one delivery; an exception escaping it is reported and false returned.
bool entregarProtegido(const std::function<bool()> &entrega);
// The text shown for such a failure.
QString textoFalhaInesperada(const std::exception *e);

class AplicacaoProtegida : public QApplication {
public:
    AplicacaoProtegida(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receptor, QEvent *evento) override;
};

}  // namespace jov::ui
