/*
 * Runs the company window on the shared Frm_Tabela engine: a Membro tells the engine which
 * procedures, columns and messages to use, and the overrides supply the fields, which are more
 * than the plain table editors have. The constructor builds the widgets first, then fills the
 * state list and the grid. A record travels from a recordset into the boxes through carregarCampos
 * and back into query parameters through definirParametros, so the two must stay in step field by
 * field. Masked boxes run through all of it: their text is never blank, because an unfilled box
 * still shows its mask, so emptiness has to be tested separately.
 */
#include "Frm_Empresa.h"

#include "Rivo_Text.h"
#include "motor/Relatorios.h"
#include "checks/Verificacoes.h"
#include "db/Base.h"
#include "ui/Formularios.h"
#include "ui/Grade.h"
#include "ui/Janelas.h"
#include "ui/MaskedEdit.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <functional>
#include <iterator>

namespace jov::reference {

namespace {

// What Txtcpf returns as its text while nothing is typed: each # of the mask below shows as an
// underscore and the punctuation stays. The two constants must change together, or the empty test
// in Txtcpf_LostFocus stops matching.
const QString kCnpjVazio = QStringLiteral("__.___.___/____-__");
const QString kMascaraCnpj = QStringLiteral("##.###.###/####-##");

// The parameter names belong to the procedures and differ between them: loading and updating take
// the key as Pcod, while the in-use check and the delete take it as pempresa.
Membro membroEmpresa()
{
    Membro m;
    m.janela = QStringLiteral("Frm_Empresa");
    m.titulo = QStringLiteral("Cadastro de Empresa / Organização");
    m.largura = 9765;
    m.altura = 7365;
    m.colunaChave = QStringLiteral("Cod_Empresa");
    // One visible column, fed by the same desc_Empresa field that carregarCampos puts in the name
    // box.
    m.grade = {{QStringLiteral("Empresa"), 9400, QStringLiteral("desc_Empresa"), Qt::AlignLeft | Qt::AlignBottom}};
    m.lista = QStringLiteral("SP_Select_Empresa");
    m.obter = QStringLiteral("SP_Select_Empresa_p");
    m.parametroObter = QStringLiteral("Pcod");
    m.insere = QStringLiteral("SP_Insert_Empresa");
    m.altera = QStringLiteral("SP_update_Empresa");
    m.parametroAltera = QStringLiteral("Pcod");
    m.emUso = QStringLiteral("SP_CONSULTA_empresa");
    m.parametroEmUso = QStringLiteral("pempresa");
    m.exclui = QStringLiteral("SP_EXCLUI_empresa");
    m.parametroExclui = QStringLiteral("pempresa");
    m.usoLinha1 = QStringLiteral("Esta empresa esta relacionado com seu cadastro ");
    m.usoLinha2 = QStringLiteral("Não sera possível excluir esta empresa");
    m.imprimir = true;
    return m;
}

// Creates a masked box wide enough for its content: the minimum width is that of the last mask in
// its list plus two spare underscores and 8 pixels, measured in the box's own font.
ui::MaskedEdit *mascarado(QWidget *pai, const char *nome, const QString &mascara, const QString &dica = {})
{
    auto *b = ui::caixaMascarada(pai, nome, mascara, dica);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(b->mascaras().last() + QStringLiteral("__")) + 8);
    ui::instalarDestaque(b);
    return b;
}

// ClipText leaves out the mask's punctuation and placeholders, so an untouched box counts as empty
// here although text() still returns something like "__".
bool vazio(const ui::MaskedEdit *m) { return m->ClipText().isEmpty(); }

}  // namespace

// SemCampos selects the base constructor that leaves the fields to this class. montarCampos must
// come first, since encherEstados writes into the CboUF it creates. The two database steps sit in
// separate protegido calls, each guarded on its own.
Frm_Empresa::Frm_Empresa(QWidget *parent) : Frm_Tabela(membroEmpresa(), SemCampos{}, parent)
{
    montarCampos();
    protegido([this] { encherEstados(); });
    protegido([this] { Monta_Grid(); });
}

