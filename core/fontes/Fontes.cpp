#include "Fontes.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>
#include <QGuiApplication>

namespace jov::fontes {

namespace {

constexpr const char *kSans = "Liberation Sans";
constexpr const char *kSerif = "Liberation Serif";
constexpr const char *kMono = "Liberation Mono";
constexpr const char *kJanelas = "DejaVu Sans";

// Where the install script's packages put their files, and each family's file-name prefix.
struct Arquivos {
    const char *familia;
    const char *prefixo;
};
constexpr Arquivos kArquivos[] = {
    {kSans, "LiberationSans-"}, {kSerif, "LiberationSerif-"}, {kMono, "LiberationMono-"}, {kJanelas, "DejaVuSans"},
};
constexpr const char *kPastas[] = {
    "/usr/share/fonts/truetype/liberation2", "/usr/share/fonts/truetype/liberation", "/usr/share/fonts/truetype/dejavu",
    "/usr/local/share/fonts", "/usr/share/fonts",
};

bool carregarArquivos(const Arquivos &a)
{
    bool algum = false;
    for (const char *pasta : kPastas) {
        const QDir d(QString::fromLatin1(pasta));
        const QStringList nomes = d.entryList({QString::fromLatin1(a.prefixo) + QStringLiteral("*.ttf")}, QDir::Files);
        for (const QString &n : nomes) {
            const int id = QFontDatabase::addApplicationFont(d.filePath(n));
            if (id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(QString::fromLatin1(a.familia)))
                algum = true;
        }
        if (algum)
            return true;
    }
    return false;
}

}  // namespace

std::span<const Mapeamento> mapeamentos()
{
    static constexpr Mapeamento lista[] = {
        {"Arial", kSans},
        {"Times New Roman", kSerif},
        {"Courier New", kMono},
        // Names with no metric-compatible free family: the program's window font.
        {"Tahoma", kJanelas},
        {"Verdana", kJanelas},
        {"MS Sans Serif", kJanelas},
        {"Microsoft Sans Serif", kJanelas},
        {"MS Shell Dlg", kJanelas},
        {"MS Shell Dlg 2", kJanelas},
        {"System", kJanelas},
        {"Sans Serif", kJanelas},  // Qt's own default name on Linux
    };
    return lista;
}

QString familiaJanelas()
{
    return QStringLiteral("MS Sans Serif");
}

QStringList preparar()
{
    QStringList faltam;
    for (const Arquivos &a : kArquivos)
        if (!QFontDatabase::hasFamily(QString::fromLatin1(a.familia)) && !carregarArquivos(a))
            faltam << QString::fromLatin1(a.familia);
    for (const Mapeamento &m : mapeamentos()) {
        const QString nome = QString::fromLatin1(m.nome);
        QFont::removeSubstitutions(nome);
        QFont::insertSubstitution(nome, QString::fromLatin1(m.familia));
    }
    QGuiApplication::setFont(QFont(familiaJanelas(), int(kTamanhoJanelas)));
    return faltam;
}

}  // namespace jov::fontes
