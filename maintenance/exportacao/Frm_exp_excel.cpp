/*
 * Window that copies one table of the main database into an .xls workbook. The constructor builds
 * the controls and, last of all, opens the connection and fills the combo with the offered tables
 * that the database really has. Two lists run in step: the combo shows the offered spelling,
 * reais_ holds the database's own, and tabelaEscolhida links them by index. exportar checks
 * target, table and database file, then hands over to exportarTabela, whose progress callback
 * pumps events; trabalhando_ is what stops a second export or a close during that time.
 */
#include "Frm_exp_excel.h"

#include "Exportacao.h"
#include "download/InstalacaoCep.h"
#include "backup/JanelasBackup.h"
#include "db/Base.h"
#include "db/Database.h"
#include "ui/Formularios.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/QuindleButton.h"
#include "ui/Teclas.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace jov::manutencao {

JOV_REGISTRA_JANELA(Frm_exp_excel);

namespace {

QString comBarra(const QString &pasta)
{
    return pasta.endsWith(QLatin1Char('/')) || pasta.endsWith(QLatin1Char('\\')) ? pasta
                                                                                  : pasta + QDir::separator();
}

}  // namespace

Frm_exp_excel::Frm_exp_excel(QWidget *parent) : QDialog(parent)
{
    ui::prepararJanela(this, QStringLiteral("Frm_exp_excel"), QStringLiteral("Exportação de dados para tabelas EXCEL"));

    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 6);
    auto *faixa = new QWidget(this);
    faixa->setObjectName(QStringLiteral("Picture1"));
    faixa->setAutoFillBackground(true);
    QPalette pf = faixa->palette();
    pf.setColor(QPalette::Window, QColor(0x00, 0x33, 0x66));
    pf.setColor(QPalette::WindowText, Qt::white);
    faixa->setPalette(pf);
    auto *vf = new QVBoxLayout(faixa);
    lblTitulo = new QLabel(QStringLiteral("Exportação dados para tabelas EXCEL"), faixa);
    lblTitulo->setObjectName(QStringLiteral("Label3"));
    QFont ft = lblTitulo->font();
    ft.setBold(true);
    ft.setPointSizeF(ft.pointSizeF() * 1.3);
    lblTitulo->setFont(ft);
    lblDica = new QLabel(QStringLiteral("Selecione a tabela desejada e destino do arquivo, e clique em exportar."), faixa);
    lblDica->setObjectName(QStringLiteral("Label4"));
    lblDica->setWordWrap(true);
    vf->addWidget(lblTitulo);
    vf->addWidget(lblDica);
    v->addWidget(faixa);

    auto *g = new QGridLayout;
    g->setContentsMargins(10, 6, 10, 0);
    auto *l1 = new QLabel(QStringLiteral("Tabela:"), this);
    l1->setObjectName(QStringLiteral("Label1"));
    g->addWidget(l1, 0, 0, 1, 2);
    cboExportTables1 = new QComboBox(this);
    cboExportTables1->setObjectName(QStringLiteral("cboExportTables1"));
    cboExportTables1->setEditable(true);
    // Typed text never becomes an item, so item i of the combo keeps matching reais_[i].
    cboExportTables1->setInsertPolicy(QComboBox::NoInsert);
    g->addWidget(cboExportTables1, 1, 0, 1, 2);
    auto *l2 = new QLabel(QStringLiteral("Destino:"), this);
    l2->setObjectName(QStringLiteral("Label2"));
    g->addWidget(l2, 2, 0, 1, 2);
    txtExcelTargetSpec = new QLineEdit(this);
    txtExcelTargetSpec->setObjectName(QStringLiteral("txtExcelTargetSpec"));
    g->addWidget(txtExcelTargetSpec, 3, 0);
    cmdDestino = new QPushButton(QStringLiteral("..."), this);
    cmdDestino->setObjectName(QStringLiteral("cmdDestino"));
    // Push buttons in a QDialog are auto-default; without this, Enter in a field would press one
    // of them.
    cmdDestino->setAutoDefault(false);
    cmdDestino->setFixedWidth(32);
    g->addWidget(cmdDestino, 3, 1);
    g->setColumnStretch(0, 1);
    v->addLayout(g);

    auto *h = new QHBoxLayout;
    h->setContentsMargins(10, 6, 10, 0);
    cmdExportar = new QPushButton(QStringLiteral("Exportar"), this);
    cmdExportar->setObjectName(QStringLiteral("cmdExportar"));
    cmdExportar->setAutoDefault(false);
    cmdfim = new ui::QuindleButton(this);
    cmdfim->setObjectName(QStringLiteral("cmdfim"));
    cmdfim->setToolTip(QStringLiteral("Sair (ESC)"));
    cmdfim->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    cmdfim->setIconSize(QSize(24, 24));
    cmdfim->setFixedSize(40, 36);
    cmdfim->setAutoDefault(false);
    h->addStretch(1);
    h->addWidget(cmdExportar);
    h->addWidget(cmdfim);
    v->addLayout(h);
    v->addStretch(1);

    StatusBar1 = new QLabel(this);
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    StatusBar1->setFrameShape(QFrame::Panel);
    StatusBar1->setFrameShadow(QFrame::Sunken);
    StatusBar1->setAutoFillBackground(true);
    StatusBar1->setMinimumHeight(22);
    QPalette ps = StatusBar1->palette();
    ps.setColor(QPalette::Window, Qt::black);
    StatusBar1->setPalette(ps);
    v->addWidget(StatusBar1);

    connect(cmdDestino, &QPushButton::clicked, this, &Frm_exp_excel::escolherDestino);
    connect(cmdExportar, &QPushButton::clicked, this, &Frm_exp_excel::exportar);
    connect(cmdfim, &QPushButton::clicked, this, &Frm_exp_excel::sair);
    ui::Teclas t = ui::Teclas::padrao(this);
    // Esc takes the same way out as the exit button, so it is refused too while an export runs.
    t.esc = [this] {
        sair();
        return true;
    };
    ui::EsquemaTeclas::instalar(this, t);
    setFixedSize(ui::twips(6600), sizeHint().height());
    ui::Centraliza_Form(this);

    // Comes last because it fills the combo; its messages can appear before the window itself is
    // shown.
    abrirConexao();
}

