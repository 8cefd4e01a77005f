#pragma once
// The person window: shows, registers, changes and deletes one person of the people table
// at a time, with the person's vote status and (in their own tabs) social data,
// dependants, assets and photo.
//
// Opening a given person: write the code into Txtcod and run saiCodigo() before showing
// the window (a code nobody has leaves the window empty, without a message):
//   auto *w = ui::Janelas::obter<registry::Frm_Eleitor>();
//   w->Txtcod->setTXTUSUARIO(QString::number(codigo)); w->saiCodigo();
//   ui::Janelas::exibir(w);
#include <QDialog>
#include <QHash>
#include <QPointer>
#include <QString>

class QCheckBox;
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
class MaskedEdit;
class QuindleButton;
}

namespace jov::db {
class Database;
}

namespace jov::registry {

class QuadroFoto;

class Frm_Eleitor : public QDialog {
    Q_OBJECT
public:
    explicit Frm_Eleitor(QWidget *parent = nullptr);
    ~Frm_Eleitor() override;

    // ---- actions ---------------------------------------------------------------------
    // Txtcod's leave: clears the window and loads the person whose code it holds.
    void saiCodigo();
    // BT_cancelar / F3: every field empty, new-person mode.
    void limpar();
    // BT_salvar / F5. Returns whether the person was saved.
    bool salvar();
    // BT_excluir. Returns whether the person was deleted.
    bool excluir();
    // Printing and deleting, enabled while a person is loaded.
    void Habilita_Botoes(bool habilitar);
    // Bt_Imprimir: the record sheet, with the stored photo (Frm_Eleitor_Impressao.cpp).
    void imprimir();

    // ---- field handlers (run by the fields' focus events; public for callers) ---------
    void saiNome();
    void saiCpf();
    void mudouNascimento();
    void saiNascimento();
    void mostrarIdade();        // QuindleButton5 "Idade"
    void saiVinculo();
    // Address leaves: the postal-code base and the registered people fill the rest.
    void saiCep();
    void saiEndereco();
    void saiCidade();
    // Voting place: the key box's leave shows zone, section and place; the section's leave
    // and the pick button look the place up or let the user pick it.
    void saiLocalVotacao();
    void saiSecao();
    void Busca_Local_Votacao();
    void escolherLocalVotacao();
    // The person search: mode 1 fills Txtcod, mode 3 the link code.
    void pesquisar(int modo);
    // The vote-status window for this person; the buttons show what it chose.
    void Abre_Situacao_Voto();
    // The photo buttons.
    void fotografar();
    void procurarFoto();
    void ampliarFoto();
    void excluirFoto();

    // ---- dependants, social data and assets tabs ---------------------------------------
    void lerDadosSociais();
    void Define_Grid_Dep();
    void Monta_Grid_Dep();
    void Define_Grid_Bens();
    void Monta_Grid_Bens();
    void clicarDependente(int linha);   // a row of grid1 clicked
    void incluirDependente();           // BT_INC ("Incluir" / "Alterar")
    void excluirDependente();           // BT_EXC
    void mudouNascDependente();
    void saiNascDependente();
    void clicarBem(int linha);          // a row of GRID_BENS clicked
    void incluirBem();                  // BT_INC_BEM
    void excluirBem();                  // BT_EXC_BEM
    // Moves the focus to the next field in tab order, across the tabs.
    bool proximoCampo();

    // ---- jumps to the agenda entry, contacts and links windows (Command1, 4, 3) --------
    void saltarAgenda();
    void saltarContatos();
    void saltarVinculos();
    // True once the user changed anything since the person was loaded or the window was
    // cleared or saved.
    bool alteradoDesdeCarga() const;
    // Before unsaved typing would be thrown away: asks, and returns whether it may go (true
    // at once when nothing was changed).
    bool podeDescartar();
    // Shows the field's tab and gives it the focus.
    void focar(QWidget *campo);

