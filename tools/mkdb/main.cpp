/*
 * Turns the command line into Options and a folder, runs build and prints each problem to stderr.
 * The exit code is 2 for bad usage, 1 when build reports problems and 0 otherwise.
 */
#include "MkDb.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    jov::mkdb::Options opt;
    QString folder;
    // Drops the program's own name; if several folders are given, the last one counts.
    const QStringList args = app.arguments().mid(1);
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if (a == QLatin1String("--sample-cep"))
            opt.sampleCep = true;
        else if (a == QLatin1String("--force"))
            opt.overwrite = true;
        else if (a == QLatin1String("--admin-password") && i + 1 < args.size())
            opt.adminPassword = args[++i];
        else if (a.startsWith(QLatin1Char('-'))) {
            // Also reached by --admin-password as the last argument, where no value follows it.
            QTextStream(stderr) << "uso: mkdb [--sample-cep] [--force] [--admin-password X] PASTA\n";
            return 2;
        } else
            folder = a;
    }
    if (folder.isEmpty()) {
        QTextStream(stderr) << "uso: mkdb [--sample-cep] [--force] [--admin-password X] PASTA\n";
        return 2;
    }
    const QStringList problemas = jov::mkdb::build(folder, opt);
    for (const QString &p : problemas)
        QTextStream(stderr) << p << "\n";
    return problemas.isEmpty() ? 0 : 1;
}
