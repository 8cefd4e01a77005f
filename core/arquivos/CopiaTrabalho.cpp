/*
 * Gives a long job an empty file beside its target to fill, and renames it into place when the job
 * is done. criar takes a lock before it creates the file, and the object holds both until
 * colocarNoLugar succeeds or remover runs. remover and limparCopiasTrabalho find files by name
 * prefix alone; the lock tells the cleaner which prefixes are still in use.
 */
#include "CopiaTrabalho.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>

#include <filesystem>
#include <system_error>

namespace jov {

namespace {

const QString kInicio = QStringLiteral("jov_trabalho_");

std::unique_ptr<QLockFile> novaTrava(const QString &prefixo)
{
    auto t = std::make_unique<QLockFile>(prefixo + QStringLiteral(".lock"));
    // Only a lock whose process is gone (on this machine) counts as stale: another
    // workstation's long job keeps its copy whatever the time.
    t->setStaleLockTime(0);
    return t;
}

// Every file of `pasta` that belongs to the working copy of `token`, its lock excepted.
QStringList arquivosDe(const QDir &pasta, const QString &token)
{
    const QString prefixo = kInicio + token;
    QStringList r;
    for (const QString &nome : pasta.entryList({prefixo + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        if (nome == prefixo + QStringLiteral(".lock"))
            continue;
        // The wildcard for token 1a also matches the names of token 1ab; the character after the
        // token tells them apart.
        const QChar seguinte = nome.size() > prefixo.size() ? nome.at(prefixo.size()) : QChar();
        if (seguinte == QLatin1Char('_') || seguinte == QLatin1Char('.'))  // not a longer token
            r << pasta.filePath(nome);
    }
    return r;
}

}  // namespace

CopiaTrabalho::CopiaTrabalho() = default;

CopiaTrabalho::~CopiaTrabalho() { remover(); }

bool CopiaTrabalho::criar(const QString &alvo)
{
    remover();
    const QFileInfo info(alvo);
    const QDir pasta = info.absoluteDir();
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        const QString token = QString::number(QRandomGenerator::global()->generate(), 16).rightJustified(8, QLatin1Char('0'));
        const QString prefixo = pasta.filePath(kInicio + token);
        auto trava = novaTrava(prefixo);
        // Locked before the file exists, so a cleaner running meanwhile cannot take the new copy
        // for an abandoned one. The zero timeout means no waiting.
        if (!trava->tryLock(0)) {
            if (trava->error() == QLockFile::LockFailedError)
                continue;  // that token is in use
            return false;   // the folder cannot be written
        }
        const QString caminho = prefixo + QLatin1Char('_') + info.fileName();
        QFile f(caminho);
        // NewOnly refuses an existing name, so a file already there is not emptied; on failure the
        // lock is released as trava goes out of scope.
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            if (QFileInfo::exists(caminho))
                continue;
            return false;
        }
        f.close();
        caminho_ = caminho;
        prefixo_ = prefixo;
        trava_ = std::move(trava);
        return true;
    }
    return false;
}

bool CopiaTrabalho::colocarNoLugar(const QString &destino)
{
    if (caminho_.isEmpty())
        return false;
    const QFileInfo antigo(destino);
    if (antigo.exists())
        QFile::setPermissions(caminho_, antigo.permissions());
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(caminho_).constData()),
                            std::filesystem::path(QFile::encodeName(destino).constData()), ec);
    if (ec)
        return false;
    caminho_.clear();  // no longer ours to remove
    // The renamed file has left the prefix behind, so this deletes only what remains beside it,
    // such as a journal, and frees the lock.
    remover();
    return true;
}

void CopiaTrabalho::remover()
{
    // The files go first and the lock last, so the token stays reserved during the deletion. An
    // empty prefixo_ skips the search, which makes a second call harmless.
    if (!prefixo_.isEmpty()) {
        const QFileInfo p(prefixo_);
        for (const QString &arquivo : arquivosDe(p.absoluteDir(), p.fileName().mid(kInicio.size())))
            QFile::remove(arquivo);
    }
    caminho_.clear();
    prefixo_.clear();
    trava_.reset();  // unlocks and removes the lock file
}

int limparCopiasTrabalho(const QString &pasta)
{
    const QDir dir(pasta);
    if (pasta.isEmpty() || !dir.exists())
        return 0;
    QSet<QString> tokens;
    for (const QString &nome : dir.entryList({kInicio + QLatin1Char('*')}, QDir::Files | QDir::Hidden | QDir::System)) {
        QString resto = nome.mid(kInicio.size());
        const qsizetype fim = resto.indexOf(QRegularExpression(QStringLiteral("[_.]")));
        // A copy and its lock file give the same token, which the set keeps once. Names with no
        // separator (-1) or nothing before it (0) are skipped.
        if (fim > 0)
            tokens.insert(resto.left(fim));
    }
    int removidas = 0;
    for (const QString &token : tokens) {
        auto trava = novaTrava(dir.filePath(kInicio + token));
        if (!trava->tryLock(0))
            continue;  // in use, here or on another workstation
        const QStringList arquivos = arquivosDe(dir, token);
        for (const QString &a : arquivos)
            QFile::remove(a);
        // A lock file with no copy beside it is not counted; it goes away when trava unlocks at
        // the end of the pass.
        removidas += arquivos.isEmpty() ? 0 : 1;
    }
    return removidas;
}

}  // namespace jov
