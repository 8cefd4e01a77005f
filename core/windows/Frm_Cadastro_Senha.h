#pragma once
// Users and their permission flags.
#include <QDialog>
#include <QMap>
#include <QVector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace jov::ui {
class GradeLista;
class QuindleButton;
}

namespace jov {

// One permission box: the box, its caption, the flag column and the save parameter.
struct CaixaPermissao {
    const char *caixa;
    const char *legenda;
    const char *coluna;
    const char *parametro;
    int area;   // 0..4 the record areas, -1 a function
    int papel;  // area boxes: 0 access, 1 insert, 2 change, 3 delete; functions: 0
};
// The 28 boxes, each area's access box before its three sub-boxes.
const QVector<CaixaPermissao> &caixasPermissao();

// Flags (by column) that a level ticks; empty for a text that is no level.
QMap<QString, bool> presetNivel(const QString &nivel);

class Frm_Cadastro_Senha : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Cadastro_Senha(QWidget *parent = nullptr);

    QLineEdit *Txt_user, *Txt_Nome, *Txt_senha, *Txt_Matricula;
    QComboBox *Cbo_Nivel;
    ui::GradeLista *grid1;
    ui::QuindleButton *BT_excluir, *BT_salvar, *BT_cancelar, *BT_Sair;

    QCheckBox *caixa(const QString &nome) const;   // by objectName, e.g. "CK_Fin"
    QWidget *linhaSubCaixas(int area) const;        // the row of "Incluir"/"Alterar"/"Excluir"

    void Monta_Grid();
    void Carrega_Usuario();          // the leave-field handler of Txt_Matricula
    void selecionarLinha(int linha); // a click on a grid row
    void aplicarNivel(const QString &nivel);
    void salvar();
    void excluir();
    void cancelar();

private:
    void Define_Grid();
    void acessoAlterado(int area, bool marcado);
    QMap<QString, QCheckBox *> caixas_;
    QVector<QWidget *> linhas_;
    QMap<QWidget *, QLabel *> rotulos_;
    bool eventFilter(QObject *o, QEvent *e) override;
};

}  // namespace jov
