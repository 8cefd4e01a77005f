/*
 * Lets the user register, correct and delete suppliers on one form with the supplier list below
 * it. A code, picked in the list or set from outside, goes into a hidden box and is loaded from
 * there into the fields. The key kept from that load decides what happens next: with a key, saving
 * changes that supplier; without one, it adds a new one. A successful save or delete refills the
 * list and drops the key, so the next save cannot overwrite the supplier just handled. Values pass
 * through stored queries by parameter name, and telephones and the postal code are converted on
 * the way.
 */
#include "Frm_Fornecedor.h"

#include "Comum.h"
#include "Rivo_Text.h"
#include "checks/Verificacoes.h"
#include "db/Base.h"
#include "pesquisa/Pesquisa.h"
#include "shell/Sessao.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/MaskedEdit.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace jov::materials {

namespace {
const QString kMascaraCnpj = QStringLiteral("##.###.###/####-##");
// What the CNPJ box returns as text when nothing is typed: an underscore for each # of the mask,
// the separators kept. The two constants have to change together, or Txtcpf_LostFocus would send
// an untouched box to Valida_CNPJ.
const QString kCnpjVazio = QStringLiteral("__.___.___/____-__");

// Makes a masked box just wide enough for its content: the last of its masks plus two more
// underscores in the box's own font, and 8 pixels. For the mask "##" that is the width of "##__"
// plus 8.
ui::MaskedEdit *mascarado(QWidget *pai, const char *nome, const QString &mascara)
{
    auto *b = ui::caixaMascarada(pai, nome, mascara);
    b->setFixedWidth(b->fontMetrics().horizontalAdvance(b->mascaras().last() + QStringLiteral("__")) + 8);
    ui::instalarDestaque(b);
    return b;
}

// Asks ClipText and not text(), because the text of an untouched masked box still holds
// underscores and separators, as kCnpjVazio shows, and so is not an empty string.
bool vazio(const ui::MaskedEdit *m) { return m->ClipText().isEmpty(); }


}  // namespace

