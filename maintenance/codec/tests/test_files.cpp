// EncodeFile and DecodeFile: whole files in, whole files out, written under a temporary name
// and renamed into place, so an existing backup is never lost to a failure.
#include "ReferenceHuffman.h"
#include "TestData.h"
#include "clsHuffman.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace jov::backup;
namespace td = jov::backup::testdata;

namespace {

// WriteOnly truncates, so a second call on a path replaces its content. A failed ASSERT leaves
// only this helper: the calling test is marked failed but runs on. The data is flushed when f is
// destroyed, before the caller hands the path to the codec.
void writeFile(const QString &path, const QByteArray &data)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(data), data.size());
}

// A file that cannot be opened gives the marker text, so a missing file never compares equal to an
// empty one.
QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// Hidden files are listed too, so a leftover temporary shows up even under a dot name. Folders are
// not listed. The order is by name, so the expected lists must be written sorted.
QStringList entries(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

}  // namespace

TEST(HuffmanFiles, EncodeThenDecodeAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString db = dir.filePath("jov.mdb"), bk = dir.filePath("jov.bk"),
                  back = dir.filePath("restaurado.mdb");
    const QByteArray data = td::databaseLike(700000, 1);
    writeFile(db, data);
    clsHuffman h;
    std::vector<qint16> p;
    td::recorder(h, p);
    HuffmanResult r = h.EncodeFile(db, bk);
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    EXPECT_EQ(p.back(), 100);
    // Comparing inside EXPECT_TRUE keeps a mismatch from printing hundreds of thousands of bytes,
    // as EXPECT_EQ would.
    EXPECT_TRUE(readFile(bk) == reference::encode(data).container);
    // The same recorder stays installed for both calls; without the clear, the 100 from encoding
    // could pass for the end of decoding.
    p.clear();
    // The third argument names a path that must not come into being: the exact listing at the end
    // has no such entry.
    r = h.DecodeFile(bk, back, dir.filePath("ignored"));
    ASSERT_TRUE(r.ok()) << r.detail.toStdString();
    EXPECT_EQ(p.back(), 100);
    EXPECT_TRUE(readFile(back) == data);
    EXPECT_EQ(entries(dir.path()), (QStringList{"jov.bk", "jov.mdb", "restaurado.mdb"}));
}

TEST(HuffmanFiles, EmptyFile)
{
    QTemporaryDir dir;
    const QString src = dir.filePath("vazio"), bk = dir.filePath("vazio.bk"),
                  back = dir.filePath("volta");
    writeFile(src, QByteArray());
    clsHuffman h;
    ASSERT_TRUE(h.EncodeFile(src, bk).ok());
    EXPECT_EQ(readFile(bk), QByteArray("HE0\r", 4));
    ASSERT_TRUE(h.DecodeFile(bk, back).ok());
    // Existence is checked apart from the size because QFileInfo::size() also returns 0 for a file
    // that is not there.
    EXPECT_TRUE(QFileInfo::exists(back));
    EXPECT_EQ(QFileInfo(back).size(), 0);
}

TEST(HuffmanFiles, ExistingDestinationIsReplacedWhole)
{
    QTemporaryDir dir;
    const QString src = dir.filePath("foto.mdb"), bk = dir.filePath("foto.bk2");
    const QByteArray data = td::text(5000, 2);
    writeFile(src, data);
    // 3 << 20 is 3145728 bytes against a source of 5000. Writing over the old file without cutting
    // it would leave a tail of 'O' bytes, which the comparison of the whole file catches.
    writeFile(bk, QByteArray(3 << 20, 'O'));  // an older, much larger backup
    clsHuffman h;
    ASSERT_TRUE(h.EncodeFile(src, bk).ok());
    EXPECT_TRUE(readFile(bk) == reference::encode(data).container);
    const QString out = dir.filePath("restaurado");
    writeFile(out, QByteArray(1 << 20, 'X'));
    ASSERT_TRUE(h.DecodeFile(bk, out).ok());
    EXPECT_TRUE(readFile(out) == data);
    EXPECT_EQ(entries(dir.path()), (QStringList{"foto.bk2", "foto.mdb", "restaurado"}));
}

