/*
 * Records which materials a person takes out of stock, and reopens saved withdrawals to correct,
 * print or delete them. The person is found by code or by name, products are gathered as lines in
 * msgrid_produto, and salvar hands the whole set to gravarRetirada. chave_ is empty for a new
 * withdrawal and holds the number of one opened from the second tab. codigoDoNome_ and
 * nomeDoCodigo_ remember the last code and name that were matched, so the window can tell when
 * either box was typed over. cancelar resets all of this after a save, a deletion or a failed
 * look-up.
 */
#include "Frm_Retirada.h"

#include "Comum.h"
#include "Estoque.h"
#include "Frm_Pesquisa_Estoque.h"
#include "Frm_Produtos.h"
#include "eleitor/AbrirPessoa.h"
#include "pesquisa/Frm_Pesquisa.h"
#include "Rivo_Text.h"
#include "checks/Verificacoes.h"
#include "db/Base.h"
#include "motor/Relatorios.h"
#include "shell/Frm_Principal.h"
#include "shell/Sessao.h"
#include "ui/Completar.h"
#include "ui/Compartilhado.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace jov::materials {

namespace {
const QString kSistema = QStringLiteral("Mensagem de Sistema");
const QString kCrLf = QStringLiteral("\r\n");
const QColor kAmarelo = ui::corVB(0xC0FFFF);
}  // namespace

