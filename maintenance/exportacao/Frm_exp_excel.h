#pragma once
// The export window: one table of the main database into an .xls workbook.
#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace jov::db {
class Database;
}
namespace jov::ui {
class QuindleButton;
}

namespace jov::manutencao {

class Frm_exp_excel : public QDialog {
    Q_OBJECT
public:
    explicit Frm_exp_excel(QWidget *parent = nullptr);
    ~Frm_exp_excel() override;

    QLabel *lblTitulo;
    QLabel *lblDica;
    QComboBox *cboExportTables1;
    QLineEdit *txtExcelTargetSpec;
    QPushButton *cmdDestino;        // "..."
    QLabel *StatusBar1;             // the status panel
    QPushButton *cmdExportar;
    ui::QuindleButton *cmdfim;

    void escolherDestino();
    void exportar();
    bool conectado() const { return bool(conexao_); }
    // The database tables behind the listed names (same order as the list).
    QStringList tabelasReais() const { return reais_; }

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void abrirConexao();
    void sair();
    QString tabelaEscolhida(QString *real) const;
    void status(const QString &texto, const QColor &cor);

    std::shared_ptr<db::Database> conexao_;
    QStringList reais_;
    bool trabalhando_ = false;
};

}  // namespace jov::manutencao
