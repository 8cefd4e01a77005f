#pragma once
// clsHuffman: the backup container codec.
//
// A static Huffman coder with a one-byte XOR check. The container is either
//   coded:  "HE3\r", check byte, length (int32 LE), N (uint16 LE), N x (value, code length),
//           the code bits of the N values, the data bits (all bits LSB first, zero filler),
//           then the trailer "JOV1" + SHA-256 of the data (older containers end without it), or
//   stored: "HE0\r" followed by the data unchanged (empty input, one repeated value, or data
//           that coding would not shrink).
//
// The class keeps no state between calls (only the progress handler). Errors are returned as
// a HuffmanResult, never thrown; the caller shows them (see encodeFileMessage()). Decoding
// validates everything it reads and never reads outside the container.
//
// Restoring (copying a decoded file over jov.mdb / foto.mdb) is not done here: DecodeFile only
// decodes a file into another; the restore window finishes the restore.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <functional>

namespace jov::backup {

// &H80040000, the first number reserved for object errors (shown as -2147221504).
inline constexpr qint32 kObjectError = qint32(0x80040000u);
// Visual Basic's run-time numbers used for file errors.
inline constexpr qint32 kErrSubscript = 9;      // "Subscript out of range" (bad ByteLen)
inline constexpr qint32 kErrOutOfMemory = 7;    // "Out of memory"
inline constexpr qint32 kErrDiskFull = 61;      // "Disk full"
inline constexpr qint32 kErrPermission = 70;    // "Permission denied"
inline constexpr qint32 kErrDiskNotReady = 71;  // "Disk not ready"
inline constexpr qint32 kErrFileAccess = 75;    // "Path/File access error"
inline constexpr qint32 kErrPathNotFound = 76;  // "Path not found"

// The largest input and the largest container: the length field is signed 32-bit.
inline constexpr qint64 kMaxContainerBytes = 0x7FFFFFFF;

enum class HuffmanError {
    None,
    Identification,   // "HuffmanDecode()": identification bytes wrong or container < 4 bytes
    Checksum,         // "clsHuffman.Decode()": the decoded data's XOR differs from the check byte
    Corrupt,          // "clsHuffman.Decode()": header, length, table or data bits impossible
    MissingSource,    // "clsHuffman.EncodeFile()" / "clsHuffman.DecodeFile()"
    TooLarge,         // input or container of 2 GiB or more
    InvalidArgument,  // ByteLen negative or beyond the buffer
    ReadFailed,       // the source exists but cannot be read whole
    WriteFailed,      // the destination cannot be written (the old file is left as it was)
    OutOfMemory,
};

// Outcome of a call. `number`, `source` and `description` are what the format raises (and what
// a caller shows: the number, a line break, the description). `detail` says precisely what was
// wrong, in English, for logs and tests; it is not meant for the user.
struct HuffmanResult {
    HuffmanError error = HuffmanError::None;
    qint32 number = 0;
    QString source;
    QString description;
    QString detail;

    bool ok() const { return error == HuffmanError::None; }
    explicit operator bool() const { return ok(); }
};

// What EncodeFile's caller shows the user for a result.
struct HuffmanMessage {
    enum class Icon { None, Information, Warning };
    QString text;
    Icon icon = Icon::None;
};
HuffmanMessage encodeFileMessage(const HuffmanResult &result);

class clsHuffman {
public:
    // The event Progress(Procent): 0 to 100, raised only when the value changes; a call
    // that ends successfully ends with 100. Changing Procent in the handler has no effect.
    using ProgressHandler = std::function<void(qint16 &Procent)>;

    void setProgressHandler(ProgressHandler handler) { progress_ = std::move(handler); }
    // How many container bytes DecodeFile reads, and decoded bytes it writes, at a time
    // (memory stays bounded by them whatever the file's size; tests make them tiny).
    void setFileBuffers(std::size_t windowBytes, std::size_t outputBytes)
    {
        fileWindow_ = windowBytes;
        fileOutput_ = outputBytes;
    }
    const ProgressHandler &progressHandler() const { return progress_; }

    // Replaces ByteArray by the container of its first ByteLen bytes.
    HuffmanResult EncodeByte(QByteArray &ByteArray, qint32 ByteLen);
    // Replaces ByteArray (its first ByteLen bytes being a container) by the decoded data.
    // On any error ByteArray is left as it was.
    HuffmanResult DecodeByte(QByteArray &ByteArray, qint32 ByteLen);

    // Reads SourceFile whole, encodes it and writes the container to DestFile. The container is
    // written under a temporary name in DestFile's folder and renamed over DestFile only once
    // complete, so an existing DestFile survives any failure. Messages are the caller's
    // (encodeFileMessage()).
    HuffmanResult EncodeFile(const QString &SourceFile, const QString &DestFile);
    // Decodes the container SourceFile and compares the result with the file Original,
    // writing nothing; `same` tells whether they are equal byte for byte. (A backup reads its
    // container back this way before it calls itself good.)
    HuffmanResult CompareFile(const QString &SourceFile, const QString &Original, bool &same);
    // Reads the container SourceFile whole, decodes it and writes the result to DestFile (the
    // same way as EncodeFile). Nothing is written when decoding fails. Destinoo is accepted and
    // not used.
    HuffmanResult DecodeFile(const QString &SourceFile, const QString &DestFile,
                             const QString &Destinoo = QString());

private:
    std::size_t fileWindow_ = std::size_t(4) << 20;
    std::size_t fileOutput_ = std::size_t(4) << 20;
    ProgressHandler progress_;
};

}  // namespace jov::backup
