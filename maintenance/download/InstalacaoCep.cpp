/*
 * Unpacks the single CEP.mdb of a downloaded archive into a working copy beside the old base,
 * checks the copy and then swaps it in. The install runs in stages that must keep their order:
 * find the entry, judge its declared size, unpack, check the header, open and query the copy,
 * replace. A failing stage fills erro and returns with ok still false, leaving the clean-up to the
 * destructors of the local objects. The free-space probe is a replaceable function, and a separate
 * test tells whether a path is one of the program's own databases.
 */
#include "InstalacaoCep.h"

#include "Frm_Download.h"
#include "arquivos/CopiaTrabalho.h"
#include "db/Base.h"
#include "db/Database.h"
#include "db/FalhaGravacao.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>
#include <zip.h>

namespace jov::manutencao {

namespace {

// Owns the open archive, so an early return of the install closes it. The archive is only read,
// hence the discard, which closes without writing anything back.
struct Zip {
    zip_t *z = nullptr;
    ~Zip()
    {
        if (z)
            zip_discard(z);
    }
};

QString erroZip(int codigo)
{
    // The text belongs to the error object: it is copied into the QString before the object is
    // released.
    zip_error_t e;
    zip_error_init_with_code(&e, codigo);
    const QString t = QString::fromUtf8(zip_error_strerror(&e));
    zip_error_fini(&e);
    return t;
}

// Why the entry may not be unpacked ("" when it may): its declared size against the cap and
// the folder's free space.
QString tamanhoRecusado(zip_uint64_t declarado, const QString &pasta)
{
    // The cap comes first so that the signed conversions further down cannot overflow. In the
    // message itself the size is clamped, since an unsigned 64-bit size above INT64_MAX would show
    // as negative.
    if (declarado > zip_uint64_t(kMaiorBaseCep))
        return QStringLiteral("CEP.mdb do arquivo é grande demais (") + formatoBytes(qint64(std::min<zip_uint64_t>(declarado, INT64_MAX)))
               + QStringLiteral("; o limite é ") + formatoBytes(kMaiorBaseCep) + QLatin1Char(')');
    // With the free space unknown (-1) or no probe set, the disk check is skipped and only the cap
    // applies. With 1 GB free and 200 MB in reserve, an entry may declare up to 824 MB; with less
    // free than the reserve, even an empty entry is refused.
    const qint64 livre = espacoLivre() ? espacoLivre()(pasta) : -1;
    if (livre >= 0 && qint64(declarado) > livre - kReservaDisco)
        return db::textoDiscoCheio() + QStringLiteral(" (CEP.mdb: ") + formatoBytes(qint64(declarado))
               + QStringLiteral("; livres: ") + formatoBytes(livre) + QStringLiteral("; reserva: ") + formatoBytes(kReservaDisco)
               + QLatin1Char(')');
    return {};
}

// The saved query the address look-up runs, tried once under the connection's read-only
// rules: it must prepare (one statement that only reads), take exactly the parameter Pcep and
// return the four columns the look-up reads.
QString consultaRecusada(db::Database &base)
{
    const QString prefixo = QStringLiteral("A consulta SP_PCEP de CEP.mdb do arquivo ");
    if (!base.hasQuery(QStringLiteral("SP_PCEP")))
        return QStringLiteral("CEP.mdb do arquivo não tem a consulta SP_PCEP");
    db::Recordset r;
    try {
        // The postal code is only a sample: a result without rows is accepted, as just the columns
        // are looked at afterwards. A query that cannot be run with this one parameter throws and
        // is reported as refused.
        r = base.query(QStringLiteral("SP_PCEP")).setText(QStringLiteral("Pcep"), QStringLiteral("00000000")).open();
    } catch (const db::DbError &e) {
        return prefixo + QStringLiteral("foi recusada (") + e.message() + QLatin1Char(')');
    }
    for (const char *coluna : {"cidade", "UF", "Endereco", "Bairro"})
        if (!r.hasColumn(QLatin1String(coluna)))
            return prefixo + QStringLiteral("não devolve a coluna ") + QLatin1String(coluna);
    return {};
}

}  // namespace

std::function<qint64(const QString &)> &espacoLivre()
{
    // The function is handed out by reference, so assigning to the result replaces the probe for
    // later calls.
    static std::function<qint64(const QString &)> f = [](const QString &pasta) {
        const QStorageInfo disco(pasta);
        return disco.isValid() ? disco.bytesAvailable() : qint64(-1);
    };
    return f;
}

bool ehBaseDoSistema(const QString &caminho)
{
    const QString pasta = bases().Pasta_Base;
    if (pasta.isEmpty() || caminho.trimmed().isEmpty())
        return false;
    const QFileInfo alvo(caminho.trimmed());
    // canonicalFilePath is empty for a file that does not exist, so the folder is resolved instead
    // of the file. A database name is thus recognised in the database folder even before such a
    // file is there.
    const QString dirAlvo = QFileInfo(alvo.absolutePath()).canonicalFilePath();
    const QString dirBase = QFileInfo(pasta).canonicalFilePath();
    for (const QString &nome : {QStringLiteral("jov.mdb"), QStringLiteral("foto.mdb"), QStringLiteral("CEP.mdb")}) {
        if (!dirAlvo.isEmpty() && dirAlvo == dirBase && alvo.fileName().compare(nome, Qt::CaseInsensitive) == 0)
            return true;
        // The second test resolves links on both sides: a link in another folder that leads to
        // jov.mdb counts as jov.mdb.
        const QString base = QFileInfo(QDir(pasta).filePath(nome)).canonicalFilePath();
        if (!base.isEmpty() && alvo.canonicalFilePath() == base)
            return true;
    }
    return false;
}

ResultadoInstalacao instalarBaseCep(const QString &arquivoZip, const QString &destino, const QString &senha)
{
    ResultadoInstalacao r;
    QElapsedTimer relogio;
    relogio.start();
    int codigo = 0;
    Zip zip;
    // On failure the handle is null and the libzip code lands in codigo, from which erroZip makes
    // the text.
    zip.z = zip_open(QFile::encodeName(arquivoZip).constData(), ZIP_RDONLY, &codigo);
    if (!zip.z) {
        r.erro = QStringLiteral("O arquivo baixado não é um arquivo ZIP válido (") + erroZip(codigo) + QLatin1Char(')');
        return r;
    }
    const zip_int64_t n = zip_get_num_entries(zip.z, 0);
    std::vector<zip_uint64_t> achados;
    for (zip_int64_t i = 0; i < n; ++i) {
        const char *nome = zip_get_name(zip.z, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!nome)
            continue;
        const QString t = QString::fromUtf8(nome);
        if (t.endsWith(QLatin1Char('/')))
            continue;
        // Both separators are accepted. In "dados\cep.MDB" the last one is at index 5, which
        // leaves "cep.MDB"; with none, -1 + 1 keeps the whole name.
        const QString base = t.mid(std::max(t.lastIndexOf(QLatin1Char('/')), t.lastIndexOf(QLatin1Char('\\'))) + 1);
        if (base.compare(QLatin1String("CEP.mdb"), Qt::CaseInsensitive) == 0)
            achados.push_back(zip_uint64_t(i));
    }
    if (achados.empty()) {
        r.erro = QStringLiteral("O arquivo baixado não contém a base CEP.mdb");
        return r;
    }
    // Two candidates are refused, since nothing here tells which one is meant.
    if (achados.size() > 1) {
        r.erro = QStringLiteral("O arquivo baixado contém mais de uma base CEP.mdb");
        return r;
    }

    zip_stat_t info;
    // libzip marks the fields it filled in `valid`. Without the size neither the check before
    // unpacking nor the limit while writing would have a value to go by.
    if (zip_stat_index(zip.z, achados[0], 0, &info) != 0 || !(info.valid & ZIP_STAT_SIZE)) {
        r.erro = QStringLiteral("O arquivo baixado não declara o tamanho de CEP.mdb");
        return r;
    }
    const QFileInfo fi(destino);
    r.erro = tamanhoRecusado(info.size, fi.absolutePath());
    if (!r.erro.isEmpty())
        return r;

    // A working copy beside the old base, with the folder's default mode (the old base's once it
    // takes its place), removed however the install ends unless it is put in place.
    CopiaTrabalho copia;
    if (!copia.criar(destino)) {
        r.erro = QStringLiteral("Não foi possível gravar na pasta da base de dados: ") + QDir::toNativeSeparators(fi.absolutePath());
        return r;
    }
    // Declared after the working copy, so on an early return this handle is closed before the copy
    // is removed.
    QFile tmp(copia.caminho());
    if (!tmp.open(QIODevice::WriteOnly)) {
        r.erro = QStringLiteral("Não foi possível gravar na pasta da base de dados: ") + db::motivoFalhaGravacao(tmp);
        return r;
    }
    zip_file_t *f = zip_fopen_index(zip.z, achados[0], 0);
    if (!f) {
        r.erro = QStringLiteral("Não foi possível ler CEP.mdb do arquivo: ") + QString::fromUtf8(zip_strerror(zip.z));
        return r;
    }
    std::vector<char> buf(1 << 20);
    for (;;) {
        const zip_int64_t lidos = zip_fread(f, buf.data(), buf.size());
        if (lidos < 0) {
            r.erro = QStringLiteral("O arquivo baixado está corrompido (") + QString::fromUtf8(zip_file_strerror(f))
                     + QLatin1Char(')');
            zip_fclose(f);
            return r;
        }
        if (lidos == 0)
            break;
        // Tested before the write. If 1,500,000 bytes are declared, a first block of 1,048,576
        // passes, and a second of 500,000 would reach 1,548,576 and ends the install unwritten.
        if (zip_uint64_t(r.bytes) + zip_uint64_t(lidos) > info.size) {
            // More than the entry declares: nothing past the declared size is written.
            r.erro = QStringLiteral("CEP.mdb do arquivo tem mais dados do que declara (") + formatoBytes(qint64(info.size))
                     + QLatin1Char(')');
            zip_fclose(f);
            return r;
        }
        if (tmp.write(buf.data(), lidos) != lidos) {
            r.erro = QStringLiteral("Não foi possível gravar a nova base: ") + db::motivoFalhaGravacao(tmp);
            zip_fclose(f);
            return r;
        }
        r.bytes += lidos;
    }
    // The handle is gone after the close, so the text comes from the returned code and not from
    // the entry's own error.
    if (const int c = zip_fclose(f); c != 0) {
        r.erro = QStringLiteral("O arquivo baixado está corrompido (") + erroZip(c) + QLatin1Char(')');
        return r;
    }
    // QFile buffers its writes, so a full disk may show only here; close() returns nothing that
    // could report it.
    if (!tmp.flush()) {
        r.erro = QStringLiteral("Não foi possível gravar a nova base: ") + db::motivoFalhaGravacao(tmp);
        return r;
    }
    tmp.close();
    r.segundosExtracao = double(relogio.nsecsElapsed()) / 1e9;
    relogio.restart();

    // The new base must be a whole postal-code base of this program before it replaces the old.
    {
        QFile h(copia.caminho());
        // The 16 bytes include the terminating zero of SQLite's header. A shorter file gives a
        // shorter array and fails the same comparison. The block closes this handle before the
        // database is opened.
        if (!h.open(QIODevice::ReadOnly) || h.read(16) != QByteArray("SQLite format 3\0", 16)) {
            r.erro = QStringLiteral("CEP.mdb do arquivo não é uma base de dados");
            return r;
        }
    }
    try {
        // The connection lives only inside the try block, so it is let go before the copy is moved
        // into place. A DbError from opening or from a statement below ends in the same catch.
        auto base = db::Database::open(copia.caminho(), senha, db::OpenOptions{true, 5000});
        // quick_check answers with the single row "ok" for a sound file; otherwise the first row
        // describes damage and goes into the message.
        const QString verificacao = base->openSql(QStringLiteral("PRAGMA quick_check")).value(0).toString();
        if (verificacao != QLatin1String("ok")) {
            r.erro = QStringLiteral("CEP.mdb do arquivo está danificada (") + verificacao + QLatin1Char(')');
            return r;
        }
        // From here on the new base is read as the program will read it.
        base->permitirSoLeitura(kLimiteComandoCepMs);
        // SQLite ignores case in table names but not when comparing text, so NOCASE lets a table
        // created as "cep" pass.
        if (base->openSql(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'CEP' COLLATE NOCASE"))
                .RecordCount() == 0) {
            r.erro = QStringLiteral("CEP.mdb do arquivo não tem a tabela de CEPs");
            return r;
        }
        // Must follow permitirSoLeitura: the archive's own query is to run under those rules.
        r.erro = consultaRecusada(*base);
        if (!r.erro.isEmpty())
            return r;
    } catch (const db::DbError &e) {
        r.erro = QStringLiteral("CEP.mdb do arquivo não pôde ser aberta (") + e.message() + QLatin1Char(')');
        return r;
    }
    r.segundosVerificacao = double(relogio.nsecsElapsed()) / 1e9;
    // Other users of a shared folder keep the access they had to the base it replaces.
    errno = 0;
    // errno was cleared just before, so what the message reads was set during this call and not
    // left by an earlier one.
    if (!copia.colocarNoLugar(destino)) {
        r.erro = QStringLiteral("Não foi possível substituir a base de CEPs: ")
                 + (errno == ENOSPC ? db::textoDiscoCheio() : QString::fromLocal8Bit(std::strerror(errno)));
        return r;
    }
    // Reached only once the new base is in place, so ok tells the caller that the old one was
    // replaced.
    r.ok = true;
    return r;
}

}  // namespace jov::manutencao
