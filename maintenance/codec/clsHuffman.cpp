/*
 * Runs the codec over byte arrays and files and turns the outcome into numbered results. The array
 * calls code into a separate buffer that replaces the caller's on success. The file calls go
 * through codeFile(), which opens the source, starts a FileSink on the destination, lets the codec
 * pull from one and push to the other, then finishes or cancels the sink. CompareFile() decodes
 * into a sink that checks the bytes against a second file instead. FileSink shares two buffers
 * between the codec's thread and a writer thread, which alone uses the output file until stop()
 * has joined it.
 */
#include "clsHuffman.h"

#include "HuffmanCodec.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <cstring>
#include <vector>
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

// The source file: it must exist and be under 2 GiB; it is read block by block.
HuffmanResult openSource(const QString &path, const QString &source, QFile &f, qint64 &size)
{
    // The checks run from the most specific error to the least: a missing path or a folder gives
    // kObjectError, and only a file that exists but cannot be opened gives 75.
    const QFileInfo info(path);
    if (path.isEmpty() || !info.exists() || !info.isFile())
        return fileError(HuffmanError::MissingSource, kObjectError, source,
                         QStringLiteral("Source file does not exist"), path);
    size = info.size();
    // The limit itself passes: 2147483647 bytes are accepted, 2147483648 are refused. Sizes that
    // get through fit the container's signed 32-bit length field.
    if (size > kMaxContainerBytes)
        return codec::tooLargeError(source, QStringLiteral("%1 is %2 bytes").arg(path).arg(size));
    f.setFileName(path);
    if (!f.open(QIODevice::ReadOnly))
        return fileError(HuffmanError::ReadFailed, kErrFileAccess, source,
                         QStringLiteral("Path/File access error"),
                         path + QStringLiteral(": ") + f.errorString());
    return {};
}

HuffmanResult readError(const QString &path, const QString &source, const QFile &f)
{
    return fileError(HuffmanError::ReadFailed, kErrFileAccess, source,
                     QStringLiteral("Path/File access error"),
                     QStringLiteral("%1: read failed or the file changed (%2)").arg(path, f.errorString()));
}

// Reads a file in blocks of a multiple of the format's progress step.
class FileBlocks : public codec::BlockSource {
public:
    // The size is fixed here, so bytes appended to the file afterwards are not read, and both
    // passes cover the same range.
    FileBlocks(QFile &f, qint64 size) : f_(f), size_(size), buffer_(kBlock) {}
    bool rewind() override
    {
        at_ = 0;
        return f_.seek(0);
    }
    // Hands out a pointer into the one buffer, so a block is valid only until the following call.
    // A file of 2500000 bytes gives blocks of 1000000, 1000000 and 500000, then a success with n =
    // 0, which marks the end.
    bool next(const uchar *&p, std::size_t &n) override
    {
        const qint64 want = std::min<qint64>(kBlock, size_ - at_);
        qint64 got = 0;
        // One read may return less than asked, so it repeats until the block is full. Getting
        // nothing before that means an error or a file that has become shorter; the block is then
        // refused rather than passed on incomplete.
        while (got < want) {
            const qint64 r = f_.read(reinterpret_cast<char *>(buffer_.data()) + got, want - got);
            if (r <= 0)
                return false;
            got += r;
        }
        at_ += got;
        p = buffer_.data();
        n = std::size_t(got);
        return true;
    }

private:
    // Must stay a multiple of 10000, as BlockSource requires of every block but the last.
    static constexpr qint64 kBlock = 1000000;
    QFile &f_;
    qint64 size_;
    qint64 at_ = 0;
    std::vector<uchar> buffer_;
};

// Feeds the container to the decoder in file order. A count below n is the only sign of an error
// or an early end, so the caller has to compare it.
class FileContainer : public codec::ContainerSource {
public:
    explicit FileContainer(QFile &f) : f_(f) {}
    qint64 read(uchar *to, std::size_t n) override
    {
        qint64 got = 0;
        while (got < qint64(n)) {
            const qint64 r = f_.read(reinterpret_cast<char *>(to) + got, qint64(n) - got);
            if (r <= 0)
                break;
            got += r;
        }
        return got;
    }

private:
    QFile &f_;
};

