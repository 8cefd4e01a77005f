/*
 * Drives the preview window without a user and measures the PDF it writes. A test class derives
 * from BaseRelatorios, whose SetUp gives it a new database, recorded messages, scripted dialogs
 * and a fixed date. imprimirParaPdf then prints a layout and returns the path, which the pdf
 * functions hand to an external tool and read back from its standard output.
 */
#pragma once
// Helpers of the report tests: fresh databases, the fixture layouts, and reading a written
// PDF back with poppler's tools.
#include "FreshDatabases.h"
#include "motor/Frm_Visualizacao.h"
#include "motor/Relatorios.h"
#include "db/Base.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"

#include <QLocale>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>

namespace jov::reports::teste {

// modo: "-layout" keeps the page's columns, "-raw" the order of drawing.
inline QString pdfTexto(const QString &arquivo, const QString &modo = QStringLiteral("-layout"))
{
    // The final "-" sends the text to standard output. If the tool cannot run, the result is an
    // empty string and the caller's own expectation fails.
    QProcess p;
    QStringList args{modo};
    args << arquivo << QStringLiteral("-");
    p.start(QStringLiteral("pdftotext"), args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Number of pictures drawn in the PDF.
inline int pdfImagens(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), arquivo});
    p.waitForFinished(30000);
    const QStringList linhas = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Five lines of output mean three pictures; empty output would give -2 and is raised to 0.
    return std::max(0, int(linhas.size()) - 2);  // two heading lines
}

inline int pdfPaginas(const QString &arquivo)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {arquivo});
    p.waitForFinished(30000);
    for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (l.startsWith(QLatin1String("Pages:")))
            return l.mid(6).trimmed().toInt();
    // No "Pages:" line was found, so -1 tells a failed reading from a real count.
    return -1;
}

inline Layout fixture(const QString &nome)
{
    return lerLayoutArquivo(QStringLiteral(JOV_REPORTS_FIXTURES "/") + nome + QStringLiteral(".json"));
}

class BaseRelatorios : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
        fresh = std::make_unique<jov::testing::FreshDatabases>(false);
        msgs = std::make_unique<ui::MensagensGravadas>();
        exibicao = std::make_unique<ui::ExibicaoRoteirizada>();
        relogio = std::make_unique<ui::RelogioFixo>(QDate(2026, 12, 26));
        // JOV_MANTER_PDF=1 keeps the written files to look at.
        if (qEnvironmentVariableIsSet("JOV_MANTER_PDF")) {
            saida.setAutoRemove(false);
            std::printf("PDF em %s\n", qPrintable(saida.path()));
        }
        Layouts::carregar();
        for (const char *n : {"Fx_Lista", "Fx_Grupos", "Fx_Contagem", "Fx_Filtrado", "Fx_Notas"})
            Layouts::adicionar(fixture(QString::fromLatin1(n)));
    }
    void TearDown() override
    {
        // Windows left open go before the connection they may use; the helpers then go in reverse
        // order of creation, the database last.
        for (QDialog *j : ui::Janelas::abertas())
            delete j;
        DE::fecharConexao();
        relogio.reset();
        exibicao.reset();
        msgs.reset();
        fresh.reset();
    }
    QString pdf(const QString &nome) const { return saida.filePath(nome + QStringLiteral(".pdf")); }

    // Writes the layout's preview to PDF from the preview window, as the user would.
    QString imprimirParaPdf(const QString &layout, const QVariantList &parametros = {},
                            const std::function<void(Relatorio &)> &acrescimos = {})
    {
        // The counter keeps a second print of the same layout from overwriting the first:
        // Fx_Lista1.pdf, then Fx_Lista2.pdf.
        const QString arquivo = pdf(layout + QString::number(++impressoes));
        // The script is registered before imprimir opens the window it acts on. The file chooser
        // copies the path because it stays installed after this function returns.
        exibicao->roteiro(layout, [&](QDialog &d) {
            auto &v = dynamic_cast<Frm_Visualizacao &>(d);
            dialogos().arquivoPdf = [arquivo](QWidget *, const QString &) { return arquivo; };
            v.exportarPdf();
        });
        EXPECT_TRUE(imprimir(layout, parametros, acrescimos));
        return arquivo;
    }

    std::unique_ptr<jov::testing::FreshDatabases> fresh;
    std::unique_ptr<ui::MensagensGravadas> msgs;
    std::unique_ptr<ui::ExibicaoRoteirizada> exibicao;
    std::unique_ptr<ui::RelogioFixo> relogio;
    QTemporaryDir saida;
    int impressoes = 0;
};

}  // namespace jov::reports::teste
