#pragma once
// The framed portrait box: shows a picture stretched to its size, or the placeholder
// portrait when there is none. The placeholder is never taken for a person's photo.
#include <QFrame>
#include <QImage>

namespace jov::registry {

class QuadroFoto : public QFrame {
    Q_OBJECT
public:
    explicit QuadroFoto(QWidget *parent = nullptr);

    // The picture shown when a person has no photo.
    static const QImage &placeholder();

    void definirImagem(const QImage &imagem);  // a null picture shows the placeholder
    void mostrarPlaceholder();
    void limpar();                             // nothing at all (the camera preview)
    QImage imagem() const { return imagem_; }  // null when nothing or the placeholder shows
    bool mostraPlaceholder() const { return placeholder_; }
    bool temImagem() const { return !imagem_.isNull(); }

    // What to say when there is no picture and no placeholder.
    void definirAviso(const QString &texto);
    QString aviso() const { return aviso_; }

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    QImage imagem_;
    bool placeholder_ = false;
    QString aviso_;
};

}  // namespace jov::registry