void Frm_Empresa::montarCampos()
{
    Txt_Empresa = ui::caixaTexto(this, "Txt_Empresa", QStringLiteral("Empresa / Organização"), 40);
    Txt_Tipo = ui::caixaTexto(this, "Txt_Tipo", QStringLiteral("Tipo (Governamental, Indústria, ong´s etc)"), 40);
    Txt_Contato = ui::caixaTexto(this, "Txt_Contato", QStringLiteral("Contato/Representante"), 40);
    Txt_Cargo = ui::caixaTexto(this, "Txt_Cargo", QStringLiteral("Cargo/Função"), 40);
    Txt_Email = ui::caixaTexto(this, "Txt_Email", QStringLiteral("E-mail (correio eletrônico)"), 40);
    Txt_Site = ui::caixaTexto(this, "Txt_Site", QStringLiteral("WebSite (Site da internet)"), 40);
    Txt_End = ui::caixaTexto(this, "Txt_End", QStringLiteral("Logradouro"), 40);
    Txt_End->setToolTipText(QStringLiteral("Endereço para correspondência"));
    Txt_Num = ui::caixaTexto(this, "Txt_Num", QStringLiteral("Número"), 10);
    Txt_Complemento = ui::caixaTexto(this, "Txt_Complemento", QStringLiteral("Complemento"), 20);
    Txt_Complemento->setToolTipText(QStringLiteral("Casa, Apto, fundos... etc"));
    Txt_Bairro = ui::caixaTexto(this, "Txt_Bairro", QStringLiteral("Bairro"), 25);
    Txt_Cidade = ui::caixaTexto(this, "Txt_Cidade", QStringLiteral("Cidade"), 25);
    Txt_ref = ui::caixaTexto(this, "Txt_ref", QStringLiteral("Referência da localização"), 40);
    // Only the plain text boxes go into campos_; the masked boxes, the state list and the notes
    // are handled individually.
    campos_ << Txt_Empresa << Txt_Tipo << Txt_Contato << Txt_Cargo << Txt_Email << Txt_Site << Txt_End << Txt_Num
            << Txt_Complemento << Txt_Bairro << Txt_Cidade << Txt_ref;

    Txt_N_Func = mascarado(this, "Txt_N_Func", QStringLiteral("###"));
    Txtcpf = mascarado(this, "Txtcpf", kMascaraCnpj);
    TxtTel = mascarado(this, "TxtTel", QStringLiteral("####-####"), QStringLiteral("Telefone principal"));
    txtCel = mascarado(this, "txtCel", QStringLiteral("####-####"), QStringLiteral("Telefone celular"));
    Txtcom = mascarado(this, "Txtcom", QStringLiteral("####-####"), QStringLiteral("Telefone comercial e ou recados"));
    txt_DDD = mascarado(this, "txt_DDD", QStringLiteral("##"), QStringLiteral("Código do DDD"));
    txt_Ramal = mascarado(this, "txt_Ramal", QStringLiteral("#####"));
    Txt_CEP = mascarado(this, "Txt_CEP", QStringLiteral("##.###-###"), QStringLiteral("Código de endereçamento postal"));

    CboUF = new QComboBox(this);
    CboUF->setObjectName(QStringLiteral("CboUF"));
    ui::instalarDestaque(CboUF);

    Txtobs = new QPlainTextEdit(this);
    Txtobs->setObjectName(QStringLiteral("Txtobs"));
    Txtobs->setToolTip(QStringLiteral("Observações"));
    Txtobs->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Txtobs->setTabChangesFocus(true);
    Txtobs->setFixedHeight(ui::twips(600));
    ui::instalarDestaque(Txtobs);
    // Starts at the full allowance because textChanged has not fired yet for the empty box.
    Lbl_Contador = new QLabel(QString::number(kMaximoObs), this);
    Lbl_Contador->setObjectName(QStringLiteral("Lbl_Contador"));
    Lbl_Contador->setAlignment(Qt::AlignRight);
    // Runs on every change of the notes, including text set by carregarCampos, so a stored note
    // over the limit is also cut when shown. With the limit of 255, 10 characters leave 245 on the
    // counter, and a paste that makes 300 is cut to 255 and leaves 0.
    connect(Txtobs, &QPlainTextEdit::textChanged, this, [this] {
        QString t = Txtobs->toPlainText();
        if (t.size() > kMaximoObs) {  // at most 255 characters, typed or pasted
            t.truncate(kMaximoObs);
            // Without the blocker, setPlainText would fire textChanged again from inside its own
            // handler. The counter is still right, as it is computed below from the shortened
            // text.
            const QSignalBlocker b(Txtobs);
            Txtobs->setPlainText(t);
            // setPlainText puts the cursor back at the start, which would make further typing land
            // in front of the text.
            Txtobs->moveCursor(QTextCursor::End);
        }
        Lbl_Contador->setText(QString::number(kMaximoObs - t.size()));
    });

    // Layout, from the top.
    auto *topo = new QHBoxLayout;
    topo->addWidget(Txt_Empresa, 3);
    auto *fones = new QGroupBox(QStringLiteral("Telefones"), this);
    fones->setObjectName(QStringLiteral("Frame_Telefones"));
    auto *lf = new QHBoxLayout(fones);
    lf->setContentsMargins(4, 2, 4, 2);
    lf->addWidget(ui::comLegenda(fones, QStringLiteral("Tel"), TxtTel));
    lf->addWidget(ui::comLegenda(fones, QStringLiteral("Fax"), txtCel));
    lf->addWidget(ui::comLegenda(fones, QStringLiteral("Com"), Txtcom));
    lf->addWidget(ui::comLegenda(fones, QStringLiteral("DDD"), txt_DDD));
    lf->addWidget(ui::comLegenda(fones, QStringLiteral("Ramal"), txt_Ramal));
    topo->addWidget(fones, 4);
    corpo()->addLayout(topo);

    auto *l2 = new QHBoxLayout;
    l2->addWidget(ui::comLegenda(this, QStringLiteral("CNPJ"), Txtcpf), 2);
    l2->addWidget(Txt_Tipo, 4);
    l2->addWidget(ui::comLegenda(this, QStringLiteral("Funcionários"), Txt_N_Func), 1);
    corpo()->addLayout(l2);
    auto *l3 = new QHBoxLayout;
    l3->addWidget(Txt_Site, 1);
    l3->addWidget(Txt_Email, 1);
    corpo()->addLayout(l3);
    auto *l4 = new QHBoxLayout;
    l4->addWidget(Txt_Contato, 1);
    l4->addWidget(Txt_Cargo, 1);
    corpo()->addLayout(l4);

    auto *end = new QGroupBox(QStringLiteral("Endereço"), this);
    end->setObjectName(QStringLiteral("Frame_Endereco"));
    auto *le = new QGridLayout(end);
    le->setContentsMargins(4, 2, 4, 2);
    le->addWidget(ui::comLegenda(end, QStringLiteral("Cep"), Txt_CEP), 0, 0);
    // These boxes were created as children of the window; they move into the group box so that it
    // owns them and their positions are relative to it.
    Txt_Num->setParent(end);
    Txt_Complemento->setParent(end);
    Txt_End->setParent(end);
    Txt_Bairro->setParent(end);
    Txt_Cidade->setParent(end);
    Txt_ref->setParent(end);
    le->addWidget(Txt_Num, 0, 1);
    le->addWidget(Txt_Complemento, 0, 2);
    le->addWidget(Txt_End, 0, 3, 1, 2);
    le->addWidget(Txt_Bairro, 1, 0, 1, 2);
    le->addWidget(Txt_Cidade, 1, 2);
    le->addWidget(ui::comLegenda(end, QStringLiteral("UF"), CboUF), 1, 3);
    le->addWidget(Txt_ref, 1, 4);
    // The stretches are 2, 2, 2, 1 and 4, 11 in total. Txt_End spans the last two columns and so
    // takes about 5/11 of the spare width, while the state list alone takes 1/11.
    for (int c : {0, 1, 2, 3, 4})
        le->setColumnStretch(c, c == 4 ? 4 : c == 3 ? 1 : 2);
    corpo()->addWidget(end);

    auto *lo = new QHBoxLayout;
    lo->addWidget(new QLabel(QStringLiteral("Observações gerais"), this));
    lo->addStretch(1);
    lo->addWidget(Lbl_Contador);
    corpo()->addLayout(lo);
    corpo()->addWidget(Txtobs);

    grid1->setFixedHeight(ui::twips(1455));
    corpo()->setSpacing(2);

    // The check runs on leaving the box, not while typing, since a half-typed number could not
    // pass it.
    new ui::SaidaDoCampo(Txtcpf, [this] { protegido([this] { Txtcpf_LostFocus(); }); });

    // Enter and Tab walk the fields as they are laid out, from the top left.
    QWidget *ordem[] = {Txt_Empresa, TxtTel, txtCel, Txtcom, txt_DDD, txt_Ramal, Txtcpf, Txt_Tipo, Txt_N_Func,
                        Txt_Site, Txt_Email, Txt_Contato, Txt_Cargo, Txt_CEP, Txt_Num, Txt_Complemento, Txt_End,
                        Txt_Bairro, Txt_Cidade, CboUF, Txt_ref, Txtobs, grid1, BT_excluir, Bt_Imprimir,
                        BT_salvar, BT_cancelar, BT_Sair};
    // Each call places one widget right after the previous one, so the pairs must be linked in
    // array order. A new field has to be added to the array to get its place in the walk.
    for (size_t i = 1; i < std::size(ordem); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);
    colorirObs(false);
    // The design's size, enlarged where this font needs more room for the fields.
    ui::tamanhoFixo(this, membro().largura, membro().altura);
}