Frm_Fornecedor::Frm_Fornecedor(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Fornecedor"), QStringLiteral(" Cadastro de Fornecedores"));

    // Carries a supplier code to Txt_Matricula_LostFocus. Being hidden and without focus, it can't
    // be left by the user, so whoever fills it has to call that method as well, as selecionarLinha
    // does.
    Txt_Matricula = new QLineEdit(this);
    Txt_Matricula->setObjectName(QStringLiteral("Txt_Matricula"));
    Txt_Matricula->setVisible(false);
    Txt_Matricula->setFocusPolicy(Qt::NoFocus);

    Txt_Fornecedor = ui::caixaTexto(this, "Txt_Fornecedor", QStringLiteral("Fornecedor"), 40);
    Txt_Fantasia = ui::caixaTexto(this, "Txt_Fantasia", QStringLiteral("Nome Fantasia"), 40);
    Txtcpf = mascarado(this, "Txtcpf", kMascaraCnpj);
    Txt_Inscr_Estadual = ui::caixaTexto(this, "Txt_Inscr_Estadual", QStringLiteral("Insc. Estadual"), 15);
    Txt_Banco = ui::caixaTexto(this, "Txt_Banco", QStringLiteral("Banco"), 3);
    Txt_Agencia = ui::caixaTexto(this, "Txt_Agencia", QStringLiteral("Agencia"), 6);
    Txt_Conta = ui::caixaTexto(this, "Txt_Conta", QStringLiteral("Conta Corrente"), 15);
    TxtTel = mascarado(this, "TxtTel", QStringLiteral("####-####"));
    txtFAX = mascarado(this, "txtFAX", QStringLiteral("####-####"));
    Txtcom = mascarado(this, "Txtcom", QStringLiteral("####-####"));
    txt_DDD = mascarado(this, "txt_DDD", QStringLiteral("##"));
    txt_Ramal = mascarado(this, "txt_Ramal", QStringLiteral("#####"));
    Txt_Site = ui::caixaTexto(this, "Txt_Site", QStringLiteral("WebSite (Site da internet)"), 40);
    Txt_Email = ui::caixaTexto(this, "Txt_Email", QStringLiteral("E-mail (correio eletrônico)"), 40);
    Txt_Contato = ui::caixaTexto(this, "Txt_Contato", QStringLiteral("Contato/Representante"), 40);
    Txt_Cargo = ui::caixaTexto(this, "Txt_Cargo", QStringLiteral("Cargo/Função"), 40);
    Txt_CEP = mascarado(this, "Txt_CEP", QStringLiteral("##.###-###"));
    Txt_Num = ui::caixaTexto(this, "Txt_Num", QStringLiteral("Número"), 10);
    Txt_Complemento = ui::caixaTexto(this, "Txt_Complemento", QStringLiteral("Complemento"), 20);
    Txt_End = ui::caixaTexto(this, "Txt_End", QStringLiteral("Logradouro"), 40);
    Txt_Bairro = ui::caixaTexto(this, "Txt_Bairro", QStringLiteral("Bairro"), 25);
    Txt_Cidade = ui::caixaTexto(this, "Txt_Cidade", QStringLiteral("Cidade"), 25);
    Txt_ref = ui::caixaTexto(this, "Txt_ref", QStringLiteral("Referência da localização"), 40);
    CboUF = new QComboBox(this);
    CboUF->setObjectName(QStringLiteral("CboUF"));
    ui::instalarDestaque(CboUF);
    Txtobs = new QPlainTextEdit(this);
    Txtobs->setObjectName(QStringLiteral("Txtobs"));
    // Without this, Tab would be typed into the notes instead of moving on to the next field.
    Txtobs->setTabChangesFocus(true);
    ui::instalarDestaque(Txtobs);
    Lbl_cont = ui::rotulo(this, QString::number(kMaximoObs), "Lbl_cont");
    grid1 = new ui::GradeLista(this);
    grid1->setObjectName(QStringLiteral("grid1"));

    auto *raiz = new QVBoxLayout(this);
    raiz->setSpacing(3);
    auto *l1 = new QHBoxLayout;
    l1->addWidget(Txt_Fornecedor, 1);
    l1->addWidget(Txt_Fantasia, 1);
    raiz->addLayout(l1);

    auto *l2 = new QHBoxLayout;
    l2->addWidget(ui::comLegenda(this, QStringLiteral("CNPJ"), Txtcpf), 0, Qt::AlignBottom);
    l2->addWidget(Txt_Inscr_Estadual, 0, Qt::AlignBottom);
    auto *banco = new QGroupBox(QStringLiteral("Dados bancários"), this);
    banco->setObjectName(QStringLiteral("Frame_Banco"));
    auto *lb = new QHBoxLayout(banco);
    lb->setContentsMargins(6, 2, 6, 4);
    // The boxes were created as children of the dialog and now move into the group. The account
    // takes the spare width; bank and agency keep their own.
    for (Rivo_Text *c : {Txt_Banco, Txt_Agencia, Txt_Conta}) {
        c->setParent(banco);
        lb->addWidget(c, c == Txt_Conta ? 1 : 0);
    }
    l2->addWidget(banco, 1);
    raiz->addLayout(l2);

    // The telephones in one line on the right, then site and e-mail, contact and post, each
    // pair across the window so that both show their longest values.
    auto *fones = new QGroupBox(QStringLiteral("Telefones"), this);
    fones->setObjectName(QStringLiteral("Frame_Telefones"));
    auto *lf = new QHBoxLayout(fones);
    lf->setContentsMargins(6, 2, 6, 4);
    lf->addWidget(ui::comLegenda(fones, QStringLiteral("Tel"), TxtTel));
    lf->addWidget(ui::comLegenda(fones, QStringLiteral("Fax"), txtFAX));
    lf->addWidget(ui::comLegenda(fones, QStringLiteral("Com"), Txtcom));
    lf->addWidget(ui::comLegenda(fones, QStringLiteral("DDD"), txt_DDD));
    lf->addWidget(ui::comLegenda(fones, QStringLiteral("Ramal"), txt_Ramal));
    auto *l3 = new QHBoxLayout;
    // Maximum stops the group at its preferred width, so the stretch before it takes the rest of
    // the row and pushes it to the right.
    fones->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    l3->addStretch(1);
    l3->addWidget(fones);
    raiz->addLayout(l3);
    auto *l4 = new QGridLayout;
    l4->addWidget(Txt_Site, 0, 0);
    l4->addWidget(Txt_Email, 0, 1);
    l4->addWidget(Txt_Contato, 1, 0);
    l4->addWidget(Txt_Cargo, 1, 1);
    raiz->addLayout(l4);

    auto *end = new QGroupBox(QStringLiteral("Endereço"), this);
    end->setObjectName(QStringLiteral("Frame_Endereco"));
    auto *le = new QGridLayout(end);
    le->setContentsMargins(6, 2, 6, 4);
    // The postal code and the state are not in this loop because comLegenda receives the group for
    // them.
    for (Rivo_Text *c : {Txt_Num, Txt_Complemento, Txt_End, Txt_Bairro, Txt_Cidade, Txt_ref})
        c->setParent(end);
    le->addWidget(ui::comLegenda(end, QStringLiteral("Cep"), Txt_CEP), 0, 0, Qt::AlignBottom);
    le->addWidget(Txt_Num, 0, 1);
    le->addWidget(Txt_Complemento, 0, 2);
    le->addWidget(Txt_End, 0, 3, 1, 2);
    le->addWidget(Txt_Bairro, 1, 0, 1, 2);
    le->addWidget(Txt_Cidade, 1, 2, 1, 2);
    le->addWidget(ui::comLegenda(end, QStringLiteral("UF"), CboUF), 1, 4, Qt::AlignBottom);
    le->addWidget(Txt_ref, 2, 0, 1, 5);
    le->setColumnStretch(3, 1);
    raiz->addWidget(end);

    auto *lo = new QHBoxLayout;
    lo->addWidget(ui::rotulo(this, QStringLiteral("Observações gerais")));
    lo->addStretch(1);
    lo->addWidget(Lbl_cont);
    raiz->addLayout(lo);
    Txtobs->setFixedHeight(44);
    raiz->addWidget(Txtobs);
    grid1->setMinimumHeight(110);
    raiz->addWidget(grid1, 1);

    const BarraBotoes barra = barraBotoes(this, TipoBarra::Cadastro);
    // The delete button follows chave_: a successful load enables it, while a failed load,
    // cancelling and deleting disable it. Code that sets or clears the key has to keep the two in
    // step.
    BT_excluir = barra.excluir;
    BT_Pesquisar = barra.pesquisar;
    BT_salvar = barra.salvar;
    BT_cancelar = barra.cancelar;
    cmdfim = barra.fim;
    raiz->addLayout(barra.layout);
    ui::larguraParaMaximos(this);
    setMinimumWidth(ui::twips(9720));
    raiz->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border, as large as the fields need

    // The result of the check is not used here: the method itself shows the message, empties the
    // box and brings the focus back.
    new ui::SaidaDoCampo(Txtcpf, [this] { protegido([this] { Txtcpf_LostFocus(); }); });
    // QPlainTextEdit has no length limit of its own, so the text is cut after the change. If 300
    // characters are pasted, the first 255 stay and the counter shows 0; with 40 characters it
    // shows 215.
    connect(Txtobs, &QPlainTextEdit::textChanged, this, [this] {
        QString t = Txtobs->toPlainText();
        if (t.size() > kMaximoObs) {
            t.truncate(kMaximoObs);
            // setPlainText would emit textChanged again and run this handler inside itself. It
            // also puts the cursor at the start, hence the move to the end, where the user was
            // typing too much.
            const QSignalBlocker b(Txtobs);
            Txtobs->setPlainText(t);
            Txtobs->moveCursor(QTextCursor::End);
        }
        Lbl_cont->setText(QString::number(kMaximoObs - t.size()));
    });
    connect(grid1, &ui::GradeLista::linhaClicada, this, [this](int l, int) { protegido([this, l] { selecionarLinha(l); }); });
    AcoesBarra acoes;
    acoes.excluir = [this] { excluir(); };
    acoes.pesquisar = [this] { pesquisar(); };  // the button only: F1 does nothing here
    acoes.salvar = [this] { salvar(); };
    acoes.cancelar = [this] { cancelar(); };
    ui::EsquemaTeclas::instalar(this, ligarBarra(this, barra, acoes));

    protegido([this] {
        CboUF->clear();
        // Entry 0 is a blank one, which a supplier with a null UF selects when loaded. The states
        // follow from entry 1, so this line has to stay ahead of the loop.
        CboUF->addItem(QStringLiteral(" "));
        db::Recordset rs = Db_Principal().openSql(QStringLiteral("SELECT * fROM estado"));
        for (; !rs.EOF_(); rs.MoveNext())
            CboUF->addItem(rs.text(QStringLiteral("ESTADO")));
        // Adding items to an empty combo box selects the first one; -1 leaves a new supplier with
        // no state chosen, which salvar sends as null.
        CboUF->setCurrentIndex(-1);
    });
    protegido([this] { Monta_Grid(); });
    colorirObs(false);
}

