/*
 * Runs the dialog in which one voter's record is entered, changed or deleted. The constructor lays
 * out and wires the tabs, fills the lists and clears the window for a new person. A typed code or
 * a known name goes through carregarPessoa, which puts the stored row on screen, while lerAba
 * reads further tab data when a tab is shown. salvar checks the fields and writes person, vote
 * status and tab data in one transaction, then the photo. codigo_ is the loaded person's key, 0
 * for a new one, and carregando_ silences field handlers during a fill.
 */
#include "Frm_Eleitor.h"
#include "Controles.h"

#include "db/Base.h"
#include "ui/Compartilhado.h"
#include "ui/Completar.h"
#include "ui/Formularios.h"
#include "shell/Frm_Principal.h"
#include "Idade.h"
#include "ui/MaskedEdit.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "Registro.h"
#include "ui/Relogio.h"
#include "Rivo_Text.h"
#include "shell/Sessao.h"
#include "ui/Teclas.h"
#include "checks/Verificacoes.h"
#include "foto/FotoPessoa.h"
#include "foto/Fotos.h"
#include "foto/QuadroFoto.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace jov::registry {

using namespace detalhe;

namespace {

// The hint texts are keyed by object name, and focoMudou looks them up with the focused field's
// objectName(). The match is exact and case-sensitive, so renaming a widget in setObjectName
// without changing its key here silently loses its hint: the lookup fails and the hint line keeps
// the text of the field before.
const QHash<QString, QString> &tabelaDicas()
{
    // A static local is built once, on the first call, and the function hands out a reference to
    // it, so moving the focus costs one hash lookup and no copy of the table.
    static const QHash<QString, QString> t = {
        {"Txtcod", "Código do eleitor"},
        {"Txt_Nome", "Nome completo do eleitor"},
        {"Txt_Apelido", "Nome ou apelido comumente conhecido"},
        {"Txt_Nasc", "Data de nascimento do eleitor"},
        {"txt_Natural", "Cidade/estado de nascimento"},
        {"Txt_Email", "E-mail do eleitor"},
        {"Cbo_Estado", "Estado civil do eleitor"},
        {"TxtTel", "Telefone residencial / principal"},
        {"txtCel", "Telefone Celular"},
        {"Txtcom", "Telefone comercial ou para recados"},
        {"txt_DDD", "DDD da cidade"},
        {"txt_Ramal", "Ramal ou ID NEXTEL"},
        {"Check1", "Qualifique a pessoa cadastrada!"},
        {"Check2", "Qualifique a pessoa cadastrada!"},
        {"Txt_CEP", "Código de endereçamento postal do logradouro"},
        {"Txt_Num", "Número da casa / apto"},
        {"Txt_Complemento", "Complemento do endereço. Ex. Casa, sobrado, fundos, loja"},
        {"Txt_End", "Nome da rua em que reside"},
        {"Txt_Bairro", "Bairro completo"},
        {"Txt_Cidade", "Nome do município"},
        {"CboUF", "SIGLA do estado"},
        {"Cbo_Regiao", "Região, Setor ou Área pré-definida para divisão dos trabalhos"},
        {"Txt_Cod_Vinculo", "Código do vínculado/liderança ou pesquise por nome no botão ao lado"},
        {"Cbo_Grau", "Nível de relacionamento do cadastrado com o vinculado"},
        {"Txtcpf", "CPF do eleitor"},
        {"Txt_Titulo", "Número do documento e tipo"},
        {"Txt_Zona", "Número da zona eleitoral"},
        {"Txt_Secao", "Número da seção eleitoral"},
        {"Opt1", "Autorização do eleitor para instalações de PLACA/OUTDOOR em seu endereço"},
        {"Opt2", "Autorização do eleitor para instalações de PLACA/OUTDOOR em seu endereço"},
        {"Opt3", "Autorização do eleitor para instalações de PLACA/OUTDOOR em seu endereço"},
        {"Opt4", "Autorização do eleitor para instalações de PLACA/OUTDOOR em seu endereço"},
        {"Opt5", "Autorização do eleitor para instalações de ADESIVOS em seu Carro/Endereço"},
        {"Opt6", "Autorização do eleitor para instalações de ADESIVOS em seu Carro/Endereço"},
        {"Opt7", "Autorização do eleitor para instalações de ADESIVOS em seu Carro/Endereço"},
        {"Opt8", "Autorização do eleitor para instalações de ADESIVOS em seu Carro/Endereço"},
        {"Cmd_certo", "Situação VOTO"},
        {"Cmd_incerto", "Situação VOTO"},
        {"Cmd_nao", "Situação VOTO"},
        {"Cmd_emaberto", "Situação VOTO"},
        {"Cbo_Profissao", "Profissão ou segmento profissional do cadastrado"},
        {"Cbo_Empresa", "Empresa ou organização que esta vinculado"},
        {"Txt_Cargo", "Cargo ou ocupação atual"},
        {"QuindleButton1", "Capturar FOTO com WEBCAM"},
        {"QuindleButton3", "Localizar imagem (FOTO) no disco"},
        {"QuindleButton2", "Ampliar FOTO"},
        {"QuindleButton4", "Excluir FOTO"},
        {"Txt_Renda_DEP", "Média da Renda familiar"},
        {"Txt_QTD_PES_DEP", "Quantidade de pessoas residentes"},
        {"TXT_INSTRUCAO_DEP", "Grau de instrução"},
        {"TXT_RELIGIAO_DEP", "Religião / Doutrina"},
        {"Txt_Esporte_DEP", "Esporte predilecto (futebol, volei)"},
        {"Txt_Time_DEP", "Torcedor de qual time"},
        {"Txt_Signo_DEP", "Signo astral"},
        {"Txt_Hobby_DEP", "Filiação Partidária"},
        {"Txt_doenca", "Se é portador de alguma doença"},
        {"Txt_Remedio", "Medicamentos utilizados"},
        {"Txtobs", "Dados que não existirem campos próprios"},
        {"BT_salvar", "Salvar os dados na tela"},
        {"BT_cancelar", "Limpa todos os campos da tela"},
        {"BT_Sair", "Sai da tela de cadastro"},
        {"BT_Localiza", "Pesquisa eleitor cadastrado por nome / apelido"},
        {"Opt_Fem", ""},
        {"Opt_Masc", ""},
        {"Command3", ""},
        {"Command4", ""},
        {"SSCommand3", ""},
        {"Txt_NOME_DEP", "Nome completo do dependente"},
        {"CBO_GRAU_DEP", "Grau de ligação entre o cadastrado e o dependente"},
        {"Txt_NASC_DEP", "Data de nascimento do dependente"},
        {"Txt_Atividade_DEP", "Atividade principal do dependente"},
        {"Txt_LOCAL_DEP", "Instituição / Escola / Local  do dependente"},
        {"Txt_Doenca_DEP", "Se é portador de alguma doença"},
        {"Txt_Remedio_DEP", "Se faz uso de algum medicamento"},
        {"Cbo_Tipo_Bem", "Tipo do bem"},
        {"Txt_Modelo_Bem", "Tipo, modelo do bem"},
        {"Txt_Obs_Bens", "Outros detalhes sobre o bem"},
        {"BT_EXC", ""},
        {"BT_EXC_BEM", ""},
    };
    return t;
}

}  // namespace

// =====================================================================================
// Layout

Frm_Eleitor::Frm_Eleitor(QWidget *parent) : QDialog(parent)
{
    // The order of the steps below matters. montar creates the widgets that ligar connects, the
    // lists must be filled before a person can be shown in them, and limpar comes after both
    // because it touches nearly every field and puts the window in its starting state, ready for a
    // new person.
    setObjectName(QStringLiteral("Frm_Eleitor"));
    setWindowTitle(QStringLiteral("Cadastro"));
    // CustomizeWindowHint turns off the default title bar parts, so just those listed here are
    // asked for. The fixed-size hint goes with the setFixedSize call at the end of montar.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
    // Closing the dialog hides it and does not delete it, so whoever created it still owns a valid
    // object and can show it again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    montar();
    ligar();

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The system clipboard is left alone: opening a window must not discard what the user
    // copied elsewhere.
    SSTab1->setCurrentIndex(0);
    // Runs while the wait cursor is on, since it queries the database once for each list.
    carregarListas();
    // Jump buttons of the areas the user may not open.
    Command1->setEnabled(Verifica_Permissao(QStringLiteral("AUT_age"), false));
    Command4->setEnabled(Verifica_Permissao(QStringLiteral("AUT_Con"), false));
    Command3->setEnabled(Verifica_Permissao(QStringLiteral("AUT_vin"), false));
    limpar();
    QApplication::restoreOverrideCursor();
    ui::Centraliza_Form(this);
}

Frm_Eleitor::~Frm_Eleitor()
{
    // The focus signal must not reach a window half destroyed (its fields go first).
    disconnect(qApp, &QApplication::focusChanged, this, nullptr);
}

