#pragma once
// The command button many windows use: click, caption, enabled state, back colour,
// visibility, position and focus notifications, and a caption/tool tip/picture.
#include <QColor>
#include <QPushButton>
#include <QStyle>

class QHBoxLayout;
class QLabel;

namespace jov::ui {

class QuindleButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(QColor BackColor READ BackColor WRITE setBackColor)
public:
    explicit QuindleButton(QWidget *parent = nullptr);
    explicit QuindleButton(const QString &caption, QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    void setCaption(const QString &c) { setText(c); }
    QColor BackColor() const { return backColor_; }
    void setBackColor(const QColor &c);

signals:
    void Click();       // also emitted as clicked()
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;

private:
    QColor backColor_;
};

// The picture button of the windows (save, clear, delete, print, exit): a standard picture,
// its tool tip ("Salvar (F5)", "Sair (ESC)", ...) and the windows' common size.
QuindleButton *botaoImagem(QWidget *pai, const QString &nome, const QString &dica, QStyle::StandardPixmap figura);
// A button with a caption beside its standard picture ("Imprimir envelopes"; an empty caption
// shows the picture alone) and its tool tip, sized by its caption. Enter never presses it as
// the dialog's default button: the window's key scheme says what Enter does.
QuindleButton *botaoLegenda(QWidget *pai, const QString &nome, const QString &legenda, const QString &dica,
                            QStyle::StandardPixmap figura);
// The same button with its caption alone.
QuindleButton *botaoLegenda(QWidget *pai, const QString &nome, const QString &legenda, const QString &dica);

// The small "+" button beside a list that opens the list's editor (tool tip "Inclui novo").
QuindleButton *botaoIncluiNovo(QWidget *pai, const char *nome);

// The bottom bar of a search dialog: the bold count of rows found ("0" at first), then
// "Lista todos" (F1), "Cancela" (F3) and "Sair" (ESC).
struct BarraPesquisa {
    QHBoxLayout *layout = nullptr;
    QLabel *Lbl_Total = nullptr;
    QuindleButton *BT_Localiza = nullptr, *BT_cancelar = nullptr, *BT_Sair = nullptr;
};
BarraPesquisa barraPesquisa(QWidget *janela);

}  // namespace jov::ui
