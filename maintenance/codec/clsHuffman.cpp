#include "clsHuffman.h"

#include "HuffmanCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <new>

namespace jov::backup {

namespace {

const QString kEncodeFileSource = QStringLiteral("clsHuffman.EncodeFile()");
const QString kDecodeFileSource = QStringLiteral("clsHuffman.DecodeFile()");

HuffmanResult fileError(HuffmanError e, qint32 number, const QString &source,
                        const QString &description, const QString &detail)
{
    return HuffmanResult{e, number, source, description, detail};
}

HuffmanResult badByteLen(const QString &source, qint32 byteLen, qsizetype size)
{
    return fileError(HuffmanError::InvalidArgument, kErrSubscript, source,
                     QStringLiteral("Subscript out of range"),
                     QStringLiteral("ByteLen %1 for a buffer of %2 bytes").arg(byteLen).arg(size));
}

// Reads a whole file; refuses one of 2 GiB or more before reading it.
HuffmanResult readWhole(const QString &path, const QString &source, QByteArray &data)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return fileError(HuffmanError::MissingSource, kObjectError, source,
                         QStringLiteral("Source file does not exist"), path);
    const qint64 size = info.size();
    if (size > kMaxContainerBytes)
        return codec::tooLargeError(source, QStringLiteral("%1 is %2 bytes").arg(path).arg(size));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return fileError(HuffmanError::ReadFailed, kErrFileAccess, source,
                         QStringLiteral("Path/File access error"),
                         path + QStringLiteral(": ") + f.errorString());
    try {
        QByteArray buffer(qsizetype(size), Qt::Uninitialized);
        qint64 got = 0;
        while (got < size) {
            const qint64 r = f.read(buffer.data() + got, size - got);
            if (r <= 0)
                break;
            got += r;
        }
        if (got != size || !f.atEnd())
            return fileError(HuffmanError::ReadFailed, kErrFileAccess, source,
                             QStringLiteral("Path/File access error"),
                             QStringLiteral("%1: read %2 of %3 bytes (%4)")
                                 .arg(path).arg(got).arg(size).arg(f.errorString()));
        data = std::move(buffer);
    } catch (const std::bad_alloc &) {
        return fileError(HuffmanError::OutOfMemory, kErrOutOfMemory, source,
                         QStringLiteral("Out of memory"), path);
    }
    return {};
}

// Writes a whole file under a temporary name in its folder and renames it into place once
// complete: an existing file of that name survives any failure.
HuffmanResult writeWhole(const QString &path, const QByteArray &data, const QString &source)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.absoluteDir().exists())
        return fileError(HuffmanError::WriteFailed, kErrPathNotFound, source,
                         QStringLiteral("Path not found"), path);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        const bool denied = f.error() == QFileDevice::PermissionsError;
        return fileError(HuffmanError::WriteFailed, denied ? kErrPermission : kErrFileAccess,
                         source,
                         denied ? QStringLiteral("Permission denied")
                                : QStringLiteral("Path/File access error"),
                         path + QStringLiteral(": ") + f.errorString());
    }
    errno = 0;
    qint64 put = 0;
    while (put < data.size()) {
        const qint64 w = f.write(data.constData() + put, data.size() - put);
        if (w <= 0)
            break;
        put += w;
    }
    if (put == data.size() && f.commit())
        return {};
    const bool full = errno == ENOSPC;
    const QString why = f.errorString();
    f.cancelWriting();
    return fileError(HuffmanError::WriteFailed, full ? kErrDiskFull : kErrFileAccess, source,
                     full ? QStringLiteral("Disk full") : QStringLiteral("Path/File access error"),
                     path + QStringLiteral(": ") + why);
}

}  // namespace

HuffmanMessage encodeFileMessage(const HuffmanResult &result)
{
    HuffmanMessage m;
    if (result.ok()) {
        m.text = QStringLiteral("BACKUP realizado com sucesso !\nLembre-se de efetuar backup todos "
                                "os dias");
        m.icon = HuffmanMessage::Icon::Information;
    } else if (result.number == kErrDiskNotReady) {
        m.text = QStringLiteral("Drive A vazio :\nPor favor inserir o disquete\n") +
                 result.description;
        m.icon = HuffmanMessage::Icon::Warning;
    } else {
        m.text = QString::number(result.number) + QLatin1Char('\n') + result.description;
        m.icon = HuffmanMessage::Icon::None;
    }
    return m;
}

HuffmanResult clsHuffman::EncodeByte(QByteArray &ByteArray, qint32 ByteLen)
{
    if (ByteLen < 0 || ByteLen > ByteArray.size())
        return badByteLen(QStringLiteral("clsHuffman.EncodeByte()"), ByteLen, ByteArray.size());
    codec::ProgressReporter progress(progress_);
    QByteArray out;
    HuffmanResult r = codec::encode(reinterpret_cast<const uchar *>(ByteArray.constData()),
                                    ByteLen, out, progress);
    if (r.ok())
        ByteArray = std::move(out);
    return r;
}

HuffmanResult clsHuffman::DecodeByte(QByteArray &ByteArray, qint32 ByteLen)
{
    if (ByteLen < 0 || ByteLen > ByteArray.size())
        return badByteLen(QStringLiteral("clsHuffman.DecodeByte()"), ByteLen, ByteArray.size());
    codec::ProgressReporter progress(progress_);
    QByteArray out;
    HuffmanResult r = codec::decode(reinterpret_cast<const uchar *>(ByteArray.constData()),
                                    ByteLen, out, progress);
    if (r.ok())
        ByteArray = std::move(out);
    return r;
}

HuffmanResult clsHuffman::EncodeFile(const QString &SourceFile, const QString &DestFile)
{
    QByteArray data;
    HuffmanResult r = readWhole(SourceFile, kEncodeFileSource, data);
    if (!r.ok())
        return r;
    r = EncodeByte(data, qint32(data.size()));
    if (!r.ok())
        return r;
    return writeWhole(DestFile, data, kEncodeFileSource);
}

HuffmanResult clsHuffman::DecodeFile(const QString &SourceFile, const QString &DestFile,
                                     const QString &Destinoo)
{
    Q_UNUSED(Destinoo);
    QByteArray data;
    HuffmanResult r = readWhole(SourceFile, kDecodeFileSource, data);
    if (!r.ok())
        return r;
    r = DecodeByte(data, qint32(data.size()));
    if (!r.ok())
        return r;
    return writeWhole(DestFile, data, kDecodeFileSource);
}

}  // namespace jov::backup
