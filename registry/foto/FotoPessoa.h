#pragma once
// The photo buttons of a window that shows a person's portrait. The window carries:
//   Picture1  a registry::QuadroFoto, the shown photo
//   CK_Foto   a QCheckBox, ticked while a new photo waits to be stored with the next save
//   Txtcod    the person's code (any widget with a "text" property)
//   Txt_Nome  the person's name (likewise)
#include "Fotos.h"

#include <QImage>
#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace jov::registry {
class QuadroFoto;
}

namespace jov::registry::foto {

QuadroFoto *quadro(QWidget *janela);

// Shows the stored photo of the window's person; failures leave the shown picture.
void Carrega_Foto(QWidget *janela);

// For the person save: the pending photo change of the window, written under `codigo`
// in a photo transaction still to be committed (see AlteracaoFoto); null when no new photo
// waits or the placeholder is shown. Throws db::DbError.
std::unique_ptr<AlteracaoFoto> prepararGravacao(QWidget *janela, qint64 codigo);

// A new photo for the window (camera or file): shown and marked to be stored.
void receberFoto(QWidget *janela, const QImage &imagem);

// "Procurar": a picture file chosen by the user; a file that is not a picture changes
// nothing.
void Procurar(QWidget *janela);
// "Excluir": after the delete right and the question, removes the stored photo and shows
// the placeholder.
void Excluir(QWidget *janela);
// "Ampliar": the enlarged view of the shown photo.
void Ampliar(QWidget *janela);

// How the picture file is chosen (tests replace it); returns "" when cancelled.
using EscolhaArquivo = std::function<QString(QWidget *pai)>;
void definirEscolhaArquivo(EscolhaArquivo escolha);  // empty restores the file dialog

}  // namespace jov::registry::foto