// Writes under a temporary name in the destination's folder, renamed into place only once
// complete: an existing file of that name survives any failure. Two buffers: while the codec
// fills one, a writer thread writes the other, so coding and writing overlap.
class FileSink : public codec::ByteSink {
public:
    explicit FileSink(const QString &path) : f_(path) {}
    // The writer uses this object's members, and destroying a std::thread that is still joinable
    // ends the program, so the thread is joined first. A QSaveFile destroyed without commit()
    // discards its temporary file.
    ~FileSink() override { stop(); }
    bool open()
    {
        if (!f_.open(QIODevice::WriteOnly))
            return false;
        writer_ = std::thread([this] { writeLoop(); });
        return true;
    }
    bool begin(std::uint64_t) override { return true; }
    // Returns room at the end of the current buffer, switching buffers when it does not fit. With
    // 4194304 bytes and 4194000 used, n = 296 still fits exactly with its 8 spare bytes, while n =
    // 1000 needs 4195008 and forces a switch. The pointer holds until the next reserve().
    uchar *reserve(std::size_t n) override
    {
        if (failed())
            return nullptr;
        std::vector<uchar> &b = buffers_[cur_];
        if (used_ + n + 8 > b.size()) {
            if (used_ > 0 && !handOff())
                return nullptr;
            // The current buffer is empty at this point, either because nothing was used or
            // because handOff() has just switched, so resizing loses no data. The index is read
            // again since handOff() changes it.
            if (n + 8 > buffers_[cur_].size())
                buffers_[cur_].resize(std::max<std::size_t>(n + 8, kBuffer));
        }
        return buffers_[cur_].data() + used_;
    }
    // A write failure shows up here or in reserve() some time after the bytes that caused it were
    // committed, because the writer runs behind the codec.
    bool commit(std::size_t n) override
    {
        used_ += n;
        return !failed();
    }
    // Call once, after the last commit(). The remaining bytes are queued and the writer joined
    // before the file is touched from this thread; only then can failed() give the final answer
    // for all writes.
    bool finish()
    {
        if (used_ > 0 && !handOff())
            return false;
        stop();
        if (failed())
            return false;
        // Successful calls leave errno as it was, so an old ENOSPC would otherwise be reported as
        // a full disk.
        errno = 0;
        // commit() alone reports success when the last buffered bytes cannot be written at
        // close (a full disk) and would put a shorter file in place: flush first.
        if (!f_.flush() || !f_.commit()) {
            full_ = errno == ENOSPC;
            failed_ = true;
            return false;
        }
        return true;
    }
    // Also valid after a failed finish(), since stop() can be repeated. The writer must have ended
    // before the file is cancelled.
    void cancel()
    {
        stop();
        f_.cancelWriting();
    }
    QSaveFile &file() { return f_; }
    // Read without the lock, so ask only once the writer has been joined by finish() or cancel().
    bool full() const { return full_; }

private:
    bool failed()
    {
        std::lock_guard<std::mutex> l(m_);
        return failed_;
    }
    // Queues the current buffer for the writer (once the other one is written) and goes on
    // in the other buffer.
    bool handOff()
    {
        std::unique_lock<std::mutex> l(m_);
        // At most one buffer is in flight. Waiting for it means that the buffer switched to below
        // has been written out and may be overwritten.
        done_.wait(l, [this] { return !busy_; });
        if (failed_)
            return false;
        job_ = cur_;
        jobBytes_ = used_;
        busy_ = true;
        work_.notify_one();
        cur_ ^= 1;
        used_ = 0;
        return true;
    }
    void stop()
    {
        {
            std::unique_lock<std::mutex> l(m_);
            // Lets a queued buffer reach the file before the writer is told to end. If the thread
            // was never started, busy_ is false and this passes at once.
            done_.wait(l, [this] { return !busy_; });
            stopping_ = true;
        }
        work_.notify_one();
        if (writer_.joinable())
            writer_.join();
    }
    void writeLoop()
    {
        std::unique_lock<std::mutex> l(m_);
        for (;;) {
            work_.wait(l, [this] { return busy_ || stopping_; });
            // Work comes before stopping: the loop ends only when no buffer is queued.
            if (!busy_)
                return;
            const uchar *data = buffers_[job_].data();
            const std::size_t bytes = jobBytes_;
            // The lock is released during the slow write so that the codec can go on filling the
            // other buffer. The data stays untouched meanwhile, because handOff() will not switch
            // back while busy_ is set.
            l.unlock();
            errno = 0;
            bool ok = true, full = false;
            qint64 put = 0;
            while (put < qint64(bytes)) {
                const qint64 w = f_.write(reinterpret_cast<const char *>(data) + put, qint64(bytes) - put);
                if (w <= 0) {
                    ok = false;
                    full = errno == ENOSPC;
                    break;
                }
                put += w;
            }
            l.lock();
            // The outcome is stored under the same lock that clears busy_, so a thread woken in
            // handOff() sees the failure and queues nothing more.
            if (!ok) {
                failed_ = true;
                full_ = full;
            }
            busy_ = false;
            done_.notify_all();
        }
    }