void Frm_Fornecedor::showEvent(QShowEvent *e)
{
    QDialog::showEvent(e);
    ui::Centraliza_Form(this);
    ui::Foca_Controle(Txt_Fornecedor);
}

// Called when the form is built and when a supplier is loaded, not while the user types, so the
// colour tells whether the loaded supplier came with notes.
void Frm_Fornecedor::colorirObs(bool comTexto)
{
    ui::definirCorFundo(Txtobs, comTexto ? ui::corVB(0xFFC0C0) : ui::corVB(0xE0E0E0));
}

void Frm_Fornecedor::Monta_Grid()
{
    // The code column has width 0: the user doesn't see it, but selecionarLinha reads the code
    // from it. Reordering the columns means changing that method too.
    grid1->definirColunas({QStringLiteral("COD"), QStringLiteral("Fornecedores")}, {0, 8000});
    grid1->modelo()->definirAlinhamento(0, Qt::AlignCenter);
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_SELECT_FORNE")).open();
    for (; !rs.EOF_(); rs.MoveNext())
        grid1->modelo()->adicionarLinha({rs.text(QStringLiteral("Cod_forne")), rs.text(QStringLiteral("desc_forne"))});
    // With no suppliers the grid still gets one blank row. A click on it yields an empty code,
    // which Txt_Matricula_LostFocus ignores.
    if (grid1->linhas() == 0)
        grid1->modelo()->adicionarLinha({});
}

