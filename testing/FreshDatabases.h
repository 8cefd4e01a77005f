#pragma once
// Fresh jov.mdb, foto.mdb and CEP.mdb (built by mkdb) in a temporary folder for one test.
// The folder also acts as the program folder, so Abre_Base finds them.
#include <QString>
#include <QTemporaryDir>

namespace jov::testing {

class FreshDatabases {
public:
    // sampleCep: fill CEP.mdb with the small sample postal-code base.
    explicit FreshDatabases(bool sampleCep = true, bool openNow = true);
    ~FreshDatabases();
    QString folder() const { return dir_.path(); }
    QString path(const QString &file) const { return dir_.filePath(file); }
private:
    QTemporaryDir dir_;
};

}  // namespace jov::testing
