#pragma once
// Tips shown after login until the user turns them off.
#include <QDialog>

class QCheckBox;
class QPushButton;

namespace jov {

class Frm_dicas : public QDialog {
    Q_OBJECT
public:
    explicit Frm_dicas(QWidget *parent = nullptr);
    QCheckBox *chkLoadTipsAtStartup;
    QPushButton *cmdOK;

    void done(int r) override;  // every way of closing stores the tips setting

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void gravar();
    bool gravado_ = false;
};

}  // namespace jov
