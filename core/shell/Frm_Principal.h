#pragma once
// The main window: launcher of every area through its menus, toolbar and button panel,
// with the side panel (people registered, today's agenda) and the exit path.
//
// Every menu item, toolbar button and panel button has an objectName (see the .cpp
// tables); acao()/botao()/controle() find them. An entry whose window is registered with
// JOV_REGISTRA_JANELA opens it modally; an entry whose window is not registered yet does
// nothing.
#include <QColor>
#include <QMainWindow>

#include <functional>

class QAbstractButton;
class QAction;
class QLabel;
class QToolBar;

namespace jov::ui {
class GradeLista;
class ListaOculta;
class QuindleButton;
class Temporizador;
}

namespace jov {

class Frm_Principal : public QMainWindow {
    Q_OBJECT
public:
    explicit Frm_Principal(QWidget *parent = nullptr);
    ~Frm_Principal() override;
    // The running main window (null when none exists).
    static Frm_Principal *instancia();

    // Where the side panel, its "Exibir barra" button and the button panel go, in screen
    // coordinates: the side panel at the right edge of the screen, as tall as the screen
    // less 2100 twips (less when the window's room is smaller), "Exibir barra" just below
    // it at its left edge, and the button panel centred on the screen (raised by 700 twips),
    // moved only as far as needed to stay clear of the side panel and inside `area`
    // (the room below the toolbar and above the status bar).
    struct Disposicao {
        QRect lateral, exibir, botoes;
    };
    static Disposicao dispor(const QRect &tela, const QRect &area, int larguraLateral,
                             const QSize &botoes, const QSize &exibir);

    // The start-up sequence (the window's load): defaults of the session, databases, the
    // type-ahead lists, then Timer3. Returns false when the databases failed.
    bool iniciar();

    // Refreshes the background colour and the side panel; failures are ignored.
    void Atualiza_Tela_Principal();
    // Menu "&Sair" and toolbar "sair": backup reminder, then "leave?".
    void sair();
    // Esc: only "leave?".
    void perguntarSair();
    // "Selecione uma cor para fundo da tela".
    void escolherCor();

    // Type-ahead fill routines (people table).
    void Carrega_Nomes();
    void Carrega_Cidades();
    void Carrega_Bairros();
    void Carrega_Enderecos();
    void Carrega_Naturalidades();
    // After a person is saved: the person's district, city and birthplace join their lists in
    // order when they are new there, as a refill would put them, without reading the people
    // table again. Empty values are not listed.
    void Atualiza_Listas(const QString &bairro, const QString &cidade, const QString &naturalidade);

    QAction *acao(const QString &nome) const;
    QAbstractButton *botao(const QString &nome) const;
    QObject *controle(const QString &nome) const;  // action or widget
    void desabilitar(const QString &nome);
    bool habilitado(const QString &nome) const;
    // Toolbar by position 1..13 (even positions are separators).
    QAction *botaoToolbar(int posicao) const;
    QLabel *painelStatus(int painel) const;  // 1..3

    ui::ListaOculta *List1, *List2, *List3, *List4, *List5;
    QWidget *Painel_Lateral;
    QWidget *Painel_CEP;
    QWidget *Painel_Botoes;
    QLabel *Lbl_Total_CAD;
    QLabel *lblVersion;
    ui::GradeLista *Grid_tipo_evento;
    ui::QuindleButton *BT_Exibir;
    QToolBar *Toolbar1;
    ui::Temporizador *Timer2;
    ui::Temporizador *Timer3;
    bool agendaPermitida = true;

    // The colour dialog (tests replace it); an invalid colour means cancelled.
    std::function<QColor()> seletorCor;

protected:
    void changeEvent(QEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void montarMenus();
    void montarToolbar();
    void montarCentro();
    void posicionarPaineis();
    void timer3();
    void timer2();
    void falhaBase();
    void abrir(const QString &janela);
    // `controle` opens the window named `janela` on `sinal`, and names it for the rights check.
    template <class Controle, class Sinal> void abreJanela(Controle *controle, Sinal sinal, const QString &janela);
    void definirCorFundo(const QColor &c);
    void carregarLista(ui::ListaOculta *lista, const QString &consulta, const QString &coluna,
                       int *contagemAnterior, bool sempre, bool manterSeVazia);
    int contagemCidades_ = 0, contagemBairros_ = 0, contagemNaturalidades_ = 0;
    QList<QAction *> toolbarPosicoes_;
    QLabel *status_[3] = {};
};

}  // namespace jov
