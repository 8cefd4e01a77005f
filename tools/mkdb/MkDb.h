#pragma once
// Builds fresh jov.mdb, foto.mdb and CEP.mdb from the subsystems' scripts.
//
// A script's first line names its file: "-- database: jov", "foto", "CEP" or "CEP-sample"
// (sample rows, only on request). Statements before the first "-- query: NAME" line run as
// a script; each "-- query: NAME" line starts a saved query whose SQL runs to the next marker.
// Scripts apply in file-name order; every saved query must compile against the finished file.
#include <QString>
#include <QStringList>
#include <vector>

namespace jov::mkdb {

struct Script {
    const char *path;
    const char *text;
};
const std::vector<Script> &scripts();

struct Options {
    bool sampleCep = false;
    bool overwrite = false;
    QString password;          // database password; empty: the program's setting default
    QString adminPassword = QStringLiteral("1");  // factory password of the built-in user
    int verifierIterations = 4096;
};

// Returns an empty list on success, else the problems found (nothing is left half-built).
QStringList build(const QString &folder, const Options &options = {});

}  // namespace jov::mkdb