// Creates the widgets from top to bottom: name frame, tabs, jump buttons with the hint line, and
// the bottom bar. Creation order is more than looks, because Qt's focus chain follows it and
// proximoCampo walks that chain when Enter or Tab is pressed.
void Frm_Eleitor::montar()
{
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(6, 6, 6, 6);
    raiz->setSpacing(4);

    // Top frame: code, name, nickname.
    auto *topo = new QFrame(this);
    topo->setObjectName(QStringLiteral("Frame_Topo"));
    topo->setFrameShape(QFrame::StyledPanel);
    auto *lt = new QHBoxLayout(topo);
    lt->setContentsMargins(4, 2, 4, 2);
    Txtcod = rivo(topo, "Txtcod", QStringLiteral("Código"));
    Txtcod->setNUMERICO(true);
    Txtcod->setFixedWidth(80);
    Txt_Nome = rivo(topo, "Txt_Nome", QStringLiteral("Nome"), 0, QStringLiteral("Nome completo"));
    Txt_Apelido = rivo(topo, "Txt_Apelido", QStringLiteral("Apelido / Lembrete"), 30);
    Txt_Apelido->setFixedWidth(190);
    lt->addWidget(Txtcod);
    lt->addWidget(Txt_Nome, 1);
    lt->addWidget(Txt_Apelido);
    raiz->addWidget(topo);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Neither the tab widget nor its bar takes the keyboard focus. The walk from field to field
    // crosses from one tab to the next by itself, and a stop on the tab bar in between would
    // interrupt it.
    SSTab1->setFocusPolicy(Qt::NoFocus);
    SSTab1->tabBar()->setFocusPolicy(Qt::NoFocus);
    raiz->addWidget(SSTab1, 1);
    QWidget *abas[5];
    const QString legendas[5] = {QStringLiteral(" Dados principais"), QStringLiteral(" Dados cadastrais"),
                                 QStringLiteral(" Dados Sociais"), QStringLiteral(" Dependentes"),
                                 QStringLiteral(" Bens e Posses")};
    // The index given here is the tab's identity elsewhere: abaMudou picks the first field by it
    // and lerAba picks the data to read. Inserting or moving a tab means changing both switches as
    // well, along with the montarAba calls below.
    for (int i = 0; i < 5; ++i) {
        abas[i] = new QWidget(SSTab1);
        abas[i]->setObjectName(QStringLiteral("Aba%1").arg(i));
        SSTab1->addTab(abas[i], legendas[i]);
    }
    montarAba0(abas[0]);
    montarAba1(abas[1]);
    montarAba2(abas[2]);
    montarAba3(abas[3]);
    montarAba4(abas[4]);

    // Jump buttons and the hint line.
    auto *meio = new QHBoxLayout;
    Command1 = botao(this, "Command1", QStringLiteral("Agenda"), QStringLiteral("Pula para a tela de Agendamento"));
    Command4 = botao(this, "Command4", QStringLiteral("Contatos"), QStringLiteral("Pula para a tela de contatos"));
    Command3 = botao(this, "Command3", QStringLiteral("Vínculos"), QStringLiteral("Pula para a tela de vínculos"));
    A = rotulo(this, "A", QString());
    A->setFrameShape(QFrame::Panel);
    A->setFrameShadow(QFrame::Sunken);
    A->setMinimumHeight(22);
    meio->addWidget(Command1);
    meio->addWidget(Command4);
    meio->addWidget(Command3);
    meio->addWidget(A, 1);
    raiz->addLayout(meio);

    // Bottom bar.
    auto *barra = new QHBoxLayout;
    auto *st = style();
    BT_excluir = botao(this, "BT_excluir", QStringLiteral("Excluir"),
                       QStringLiteral("Excluir \"Exclui pessoa do cadastro\""), false);
    BT_excluir->setIcon(st->standardIcon(QStyle::SP_TrashIcon));
    Bt_Imprimir = botao(this, "Bt_Imprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), false);
    Bt_Imprimir->setIcon(st->standardIcon(QStyle::SP_FileDialogDetailedView));
    BT_Localiza = botao(this, "BT_Localiza", QStringLiteral("Pesquisar"),
                        QStringLiteral("Pesquisar \"Localiza pessoa cadastrada\" (F1)"), false);
    BT_Localiza->setIcon(st->standardIcon(QStyle::SP_FileDialogContentsView));
    BT_salvar = botao(this, "BT_salvar", QStringLiteral("Salvar"),
                      QStringLiteral("Salvar \"Grava os dados da tela\" (F5)"), false);
    BT_salvar->setIcon(st->standardIcon(QStyle::SP_DialogSaveButton));
    BT_cancelar = botao(this, "BT_cancelar", QStringLiteral("Cancela"),
                        QStringLiteral("Cancela \"Limpa os campos\" (F3)"), false);
    BT_cancelar->setIcon(st->standardIcon(QStyle::SP_DialogResetButton));
    BT_Sair = botao(this, "BT_Sair", QStringLiteral("Sair"), QStringLiteral("Sair \"sai da tela\" (ESC)"), false);
    BT_Sair->setIcon(st->standardIcon(QStyle::SP_DialogCloseButton));
    BT_excluir->setEnabled(false);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
    // press one of them. In this window Enter means "next field", so the property is switched off
    // for the whole bar.
    for (auto *b : {BT_excluir, Bt_Imprimir, BT_Localiza, BT_salvar, BT_cancelar, BT_Sair}) {
        b->setAutoDefault(false);
        barra->addWidget(b);
    }
    raiz->addLayout(barra);

    // Every box shows its longest value, and the focus look (bold) moves nothing.
    ui::larguraParaMaximos(this);
    ui::reservarNegrito(this);
    // 9960 x 7635 twips at least; the layout may need a little more.
    const QSize minimo(ui::twips(9960), ui::twips(7635));
    // The size is taken last, after every tab has its fields and the two calls above have settled
    // the widths, because sizeHint() reflects what the layouts hold at this moment. expandedTo
    // takes the larger value in each direction, so a layout wider than the minimum but not as high
    // gets its own width and the minimum height.
    setFixedSize(sizeHint().expandedTo(minimo));
}

// Builds the main tab: personal data on the first row, then telephones, qualifications, address
// and the link to another person. Labels of the masked boxes and lists are separate widgets here,
// and ligar pairs them with their fields in rotulos_ so that they turn bold on focus.
void Frm_Eleitor::montarAba0(QWidget *aba)
{
    auto *g = new QGridLayout(aba);
    g->setContentsMargins(6, 6, 6, 6);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(4);

    // Sex, birth date, age, civil status, birthplace, e-mail.
    Opt_Fem = opcao(aba, "Opt_Fem", QStringLiteral("Feminino"));
    Opt_Masc = opcao(aba, "Opt_Masc", QStringLiteral("Masculino"));
    auto *sexo = empilhado(aba, {Opt_Fem, Opt_Masc});
    sexo->setObjectName(QStringLiteral("Frame_Sexo"));

    auto *nasc = new QWidget(aba);
    auto *ln = new QGridLayout(nasc);
    ln->setContentsMargins(0, 0, 0, 0);
    Lbl_Nasc = rotulo(nasc, "Lbl_Nasc", QStringLiteral("Nascimento"));
    Txt_Nasc = mascarado(nasc, "Txt_Nasc", QStringLiteral("##/##/####"), QStringLiteral("Data de nascimento"));
    Txt_Nasc->setFixedWidth(90);
    Label11 = rotulo(nasc, "Label11", QString());
    negrito(Label11, true);
    corTexto(Label11, Cor_Idade);
    Label10 = rotulo(nasc, "Label10", QStringLiteral("anos"));
    Label10->hide();
    reservarIdade(Label11, Label10);
    QuindleButton5 = botao(nasc, "QuindleButton5", QStringLiteral("Idade"));
    ln->addWidget(Lbl_Nasc, 0, 0, 1, 4);
    ln->addWidget(Txt_Nasc, 1, 0);
    ln->addWidget(Label11, 1, 1);
    ln->addWidget(Label10, 1, 2);
    ln->addWidget(QuindleButton5, 1, 3);

    Lbl_Estado = rotulo(aba, "Lbl_Estado", QStringLiteral("Estado Civil"));
    Cbo_Estado = lista(aba, "Cbo_Estado");
    auto *civil = empilhado(aba, {Lbl_Estado, Cbo_Estado});

    txt_Natural = rivo(aba, "txt_Natural", QStringLiteral("Naturalidade"), 25);
    Txt_Email = rivo(aba, "Txt_Email", QStringLiteral("E-mail (correio eletrônico)"), 40);

    g->addWidget(sexo, 0, 0);
    g->addWidget(nasc, 0, 1);
    g->addWidget(civil, 0, 2);
    g->addWidget(txt_Natural, 0, 3);
    g->addWidget(Txt_Email, 0, 4, 1, 2);

    // Telephones.
    auto *lf = moldura(Frame_Telefones, aba, "Frame_Telefones", QStringLiteral("Telefones"));
    Lbl_Tel = rotulo(Frame_Telefones, "Lbl_Tel", QStringLiteral("Res"));
    TxtTel = mascarado(Frame_Telefones, "TxtTel", QStringLiteral("####-####"), QStringLiteral("Telefone principal"));
    Lbl_Cel = rotulo(Frame_Telefones, "Lbl_Cel", QStringLiteral("Cel"));
    txtCel = mascarado(Frame_Telefones, "txtCel", QStringLiteral("####-####"), QStringLiteral("Telefone celular"));
    Lbl_Com = rotulo(Frame_Telefones, "Lbl_Com", QStringLiteral("Com"));
    Txtcom = mascarado(Frame_Telefones, "Txtcom", QStringLiteral("####-####"),
                       QStringLiteral("Telefone comercial e ou recados"));
    Lbl_DDD = rotulo(Frame_Telefones, "Lbl_DDD", QStringLiteral("DDD"));
    txt_DDD = mascarado(Frame_Telefones, "txt_DDD", QStringLiteral("##"));
    txt_DDD->setFixedWidth(34);
    Lbl_Ramal = rotulo(Frame_Telefones, "Lbl_Ramal", QStringLiteral("ID / Ramal"));
    txt_Ramal = mascarado(Frame_Telefones, "txt_Ramal", QString());
    int col = 0;
    // Each pair fills one column, with the label in row 0 and its box in row 1. DDD therefore
    // lands in column 0, the home number in column 1, and so on to the extension in column 4. A
    // further telephone field needs just one more pair.
    for (auto [l, e] : {std::pair<QLabel *, QWidget *>{Lbl_DDD, txt_DDD}, {Lbl_Tel, TxtTel},
                        {Lbl_Cel, txtCel}, {Lbl_Com, Txtcom}, {Lbl_Ramal, txt_Ramal}}) {
        lf->addWidget(l, 0, col);
        lf->addWidget(e, 1, col);
        ++col;
    }

    // Qualifications.
    auto *lq = moldura(Frame_Qualificacoes, aba, "Frame_Qualificacoes", QStringLiteral("Qualificações"));
    Check1 = new QCheckBox(QStringLiteral("Família / Amigo(a)"), Frame_Qualificacoes);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check2 = new QCheckBox(QStringLiteral("Liderança Política / Assessor"), Frame_Qualificacoes);
    Check2->setObjectName(QStringLiteral("Check2"));
    Cbo_Quali = lista(Frame_Qualificacoes, "Cbo_Quali");
    SSCommand4 = incluiNovo(Frame_Qualificacoes, "SSCommand4");
    lq->addWidget(Check1, 0, 0, 1, 2);
    lq->addWidget(Check2, 1, 0, 1, 2);
    lq->addWidget(Cbo_Quali, 2, 0);
    lq->addWidget(SSCommand4, 2, 1);

    // Address.
    auto *le = moldura(Frame_Endereco, aba, "Frame_Endereco", QStringLiteral("Endereço"));
    Lbl_CEP = rotulo(Frame_Endereco, "Lbl_CEP", QStringLiteral("Cep"));
    Txt_CEP = mascarado(Frame_Endereco, "Txt_CEP", QStringLiteral("##.###-###"));
    Txt_CEP->setFixedWidth(90);
    auto *cepBox = empilhado(Frame_Endereco, {Lbl_CEP, Txt_CEP});
    Txt_Num = rivo(Frame_Endereco, "Txt_Num", QStringLiteral("Número"), 10);
    Txt_Complemento = rivo(Frame_Endereco, "Txt_Complemento", QStringLiteral("Complemento"), 20,
                           QStringLiteral("Casa, Apto, fundos... etc"));
    Txt_End = rivo(Frame_Endereco, "Txt_End", QStringLiteral("Logradouro"), 0,
                   QStringLiteral("Endereço para correspondência"));
    Txt_Bairro = rivo(Frame_Endereco, "Txt_Bairro", QStringLiteral("Bairro"), 25);
    Txt_Cidade = rivo(Frame_Endereco, "Txt_Cidade", QStringLiteral("Cidade"), 25);
    Lbl_UF = rotulo(Frame_Endereco, "Lbl_UF", QStringLiteral("UF"));
    CboUF = lista(Frame_Endereco, "CboUF");
    CboUF->setMinimumWidth(60);
    auto *ufBox = empilhado(Frame_Endereco, {Lbl_UF, CboUF});
    auto *regBox = new QWidget(Frame_Endereco);
    auto *lreg = new QGridLayout(regBox);
    lreg->setContentsMargins(0, 0, 0, 0);
    Lbl_Regiao = rotulo(regBox, "Lbl_Regiao", QStringLiteral("Região / Setor / Área"));
    Cbo_Regiao = lista(regBox, "Cbo_Regiao");
    SSCommand7 = incluiNovo(regBox, "SSCommand7");
    lreg->addWidget(Lbl_Regiao, 0, 0, 1, 2);
    lreg->addWidget(Cbo_Regiao, 1, 0);
    lreg->addWidget(SSCommand7, 1, 1);
    le->addWidget(cepBox, 0, 0);
    le->addWidget(Txt_Num, 0, 1);
    le->addWidget(Txt_Complemento, 0, 2);
    le->addWidget(Txt_End, 1, 0, 1, 3);
    le->addWidget(Txt_Bairro, 2, 0);
    le->addWidget(Txt_Cidade, 2, 1);
    le->addWidget(ufBox, 2, 2);
    le->addWidget(regBox, 3, 0, 1, 3);

    // Link to a campaign worker.
    auto *lv = moldura(Vinculo, aba, "Vinculo", QStringLiteral("Vinculado / Liderança"));
    Lbl_Titulo_Vinculo = rotulo(Vinculo, "Lbl_Titulo_Vinculo",
                                QStringLiteral("Nome do vinculado / Liderança política /  quem indicou o cadastro"));
    Lbl_Titulo_Vinculo->setWordWrap(true);
    Lbl_Cod_Vinculo = rotulo(Vinculo, "Lbl_Cod_Vinculo", QStringLiteral("Cód."));
    Txt_Cod_Vinculo = new QLineEdit(Vinculo);
    Txt_Cod_Vinculo->setObjectName(QStringLiteral("Txt_Cod_Vinculo"));
    Txt_Cod_Vinculo->setFixedWidth(70);
    // Digits alone can be typed, and the pattern also accepts an empty box, which is how a user
    // takes a link away. The code is not checked for existence here; saiVinculo does that when the
    // field is left.
    Txt_Cod_Vinculo->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), Txt_Cod_Vinculo));
    Lbl_cabo = mostrador(Vinculo, "Lbl_cabo", ui::corVB(0xC0C000));
    // The linked name wraps onto a second line rather than being cut, and its length never
    // moves the fields around it.
    Lbl_cabo->setWordWrap(true);
    Lbl_cabo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    Lbl_cabo->setMinimumWidth(160);
    Lbl_cabo->setFixedHeight(2 * QFontMetrics(Lbl_cabo->font()).lineSpacing() + 4);
    Bt_Procura = botao(Vinculo, "Bt_Procura", QStringLiteral("..."),
                       QStringLiteral("Pesquisar nome do vínculo/liderança"));
    Bt_Procura->setFixedWidth(28);
    Lbl_Grau = rotulo(Vinculo, "Lbl_Grau", QStringLiteral("Nivel de relacionamento"));
    Cbo_Grau = lista(Vinculo, "Cbo_Grau");
    SSCommand2 = incluiNovo(Vinculo, "SSCommand2");
    lv->addWidget(Lbl_Titulo_Vinculo, 0, 0, 1, 4);
    lv->addWidget(Lbl_Cod_Vinculo, 1, 0);
    lv->addWidget(Txt_Cod_Vinculo, 2, 0);
    lv->addWidget(Lbl_cabo, 2, 1);
    lv->addWidget(Bt_Procura, 2, 2);
    lv->addWidget(Lbl_Grau, 3, 0, 1, 3);
    lv->addWidget(Cbo_Grau, 4, 0, 1, 2);
    lv->addWidget(SSCommand2, 4, 2);

    g->addWidget(Frame_Telefones, 1, 0, 1, 4);
    g->addWidget(Frame_Qualificacoes, 1, 4, 2, 2);
    g->addWidget(Frame_Endereco, 2, 0, 2, 4);
    g->addWidget(Vinculo, 3, 4, 1, 2);
    g->setRowStretch(4, 1);
}