// Fills the state list from the estado table. The blank entry is added only when there are rows,
// so index 0 is the blank whenever the list is not empty; carregarCampos relies on that for a null
// state.
void Frm_Empresa::encherEstados()
{
    CboUF->clear();
    db::Recordset rs = Db_Principal().openSql(QStringLiteral("SELECT * FROM estado"));
    if (rs.RecordCount() > 0) {
        CboUF->addItem(QStringLiteral(" "));
        for (; !rs.EOF_(); rs.MoveNext())
            CboUF->addItem(rs.text(QStringLiteral("ESTADO")));
    }
    // Adding the first item to an empty combo box selects it by itself, so the selection is
    // removed again to start with no state chosen.
    CboUF->setCurrentIndex(-1);
}

// Two looks for the notes: grey on grey when the loaded record has none, black on a coloured
// background when it has some. Typing does not switch them; only the constructor and
// carregarCampos do.
void Frm_Empresa::colorirObs(bool comTexto)
{
    ui::definirCorFundo(Txtobs, comTexto ? ui::corVB(0xFFC0C0) : ui::corVB(0xE0E0E0));
    // The palette is read after the background has been set, so writing it back does not undo a
    // background kept there.
    QPalette p = Txtobs->palette();
    p.setColor(QPalette::Text, comTexto ? QColor(Qt::black) : ui::corVB(0x808080));
    Txtobs->setPalette(p);
}

