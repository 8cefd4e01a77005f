// The agenda's opening over a registry in which nobody is marked yet (default 1,000,000
// people), each figure beside the sqlite3 shell (with the program's collation loaded) doing
// the same work on a copy of the same file, in the same run:
//  * first opening: every birthday and profession day entered, the marks set and the window
//    filled, against the opening pass's INSERT ... SELECT and UPDATE statements (goal <= 2x);
//  * second opening (nothing to add), against the same unmarked-people checks and the day's
//    and the month's reads (goal <= 1.5x).
//   bench_agenda [people] [--folder DIR]
#include "Bancada.h"
#include "GeradorPessoas.h"
#include "ReferenciaShell.h"
#include "agenda/Frm_Agenda.h"
#include "db/Base.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

using namespace jov;

namespace {

void linha(int n, const char *oque, double janela, double ref, double meta)
{
    std::printf("agenda %d: %s: %s\n", n, oque, qPrintable(bench::beiraShell("program", janela, ref, meta, 3)));
    std::fflush(stdout);
}

// The saved query's SQL with its parameters written in as literals.
QString comValores(db::Database &db, const char *consulta, const bench::Parametros &params)
{
    return bench::comLiterais(db.query(QString::fromLatin1(consulta)).sql(), params);
}

const char *kPassagem[] = {"SP_AGENDA_INC_ANIVERSARIOS", "SP_AGENDA_MARCA_ANIVERSARIOS",
                           "SP_AGENDA_INC_DIAS_PROFISSAO", "SP_AGENDA_MARCA_PROFISSOES"};

}  // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const bench::Argumentos args(argc, argv, {"folder"});
    const int n = args.numero(1000000);
    QTemporaryDir tmp(bench::modeloTemporario(args.texto("folder"), "bench_agenda"));
    if (!bench::criarBases(tmp.path()))
        return 1;
    definirPastaPrograma(tmp.path());
    if (!Abre_Base())
        return 1;
    ui::MensagensGravadas mensagens;  // no box waits for a click
    ui::ExibicaoRoteirizada exibicao;
    db::Database &db = Db_Principal();
    const double gerar = cronometrar([&] { bench::gerarPessoas(db, n, 42, {true}); });
    std::printf("agenda %d: generated in %.1f s (nobody marked)\n", n, gerar);

    const QString copia = tmp.filePath(QStringLiteral("copia.mdb"));
    QFile::copy(bases().Caminho_Base, copia);

    // The day and month the window reads: a day with people's birthdays.
    const QDate hoje = ui::hoje();
    const QString dia = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    const QString ano = hoje.toString(QStringLiteral("yyyy"));

    int entradas = 0;
    const double primeira = cronometrar([&] {
        auto *w = new relationships::Frm_Agenda;
        entradas = w->Label6->text().toInt();
        delete w;
    });
    const qint64 total = db.openSql(QStringLiteral("SELECT count(*) AS n FROM Agenda")).integer(QStringLiteral("n"));
    QStringList passagem;
    for (const char *q : kPassagem)
        passagem << db.query(QString::fromLatin1(q)).sql();
    const QString sqlPassagem = QStringLiteral("BEGIN IMMEDIATE;\n") + passagem.join(QStringLiteral(";\n"))
                                + QStringLiteral(";\nCOMMIT;");
    const double ref1 = shell(copia, sqlPassagem, true);
    const qint64 totalShell = db::Database::open(copia, senhaBase())->openSql(QStringLiteral("SELECT count(*) AS n FROM Agenda"))
                                  .integer(QStringLiteral("n"));
    std::printf("agenda %d: first opening entered %lld entries (shell: %lld), %d on %s\n", n,
                static_cast<long long>(total), static_cast<long long>(totalShell), entradas, dia.toUtf8().constData());
    linha(n, "first opening (all entered, marks set, window filled)", primeira, ref1, 2.0);

    double segunda = 1e9, ref2 = 1e9;
    QStringList leituras = passagem;
    leituras << comValores(db, "Sp_agenda", {{QStringLiteral("Pdata"), dia}, {QStringLiteral("Pano"), ano}})
             << comValores(db, "SP_Consulta_data_come", {{QStringLiteral("Pdata"), dia.left(5)}})
             << comValores(db, "SP_LIsta_Datas_Na_Agenda", {{QStringLiteral("Pdata"), dia}, {QStringLiteral("Pano"), ano}})
             << comValores(db, "SP_LIsta_Tipos_Eventos_No_MES",
                           {{QStringLiteral("Pdata"), hoje.toString(QStringLiteral("MM/yyyy"))}, {QStringLiteral("Pano"), ano}});
    const QString sqlSegunda = QStringLiteral("BEGIN IMMEDIATE;\n") + leituras.join(QStringLiteral(";\n"))
                               + QStringLiteral(";\nCOMMIT;");
    for (int i = 0; i < 3; ++i) {
        segunda = std::min(segunda, cronometrar([&] { delete new relationships::Frm_Agenda; }));
        ref2 = std::min(ref2, shell(copia, sqlSegunda, true));
    }
    linha(n, "second opening (nothing to add)", segunda, ref2, 1.5);
    Fecha_Bases();
    return 0;
}
