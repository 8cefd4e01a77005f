#pragma once
// Address labels from the mailing list: the label window (the sheet model and its design
// surface), the label size window, the sheet window with its quarter-scale preview and its
// .lws files, and the label printing window.
#include "Lws.h"
#include "relatorios/Frm_Aniversariantes.h"

#include <QDialog>
#include <QPicture>
#include <QSizeF>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollBar;

namespace jov::ui {
class QuindleButton;
}

namespace jov::reports::etiquetas {

using relatorios::Destinatario;

// The label sheet model: the label size in centimetres and the sheet layout (millimetres).
struct Modelo {
    double largura = 8.5;
    double altura = 5.5;
    Folha folha;
};

// Where each label of a page goes, in centimetres from the sheet's top-left corner.
struct Posicao {
    double x, y;
};
std::vector<Posicao> posicoesDaPagina(const Modelo &m);

// The design surface: the label with its shadow and two rulers, in centimetres. While the
// pointer moves over the label, a thin blue guide line crosses each ruler at its position.
class WorkBar : public QWidget {
    Q_OBJECT
public:
    explicit WorkBar(QWidget *parent = nullptr);
    QSizeF superficieCm() const;
    double pxPorCm() const;
    // Places the guide lines at a point of the label (label coordinates); hides them when
    // the point is null.
    void mostrarGuias(const std::optional<QPoint> &ponto);
    QWidget *label = nullptr;
    QWidget *LabelShadow = nullptr;
    QWidget *BarTop = nullptr;
    QWidget *BarLeft = nullptr;
    QWidget *BarEmpty = nullptr;
    QScrollBar *VScroll = nullptr;
    QScrollBar *HScroll = nullptr;
    QWidget *Canto = nullptr;
    QWidget *GuiaTopo = nullptr;      // across BarTop, at the pointer's x
    QWidget *GuiaEsquerda = nullptr;  // across BarLeft, at the pointer's y
    double larguraCm = 8.5, alturaCm = 5.5;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;
};

class Frm_Etiqueta_CFG : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Etiqueta_CFG(QWidget *parent = nullptr);

    void definirLista(std::vector<Destinatario> linhas, bool diaMes);
    Modelo modelo;
    const std::vector<Destinatario> &linhas() const { return linhas_; }
    bool diaMes() const { return diaMes_; }

    void Monta_Reguas();
    void configurarTamanho();   // Command2
    void configurarFolha();     // Command3
    void imprimirEtiquetas();   // Command1

    // The hidden picture each label is drawn on before it goes onto the page.
    QPicture LabelImage;
    QSizeF LabelImageCm;

    ui::QuindleButton *Command2 = nullptr;
    ui::QuindleButton *Command3 = nullptr;
    ui::QuindleButton *Command1 = nullptr;
    ui::QuindleButton *cmdfim = nullptr;
    WorkBar *workBar = nullptr;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    std::vector<Destinatario> linhas_;
    bool diaMes_ = false;
};

// Copies the sheet model into the sheet window and shows it (Command3 of the label window,
// "Configurar etiqueta" of the printing window).
void abrirFolha(Frm_Etiqueta_CFG *cfg, QWidget *quem);

class Frm_Etiqueta : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Etiqueta(QWidget *parent = nullptr);
    void aplicar();
    void escolherModelo(int indice);
    QScrollBar *HScroll1 = nullptr;
    QScrollBar *HScroll2 = nullptr;
    QComboBox *Combo1 = nullptr;
    QLabel *Label3 = nullptr;
    ui::QuindleButton *Command2 = nullptr;
    ui::QuindleButton *cmdfim = nullptr;

private:
    void mostrarTamanho();
};

class LabelWizard : public QDialog {
    Q_OBJECT
public:
    explicit LabelWizard(QWidget *parent = nullptr);
    // Fills boxes and bars from the model.
    void carregar(const Modelo &m);
    void desenhar();
    // Returns false (and says why) when a typed value is refused.
    bool aplicar();
    bool salvarEm(const QString &arquivo);
    void abrirDe(const QString &arquivo);
    Folha folhaDigitada() const;
    int caixas() const { return caixas_; }

    QLineEdit *Text1 = nullptr, *Text2 = nullptr, *Text3 = nullptr, *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr;
    QScrollBar *HScroll1 = nullptr, *HScroll2 = nullptr, *HScroll3 = nullptr, *HScroll4 = nullptr, *HScroll5 = nullptr,
               *HScroll6 = nullptr;
    QWidget *Picture3 = nullptr;
    ui::QuindleButton *Command3 = nullptr, *Command4 = nullptr, *Command2 = nullptr, *BT_Sair = nullptr;

    // The file dialogs; tests replace them. Empty: cancelled.
    static std::function<QString(QWidget *, bool salvar)> &dialogoArquivo();

private:
    friend class Previa;
    Modelo modelo_;
    int caixas_ = 0;
};

class PrintManager : public QDialog {
    Q_OBJECT
public:
    explicit PrintManager(QWidget *parent = nullptr);
    // "Imprimir": asks, checks the sheet against the page and prints page by page.
    bool imprimir();
    void configurarEtiqueta();

    QComboBox *Combo1 = nullptr;  // printer
    QLineEdit *Text3 = nullptr;   // copies
    QScrollBar *HScroll3 = nullptr;
    QComboBox *Combo2 = nullptr;  // quality
    QComboBox *Combo3 = nullptr;  // orientation
    ui::QuindleButton *Command3 = nullptr, *Command2 = nullptr, *BT_Sair = nullptr;
};

}  // namespace jov::reports::etiquetas