QWidget *Frm_Empresa::campoFoco() const { return Txt_Empresa; }

// Checks the CNPJ when the focus leaves it. A partly typed number such as "12.3__.___/____-__"
// differs from the empty mask and therefore goes to Valida_CNPJ too.
void Frm_Empresa::Txtcpf_LostFocus()
{
    const QString t = Txtcpf->text();
    // The CNPJ is optional, so an untouched box passes without a message. A value the box holds
    // outside its mask is also let through, which keeps stored data from being wiped just by
    // tabbing past it.
    if (t == kCnpjVazio || Txtcpf->valorGuardadoForaDaMascara())
        return;
    if (!Valida_CNPJ(t)) {
        ui::msgBox(QStringLiteral("CNPJ Inválido"), ui::Icone::Aviso);
        // The rejected number is removed before the focus returns, so the user starts from an
        // empty mask and can also leave the box blank.
        Txtcpf->setMask(kMascaraCnpj);
        Txtcpf->setText(QString());
        ui::Foca_Controle(Txtcpf);
    }
}

// Copies the loaded record into every field, overwriting whatever was there, so nothing of the
// previously shown company remains.
void Frm_Empresa::carregarCampos(const db::Recordset &rs)
{
    Txt_Empresa->setText(rs.text(QStringLiteral("desc_Empresa")));
    Txt_Tipo->setText(rs.text(QStringLiteral("Tipo")));
    Txt_Contato->setText(rs.text(QStringLiteral("Contato")));
    Txt_Cargo->setText(rs.text(QStringLiteral("cargo")));
    Txt_Email->setText(rs.text(QStringLiteral("EMAIL")));
    Txt_Site->setText(rs.text(QStringLiteral("Site")));
    Txt_End->setText(rs.text(QStringLiteral("Endereco")));
    Txt_Num->setText(rs.text(QStringLiteral("Num")));
    Txt_Complemento->setText(rs.text(QStringLiteral("Comp")));
    Txt_Bairro->setText(rs.text(QStringLiteral("Bairro")));
    Txt_Cidade->setText(rs.text(QStringLiteral("cidade")));
    Txt_ref->setText(rs.text(QStringLiteral("Referencia")));
    Txt_N_Func->setText(rs.text(QStringLiteral("N_Func")));
    txt_DDD->setText(rs.text(QStringLiteral("ddd")));
    txt_Ramal->setText(rs.text(QStringLiteral("ramal")));
    Txtcpf->setText(rs.text(QStringLiteral("CNPJ")));
    // Phones are converted for display here and converted back by telefoneGuardado on saving; a
    // change to one format needs the other to follow.
    TxtTel->setText(ui::telefoneMostrado(rs.text(QStringLiteral("tel"))));
    txtCel->setText(ui::telefoneMostrado(rs.text(QStringLiteral("cel"))));
    Txtcom->setText(ui::telefoneMostrado(rs.text(QStringLiteral("com"))));
    Txt_CEP->setText(rs.text(QStringLiteral("CEP")));  // 8 digits, or the empty mask
    // A null state selects the blank entry, or nothing if the state list came back empty.
    if (rs.isNull(QStringLiteral("UF"))) {
        CboUF->setCurrentIndex(CboUF->count() > 0 ? 0 : -1);
    } else {
        // The match is exact and case-sensitive. A state missing from the list gives -1, which
        // shows no choice and is sent as null if the record is then saved.
        const int i = CboUF->findText(rs.text(QStringLiteral("UF")));
        CboUF->setCurrentIndex(i);
    }
    if (rs.text(QStringLiteral("obs")).isEmpty()) {
        Txtobs->clear();
        colorirObs(false);
    } else {
        Txtobs->setPlainText(rs.text(QStringLiteral("obs")));
        colorirObs(true);
    }
}