// Loads the clicked supplier through the hidden code box, so the fields come fresh from the
// database and not from the list. A row outside the grid is ignored and the current supplier stays
// loaded.
void Frm_Fornecedor::selecionarLinha(int linha)
{
    if (linha < 0 || linha >= grid1->linhas())
        return;
    Txt_Matricula->setText(grid1->texto(linha, 0));
    Txt_Matricula_LostFocus();
}

void Frm_Fornecedor::pesquisar()
{
    // Mode 5 is one of the two modes in which the material search lists suppliers instead of
    // products.
    abrirPesquisa(5);
}

// Reads the supplier by code and fills every field from the first row. An empty code returns
// before anything is touched, so the supplier already loaded, its key and the fields remain as
// they are.
void Frm_Fornecedor::Txt_Matricula_LostFocus()
{
    const QString cod = Txt_Matricula->text().trimmed();
    if (cod.isEmpty())
        return;
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_Fornecedor_consulta_Parametro")).setText(QStringLiteral("pCod_Forne"), cod).open();
    if (rs.RecordCount() == 0) {
        // Nothing shown or cleared, but no supplier is loaded any more: a save adds the fields
        // as a new one instead of changing another.
        chave_.clear();
        Txt_Matricula->clear();
        BT_excluir->setEnabled(false);
        ui::Foca_Controle(Txt_Fornecedor);
        return;
    }
    BT_excluir->setEnabled(true);
    // The key is taken from the row found and not from the box, so saving and deleting use the
    // code exactly as the database returned it.
    chave_ = rs.text(QStringLiteral("Cod_forne"));
    Txt_Matricula->setText(chave_);
    Txt_Fornecedor->setText(rs.text(QStringLiteral("desc_forne")));
    Txt_Fantasia->setText(rs.text(QStringLiteral("FANTASIA")));
    Txtcpf->setText(rs.text(QStringLiteral("CNPJ")));
    Txt_Contato->setText(rs.text(QStringLiteral("Contato")));
    Txt_Cargo->setText(rs.text(QStringLiteral("cargo")));
    Txt_Email->setText(rs.text(QStringLiteral("EMAIL")));
    Txt_Site->setText(rs.text(QStringLiteral("Site")));
    Txt_Inscr_Estadual->setText(rs.text(QStringLiteral("inscricao")));
    // Telephones are shown through telefoneMostrado and saved through telefoneGuardado; the two
    // conversions belong together. Area code and extension are shown as stored.
    TxtTel->setText(ui::telefoneMostrado(rs.text(QStringLiteral("tel"))));
    Txtcom->setText(ui::telefoneMostrado(rs.text(QStringLiteral("com"))));
    txtFAX->setText(ui::telefoneMostrado(rs.text(QStringLiteral("fax"))));
    txt_DDD->setText(rs.text(QStringLiteral("ddd")));
    txt_Ramal->setText(rs.text(QStringLiteral("ramal")));
    Txt_End->setText(rs.text(QStringLiteral("Endereco")));
    Txt_Num->setText(rs.text(QStringLiteral("Num")));
    Txt_Complemento->setText(rs.text(QStringLiteral("Comp")));
    Txt_Bairro->setText(rs.text(QStringLiteral("Bairro")));
    Txt_Cidade->setText(rs.text(QStringLiteral("cidade")));
    Txt_ref->setText(rs.text(QStringLiteral("Referencia")));
    // A null UF selects the blank entry 0. A state missing from the list makes findText return -1,
    // which leaves the box without a selection.
    CboUF->setCurrentIndex(rs.isNull(QStringLiteral("UF")) ? 0 : CboUF->findText(rs.text(QStringLiteral("UF"))));
    Txt_CEP->setText(rs.text(QStringLiteral("CEP")));
    Txt_Banco->setText(rs.text(QStringLiteral("bco")));
    Txt_Agencia->setText(rs.text(QStringLiteral("ag")));
    Txt_Conta->setText(rs.text(QStringLiteral("conta")));
    // Reset first, because the previously loaded supplier may have left the colour for notes. The
    // text set below also passes through the textChanged handler, which updates the counter and
    // cuts notes longer than 255 characters.
    colorirObs(false);
    if (rs.isNull(QStringLiteral("obs"))) {
        Txtobs->clear();
    } else {
        Txtobs->setPlainText(rs.text(QStringLiteral("obs")));
        colorirObs(true);
    }
    ui::Foca_Controle(Txt_Fornecedor);
}