Frm_Retirada::Frm_Retirada(QWidget *parent) : QDialog(parent)
{
    registrarDestinos();
    ui::prepararJanela(this, QStringLiteral("Frm_Retirada"), QStringLiteral("Retirada de material"));

    auto *raiz = new QVBoxLayout(this);
    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    raiz->addWidget(SSTab1, 1);

    auto *aba = new QWidget;
    aba->setObjectName(QStringLiteral("Aba_Retirada"));
    auto *la = new QVBoxLayout(aba);
    la->setSpacing(3);
    auto *pessoa = new QGroupBox(QStringLiteral("Retirado por"), aba);
    pessoa->setObjectName(QStringLiteral("Frame_Pessoa"));
    auto *lp = new QHBoxLayout(pessoa);
    // Codes are never cut: the boxes hold any code the database gives.
    Txtcod = ui::caixaTexto(pessoa, "Txtcod", QStringLiteral("Cod"), 18);
    Txtcod->setFixedWidth(ui::twips(1000));
    Txt_Nome = ui::caixaTexto(pessoa, "Txt_Nome", QStringLiteral("Nome"), 0);  // a full name, as the person window takes it
    Txt_Nome->setToolTipText(QStringLiteral("Nome completo"));
    BT_Pesquisa_Pessoa = ui::botaoImagem(pessoa, QStringLiteral("BT_Pesquisa_Pessoa"), QStringLiteral("Pesquisa pessoa"),
                                         QStyle::SP_FileDialogContentsView);
    lp->addWidget(Txtcod);
    lp->addWidget(Txt_Nome, 1);
    lp->addWidget(BT_Pesquisa_Pessoa, 0, Qt::AlignBottom);
    la->addWidget(pessoa);

    auto *prod = new QGroupBox(aba);
    prod->setObjectName(QStringLiteral("Frame_Produto"));
    auto *lpr = new QGridLayout(prod);
    txtref = ui::caixaTexto(prod, "txtref", QStringLiteral("Código"), 18);
    txtref->setFixedWidth(ui::twips(1000));
    txtdesc = ui::caixaTexto(prod, "txtdesc", QStringLiteral("Descrição"), 50);
    txtqtd = ui::caixaTexto(prod, "txtqtd", QStringLiteral("Qtd"), 9);
    txtqtd->setFixedWidth(ui::twips(900));
    BT_Pesquisa_Produto = ui::botaoImagem(prod, QStringLiteral("BT_Pesquisa_Produto"), QStringLiteral("Pesquisar material"),
                                          QStyle::SP_FileDialogContentsView);
    LBL_ESTOQUE = figuraEstoque(prod);
    lpr->addWidget(txtref, 0, 0);
    lpr->addWidget(txtdesc, 0, 1);
    lpr->addWidget(txtqtd, 0, 2);
    lpr->addWidget(BT_Pesquisa_Produto, 0, 3, Qt::AlignBottom);
    // The stock under the quantity, so that the description keeps the row's room.
    lpr->addLayout(linhaEstoque(prod, LBL_ESTOQUE), 1, 1, 1, 3, Qt::AlignRight);
    lpr->setColumnStretch(1, 1);
    msgrid_produto = new ui::GradeLista(prod);
    msgrid_produto->setObjectName(QStringLiteral("msgrid_produto"));
    msgrid_produto->definirOrdenacaoDireita(false);
    lpr->addWidget(msgrid_produto, 2, 0, 1, 4);
    auto *pe = new QHBoxLayout;
    txtiten = ui::caixaTexto(prod, "txtiten", QStringLiteral("Itens:"), 9);
    txtiten->setBoxEnabled(false);
    txtiten->setFixedWidth(ui::twips(900));
    const BotoesGrade bg = botoesGrade(prod);
    CmdExcluirgrid = bg.excluir;
    CmdIncluirGrid = bg.incluir;
    pe->addWidget(txtiten);
    pe->addStretch(1);
    pe->addWidget(CmdExcluirgrid);
    pe->addWidget(CmdIncluirGrid);
    lpr->addLayout(pe, 3, 0, 1, 4);
    la->addWidget(prod, 1);

    Txt_Nota = new QLineEdit(aba);
    Txt_Nota->setObjectName(QStringLiteral("Txt_Nota"));
    // This hidden box holds the number of the open withdrawal. It can't take the focus, so its
    // leave step never comes from the user: abrirDaLista fills it and calls Txt_Nota_LostFocus
    // directly. imprimir reads the number from it.
    Txt_Nota->setVisible(false);
    Txt_Nota->setFocusPolicy(Qt::NoFocus);
    // The entry tab has to be added first: abrirDaLista and cancelar return to it by index 0.
    SSTab1->addTab(aba, QStringLiteral(" Retirada de material"));

    Grid_Retirados = abaLista(SSTab1, "Aba_Retirados", "Grid_Retirados", QStringLiteral(" Materiais retirados"));

    const BarraBotoes barra = barraBotoes(this, TipoBarra::Movimento);
    BT_excluir = barra.excluir;
    BT_Imprimir = barra.imprimir;
    BT_salvar = barra.salvar;
    BT_cancelar = barra.cancelar;
    cmdfim = barra.fim;
    raiz->addLayout(barra.layout);

    somenteNumeros({Txtcod, txtref, txtqtd});
    txtiten->setNUMERICO(true);  // a count the window writes
    connect(Txtcod, &Rivo_Text::LostFocus, this, [this] { protegido([this] { Txtcod_LostFocus(); }); });
    connect(Txt_Nome, &Rivo_Text::LostFocus, this, [this] { protegido([this] { Txt_Nome_LostFocus(); }); });
    connect(txtref, &Rivo_Text::LostFocus, this, [this] { protegido([this] { txtref_LostFocus(); }); });
    connect(txtdesc, &Rivo_Text::LostFocus, this, [this] { protegido([this] { txtdesc_LostFocus(); }); });
    // Name completion uses a list owned by the main window. Without a main window the box still
    // works, only without suggestions.
    if (Frm_Principal *p = Frm_Principal::instancia())
        ui::ativarCompletar(Txt_Nome, p->List1);
    connect(msgrid_produto, &ui::GradeLista::linhaClicada, this, [this](int l, int) { selecionarLinha(l); });
    connect(Grid_Retirados, &ui::GradeLista::linhaDuploClique, this, [this](int l, int) { protegido([this, l] { abrirDaLista(l); }); });
    aoClicar(BT_Pesquisa_Pessoa, [this] { pesquisarPessoa(); });
    aoClicar(BT_Pesquisa_Produto, [this] { pesquisarProduto(); });
    aoClicar(CmdIncluirGrid, [this] { incluirLinha(); });
    aoClicar(CmdExcluirgrid, [this] { excluirLinhas(); });
    AcoesBarra acoes;
    acoes.excluir = [this] { excluir(); };
    acoes.imprimir = [this] { imprimir(); };
    acoes.salvar = [this] { salvar(); };
    acoes.cancelar = [this] { cancelar(); };
    ui::Teclas t = ligarBarra(this, barra, acoes);
    t.f1 = tecla([this] { pesquisarProduto(); });
    ui::EsquemaTeclas::instalar(this, t);

    txtiten->setText(QStringLiteral("0"));
    Define_Grid();
    protegido([this] { Monta_Grid_Retirados(); });
    SSTab1->setCurrentIndex(0);
    ui::tamanhoFixo(this, 9150, 6585);
}

