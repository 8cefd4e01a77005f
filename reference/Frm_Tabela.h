#pragma once
// The reference-table editor: a description box (or two, or a day-and-month box) above a
// list grid, a hidden box with the key of the loaded row, and the buttons delete, save,
// cancel and exit. Each table is described by a Membro; the windows with more fields of
// their own (voting places, companies, categories) derive from Frm_Tabela and replace the
// steps that differ.
//
// The editor holds no state but Txt_Matricula: empty means a new row (a save inserts),
// a key means a loaded row (a save updates it when the row still exists).
#include "db/Database.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QVBoxLayout;
class Rivo_Text;

namespace jov::ui {
class GradeLista;
class MaskedEdit;
class QuindleButton;
}  // namespace jov::ui

namespace jov::reference {

// How a delete is guarded. Every variant checks the delete permission before its question;
// the built-in keys are refused before that check.
enum class Exclusao {
    Comum,        // question, in-use check, delete
    Embutidas,    // keys 1 and 2 ship with the database: refused at once with the in-use message
    SemConsulta,  // question, delete (no table refers to the rows)
};

struct Campo {
    QString nome;            // objectName of the box
    QString titulo;          // its caption
    int maximo = 50;         // characters that can be typed
    QString parametro;       // insert/update parameter
    QString coluna;          // column of the get query
    QString mensagemVazio;   // shown when the box is blank; empty: the box may stay empty
};

struct ColunaGrade {
    QString titulo;
    int largura = 0;         // twips
    QString coluna;          // column of the list query
    Qt::Alignment alinhamento = {};
    bool diaMes = false;     // a "DD/MM" column: NULL shows as nothing
};

struct Membro {
    QString janela;          // objectName and registry name
    QString titulo;          // caption
    int largura = 4080, altura = 4065;  // twips
    QList<Campo> campos;
    // Day-and-month box (Txt_Data_Com), placed after the boxes.
    bool diaMes = false;
    QString rotuloDiaMes;
    QString colunaDiaMes = QStringLiteral("data_com");
    QString parametroDiaMes = QStringLiteral("Pdata_com");

    QString colunaChave;
    QList<ColunaGrade> grade;  // after the hidden key column

    QString lista;
    QString obter, parametroObter;
    QString obterAoSalvar, parametroObterAoSalvar;  // empty: the get query
    QString insere;
    QString altera, parametroAltera;
    QString emUso, parametroEmUso;                  // empty: nothing refers to the rows
    QString exclui, parametroExclui;

    Exclusao exclusao = Exclusao::Comum;
    QString usoLinha1, usoLinha2;                   // in-use message; line 2 may be empty

    bool carregaNaSelecao = false;  // load on every change of the selection (else on a click)
    int campoFoco = 0;              // index of the box that takes the focus
    bool focoAposCarregar = true;
    bool teclasAntes = true;        // the window sees Enter, Esc, F3, F5 before its fields
    bool foraDaBarra = false;       // a tool window, not shown in the task bar
    bool imprimir = false;          // a print button beside delete
    QString relatorio;              // the layout it prints (a command without parameters)
};

class Frm_Tabela : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Tabela(const Membro &membro, QWidget *parent = nullptr);
    ~Frm_Tabela() override;

    const Membro &membro() const { return m_; }

    // The steps of the window (public so callers and tests can drive them).
    virtual void Define_Grid();
    virtual void Monta_Grid();
    void selecionarLinha(int linha);           // click / selection on the grid
    virtual void Txt_Matricula_LostFocus();    // the look-up of the key in Txt_Matricula
    virtual void salvar();                     // BT_salvar, F5
    virtual void cancelar();                   // BT_cancelar, F3
    virtual void excluir();                    // BT_excluir
    virtual void imprimir();                   // Bt_Imprimir

    // The box named `nome` (null when absent).
    Rivo_Text *campo(const QString &nome) const;
    QList<Rivo_Text *> campos() const { return campos_; }

    QLineEdit *Txt_Matricula = nullptr;
    ui::MaskedEdit *Txt_Data_Com = nullptr;    // date members only
    ui::GradeLista *grid1 = nullptr;
    ui::QuindleButton *BT_excluir = nullptr;
    ui::QuindleButton *Bt_Imprimir = nullptr;  // members with a printout only
    ui::QuindleButton *BT_salvar = nullptr;
    ui::QuindleButton *BT_cancelar = nullptr;
    ui::QuindleButton *BT_Sair = nullptr;

    // The in-use message: line 1, a carriage return, line 2.
    QString mensagemEmUso() const;

protected:
    struct SemCampos {};
    // For derived windows that lay out their own fields: the frame, grid and buttons only.
    Frm_Tabela(const Membro &membro, SemCampos, QWidget *parent);

    QVBoxLayout *corpo() const { return corpo_; }  // fields go above the grid
    QBoxLayout *linhaBotoes() const { return botoes_; }

    // Steps a derived window replaces.
    virtual void preencherLinha(int linha, const db::Recordset &rs);
    virtual bool camposPreenchidos();                   // blank checks (message, focus)
    virtual void carregarCampos(const db::Recordset &rs);
    virtual void definirParametros(db::Query &q);
    virtual QWidget *campoFoco() const;
    virtual void linhaEscolhida(int linha);             // after a click / selection
    // Whether a save updates: the key is set and (unless the window skips it) still found.
    virtual bool salvarAltera(const QString &chave);
    // After a save was written; return true when the window closed itself.
    virtual bool depoisDeGravar() { return false; }
    void showEvent(QShowEvent *e) override;

    // Runs a step; a failure of the database shows one message instead of escaping.
    void protegido(const std::function<void()> &passo);
    // Executes; a failure is reported. Returns ok, and the rows changed in `linhas`.
    bool gravar(db::Query &q, int *linhas = nullptr);

    Membro m_;
    QList<Rivo_Text *> campos_;
    bool montando_ = false;

private:
    void montarJanela(bool comCampos);
    void montarCampos();
    void montarBotoes();
    bool primeiraExibicao_ = true;
    QVBoxLayout *corpo_ = nullptr;
    QBoxLayout *botoes_ = nullptr;
};

// A day-and-month text "DD/MM" that is a real day (29/02 allowed).
bool diaMesValido(const QString &ddmm);

// Opens the editor named `janela` modally, then runs `releitura` (the caller re-reads its
// list). Returns false when no such window exists.
bool Inclui_Novo(const QString &janela, const std::function<void()> &releitura = {});

// Registers the factories of every editor of the reference tables under their window
// names, so the main window's menus open them by name.
void registrarJanelas();

}  // namespace jov::reference
