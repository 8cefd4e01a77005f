/*
 * Decides where print jobs go and opens one surface per job. destino() returns the installed
 * destination, or the system's when there is none. Both destinations set up the QPrinter
 * completely before paraImpressora(), because that call starts painting, and turn a surface that
 * did not open into null with a message.
 */
#include "Trabalhos.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

namespace jov::print {

namespace {

class DestinoSistema : public DestinoImpressao {
public:
    std::unique_ptr<SuperficieQPrinter> novoTrabalho(const OpcoesTrabalho &o, QString *erro) override
    {
        auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // An unknown name is ignored, which leaves the printer that QPrinter picked by itself.
        if (!o.impressora.isEmpty() && QPrinterInfo::availablePrinterNames().contains(o.impressora))
            p->setPrinterName(o.impressora);
        if (p->printerName().isEmpty()) {
            if (erro)
                *erro = QStringLiteral("Nenhuma impressora instalada");
            return nullptr;
        }
        p->setPageOrientation(o.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Zero keeps the resolution QPrinter chose.
        if (o.qualidade != 0)
            p->setResolution(resolucaoDaQualidade(o.qualidade));
        p->setDocName(o.documento.isEmpty() ? QStringLiteral("JOV") : o.documento);
        auto s = SuperficieQPrinter::paraImpressora(std::move(p));
        if (!s->ativa()) {
            if (erro)
                *erro = QStringLiteral("A impressora não aceitou o trabalho");
            return nullptr;
        }
        return s;
    }
};

DestinoImpressao *g_destino = nullptr;

}  // namespace

QStringList DestinoImpressao::impressoras() const { return QPrinterInfo::availablePrinterNames(); }
QString DestinoImpressao::impressoraPadrao() const { return QPrinterInfo::defaultPrinterName(); }

DestinoImpressao &destino()
{
    static DestinoSistema sistema;
    return g_destino ? *g_destino : sistema;
}

void definirDestino(DestinoImpressao *d) { g_destino = d; }

int resolucaoDaQualidade(int qualidade)
{
    switch (qualidade) {
    case -1: return 150;
    case -2: return 300;
    case -3: return 600;
    case -4: return 1200;
    }
    return 600;
}

DestinoPdf::DestinoPdf(QString base, QStringList impressoras) : base_(std::move(base)), nomes_(std::move(impressoras))
{
    definirDestino(this);
}

DestinoPdf::~DestinoPdf()
{
    // Another destination may have been installed since, and it must stay in force.
    if (g_destino == this)
        definirDestino(nullptr);
}

std::unique_ptr<SuperficieQPrinter> DestinoPdf::novoTrabalho(const OpcoesTrabalho &o, QString *erro)
{
    // Stored before the failure check, so refused jobs are recorded too.
    trabalhos << o;
    if (falhar) {
        if (erro)
            *erro = QStringLiteral("A impressora não aceitou o trabalho");
        return nullptr;
    }
    // Counts the files opened so far: after two, the next ends in _003.pdf. A job that fails to
    // open uses up no number.
    const QString arquivo = base_ + QStringLiteral("_%1.pdf").arg(arquivos.size() + 1, 3, 10, QLatin1Char('0'));
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(arquivo);
    p->setPageSize(QPageSize(QPageSize::A4));
    p->setPageOrientation(o.paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    // Puts the origin at the paper's corner instead of the printable area's.
    p->setFullPage(true);
    auto s = SuperficieQPrinter::paraImpressora(std::move(p));
    if (!s->ativa()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar ") + arquivo;
        return nullptr;
    }
    arquivos << arquivo;
    return s;
}

}  // namespace jov::print
