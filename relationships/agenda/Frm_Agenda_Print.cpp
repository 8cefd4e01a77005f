/*
 * Asks for one date or a period and sends the agenda to one of two report layouts. The radio
 * buttons choose the mode, and escolherData and escolherPeriodo keep the date fields in step with
 * it. imprimir reads the checked button, validates the dates that mode needs, builds the title and
 * passes the dates as text to reports::imprimir.
 */
#include "Frm_Agenda_Print.h"

#include "Frm_Agenda.h"
#include "RelacoesComum.h"
#include "checks/Verificacoes.h"
#include "motor/Relatorios.h"
#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Relogio.h"
#include "ui/Teclas.h"
#include "ui/Tessid.h"

#include <QGridLayout>
#include <algorithm>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace jov::relationships {

namespace {

const QString kAtual = QStringLiteral("Agenda_PEGA_ATUAL_Grouping");
const QString kTodos = QStringLiteral("Agenda_PEGA_TODOS_Grouping");

// Sets both text roles, so the caption takes the colour whichever of them the style draws it with;
// the rest of the palette is kept.
void corLegenda(QWidget *w, quint32 cor)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ui::corVB(cor));
    p.setColor(QPalette::ButtonText, ui::corVB(cor));
    w->setPalette(p);
}

}  // namespace

