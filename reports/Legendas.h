#pragma once
// Captions the report windows share.
class QLabel;
class QWidget;

namespace jov::reports {

// The count of marked rows beside a list's mark buttons, `lbl_qtd`: red, bold, 13.5 points,
// "0" at first.
QLabel *contadorMarcas(QWidget *pai);

}  // namespace jov::reports