void Frm_Retirada::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    ui::Centraliza_Form(this);
    ui::Foca_Controle(Txtcod);
}

// Besides setting the columns, this is how the other methods empty the grid. The selected row is
// forgotten with it, since its index would otherwise point at a row that is gone or at a new one.
void Frm_Retirada::Define_Grid()
{
    msgrid_produto->definirColunas({QStringLiteral("Código"), QStringLiteral("Material"), QStringLiteral("Qtd")}, {1000, 4000, 2500});
    selecionada_ = -1;
}

// The Id column has width 0: the user doesn't see it, but the row carries the number of its
// withdrawal. The headings and the field names are in the same order and must stay so. When there
// are no withdrawals, one blank row is added.
void Frm_Retirada::Monta_Grid_Retirados()
{
    Grid_Retirados->definirColunas({QStringLiteral("Id"), QStringLiteral("Data"), QStringLiteral("Nome")}, {0, 2000, 5000});
    encherListaMovimentos(Grid_Retirados, Db_Principal().query(QStringLiteral("SP_Mov_Em_retirados")).open(),
                          {QStringLiteral("id"), QStringLiteral("Data"), QStringLiteral("nome")}, false);
    if (Grid_Retirados->linhas() == 0)
        Grid_Retirados->modelo()->adicionarLinha({});
}

// A row without a number, such as the blank one of an empty list, is ignored. Otherwise the number
// must be in Txt_Nota before its leave step is called, because that step reads it from there.
void Frm_Retirada::abrirDaLista(int linha)
{
    const QString numero = numeroDaLista(Grid_Retirados, linha);
    if (numero.isEmpty())
        return;
    Txt_Nota->setText(numero);
    Txt_Nota_LostFocus();
    SSTab1->setCurrentIndex(0);
}

void Frm_Retirada::pesquisarPessoa()
{
    auto *p = ui::Janelas::paraExibir<registry::Frm_Pesquisa>();
    if (!p)
        return;  // open lower in the stack: it keeps the window it serves
    ui::Modo_Pesquisa = 0;
    ui::Janelas::exibir(p);
}

void Frm_Retirada::pesquisarProduto()
{
    abrirPesquisa(8);
}

void Frm_Retirada::Txtcod_LostFocus()
{
    pessoaPorCodigo(true);
}

// Looks the code up and, if found, fills in the name and remembers the pair. True means the person
// is known. On an unknown code the user may register the person; the code then stays in its box,
// unmatched, so a later save looks it up again. A refusal clears the whole window, product lines
// included.
bool Frm_Retirada::pessoaPorCodigo(bool seguirCampo)
{
    const QString cod = Txtcod->Text().trimmed();
    if (cod.isEmpty())
        return false;
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_PESSOA_POR_CODIGO")).setText(QStringLiteral("Pcod"), cod).open();
    if (rs.RecordCount() > 0) {
        nomeDoCodigo_ = rs.text(QStringLiteral("nome"));
        codigoDoNome_ = cod;
        ui::Selecionado_Pesquisa = true;  // the name is shown whole, not completed
        Txt_Nome->setText(nomeDoCodigo_);
        ui::Selecionado_Pesquisa = false;
        // Only a real leave of the code box moves the focus on. salvar passes false, so a look-up
        // during a save leaves the focus where the user had it.
        if (seguirCampo && isVisible())
            ui::proximoCampo(this);
        return true;
    }
    if (ui::msgBox(QStringLiteral("Pessoa não Cadastrada!") + kCrLf + QStringLiteral("Deseja Cadastrar?"), ui::Icone::Pergunta,
                   kSistema, ui::Botoes::SimNao)
        == ui::Resposta::Sim) {
        // The person window's own hand-over, which asks for the right to it first.
        registry::abrirPessoa(0);
    } else {
        cancelar();
        ui::Foca_Controle(Txtcod);
    }
    return false;
}

void Frm_Retirada::Txt_Nome_LostFocus()
{
    // On the way to the cancel or close button the name is not looked up, so a half-typed name
    // doesn't raise a message for a user who is giving up.
    QWidget *destino = QApplication::focusWidget();
    if (destino && (destino == BT_cancelar || destino == cmdfim))
        return;
    const QString nome = Txt_Nome->Text();
    if (nome.trimmed().isEmpty())
        return;
    // A name the code box filled in stays with that code: only a name typed after it is looked up.
    if (!nomeDoCodigo_.isEmpty() && nome == nomeDoCodigo_ && !Txtcod->Text().trimmed().isEmpty())
        return;
    pessoaPorNome();
}