    // ---- window state ------------------------------------------------------------------
    QString Modo_Edicao = QStringLiteral("INC");  // "INC" new person, "ALT" loaded person
    QString Data_Anterior;       // birth date of the loaded person ("" when none)
    QString Profissao_Anterior;  // profession shown by the load ("" when none)
    qint64 codigoCarregado() const { return codigo_; }
    bool Flag_Geral = false;     // the observation box has the focus: Enter and Esc are its own
    bool dadosSociaisLidos = false, dependentesLidos = false, bensLidos = false;
    bool dependentesAlterados = false, bensAlterados = false, localVotacaoFaltando = false;
    // The row last clicked in each grid (-1: none); an edit or removal acts on it only
    // while its key still matches the key box.
    int linhaDependente = -1, linhaBem = -1;

    // ---- controls (objectName = member name) -------------------------------------------
    Rivo_Text *Txtcod, *Txt_Nome, *Txt_Apelido;
    QTabWidget *SSTab1;
    // tab 0
    QRadioButton *Opt_Fem, *Opt_Masc;
    QLabel *Lbl_Nasc;
    ui::MaskedEdit *Txt_Nasc;
    QLabel *Label11, *Label10;
    ui::QuindleButton *QuindleButton5;
    QLabel *Lbl_Estado;
    QComboBox *Cbo_Estado;
    Rivo_Text *txt_Natural, *Txt_Email;
    QGroupBox *Frame_Telefones;
    QLabel *Lbl_Tel, *Lbl_Cel, *Lbl_Com, *Lbl_DDD, *Lbl_Ramal;
    ui::MaskedEdit *TxtTel, *txtCel, *Txtcom, *txt_DDD, *txt_Ramal;
    QGroupBox *Frame_Qualificacoes;
    QCheckBox *Check1, *Check2;
    QComboBox *Cbo_Quali;
    ui::QuindleButton *SSCommand4;
    QGroupBox *Frame_Endereco;
    QLabel *Lbl_CEP;
    ui::MaskedEdit *Txt_CEP;
    Rivo_Text *Txt_Num, *Txt_Complemento, *Txt_End, *Txt_Bairro, *Txt_Cidade;
    QLabel *Lbl_UF, *Lbl_Regiao;
    QComboBox *CboUF, *Cbo_Regiao;
    ui::QuindleButton *SSCommand7;
    QGroupBox *Vinculo;
    QLabel *Lbl_Titulo_Vinculo, *Lbl_Cod_Vinculo;
    QLineEdit *Txt_Cod_Vinculo;
    QLabel *Lbl_cabo;
    ui::QuindleButton *Bt_Procura;
    QLabel *Lbl_Grau;
    QComboBox *Cbo_Grau;
    ui::QuindleButton *SSCommand2;
    // tab 1
    QGroupBox *Frame_Documentos;
    QLabel *Lbl_CPF;
    ui::MaskedEdit *Txtcpf;
    Rivo_Text *Txt_Titulo, *Txt_Zona, *Txt_Secao;
    ui::QuindleButton *SSCommand3;
    QLineEdit *Txt_Local_Votacao_ID;
    QLabel *Lbl_Secao_Eleitoral, *Lbl_Local_vot;
    QGroupBox *Frame_Voto;
    ui::QuindleButton *Cmd_certo, *Cmd_incerto, *Cmd_nao, *Cmd_emaberto;
    QLabel *Lbl_Altere;
    QLabel *Lbl_Autorizacoes;
    QGroupBox *Frame_Placa, *Frame_Adesivo;
    QRadioButton *Opt1, *Opt2, *Opt3, *Opt4, *Opt5, *Opt6, *Opt7, *Opt8;
    QLabel *Lbl_Profissao, *Lbl_Empresa;
    QComboBox *Cbo_Profissao, *Cbo_Empresa;
    ui::QuindleButton *Bt_Incluir, *SSCommand1;
    Rivo_Text *Txt_Cargo;
    QLabel *Lbl_Cadastrado, *Lbl_Dt_Cadastro;
    QuadroFoto *Picture1, *Image1;
    ui::QuindleButton *QuindleButton1, *QuindleButton3, *QuindleButton2, *QuindleButton4;
    QCheckBox *CK_Foto;
    ui::QuindleButton *cmdSave, *Command2;
    // tab 2
    Rivo_Text *Txt_Renda_DEP, *Txt_QTD_PES_DEP, *TXT_INSTRUCAO_DEP, *TXT_RELIGIAO_DEP,
        *Txt_Hobby_DEP, *Txt_doenca, *Txt_Remedio, *Txt_Esporte_DEP, *Txt_Time_DEP,
        *Txt_Signo_DEP;
    QLabel *Lbl_Obs, *Lbl_cont;
    QPlainTextEdit *Txtobs;
    // tab 3
    QGroupBox *Frame_Dependentes;
    Rivo_Text *Txt_NOME_DEP;
    QLabel *Lbl_Nasc_Dep;
    ui::MaskedEdit *Txt_NASC_DEP;
    QLabel *Label26, *Label25;
    QLabel *Lbl_Grau_Dep;
    QComboBox *CBO_GRAU_DEP;
    ui::QuindleButton *SSCommand5;
    Rivo_Text *Txt_Atividade_DEP, *Txt_LOCAL_DEP, *Txt_Doenca_DEP, *Txt_Remedio_DEP;
    QLabel *Lbl_Dependentes;
    ui::GradeLista *grid1;
    ui::QuindleButton *BT_INC, *BT_EXC;
    QLineEdit *tXT_id_dep;
    // tab 4
    QGroupBox *Frame_Bens;
    QLabel *Lbl_Tipo_Bem;
    QComboBox *Cbo_Tipo_Bem;
    ui::QuindleButton *SSCommand6;
    Rivo_Text *Txt_Modelo_Bem;
    QLabel *Lbl_Obs_Bens, *Label23;
    QPlainTextEdit *Txt_Obs_Bens;
    QLabel *Lbl_Bens;
    ui::GradeLista *GRID_BENS;
    ui::QuindleButton *BT_INC_BEM, *BT_EXC_BEM;
    QLineEdit *tXT_id_tIPO_bem;
    // below the tabs
    ui::QuindleButton *Command1, *Command4, *Command3;
    QLabel *A;
    ui::QuindleButton *BT_excluir, *Bt_Imprimir, *BT_Localiza, *BT_salvar, *BT_cancelar, *BT_Sair;

