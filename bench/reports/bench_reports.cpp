// The report engine on the longest person list (the bands and fields of the filtered
// person list with every column), over a generated registry (default 100,000 people):
//  * the engine writing every row to PDF, per row, beside the same rows written the way a Qt
//    program does without an engine: an HTML table (8 cells a row) in a QTextDocument
//    printed to a QPdfWriter, run on the first 10,000 rows (goal: engine <= 0.5x per row);
//  * the first preview page shown, from the rows being read (goal <= 1 s): the whole report
//    is paginated, then only the pages in view are painted;
//  * peak memory after each step: it grows with the rows read, not with the pages painted.
//   bench_reports [people] [--referencia rows] [--folder DIR]
#include "fontes/Fontes.h"
#include "Bancada.h"
#include "GeradorPessoas.h"
#include "ReferenciaShell.h"
#include "db/Base.h"
#include "motor/Frm_Visualizacao.h"
#include "motor/Relatorios.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <cstdio>
#include <functional>

using namespace jov;

namespace {

void memoriaApos(int n, const char *passo)
{
    std::printf("reports %d: memory after %s: %.0f MiB resident, peak %.0f MiB\n", n, passo,
                bench::memoriaKb("VmRSS:") / 1024.0, bench::memoriaKb("VmHWM:") / 1024.0);
    std::fflush(stdout);
}

// The selection of the filtered person list, every column of its longest layout.
const char *kSelecao = R"(
SELECT e.Cod_eleitor, e.Nome, e.Apelido AS apelido, e.Endereco, e.Num, e.Comp AS comp, e.Bairro, e.Cidade,
       e.UF, e.CEP AS Cep, r.SIGLA, e.ddd, e.Tel, e.Cel, e.Com, e.ramal, e.Email AS email, e.Numero_TIT,
       lv.Zona, lv.Secao AS secao, lv.LOCAL_VOTACAO AS Local_votacao, v.Nome AS vinc, g.grau_desc AS Grau_Desc,
       tp."Desc" AS "Tab_Traducao_Placa.Desc", ta."Desc" AS "Tab_Traducao_Adesivo.Desc",
       tv."Desc" AS "Tab_Traducao_VOTO.Desc", sv.Obs AS "Tab_Situacao_Voto.Obs",
       ts."Desc" AS "Tab_Traducao_Sexo.Desc", e.Nasc AS nasc, ec.Desc_Civil, e."Natural", e.CPF,
       p.desc_profissao AS Desc_profissao, em.desc_Empresa AS Desc_Empresa,
       q1."Desc" AS "TAB_Qualidade_1.Desc", q2."Desc" AS "TAB_Qualidade_2.Desc", tq.Descr,
       e.Obs AS "Eleitor.Obs", e.Cadastrado
  FROM eleitor e
  LEFT JOIN tab_Regiao r ON r.Cod_REGIAO = e.Regiao
  LEFT JOIN TAB_LOCAL_VOTACAO lv ON lv.ID_LOCAL_VOTACAO = e.Local_ID
  LEFT JOIN eleitor v ON v.Cod_eleitor = e.Cabo_eleitoral
  LEFT JOIN grau_parentesco g ON g.grau_id = e.Grau
  LEFT JOIN Tab_Traducao_Placa tp ON tp.Cod = e.Placa
  LEFT JOIN Tab_Traducao_Adesivo ta ON ta.Cod = e.Adesivo
  LEFT JOIN Tab_Situacao_Voto sv ON sv.ID_Eleitor = e.Cod_eleitor
  LEFT JOIN Tab_Traducao_VOTO tv ON tv.Cod = coalesce(sv.Tipo_VOTO, 0)
  LEFT JOIN Tab_Traducao_Sexo ts ON ts.Cod = (e.Sexo <> 0)
  LEFT JOIN estado_civil ec ON ec.ID = e.Estado_Civil
  LEFT JOIN profissao p ON p.Cod_profissao = e.Cod_profissao
  LEFT JOIN Empresa em ON em.Cod_Empresa = e.Empresa
  LEFT JOIN TAB_Qualidade_1 q1 ON q1.CK = (e.quali_1 <> 0)
  LEFT JOIN TAB_Qualidade_2 q2 ON q2.CK = (e.quali_2 <> 0)
  LEFT JOIN TAB_QUALIFICACAO tq ON tq.id = e.Tipo_Quali
 ORDER BY e.Nome)";