// Reads the code from the first record found and puts it in the code box. The typed name is
// remembered as the matched one, so neither leaving the box again nor saving repeats the look-up.
// If nobody is found, the name is emptied and false is returned.
bool Frm_Retirada::pessoaPorNome()
{
    const QString nome = Txt_Nome->Text();
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_Eleitor_Consulta_nome")).setText(QStringLiteral("Pnome"), nome).open();
    if (rs.RecordCount() == 0) {
        ui::msgBox(QStringLiteral("Pessoa Não encontrada"), ui::Icone::Informacao);
        Txt_Nome->setText(QString());
        return false;
    }
    Txtcod->setText(rs.text(QStringLiteral("Cod_eleitor")));
    nomeDoCodigo_ = nome;
    codigoDoNome_ = Txtcod->Text().trimmed();
    return true;
}

// Each pass reads the box afresh, so a code corrected in the meantime is the one looked up. The
// loop ends in three ways: the box is empty, the product is found and the focus goes to the
// quantity, or the user declines to register it and the product boxes are emptied.
void Frm_Retirada::txtref_LostFocus()
{
    for (;;) {
        const QString cod = txtref->Text().trimmed();
        if (cod.isEmpty())
            return;
        db::Recordset rs = Db_Principal().query(QStringLiteral("SP_MATERIAL_CONSULTA")).setText(QStringLiteral("Pcod"), cod).open();
        if (rs.RecordCount() > 0) {
            mostrarProduto(rs, txtref, txtdesc, LBL_ESTOQUE);
            ui::Foca_Controle(txtqtd);
            return;
        }
        if (!perguntarCadastrarProduto()) {
            esquecerProduto();
            return;
        }
        ui::Janelas::abrir(QStringLiteral("Frm_Produtos"));
        ui::Foca_Controle(txtref);  // and the look-up again: the question returns until the code exists
    }
}

void Frm_Retirada::esquecerProduto()
{
    for (Rivo_Text *b : {txtref, txtdesc, txtqtd})
        b->setText(QString());
    ui::Foca_Controle(txtref);
}

// Works like the look-up by code, but asks only once. If the user agrees to register the product,
// the product window opens with the typed description already in it, and no new look-up follows.
void Frm_Retirada::txtdesc_LostFocus()
{
    const QString desc = txtdesc->Text();
    if (desc.trimmed().isEmpty())
        return;
    // The typed text is the whole pattern: the user's own wildcards keep their meaning.
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_MATERIAL_CONSULTA_DESCRICAO")).setText(QStringLiteral("Pdescricao"), desc).open();
    if (rs.RecordCount() > 0) {
        mostrarProduto(rs, txtref, txtdesc, LBL_ESTOQUE);
        return;
    }
    if (!perguntarCadastrarProduto()) {
        esquecerProduto();
        return;
    }
    auto *p = ui::Janelas::paraExibir<Frm_Produtos>();
    if (!p)
        return;
    // Filled in before the window is shown, so the user finds the description there from the
    // start.
    p->Txt_Descricao->setText(desc);
    ui::Janelas::exibir(p);
}