TEST(HuffmanFiles, MissingSource)
{
    QTemporaryDir dir;
    clsHuffman h;
    std::vector<qint16> p;
    td::recorder(h, p);
    HuffmanResult r = h.EncodeFile(dir.filePath("nada.mdb"), dir.filePath("x.bk"));
    EXPECT_EQ(r.error, HuffmanError::MissingSource);
    EXPECT_EQ(r.number, kObjectError);
    EXPECT_EQ(r.source, QStringLiteral("clsHuffman.EncodeFile()"));
    EXPECT_EQ(r.description, QStringLiteral("Source file does not exist"));
    r = h.DecodeFile(dir.filePath("nada.bk"), dir.filePath("x.mdb"));
    EXPECT_EQ(r.error, HuffmanError::MissingSource);
    EXPECT_EQ(r.source, QStringLiteral("clsHuffman.DecodeFile()"));
    EXPECT_EQ(r.description, QStringLiteral("Source file does not exist"));
    r = h.EncodeFile(dir.path(), dir.filePath("x.bk"));  // a folder is no source file
    EXPECT_EQ(r.error, HuffmanError::MissingSource);
    // One recorder served all three calls, so a refused source raises no progress value at all,
    // not even 0.
    EXPECT_TRUE(p.empty());
    EXPECT_TRUE(entries(dir.path()).isEmpty());
}

TEST(HuffmanFiles, FailedDecodeWritesNothing)
{
    QTemporaryDir dir;
    const QString bk = dir.filePath("jov.bk"), dest = dir.filePath("jov.mdb");
    QByteArray c = reference::encode(td::text(40000, 3)).container;
    // Byte 4 follows the four identification bytes and holds the XOR of all data bytes. Flipping
    // its lowest bit leaves the table and data bits intact, so the codes still decode and just the
    // check disagrees.
    c[4] = char(c[4] ^ 1);  // check byte
    writeFile(bk, c);
    const QByteArray old("the database as it was");
    writeFile(dest, old);
    clsHuffman h;
    HuffmanResult r = h.DecodeFile(bk, dest);
    EXPECT_EQ(r.error, HuffmanError::Checksum);
    EXPECT_EQ(readFile(dest), old);
    // This text fails on its first bytes, before any decoding, while the case above fails after
    // it; the old destination must survive both.
    writeFile(bk, QByteArray("not a backup at all"));
    r = h.DecodeFile(bk, dest);
    EXPECT_EQ(r.error, HuffmanError::Identification);
    EXPECT_EQ(readFile(dest), old);
    EXPECT_EQ(entries(dir.path()), (QStringList{"jov.bk", "jov.mdb"}));  // no temporary left
}

TEST(HuffmanFiles, UnwritableDestinationKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString src = dir.filePath("jov.mdb");
    writeFile(src, td::text(20000, 4));
    clsHuffman h;
    // The destination's folder does not exist.
    HuffmanResult r = h.EncodeFile(src, dir.filePath("sem/pasta/jov.bk"));
    EXPECT_EQ(r.error, HuffmanError::WriteFailed);
    EXPECT_EQ(r.number, kErrPathNotFound);
    EXPECT_EQ(r.source, QStringLiteral("clsHuffman.EncodeFile()"));
    // The destination is a folder: it cannot be replaced, and it stays.
    ASSERT_TRUE(QDir(dir.path()).mkdir("pasta.bk"));
    r = h.EncodeFile(src, dir.filePath("pasta.bk"));
    EXPECT_EQ(r.error, HuffmanError::WriteFailed);
    // entries() leaves folders out, so the folder's survival needs this check of its own.
    EXPECT_TRUE(QFileInfo(dir.filePath("pasta.bk")).isDir());
    EXPECT_EQ(entries(dir.path()), (QStringList{"jov.mdb"}));
}

