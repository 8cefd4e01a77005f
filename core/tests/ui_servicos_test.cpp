// Window services: timers run by the test, the window registry and its modal stack, the
// key scheme, the date box and the command button.
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"
#include "ui/Teclas.h"
#include "ui/Tessid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace jov::ui;

namespace {

// Sends the press and the release straight to the widget, as one full keystroke.
void tecla(QWidget *w, int key, const QString &texto = {})
{
    QKeyEvent p(QEvent::KeyPress, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &p);
    QKeyEvent r(QEvent::KeyRelease, key, Qt::NoModifier, texto);
    QApplication::sendEvent(w, &r);
}

// The object name matters: the tests below look the window up and script its display by that name.
class Frm_Teste : public QDialog {
public:
    explicit Frm_Teste(QWidget *pai = nullptr) : QDialog(pai) { setObjectName(QStringLiteral("Frm_Teste")); }
};

}  // namespace

TEST(Temporizadores, RunAtOnceInDeadlineOrderAndOnlyWhenDue)
{
    // While this object exists time moves only when the test says so, so no real waiting takes
    // place.
    TemporizadoresManuais manuais;
    QStringList ordem;
    Temporizador busca(nullptr, 2500), curto(nullptr, 100);
    QObject::connect(&busca, &Temporizador::timeout, [&] { ordem << "busca"; busca.stop(); });
    QObject::connect(&curto, &Temporizador::timeout, [&] { ordem << "curto"; });  // repeats
    busca.start();
    curto.start();
    // One millisecond short of the earliest deadline, so nothing runs yet.
    EXPECT_EQ(manuais.avancar(99), 0);
    manuais.avancar(2401);  // t = 2500
    // The 100 ms timer repeats, so it falls due 2500 / 100 = 25 times by t = 2500. The other stops
    // itself in its handler and runs once.
    EXPECT_EQ(ordem.count("curto"), 25);
    EXPECT_EQ(ordem.count("busca"), 1);
    EXPECT_FALSE(busca.isActive());
    curto.stop();
    EXPECT_EQ(manuais.executarPendentes(), 0);
}

TEST(Temporizadores, HandlerStartingAnotherTimerIsRunByExecutarPendentes)
{
    TemporizadoresManuais manuais;
    Temporizador t3(nullptr, 100), t2(nullptr, 200);
    int disparos2 = 0;
    // Each handler stops its own timer, because a Temporizador goes on repeating until stopped.
    QObject::connect(&t3, &Temporizador::timeout, [&] { t3.stop(); t2.start(); });
    QObject::connect(&t2, &Temporizador::timeout, [&] { ++disparos2; t2.stop(); });
    t3.start();
    EXPECT_EQ(manuais.executarPendentes(), 2);
    EXPECT_EQ(disparos2, 1);
    // t3 fires at 100 and starts t2, whose 200 ms count from that moment, so the clock ends at
    // 300. The 2 returned above counts both handlers, including the one for a timer that was idle
    // at the start.
    EXPECT_EQ(manuais.tempo(), 300);
}

TEST(Janelas, OneInstanceCreatedHiddenShownModallyThenDestroyed)
{
    ExibicaoRoteirizada exibicao;
    Frm_Teste *a = Janelas::obter<Frm_Teste>();
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(a->isVisible());
    EXPECT_EQ(Janelas::obter<Frm_Teste>(), a);
    // The lookup ignores letter case: the window calls itself Frm_Teste.
    EXPECT_EQ(Janelas::existente(QStringLiteral("frm_teste")), a);

    QList<QDialog *> pilhaDurante;
    // The script plays the user's part while the dialog is displayed. The modal stack is copied
    // inside it because the window is on the stack only during exibir, and the stack is empty
    // again afterwards.
    exibicao.roteiro(QStringLiteral("Frm_Teste"), [&](QDialog &d) {
        pilhaDurante = Janelas::pilha();
        d.accept();
    });
    // QPointer turns null when its object is destroyed, so the end of the window can be checked
    // without touching the old pointer.
    QPointer<Frm_Teste> vivo(a);
    EXPECT_EQ(Janelas::exibir(a), QDialog::Accepted);
    EXPECT_EQ(pilhaDurante, QList<QDialog *>{a});
    EXPECT_TRUE(Janelas::pilha().isEmpty());
    EXPECT_EQ(Janelas::existente<Frm_Teste>(), nullptr);
    // The registry forgets the window at once, but the object itself goes through a deferred
    // delete. Processing that event here is what makes vivo null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull());
}