// Moves the product boxes into a new grid row. Code, description and quantity must all be filled
// in. Rows are not merged: the same material added twice stays as two lines, and both go into the
// save.
void Frm_Retirada::incluirLinha()
{
    if (txtref->Text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor informar código do material!"), ui::Icone::Informacao, kSistema);
        ui::Foca_Controle(txtref);
        return;
    }
    if (txtdesc->Text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor informar descrição do material!"), ui::Icone::Informacao, kSistema);
        return;
    }
    if (txtqtd->Text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("O usuário está deixando de informar a Quantidade retirada!"), ui::Icone::Informacao, kSistema);
        ui::Foca_Controle(txtqtd);
        return;
    }
    const qint64 qtd = txtqtd->Text().trimmed().toLongLong();
    // This is a notice, not a barrier: with 5 in stock and 12 typed, the message appears and the
    // line is still added with 12. A stock text that isn't a number reads as 0.
    if (qtd > LBL_ESTOQUE->text().trimmed().toLongLong())
        ui::msgBox(QStringLiteral("Atencao, quantidade maior que estoque"), ui::Icone::Informacao);
    if (doisDigitos(qtd) == QLatin1String("00"))
        ui::msgBox(QStringLiteral("Atencao, quantidade Invalida"), ui::Icone::Informacao);
    ui::ModeloGrade *m = msgrid_produto->modelo();
    // The column order matters elsewhere: salvar takes the code from column 0 and the quantity
    // from column 2, and Txt_Nota_LostFocus fills its rows in the same order.
    const int l = m->adicionarLinha({txtref->Text().trimmed(), txtdesc->Text(), doisDigitos(qtd)});
    const QColor cor = amarela_ ? kAmarelo : QColor(Qt::white);
    amarela_ = !amarela_;
    for (int c = 0; c < 3; ++c)
        m->definirCorFundo(l, c, cor);
    // The count box doesn't follow the grid by itself. Each step that adds or removes rows has to
    // write it.
    txtiten->setText(doisDigitos(m->rowCount()));
    for (Rivo_Text *b : {txtref, txtdesc, txtqtd})
        b->setText(QString());
    // Set back so that the next quantity isn't compared with the stock of the product just added.
    LBL_ESTOQUE->setText(QStringLiteral("0"));
    ui::Foca_Controle(txtref);
}

void Frm_Retirada::selecionarLinha(int linha)
{
    selecionada_ = (linha >= 0 && linha < msgrid_produto->linhas()) ? linha : -1;
}

// Yes removes all rows and No removes one; with any other answer nothing changes. If the grid has
// a single row, No removes it even when it wasn't clicked; with more rows, one has to be selected.
void Frm_Retirada::excluirLinhas()
{
    const ui::Resposta r = perguntarRemocaoLinhas(QStringLiteral("Clique em SIM para apagar Todos os registros DA GRID"));
    ui::ModeloGrade *m = msgrid_produto->modelo();
    if (r == ui::Resposta::Sim) {
        Define_Grid();
        txtiten->setText(QStringLiteral("0"));
    } else if (r == ui::Resposta::Nao) {
        if (m->rowCount() == 1) {
            Define_Grid();
            txtiten->setText(QStringLiteral("0"));
        } else if (selecionada_ >= 0 && selecionada_ < m->rowCount()) {
            m->removerLinha(selecionada_);
            // The index must be dropped after the removal. With rows A, B, C and B selected at 1,
            // removing B moves C to 1, and a second removal would take C, which the user never
            // picked.
            selecionada_ = -1;
            txtiten->setText(doisDigitos(m->rowCount()));
        }
    }
}

// Loads the withdrawal whose number is in Txt_Nota, replacing what the window shows. If it is not
// found, the window is cleared. Once chave_ is set, the next save corrects this withdrawal instead
// of adding one.
void Frm_Retirada::Txt_Nota_LostFocus()
{
    const QString numero = Txt_Nota->text().trimmed();
    if (numero.isEmpty())
        return;
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_Movimento_CONSULTA")).setText(QStringLiteral("PID"), numero).open();
    if (rs.RecordCount() == 0) {
        ui::msgBox(QStringLiteral("Registro Não encontrado"), ui::Icone::Informacao);
        cancelar();
        return;
    }
    BT_excluir->setEnabled(true);
    BT_Imprimir->setEnabled(true);
    Modo_Edicao = QStringLiteral("ALT");
    // Converting to a number and back gives the key a single form: 0042 becomes 42, both here and
    // in the box.
    chave_ = QString::number(numero.toLongLong());
    Txt_Nota->setText(chave_);
    Txtcod->setText(rs.text(QStringLiteral("Retirado_por_ID")));
    nomeDoCodigo_ = rs.text(QStringLiteral("nome"));
    codigoDoNome_ = Txtcod->Text().trimmed();  // kept even when the person was deleted since
    ui::Selecionado_Pesquisa = true;
    Txt_Nome->setText(nomeDoCodigo_);
    ui::Selecionado_Pesquisa = false;
    Define_Grid();
    ui::ModeloGrade *m = msgrid_produto->modelo();
    // The query gives one record for each product line. The person's code and name were read above
    // from the first record, before the loop moves on, and that record also supplies the first
    // line.
    for (; !rs.EOF_(); rs.MoveNext())
        m->adicionarLinha({rs.text(QStringLiteral("id")), rs.text(QStringLiteral("DESCRICAO")), doisDigitos(rs.integer(QStringLiteral("qtd")))});
    txtiten->setText(doisDigitos(m->rowCount()));
}

