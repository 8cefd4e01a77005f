#pragma once
// The engine behind clsHuffman: encoding and decoding of one in-memory container.
//
// Encoding follows the container format to the bit (tree, tie rules, stored-kind choice); decoding is
// table driven. It validates every field it reads, so a container that did not come from
// the encoder gives an error and never a crash or a read outside the container.
//
// Decoding speed: a single bit stream is latency bound (each code's length is known only once
// it has been looked up). The decoder therefore also starts decoding at a few bit positions
// further on in the stream (a Huffman code falls back into step with the true code
// boundaries within a few symbols) and decodes those streams side by side. Each side stream is
// used only from the first position at which it provably meets the true decoding: where
// it does not, the true decoder decodes that part itself. The result is always exactly that
// of decoding bit by bit from the start.
#include "clsHuffman.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace jov::backup::codec {

// The format's progress rule: each call keeps its last value (starting at 0) and raises the
// event only when a newly computed value, rounded half to even, differs from it.
class ProgressReporter {
public:
    explicit ProgressReporter(const clsHuffman::ProgressHandler &handler) : handler_(handler) {}
    void report(double value);
    void finish() { report(100.0); }  // "at the end of a call that has not yet reported 100"
    qint16 last() const { return last_; }

private:
    const clsHuffman::ProgressHandler &handler_;
    qint16 last_ = 0;
};

// How the decoder spreads its work over independent bit streams (tests make the segments
// tiny so that every stream meets its neighbours often).
struct DecoderTuning {
    int chains = 5;                         // 1 decodes one stream only
    std::uint64_t segmentBits = 1u << 16;   // bits of the container per stream and round
    // Decoding from a file: the container's data bits are read this many bytes at a time
    // and the decoded data handed on this many bytes at a time (tests make them tiny).
    std::size_t windowBytes = std::size_t(4) << 20;
    std::size_t outputBytes = std::size_t(4) << 20;
    // Data of at least this many bytes is hashed on a second thread beside the decoding.
    std::size_t digestThreadBytes = std::size_t(1) << 20;
};

// Where encoding reads its input: block by block, twice (counts, then codes). Every block
// but the last is a multiple of 10000 bytes.
class BlockSource {
public:
    virtual ~BlockSource() = default;
    virtual bool rewind() = 0;                             // back to the first block
    virtual bool next(const uchar *&p, std::size_t &n) = 0;  // n = 0 at the end; false on error
};

// Where a container or decoded data goes, in order. reserve(n) gives room for n bytes and 8
// more (the coding loops store 64 bits at a time); commit(n) makes n of them final.
class ByteSink {
public:
    virtual ~ByteSink() = default;
    virtual bool begin(std::uint64_t total) = 0;  // the size of what follows, when known
    virtual uchar *reserve(std::size_t n) = 0;    // null on failure
    virtual bool commit(std::size_t n) = 0;
};

// A container read from its start: in memory (direct()), or bytes read in order.
class ContainerSource {
public:
    virtual ~ContainerSource() = default;
    virtual const uchar *direct() { return nullptr; }
    virtual qint64 read(uchar *to, std::size_t n) = 0;  // exactly n, or fewer on error
};

// Block-wise coding of files: memory stays bounded whatever their size, and the results and
// progress values are those of encode() and decode(), byte for byte.
HuffmanResult encodeBlocks(BlockSource &in, qint64 length, ByteSink &out, ProgressReporter &progress);
HuffmanResult decodeContainer(ContainerSource &in, qint64 length, ByteSink &out,
                              ProgressReporter &progress, const DecoderTuning &tuning = {});

// Error results with the format's numbers, sources and texts.
HuffmanResult identificationError(const QString &detail);
HuffmanResult checksumError(const QString &detail);
HuffmanResult corruptError(const QString &detail);
HuffmanResult tooLargeError(const QString &source, const QString &detail);

// Encodes data[0, len) into `out` (the whole container).
HuffmanResult encode(const uchar *data, qint32 len, QByteArray &out, ProgressReporter &progress);

// Decodes the container container[0, len) into `out`; on error `out` is not touched.
HuffmanResult decode(const uchar *container, qint32 len, QByteArray &out,
                     ProgressReporter &progress, const DecoderTuning &tuning = {});

}  // namespace jov::backup::codec