// Builds the tab with documents, vote status, authorisations, profession and photo. Several
// widgets on it carry state that salvar reads back: the visible vote button, the chosen option of
// each frame and the hidden polling place box.
void Frm_Eleitor::montarAba1(QWidget *aba)
{
    auto *g = new QGridLayout(aba);
    g->setContentsMargins(6, 6, 6, 6);

    auto *ld = moldura(Frame_Documentos, aba, "Frame_Documentos", QStringLiteral("Documentações"));
    Lbl_CPF = rotulo(Frame_Documentos, "Lbl_CPF", QStringLiteral("CPF"));
    Txtcpf = mascarado(Frame_Documentos, "Txtcpf", QStringLiteral("###.###.###-##"));
    Txtcpf->setFixedWidth(120);
    auto *cpfBox = empilhado(Frame_Documentos, {Lbl_CPF, Txtcpf});
    Txt_Titulo = rivo(Frame_Documentos, "Txt_Titulo", QStringLiteral("Tipo  Documento"), 20,
                      QStringLiteral("Nº do titulo ou identidade"));
    Txt_Titulo->setMinimumWidth(160);
    Txt_Zona = rivo(Frame_Documentos, "Txt_Zona", QStringLiteral("Zona"), 4);
    Txt_Zona->setNUMERICO(true);
    Txt_Zona->setFixedWidth(60);
    Txt_Secao = rivo(Frame_Documentos, "Txt_Secao", QStringLiteral("Seção"), 4);
    Txt_Secao->setNUMERICO(true);
    Txt_Secao->setFixedWidth(60);
    SSCommand3 = botao(Frame_Documentos, "SSCommand3", QStringLiteral("..."));
    SSCommand3->setFixedWidth(28);
    // This box is never shown. It carries the key of the polling place: carregarPessoa fills it
    // from Local_ID and salvar sends its text as plocal, while Lbl_Local_vot is what the user
    // sees.
    Txt_Local_Votacao_ID = new QLineEdit(Frame_Documentos);
    Txt_Local_Votacao_ID->setObjectName(QStringLiteral("Txt_Local_Votacao_ID"));
    Txt_Local_Votacao_ID->hide();
    Lbl_Secao_Eleitoral = rotulo(Frame_Documentos, "Lbl_Secao_Eleitoral", QStringLiteral("Nome da seção eleitoral"));
    Lbl_Local_vot = mostrador(Frame_Documentos, "Lbl_Local_vot", ui::corVB(0xFFFF));
    Lbl_Local_vot->setMinimumHeight(20);
    // The walk goes CPF, zone, section, document: the place found for zone and section sends
    // the focus on to the document, so the document must come after them.
    ld->addWidget(cpfBox, 0, 0);
    ld->addWidget(Txt_Zona, 0, 1);
    ld->addWidget(Txt_Secao, 0, 2);
    ld->addWidget(SSCommand3, 0, 3, Qt::AlignBottom);
    ld->addWidget(Txt_Titulo, 0, 4);
    // Txt_Titulo was created before Txt_Zona, and the focus chain starts out in creation order.
    // Without these four calls Enter would go from the CPF to the document first and only then to
    // the zone. They are chained pair by pair, so each call relies on the position set by the one
    // before.
    QWidget::setTabOrder(Txtcpf, Txt_Zona);
    QWidget::setTabOrder(Txt_Zona, Txt_Secao);
    QWidget::setTabOrder(Txt_Secao, SSCommand3);
    QWidget::setTabOrder(SSCommand3, Txt_Titulo);
    ld->addWidget(Lbl_Secao_Eleitoral, 1, 0, 1, 5);
    ld->addWidget(Lbl_Local_vot, 2, 0, 1, 5);

    // Vote status: four buttons in one place, one visible at a time.
    auto *lvt = moldura(Frame_Voto, aba, "Frame_Voto", QStringLiteral("Status Voto"));
    Cmd_certo = botao(Frame_Voto, "Cmd_certo", QStringLiteral("Certo"));
    Cmd_incerto = botao(Frame_Voto, "Cmd_incerto", QStringLiteral("Incerto"));
    Cmd_nao = botao(Frame_Voto, "Cmd_nao", QStringLiteral("Não"));
    Cmd_emaberto = botao(Frame_Voto, "Cmd_emaberto", QStringLiteral("Em aberto"));
    // All four buttons share one grid cell, so they would lie on top of each other if more than
    // one were shown. mostrarVoto keeps a single one visible, and salvar takes the status from
    // whichever one that is.
    for (auto *b : {Cmd_certo, Cmd_incerto, Cmd_nao, Cmd_emaberto})
        lvt->addWidget(b, 0, 0);
    Lbl_Altere = rotulo(Frame_Voto, "Lbl_Altere", QStringLiteral("Altere, clicando no botão"));
    lvt->addWidget(Lbl_Altere, 1, 0);

    // Authorisations.
    Lbl_Autorizacoes = rotulo(aba, "Lbl_Autorizacoes", QStringLiteral("Autorizações"));
    // Builds one frame of four options and returns their pointers through the array. The number
    // passed in gives the object names: 1 yields Opt1 to Opt4 and 5 yields Opt5 to Opt8. Each
    // frame is the parent of its own options, and Qt's automatic exclusion works among siblings,
    // so choosing a placard option leaves the sticker options alone.
    auto frameAut = [&](const char *nome, const QString &titulo, QRadioButton **o, int primeiro) {
        auto *f = new QGroupBox(titulo, aba);
        f->setObjectName(QString::fromLatin1(nome));
        auto *l = new QVBoxLayout(f);
        l->setContentsMargins(4, 2, 4, 4);
        l->setSpacing(0);
        const QString legendas[4] = {QStringLiteral("Autorizado"), QStringLiteral("Não autorizado"),
                                     QStringLiteral("Instalado"), QStringLiteral("Não contactado")};
        for (int i = 0; i < 4; ++i) {
            // The byte array made by toLatin1() is a temporary that lives until the end of this
            // full expression, so the pointer passed to opcao is valid during the call and must
            // not be kept beyond it.
            o[i] = opcao(f, QStringLiteral("Opt%1").arg(primeiro + i).toLatin1().constData(), legendas[i]);
            l->addWidget(o[i]);
        }
        return f;
    };
    QRadioButton *placa[4], *adesivo[4];
    Frame_Placa = frameAut("Frame_Placa", QStringLiteral("Placa/Outdoor"), placa, 1);
    Frame_Adesivo = frameAut("Frame_Adesivo", QStringLiteral("Adesivo"), adesivo, 5);
    Opt1 = placa[0], Opt2 = placa[1], Opt3 = placa[2], Opt4 = placa[3];
    Opt5 = adesivo[0], Opt6 = adesivo[1], Opt7 = adesivo[2], Opt8 = adesivo[3];

    // Profession, company, position.
    auto *prof = new QWidget(aba);
    auto *lp = new QGridLayout(prof);
    lp->setContentsMargins(0, 0, 0, 0);
    Lbl_Profissao = rotulo(prof, "Lbl_Profissao", QStringLiteral("Profissão / Segmento"));
    Cbo_Profissao = lista(prof, "Cbo_Profissao");
    Bt_Incluir = incluiNovo(prof, "Bt_Incluir");
    Lbl_Empresa = rotulo(prof, "Lbl_Empresa", QStringLiteral("Empresa / Organização"));
    Cbo_Empresa = lista(prof, "Cbo_Empresa");
    SSCommand1 = incluiNovo(prof, "SSCommand1");
    Txt_Cargo = rivo(prof, "Txt_Cargo", QStringLiteral("Cargo / Ocupação"), 25);
    lp->addWidget(Lbl_Profissao, 0, 0, 1, 2);
    lp->addWidget(Cbo_Profissao, 1, 0);
    lp->addWidget(Bt_Incluir, 1, 1);
    lp->addWidget(Lbl_Empresa, 2, 0, 1, 2);
    lp->addWidget(Cbo_Empresa, 3, 0);
    lp->addWidget(SSCommand1, 3, 1);
    lp->addWidget(Txt_Cargo, 4, 0, 1, 2);

    // Registration date and photo.
    auto *foto = new QWidget(aba);
    auto *lfo = new QGridLayout(foto);
    lfo->setContentsMargins(0, 0, 0, 0);
    Lbl_Cadastrado = rotulo(foto, "Lbl_Cadastrado", QStringLiteral("Cadastrado em:"));
    Lbl_Dt_Cadastro = rotulo(foto, "Lbl_Dt_Cadastro", QString());
    negrito(Lbl_Dt_Cadastro, true);
    Picture1 = new QuadroFoto(foto);
    Picture1->setObjectName(QStringLiteral("Picture1"));
    Picture1->setFixedSize(120, 140);
    Image1 = new QuadroFoto(foto);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->mostrarPlaceholder();
    Image1->hide();
    QuindleButton1 = botao(foto, "QuindleButton1", QStringLiteral("Fotografar"));
    QuindleButton3 = botao(foto, "QuindleButton3", QStringLiteral("Procurar"));
    QuindleButton2 = botao(foto, "QuindleButton2", QStringLiteral("Ampliar"));
    QuindleButton4 = botao(foto, "QuindleButton4", QStringLiteral("Excluir"));
    // A hidden tick box used as a flag. While it is ticked a newly chosen photo waits to be saved,
    // and lerAba then does not load the stored one.
    CK_Foto = new QCheckBox(QStringLiteral("FOTO"), foto);
    CK_Foto->setObjectName(QStringLiteral("CK_Foto"));
    CK_Foto->hide();
    cmdSave = botao(foto, "cmdSave", QStringLiteral("Save"));
    cmdSave->hide();
    Command2 = botao(foto, "Command2", QStringLiteral("Open"));
    Command2->hide();
    lfo->addWidget(Lbl_Cadastrado, 0, 0);
    lfo->addWidget(Lbl_Dt_Cadastro, 0, 1);
    lfo->addWidget(Picture1, 1, 0, 4, 1);
    lfo->addWidget(QuindleButton1, 1, 1);
    lfo->addWidget(QuindleButton3, 2, 1);
    lfo->addWidget(QuindleButton2, 3, 1);
    lfo->addWidget(QuindleButton4, 4, 1);

    g->addWidget(Frame_Documentos, 0, 0, 1, 3);
    g->addWidget(Frame_Voto, 0, 3);
    g->addWidget(Lbl_Autorizacoes, 1, 0, 1, 2);
    g->addWidget(Frame_Placa, 2, 0);
    g->addWidget(Frame_Adesivo, 2, 1);
    g->addWidget(prof, 2, 2);
    g->addWidget(foto, 1, 3, 3, 1);
    g->setRowStretch(3, 1);
}

// Builds the tab with social data and general remarks. Its fields are not filled by
// carregarPessoa, apart from the remarks: the rest is read by lerDadosSociais when the tab is
// first shown.
void Frm_Eleitor::montarAba2(QWidget *aba)
{
    auto *g = new QGridLayout(aba);
    g->setContentsMargins(6, 6, 6, 6);
    Txt_Renda_DEP = rivo(aba, "Txt_Renda_DEP", QStringLiteral("Renda familiar"));
    Txt_QTD_PES_DEP = rivo(aba, "Txt_QTD_PES_DEP", QStringLiteral("Qtd Pessoas"));
    Txt_QTD_PES_DEP->setNUMERICO(true);
    TXT_INSTRUCAO_DEP = rivo(aba, "TXT_INSTRUCAO_DEP", QStringLiteral("Grau de instrução"));
    TXT_RELIGIAO_DEP = rivo(aba, "TXT_RELIGIAO_DEP", QStringLiteral("Religião / Doutrina"));
    Txt_Hobby_DEP = rivo(aba, "Txt_Hobby_DEP", QStringLiteral("Filiação Partidária"));
    Txt_doenca = rivo(aba, "Txt_doenca", QStringLiteral("Doença / dependência"));
    Txt_Remedio = rivo(aba, "Txt_Remedio", QStringLiteral("Medicamentos"));
    Txt_Esporte_DEP = rivo(aba, "Txt_Esporte_DEP", QStringLiteral("Esporte"));
    Txt_Time_DEP = rivo(aba, "Txt_Time_DEP", QStringLiteral("Torcedor do time"));
    Txt_Signo_DEP = rivo(aba, "Txt_Signo_DEP", QStringLiteral("Signo Astral"));
    g->addWidget(Txt_Renda_DEP, 0, 0);
    g->addWidget(Txt_QTD_PES_DEP, 0, 1);
    g->addWidget(TXT_INSTRUCAO_DEP, 0, 2);
    g->addWidget(TXT_RELIGIAO_DEP, 1, 0);
    g->addWidget(Txt_Hobby_DEP, 1, 1);
    g->addWidget(Txt_doenca, 1, 2);
    g->addWidget(Txt_Remedio, 2, 0);
    g->addWidget(Txt_Esporte_DEP, 2, 1);
    g->addWidget(Txt_Time_DEP, 2, 2);
    g->addWidget(Txt_Signo_DEP, 3, 0);

    auto *obs = new QHBoxLayout;
    Lbl_Obs = rotulo(aba, "Lbl_Obs", QStringLiteral("Observações gerais"));
    Lbl_cont = rotulo(aba, "Lbl_cont", QStringLiteral("255"));
    obs->addWidget(Lbl_Obs);
    obs->addStretch(1);
    obs->addWidget(Lbl_cont);
    Txtobs = new QPlainTextEdit(aba);
    Txtobs->setObjectName(QStringLiteral("Txtobs"));
    // A multi-line box takes Tab as a character by default. With this set, Tab leaves the box,
    // which matters because Enter stays inside it as a line break.
    Txtobs->setTabChangesFocus(true);
    corTexto(Txtobs, ui::corVB(0x808080));
    g->addLayout(obs, 4, 0, 1, 3);
    g->addWidget(Txtobs, 5, 0, 1, 3);
    g->setRowStretch(5, 1);
}

// =====================================================================================
// Wiring

