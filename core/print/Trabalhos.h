#pragma once
// Print jobs with an explicit boundary: each job is one document sent to the printer (or,
// for PDF output, one numbered file), started and ended by its caller.
//
//   print::OpcoesTrabalho o;  o.impressora = nome;  o.paisagem = true;  o.qualidade = -2;
//   auto job = print::destino().novoTrabalho(o, &erro);   // null: the reason is in erro
//   ... draw on *job (character cells, or centimetres through pintorCm) ...
//   if (!job->terminar()) ...                               // the job failed
//
// Tests install DestinoPdf, which writes job 1 to <base>_001.pdf, job 2 to <base>_002.pdf...
#include "SuperficieQPrinter.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace jov::print {

struct OpcoesTrabalho {
    QString impressora;    // device name; empty or unknown: the default printer
    bool paisagem = false;
    int qualidade = 0;     // -1 draft, -2 low, -3 medium, -4 high, 0 the printer's own
    QString documento;     // the job's name in the printer's queue
};

class DestinoImpressao {
public:
    virtual ~DestinoImpressao() = default;
    // A surface for one job; null when the device cannot be opened (erro says why).
    virtual std::unique_ptr<SuperficieQPrinter> novoTrabalho(const OpcoesTrabalho &o, QString *erro) = 0;
    // The installed printers' device names, and the default one.
    virtual QStringList impressoras() const;
    virtual QString impressoraPadrao() const;
};

// The destination in use: the system's printers unless a test installed another.
DestinoImpressao &destino();
void definirDestino(DestinoImpressao *d);  // not owned; nullptr restores the system's

// The resolution a print quality stands for (dots per inch).
int resolucaoDaQualidade(int qualidade);

// Numbered PDF files, one per job; installs itself while it lives.
class DestinoPdf : public DestinoImpressao {
public:
    explicit DestinoPdf(QString base, QStringList impressoras = {QStringLiteral("PDF")});
    ~DestinoPdf() override;
    std::unique_ptr<SuperficieQPrinter> novoTrabalho(const OpcoesTrabalho &o, QString *erro) override;
    QStringList impressoras() const override { return nomes_; }
    QString impressoraPadrao() const override { return nomes_.value(0); }

    QStringList arquivos;            // one per job, in order
    QList<OpcoesTrabalho> trabalhos; // the options each job asked for
    bool falhar = false;             // every job fails to open (a printer that refuses)

private:
    QString base_;
    QStringList nomes_;
};

}  // namespace jov::print
