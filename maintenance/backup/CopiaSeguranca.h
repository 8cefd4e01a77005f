#pragma once
// Backing up and restoring one database file (jov.mdb or foto.mdb), without any window.
//
// Backup: the live file is compacted in place with VACUUM (skipped when another workstation
// is using it), a consistent copy is taken with SQLite's online backup into a working copy
// beside the database (never the system's temporary folder) and checked, the copy is encoded
// into the container and the container as written is decoded again and compared with the
// copy. Only then is the backup good.
//
// Restore: the container is decoded into a working copy beside the database, which is checked
// (an SQLite file, PRAGMA integrity_check, of the right kind, made with this database
// password). The old content is kept beside it as "<name>.anterior", and the checked copy is
// then written into the live file through SQLite's online backup in one transaction: the file
// stays the same file (its mode, and the connections of other workstations, which read the
// restored data next and go on writing into it). A live file that is no database any more is
// replaced by a rename instead. Any failure leaves the old database in place and working.
#include "clsHuffman.h"

#include <QList>
#include <QPair>
#include <QString>

#include <functional>

namespace jov::manutencao {

enum class TipoBase { Principal = 1, Foto = 2 };

struct Resultado {
    bool ok = true;
    QString erro;                 // for the user, in Portuguese; empty when ok
    backup::HuffmanResult codec;  // the codec's own outcome when it was the codec that failed
    bool compactada = false;      // backup: the live file was compacted before the copy
    // How long each step took, in order (seconds), for the benchmarks.
    QList<QPair<QString, double>> etapas;
    static Resultado falha(const QString &texto)
    {
        Resultado r;
        r.ok = false;
        r.erro = texto;
        return r;
    }
};

// Progress of the codec while a file is encoded or decoded (0 to 100).
using Progresso = backup::clsHuffman::ProgressHandler;

// Backs up the database file `base` (opened with `senha`) into the container `destino`.
Resultado copiarBase(const QString &base, const QString &destino, const QString &senha,
                     const Progresso &progresso = {});

// The kind of base a container holds, from its file name without regard to case: ".bk2" is
// the photo database, anything else the main database.
TipoBase tipoPeloNome(const QString &arquivo);

// Restores the container `arquivo` over `base` (jov.mdb or foto.mdb, of the kind `tipo`),
// checking the result against `senha`.
Resultado restaurarBase(const QString &arquivo, const QString &base, TipoBase tipo,
                        const QString &senha, const Progresso &progresso = {});

// Failures injected by tests at named steps ("copia", "conferencia", "releitura",
// "temporario", "descompactar", "travar", "somente leitura", "guardar", "colocar"): when the function returns
// true for a step, that step fails. It is called at each step as it is reached (at
// "releitura" once the container is written, before it is read back).
void definirFalhaInjetada(std::function<bool(const QString &etapa)> falha);

}  // namespace jov::manutencao
