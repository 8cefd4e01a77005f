#pragma once
// A small disk of its own for tests of what a full disk does: a size-limited tmpfs mounted on
// a temporary folder, which a test fills at the moment it chooses, so the next write that
// needs room really meets ENOSPC (SQLite sees SQLITE_FULL, a file write a short write).
// Mounting needs the right to (root); without it the test skips:
//
//   jov::testing::DiscoPequeno disco;
//   JOV_PRECISA_DISCO_PEQUENO(disco);
//   ... put files in disco.pasta() ...
//   disco.encher();   // from here on the disk is full
//   disco.liberar();  // and has room again
#include <QString>
#include <QTemporaryDir>

namespace jov::testing {

class DiscoPequeno {
public:
    explicit DiscoPequeno(qint64 bytes = 8 << 20);
    ~DiscoPequeno();  // removes the files and unmounts
    DiscoPequeno(const DiscoPequeno &) = delete;
    DiscoPequeno &operator=(const DiscoPequeno &) = delete;

    bool montado() const { return montado_; }
    const QString &motivo() const { return motivo_; }  // why it is not mounted
    QString pasta() const { return ponto_.path(); }
    QString caminho(const QString &arquivo) const { return ponto_.filePath(arquivo); }

    // Takes every free byte with a filler file; liberar() removes it.
    void encher();
    void liberar();
    qint64 livre() const;

private:
    QTemporaryDir ponto_;
    bool montado_ = false;
    QString motivo_;
};

}  // namespace jov::testing

#define JOV_PRECISA_DISCO_PEQUENO(disco)                                                        \
    do {                                                                                        \
        if (!(disco).montado())                                                                 \
            GTEST_SKIP() << "sem disco pequeno: " << (disco).motivo().toStdString();            \
    } while (0)