    static constexpr std::size_t kBuffer = std::size_t(4) << 20;
    QSaveFile f_;
    std::vector<uchar> buffers_[2] = {std::vector<uchar>(kBuffer), std::vector<uchar>(kBuffer)};
    // cur_ and used_ belong to the codec's thread and need no lock; the writer learns its buffer
    // and size from job_ and jobBytes_.
    int cur_ = 0;
    std::size_t used_ = 0;
    std::thread writer_;
    std::mutex m_;
    std::condition_variable work_, done_;
    int job_ = 0;
    std::size_t jobBytes_ = 0;
    bool busy_ = false;
    bool stopping_ = false;
    bool failed_ = false;
    bool full_ = false;
};

// Compares what it is given with a file, block by block.
class ComparingSink : public codec::ByteSink {
public:
    explicit ComparingSink(QFile &original) : f_(original) {}
    // A different length settles the comparison but still returns true: decoding goes on, so
    // errors in the container are reported too.
    bool begin(std::uint64_t total) override
    {
        same_ = same_ && total == std::uint64_t(f_.size());
        return true;
    }
    // Hands out the same room each time, which works because commit() compares the bytes at once
    // and keeps none.
    uchar *reserve(std::size_t n) override
    {
        if (room_.size() < n + 8)
            room_.resize(n + 8);
        return room_.data();
    }
    // A difference is not a failure, so this returns true throughout and the answer is kept in
    // same_. An original that ends early or cannot be read counts as different.
    bool commit(std::size_t n) override
    {
        if (!same_)
            return true;
        if (theirs_.size() < n)
            theirs_.resize(n);
        std::size_t got = 0;
        while (got < n) {
            const qint64 r = f_.read(reinterpret_cast<char *>(theirs_.data()) + got, qint64(n - got));
            if (r <= 0)
                break;
            got += std::size_t(r);
        }
        same_ = got == n && std::memcmp(room_.data(), theirs_.data(), n) == 0;
        return true;
    }
    // Equal blocks are not enough: an original with bytes left over after the last one is
    // different.
    bool same() const { return same_ && f_.atEnd(); }

private:
    QFile &f_;
    std::vector<uchar> room_, theirs_;
    bool same_ = true;
};

HuffmanResult openError(const QString &path, const QString &source, const QSaveFile &f)
{
    const bool denied = f.error() == QFileDevice::PermissionsError;
    return fileError(HuffmanError::WriteFailed, denied ? kErrPermission : kErrFileAccess, source,
                     denied ? QStringLiteral("Permission denied") : QStringLiteral("Path/File access error"),
                     path + QStringLiteral(": ") + f.errorString());
}

HuffmanResult writeError(const QString &path, const QString &source, FileSink &sink)
{
    const QString why = sink.file().errorString();
    return fileError(HuffmanError::WriteFailed, sink.full() ? kErrDiskFull : kErrFileAccess, source,
                     sink.full() ? QStringLiteral("Disk full") : QStringLiteral("Path/File access error"),
                     path + QStringLiteral(": ") + why);
}

