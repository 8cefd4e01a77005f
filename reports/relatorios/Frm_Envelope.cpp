/*
 * Shows the print settings for envelopes and sends the recipients out, one print job per person.
 * The caller hands over the marked rows through definirLista() before imprimir() runs; the click
 * on SSCommand1 then takes the list, the flag for the birth date and the current settings. The two
 * scroll bars feed the labels beside them, and imprimir() reads the positions back from those
 * labels, so label and bar have to stay in step. The first job that fails ends the run, and the
 * message tells how many envelopes went out before it.
 */
#include "Frm_Envelope.h"

#include "print/Impressao.h"
#include "print/Trabalhos.h"
#include "ui/Formularios.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

namespace jov::reports::relatorios {

Frm_Envelope::Frm_Envelope(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_Envelope"), QStringLiteral("Configuração da impressão"));
    setFixedSize(ui::twips(5460), ui::twips(3990));

    auto *g = new QGridLayout(this);
    auto *pergunta = new QLabel(QStringLiteral("Como os envelopes estão sendo colocados na impressora?"), this);
    pergunta->setWordWrap(true);
    g->addWidget(pergunta, 0, 0, 1, 4);
    Option3 = new QRadioButton(QStringLiteral("Horizontal"), this);
    Option3->setObjectName(QStringLiteral("Option3"));
    Option4 = new QRadioButton(QStringLiteral("Vertical"), this);
    Option4->setObjectName(QStringLiteral("Option4"));
    auto *grupo = new QButtonGroup(this);
    grupo->addButton(Option3);
    grupo->addButton(Option4);
    // Checked before toggled is connected further down, so this choice fires nothing; the call to
    // mostrarImagem() at the end of the constructor sets the first picture.
    Option4->setChecked(true);
    ImgHorizontal = new QLabel(this);
    ImgHorizontal->setObjectName(QStringLiteral("ImgHorizontal"));
    ImgHorizontal->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(32, 24));
    ImgVertical = new QLabel(this);
    ImgVertical->setObjectName(QStringLiteral("ImgVertical"));
    ImgVertical->setPixmap(style()->standardIcon(QStyle::SP_ArrowDown).pixmap(24, 32));
    g->addWidget(Option3, 1, 0);
    g->addWidget(Option4, 1, 1);
    g->addWidget(ImgHorizontal, 1, 2);
    g->addWidget(ImgVertical, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Tamanho da fonte:"), this), 2, 0);
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    for (const char *t : {"6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "18", "20"})
        Combo1->addItem(QLatin1String(t));
    g->addWidget(Combo1, 2, 1);
    // Builds one row: caption, bar from 0 to 200 and value label. The bar and label pointers come
    // in by reference, so the call fills the members HScroll1/Label1 or HScroll2/Label5.
    auto barra = [&](int linha, const QString &legenda, const char *nome, const char *rotulo, QScrollBar *&b, QLabel *&l) {
        g->addWidget(new QLabel(legenda, this), linha, 0);
        b = new QScrollBar(Qt::Horizontal, this);
        b->setObjectName(QLatin1String(nome));
        b->setRange(0, 200);
        b->setSingleStep(1);
        b->setValue(0);
        l = new QLabel(QStringLiteral("0"), this);
        l->setObjectName(QLatin1String(rotulo));
        g->addWidget(b, linha, 1, 1, 2);
        g->addWidget(l, linha, 3);
        QLabel *alvo = l;
        // The label starts at "0" like the bar and follows each change; imprimir() parses this
        // text, so it must stay a plain number.
        connect(b, &QScrollBar::valueChanged, this, [alvo](int v) { alvo->setText(QString::number(v)); });
    };
    barra(3, QStringLiteral("Margem a esquerda"), "HScroll1", "Label1", HScroll1, Label1);
    barra(4, QStringLiteral("Altura da impressão"), "HScroll2", "Label5", HScroll2, Label5);
    SSCommand1 = new ui::QuindleButton(QStringLiteral("Imprimir envelopes"), this);
    SSCommand1->setObjectName(QStringLiteral("SSCommand1"));
    SSCommand1->setAutoDefault(false);
    cmdfim = ui::botaoLegenda(this, QStringLiteral("cmdfim"), QString(), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    g->addWidget(SSCommand1, 5, 1, 1, 2);
    g->addWidget(cmdfim, 5, 3);

    // Watching Option3 alone is enough: the button group is exclusive, so choosing Option4 also
    // toggles Option3.
    connect(Option3, &QRadioButton::toggled, this, &Frm_Envelope::mostrarImagem);
    connect(SSCommand1, &ui::QuindleButton::clicked, this, [this] { imprimir(); });
    connect(cmdfim, &ui::QuindleButton::clicked, this, &QDialog::close);
    // The window has no key preview: only the exit button's Esc; Enter moves nothing.
    ui::Teclas teclas;
    // Only the esc entry is copied from the default keys; the rest of teclas stays as constructed.
    teclas.esc = ui::Teclas::padrao(this).esc;
    ui::EsquemaTeclas::instalar(this, teclas);

    ui::Centraliza_Form(this);
    Combo1->setCurrentText(QStringLiteral("10"));
    mostrarImagem();
}

// Replaces the whole list of an earlier call. The vector arrives by value and is moved in, so the
// dialog owns its rows and later changes to the grid do not reach them.
void Frm_Envelope::definirLista(std::vector<Destinatario> linhas, bool diaMes)
{
    linhas_ = std::move(linhas);
    diaMes_ = diaMes;
}

void Frm_Envelope::mostrarImagem()
{
    ImgHorizontal->setVisible(Option3->isChecked());
    ImgVertical->setVisible(!Option3->isChecked());
}

// Returns false as soon as a job cannot be created or finished; the remaining rows are not tried.
// Envelopes already finished stay printed, so a second run starts again from the first row.
bool Frm_Envelope::imprimir()
{
    // Everything is read before the first envelope goes out.
    const std::vector<Destinatario> linhas = linhas_;
    const bool diaMes = diaMes_;
    const int tamanho = Combo1->currentText().toInt();
    const double coluna = Label1->text().toDouble();
    const double altura = Label5->text().toDouble();
    print::OpcoesTrabalho o;
    o.paisagem = Option4->isChecked();
    o.qualidade = -2;
    o.documento = QStringLiteral("Envelope");

    QString falha;
    int impressos = 0;
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The job is created inside the loop, so each person gets a separate one. Both failures
        // leave by break instead of return, because the override cursor has to be restored after
        // the loop.
        for (const Destinatario &d : linhas) {
            QString erro;
            auto job = print::destino().novoTrabalho(o, &erro);
            if (!job) {
                falha = erro;
                break;
            }
            // The cell size is set before any text, since the positions below are counted in these
            // character cells and not in printer units.
            job->definirCelula(print::SuperficieQPrinter::kCelulaCaractereLargura,
                               print::SuperficieQPrinter::kCelulaCaractereAltura);
            // Each envelope takes the font adjustment of the printer it goes to.
            Ajuste_Fonte = ajusteFonteDe(job->nomeDispositivo());
            const QString arial = QStringLiteral("Arial");
            // Lines step down from altura. With altura 3 and diaMes set, the birth date goes at 3,
            // the name at 3.5, the address at 4.5, district and city at 5.5 and the postal code at
            // 6.5; without diaMes the name starts at 3 and the code ends at 6.
            double linha = altura;
            if (diaMes) {
                Imprime_Texto(*job, d.nascimento, linha, coluna, 6, false, false, false, arial);
                linha += 0.5;
            }
            Imprime_Texto(*job, d.nome, linha, coluna, tamanho, true, false, false, arial);
            linha += 1;
            Imprime_Texto(*job, d.endereco + QStringLiteral(" , "), linha, coluna, tamanho, false, true, false, arial);
            linha += 1;
            Imprime_Texto(*job, d.bairroCidade, linha, coluna, tamanho, false, true, false, arial);
            linha += 1;
            Imprime_Texto(*job, d.cep, linha, coluna, tamanho, false, true, false, arial);
            // Counted only after terminar() succeeds, so a refused envelope is not included in
            // impressos.
            if (!job->terminar()) {
                falha = QStringLiteral("A impressora não aceitou o envelope de ") + d.nome;
                break;
            }
            ++impressos;
        }
        QApplication::restoreOverrideCursor();
    }
    // A filled falha marks the failed run. With five rows and a refusal at the third, the message
    // says 2 de 5.
    if (!falha.isEmpty()) {
        ui::msgBox(QStringLiteral("Não foi possível imprimir os envelopes (%1 de %2 impressos):\n")
                       .arg(impressos).arg(linhas.size()) + falha,
                   ui::Icone::Critico);
        return false;
    }
    ui::msgBox(QStringLiteral("Aguarde sua Impressão ?"), ui::Icone::Informacao);
    return true;
}

}  // namespace jov::reports::relatorios