Frm_exp_excel::~Frm_exp_excel() = default;

void Frm_exp_excel::status(const QString &texto, const QColor &cor)
{
    QPalette p = StatusBar1->palette();
    p.setColor(QPalette::WindowText, cor);
    StatusBar1->setPalette(p);
    StatusBar1->setText(texto);
}

// Fills the combo and reais_ in step. On a failure, or when no offered table is found, conexao_
// stays null and exportar then refuses to run.
void Frm_exp_excel::abrirConexao()
{
    const QString fonte = bases().Caminho_Base;
    QFile f(fonte);
    // Opening the file by hand first lets a missing or unreadable database be reported by its
    // path, apart from the errors the database layer raises.
    if (fonte.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        ui::msgBox(fonte + QStringLiteral(" Não encontrado"));
        return;
    }
    f.close();
    QStringList nomes;
    {
        ui::Ampulheta a;
        try {
            conexao_ = db::Database::open(fonte, senhaBase(), db::OpenOptions{true, 5000});
            db::Recordset rs = conexao_->openSql(
                QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name COLLATE NOCASE"));
            for (; !rs.eof(); rs.MoveNext()) {
                const QString nome = rs.text(QStringLiteral("name"));
                const QString alto = nome.toUpper();
                if (alto.startsWith(QLatin1String("MSYS")) || alto.startsWith(QLatin1String("SWITCHBOARD")))
                    continue;
                // Names are matched without regard to case: a table stored as CLIENTES and offered
                // as Clientes puts Clientes in the combo and CLIENTES in reais_.
                for (const QString &oferecida : tabelasExportaveis())
                    if (oferecida.compare(nome, Qt::CaseInsensitive) == 0) {
                        nomes << oferecida;
                        reais_ << nome;
                    }
            }
        } catch (const db::DbError &e) {
            conexao_.reset();
            reais_.clear();
            nomes.clear();
            // The wait cursor is lifted while the message is up and set again after it, so that
            // `a` finds an override cursor to undo when it leaves scope.
            QApplication::restoreOverrideCursor();
            ui::msgBox(QStringLiteral("Não foi possível abrir a base de dados: ") + e.message(), ui::Icone::Critico);
            QApplication::setOverrideCursor(Qt::WaitCursor);
            return;
        }
    }
    cboExportTables1->addItems(nomes);
    if (!nomes.isEmpty()) {
        cboExportTables1->setCurrentIndex(nomes.size() > 1 ? 1 : 0);
    } else {
        conexao_.reset();
        ui::msgBox(QStringLiteral("A tabela selecionada não tem nenhum registro"));
    }
}

// The combo is editable, so the text is trimmed and looked up without regard to case. Returns the
// listed spelling, or an empty string if nothing matches; `real`, which may be null, is written
// only on a match.
QString Frm_exp_excel::tabelaEscolhida(QString *real) const
{
    const QString texto = cboExportTables1->currentText().trimmed();
    if (texto.isEmpty())
        return {};
    for (int i = 0; i < cboExportTables1->count(); ++i)
        if (cboExportTables1->itemText(i).compare(texto, Qt::CaseInsensitive) == 0) {
            if (real)
                *real = reais_.value(i);
            return cboExportTables1->itemText(i);
        }
    return {};
}

// An empty folder leaves the target as it was. Otherwise the whole field is replaced: folder
// /dados with table Clientes gives /dados/Clientes.xls. Text that matches no listed table is used
// as typed.
void Frm_exp_excel::escolherDestino()
{
    const QString pasta = frm_sel_path::escolher();
    if (pasta.isEmpty())
        return;
    const QString listada = tabelaEscolhida(nullptr);
    txtExcelTargetSpec->setText(comBarra(pasta) + (listada.isEmpty() ? cboExportTables1->currentText() : listada)
                                + QStringLiteral(".xls"));
}

// Nothing is written until every check has passed: target given, table known, database reachable,
// target not a system database, overwrite agreed. The result is collected in `r` and reported only
// after the wait cursor is gone.
void Frm_exp_excel::exportar()
{
    if (trabalhando_)
        return;
    const QString alvo = txtExcelTargetSpec->text().trimmed();
    if (alvo.isEmpty())
        return;
    QString real;
    const QString tabela = tabelaEscolhida(&real);
    if (tabela.isEmpty() || real.isEmpty()) {
        ui::msgBox(QStringLiteral("Favor escolher tabela para exportação"), ui::Icone::Informacao);
        ui::Foca_Controle(cboExportTables1);
        return;
    }
    {
        // The database file may have gone since the window opened, so it is probed again; f closes
        // at the end of this block, before the export.
        QFile f(bases().Caminho_Base);
        if (!f.open(QIODevice::ReadOnly) || !conexao_) {
            ui::msgBox(QStringLiteral("Base de dados não encontrada"));
            return;
        }
    }
    // Comes before the overwrite question, so a system database cannot be replaced by answering
    // yes.
    if (ehBaseDoSistema(alvo)) {
        ui::msgBox(QStringLiteral("O destino não pode ser uma base de dados do sistema (jov.mdb, foto.mdb ou CEP.mdb):\n")
                       + alvo,
                   ui::Icone::Critico);
        return;
    }
    if (QFileInfo::exists(alvo)
        && ui::msgBox(QStringLiteral("Arquivo já existente.  Deseja Substituir?"), ui::Icone::Pergunta, QString(),
                      ui::Botoes::SimNao)
               != ui::Resposta::Sim)
        return;

    trabalhando_ = true;
    ResultadoExportacao r;
    {
        ui::Ampulheta a;
        bool temLinhas = false;
        QString erro;
        try {
            // The name goes inside double quotes, so a quote within it is doubled: a"b becomes
            // "a""b". LIMIT 1 is enough to tell an empty table from a filled one without counting
            // it.
            QString nome = real;
            nome.replace(QLatin1Char('"'), QLatin1String("\"\""));
            temLinhas = conexao_->openSql(QStringLiteral("SELECT 1 FROM \"%1\" LIMIT 1").arg(nome)).RecordCount() > 0;
        } catch (const db::DbError &e) {
            erro = e.message();
        }
        if (!erro.isEmpty()) {
            r.erro = erro;
        } else if (!temLinhas) {
            r.vazia = true;
        } else {
            status(QStringLiteral("Aguarde .....Efetuando exportação da tabela..."), ui::corVB(0xFFFF));
            // Lets the status text be painted before the long work; user input stays queued, so no
            // click or key reaches the window meanwhile.
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            r = exportarTabela(*conexao_, real, tabela, alvo,
                               [] { QApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
        }
    }
    trabalhando_ = false;
    // Tested before ok, which is still false when the probe found no row; otherwise an empty table
    // would be reported as a failure.
    if (r.vazia) {
        StatusBar1->clear();
        ui::msgBox(QStringLiteral("A tabela selecionada não tem nenhum registro"));
        return;
    }
    if (!r.ok) {
        status(QStringLiteral("Não foi possível exportar a tabela."), ui::corVB(0x0000FF));
        ui::msgBox(QStringLiteral("Não foi possível exportar a tabela: ") + r.erro, ui::Icone::Critico);
        return;
    }
    status(QStringLiteral("Exportação concluída com sucesso."), ui::corVB(0x8000));
    QString msg = QStringLiteral("Tabela expoxtada para ") + alvo;
    if (r.planilhas > 1)
        msg += QStringLiteral(" (%1 planilhas)").arg(r.planilhas);
    if (r.textosCortados > 0)
        msg += QStringLiteral("\n%1 texto(s) cortado(s) no limite de 32767 caracteres de uma célula.").arg(r.textosCortados);
    ui::msgBox(msg, ui::Icone::Informacao, QStringLiteral("Sucesso"));
}

// Way out for the button and Esc. During an export conexao_ is in use by exportarTabela, so it
// must not be released.
void Frm_exp_excel::sair()
{
    if (trabalhando_)
        return;
    conexao_.reset();
    reject();
}

// Closing from the title bar comes here and not through sair, so the same guard and the same
// release are repeated; an ignored event keeps the window open.
void Frm_exp_excel::closeEvent(QCloseEvent *e)
{
    if (trabalhando_) {
        e->ignore();
        return;
    }
    conexao_.reset();
    QDialog::closeEvent(e);
}

}  // namespace jov::manutencao
