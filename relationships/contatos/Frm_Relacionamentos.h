#pragma once
// The contacts window ("Memória política"): every contact made with a person, its subject,
// solution, the sector it was passed to and whether it is still pending; lists of all
// pending and all resolved contacts.
//
// Opening on a person (other windows):
//   auto *w = ui::Janelas::obter<relationships::Frm_Relacionamentos>();
//   w->abrirPessoa(codigo);   // Txtcod and its leave step
//   ui::Janelas::exibir(w);
#include <QDialog>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class Rivo_Text;

namespace jov::ui {
class GradeLista;
class QuindleButton;
class Tessid;
}  // namespace jov::ui

namespace jov::relationships {

class Frm_Relacionamentos : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Relacionamentos(QWidget *parent = nullptr);
    ~Frm_Relacionamentos() override;

    // Txtcod's leave step: the person of that code (says "Pessoa Não encontrada" when none).
    void saiCodigo();
    // Txt_Nome's leave step: the person of that name, unless the name is still the one
    // the code step filled in.
    void saiNome();
    void abrirPessoa(const QString &codigo);
    void pesquisar();                 // Bt_Pesquisa_Material
    void Monta_Grid();                // Grid_Relac, the person's contacts
    void Monta_Grid_Pendencias();     // page " Pendentes"
    void Monta_Grid_Tarefas();        // page " Resolvidos"
    // Txt_Nota's leave step: loads the contact whose id it holds.
    void saiNota();
    void carregarContato(const QString &id);  // a double click on any grid
    void saiData();
    bool salvar();                    // BT_salvar, F5
    void cancelar();                  // BT_cancelar, F3
    bool excluir();                   // BT_excluir
    void imprimir();                  // SSCommand1
    void agenda();                    // Command2
    void cadastro();                  // Command1
    void incluiTipo();                // "Inclui novo" beside the contact type
    void incluiSetor();               // "Inclui novo" beside the sector
    void preencherTipos();
    void preencherSetores();

    QString Modo_Edicao = QStringLiteral("INC");

    QTabWidget *SSTab1;
    ui::GradeLista *Grid_Pendencias, *Grid_Tarefas, *Grid_Relac;
    Rivo_Text *Txtcod, *Txt_Nome;
    ui::QuindleButton *Bt_Pesquisa_Material;
    ui::Tessid *Txt_Data;
    QComboBox *Cbo_Tipo_Contato, *Cbo_Setor;
    ui::QuindleButton *Bt_Inclui_Tipo, *Bt_Inclui_Setor;
    QPlainTextEdit *Txtobs, *Txt_Solucao;
    QLabel *Lbl_cont, *Label8;
    QRadioButton *Ck_Pen, *Ck_OK;
    ui::QuindleButton *Command2, *Command1;
    ui::QuindleButton *BT_excluir, *SSCommand1, *BT_salvar, *BT_cancelar, *BT_Sair;
    QLabel *StatusBar1;
    QLineEdit *Txt_Nota;

    static constexpr int kMaxTexto = 255;
    enum Pagina { PaginaPendentes = 0, PaginaResolvidos = 1, PaginaContatos = 2 };

private:
    void Define_Grid_Lista(ui::GradeLista *g);
    void Define_Grid();
    void Monta_Lista(ui::GradeLista *g, const QString &consulta);
    void escolherStatus(bool resolvido);
    void focoMudou(QWidget *antigo, QWidget *novo);
    // The person-by-code step; `avisar` false skips the not-found message and the clearing
    // (a loaded contact of a person deleted since).
    void pessoaPorCodigo(bool avisar);
    // At a save, the person as the leave steps would have resolved a code or name typed just
    // before; false when refused (the message shown).
    bool pessoaNaGravacao();
    QString nomeDoCodigo_;   // the name the code step filled in (the pick)
    QString codigoDoNome_;   // the code that name belongs to
    bool preenchendo_ = false;
};

}  // namespace jov::relationships
