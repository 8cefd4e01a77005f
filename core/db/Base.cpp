/*
 * Reads and writes ini settings and keeps the process-wide database connections. The ini reader
 * and writer work on a whole file split into lines and share the same section and key parsers, so
 * they agree on what matches. An opening closes the old connections, takes the folder from
 * rede.ini, fills the paths in the shared Bases object, then opens the main base and after it the
 * postal-code base. Abre_Base adds the log entry, the message and the hooks around the silent
 * opening.
 */
#include "Base.h"

#include "FalhaGravacao.h"

#include "ui/Mensagens.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSaveFile>
#include <QStringDecoder>

namespace jov {

namespace {

// Empty means no override, and pastaPrograma then answers with the executable's folder.
QString g_pastaPrograma;

// A file in its folder whatever the case of its name; the path as given when none exists.
QString acharArquivo(const QString &arquivo)
{
    // An exact name wins, so the folder is listed only when that fails. On a case-sensitive file
    // system "rede.ini" can then still find "REDE.INI".
    QFileInfo fi(arquivo);
    if (fi.exists())
        return arquivo;
    QDir dir = fi.absoluteDir();
    const QStringList nomes = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &n : nomes)
        if (n.compare(fi.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(n);
    return arquivo;
}

// A file that cannot be opened gives no lines, just as an empty one does.
QStringList lerLinhas(const QString &arquivo)
{
    QFile f(acharArquivo(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = f.readAll();
    // Bytes that are not valid UTF-8 are taken as Latin-1, where every byte is a character.
    // Grava_INI writes such a file back as UTF-8.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        texto = QString::fromLatin1(bytes);
    // A byte-order mark left in front would keep a section on the first line from being
    // recognised, since trimming does not remove it.
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList linhas = texto.split(QLatin1Char('\n'));
    // A final line break yields one extra empty piece. Without dropping it, each save by Grava_INI
    // would add a blank line at the end.
    if (!linhas.isEmpty() && linhas.last().isEmpty())
        linhas.removeLast();
    return linhas;
}

// Text after the closing bracket is ignored: "[Geral] x" is the section "Geral". `nome` may be
// null when only the yes or no matters.
bool ehSecao(const QString &linha, QString *nome)
{
    QString t = linha.trimmed();
    if (!t.startsWith(QLatin1Char('[')))
        return false;
    int fim = t.indexOf(QLatin1Char(']'));
    if (fim < 0)
        return false;
    if (nome)
        *nome = t.mid(1, fim - 1).trimmed();
    return true;
}

// The line is split at its first "=", so a value may itself contain "=". A null `valor` only asks
// whether the key matches.
bool ehChave(const QString &linha, const QString &chave, QString *valor)
{
    QString t = linha.trimmed();
    if (t.startsWith(QLatin1Char(';')))
        return false;
    int igual = t.indexOf(QLatin1Char('='));
    if (igual < 0)
        return false;
    if (t.left(igual).trimmed().compare(chave, Qt::CaseInsensitive) != 0)
        return false;
    if (valor) {
        QString v = t.mid(igual + 1).trimmed();
        // One pair of matching quotes comes off after the trimming, so blanks inside the quotes
        // survive. The size test keeps a lone quote from counting as both ends.
        if (v.size() >= 2 && (v.front() == QLatin1Char('"') || v.front() == QLatin1Char('\''))
            && v.back() == v.front())
            v = v.mid(1, v.size() - 2);
        *valor = v;
    }
    return true;
}

}  // namespace

// The first matching key wins. A section that appears more than once is searched in each place.
QString Le_INI(const QString &secao, const QString &chave, const QString &arquivo)
{
    const QStringList linhas = lerLinhas(arquivo);
    bool dentro = false;
    for (const QString &l : linhas) {
        QString nome;
        if (ehSecao(l, &nome)) {
            dentro = nome.compare(secao, Qt::CaseInsensitive) == 0;
            continue;
        }
        QString valor;
        if (dentro && ehChave(l, chave, &valor))
            return valor.left(254);
    }
    return QString();
}

namespace {

// A line break (or a NUL) would end the line early and plant lines of its own, so such a
// section, key or value is refused; so are a section that closes its bracket early and a
// key holding '=' or starting like a section or a comment.
bool gravavel(const QString &secao, const QString &chave, const QString &valor)
{
    auto quebra = [](const QString &t) {
        for (QChar c : t)
            if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar(0))
                return true;
        return false;
    };
    if (quebra(secao) || quebra(chave) || quebra(valor))
        return false;
    if (secao.contains(QLatin1Char(']')))
        return false;
    // The key is tested trimmed because ehChave trims too: " ;x" would be read back as a comment.
    const QString k = chave.trimmed();
    if (k.isEmpty() || k.contains(QLatin1Char('=')) || k.startsWith(QLatin1Char('['))
        || k.startsWith(QLatin1Char(';')))
        return false;
    return true;
}

}  // namespace

// Replaces the key's line where it stands. Otherwise it adds the key to the end of its section, or
// appends a new section to the file.
bool Grava_INI(const QString &secao, const QString &chave, const QString &valor,
               const QString &arquivo)
{
    if (!gravavel(secao, chave, valor))
        return false;
    QString caminho = acharArquivo(arquivo);
    QStringList linhas = lerLinhas(caminho);
    const QString nova = chave + QLatin1Char('=') + valor;
    int inicio = -1, ultimaDaSecao = -1;
    bool gravado = false;
    for (int i = 0; i < linhas.size() && !gravado; ++i) {
        QString nome;
        if (ehSecao(linhas[i], &nome)) {
            // The next header closes the section already found, so a key of the same name further
            // down is left alone.
            if (inicio >= 0)
                break;
            if (nome.compare(secao, Qt::CaseInsensitive) == 0) {
                inicio = i;
                ultimaDaSecao = i;
            }
            continue;
        }
        if (inicio < 0)
            continue;
        if (ehChave(linhas[i], chave, nullptr)) {
            linhas[i] = nova;
            gravado = true;
        } else if (!linhas[i].trimmed().isEmpty()) {
            // Blank lines do not move the insertion point. With the last key at index 5 and a
            // blank at 6, the new key goes in at 6 and the blank stays below it.
            ultimaDaSecao = i;
        }
    }
    if (!gravado) {
        if (inicio >= 0) {
            linhas.insert(ultimaDaSecao + 1, nova);
        } else {
            if (!linhas.isEmpty() && !linhas.last().trimmed().isEmpty())
                linhas << QString();
            linhas << QLatin1Char('[') + secao + QLatin1Char(']') << nova;
        }
    }
    // QSaveFile leaves the old file in place until the new content is committed, so an early
    // return here discards only the new content.
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    QByteArray saida = linhas.join(QLatin1String("\r\n")).toUtf8() + "\r\n";
    if (f.write(saida) != saida.size())
        return false;
    return db::concluirGravacao(f);
}

QString pastaPrograma()
{
    if (!g_pastaPrograma.isEmpty())
        return g_pastaPrograma;
    return QCoreApplication::applicationDirPath();
}

// Trailing slashes are cut because callers append "/name"; a lone "/" is kept. An empty text
// restores the executable's folder.
void definirPastaPrograma(const QString &pasta)
{
    g_pastaPrograma = pasta;
    while (g_pastaPrograma.size() > 1 && g_pastaPrograma.endsWith(QLatin1Char('/')))
        g_pastaPrograma.chop(1);
}

QString arquivoRede() { return acharArquivo(pastaPrograma() + QStringLiteral("/rede.ini")); }

Bases &bases()
{
    static Bases b;
    return b;
}

GanchosBase &ganchosBase()
{
    static GanchosBase g;
    return g;
}

// The reference lasts only as long as the connection held in Bases, so do not keep it across
// Fecha_Bases or another opening.
db::Database &Db_Principal()
{
    if (!bases().Db_Principal)
        throw db::DbError(QStringLiteral("Base de dados não aberta"));
    return *bases().Db_Principal;
}

QString senhaBase()
{
    QString s = Le_INI(QStringLiteral("Base"), QStringLiteral("Senha"),
                       pastaPrograma() + QStringLiteral("/jov.ini"));
    return s.isEmpty() ? QStringLiteral("860513742XQW") : s;
}

// Only the references held in Bases are dropped; a connection still shared elsewhere stays open
// until that holder lets go.
void Fecha_Bases()
{
    bases().Db_Principal.reset();
    bases().Db_CEP.reset();
}

bool Abre_Base_Silenciosa(QString *motivo)
{
    Bases &b = bases();
    Fecha_Bases();

    QString pasta = Le_INI(QStringLiteral("Geral"), QStringLiteral("Caminho"), arquivoRede());
    if (pasta.isEmpty())
        pasta = pastaPrograma() + QLatin1Char('/');
    // The folder always ends in a separator, so the file name is never glued onto it.
    if (!pasta.endsWith(QLatin1Char('/')) && !pasta.endsWith(QLatin1Char('\\')))
        pasta += QLatin1Char('/');

    // The paths are set before anything is opened, because Abre_CEP takes its path from here. They
    // keep the new values even when the main base fails.
    b.Pasta_Base = pasta;
    b.Caminho_Base = pasta + QStringLiteral("jov.mdb");
    b.Caminho_CEP = pasta + QStringLiteral("CEP.mdb");
    b.Caminho_Foto = pasta + QStringLiteral("foto.mdb");
    b.Connection1 = b.Caminho_Base;

    const QString senha = senhaBase();
    try {
        auto principal = db::Database::open(b.Caminho_Base, senha);
        // The base reaches Bases only after this test, so a file without SP_SENHA is closed again
        // and Db_Principal stays null.
        if (!principal->hasQuery(QStringLiteral("SP_SENHA")))
            throw db::DbError(QStringLiteral("Consulta SP_SENHA ausente"));
        b.Db_Principal = std::move(principal);
    } catch (const db::DbError &e) {
        b.Db_Principal.reset();
        if (motivo)
            *motivo = e.message();
        return false;
    }

    // The result is dropped: without the postal-code base Db_CEP stays null and the opening still
    // succeeds.
    Abre_CEP();
    return true;
}

void Fecha_CEP() { bases().Db_CEP.reset(); }

bool Abre_CEP(QString *motivo)
{
    Bases &b = bases();
    b.Db_CEP.reset();
    // The path is empty until a first opening has filled it, so this cannot work before Abre_Base
    // or Abre_Base_Silenciosa.
    if (b.Caminho_CEP.isEmpty()) {
        if (motivo)
            *motivo = QStringLiteral("Pasta da base de dados desconhecida");
        return false;
    }
    try {
        auto cep = db::Database::open(b.Caminho_CEP, senhaBase(), db::OpenOptions{true, 5000});
        cep->permitirSoLeitura(kLimiteComandoCepMs);
        b.Db_CEP = std::move(cep);
    } catch (const db::DbError &e) {
        b.Db_CEP.reset();
        if (motivo)
            *motivo = e.message();
        return false;
    }
    return true;
}

// A log that cannot be opened is skipped silently, so the caller's own handling of the failure
// goes on.
void registrarOcorrencia(const QString &texto)
{
    QFile f(pastaPrograma() + QStringLiteral("/jov.log"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        return;
    QString linha = texto;
    // Line breaks are flattened so that each entry takes one line: "a\nb" is logged as "a | b".
    linha.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1String(" | "));
    f.write((QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ') + linha + QLatin1Char('\n')).toUtf8());
}

bool Abre_Base()
{
    QString motivo;
    if (Abre_Base_Silenciosa(&motivo))
        return true;
    if (ganchosBase().antesDaMensagem)
        ganchosBase().antesDaMensagem();
    // The reason (missing, damaged, wrong password, busy) goes on a second line and into the
    // log; it names the file, never the password.
    registrarOcorrencia(QStringLiteral("Base nao encontrada: ") + motivo);
    ui::msgBox(QStringLiteral("Base nao encontrada") + (motivo.isEmpty() ? QString() : QLatin1Char('\n') + motivo),
               ui::Icone::Informacao);
    // Override cursors form a stack, so they are popped until none is left. Without a GUI
    // application there is no such stack to touch.
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    if (ganchosBase().janelaErroBase)
        ganchosBase().janelaErroBase();
    return false;
}

}  // namespace jov
