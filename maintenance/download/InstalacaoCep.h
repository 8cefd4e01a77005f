#pragma once
// Installing a downloaded postal-code base: the archive's single CEP.mdb, checked, replaces
// the old base by rename; on any failure the old base stays as it was.
#include <QString>

#include <functional>

namespace jov::manutencao {

struct ResultadoInstalacao {
    bool ok = false;
    QString erro;        // what failed, for the window's status panel
    qint64 bytes = 0;    // size of the installed base
    double segundosExtracao = 0;     // unpacking into the working copy
    double segundosVerificacao = 0;  // the checks of the new base
};

// `destino` is the postal-code base's path; the new base is unpacked into a working copy beside
// it and takes the mode of the one it replaces (or the folder's default for a new file).
//
// What the archive holds comes from outside, so before it replaces anything: its one entry
// named CEP.mdb (in any folder of the archive, any case) may declare at most 2 GiB and at
// most the folder's free space less 200 MB, and no more bytes than it declares are written;
// the file must carry the password's verifier in a plain table, pass SQLite's quick check,
// hold a table CEP, and its SP_PCEP must run, reading only, with the one parameter Pcep and
// return cidade, UF, Endereco and Bairro.
ResultadoInstalacao instalarBaseCep(const QString &arquivoZip, const QString &destino, const QString &senha);

// The most an entry may declare, and the room it must leave free on the folder's disk.
constexpr qint64 kMaiorBaseCep = 2LL * 1024 * 1024 * 1024;
constexpr qint64 kReservaDisco = 200LL * 1024 * 1024;

// The bytes free for the program on the disk of a folder (-1 when unknown); tests replace it.
std::function<qint64(const QString &pasta)> &espacoLivre();

// Whether `caminho` names one of the program's own databases (jov.mdb, foto.mdb, CEP.mdb)
// in the database folder.
bool ehBaseDoSistema(const QString &caminho);

}  // namespace jov::manutencao
