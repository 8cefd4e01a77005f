#pragma once
// The library's about window: icon, title, version, copyright and trademark lines, two links
// and the system information button.
#include "MurelGlobal.h"

#include <QDialog>

class QLabel;
class QPushButton;

class MUREL_EXPORT Murel_About : public QDialog {
    Q_OBJECT
public:
    static const char *const kEmailAddress;
    static const char *const kWebAddress;

    explicit Murel_About(QWidget *parent = nullptr);

    // The links, as clicking them does: a new mail to the address, the web page.
    void openEmail();
    void openWeb();
    void showSystemInfo();

    // The library's icon, drawn (a small month sheet).
    static QPixmap icon(int size = 32);
};
