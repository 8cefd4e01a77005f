#include "fontes/Fontes.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cstdio>
#include <exception>

namespace {

// An exception escaping an event handler is a fault of the code under test: it fails the
// running test with its text instead of ending the whole test program.
class AplicacaoDeTeste : public QApplication {
public:
    using QApplication::QApplication;
    bool notify(QObject *receptor, QEvent *evento) override
    {
        try {
            return QApplication::notify(receptor, evento);
        } catch (const std::exception &e) {
            ADD_FAILURE() << "exception escaped an event handler (" << receptor->metaObject()->className()
                          << ", event " << int(evento->type()) << "): " << e.what();
        } catch (...) {
            ADD_FAILURE() << "unknown exception escaped an event handler";
        }
        return false;
    }
};

}  // namespace

int main(int argc, char **argv)
{
    // Headless, on one screen of an office desktop's size (the main window's panels need it).
    const QByteArray plataforma = qgetenv("QT_QPA_PLATFORM");
    if (plataforma.isEmpty() || plataforma == "offscreen")
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" JOV_TELA_TESTE);
    AplicacaoDeTeste app(argc, argv);
    // The program's fonts, as it maps them at start-up.
    for (const QString &falta : jov::fontes::preparar())
        std::fprintf(stderr, "font family not found: %s\n", qPrintable(falta));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
