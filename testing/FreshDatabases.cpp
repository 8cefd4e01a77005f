/*
 * Ties the databases to one object's life: the constructor builds them and redirects the program
 * folder, the destructor closes them and resets it.
 */
#include "FreshDatabases.h"

#include "MkDb.h"
#include "db/Base.h"

#include <gtest/gtest.h>

namespace jov::testing {

FreshDatabases::FreshDatabases(bool sampleCep, bool openNow)
{
    mkdb::Options opt;
    opt.sampleCep = sampleCep;
    opt.verifierIterations = 64;  // fast in tests
    const QStringList problemas = mkdb::build(dir_.path(), opt);
    if (!problemas.isEmpty())
        ADD_FAILURE() << problemas.join(QLatin1Char('\n')).toStdString();
    definirPastaPrograma(dir_.path());
    if (openNow)
        Abre_Base();
}

FreshDatabases::~FreshDatabases()
{
    // Must come before dir_ is destroyed, which deletes the files.
    Fecha_Bases();
    definirPastaPrograma(QString());
}

}  // namespace jov::testing