void Frm_Eleitor::ligar()
{
    // Keys: Enter next field (across tabs), Esc closes, F3 clears, F5 saves; the
    // observation box keeps Enter and Esc for itself.
    ui::Teclas t;
    // A handler returns true when it has dealt with the key and false to let the key take its
    // usual course. Flag_Geral is on just while the remarks box has the focus, so there Enter
    // breaks the line and Esc does not close the window. Everywhere else Enter steps to the next
    // field.
    t.enter = [this] {
        if (Flag_Geral)
            return false;
        // The include buttons of the dependants and assets are pressed by Enter.
        QWidget *f = QApplication::focusWidget();
        if (f == BT_INC || f == BT_INC_BEM) {
            static_cast<QAbstractButton *>(f)->click();
            return true;
        }
        return proximoCampo();
    };
    t.esc = [this] {
        if (Flag_Geral)
            return false;
        close();
        return true;
    };
    t.f3 = [this] { limpar(); return true; };
    t.f5 = [this] { salvar(); return true; };
    t.f1 = [this] { pesquisar(1); return true; };
    ui::EsquemaTeclas::instalar(this, t);

    // Caption labels made bold while their field has the focus.
    rotulos_ = {{Txt_Nasc, Lbl_Nasc}, {Txtcpf, Lbl_CPF}, {Txt_CEP, Lbl_CEP}, {TxtTel, Lbl_Tel},
                {txtCel, Lbl_Cel}, {Txtcom, Lbl_Com}, {txt_DDD, Lbl_DDD}, {txt_Ramal, Lbl_Ramal},
                {Txt_Cod_Vinculo, Lbl_Cod_Vinculo}, {Cbo_Estado, Lbl_Estado},
                {Cbo_Profissao, Lbl_Profissao}, {Cbo_Empresa, Lbl_Empresa}, {Cbo_Grau, Lbl_Grau},
                {CboUF, Lbl_UF}, {Txtobs, Lbl_Obs}};

    // These plain Qt fields have no leave signal of their own, so their entering and leaving is
    // caught in eventFilter and passed to entrouCampo and saiuCampo. The Rivo_Text boxes are not
    // listed because they report through their LostFocus signal, connected below. A field added to
    // the form without being listed gets neither highlight nor leave check.
    for (QWidget *w : std::initializer_list<QWidget *>{
             Txt_Nasc, Txtcpf, Txt_CEP, TxtTel, txtCel, Txtcom, txt_DDD, txt_Ramal, Txt_Cod_Vinculo,
             Cbo_Estado, Cbo_Profissao, Cbo_Empresa, Cbo_Grau, CboUF, Cbo_Regiao, Cbo_Quali, Check1,
             Check2, Txtobs, Opt_Fem, Opt_Masc, Opt1, Opt2, Opt3, Opt4, Opt5, Opt6, Opt7, Opt8})
        w->installEventFilter(this);
    installEventFilter(this);  // its own activation

    // The signal belongs to the application, so it arrives for focus changes in every window of
    // the program. focoMudou starts by dropping those whose new widget is outside this dialog.
    connect(qApp, &QApplication::focusChanged, this, &Frm_Eleitor::focoMudou);
    connect(SSTab1, &QTabWidget::currentChanged, this, &Frm_Eleitor::abaMudou);

    connect(Txtcod, &Rivo_Text::LostFocus, this, [this] {
        if (!carregando_)
            saiCodigo();
    });
    connect(Txt_Nome, &Rivo_Text::LostFocus, this, &Frm_Eleitor::saiNome);
    connect(Txt_Email, &Rivo_Text::LostFocus, this, [this] {
        if (!carregando_ && !texto(Txt_Email).isEmpty())
            Valida_Email(Txt_Email);
    });
    // textChanged also fires when code sets the text, so loading a person or clearing the window
    // updates the age shown without a separate call.
    connect(Txt_Nasc, &QLineEdit::textChanged, this, &Frm_Eleitor::mudouNascimento);
    connect(QuindleButton5, &QAbstractButton::clicked, this, &Frm_Eleitor::mostrarIdade);

    connect(Txtobs, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = Txtobs->toPlainText();
        if (t.size() > 255) {
            // Setting the text would raise textChanged again and re-enter this handler, hence the
            // blocker. The counter is then taken from the box after the cut: pasting 300
            // characters keeps the first 255 and shows 0, while typing 40 shows 215. The cursor
            // goes to the end because setPlainText puts it back at the start.
            const QSignalBlocker b(Txtobs);
            Txtobs->setPlainText(t.left(255));
            Txtobs->moveCursor(QTextCursor::End);
        }
        Lbl_cont->setText(QString::number(255 - Txtobs->toPlainText().size()));
    });

    // A ticked qualification shows its caption in bold.
    for (QCheckBox *c : {Check1, Check2})
        connect(c, &QAbstractButton::clicked, this, [c] { negrito(c, c->isChecked()); });

    connect(BT_salvar, &QAbstractButton::clicked, this, [this] { salvar(); });
    connect(BT_cancelar, &QAbstractButton::clicked, this, [this] { limpar(); });
    connect(BT_excluir, &QAbstractButton::clicked, this, [this] { excluir(); });
    connect(Bt_Imprimir, &QAbstractButton::clicked, this, [this] { imprimir(); });
    connect(BT_Sair, &QAbstractButton::clicked, this, &QDialog::close);

    // Type-ahead from the main window's lists of registered values.
    if (auto *p = Frm_Principal::instancia()) {
        auto livre = [this] { return !carregando_; };
        ui::ativarCompletar(Txt_Nome, p->List1, [this] { return !carregando_ && texto(Txtcod).isEmpty(); });
        ui::ativarCompletar(Txt_Cidade, p->List2, livre);
        ui::ativarCompletar(Txt_Bairro, p->List3, livre);
        ui::ativarCompletar(Txt_End, p->List4, livre);
        ui::ativarCompletar(txt_Natural, p->List5, livre);
    }

    ligarAbas();
    ligarSatelites();
    ligarSaltos();
}

void Frm_Eleitor::carregarListas()
{
    // All the calls below share this text, so a list that fails does not stop the ones after it,
    // and the user gets one message at the end in place of seven.
    QString falha;
    // The state list has no key column because the abbreviation itself is what gets stored: salvar
    // sends the trimmed current text as pUF. The blank first entry stands for "no state" and is
    // the one carregarPessoa falls back to at index 0.
    encherLista(CboUF, QStringLiteral("SELECT * FROM estado"), QStringLiteral("ESTADO"), QString(),
                QStringLiteral(" "), &falha);
    encherLista(Cbo_Estado, QStringLiteral("SELECT * FROM estado_civil ORDER BY Desc_civil"),
                QStringLiteral("Desc_Civil"), QStringLiteral("id"), QString(), &falha);
    encherLista(Cbo_Profissao, QStringLiteral("SELECT * FROM profissao ORDER BY desc_profissao"),
                QStringLiteral("desc_profissao"), QStringLiteral("Cod_profissao"), QString(), &falha);
    encherLista(Cbo_Empresa, QStringLiteral("SELECT * FROM empresa ORDER BY desc_empresa"),
                QStringLiteral("desc_Empresa"), QStringLiteral("Cod_Empresa"), QString(), &falha);
    encherLista(Cbo_Grau, QStringLiteral("SELECT * FROM grau_parentesco ORDER BY grau_desc"),
                QStringLiteral("grau_desc"), QStringLiteral("grau_id"), QString(), &falha);
    encherLista(Cbo_Quali, QStringLiteral("SELECT * FROM TAB_QUALIFICACAO ORDER BY descr"),
                QStringLiteral("Descr"), QStringLiteral("id"), QString(), &falha);
    // The regions show their abbreviations in the order of their descriptions.
    encherLista(Cbo_Regiao, QStringLiteral("SELECT * FROM tab_Regiao ORDER BY descr_regiao"),
                QStringLiteral("SIGLA"), QStringLiteral("Cod_REGIAO"), QString(), &falha);
    // Empty lists leave the window half usable: say why.
    if (!falha.isEmpty())
        ui::msgBox(QStringLiteral("Não foi possível ler as listas do cadastro.\n") + falha, ui::Icone::Critico);
}

// Gives the hint for a field name, or a null string when the name is not in the table.
QString Frm_Eleitor::dica(const QString &campo)
{
    return tabelaDicas().value(campo);
}

// Finds the tab a widget sits on by climbing its parents until one of them is a page. A QTabWidget
// keeps its pages in an inner stacked widget, so a page is recognised by having SSTab1 as its
// grandparent. Widgets outside the tabs, such as the name box or the bottom buttons, give -1.
int Frm_Eleitor::abaDe(const QWidget *w) const
{
    for (const QWidget *p = w; p; p = p->parentWidget()) {
        const int i = SSTab1->indexOf(const_cast<QWidget *>(p));
        if (i >= 0 && p->parentWidget() && p->parentWidget()->parentWidget() == SSTab1)
            return i;
        if (p == this)
            break;
    }
    return -1;
}

// The field a focused widget belongs to (the enhanced text box for its inner box).
QWidget *Frm_Eleitor::campoDe(QWidget *w) const
{
    // An enhanced text box is a composite, and Qt reports its inner box as the focused widget. The
    // climb returns the composite, whose object name is the one in the hint table. A widget that
    // is in no Rivo_Text comes back unchanged.
    for (QWidget *p = w; p && p != this; p = p->parentWidget())
        if (qobject_cast<Rivo_Text *>(p))
            return p;
    return w;
}

// Moves the focus to a field on whatever tab it is, showing that tab first. trocandoAba_ is raised
// around the switch because setCurrentIndex calls abaMudou before it returns, and abaMudou would
// otherwise send the focus to the tab's first field. A null field is ignored.
void Frm_Eleitor::focar(QWidget *campo)
{
    if (!campo)
        return;
    const int aba = abaDe(campo);
    if (aba >= 0 && SSTab1->currentIndex() != aba) {
        trocandoAba_ = true;
        SSTab1->setCurrentIndex(aba);
        trocandoAba_ = false;
    }
    ui::Foca_Controle(campo);
}

