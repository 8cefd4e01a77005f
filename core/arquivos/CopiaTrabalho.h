#pragma once
// Working copies: a file that a long job (backup, restore, download) fills beside its target.
//
// A copy lies in the target's own folder (so it has that folder's access rights and can be
// renamed into place), named "jov_trabalho_<token>_<target's file name>", and is guarded by the
// lock file "jov_trabalho_<token>.lock" for as long as it is in use; every file whose name
// begins with "jov_trabalho_<token>" (the copy, its SQLite journal, a save's temporary file)
// belongs to it. A copy left behind by a program that was killed is removed at the next start
// by limparCopiasTrabalho() once its lock is free; a copy another workstation is using keeps
// its lock and is left alone.
#include <QString>

#include <memory>

class QLockFile;

namespace jov {

class CopiaTrabalho {
public:
    CopiaTrabalho();
    ~CopiaTrabalho();  // removes the copy (unless it was put in place) and frees its lock
    CopiaTrabalho(const CopiaTrabalho &) = delete;
    CopiaTrabalho &operator=(const CopiaTrabalho &) = delete;

    // Takes a lock and creates the empty copy beside `alvo` (with the folder's default mode).
    // False when the folder cannot be written.
    bool criar(const QString &alvo);
    const QString &caminho() const { return caminho_; }

    // Renames the copy over `destino` (in the same folder); an existing `destino` is replaced
    // and its mode kept. False, the copy left as it is, when the rename fails.
    bool colocarNoLugar(const QString &destino);

    // Removes the copy and everything that belongs to it, and frees the lock.
    void remover();

private:
    QString caminho_;
    QString prefixo_;  // folder + "jov_trabalho_<token>"
    std::unique_ptr<QLockFile> trava_;
};

// Removes from `pasta` every working copy whose lock is free (left by a program that ended
// without removing it). Returns how many copies were removed.
int limparCopiasTrabalho(const QString &pasta);

}  // namespace jov