TEST(HuffmanFiles, InputsOf2GiBOrMoreAreRefused)
{
    QTemporaryDir dir;
    const QString big = dir.filePath("enorme.mdb");
    {
        // The inner scope closes the file before the codec opens it.
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // 1 << 31 is 2147483648, one more than the largest qint32, the type in which EncodeByte
        // and DecodeByte take their length. The shift is done in qint64 because it would overflow
        // an int.
        if (!f.resize(qint64(1) << 31))  // sparse: nothing is written
            GTEST_SKIP() << "no sparse 2 GiB file here";
    }
    clsHuffman h;
    HuffmanResult r = h.EncodeFile(big, dir.filePath("enorme.bk"));
    EXPECT_EQ(r.error, HuffmanError::TooLarge);
    EXPECT_EQ(r.source, QStringLiteral("clsHuffman.EncodeFile()"));
    EXPECT_FALSE(r.description.isEmpty());
    // The file holds only zero bytes and is no container, yet the expected error is TooLarge and
    // not Identification: the size has to be tested before the content.
    r = h.DecodeFile(big, dir.filePath("enorme.out"));
    EXPECT_EQ(r.error, HuffmanError::TooLarge);
    EXPECT_EQ(r.source, QStringLiteral("clsHuffman.DecodeFile()"));
    EXPECT_EQ(entries(dir.path()), (QStringList{"enorme.mdb"}));
}

TEST(HuffmanFiles, MessagesForTheCaller)
{
    HuffmanMessage m = encodeFileMessage(HuffmanResult());
    EXPECT_EQ(m.text, QStringLiteral("BACKUP realizado com sucesso !\nLembre-se de efetuar backup "
                                     "todos os dias"));
    EXPECT_EQ(m.icon, HuffmanMessage::Icon::Information);
    HuffmanResult notReady;
    // The disk-not-ready text is expected for this number together with WriteFailed; the
    // description follows on its own line.
    notReady.error = HuffmanError::WriteFailed;
    notReady.number = kErrDiskNotReady;
    notReady.description = QStringLiteral("Disk not ready");
    m = encodeFileMessage(notReady);
    EXPECT_EQ(m.text, QStringLiteral("Drive A vazio :\nPor favor inserir o disquete\nDisk not ready"));
    EXPECT_EQ(m.icon, HuffmanMessage::Icon::Warning);
    QTemporaryDir dir;
    clsHuffman h;
    // A failure without a special text shows the error number, here the value of kObjectError,
    // then the description, and no icon.
    m = encodeFileMessage(h.EncodeFile(dir.filePath("nada"), dir.filePath("x")));
    EXPECT_EQ(m.text, QStringLiteral("-2147221504\nSource file does not exist"));
    EXPECT_EQ(m.icon, HuffmanMessage::Icon::None);
}

// Files are coded block by block: larger than one block, the containers, the data and the
// progress values are those of the in-memory calls; decoding in tiny windows too.
TEST(HuffmanFiles, FilesAreCodedBlockByBlockWithTheSameResults)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Caso {
        const char *nome;
        QByteArray dados;
    };
    // Going by the labels a block is 2000000 bytes: 4500000 bytes make two full blocks and a part,
    // and 2000001 leaves a single byte for the second.
    const Caso casos[] = {
        {"database-like, three blocks", td::databaseLike(4500000, 7)},
        {"text, a block and one byte", td::text(2000001, 8)},
        {"random: stored over blocks", td::randomBytes(4100000, 9)},
        {"one value: stored", QByteArray(2500000, 'z')},
        {"skewed, long codes", td::skewed(200, 0.8, 2600000, 10)},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString src = dir.filePath("in"), bk = dir.filePath("in.bk"), back = dir.filePath("back");
        writeFile(src, c.dados);
        clsHuffman h;
        std::vector<qint16> pFile, pMem;
        td::recorder(h, pFile);
        ASSERT_TRUE(h.EncodeFile(src, bk).ok());
        QByteArray mem = c.dados;
        // A second object with its own recorder keeps the in-memory progress apart from that of
        // the file calls.
        clsHuffman m;
        td::recorder(m, pMem);
        ASSERT_TRUE(m.EncodeByte(mem, qint32(mem.size())).ok());
        ASSERT_TRUE(readFile(bk) == mem) << "container differs from the in-memory one";
        EXPECT_EQ(pFile, pMem);

        // The buffer sizes may change only how the work is cut up: both pairs must give the same
        // data and the same progress values.
        for (const std::pair<std::size_t, std::size_t> &buffers :
             {std::pair<std::size_t, std::size_t>{16384, 4096}, {std::size_t(4) << 20, std::size_t(4) << 20}}) {
            pFile.clear();
            pMem.clear();
            h.setFileBuffers(buffers.first, buffers.second);
            ASSERT_TRUE(h.DecodeFile(bk, back, QString()).ok()) << buffers.first;
            ASSERT_TRUE(readFile(back) == c.dados) << buffers.first;
            // DecodeByte replaces its argument with the result, so it works on a copy and mem
            // stays a container for the next pair.
            QByteArray d = mem;
            ASSERT_TRUE(m.DecodeByte(d, qint32(d.size())).ok());
            EXPECT_EQ(pFile, pMem) << buffers.first;
        }
    }
}