TEST(Janelas, HiddenWindowIsKeptAndUnknownNameOpensNothing)
{
    ExibicaoRoteirizada exibicao;
    // Hiding the window, unlike accepting it, keeps the instance registered after exibir returns.
    exibicao.roteiro(QStringLiteral("Frm_Teste"), [](QDialog &d) { Janelas::esconder(&d); });
    Frm_Teste *a = Janelas::obter<Frm_Teste>();
    Janelas::exibir(a);
    EXPECT_EQ(Janelas::existente<Frm_Teste>(), a);
    // Being hidden did not destroy the window, so the test deletes it itself before abrir is asked
    // for one by name.
    delete a;
    EXPECT_FALSE(Janelas::abrir(QStringLiteral("Frm_Inexistente")));

    Janelas::registrar(QStringLiteral("Frm_Teste"), [](QWidget *p) { return new Frm_Teste(p); });
    EXPECT_TRUE(Janelas::abrir(QStringLiteral("Frm_Teste")));
    // One entry comes from exibir and one from the second abrir. The unknown name adds none.
    EXPECT_EQ(exibicao.exibidas, (QStringList{"Frm_Teste", "Frm_Teste"}));
}

TEST(EsquemaTeclas, WindowSeesKeysBeforeFieldsAndEnterSkipsDisabledFields)
{
    QDialog janela;
    auto *a = new QLineEdit(&janela), *b = new QLineEdit(&janela), *c = new QLineEdit(&janela);
    auto *lay = new QVBoxLayout(&janela);
    lay->addWidget(a);
    lay->addWidget(b);
    lay->addWidget(c);
    b->setEnabled(false);
    int f5 = 0;
    Teclas t = Teclas::padrao(&janela);
    t.f5 = [&] { ++f5; return true; };
    EsquemaTeclas::instalar(&janela, t);
    janela.show();
    QApplication::setActiveWindow(&janela);
    a->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), a);

    // The focus order follows the order of creation, a, b, c. With b disabled, Return goes from a
    // straight to c.
    tecla(a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), c);
    tecla(c, Qt::Key_F5);
    EXPECT_EQ(f5, 1);
    tecla(c, Qt::Key_X, QStringLiteral("x"));  // not a scheme key: the field gets it
    EXPECT_EQ(c->text(), QStringLiteral("x"));
    // Has to come last, since Escape closes the window the other keys are sent to.
    tecla(c, Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
}

TEST(Tessid, ReadsAndWritesDdMmYyyyAndTheEmptyMask)
{
    Tessid d;
    EXPECT_EQ(d.Text(), QStringLiteral("__/__/____"));
    EXPECT_TRUE(d.vazia());
    d.setText(QStringLiteral("05/03/2024"));
    EXPECT_EQ(d.property("text").toString(), QStringLiteral("05/03/2024"));
    EXPECT_EQ(d.data(), QDate(2024, 3, 5));
    d.setText(QStringLiteral("__/__/____"));
    EXPECT_EQ(d.Text(), QStringLiteral("__/__/____"));
    EXPECT_FALSE(d.data().isValid());
    // A filled-in date that does not exist: the box is not empty, yet data() gives no valid date.
    // Callers therefore need both checks to tell a blank date from a wrong one.
    d.setText(QStringLiteral("31/02/2024"));
    EXPECT_FALSE(d.vazia());
    EXPECT_FALSE(d.data().isValid());
}

TEST(QuindleButton, ClickCaptionAndBackColour)
{
    QuindleButton b(QStringLiteral("Incluir"));
    int cliques = 0;
    QObject::connect(&b, &QuindleButton::Click, [&] { ++cliques; });
    b.click();
    b.setCaption(QStringLiteral("Alterar"));
    b.setBackColor(QColor(0xFF, 0x80, 0x80));
    EXPECT_EQ(cliques, 1);
    EXPECT_EQ(b.text(), QStringLiteral("Alterar"));
    EXPECT_EQ(b.BackColor(), QColor(0xFF, 0x80, 0x80));
    b.setEnabled(false);
    // A click on a disabled button emits nothing, so the count stays at 1.
    b.click();
    EXPECT_EQ(cliques, 1);
}

namespace {

// A message box is as wide as its title needs in the title bar, however short its text.
TEST(CaixaDeMensagem, TituloInteiroNaBarra)
{
    // Pairs short texts with longer titles, such as "Sim?" under "Lembrete de BACKUP", where the
    // text alone would give too narrow a box.
    const struct {
        const char *texto, *titulo;
    } casos[] = {{"ERRO 1098", "JOV"}, {"Sim?", "Lembrete de BACKUP"}, {"ok", "Mensagem de Sistema"},
                 {"Data Inválida", "Ajuda"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.titulo);
        QMessageBox box;
        jov::ui::montarCaixa(box, {QString::fromUtf8(c.texto), QString::fromUtf8(c.titulo),
                                   jov::ui::Icone::Critico, jov::ui::Botoes::Ok});
        box.show();
        QApplication::processEvents();
        EXPECT_GE(box.width(), jov::ui::larguraDoTitulo(QString::fromUtf8(c.titulo)));
        // The title width must exceed the drawn text by at least 100 pixels. Together with the
        // check above, the box itself is then at least that much wider than its title.
        EXPECT_GE(jov::ui::larguraDoTitulo(QString::fromUtf8(c.titulo)),
                  box.fontMetrics().horizontalAdvance(QString::fromUtf8(c.titulo)) + 100);
        box.hide();
    }
}

}  // namespace