    // Hint shown in A for a field (by objectName); empty when it has none.
    static QString dica(const QString &campo);

protected:
    bool eventFilter(QObject *alvo, QEvent *evento) override;
    bool focusNextPrevChild(bool next) override;

private:
    void montar();
    void montarAba0(QWidget *aba);
    void montarAba1(QWidget *aba);
    void montarAba2(QWidget *aba);
    void montarAba3(QWidget *aba);
    void montarAba4(QWidget *aba);
    void ligarAbas();
    void ligarSatelites();
    void ligarSaltos();
    void marcarAlterado();
    void lerAba(int aba);
    void limparAbas();
    void limparDependente();
    void limparBem();
    // Writes the social data, dependants and assets under `codigo` (the save's transaction
    // is open). Throws on failure.
    void gravarAbas(db::Database &base, qint64 codigo);
    void Inclui_Novo_Lista(const QString &editor, QComboBox *lista, const QString &sql,
                    const QString &colTexto, const QString &colChave, const QString &primeiro);
    void ligar();
    void carregarListas();
    void carregarPessoa(qint64 codigo);
    void mostrarVoto(int tipo);
    void mostrarAutorizacoes(int placa, int adesivo);
    void corOpcoes(QGroupBox *frame, QRadioButton *escolhida);
    void pintarPreenchidos();
    void abaMudou(int aba);
    void focoMudou(QWidget *antigo, QWidget *novo);
    void entrouCampo(QWidget *campo);
    void saiuCampo(QWidget *campo);
    bool verificarCampos();
    bool cpfDuplicado(const QString &cpf, QString *nome) const;
    int abaDe(const QWidget *w) const;
    QWidget *campoDe(QWidget *w) const;

    qint64 codigo_ = 0;          // the loaded person (0: a new person)
    QString nomeCarregado_;      // the loaded person's name as stored
    bool carregando_ = false;    // the window itself is filling its fields
    bool alterado_ = false;      // the user changed something since the load
    int semMarcar_ = 0;          // a tab is reading its stored rows (not the user's change)
    bool trocandoAba_ = false;   // a field is taking the focus on another tab
    QWidget *campoAtual_ = nullptr;  // the field entered and not yet left (focus look on)
    QHash<QWidget *, QLabel *> rotulos_;  // caption label made bold while a field has the focus
    QPointer<QWidget> outraJanela_;  // the program window that took the activation from this one
};

}  // namespace jov::registry
