#include <QApplication>
#include <gtest/gtest.h>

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
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    AplicacaoDeTeste app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