// Only the name is required. It is trimmed for the test, so a name of spaces is refused, with a
// message and the focus back on the box.
bool Frm_Empresa::camposPreenchidos()
{
    if (Txt_Empresa->Text().trimmed().isEmpty()) {
        ui::msgBox(QStringLiteral("Favor preencher descrição da Empresa"), ui::Icone::Informacao);
        ui::Foca_Controle(Txt_Empresa);
        return false;
    }
    return true;
}

// Binds the field values for saving. The company key is not bound here, and each name must match a
// parameter of the procedure exactly as spelled, mixed case included.
void Frm_Empresa::definirParametros(db::Query &q)
{
    auto aparado = [](const QString &s) { return s.trimmed(); };
    q.setText(QStringLiteral("pDesc_Empresa"), Txt_Empresa->Text());
    q.setText(QStringLiteral("Ptipo"), Txt_Tipo->Text());
    q.setText(QStringLiteral("pN_Func"), Txt_N_Func->text());
    q.setText(QStringLiteral("PCONTATO"), Txt_Contato->Text());
    q.setText(QStringLiteral("pcargo"), Txt_Cargo->Text());
    q.setText(QStringLiteral("PEmail"), aparado(Txt_Email->Text()));
    q.setText(QStringLiteral("PSite"), aparado(Txt_Site->Text()));
    // Tested with ClipText because text() would hand over the bare mask as if it were a number. A
    // filled CNPJ is passed with its punctuation, as shown in the box.
    if (vazio(Txtcpf))
        q.setNull(QStringLiteral("pCNPJ"));
    else
        q.setText(QStringLiteral("pCNPJ"), Txtcpf->text());
    q.setText(QStringLiteral("pTel"), ui::telefoneGuardado(TxtTel));
    q.setText(QStringLiteral("pCom"), ui::telefoneGuardado(Txtcom));
    q.setText(QStringLiteral("pCel"), ui::telefoneGuardado(txtCel));
    // An untouched area code would otherwise be sent as "__"; the same guard covers the extension.
    q.setText(QStringLiteral("pddd"), vazio(txt_DDD) ? QString() : aparado(txt_DDD->text()));
    q.setText(QStringLiteral("pramal"), vazio(txt_Ramal) ? QString() : aparado(txt_Ramal->text()));
    q.setText(QStringLiteral("PENDERECO"), aparado(Txt_End->Text()));
    q.setText(QStringLiteral("pNum"), aparado(Txt_Num->Text()));
    q.setText(QStringLiteral("pComp"), aparado(Txt_Complemento->Text()));
    q.setText(QStringLiteral("PBAIRRO"), aparado(Txt_Bairro->Text()));
    q.setText(QStringLiteral("PCIDADE"), aparado(Txt_Cidade->Text()));
    q.setText(QStringLiteral("Preferencia"), aparado(Txt_ref->Text()));
    // Null is sent only when nothing is selected; the blank entry is a real item and passes its
    // own text.
    if (CboUF->currentIndex() < 0)
        q.setNull(QStringLiteral("pUF"));
    else
        q.setText(QStringLiteral("pUF"), CboUF->currentText());
    q.setText(QStringLiteral("Pcep"), ui::cepGuardado(Txt_CEP));
    q.setText(QStringLiteral("pObs"), aparado(Txtobs->toPlainText()));
}

void Frm_Empresa::cancelar()
{
    // Read before the clearing, because any change to the notes rewrites this label through
    // textChanged.
    const QString contador = Lbl_Contador->text();  // the counter stays as it was
    ui::Limpa_Campos(this);  // masked boxes to their empty masks, no state chosen
    Lbl_Contador->setText(contador);
    Txt_Empresa->setText(QString());
    // After clearing, no loaded company is left on screen for a delete to refer to.
    BT_excluir->setEnabled(false);
    ui::Foca_Controle(Txt_Empresa);
}

// Prints the report for the company whose key is in Txt_Matricula; with no key there is nothing to
// print and the call ends silently.
void Frm_Empresa::imprimir()
{
    const QString chave = Txt_Matricula->text().trimmed();
    if (chave.isEmpty())
        return;
    // Going through a number normalises the key, so "0012" is passed as "12"; text that is not a
    // number becomes "0".
    reports::imprimir(QStringLiteral("Dr_Empresas"), {QString::number(chave.toLongLong())});
}

// Registers the class so the window can be opened by its name through the window registry.
JOV_REGISTRA_JANELA(Frm_Empresa);

}  // namespace jov::reference