// Steps to the next field that may take the focus, crossing tabs when needed. It follows Qt's
// focus chain, a ring through the whole window, and asks aceito about each widget. It returns
// false when the walk comes round to its start without finding one, so the caller knows the focus
// has not moved.
bool Frm_Eleitor::proximoCampo()
{
    QWidget *atual = QApplication::focusWidget();
    // With no focused widget in this window, the walk starts from the child that last held the
    // focus, or from the dialog itself when there is none.
    if (!atual || atual->window() != this)
        atual = focusWidget() ? focusWidget() : this;
    auto aceito = [this](QWidget *w) {
        // A widget with a focus proxy hands the focus to another widget, so stopping on it would
        // land elsewhere. It is refused, as are disabled widgets and those that Tab is not meant
        // to reach.
        if (w->window() != this || !(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled()
            || w->focusProxy())
            return false;
        // Hidden only because its tab is not showing still counts; the tab bar and its
        // scroll buttons never take the focus from Enter.
        for (QWidget *p = w; p && p != this; p = p->parentWidget()) {
            if (p == SSTab1->tabBar())
                return false;
            // isHidden() is true for a widget hidden on its own account, not for one whose parent
            // is hidden, which is why each ancestor is tested. A page that is not the current one
            // is hidden too, but indexOf finds it among the tabs, so its fields remain reachable
            // and focar brings the tab up.
            if (p->isHidden() && SSTab1->indexOf(p) < 0)
                return false;
        }
        // With no dependant being typed the walk passes its include button by (and the
        // medicines' leave goes on to the assets).
        if (w == BT_INC && texto(Txt_NOME_DEP).trimmed().isEmpty())
            return false;
        // In a group of options only the chosen one takes the focus (when one is chosen).
        if (auto *o = qobject_cast<QRadioButton *>(w); o && !o->isChecked() && o->autoExclusive()) {
            // An unchosen option is refused when one of its siblings is chosen, so a group counts
            // as a single stop. With "Instalado" chosen, the walk skips the other three and stops
            // there; with none chosen, it stops at the first option.
            for (auto *irmao : o->parentWidget()->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
                if (irmao->isChecked())
                    return false;
        }
        return true;
    };
    for (QWidget *w = atual->nextInFocusChain(); w && w != atual; w = w->nextInFocusChain())
        if (aceito(w)) {
            focar(w);
            return true;
        }
    return false;
}

// Qt calls this for Tab and Shift+Tab. Tab is sent through the same walk as Enter, so both follow
// the same rules across tabs. Shift+Tab keeps Qt's own backward step.
bool Frm_Eleitor::focusNextPrevChild(bool next)
{
    // Qt also asks for the next field when the focused one is being hidden (its tab page
    // giving way to another): that is no walk, and must not switch tabs from inside the
    // tab change.
    if (QWidget *f = QApplication::focusWidget(); f && !f->isVisible())
        return QDialog::focusNextPrevChild(next);
    if (next)
        return proximoCampo();
    return QDialog::focusNextPrevChild(next);
}

// Runs whenever the current tab changes, by click or by code. The switch puts the focus on the
// first field of the tab, which suits a click. When focar or focoMudou made the change they have a
// field of their own in mind, and trocandoAba_ stops the function before the switch.
void Frm_Eleitor::abaMudou(int aba)
{
    // A tab shown by a click or by one of its fields taking the focus reads its data the
    // same way; only a click moves the focus into it.
    lerAba(aba);
    if (trocandoAba_)
        return;
    switch (aba) {
    case 0: ui::Foca_Controle(Txt_Nome); break;
    case 1: ui::Foca_Controle(Txtcpf); break;
    case 2: ui::Foca_Controle(Txt_Renda_DEP); break;
    case 3: ui::Foca_Controle(Txt_NOME_DEP); break;
    case 4: ui::Foca_Controle(Cbo_Tipo_Bem); break;
    default: break;
    }
}

// Reads a tab's data when the tab is shown, so loading a person does not query for tabs nobody
// opens. Social data, dependants and assets are read once for each person: their flags guard
// against a second read, which would write over what the user has typed, and limpar lowers them
// for the next person. Nothing is read while carregando_ is set, as when limpar returns to the
// first tab.
void Frm_Eleitor::lerAba(int aba)
{
    if (carregando_)
        return;
    ++semMarcar_;  // what a tab reads back is no change of the user's
    // The local object lowers the counter again in its destructor, so it is restored on every way
    // out of the function, an exception from one of the reads included. A counter rather than a
    // yes/no flag lets such sections nest.
    struct Fim { int &n; ~Fim() { --n; } } fim{semMarcar_};
    switch (aba) {
    case 1:
        // A new photo waiting for the save is what the user chose: the stored one must not
        // come back over it.
        if (!texto(Txtcod).trimmed().isEmpty() && !CK_Foto->isChecked())
            foto::Carrega_Foto(this);
        break;
    case 2:
        if (!dadosSociaisLidos)
            lerDadosSociais();
        break;
    case 3:
        if (!dependentesLidos)
            Monta_Grid_Dep();
        break;
    case 4:
        if (!bensLidos)
            Monta_Grid_Bens();
        break;
    default: break;
    }
}

// Keeps the shown tab and the hint line in step with the focused field. Just the new widget
// matters, so entrouCampo can call it directly with a null old one.
void Frm_Eleitor::focoMudou(QWidget *, QWidget *novo)
{
    if (!novo || novo->window() != this)
        return;
    QWidget *campo = campoDe(novo);
    // A field of another tab taking the focus shows its tab.
    const int aba = abaDe(campo);
    if (aba >= 0 && aba != SSTab1->currentIndex()) {
        trocandoAba_ = true;
        SSTab1->setCurrentIndex(aba);
        trocandoAba_ = false;
    }
    if (campo == BT_INC) {
        // The caption of the include button tells its mode: "Incluir" when a new entry is being
        // typed, anything else when an existing one is being changed. The hint follows it, which
        // is why these two buttons are handled here and not through the table.
        A->setText(BT_INC->Caption() == QStringLiteral("Incluir") ? QStringLiteral("Inclui novo dependente")
                                                                   : QStringLiteral("Altera dados do dependente"));
        return;
    }
    if (campo == BT_INC_BEM) {
        A->setText(BT_INC_BEM->Caption() == QStringLiteral("Incluir") ? QStringLiteral("Inclui novo bem")
                                                                       : QStringLiteral("Altera dados do bem"));
        return;
    }
    const auto &t = tabelaDicas();
    const auto it = t.constFind(campo->objectName());
    if (it != t.constEnd())
        A->setText(*it);
}

// Turns raw focus events into "entered" and "left" for the fields listed in ligar, and notes when
// the window itself loses and regains activation. Events are only observed: each path ends in the
// base class, so the widget still receives its event.
bool Frm_Eleitor::eventFilter(QObject *alvo, QEvent *evento)
{
    if (alvo == this) {
        // Back from another window of the program (a message box or a file dialog is no
        // window of its own) after the person search: the focus goes to the name.
        if (evento->type() == QEvent::WindowDeactivate) {
            QWidget *outra = QApplication::activeWindow();
            // Remembers the other window just when it is a dialog that is neither a message box
            // nor a file dialog. On return the name gets the focus if the search mode is 1, the
            // value pesquisar(1) is called with for F1.
            outraJanela_ = outra && outra != this && qobject_cast<QDialog *>(outra) && !qobject_cast<QMessageBox *>(outra)
                                   && !qobject_cast<QFileDialog *>(outra)
                               ? outra
                               : nullptr;
        } else if (evento->type() == QEvent::WindowActivate) {
            if (outraJanela_ && ui::Modo_Pesquisa == 1)
                ui::Foca_Controle(Txt_Nome);
            outraJanela_ = nullptr;
        }
        return QDialog::eventFilter(alvo, evento);
    }
    if (evento->type() == QEvent::FocusIn || evento->type() == QEvent::FocusOut) {
        auto *fe = static_cast<QFocusEvent *>(evento);
        auto *w = static_cast<QWidget *>(alvo);
        // A list's own drop-down or a message box taking the focus for a while is no leave,
        // and getting it back is no entry. But a field that the message of its own leave
        // sends back gets the focus only when the window is active again: that is an entry.
        const bool passageiro = fe->reason() == Qt::PopupFocusReason || fe->reason() == Qt::ActiveWindowFocusReason;
        // campoAtual_ holds the field that has been entered and not yet left. Suppose the user
        // opens a list: the popup takes the focus and gives it back, and neither event reaches
        // entrouCampo or saiuCampo. Without this, returning from the drop-down would count as
        // entering the list and open it again.
        if (evento->type() == QEvent::FocusIn) {
            const bool volta = fe->reason() == Qt::PopupFocusReason
                               || (fe->reason() == Qt::ActiveWindowFocusReason && campoAtual_ == w);
            if (!volta) {
                campoAtual_ = w;
                entrouCampo(w);
            }
        } else if (!passageiro) {
            // The field is forgotten before its leave handler runs. saiuCampo may show a message
            // and send the focus back, for instance after an invalid CPF. That return then finds
            // campoAtual_ no longer equal to the field and is treated as a fresh entry, with
            // highlight and all.
            if (campoAtual_ == w)
                campoAtual_ = nullptr;
            saiuCampo(w);
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

// Gives the entered field its focus look, by kind of widget. The order of the tests counts: the
// sex options are caught before the general radio button branch, which looks for a group box
// around the option and colours it.
void Frm_Eleitor::entrouCampo(QWidget *w)
{
    if (QLabel *l = rotulos_.value(w))
        negrito(l, true);
    if (qobject_cast<ui::MaskedEdit *>(w) || w == Txt_Cod_Vinculo) {
        ui::Destaca_Campo(w, true);
        if (w == Txt_Cod_Vinculo)
            corTexto(Vinculo, Cor_Vermelho);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // The lists named here open by themselves on entry, saving the user a key. This is held
        // back while the window is hidden or a person is being loaded, when the focus was not
        // moved by the user.
        if ((c == Cbo_Quali || c == Cbo_Estado || c == Cbo_Profissao || c == Cbo_Empresa || c == Cbo_Regiao
             || c == CBO_GRAU_DEP)
            && isVisible() && !carregando_) {
            // Its drop-down takes the focus at once: the hint line is set for the list first.
            focoMudou(nullptr, c);
            c->showPopup();
        }
    } else if (w == Check1 || w == Check2) {
        corFundoJanela(w, ui::Cor_Destaque);
    } else if (w == Txtobs || w == Txt_Obs_Bens) {
        ui::definirCorFundo(w, Cor_Azul_Claro);
        negrito(w, true);
        // Set for the general remarks only, not for the remarks on assets. It is what makes the
        // Enter and Esc handlers in ligar step aside.
        if (w == Txtobs)
            Flag_Geral = true;
    } else if (w == Opt_Fem || w == Opt_Masc) {
        negrito(w, true);
    } else if (auto *o = qobject_cast<QRadioButton *>(w)) {
        corOpcoes(qobject_cast<QGroupBox *>(o->parentWidget()), o);
    }
}

// Undoes what entrouCampo did and then runs the field's own check. The two halves are separated by
// the carregando_ test: the look is restored in any case, but checks, messages and lookups are
// left out while a person is being loaded or the window cleared.
void Frm_Eleitor::saiuCampo(QWidget *w)
{
    if (QLabel *l = rotulos_.value(w))
        negrito(l, false);
    if (qobject_cast<ui::MaskedEdit *>(w) || w == Txt_Cod_Vinculo) {
        ui::Destaca_Campo(w, false);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        ui::definirCorFundo(c, ui::Cor_Normal);
    } else if (w == Check1 || w == Check2) {
        corFundoJanela(w, corBotao());
    } else if (w == Txtobs || w == Txt_Obs_Bens) {
        ui::definirCorFundo(w, Cor_Cinza);
        negrito(w, false);
        if (w == Txtobs)
            Flag_Geral = false;
    } else if (w == Opt_Fem || w == Opt_Masc) {
        negrito(w, false);
    } else if (auto *o = qobject_cast<QRadioButton *>(w)) {
        if (o != Opt4)
            corTexto(o->parentWidget(), Cor_Opcao_Cinza);
        if (o == Opt1)
            corTexto(Opt1, Cor_Opcao_Cinza);
        // The frame's palette reaches its options; keep the chosen colours.
        for (auto *x : o->parentWidget()->findChildren<QRadioButton *>())
            x->setPalette(x->palette());
    }
    if (carregando_)
        return;
    if (w == Txtcpf)
        saiCpf();
    else if (w == Txt_Nasc)
        saiNascimento();
    else if (w == Txt_NASC_DEP)
        saiNascDependente();
    else if (w == Txt_CEP)
        saiCep();
    else if (w == TxtTel || w == txtCel || w == Txtcom) {
        // An untouched mask is not a telephone number and would fail the check, so it is let
        // through. The number is optional.
        if (textoDe(w) != kTelVazio)
            Valida_Telefone(w);
    } else if (w == Txt_Cod_Vinculo) {
        saiVinculo();
        // No link: a Tab follows the leave, so the walk passes the level list by.
        if (Txt_Cod_Vinculo->text().isEmpty())
            QTimer::singleShot(0, this, [this] {
                if (isVisible() && QApplication::focusWidget() && QApplication::focusWidget()->window() == this)
                    proximoCampo();
            });
    }
    else if (w == Cbo_Grau) {
        // A relationship level has no meaning without a linked person, so a level picked with an
        // empty code is dropped again.
        if (Txt_Cod_Vinculo->text().trimmed().isEmpty())
            Cbo_Grau->setCurrentIndex(-1);
    }
}

// The chosen option's caption in its colour, the others grey, the frame caption red.
void Frm_Eleitor::corOpcoes(QGroupBox *frame, QRadioButton *escolhida)
{
    // Option buttons come back from findChildren in creation order, so the index equals the
    // option's place in the frame: 0 authorised in green, 1 refused in red, 2 installed in blue, 3
    // not contacted in the normal button colour. The frame is null when the option is not inside a
    // group box.
    if (!frame)
        return;
    corTexto(frame, Cor_Vermelho);
    const auto opcoes = frame->findChildren<QRadioButton *>();
    for (int i = 0; i < opcoes.size(); ++i) {
        QRadioButton *o = opcoes[i];
        if (o != escolhida) {
            corTexto(o, Cor_Opcao_Cinza);
            continue;
        }
        const QColor cores[4] = {Cor_Verde, Cor_Vermelho, Cor_Azul, corTextoBotao()};
        corTexto(o, cores[i % 4]);
    }
}

// =====================================================================================
// Clearing and loading

void Frm_Eleitor::Habilita_Botoes(bool habilitar)
{
    // Printing and deleting need a stored person. limpar switches both off and carregarPessoa
    // switches them on once a row has been read.
    Bt_Imprimir->setEnabled(habilitar);
    BT_excluir->setEnabled(habilitar);
}

// Puts the window in the state for a new person: fields emptied, codigo_ 0, mode INC, tab data
// marked unread, first tab shown and the focus on the name. It runs at start-up, for F3, before
// each load, and after a save or delete.
void Frm_Eleitor::limpar()
{
    // The flag is put back to what it was, not simply lowered, so a caller that had already set it
    // stays silent after this call. Raising it keeps the writes below from being taken for the
    // user's leaving or changing fields.
    const bool antes = carregando_;
    carregando_ = true;
    ui::Limpa_Campos(this);
    Txt_Local_Votacao_ID->clear();
    Habilita_Botoes(false);
    Modo_Edicao = QStringLiteral("INC");
    codigo_ = 0;
    nomeCarregado_.clear();
    // The previous birth date and profession belong to the person last loaded; a cleared
    // window has none, so a later save compares against nothing stale.
    Data_Anterior.clear();
    Profissao_Anterior.clear();

    Txt_Nasc->setText(kDataVazia);
    Txt_Nome->setTXTUSUARIO(QString());
    Label11->setText(QString());
    corTexto(Label11, Cor_Idade);
    Lbl_cabo->setText(QString());
    Lbl_Local_vot->setText(QString());
    Label10->hide();
    Lbl_Dt_Cadastro->setText(QString());
    Lbl_cont->setText(QStringLiteral("255"));

    // Lowering the read flags makes lerAba fetch these tabs again for the next person. If one
    // stayed up, the tab would be taken as already read and the new person's data would not
    // appear.
    dadosSociaisLidos = dependentesLidos = bensLidos = false;
    localVotacaoFaltando = dependentesAlterados = bensAlterados = false;
    Flag_Geral = false;
    Voto_Informado = false;
    Obs_Voto.clear();

    mostrarVoto(0);
    // Code 4 is "Não contactado", the starting answer for both placard and sticker.
    mostrarAutorizacoes(4, 4);
    corTexto(Frame_Placa, Cor_Opcao_Cinza);
    for (auto *o : {Opt1, Opt2, Opt3, Opt4, Opt5, Opt6, Opt7, Opt8})
        corTexto(o, Cor_Opcao_Cinza);

    for (QWidget *w : findChildren<QWidget *>()) {
        if (qobject_cast<Rivo_Text *>(w) || qobject_cast<ui::MaskedEdit *>(w) || qobject_cast<QComboBox *>(w)) {
            // A Rivo_Text has its own inner edit box, which findChildren also returns. Boxes whose
            // direct parent is a Rivo_Text are skipped, and the background is set on the
            // composite.
            if (!qobject_cast<Rivo_Text *>(w->parentWidget()))
                ui::definirCorFundo(w, ui::Cor_Normal);
        }
    }
    ui::definirCorFundo(Txt_Cod_Vinculo, ui::Cor_Normal);
    corFundoJanela(Check1, corBotao());
    corFundoJanela(Check2, corBotao());
    negrito(Check1, false);
    negrito(Check2, false);
    ui::definirCorFundo(Txtobs, Cor_Cinza);
    Picture1->mostrarPlaceholder();
    limparAbas();

    Opt_Masc->setChecked(true);
    negrito(Opt_Fem, false);
    negrito(Opt_Masc, false);
    SSTab1->setCurrentIndex(0);
    carregando_ = antes;
    // Lowered after all the writes above, so that a freshly cleared window does not count as
    // changed.
    alterado_ = false;
    ui::Foca_Controle(Txt_Nome);
}

// Shows the one button that stands for the vote status: 0 open, 1 uncertain, 2 certain, 3 no. Any
// other number falls back to "Em aberto", so an unexpected stored value still leaves one button
// visible. salvar relies on that when it turns the visible button back into a number.
void Frm_Eleitor::mostrarVoto(int tipo)
{
    Cmd_emaberto->setVisible(tipo == 0);
    Cmd_incerto->setVisible(tipo == 1);
    Cmd_certo->setVisible(tipo == 2);
    Cmd_nao->setVisible(tipo == 3);
    if (tipo < 0 || tipo > 3)
        Cmd_emaberto->show();
}

// Selects and colours the placard and sticker options from their stored codes, 1 to 4 in the order
// of the options. A code outside that range, such as 0 for a null column, leaves the whole group
// unselected.
void Frm_Eleitor::mostrarAutorizacoes(int placa, int adesivo)
{
    QRadioButton *pl[4] = {Opt1, Opt2, Opt3, Opt4};
    QRadioButton *ad[4] = {Opt5, Opt6, Opt7, Opt8};
    corTexto(Frame_Placa, Cor_Opcao_Cinza);
    corTexto(Frame_Adesivo, Cor_Opcao_Cinza);
    for (int i = 0; i < 4; ++i) {
        corTexto(pl[i], Cor_Opcao_Cinza);
        corTexto(ad[i], Cor_Opcao_Cinza);
    }
    auto escolher = [](QRadioButton **o, int codigo) {
        for (int i = 0; i < 4; ++i) {
            // Qt refuses to uncheck the checked button of an exclusive group, so exclusivity is
            // lifted while each option is set. With code 3, options 1, 2 and 4 are unchecked and
            // the third is checked; with code 0, all four end up unchecked, which would be
            // impossible otherwise.
            o[i]->setAutoExclusive(false);
            o[i]->setChecked(i + 1 == codigo);
            o[i]->setAutoExclusive(true);
        }
    };
    escolher(pl, placa);
    escolher(ad, adesivo);
    if (placa >= 1 && placa <= 4)
        corOpcoes(Frame_Placa, pl[placa - 1]);
    if (adesivo >= 1 && adesivo <= 4) {
        corOpcoes(Frame_Adesivo, ad[adesivo - 1]);
        if (adesivo == 4)
            corTexto(Frame_Adesivo, Cor_Opcao_Cinza);
    }
    for (int i = 0; i < 4; ++i) {  // the frames' palettes must not repaint the options
        pl[i]->setPalette(pl[i]->palette());
        ad[i]->setPalette(ad[i]->palette());
    }
}

// Loads the person whose code was typed. The code is taken into a local before the call because
// carregarPessoa begins by clearing the window. An empty box or text that is not a whole number
// becomes 0, for which no query is made and the window is left cleared.
void Frm_Eleitor::saiCodigo()
{
    if (carregando_)
        return;
    bool ok = false;
    const qint64 codigo = texto(Txtcod).trimmed().toLongLong(&ok);
    carregarPessoa(ok ? codigo : 0);
}

// Shows the stored person with this code. It clears the window, reads the row, copies all of it
// into a local structure and only then writes to the fields. carregando_ stays up throughout, so
// setting a field does not trigger its checks; every way out lowers it. A code that finds nobody
// leaves a cleared window in INC mode.
void Frm_Eleitor::carregarPessoa(qint64 codigo)
{
    limpar();
    carregando_ = true;
    // A value outside 0 to 3 shows "Em aberto", and the loop then hides all four buttons, so no
    // vote status is on view until this person's has been read.
    mostrarVoto(-2);
    for (auto *b : {Cmd_certo, Cmd_incerto, Cmd_nao, Cmd_emaberto})
        b->hide();

    // A row that cannot be read leaves an empty window and says so.
    auto naoLido = [this](const std::exception &e) {
        // limpar restores the flag it finds, so carregando_ has to be lowered first or the window
        // would stay deaf to its fields afterwards. The message comes last, over a window that is
        // already empty.
        carregando_ = false;
        limpar();
        ui::msgBox(QStringLiteral("Não foi possível ler o cadastro do eleitor.\n") + QString::fromUtf8(e.what()),
                   ui::Icone::Critico);
    };
    db::Recordset rs;
    bool achou = false;
    try {
        if (codigo > 0) {
            rs = Db_Principal().query(QStringLiteral("SP_Eleitor_Consulta_PAR"))
                     .setText(QStringLiteral("pCod_Eleitor"), QString::number(codigo))
                     .open();
            achou = !rs.EOF_();
        }
    } catch (const std::exception &e) {
        naoLido(e);
        return;
    }

    if (!achou) {
        Txtcod->setTXTUSUARIO(QString());
        Cmd_emaberto->show();
        carregando_ = false;
        pintarPreenchidos();
        return;
    }

    // The main row is read whole before anything is shown, so a row that cannot be read
    // leaves an empty window rather than half a person.
    struct Linha {
        // Holds one person's row as plain values between reading and showing. Texts that may be
        // missing arrive as strings, while list keys stay QVariant so that a null key can be told
        // from a real one.
        QString cod, cadastrado, nome, apelido, nasc, titulo, local, end, num, comp, bairro, cidade,
            uf, natural, cpf, cargo, cabo, email, tel, cel, com, ddd, ramal, obs, cep;
        bool sexoNulo = true, fem = false, q1 = false, q2 = false;
        QVariant quali, regiao, civil, grau, profissao, empresa;
        int placa = 0, adesivo = 0;
    } l;
    try {
        auto txt = [&](const char *c) { return rs.text(QString::fromLatin1(c)); };
        l.cod = txt("Cod_eleitor");
        l.cadastrado = dataMostrada(rs, QStringLiteral("Cadastrado"));
        l.nome = txt("Nome");
        l.apelido = txt("Apelido");
        l.nasc = dataMostrada(rs, QStringLiteral("Nasc"));
        l.sexoNulo = rs.isNull(QStringLiteral("Sexo"));
        // A missing value selects the female option; otherwise the stored yes means female and no
        // means male. salvar writes it the same way, sending whether Opt_Fem is checked.
        l.fem = l.sexoNulo || rs.yesNo(QStringLiteral("Sexo"));
        l.q1 = rs.yesNo(QStringLiteral("quali_1"));
        l.q2 = rs.yesNo(QStringLiteral("quali_2"));
        l.quali = rs.value(QStringLiteral("Tipo_Quali"));
        l.regiao = rs.value(QStringLiteral("Regiao"));
        l.titulo = txt("Numero_TIT");
        l.local = txt("Local_ID");
        l.end = txt("Endereco");
        l.num = txt("Num");
        l.comp = txt("Comp");
        l.bairro = txt("Bairro");
        l.cidade = txt("Cidade");
        l.uf = txt("UF");
        l.natural = txt("Natural");
        l.cpf = txt("CPF");
        l.cargo = txt("Cargo");
        l.cabo = txt("Cabo_eleitoral").trimmed();
        l.civil = rs.value(QStringLiteral("Estado_Civil"));
        l.grau = rs.value(QStringLiteral("Grau"));
        l.profissao = rs.value(QStringLiteral("Cod_profissao"));
        l.empresa = rs.value(QStringLiteral("Empresa"));
        l.email = txt("Email");
        l.tel = txt("Tel");
        l.cel = txt("Cel");
        l.com = txt("Com");
        l.ddd = txt("ddd");
        l.ramal = txt("ramal");
        l.obs = txt("Obs");
        l.cep = txt("CEP");
        l.placa = int(rs.integer(QStringLiteral("Placa")));
        l.adesivo = int(rs.integer(QStringLiteral("Adesivo")));
    } catch (const std::exception &e) {
        naoLido(e);
        return;
    }

    Modo_Edicao = QStringLiteral("ALT");
    // The key comes from the row itself and not from what was typed. From here on salvar and
    // excluir act on codigo_, even if the user later edits the code box.
    codigo_ = l.cod.toLongLong();
    nomeCarregado_ = l.nome;
    Lbl_Dt_Cadastro->setText(l.cadastrado);
    Habilita_Botoes(true);

    Txtcod->setTXTUSUARIO(l.cod);
    Txt_Nome->setTXTUSUARIO(l.nome);
    Txt_Apelido->setTXTUSUARIO(l.apelido);
    Txt_Nasc->setText(l.nasc.isEmpty() ? kDataVazia : l.nasc);
    // Kept for comparison at save time. It stays empty for a person without a birth date, while
    // the box then shows the empty mask, and salvar tests for that case separately.
    Data_Anterior = l.nasc;
    (l.fem ? Opt_Fem : Opt_Masc)->setChecked(true);
    negrito(l.fem ? Opt_Fem : Opt_Masc, true);
    Check1->setChecked(l.q1);
    Check2->setChecked(l.q2);
    negrito(Check1, l.q1);
    negrito(Check2, l.q2);
    escolherChave(Cbo_Quali, l.quali);
    escolherChave(Cbo_Regiao, l.regiao);
    Txt_Titulo->setTXTUSUARIO(l.titulo);
    Txt_Local_Votacao_ID->setText(l.local);
    // The user never leaves the hidden box, so its handler has to be called by hand after the key
    // is set.
    saiLocalVotacao();
    Txt_End->setTXTUSUARIO(l.end);
    Txt_Num->setTXTUSUARIO(l.num);
    Txt_Complemento->setTXTUSUARIO(l.comp);
    Txt_Bairro->setTXTUSUARIO(l.bairro);
    Txt_Cidade->setTXTUSUARIO(l.cidade);
    {
        // An empty state picks the blank first entry. findText gives -1 for a state not in the
        // list, and qMax turns that into 0, the blank entry again. If the list itself could not be
        // filled there is no entry 0, so the selection is -1.
        const int i = l.uf.trimmed().isEmpty() ? 0 : CboUF->findText(l.uf.trimmed());
        CboUF->setCurrentIndex(CboUF->count() ? qMax(i, 0) : -1);
    }
    txt_Natural->setTXTUSUARIO(l.natural);
    Txtcpf->setText(l.cpf.isEmpty() ? kCpfVazio : l.cpf);
    Txt_Cargo->setTXTUSUARIO(l.cargo);
    Txt_Cod_Vinculo->setText(l.cabo);
    // Setting the code does not look up the linked name, so the leave handler is called directly.
    // It must run before the level is chosen further down, because it clears the level when there
    // is no link.
    saiVinculo();

    int voto = 0;
    try {
        db::Recordset v = Db_Principal().query(QStringLiteral("SP_LISTA_SIT_VOTO"))
                              .setText(QStringLiteral("pId_Eleitor"), l.cod)
                              .open();
        if (!v.EOF_())
            voto = int(v.integer(QStringLiteral("Tipo_VOTO")));
    } catch (const std::exception &) {
        // No status read: the person shows as "Em aberto".
    }
    mostrarVoto(voto);

    escolherChave(Cbo_Estado, l.civil);
    escolherChave(Cbo_Grau, l.grau);
    escolherChave(Cbo_Profissao, l.profissao);
    // Taken from the list after the selection, since salvar compares the shown description and not
    // the key.
    Profissao_Anterior = Cbo_Profissao->currentText();
    escolherChave(Cbo_Empresa, l.empresa);
    Txt_Email->setTXTUSUARIO(l.email);
    TxtTel->setText(l.tel.isEmpty() ? kTelVazio : l.tel);
    txtCel->setText(l.cel.isEmpty() ? kTelVazio : l.cel);
    Txtcom->setText(l.com.isEmpty() ? kTelVazio : l.com);
    txt_DDD->setText(l.ddd.isEmpty() ? kDddVazio : l.ddd);
    txt_Ramal->setText(l.ramal);
    {
        // Blocking the signal keeps the handler in ligar from running on the stored text, so the
        // counter has to be set separately after this block.
        const QSignalBlocker b(Txtobs);
        Txtobs->setPlainText(l.obs);
    }
    Lbl_cont->setText(QString::number(255 - l.obs.size()));
    ui::definirCorFundo(Txtobs, l.obs.isEmpty() ? Cor_Cinza : Cor_Azul_Claro);

    mostrarAutorizacoes(l.placa, l.adesivo);
    Txt_CEP->setText(l.cep.isEmpty() ? kCepVazio : l.cep);

    carregando_ = false;
    alterado_ = false;
    pintarPreenchidos();
    ui::Foca_Controle(Txt_Nome);
}

// Fields that hold something get the filled colour.
void Frm_Eleitor::pintarPreenchidos()
{
    // Pairs each field with the text it shows when empty. For a masked box that is the blank mask,
    // which would otherwise look like content; for the others it is simply no text. Any field
    // whose trimmed text differs from its pair is painted.
    const std::pair<QWidget *, QString> campos[] = {
        {Txt_Nome, {}}, {Txt_Apelido, {}}, {Txt_Nasc, kDataVazia}, {Txt_Email, {}}, {Cbo_Estado, {}},
        {txt_Natural, {}}, {Cbo_Quali, {}}, {Cbo_Regiao, {}}, {txt_DDD, kDddVazio}, {TxtTel, kTelVazio},
        {txtCel, kTelVazio}, {Txtcom, kTelVazio}, {txt_Ramal, {}}, {Txt_Num, {}}, {Txt_Complemento, {}},
        {Txt_End, {}}, {Txt_Bairro, {}}, {Txt_Cidade, {}}, {CboUF, {}}, {Txt_Cargo, {}},
        {Txt_Cod_Vinculo, {}}, {Cbo_Grau, {}}, {Txt_Zona, {}}, {Txt_Secao, {}}, {Txt_Titulo, {}},
        {Txtcpf, kCpfVazio}, {Cbo_Profissao, {}}, {Cbo_Empresa, {}}, {Txt_CEP, kCepVazio}};
    for (const auto &[w, vazio] : campos)
        if (textoDe(w).trimmed() != vazio)
            ui::definirCorFundo(w, corPreenchido());
}

// =====================================================================================
// Field handlers

void Frm_Eleitor::saiNome()
{
    if (carregando_)
        return;
    // The new owner of the focus is already known when the leave is reported. A user on the way to
    // Cancel or Exit should not have a person loaded or the sex changed in passing.
    QWidget *destino = QApplication::focusWidget();
    if (destino == BT_cancelar || destino == BT_Sair)
        return;
    // With a code present the user is editing a stored person, and a changed name must not bring
    // up somebody else's record over it.
    if (!texto(Txtcod).trimmed().isEmpty())
        return;
    const QString nome = texto(Txt_Nome);
    if (nome.trimmed().isEmpty())
        return;
    try {
        db::Recordset rs = Db_Principal().query(QStringLiteral("SP_Eleitor_Consulta_nome"))
                               .setText(QStringLiteral("Pnome"), nome.trimmed())
                               .open();
        if (!rs.EOF_()) {
            // A person of that name exists, so the window switches to that record: the code is
            // filled in and saiCodigo loads it exactly as if it had been typed. The text of the
            // name box is then replaced by the stored one.
            Txtcod->setTXTUSUARIO(rs.text(QStringLiteral("Cod_eleitor")));
            saiCodigo();
            return;
        }
    } catch (const std::exception &) {
        return;
    }
    // A new name: guess the sex from the last letter of the first word.
    const int espaco = nome.indexOf(QLatin1Char(' '));
    if (espaco <= 0)
        return;
    const QChar letra = nome.at(espaco - 1).toLower();
    if (letra == u'a' || letra == u'e') {
        Opt_Fem->setChecked(true);
        negrito(Opt_Fem, true);
        negrito(Opt_Masc, false);
    } else if (letra == u'o') {
        Opt_Masc->setChecked(true);
        negrito(Opt_Masc, true);
        negrito(Opt_Fem, false);
    }
}

// Another person stored with this CPF (not the person loaded, not one of the same name).
bool Frm_Eleitor::cpfDuplicado(const QString &cpf, QString *nome) const
{
    // Goes through all rows with this CPF and reports the first that belongs to someone else. The
    // loaded person's own row is skipped by key, which also covers a name being changed right now.
    // For a new person codigo_ is 0, so only the name comparison applies. Database errors are
    // thrown on: saiCpf lets the field go, while salvar reports them and stops.
    db::Recordset rs = Db_Principal().query(QStringLiteral("SP_VERIFICA_CPF")).setText(QStringLiteral("pcpf"), cpf).open();
    for (; !rs.EOF_(); rs.MoveNext()) {
        if (codigo_ && rs.integer(QStringLiteral("Cod_eleitor")) == codigo_)
            continue;
        const QString outro = rs.text(QStringLiteral("Nome"));
        if (outro != texto(Txt_Nome)) {
            if (nome)
                *nome = outro;
            return true;
        }
    }
    return false;
}

// Checks the CPF when its box is left: first the number itself, then whether another person has
// it. In both failing cases the box is emptied before it gets the focus back, so the user can
// leave it again without the same message returning.
void Frm_Eleitor::saiCpf()
{
    const QString cpf = Txtcpf->text();
    if (cpf == kCpfVazio || cpf == QStringLiteral("###.###.###-##") || Txtcpf->valorGuardadoForaDaMascara())
        return;
    if (!Valida_CPF(cpf)) {
        ui::msgBox(QStringLiteral("CPF Inválido"), ui::Icone::Aviso);
        Txtcpf->setText(kCpfVazio);
        focar(Txtcpf);
        return;
    }
    try {
        QString nome;
        if (cpfDuplicado(cpf, &nome)) {
            ui::msgBox(QStringLiteral("CPF existente na base dados para ") + QLatin1Char('\r') + nome,
                       ui::Icone::Informacao);
            Txtcpf->setText(kCpfVazio);
            focar(Txtcpf);
        }
    } catch (const std::exception &) {
    }
}

// Keeps the age beside the birth date current while it is typed. Until the date is complete and
// valid the word "anos" stays hidden.
void Frm_Eleitor::mudouNascimento()
{
    const Idade i = CalcularIdade(Txt_Nasc->text(), ui::hoje());
    if (i.valida) {
        Label11->setText(QString::number(i.anos));
        corTexto(Label11, Cor_Idade);
        Label10->show();
    } else {
        Label10->hide();
    }
}

// Checks the birth date when it is left and warns about unlikely ages. The age is read from the
// label that mudouNascimento keeps up to date, and a label without a number ends the check. Ages
// from 16 to 100 pass silently; 15 or 101 bring a beep, a message and a red number. These are
// warnings only: the date stays and the focus moves on.
void Frm_Eleitor::saiNascimento()
{
    if (Txt_Nasc->text() == kDataVazia)
        return;
    if (!Valida_Data(Txt_Nasc)) {
        focar(Txt_Nasc);
        return;
    }
    bool numero = false;
    const int anos = Label11->text().toInt(&numero);
    if (!numero)
        return;
    if (anos > 100) {
        QApplication::beep();
        ui::msgBox(QStringLiteral("Cadastrado maior que 100 anos, favor verificar!"), ui::Icone::Critico);
        corTexto(Label11, Cor_Vermelho);
    } else if (anos < 16) {
        QApplication::beep();
        ui::msgBox(QStringLiteral("Cadastrado menor que 16 anos, favor verificar!"), ui::Icone::Critico);
        corTexto(Label11, Cor_Vermelho);
    }
}

// Shows the full age text for the button beside the date. An incomplete or invalid date gives no
// message at all.
void Frm_Eleitor::mostrarIdade()
{
    const Idade i = CalcularIdade(Txt_Nasc->text(), ui::hoje());
    if (i.valida)
        ui::msgBox(i.texto(), ui::Icone::Informacao, QStringLiteral("IDADE COMPLETA"));
}

// Resolves the code of the linked person into a name. A code of 0 counts as no link and is
// blanked. With no code the name and the level are cleared. It is called both when the box is left
// and by carregarPessoa.
void Frm_Eleitor::saiVinculo()
{
    corTexto(Vinculo, QApplication::palette().color(QPalette::WindowText));
    if (Txt_Cod_Vinculo->text().trimmed() == QStringLiteral("0"))
        Txt_Cod_Vinculo->clear();
    const QString codigo = Txt_Cod_Vinculo->text().trimmed();
    if (codigo.isEmpty()) {
        Lbl_cabo->clear();
        Cbo_Grau->setCurrentIndex(-1);
        return;
    }
    Cbo_Grau->setEnabled(true);
    // The label names the linked person only when that person exists (the save files the
    // link only then).
    Lbl_cabo->clear();
    try {
        db::Recordset rs = Db_Principal().query(QStringLiteral("SP_Eleitor_Consulta_PAR"))
                               .setText(QStringLiteral("pCod_Eleitor"), codigo)
                               .open();
        if (!rs.EOF_())
            Lbl_cabo->setText(rs.text(QStringLiteral("Nome")) + QLatin1Char(' '));
    } catch (const std::exception &) {
    }
}

// =====================================================================================
// Saving and deleting

// The checks a field's leave would have made, for fields the user never left.
bool Frm_Eleitor::verificarCampos()
{
    // F5 saves while the focus is still in a field, so its leave check has not run; these repeat
    // it. The first failure puts the focus on the field concerned and stops the save. Empty masks
    // pass, since none of these fields is compulsory. Unlike saiCpf, a rejected CPF stays in the
    // box to be corrected.
    for (ui::MaskedEdit *t : {TxtTel, txtCel, Txtcom}) {
        if (t->text() != kTelVazio && !Valida_Telefone(t)) {
            focar(t);
            return false;
        }
    }
    if (Txt_CEP->text() != kCepVazio && !Valida_CEP(Txt_CEP)) {
        focar(Txt_CEP);
        return false;
    }
    const QString cpf = Txtcpf->text();
    if (cpf != kCpfVazio && !Txtcpf->valorGuardadoForaDaMascara()) {
        if (!Valida_CPF(cpf)) {
            ui::msgBox(QStringLiteral("CPF Inválido"), ui::Icone::Aviso);
            focar(Txtcpf);
            return false;
        }
        QString nome;
        if (cpfDuplicado(cpf, &nome)) {
            ui::msgBox(QStringLiteral("CPF existente na base dados para ") + QLatin1Char('\r') + nome,
                       ui::Icone::Informacao);
            focar(Txtcpf);
            return false;
        }
    }
    if (Txt_Nasc->text() != kDataVazia && !Valida_Data(Txt_Nasc)) {
        focar(Txt_Nasc);
        return false;
    }
    return true;
}

// Checks, writes and then clears. Compulsory fields and formats come first, then the permission,
// then one transaction for person, agenda entries, vote status and tab data, and after its commit
// the photo. It returns true only when the person was stored; on false the window keeps what the
// user typed, so it can be corrected and saved again.
bool Frm_Eleitor::salvar()
{
    auto info = [](const QString &t) { ui::msgBox(t, ui::Icone::Informacao); };
    const QString nome = texto(Txt_Nome).trimmed();
    try {
        if (nome.isEmpty()) {
            info(QStringLiteral("Favor Preencher o Nome do eleitor !!!"));
            focar(Txt_Nome);
            return false;
        }
        db::Recordset cfg = Db_Principal().openSql(QStringLiteral("SELECT * FROM tab_config"));
        // The level is demanded just when the configuration row exists and has tipo_vinc off.
        // Without a configuration row a link may be saved with no level.
        if (!cfg.EOF_() && !cfg.yesNo(QStringLiteral("tipo_vinc"))
            && !Txt_Cod_Vinculo->text().trimmed().isEmpty() && Cbo_Grau->currentText().trimmed().isEmpty()) {
            info(QStringLiteral("Favor informar o nível de relacionamento com o vinculado!"));
            focar(Cbo_Grau);
            return false;
        }
        const QString bairro = texto(Txt_Bairro).trimmed(), cidade = texto(Txt_Cidade).trimmed();
        // District and city go together: either both are filled or neither is, and a city also
        // needs its state. A district alone is stopped here, a city alone in the block below, and
        // an address with both empty is accepted.
        if (!bairro.isEmpty() && cidade.isEmpty()) {
            info(QStringLiteral("Favor Preencher a cidade do eleitor !!!"));
            focar(Txt_Cidade);
            return false;
        }
        if (!cidade.isEmpty()) {
            if (bairro.isEmpty()) {
                info(QStringLiteral("Favor Preencher o BAIRRO do eleitor !!!"));
                focar(Txt_Bairro);
                return false;
            }
            if (CboUF->currentText().trimmed().isEmpty()) {
                info(QStringLiteral("Favor Preencher a UF do eleitor !!!"));
                focar(CboUF);
                return false;
            }
        }
        if (!verificarCampos())
            return false;

        // The mode and the key are those of the person the window loaded, whatever the code
        // box holds now.
        const bool novo = codigo_ == 0;
        Modo_Edicao = novo ? QStringLiteral("INC") : QStringLiteral("ALT");
        if (!Verifica_Permissao(novo ? QStringLiteral("AUT_Cad_inc") : QStringLiteral("AUT_Cad_ALT")))
            return false;

        db::Database &base = Db_Principal();
        // Ended (committed or rolled back) before any message, so no lock waits on the user.
        std::optional<db::Transaction> tx(std::in_place, base);
        // Insert and update take the same field values and differ in their first parameters. A new
        // person gets the registration date and the user who entered it, while a change sends the
        // key and leaves those two out.
        db::Query q = novo ? base.query(QStringLiteral("SP_Eleitor_Inc"))
                                 .setText(QStringLiteral("Pcadastrado"), ui::hoje().toString(QStringLiteral("dd/MM/yyyy")))
                                 .setText(QStringLiteral("Puser"), sessao().Usuario_Logado)
                           : base.query(QStringLiteral("SP_Eleitor_Alt"))
                                 .setText(QStringLiteral("pCod_Eleitor"), QString::number(codigo_));
        // A link is stored only when saiVinculo found the person and left the name in the label. A
        // code that matches nobody is therefore saved as null. The stored text has a leading
        // space, so 57 is written as " 57", and carregarPessoa trims it on the way back.
        const bool temVinculo = !Lbl_cabo->text().isEmpty() && !Txt_Cod_Vinculo->text().trimmed().isEmpty();
        auto telefone = [](ui::MaskedEdit *t) { return t->text() == kTelVazio ? QString() : t->ClipText(); };
        const QString nasc = Txt_Nasc->text().trimmed();
        q.setText(QStringLiteral("Pnome"), nome)
            .setText(QStringLiteral("PApelido"), texto(Txt_Apelido).trimmed())
            .setText(QStringLiteral("pcargo"), texto(Txt_Cargo).trimmed())
            .setBool(QStringLiteral("psexo"), Opt_Fem->isChecked())
            .set(QStringLiteral("pESTADO_CIVIL"), chaveEscolhida(Cbo_Estado))
            .setText(QStringLiteral("pnumero_tit"), texto(Txt_Titulo))
            .setText(QStringLiteral("pNatural"), texto(txt_Natural))
            .set(QStringLiteral("pcpf"), Txtcpf->text() == kCpfVazio ? QVariant() : QVariant(Txtcpf->text()))
            .setText(QStringLiteral("plocal"), Txt_Local_Votacao_ID->text())
            .setBool(QStringLiteral("pquali_1"), Check1->isChecked())
            .setBool(QStringLiteral("pquali_2"), Check2->isChecked())
            .set(QStringLiteral("pTipo_Quali"), chaveEscolhida(Cbo_Quali))
            .set(QStringLiteral("pRegiao"), chaveEscolhida(Cbo_Regiao))
            .set(QStringLiteral("pCabo_eleitoral"),
                 temVinculo ? QVariant(QLatin1Char(' ') + Txt_Cod_Vinculo->text().trimmed()) : QVariant())
            .set(QStringLiteral("PNasc"), nasc == kDataVazia ? QVariant() : QVariant(nasc))
            .setText(QStringLiteral("PENDERECO"), texto(Txt_End).trimmed())
            .setText(QStringLiteral("pNum"), texto(Txt_Num).trimmed())
            .setText(QStringLiteral("pComp"), texto(Txt_Complemento).trimmed())
            .setText(QStringLiteral("PBAIRRO"), bairro)
            .setText(QStringLiteral("PCIDADE"), cidade)
            .set(QStringLiteral("pUF"), CboUF->currentText().trimmed().isEmpty() ? QVariant()
                                                                                 : QVariant(CboUF->currentText().trimmed()))
            .setText(QStringLiteral("Pcep"), ui::cepGuardado(Txt_CEP))
            .setText(QStringLiteral("pTel"), telefone(TxtTel))
            .setText(QStringLiteral("pCom"), telefone(Txtcom))
            .setText(QStringLiteral("pCel"), telefone(txtCel))
            .setText(QStringLiteral("pddd"), txt_DDD->text() == kDddVazio ? QString() : txt_DDD->text().trimmed())
            .setText(QStringLiteral("pramal"), txt_Ramal->text().trimmed())
            .set(QStringLiteral("pCod_profissao"), chaveEscolhida(Cbo_Profissao))
            .set(QStringLiteral("pempresa"), chaveEscolhida(Cbo_Empresa))
            .set(QStringLiteral("pgrau"), !Txt_Cod_Vinculo->text().trimmed().isEmpty() ? chaveEscolhida(Cbo_Grau)
                                                                                       : QVariant())
            .setText(QStringLiteral("PEmail"), texto(Txt_Email).trimmed());
        int placa = 0, adesivo = 0;
        const QRadioButton *pl[4] = {Opt1, Opt2, Opt3, Opt4}, *ad[4] = {Opt5, Opt6, Opt7, Opt8};
        // Turns the chosen option back into its code, the reverse of mostrarAutorizacoes: Opt3
        // gives placard 3 and Opt5 gives sticker 1. With nothing chosen the value stays 0 and is
        // written as null.
        for (int i = 0; i < 4; ++i) {
            if (pl[i]->isChecked())
                placa = i + 1;
            if (ad[i]->isChecked())
                adesivo = i + 1;
        }
        q.set(QStringLiteral("pplaca"), placa ? QVariant(placa) : QVariant())
            .set(QStringLiteral("padesivo"), adesivo ? QVariant(adesivo) : QVariant())
            .setText(QStringLiteral("pObs"), Txtobs->toPlainText().trimmed());

        const db::WriteResult escrita = q.execute(db::WriteMode::FailOnError);
        qint64 codigo = codigo_;
        if (novo) {
            // For a new person the key exists only after the insert. Everything below uses this
            // local value, because codigo_ is still 0 at this point.
            codigo = escrita.lastInsertId;
        } else if (escrita.rowsChanged == 0) {
            // No row changed means the person was deleted after being loaded. The transaction is
            // ended first, since the message waits for the user.
            tx.reset();
            ui::msgBox(QStringLiteral("Este eleitor não existe mais na base de dados; nada foi alterado."),
                       ui::Icone::Critico);
            return false;
        }
        const QString cod = QString::number(codigo);

        if (!novo) {
            // A changed birth date: the person's birthday entry goes (on whatever day it
            // stands) and the agenda enters the new one on its next opening. A person loaded
            // without a birth date always runs the step (the empty box differs from any
            // earlier date).
            if (Data_Anterior.isEmpty() || Txt_Nasc->text() != Data_Anterior) {
                base.query(QStringLiteral("SP_Exclui_NASC_MARCADO")).setText(QStringLiteral("Pcod"), cod).execute();
                base.query(QStringLiteral("SP_Atualiza_NASC_desmarca")).setText(QStringLiteral("Pcod"), cod).execute();
            }
            // A changed profession: its day entries go likewise.
            if (Cbo_Profissao->currentText() != Profissao_Anterior) {
                base.query(QStringLiteral("SP_Atualiza_Prof_desmarca")).setText(QStringLiteral("Pcod"), cod).execute();
                base.query(QStringLiteral("SP_EXCLUI_AGENDA")).setText(QStringLiteral("Pcod"), cod).execute();
            }
        }

        // Vote status: shown by the one visible button.
        int tipo = 0;
        // isHidden() is used because isVisible() would be false for all four buttons whenever
        // another tab is in front. The former tells which button mostrarVoto has put away,
        // whatever tab is showing. If none of the three is showing, the status is 0, open.
        if (!Cmd_certo->isHidden())
            tipo = 2;
        else if (!Cmd_nao->isHidden())
            tipo = 3;
        else if (!Cmd_incerto->isHidden())
            tipo = 1;
        if (novo) {
            base.query(QStringLiteral("SP_Incert_SIT_VOTO"))
                .setText(QStringLiteral("PID"), cod)
                .setText(QStringLiteral("pObs"), Obs_Voto)
                .setInt(QStringLiteral("ptipo_voto"), tipo)
                .execute();
        } else {
            // The update writes the remark as well as the status, and this window does not show
            // the remark. It is therefore read first and written back unchanged, or each save
            // would lose it.
            QString obs;
            db::Recordset v = base.query(QStringLiteral("SP_LISTA_SIT_VOTO")).setText(QStringLiteral("pId_Eleitor"), cod).open();
            if (!v.EOF_())
                obs = v.text(QStringLiteral("Obs"));
            base.query(QStringLiteral("SP_Update_SIT_VOTO"))
                .setText(QStringLiteral("PID"), cod)
                .setText(QStringLiteral("pObs"), obs)
                .setInt(QStringLiteral("ptipo_voto"), tipo)
                .execute();
        }
        // Social data, dependants and assets go under the saved person's own code, with
        // the person's row: a failure in any of them leaves nothing written.
        gravarAbas(base, codigo);
        tx->commit();
        tx.reset();
        // The photo lives in its own file: it is written once the person is stored, and a
        // photo file that is missing, locked or unreadable is reported on its own.
        try {
            // A null pointer means there is no photo change to write. The window itself is passed
            // in, so this has to run before limpar puts the placeholder back in the picture box.
            // The inner catch keeps a photo error from reaching the outer one, whose message says
            // that nothing was stored.
            if (std::unique_ptr<foto::AlteracaoFoto> novaFoto = foto::prepararGravacao(this, codigo))
                novaFoto->commit();
        } catch (const std::exception &e) {
            ui::msgBox(QStringLiteral("O cadastro foi gravado, mas a foto não pôde ser gravada.\n")
                           + QString::fromUtf8(e.what()),
                       ui::Icone::Critico);
        }

        // The main window's place lists take the saved values in; they are not read again.
        if (auto *p = Frm_Principal::instancia())
            p->Atualiza_Listas(bairro, cidade, texto(txt_Natural));
        ui::msgBox(novo ? QStringLiteral("Cadastrado com Sucesso !!!") : QStringLiteral("Alterado com Sucesso !!!"),
                   ui::Icone::Nenhum, QStringLiteral("Código: ") + cod);
        limpar();
        ui::Foca_Controle(Txt_Nome);
        return true;
    } catch (const std::exception &e) {
        // An exception destroys tx while the stack unwinds, before this handler runs, so the
        // uncommitted changes are already undone when the message opens.
        ui::msgBox(QStringLiteral("Não foi possível gravar o cadastro; nada foi gravado.\n") + QString::fromUtf8(e.what()),
                   ui::Icone::Critico);
        return false;
    }
}

// Deletes the loaded person after checking permission, asking the user and making sure nobody is
// linked to the record. The dependent rows go first and the person's row last, in one transaction;
// the photo follows after the commit. It returns true only if the person was deleted.
bool Frm_Eleitor::excluir()
{
    // Both are required: a code still in the box and a person actually loaded. The delete itself
    // goes by codigo_, not by the text.
    if (texto(Txtcod).trimmed().isEmpty() || codigo_ == 0)
        return false;
    if (!Verifica_Permissao(QStringLiteral("AUT_Cad_Exc")))
        return false;
    if (ui::msgBox(QStringLiteral("Deseja Realmente Excluir o Registro?"), ui::Icone::Pergunta,
                   QStringLiteral("Exclusão"), ui::Botoes::SimNao)
        != ui::Resposta::Sim) {
        ui::Foca_Controle(Txt_Nome);
        return false;
    }
    const QString cod = QString::number(codigo_);
    try {
        db::Database &base = Db_Principal();
        db::Recordset vinc = base.query(QStringLiteral("SP_CONSULTA_VINCULO_CABO_PAR"))
                                 .setText(QStringLiteral("Peleitor"), cod)
                                 .open();
        // One row is enough to refuse the delete. Its name is shown so that the user knows which
        // record to change first.
        if (!vinc.EOF_()) {
            ui::msgBox(QStringLiteral("Este eleitor esta relacionado com o eleitor ") + vinc.text(QStringLiteral("Nome"))
                           + QLatin1Char('\r') + QStringLiteral("Não sera possível excluir este eleitor"),
                       ui::Icone::Informacao);
            return false;
        }
        std::optional<db::Transaction> tx(std::in_place, base);
        // The person's vote status, social data, dependants, assets and automatic agenda
        // entries go with the row; they are removed here as well so nothing depends on that.
        base.query(QStringLiteral("SP_Exclui_NASC_MARCADO")).setText(QStringLiteral("Pcod"), cod).execute(db::WriteMode::FailOnError);
        base.query(QStringLiteral("SP_EXCLUI_AGENDA")).setText(QStringLiteral("Pcod"), cod).execute(db::WriteMode::FailOnError);
        base.query(QStringLiteral("SP_EXCLUI_SIT_VOTO")).setText(QStringLiteral("pId_Eleitor"), cod).execute(db::WriteMode::FailOnError);
        base.query(QStringLiteral("SP_EXC_DEP")).setText(QStringLiteral("pCod_Eleitor"), cod).execute(db::WriteMode::FailOnError);
        base.query(QStringLiteral("SP_EXC_BENS")).setText(QStringLiteral("pCod_Eleitor"), cod).execute(db::WriteMode::FailOnError);
        const db::WriteResult r = base.query(QStringLiteral("SP_EXCLUI_ELEITOR"))
                                      .setText(QStringLiteral("Peleitor"), cod)
                                      .execute(db::WriteMode::FailOnError);
        // The earlier deletes may have succeeded although the person's row was already gone.
        // Ending the transaction without a commit takes them back, which is what makes the message
        // true.
        if (r.rowsChanged == 0) {
            tx.reset();
            ui::msgBox(QStringLiteral("Este eleitor não existe mais na base de dados; nada foi excluído."),
                       ui::Icone::Critico);
            limpar();
            return false;
        }
        tx->commit();
        tx.reset();
        // The photo goes with the person, from its own file: a photo file that cannot be
        // opened or written keeps the person's delete and is reported on its own.
        try {
            // codigo_ still holds the deleted person's key here; the limpar call at the end sets
            // it to 0, so the photo has to be removed before that.
            if (QFile::exists(bases().Caminho_Foto))  // no photo file: no photo to remove
                foto::excluir(codigo_);
        } catch (const std::exception &e) {
            ui::msgBox(QStringLiteral("O eleitor foi excluído, mas a foto não pôde ser excluída.\n")
                           + QString::fromUtf8(e.what()),
                       ui::Icone::Critico);
        }
    } catch (const std::exception &e) {
        ui::msgBox(QStringLiteral("Não foi possível excluir o eleitor; nada foi excluído.\n") + QString::fromUtf8(e.what()),
                   ui::Icone::Critico);
        return false;
    }
    limpar();
    ui::Foca_Controle(Txt_Nome);
    return true;
}

}  // namespace jov::registry
