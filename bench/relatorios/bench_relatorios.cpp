// The filtered person reports over a generated registry (default 1,000,000 people):
//  * a selection combining city, vote status, age range and profession, and the selection of
//    everybody ordered by name, each read and copied out as the report window does, beside
//    the same statement run by the sqlite3 shell (goal <= 1.5x), with each query plan;
//  * the first preview page of DR_REL_5 over the people of the city closest to 100,000
//    (goal <= 1 s from the rows being read).
//   bench_relatorios [people] [--folder DIR]
#include "fontes/Fontes.h"
#include "Bancada.h"
#include "GeradorPessoas.h"
#include "ReferenciaShell.h"
#include "db/Base.h"
#include "motor/Frm_Visualizacao.h"
#include "motor/Relatorios.h"
#include "relatorios/Selecao.h"
#include "ui/Mensagens.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace jov;

namespace {

void comparar(int n, const char *nome, const reports::relatorios::Selecao &s, db::Database &conexao, const QString &arquivo)
{
    const QString sql = bench::comLiterais(s.sql, s.parametros);
    const QString plano = bench::planoShell(arquivo, sql, true);
    std::printf("relatorios %d: %s: query plan:\n%s", n, nome, plano.toUtf8().constData());
    int linhas = 0;
    const double nosso = cronometrar([&] { linhas = reports::relatorios::abrir(conexao, s).RecordCount(); });
    const double ref = shell(arquivo, sql, true);
    std::printf("relatorios %d: %s: %d rows read in %.3f s; sqlite3 shell %.3f s; ratio %.2f (goal <= 1.5)%s\n", n, nome,
                linhas, nosso, ref, nosso / ref, nosso / ref > 1.5 ? "  ** over goal **" : "");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    jov::fontes::preparar();  // the program's fonts, as it maps them
    QLocale::setDefault(QLocale(QLocale::Portuguese, QLocale::Brazil));
    const bench::Argumentos args(argc, argv, {"folder"});
    const int n = args.numero(1000000);
    QTemporaryDir tmp(bench::modeloTemporario(args.texto("folder"), "bench_relatorios"));
    if (!bench::criarBases(tmp.path()))
        return 1;
    definirPastaPrograma(tmp.path());
    ui::MensagensGravadas mensagens;
    if (!Abre_Base())
        return 1;
    const double gerar = cronometrar([&] { bench::gerarPessoas(Db_Principal(), n); });
    std::printf("relatorios %d: generated in %.1f s\n", n, gerar);
    Db_Principal().execSql(QStringLiteral("ANALYZE"));
    const QString arquivo = bases().Caminho_Base;
    auto conexao = reports::relatorios::abrirConexao();
    const int ano = QDate::currentDate().year();
    reports::Layouts::carregar();

    reports::relatorios::Filtros varios;
    varios.cidade = QStringLiteral("Olinda");
    varios.voto = 2;
    varios.idadeDe = QStringLiteral("30");
    varios.idadeAte = QStringLiteral("50");
    varios.profissao = {QStringLiteral("Profissão 7"), qint64(7)};
    comparar(n, "city, vote status, age range and profession", reports::relatorios::montar(varios, ano), *conexao, arquivo);
    reports::relatorios::Filtros todos;
    comparar(n, "everybody ordered by name", reports::relatorios::montar(todos, ano), *conexao, arquivo);

    // The city whose people come closest to 100,000.
    db::Recordset cidades = Db_Principal().openSql(QStringLiteral(
        "SELECT Cidade, COUNT(*) AS n FROM eleitor GROUP BY Cidade ORDER BY abs(COUNT(*) - 100000) LIMIT 1"));
    reports::relatorios::Filtros cidade;
    cidade.cidade = cidades.text(QStringLiteral("Cidade"));
    const reports::relatorios::Selecao s = reports::relatorios::montar(cidade, ano);
    db::Recordset linhas;
    const double leitura = cronometrar([&] { linhas = reports::relatorios::abrir(*conexao, s); });
    std::printf("relatorios %d: %d people of %s read in %.3f s\n", n, linhas.RecordCount(),
                cidade.cidade.toUtf8().constData(), leitura);
    std::shared_ptr<const reports::Documento> doc;
    std::unique_ptr<reports::Frm_Visualizacao> janela;
    const double primeira = cronometrar([&] {
        reports::Relatorio r(QStringLiteral("DR_REL_5"));
        r.fonte(linhas)
            .texto(QStringLiteral("Lbl_1"), s.descricao)
            .texto(QStringLiteral("Lbl_ORD_POR"), s.ordenacao)
            .texto(QStringLiteral("Lbl_Total"), QString::number(linhas.RecordCount()));
        doc = r.documento();
        janela = std::make_unique<reports::Frm_Visualizacao>(doc);
        janela->show();
        janela->grab();
    });
    std::printf("relatorios %d: DR_REL_5 over %d people: %d pages; first page shown %.3f s after the rows were read "
                "(goal <= 1 s)%s\n",
                n, linhas.RecordCount(), doc->paginas(), primeira, primeira > 1 ? "  ** over goal **" : "");
    return 0;
}