// Checks the CNPJ when its box is left. An untouched box is accepted, so the number is optional,
// and so is a value the box reports as kept outside its mask; anything else has to pass
// Valida_CNPJ.
bool Frm_Fornecedor::Txtcpf_LostFocus()
{
    const QString t = Txtcpf->text();
    if (t == kCnpjVazio || Txtcpf->valorGuardadoForaDaMascara())
        return true;
    if (Valida_CNPJ(t))
        return true;
    ui::msgBox(QStringLiteral("CNPJ Inválido"), ui::Icone::Aviso);
    // The mask is set before the text is emptied, so the box goes back to the blank CNPJ form,
    // which the first test accepts when the user leaves without typing a number.
    Txtcpf->setMask(kMascaraCnpj);
    Txtcpf->setText(QString());
    ui::Foca_Controle(Txtcpf);
    return false;
}

// Writes the fields as a new supplier or over the loaded one, depending on chave_. The name is the
// one field required here, and a name made only of spaces counts as missing.
void Frm_Fornecedor::salvar()
{
    if (Txt_Fornecedor->Text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher descrição do fornecedor"), ui::Icone::Informacao);
        ui::Foca_Controle(Txt_Fornecedor);
        return;
    }
    std::optional<db::Query> consulta = consultaGravacao(chave_, QStringLiteral("SP_Fornecedor_Inc"),
                                                         QStringLiteral("SP_Fornecedor_ALT"), QStringLiteral("pCod_Forne"));
    // Without a query nothing has been written yet, and the fields and the key stay as they were.
    if (!consulta)
        return;
    // A reference into the optional, which therefore has to live until execute has run.
    db::Query &q = *consulta;
    auto ap = [](Rivo_Text *b) { return b->Text().trimmed(); };
    q.setText(QStringLiteral("pDesc_forne"), Txt_Fornecedor->Text())
        .setText(QStringLiteral("pFantasia"), Txt_Fantasia->Text())
        .set(QStringLiteral("pCNPJ"), vazio(Txtcpf) ? QVariant() : QVariant(Txtcpf->text()))
        .setText(QStringLiteral("PCONTATO"), Txt_Contato->Text())
        .setText(QStringLiteral("pcargo"), Txt_Cargo->Text())
        .setText(QStringLiteral("PEmail"), ap(Txt_Email))
        .setText(QStringLiteral("PSite"), ap(Txt_Site))
        .setText(QStringLiteral("Pinscricao"), ap(Txt_Inscr_Estadual))
        .setText(QStringLiteral("pTel"), ui::telefoneGuardado(TxtTel))
        .setText(QStringLiteral("pCom"), ui::telefoneGuardado(Txtcom))
        .setText(QStringLiteral("pfax"), ui::telefoneGuardado(txtFAX))
        .setText(QStringLiteral("pddd"), vazio(txt_DDD) ? QString() : txt_DDD->text().trimmed())
        .setText(QStringLiteral("pramal"), vazio(txt_Ramal) ? QString() : txt_Ramal->text().trimmed())
        .setText(QStringLiteral("PENDERECO"), ap(Txt_End))
        .setText(QStringLiteral("pNum"), ap(Txt_Num))
        .setText(QStringLiteral("pComp"), ap(Txt_Complemento))
        .setText(QStringLiteral("PBAIRRO"), ap(Txt_Bairro))
        .setText(QStringLiteral("PCIDADE"), ap(Txt_Cidade))
        .setText(QStringLiteral("Preferencia"), ap(Txt_ref))
        .set(QStringLiteral("pUF"), CboUF->currentIndex() < 0 ? QVariant() : QVariant(CboUF->currentText()))
        .setText(QStringLiteral("Pcep"), ui::cepGuardado(Txt_CEP))
        .setText(QStringLiteral("pObs"), Txtobs->toPlainText().trimmed())
        .setText(QStringLiteral("pbco"), Txt_Banco->Text())
        .setText(QStringLiteral("pag"), Txt_Agencia->Text())
        .setText(QStringLiteral("pconta"), Txt_Conta->Text());
    const db::WriteResult r = q.execute(db::WriteMode::FailOnError);
    // No row changed means the loaded supplier is gone, for instance deleted from another
    // workstation after it was loaded. Returning here keeps what was typed on the screen.
    if (r.rowsChanged == 0) {
        ui::msgBox(QStringLiteral("Este fornecedor não existe mais na base de dados; nada foi alterado."), ui::Icone::Aviso);
        return;
    }
    Monta_Grid();
    cancelar();
}