// Codes SourceFile into DestFile through `code`, mapping the file errors to the format's.
template <typename Code>
HuffmanResult codeFile(const QString &SourceFile, const QString &DestFile, const QString &source, Code &&code)
{
    QFile in;
    qint64 size = 0;
    // The source is checked and opened before the destination is looked at, so a bad source leaves
    // no temporary file behind.
    HuffmanResult r = openSource(SourceFile, source, in, size);
    if (!r.ok())
        return r;
    const QFileInfo info(DestFile);
    // The destination's folder has to exist already; it is not created.
    if (DestFile.isEmpty() || !info.absoluteDir().exists())
        return fileError(HuffmanError::WriteFailed, kErrPathNotFound, source,
                         QStringLiteral("Path not found"), DestFile);
    FileSink sink(DestFile);
    if (!sink.open())
        return openError(DestFile, source, sink.file());
    r = code(in, size, sink);
    if (r.ok() && sink.finish())
        return r;
    // Reached when coding failed or when finish() did. Cancelling first joins the writer, so the
    // sink's error text and full() can be read below.
    sink.cancel();
    if (r.error == HuffmanError::ReadFailed)
        return readError(SourceFile, source, in);
    // A result that is still ok here means that coding worked and finish() failed, which is a
    // write error as well.
    if (r.ok() || r.error == HuffmanError::WriteFailed)
        return writeError(DestFile, source, sink);
    // These errors are renamed to the file method that was called. Identification, checksum and
    // corrupt errors keep the source the codec gave them.
    if (r.error == HuffmanError::InvalidArgument || r.error == HuffmanError::OutOfMemory
        || r.error == HuffmanError::TooLarge)
        r.source = source;
    return r;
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
        // The number and description go on separate lines, for example 61, a line break, then
        // "Disk full".
        m.text = QString::number(result.number) + QLatin1Char('\n') + result.description;
        m.icon = HuffmanMessage::Icon::None;
    }
    return m;
}

HuffmanResult clsHuffman::EncodeByte(QByteArray &ByteArray, qint32 ByteLen)
{
    // ByteLen may be less than the array's size, including 0. On success the bytes beyond it are
    // dropped, as the whole array is replaced.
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
    return codeFile(SourceFile, DestFile, kEncodeFileSource, [this](QFile &in, qint64 size, FileSink &out) {
        codec::ProgressReporter progress(progress_);
        FileBlocks blocks(in, size);
        return codec::encodeBlocks(blocks, size, out, progress);
    });
}

HuffmanResult clsHuffman::CompareFile(const QString &SourceFile, const QString &Original, bool &same)
{
    // Set before anything can fail, so each early return leaves it false.
    same = false;
    QFile in;
    qint64 size = 0;
    HuffmanResult r = openSource(SourceFile, kDecodeFileSource, in, size);
    if (!r.ok())
        return r;
    QFile original(Original);
    if (!original.open(QIODevice::ReadOnly))
        return fileError(HuffmanError::ReadFailed, kErrFileAccess, kDecodeFileSource,
                         QStringLiteral("Path/File access error"), Original + QStringLiteral(": ") + original.errorString());
    codec::ProgressReporter progress(progress_);
    FileContainer container(in);
    ComparingSink sink(original);
    codec::DecoderTuning tuning;
    tuning.windowBytes = fileWindow_;
    tuning.outputBytes = fileOutput_;
    r = codec::decodeContainer(container, size, sink, progress, tuning);
    if (r.error == HuffmanError::ReadFailed)
        return readError(SourceFile, kDecodeFileSource, in);
    // Files that differ give an ok result with same false; an error result means that the
    // container could not be read or decoded. Callers need to look at both.
    same = r.ok() && sink.same();
    return r;
}

HuffmanResult clsHuffman::DecodeFile(const QString &SourceFile, const QString &DestFile,
                                     const QString &Destinoo)
{
    Q_UNUSED(Destinoo);
    return codeFile(SourceFile, DestFile, kDecodeFileSource, [this](QFile &in, qint64 size, FileSink &out) {
        codec::ProgressReporter progress(progress_);
        FileContainer container(in);
        // Only the two file buffer sizes are taken from setFileBuffers(); the other tuning values
        // keep their defaults.
        codec::DecoderTuning tuning;
        tuning.windowBytes = fileWindow_;
        tuning.outputBytes = fileOutput_;
        return codec::decodeContainer(container, size, out, progress, tuning);
    });
}

}  // namespace jov::backup
