#pragma once
// The filtered person reports: 34 filters over the people registry, five layouts and a sort
// order; " Relatórios" prints the chosen layout, "Envelopes / Cartões" opens the mailing
// list of the same people.
#include "Selecao.h"

#include <QDialog>
#include <QHash>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace jov::ui {
class QuindleButton;
class Tessid;
}  // namespace jov::ui

namespace jov::reports::relatorios {

// What a run of the selection serves: the report layout or the mailing list.
enum class Pedido { Relatorio, Envelopes };

class Frm_Relatorios : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Relatorios(QWidget *parent = nullptr);

    // The filters as chosen now: only ticked boxes with a value count.
    Filtros filtros() const;
    // Builds the selection, reads it and hands it to the layout or the mailing list.
    // Returns false when nothing was shown (a message said why).
    bool Print_1(Pedido pedido);

    // Ticking or unticking a box, as its click does.
    void marcar(QCheckBox *caixa, bool marcado);
    void escolherUF(int indice);
    void escolherCidade(int indice);
    // The focus left a value control (the empty-value rules).
    void saiu(QWidget *controle);

    QCheckBox *caixa(const QString &nome) const { return caixas_.value(nome); }
    QComboBox *lista(const QString &nome) const;
    QString layoutEscolhido() const;

    QTabWidget *SSTab1 = nullptr;
    QTabWidget *SSTab2 = nullptr;
    QRadioButton *OP[5] = {};
    QComboBox *Cbo_Odem = nullptr;
    QRadioButton *OPT_CRES = nullptr;
    QRadioButton *OPT_DECRES = nullptr;
    QComboBox *CboUF = nullptr;
    QComboBox *Cbo_Cidade = nullptr;
    QComboBox *Cbo_bairro = nullptr;
    QComboBox *Cbo_Zona = nullptr;
    QComboBox *Cbo_Quali = nullptr;
    QComboBox *Cbo_Renda = nullptr;
    QComboBox *Cbo_Renda1 = nullptr;
    QLineEdit *Txt_de = nullptr;
    QLineEdit *Txt_Ate = nullptr;
    QLineEdit *Txt_DEP_de = nullptr;
    QLineEdit *Txt_DEP_ate = nullptr;
    ui::Tessid *CboMes = nullptr;
    ui::Tessid *CboMes1 = nullptr;
    QCheckBox *CK1 = nullptr;
    QCheckBox *CK2 = nullptr;
    QGroupBox *FrameQuali = nullptr;
    ui::QuindleButton *cmd_Envelope = nullptr;
    ui::QuindleButton *Command6 = nullptr;
    ui::QuindleButton *BT_Sair = nullptr;

    // A filter list opens its drop-down part when it gets the focus (tests switch it off).
    static inline bool abrirListaNoFoco = true;

    // How many times each list was read from the database in this opening.
    QHash<QString, int> leituras;

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;

private:
    struct Filtro {
        QCheckBox *caixa = nullptr;
        QList<QWidget *> controles;
        QComboBox *lista = nullptr;
        std::function<void(QComboBox *)> encher;  // null: no list of its own
        bool cheio = false;
        bool sempre = false;                      // read on every tick
        QList<QRadioButton *> opcoes;             // option filters
        QWidget *primeiro = nullptr;              // where the focus goes on ticking
    };
    Filtro &novo(QWidget *aba, int linha, const char *caixa, const QString &legenda);
    QComboBox *novaLista(QWidget *aba, const char *nome);
    Filtro *filtroDe(QCheckBox *c);
    Filtro *filtroDoControle(QWidget *w);
    void encher(Filtro &f);
    void lerLista(QComboBox *c, const QString &nome, const QString &sql, bool comChave,
                  const std::function<QString(const QVariant &)> &formato = {},
                  const std::vector<std::pair<QString, QVariant>> &parametros = {});
    void abaMudou(int aba);
    void escolherLayout();
    Item escolha(const QString &caixa, QComboBox *c) const;
    QString textoSe(const QString &caixa, QComboBox *c) const;
    int opcaoSe(const QString &caixa) const;

    std::vector<std::unique_ptr<Filtro>> filtros_;
    QHash<QString, QCheckBox *> caixas_;
    QHash<QString, QComboBox *> listas_;
};

}  // namespace jov::reports::relatorios