void Frm_Fornecedor::cancelar()
{
    const QString contador = Lbl_cont->text();
    ui::Limpa_Campos(this);
    Lbl_cont->setText(contador);
    Txt_Matricula->clear();
    // Dropping the key is what turns the next save into a new supplier; clearing the fields alone
    // would leave the old one to be overwritten.
    chave_.clear();
    Txt_Fornecedor->setText(QString());
    BT_excluir->setEnabled(false);
    ui::Foca_Controle(Txt_Fornecedor);
}

void Frm_Fornecedor::excluir()
{
    // The key is tested first, so without a loaded supplier no confirmation is asked and nothing
    // happens.
    if (chave_.isEmpty() || !confirmarExclusao(QStringLiteral("AUT_mat_Exc")))
        return;
    // A false result means the supplier is still in use: the message is shown, and it stays loaded
    // with its key.
    if (!excluirSeLivre(QStringLiteral("SP_CONSULTA_FORNE_ENTRADA"), QStringLiteral("SP_EXCLUI_FORNECEDOR"), chave_)) {
        ui::msgBox(QStringLiteral("Este fornecedor esta relacionado com seu cadastro \rNão sera possível excluir esta empresa"),
                   ui::Icone::Informacao);
        return;
    }
    // The fields keep their contents after the delete. With the key gone, saving them would
    // register the supplier again as a new one.
    chave_.clear();
    Txt_Matricula->clear();
    BT_excluir->setEnabled(false);
    Monta_Grid();
}

JOV_REGISTRA_JANELA(Frm_Fornecedor);

}  // namespace jov::materials