void Frm_Retirada::salvar()
{
    if (Txtcod->Text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher nome do Funcionário"), ui::Icone::Informacao);
        ui::Foca_Controle(Txtcod);
        return;
    }
    ui::ModeloGrade *m = msgrid_produto->modelo();
    if (m->rowCount() == 0) {
        ui::msgBox(QStringLiteral("Favor lançar material"), ui::Icone::Informacao);
        ui::Foca_Controle(txtref);
        return;
    }
    // What the leave steps would have done had the focus left the boxes before F5: a code
    // typed over the person shown is looked up (one nobody has gets the offer to register
    // the person, and nothing is saved); a name typed over it likewise.
    if (Txtcod->Text().trimmed() != codigoDoNome_) {
        if (!pessoaPorCodigo(false))
            return;
    } else if (!Txt_Nome->Text().trimmed().isEmpty() && Txt_Nome->Text() != nomeDoCodigo_) {
        if (!pessoaPorNome())
            return;
    }
    Retirada r;
    // Read only after the look-ups above, because a look-up by name may have put another code in
    // the box.
    r.pessoa = Txtcod->Text().trimmed();
    r.usuario = sessao().Usuario_Logado;
    r.dia = ui::hoje();
    // Quantities are shown with padding in the grid and turned back into numbers here, so 05 is
    // saved as 5.
    for (int i = 0; i < m->rowCount(); ++i)
        r.linhas.append({m->texto(i, 0), m->texto(i, 2).toLongLong()});
    const bool correcao = !chave_.isEmpty();
    const Gravacao g = gravarRetirada(Db_Principal(), r, chave_);
    // Here the window keeps its contents, and the list is not read again. Only a successful save
    // goes on to clear and refresh.
    if (g.resultado == Resultado::NaoExiste) {
        ui::msgBox(QStringLiteral("Esta retirada não existe mais na base de dados; nada foi alterado."), ui::Icone::Aviso, kSistema);
        return;
    }
    Txt_Nota->setText(g.numero);
    ui::msgBox(correcao ? QStringLiteral("Registro Alterado com Sucesso !!!") : QStringLiteral("Registro cadastrado com Sucesso !!!"),
               ui::Icone::Nenhum, QStringLiteral("Mensagem"));
    cancelar();
    Monta_Grid_Retirados();
}

// Prepares the window for a new withdrawal. Clearing chave_ is what makes the next save an
// addition. With the remembered pair cleared too, the next code typed counts as unmatched and is
// looked up. The item count and the stock get their 0 after Limpa_Campos, so that it can't undo
// them.
void Frm_Retirada::cancelar()
{
    ui::Limpa_Campos(this);
    txtiten->setText(QStringLiteral("0"));
    Modo_Edicao = QStringLiteral("INC");
    chave_.clear();
    nomeDoCodigo_.clear();
    codigoDoNome_.clear();
    LBL_ESTOQUE->setText(QStringLiteral("0"));
    Define_Grid();
    BT_excluir->setEnabled(false);
    BT_Imprimir->setEnabled(false);
    ui::Foca_Controle(Txtcod);
    SSTab1->setCurrentIndex(0);
}

// Nothing is asked unless a withdrawal is open. The window is cleared and the list read again even
// if the record was already gone, so by the time the message appears the list no longer shows the
// missing entry.
void Frm_Retirada::excluir()
{
    if (chave_.isEmpty() || !confirmarExclusao(QStringLiteral("AUT_Cad_Exc")))
        return;
    const bool havia = excluirRetirada(Db_Principal(), chave_);
    cancelar();
    Monta_Grid_Retirados();
    if (!havia)
        ui::msgBox(QStringLiteral("Esta retirada não existe mais na base de dados."), ui::Icone::Aviso, kSistema);
}

// Prints the withdrawal as stored in the database: only its number goes to the report, so lines
// added or removed since it was opened are not passed on. Without a number nothing happens.
void Frm_Retirada::imprimir()
{
    const QString numero = Txt_Nota->text().trimmed();
    if (numero.isEmpty())
        return;
    reports::imprimir(QStringLiteral("Dr_Estoque_Saida"), {QString::number(numero.toLongLong())});
}

JOV_REGISTRA_JANELA(Frm_Retirada);

}  // namespace jov::materials