Frm_Agenda_Print::Frm_Agenda_Print(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Frm_Agenda_Print"));
    setWindowTitle(QStringLiteral("Impressão de agenda"));
    // A fixed dialog border, kept out of the task bar.
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(ui::twips(3720), ui::twips(3180));

    // The designed size holds its captions at a point below the program's usual size.
    QFont fonte = font();
    // This is an upper limit, not a fixed size: 9 points become 8, while 7 stay 7.
    fonte.setPointSizeF(std::min<qreal>(fonte.pointSizeF(), 8));
    setFont(fonte);

    auto *lay = new QVBoxLayout(this);
    lay->setContentsMargins(6, 6, 6, 6);
    OptionButton1 = new QRadioButton(QStringLiteral("Deseja imprimir a agenda nesta data:"), this);
    OptionButton1->setObjectName(QStringLiteral("OptionButton1"));
    // setChecked does not emit clicked, so escolherData does not run on opening. The constructor
    // sets up the same state by hand: the period fields disabled, today's date filled in and
    // focused.
    OptionButton1->setChecked(true);
    lay->addWidget(OptionButton1);
    txt_data_Atual = new ui::Tessid(this);
    txt_data_Atual->setObjectName(QStringLiteral("txt_data_Atual"));
    txt_data_Atual->setFixedWidth(ui::twips(1300));
    lay->addWidget(txt_data_Atual);
    OptionButton2 = new QRadioButton(QStringLiteral("ou no período:"), this);
    OptionButton2->setObjectName(QStringLiteral("OptionButton2"));
    lay->addWidget(OptionButton2);
    auto *periodo = new QHBoxLayout;
    Txt_DT_1 = new ui::Tessid(this);
    Txt_DT_1->setObjectName(QStringLiteral("Txt_DT_1"));
    Txt_DT_2 = new ui::Tessid(this);
    Txt_DT_2->setObjectName(QStringLiteral("Txt_DT_2"));
    periodo->addWidget(Txt_DT_1);
    periodo->addWidget(new QLabel(QStringLiteral("A"), this));
    periodo->addWidget(Txt_DT_2);
    lay->addLayout(periodo);
    Txt_DT_1->setEnabled(false);
    Txt_DT_2->setEnabled(false);
    Check1 = new CaixaMarcacao(QStringLiteral("NÃO listas datas comemorativas"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    corLegenda(Check1, 0x808080);
    lay->addWidget(Check1);
    auto *botoes = new QHBoxLayout;
    Bt_Imprimir = ui::botaoLegenda(this, QStringLiteral("Bt_Imprimir"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), QStyle::SP_FileDialogDetailedView);
    cmd_Sair = ui::botaoLegenda(this, QStringLiteral("cmd_Sair"), QStringLiteral("Sair"), QStringLiteral("Sair (ESC)"), QStyle::SP_DialogCloseButton);
    botoes->addStretch();
    botoes->addWidget(Bt_Imprimir);
    botoes->addWidget(cmd_Sair);
    lay->addLayout(botoes);

    connect(OptionButton1, &QRadioButton::clicked, this, [this] { escolherData(); });
    connect(OptionButton2, &QRadioButton::clicked, this, [this] { escolherPeriodo(); });
    connect(Check1, &CaixaMarcacao::soltouMouse, this, [this] { marcacaoSolta(); });
    connect(Bt_Imprimir, &ui::QuindleButton::clicked, this, [this] { imprimir(); });
    connect(cmd_Sair, &ui::QuindleButton::clicked, this, &QDialog::close);

    // Enter walks the fields, Esc closes; nothing else.
    ui::EsquemaTeclas::instalar(this, ui::Teclas::padrao(this));

    ui::Centraliza_Form(this);
    txt_data_Atual->setData(ui::hoje());
    ui::Foca_Controle(txt_data_Atual);
}

// Empties the single date and opens the two period fields. Checking the button changes nothing
// after a click, but keeps the state right when the method is called from code.
void Frm_Agenda_Print::escolherPeriodo()
{
    OptionButton2->setChecked(true);
    txt_data_Atual->limpar();
    Txt_DT_1->setEnabled(true);
    Txt_DT_2->setEnabled(true);
    ui::Foca_Controle(Txt_DT_1);
}

// Puts today in the single date, over whatever was typed there, and locks the period fields. Their
// content stays, but imprimir does not read it while OptionButton1 is checked.
void Frm_Agenda_Print::escolherData()
{
    OptionButton1->setChecked(true);
    txt_data_Atual->setData(ui::hoje());
    Txt_DT_1->setEnabled(false);
    Txt_DT_2->setEnabled(false);
    ui::Foca_Controle(txt_data_Atual);
}

// Makes the caption follow the tick: bold and in a second colour when ticked, otherwise plain and
// in the grey set by the constructor.
void Frm_Agenda_Print::marcacaoSolta()
{
    corLegenda(Check1, Check1->isChecked() ? 0x80 : 0x808080);
    QFont f = Check1->font();
    f.setBold(Check1->isChecked());
    Check1->setFont(f);
}

bool Frm_Agenda_Print::imprimir()
{
    // Both are closed before the fields are checked, so this happens even when the request is then
    // refused.
    reports::DE::fechar(kAtual);
    reports::DE::fechar(kTodos);
    // An empty field gets its own message and the focus; a filled one is left to the verdict of
    // Valida_Data.
    auto preenchida = [](ui::Tessid *campo, const QString &mensagem) {
        if (campo->vazia()) {
            ui::msgBox(mensagem, ui::Icone::Critico);
            ui::Foca_Controle(campo);
            return false;
        }
        return Valida_Data(campo);
    };
    QDate de, ate;
    QString titulo = QStringLiteral("Agenda - ");
    if (OptionButton1->isChecked()) {
        if (!preenchida(txt_data_Atual, QStringLiteral("Favor preencher a data")))
            return false;
        // A single date is treated as a period with equal ends, so one call below serves both
        // modes.
        de = ate = txt_data_Atual->data();
        // The locale is fixed, so the weekday is in Brazilian Portuguese even on a system set to
        // another language: a Monday gives "Agenda - segunda-feira".
        titulo += QLocale(QLocale::Portuguese, QLocale::Brazil).dayName(de.dayOfWeek(), QLocale::LongFormat);
    } else {
        if (!preenchida(Txt_DT_1, QStringLiteral("Favor preencher a data inicial")))
            return false;
        if (!preenchida(Txt_DT_2, QStringLiteral("Favor preencher a data final")))
            return false;
        de = Txt_DT_1->data();
        ate = Txt_DT_2->data();
        titulo += de.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ") + ate.toString(QStringLiteral("dd/MM/yyyy"));
    }
    // The ticked box, whose caption asks for no commemorative dates, selects Dr_Agenda_1.
    const QString layout = Check1->isChecked() ? QStringLiteral("Dr_Agenda_1") : QStringLiteral("Dr_Agenda_2");
    // The values carry no names, so their order counts: first day, last day, year. For the single
    // date 07/03/2025 they are 07/03, 07/03 and 2025.
    return reports::imprimir(layout,
                             {de.toString(QStringLiteral("dd/MM")), ate.toString(QStringLiteral("dd/MM")),
                              de.toString(QStringLiteral("yyyy"))},
                             [&](reports::Relatorio &r) { r.titulo(titulo); });
}

JOV_REGISTRA_JANELA(Frm_Agenda_Print);

}  // namespace jov::relationships
