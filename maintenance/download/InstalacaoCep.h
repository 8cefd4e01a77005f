#pragma once
// Installing a downloaded postal-code base: the archive's single CEP.mdb, checked, replaces
// the old base by rename; on any failure the old base stays as it was.
#include <QString>

namespace jov::manutencao {

struct ResultadoInstalacao {
    bool ok = false;
    QString erro;        // what failed, for the window's status panel
    qint64 bytes = 0;    // size of the installed base
    double segundosExtracao = 0;     // unpacking into the temporary file
    double segundosVerificacao = 0;  // the checks of the new base
};

// `destino` is the postal-code base's path (its folder holds the temporary file).
ResultadoInstalacao instalarBaseCep(const QString &arquivoZip, const QString &destino, const QString &senha);

// Whether `caminho` names one of the program's own databases (jov.mdb, foto.mdb, CEP.mdb)
// in the database folder.
bool ehBaseDoSistema(const QString &caminho);

}  // namespace jov::manutencao
