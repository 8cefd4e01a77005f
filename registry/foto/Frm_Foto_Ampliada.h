#pragma once
// The enlarged view of the person's photo.
#include <QDialog>

class QPushButton;

namespace jov::registry {

class QuadroFoto;

class Frm_Foto_Ampliada : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Foto_Ampliada(QWidget *parent = nullptr);
    QuadroFoto *Image1;
    QPushButton *Fechar;
};

}  // namespace jov::registry