TEST(HuffmanFiles, FailedBlockwiseDecodeWritesNothing)
{
    QTemporaryDir dir;
    const QByteArray data = td::databaseLike(300000, 3);
    QByteArray c = data;
    ASSERT_TRUE(clsHuffman().EncodeByte(c, qint32(c.size())).ok());
    // The container ends in a 36-byte trailer, so size - 40 is the fourth byte from the end of the
    // coded data. By then nearly all output has been produced in small windows, and none of it may
    // reach the destination.
    c[c.size() - 40] = char(c[c.size() - 40] ^ 0x10);  // a last data byte: caught at the very end
    const QString bk = dir.filePath("x.bk"), out = dir.filePath("out");
    writeFile(bk, c);
    writeFile(out, "old");
    clsHuffman h;
    h.setFileBuffers(16384, 4096);
    const HuffmanResult r = h.DecodeFile(bk, out, QString());
    // Just the failure is required, not its kind, since a flipped bit in the codes can show in
    // more than one way.
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(readFile(out), QByteArray("old"));
    EXPECT_EQ(entries(dir.path()), (QStringList{"out", "x.bk"}));
}

TEST(HuffmanFiles, CompareFileTellsWhetherTheContainerHoldsTheFile)
{
    QTemporaryDir dir;
    const QByteArray data = td::databaseLike(1500000, 4);
    const QString src = dir.filePath("db"), bk = dir.filePath("db.bk"), other = dir.filePath("other");
    writeFile(src, data);
    clsHuffman h;
    h.setFileBuffers(16384, 4096);
    ASSERT_TRUE(h.EncodeFile(src, bk).ok());
    // Starting from false, the first true must come from the call. A difference is no error: ok()
    // says that the comparison ran, same says how it ended.
    bool same = false;
    ASSERT_TRUE(h.CompareFile(bk, src, same).ok());
    EXPECT_TRUE(same);
    QByteArray changed = data;
    // The size stays equal and one bit differs at offset 1234567 of 1500000, so the comparison has
    // to read far past its first small window.
    changed[1234567] = char(changed[1234567] ^ 1);
    writeFile(other, changed);
    ASSERT_TRUE(h.CompareFile(bk, other, same).ok());
    EXPECT_FALSE(same);
    // All 1500000 bytes match and one more follows, so reaching the end of the container is not
    // enough; the file must end there too.
    writeFile(other, data + "x");  // longer
    ASSERT_TRUE(h.CompareFile(bk, other, same).ok());
    EXPECT_FALSE(same);
    writeFile(other, data.left(data.size() - 1));  // shorter
    ASSERT_TRUE(h.CompareFile(bk, other, same).ok());
    EXPECT_FALSE(same);
    EXPECT_EQ(entries(dir.path()), (QStringList{"db", "db.bk", "other"}));  // nothing written
}