QString html(const QString &s) { return s.toHtmlEscaped(); }

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    jov::fontes::preparar();  // the program's fonts, as it maps them
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const bench::Argumentos args(argc, argv, {"folder", "referencia"});
    const int n = args.numero(100000), nRef = args.inteiro("referencia", 10000);
    QTemporaryDir tmp(bench::modeloTemporario(args.texto("folder"), "bench_reports"));
    if (!bench::criarBases(tmp.path()))
        return 1;
    definirPastaPrograma(tmp.path());
    ui::MensagensGravadas mensagens;
    if (!Abre_Base())
        return 1;
    const double gerar = cronometrar([&] { bench::gerarPessoas(Db_Principal(), n); });
    std::printf("reports %d: generated in %.1f s\n", n, gerar);
    const reports::Layout layout = reports::lerLayoutArquivo(QStringLiteral(JOV_BENCH_LAYOUT));
    memoriaApos(n, "generating");

    // Rows read through the report connection, copied out in full.
    db::Recordset linhas;
    const double leitura = cronometrar([&] { linhas = reports::DE::Connection1().openSql(QString::fromUtf8(kSelecao)); });
    std::printf("reports %d: %d rows read in %.3f s\n", n, linhas.RecordCount(), leitura);
    memoriaApos(n, "reading the rows");

    // From the rows read to the first page on screen.
    std::shared_ptr<const reports::Documento> doc;
    std::unique_ptr<reports::Frm_Visualizacao> janela;
    double paginar = 0;
    const double primeira = cronometrar([&] {
        paginar = cronometrar([&] { doc = std::make_shared<const reports::Documento>(layout, reports::Dados(linhas), reports::Acrescimos{}, QDate::currentDate()); });
        janela = std::make_unique<reports::Frm_Visualizacao>(doc);
        janela->show();
        janela->grab();
    });
    std::printf("reports %d: %d pages paginated in %.3f s; first page shown %.3f s after the rows were read "
                "(%d page(s) painted) (goal <= 1 s)%s\n",
                n, doc->paginas(), paginar, primeira, janela->paginasPintadas(), primeira > 1 ? "  ** over goal **" : "");
    memoriaApos(n, "showing the first page");
    // Paging through the preview: memory stays where the first pages left it.
    int pagina = 0;
    for (int ate : {50, 500}) {
        ate = std::min(doc->paginas(), ate);
        const int de = pagina;
        const double t = cronometrar([&] {
            for (; pagina < ate; ++pagina) {
                janela->irPara(pagina);
                janela->grab();
            }
        });
        std::printf("reports %d: paged to page %d in the preview in %.2f s (%d painted)\n", n, ate, t,
                    janela->paginasPintadas());
        memoriaApos(n, ate > 50 ? "paging through 500 pages" : "paging through 50 pages");
        (void)de;
    }
    janela.reset();

    const QString pdfMotor = tmp.filePath(QStringLiteral("motor.pdf"));
    double motor = 0;
    bool ok = false;
    motor = cronometrar([&] { ok = doc->exportarPdf(pdfMotor); });
    if (!ok)
        return 1;
    std::printf("reports %d: engine wrote %d rows, %d pages to PDF in %.2f s (%.1f MiB)\n", n, linhas.RecordCount(),
                doc->paginas(), motor, QFileInfo(pdfMotor).size() / 1048576.0);
    memoriaApos(n, "writing the PDF");
    doc.reset();

    // The reference: an HTML table in a QTextDocument printed to a QPdfWriter.
    const int ref = std::min(nRef, linhas.RecordCount());
    const QString pdfRef = tmp.filePath(QStringLiteral("referencia.pdf"));
    const double referencia = cronometrar([&] {
        QString h = QStringLiteral("<html><body><h2>Relatório cadastral</h2><table border=\"1\" cellspacing=\"0\" cellpadding=\"2\" width=\"100%\">"
                                   "<tr><th>Cod</th><th>Nome</th><th>Logradouro</th><th>Bairro</th><th>Cidade</th>"
                                   "<th>Cep</th><th>Res:</th><th>Cel:</th></tr>");
        const int cols[] = {linhas.columnIndex(QStringLiteral("Cod_eleitor")), linhas.columnIndex(QStringLiteral("Nome")),
                            linhas.columnIndex(QStringLiteral("Endereco")), linhas.columnIndex(QStringLiteral("Bairro")),
                            linhas.columnIndex(QStringLiteral("Cidade")), linhas.columnIndex(QStringLiteral("Cep")),
                            linhas.columnIndex(QStringLiteral("Tel")), linhas.columnIndex(QStringLiteral("Cel"))};
        for (int l = 0; l < ref; ++l) {
            h += QStringLiteral("<tr>");
            for (int c : cols)
                h += QStringLiteral("<td>") + html(linhas.at(l, c).toString()) + QStringLiteral("</td>");
            h += QStringLiteral("</tr>");
        }
        h += QStringLiteral("</table></body></html>");
        QTextDocument d;
        d.setHtml(h);
        QPdfWriter w(pdfRef);
        w.setPageSize(QPageSize(QPageSize::A4));
        w.setResolution(300);
        d.print(&w);
    });
    std::printf("reports %d: QTextDocument -> QPdfWriter wrote %d rows in %.2f s\n", n, ref, referencia);
    const double porLinhaMotor = motor / std::max(1, linhas.RecordCount());
    const double porLinhaRef = referencia / std::max(1, ref);
    const double razao = porLinhaMotor / porLinhaRef;
    std::printf("reports %d: per row: engine %.1f us, QTextDocument %.1f us, ratio %.2f (goal <= 0.50)%s\n", n,
                porLinhaMotor * 1e6, porLinhaRef * 1e6, razao, razao > 0.5 ? "  ** over goal **" : "");
    memoriaApos(n, "the reference");
    return 0;
}
