#include "HuffmanCodec.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <new>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#include <openssl/evp.h>

namespace jov::backup::codec {

namespace {

using u8 = std::uint8_t;
using u16 = std::uint16_t;
using u32 = std::uint32_t;
using u64 = std::uint64_t;

constexpr char kIdSource[] = "HuffmanDecode()";
constexpr char kIdText[] =
    "The data either was not compressed with HE3 or is corrupt (identification string not found)";
constexpr char kCheckSource[] = "clsHuffman.Decode()";
constexpr char kCheckText[] =
    "The data might be corrupted (checksum did not match expected value)";

constexpr u8 kStoredId[4] = {72, 69, 48, 13};
constexpr int kHeaderBytes = 11;  // identification, check byte, length, N
// A coded container ends, after its data bits, with "JOV1" and the SHA-256 of the data.
constexpr u8 kTrailerMagic[4] = {'J', 'O', 'V', '1'};
constexpr size_t kDigestBytes = 32;
constexpr size_t kTrailerBytes = sizeof kTrailerMagic + kDigestBytes;

// Progress steps of the format.
constexpr qint64 kCountStep = 1000;
constexpr qint64 kStep = 10000;

inline u64 load64(const u8 *p) { return qFromLittleEndian<quint64>(p); }
inline void store64(u8 *p, u64 v) { qToLittleEndian<quint64>(v, p); }
inline void store16(u8 *p, u16 v) { qToLittleEndian<quint16>(v, p); }

// A large result buffer is written once from start to end. Asking for huge pages before its
// first write spares most page faults (a fresh 200 MB buffer otherwise costs ~50,000 faults).
QByteArray resultBuffer(u64 size)
{
    QByteArray r(qsizetype(size), Qt::Uninitialized);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr uintptr_t kHuge = uintptr_t(2) << 20;
    if (size >= 4 * kHuge) {
        const uintptr_t from = (reinterpret_cast<uintptr_t>(r.data()) + kHuge - 1) & ~(kHuge - 1);
        const uintptr_t to = (reinterpret_cast<uintptr_t>(r.data()) + size) & ~(kHuge - 1);
        if (to > from)
            madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);  // advice only
    }
#endif
    return r;
}

// SHA-256 of the uncompressed data, fed as it is read or decoded (OpenSSL uses the
// processor's SHA instructions where there are any).
class Sha256 {
public:
    Sha256() : ctx_(EVP_MD_CTX_new())
    {
        if (!ctx_ || EVP_DigestInit_ex(ctx_, EVP_sha256(), nullptr) != 1) {
            EVP_MD_CTX_free(ctx_);
            throw std::bad_alloc();
        }
    }
    ~Sha256() { EVP_MD_CTX_free(ctx_); }
    Sha256(const Sha256 &) = delete;
    Sha256 &operator=(const Sha256 &) = delete;
    void update(const u8 *p, size_t n)
    {
        if (n)
            EVP_DigestUpdate(ctx_, p, n);
    }
    void finish(u8 (&out)[kDigestBytes])
    {
        unsigned int n = 0;
        EVP_DigestFinal_ex(ctx_, out, &n);
    }

private:
    EVP_MD_CTX *ctx_;
};

// The decoded data's SHA-256, computed on a second thread while the decoding goes on (the
// hash takes about as long as the decoding itself); small data is hashed in line. add() is
// given consecutive pieces of one output region, which must stay valid until drain().
class DigestThread {
public:
    explicit DigestThread(bool threaded)
    {
        if (threaded)
            worker_ = std::thread([this] { loop(); });
    }
    ~DigestThread()
    {
        if (!worker_.joinable())
            return;
        {
            std::lock_guard<std::mutex> l(m_);
            stop_ = true;
        }
        work_.notify_one();
        worker_.join();
    }
    DigestThread(const DigestThread &) = delete;
    DigestThread &operator=(const DigestThread &) = delete;
    void add(const u8 *p, size_t n)
    {
        if (n == 0)
            return;
        if (!worker_.joinable()) {
            sha_.update(p, n);
            return;
        }
        {
            std::lock_guard<std::mutex> l(m_);
            if (next_ == end_)
                next_ = p;
            Q_ASSERT(next_ == p || end_ == p);
            end_ = p + n;
        }
        work_.notify_one();
    }
    // Waits until every piece given has been hashed (before its region is handed on).
    void drain()
    {
        if (!worker_.joinable())
            return;
        std::unique_lock<std::mutex> l(m_);
        idle_.wait(l, [this] { return next_ == end_; });
    }
    void finish(u8 (&out)[kDigestBytes])
    {
        drain();
        sha_.finish(out);
    }

private:
    void loop()
    {
        std::unique_lock<std::mutex> l(m_);
        for (;;) {
            work_.wait(l, [this] { return stop_ || next_ != end_; });
            if (next_ == end_)
                return;  // stopping, nothing left
            const u8 *from = next_, *to = end_;
            l.unlock();
            sha_.update(from, size_t(to - from));
            l.lock();
            next_ = to;
            if (next_ == end_)
                idle_.notify_all();
        }
    }

    Sha256 sha_;
    std::thread worker_;
    std::mutex m_;
    std::condition_variable work_, idle_;
    const u8 *next_ = nullptr;  // [next_, end_): given, not yet hashed
    const u8 *end_ = nullptr;
    bool stop_ = false;
};

HuffmanResult makeError(HuffmanError e, qint32 number, const QString &source,
                        const QString &text, const QString &detail)
{
    return HuffmanResult{e, number, source, text, detail};
}

// ----------------------------------------------------------------------------------------
// Encoding
// ----------------------------------------------------------------------------------------

// Bit writer for the table's code bits and for codes too long for the fast loop.
class BitWriter {
public:
    explicit BitWriter(u8 *out) : out_(out) {}
    void put(u64 bits, unsigned count)  // count <= 56
    {
        acc_ |= bits << fill_;
        fill_ += count;
        while (fill_ >= 8) {
            *out_++ = u8(acc_);
            acc_ >>= 8;
            fill_ -= 8;
        }
    }
    // Writes the last partial byte (filled up with zero bits).
    u8 *finish()
    {
        if (fill_ > 0)
            *out_++ = u8(acc_);
        acc_ = 0;
        fill_ = 0;
        return out_;
    }

private:
    u8 *out_;
    u64 acc_ = 0;
    unsigned fill_ = 0;
};

struct Code {
    std::array<u64, 4> bits{};  // bit k of the code (k = 0 nearest the root) at bits[k/64] >> k%64
    unsigned length = 0;
};

void histogram(const u8 *p, size_t n, u32 (&h)[4][256])
{
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const u64 v = load64(p + i);
        ++h[0][v & 0xff];
        ++h[1][(v >> 8) & 0xff];
        ++h[2][(v >> 16) & 0xff];
        ++h[3][(v >> 24) & 0xff];
        ++h[0][(v >> 32) & 0xff];
        ++h[1][(v >> 40) & 0xff];
        ++h[2][(v >> 48) & 0xff];
        ++h[3][v >> 56];
    }
    for (; i < n; ++i)
        ++h[0][p[i]];
}

u8 xorBytes(const u8 *p, size_t n)
{
    u64 a = 0, b = 0;
    size_t i = 0;
    for (; i + 16 <= n; i += 16) {
        a ^= load64(p + i);
        b ^= load64(p + i + 8);
    }
    a ^= b;
    for (; i + 8 <= n; i += 8)
        a ^= load64(p + i);
    a ^= a >> 32;
    a ^= a >> 16;
    a ^= a >> 8;
    u8 x = u8(a);
    for (; i < n; ++i)
        x ^= p[i];
    return x;
}

// Builds the format's coding tree and returns the code of every byte value that occurs.
// Leaves are nodes 0..N-1 in increasing order of value; inner nodes follow.
void buildCodes(const u32 (&count)[256], std::array<Code, 256> &codes, int &distinct)
{
    struct Node {
        int parent = -1, left = -1, right = -1;
        int value = -1;
        u64 weight = 0;
    };
    std::array<Node, 512> node;
    int n = 0;
    for (int v = 0; v < 256; ++v) {
        if (count[v]) {
            node[n].value = v;
            node[n].weight = count[v];
            ++n;
        }
    }
    distinct = n;
    const int leaves = n;
    for (int orphans = n; orphans > 1; --orphans) {
        int a = -1, b = -1;
        for (int i = 0; i < n; ++i) {
            if (node[i].parent != -1)
                continue;
            if (a < 0) {
                a = i;
                continue;
            }
            if (b < 0) {
                b = i;
                continue;
            }
            const u64 w = node[i].weight;
            if (w < node[a].weight) {
                if (w < node[b].weight && node[a].weight < node[b].weight)
                    b = i;
                else
                    a = i;
            } else if (w < node[b].weight) {
                b = i;
            }
        }
        node[n].left = a;
        node[n].right = b;
        node[n].weight = node[a].weight + node[b].weight;
        node[a].parent = n;
        node[b].parent = n;
        ++n;
    }
    // A leaf's code is its path from the root: left 0, right 1.
    for (int leaf = 0; leaf < leaves; ++leaf) {
        u8 path[256];
        unsigned depth = 0;
        for (int i = leaf; node[i].parent != -1; i = node[i].parent)
            path[depth++] = node[node[i].parent].right == i ? 1 : 0;
        Code &c = codes[node[leaf].value];
        c.length = depth;
        c.bits = {};
        for (unsigned k = 0; k < depth; ++k)
            if (path[depth - 1 - k])
                c.bits[k / 64] |= u64(1) << (k % 64);
    }
}

void putCode(BitWriter &w, const Code &c)
{
    unsigned done = 0;
    while (done < c.length) {
        const unsigned take = std::min(32u, c.length - done);
        const u64 word = c.bits[done / 64] >> (done % 64);  // done % 64 is 0 or 32
        w.put(word & ((u64(1) << take) - 1), take);
        done += take;
    }
}

// The data bits, G codes per flush of the 64-bit accumulator (G x maxLength + 7 <= 64).
template <int G>
u8 *encodeRun(const u8 *in, size_t n, u8 *out, u64 &acc, unsigned &fill, const u64 *code,
              const u8 *len)
{
    size_t i = 0;
    for (; i + G <= n; i += G) {
        for (int g = 0; g < G; ++g) {
            const u8 b = in[i + g];
            acc |= code[b] << fill;
            fill += len[b];
        }
        store64(out, acc);
        out += fill >> 3;
        acc = (fill & 56) ? acc >> (fill & 56) : acc;
        fill &= 7;
    }
    for (; i < n; ++i) {
        const u8 b = in[i];
        acc |= code[b] << fill;
        fill += len[b];
        store64(out, acc);
        out += fill >> 3;
        acc = (fill & 56) ? acc >> (fill & 56) : acc;
        fill &= 7;
    }
    return out;
}

// ----------------------------------------------------------------------------------------
// Decoding
// ----------------------------------------------------------------------------------------

// The primary table has 2^bits entries, bits = the longest code, at most kMaxTableBits (32 KB
// of entries, the size of a level-1 data cache); longer codes go on in subtables of 8 bits.
constexpr unsigned kMaxTableBits = 13;
constexpr unsigned kSubBits = 8;

// Table entry (32 bits), for the primary table and the subtables alike:
//   bits  0-5   bits consumed: by the entry's symbols (primary), by the whole code counted
//               from its start (first-level subtable); 0 when n is 0
//   bits  8-23  up to two symbols, first in bits 8-15; when n is 0: the subtable to go on in
//   bits 24-29  primary: length of the first code; subtable: code bits used in this subtable
//   bits 30-31  n, the number of symbols (0: the code goes on past this table)
// An entry with n = 0 consumes and emits nothing, so the fast loops may repeat it harmlessly.
struct Tables {
    std::vector<u32> primary;
    std::vector<u32> sub;  // 1 << kSubBits entries per subtable
    unsigned bits = 0;
    u64 mask = 0;
};

inline u32 entryCount(u32 e) { return e >> 30; }
inline u32 entryField(u32 e) { return (e >> 8) & 0xffff; }
inline unsigned entryLength(u32 e) { return (e >> 24) & 63; }

struct Tree {
    int left[512];
    int right[512];
    int value[512];
    int count = 0;
    int newNode()
    {
        left[count] = right[count] = value[count] = -1;
        return count++;
    }
};

struct Stream {
    const u8 *data;
    size_t bytes;
    u64 bits;
};

// At least 57 bits from bit position pos; zero bits past the end of the data.
inline u64 peekSafe(const Stream &s, u64 pos)
{
    const u64 byte = pos >> 3;
    u64 v;
    if (byte + 8 <= s.bytes) {
        v = load64(s.data + byte);
    } else {
        v = 0;
        for (u64 i = 0; i < 8 && byte + i < s.bytes; ++i)
            v |= u64(s.data[byte + i]) << (8 * i);
    }
    return v >> (pos & 7);
}

// One symbol at pos, reading only inside the data. False when its code runs past the end.
inline bool decodeOne(const Tables &t, const Stream &s, u64 pos, u8 &sym, unsigned &len)
{
    u32 e = t.primary[peekSafe(s, pos) & t.mask];
    if (entryCount(e)) {
        sym = u8(e >> 8);
        len = entryLength(e);
    } else {
        u64 p = pos + t.bits;
        for (;;) {
            e = t.sub[(size_t(entryField(e)) << kSubBits) + (peekSafe(s, p) & 0xff)];
            if (entryCount(e)) {
                sym = u8(e >> 8);
                len = unsigned(p - pos) + entryLength(e);
                break;
            }
            p += kSubBits;
        }
    }
    return pos + len <= s.bits;
}

// Builds the decoding tree from the table's codes and checks that they form a complete
// prefix code. Returns an empty string when valid, else what is wrong.
QString buildTree(const u8 *values, const u8 *lengths, int n, const u8 *codeBits, Tree &tree)
{
    tree.count = 0;
    const int root = tree.newNode();
    const int maxNodes = 2 * n - 1;
    u64 bit = 0;
    for (int i = 0; i < n; ++i) {
        int node = root;
        for (unsigned k = 0; k < lengths[i]; ++k, ++bit) {
            if (tree.value[node] != -1)
                return QStringLiteral("code of value %1 extends the code of value %2")
                    .arg(values[i]).arg(tree.value[node]);
            const bool one = (codeBits[bit >> 3] >> (bit & 7)) & 1;
            int &child = one ? tree.right[node] : tree.left[node];
            if (child == -1) {
                if (tree.count >= maxNodes)
                    return QStringLiteral("the codes are not a complete prefix code");
                child = tree.newNode();
            }
            node = child;
        }
        if (tree.value[node] != -1 || tree.left[node] != -1 || tree.right[node] != -1)
            return QStringLiteral("code of value %1 is a prefix of another code").arg(values[i]);
        tree.value[node] = values[i];
    }
    for (int i = 0; i < tree.count; ++i)
        if (tree.value[i] == -1 && (tree.left[i] == -1 || tree.right[i] == -1))
            return QStringLiteral("the codes are not a complete prefix code");
    return {};
}

void buildTables(const Tree &tree, unsigned maxLength, Tables &t)
{
    t.bits = std::min(maxLength, kMaxTableBits);
    t.mask = (u64(1) << t.bits) - 1;
    t.primary.assign(size_t(1) << t.bits, 0);
    t.sub.clear();
    std::vector<int> subOf(size_t(tree.count), -1);
    struct Pending {
        int node;
        unsigned depth;
    };
    std::vector<Pending> pending;  // subtables still to be filled
    auto subtableFor = [&](int node, unsigned depth) {
        if (subOf[node] < 0) {
            subOf[node] = int(t.sub.size() >> kSubBits);
            t.sub.resize(t.sub.size() + (size_t(1) << kSubBits));
            pending.push_back({node, depth});
        }
        return u32(subOf[node]);
    };
    for (u64 idx = 0; idx <= t.mask; ++idx) {
        unsigned used = 0, firstLen = 0, n = 0;
        u32 field = 0;
        while (n < 2) {
            int node = 0;
            unsigned d = used;
            while (tree.value[node] == -1 && d < t.bits) {
                node = ((idx >> d) & 1) ? tree.right[node] : tree.left[node];
                ++d;
            }
            if (tree.value[node] == -1) {
                if (n == 0)
                    field = subtableFor(node, t.bits);
                break;
            }
            field |= u32(tree.value[node]) << (8 * n);
            if (n == 0)
                firstLen = d;
            ++n;
            used = d;
        }
        t.primary[idx] = used | (field << 8) | (firstLen << 24) | (n << 30);
    }
    while (!pending.empty()) {
        const Pending from = pending.back();
        pending.pop_back();
        const size_t base = size_t(subOf[from.node]) << kSubBits;
        for (u32 idx = 0; idx < (1u << kSubBits); ++idx) {
            int node = from.node;
            unsigned d = 0;
            while (tree.value[node] == -1 && d < kSubBits) {
                node = ((idx >> d) & 1) ? tree.right[node] : tree.left[node];
                ++d;
            }
            u32 e;
            if (tree.value[node] != -1) {
                const unsigned total = from.depth + d;  // used by the fast loops: first level only
                e = (total < 64 ? total : 0) | (u32(tree.value[node]) << 8) | (d << 24) | (1u << 30);
            } else {
                e = subtableFor(node, from.depth + kSubBits) << 8;
            }
            t.sub[base + idx] = e;  // subtableFor may grow t.sub: index, don't hold a pointer
        }
    }
}

// One round of the fast loops decodes up to four entries and one long code per stream: at
// most 9 symbols (10 bytes written) and at most 4 x 13 + 21 bits (10 bytes read past pos/8).
constexpr u64 kRoundBits = 4 * kMaxTableBits + kMaxTableBits + kSubBits;
constexpr size_t kRoundOut = 10;

// Runs K streams side by side for `rounds` rounds, or fewer when a code longer than
// bits + 8 comes (decoded on its own). pos[k] is stream k's bit position, out[k] where its
// next symbol goes. Reads 8 bytes at pos/8 each round: the caller keeps that in the data.
template <int K>
size_t runStreams(const Tables &t, const Stream &s, u64 *posv, u8 **outv, size_t rounds)
{
    const u32 *const table = t.primary.data();
    const u32 *const sub = t.sub.data();
    const u8 *const data = s.data;
    const u64 mask = t.mask;
    const unsigned bits = t.bits;
    u64 pos[K];
    u8 *o[K];
    for (int k = 0; k < K; ++k) {
        pos[k] = posv[k];
        o[k] = outv[k];
    }
    size_t r = 0;
    while (r < rounds) {
        ++r;
        u64 bb[K];
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k)
            bb[k] = load64(data + (pos[k] >> 3)) >> (pos[k] & 7);
        u32 e[K];
#pragma GCC unroll 4
        for (int step = 0; step < 4; ++step) {
#pragma GCC unroll 8
            for (int k = 0; k < K; ++k) {
                e[k] = table[bb[k] & mask];
                store16(o[k], u16(e[k] >> 8));
                o[k] += e[k] >> 30;
                bb[k] >>= (e[k] & 63);
                pos[k] += e[k] & 63;
            }
        }
#pragma GCC unroll 8
        for (int k = 0; k < K; ++k) {
            if (Q_UNLIKELY(entryCount(e[k]) == 0)) {  // a code longer than the primary table
                const u64 v = load64(data + (pos[k] >> 3)) >> (pos[k] & 7);
                const u32 e2 = sub[(size_t(entryField(e[k])) << kSubBits) +
                                   ((v >> bits) & ((1u << kSubBits) - 1))];
                if (Q_LIKELY(entryCount(e2) != 0)) {
                    *o[k]++ = u8(e2 >> 8);
                    pos[k] += e2 & 63;
                } else {  // longer still: rare, decode it on its own and stop the run
                    u8 sym;
                    unsigned len;
                    decodeOne(t, s, pos[k], sym, len);
                    *o[k]++ = sym;
                    pos[k] += len;
                    rounds = r;
                }
            }
        }
    }
    for (int k = 0; k < K; ++k) {
        posv[k] = pos[k];
        outv[k] = o[k];
    }
    return r;
}

// Rounds that stream k may run: its position stays below `limit` (and so inside the data)
// and its output stays at or below oLimit.
inline size_t roundsFor(u64 pos, u64 limit, const u8 *o, const u8 *oLimit)
{
    const size_t byBits = pos < limit ? size_t((limit - pos) / kRoundBits) : 0;
    const size_t byOut = o < oLimit ? size_t(oLimit - o) / kRoundOut : 0;
    return std::min(byBits, byOut);
}

// Decodes one stream from pos while pos < posLimit and fewer than maxOut symbols are out.
// Sets `ended` when it stopped because the next code runs past the end of the data.
size_t decodeSerial(const Tables &t, const Stream &s, u64 &pos, u64 posLimit, u8 *out,
                    size_t maxOut, bool &ended)
{
    ended = false;
    u8 *const oEnd = out + maxOut;
    u8 *o = out;
    constexpr size_t kMargin = 64;  // bytes kept between the fast loop's reads and the end
    if (s.bytes > kMargin && maxOut > 2 * kRoundOut) {
        const u64 limit = std::min<u64>(posLimit, u64(s.bytes - kMargin) * 8);
        const u8 *const oLimit = oEnd - kRoundOut;
        for (;;) {
            const size_t rounds = roundsFor(pos, limit, o, oLimit);
            if (rounds == 0)
                break;
            runStreams<1>(t, s, &pos, &o, rounds);
        }
    }
    while (pos < posLimit && o < oEnd) {
        u8 sym;
        unsigned len;
        if (!decodeOne(t, s, pos, sym, len)) {
            ended = true;
            break;
        }
        *o++ = sym;
        pos += len;
    }
    return size_t(o - out);
}

// K streams decoded side by side; stream k from start[k] until it reaches limit[k], into
// out[k] (room for limit[k] - start[k] + 512 symbols). Every limit must lie at least 512
// bytes before the end of the data.
template <int K>
void decodeInterleaved(const Tables &t, const Stream &s, const u64 *start, const u64 *limit,
                       u8 *const *out, size_t *produced, u64 *endPos)
{
    u64 pos[K];
    u8 *o[K];
    const u8 *oLimit[K];
    for (int k = 0; k < K; ++k) {
        pos[k] = start[k];
        o[k] = out[k];
        oLimit[k] = out[k] + size_t(limit[k] - start[k]) + 512 - kRoundOut;
    }
    for (;;) {
        size_t rounds = ~size_t(0);
        for (int k = 0; k < K; ++k)
            rounds = std::min(rounds, roundsFor(pos[k], limit[k], o[k], oLimit[k]));
        if (rounds == 0)
            break;
        runStreams<K>(t, s, pos, o, rounds);
    }
    for (int k = 0; k < K; ++k) {
        size_t n = size_t(o[k] - out[k]);
        const size_t room = size_t(limit[k] - start[k]) + 512;
        bool ended;
        if (pos[k] < limit[k] && n < room)
            n += decodeSerial(t, s, pos[k], limit[k], out[k] + n, room - n, ended);
        produced[k] = n;
        endPos[k] = pos[k];
    }
}

using InterleavedFn = void (*)(const Tables &, const Stream &, const u64 *, const u64 *,
                               u8 *const *, size_t *, u64 *);

InterleavedFn interleavedFor(int chains)
{
    switch (chains) {
    case 2: return &decodeInterleaved<2>;
    case 3: return &decodeInterleaved<3>;
    case 4: return &decodeInterleaved<4>;
    case 5: return &decodeInterleaved<5>;
    case 6: return &decodeInterleaved<6>;
    default: return nullptr;
    }
}

// Decodes exactly L symbols from the data bits into out (room for L). Calls read(pos, done)
// now and then with the true bit position reached and the symbols decoded so far, the last
// time with done = L. False when the data ends before L symbols.
//
// Decoding may go window by window: it starts at the true position tpos and decodes while
// tpos < stopBits (codes may end past stopBits, inside the data), leaving tpos and `done`
// where it stopped. True unless a code runs past the end of the data.
template <typename ReadProgress>
bool decodeData(const Tables &t, const Stream &s, u8 *out, size_t L, DecoderTuning tuning,
                u64 &tpos, u64 stopBits, size_t &done, ReadProgress &&read)
{
    // tpos is the true position: a code boundary of the decoding from the start.
    done = 0;
    const int K = std::clamp(tuning.chains, 1, 6);
    const u64 S = std::max<u64>(tuning.segmentBits, 64);
    if (K >= 2 && L > size_t(K) * (S + 512) + 64 && stopBits > tpos + u64(K) * S + 4096) {
        const InterleavedFn run = interleavedFor(K);
        const size_t room = size_t(S) + 512;
        std::vector<u8> scratch(size_t(K - 1) * room);
        u64 start[6], limit[6], endPos[6];
        u8 *outs[6];
        size_t produced[6];
        size_t segments = 0, failures = 0;
        constexpr size_t kSyncBudget = 2048;
        while (tpos + u64(K) * S + 4096 <= stopBits && L - done > size_t(K) * room + 64) {
            for (int c = 0; c < K; ++c) {
                start[c] = tpos + u64(c) * S;
                limit[c] = start[c] + S;
                outs[c] = c == 0 ? out + done : scratch.data() + size_t(c - 1) * room;
            }
            run(t, s, start, limit, outs, produced, endPos);
            done += produced[0];
            tpos = endPos[0];
            for (int c = 1; c < K; ++c) {
                // Walk the side stream's code boundaries from its start and the true ones
                // from tpos until they meet; from there on the side stream is the truth.
                u64 guess = start[c];
                size_t j = 0;
                bool met = false;
                for (;;) {
                    if (guess == tpos) {
                        met = true;
                        break;
                    }
                    u8 sym;
                    unsigned len;
                    if (tpos < guess) {
                        if (!decodeOne(t, s, tpos, sym, len))
                            return false;
                        out[done++] = sym;
                        tpos += len;
                    } else {
                        if (guess >= endPos[c] || j >= kSyncBudget)
                            break;
                        decodeOne(t, s, guess, sym, len);
                        guess += len;
                        ++j;
                    }
                }
                ++segments;
                if (met) {
                    const size_t n = produced[c] - j;
                    std::memcpy(out + done, outs[c] + j, n);
                    done += n;
                    tpos = endPos[c];
                } else {
                    ++failures;
                    if (tpos < limit[c]) {
                        bool ended;
                        done += decodeSerial(t, s, tpos, limit[c], out + done, L - done, ended);
                        if (ended)
                            return false;
                    }
                }
            }
            read(tpos, done);
            if (segments >= 64 && failures * 4 > segments)
                break;  // this code does not fall back into step: one stream only
        }
    }
    while (done < L && tpos < stopBits) {
        bool ended;
        done += decodeSerial(t, s, tpos, std::min(tpos + (u64(1) << 20), stopBits), out + done,
                             L - done, ended);
        read(tpos, done);
        if (ended && done < L)
            return false;
    }
    return true;
}

}  // namespace

// ----------------------------------------------------------------------------------------

void ProgressReporter::report(double value)
{
    const qint16 v = qint16(std::nearbyint(value));  // default rounding: half to even
    if (v == last_)
        return;
    last_ = v;
    if (handler_) {
        qint16 procent = v;
        handler_(procent);
    }
}

HuffmanResult identificationError(const QString &detail)
{
    return makeError(HuffmanError::Identification, kObjectError, QLatin1String(kIdSource),
                     QLatin1String(kIdText), detail);
}

HuffmanResult checksumError(const QString &detail)
{
    return makeError(HuffmanError::Checksum, kObjectError, QLatin1String(kCheckSource),
                     QLatin1String(kCheckText), detail);
}

HuffmanResult corruptError(const QString &detail)
{
    return makeError(HuffmanError::Corrupt, kObjectError, QLatin1String(kCheckSource),
                     QLatin1String(kCheckText), detail);
}

HuffmanResult tooLargeError(const QString &source, const QString &detail)
{
    return makeError(HuffmanError::TooLarge, kObjectError, source,
                     QStringLiteral("The data is too large for a backup container (2 GiB or more)"),
                     detail);
}

// ---- encoding ------------------------------------------------------------------------

HuffmanResult encodeBlocks(BlockSource &in, qint64 length, ByteSink &out, ProgressReporter &progress)
{
    const QString source = QStringLiteral("clsHuffman.EncodeByte()");
    if (length < 0)
        return makeError(HuffmanError::InvalidArgument, kErrSubscript, source,
                         QStringLiteral("Subscript out of range"),
                         QStringLiteral("negative ByteLen"));
    if (length > kMaxContainerBytes)
        return tooLargeError(source, QStringLiteral("input of %1 bytes").arg(length));
    const size_t n = size_t(length);
    const auto readFailed = [&] {
        return makeError(HuffmanError::ReadFailed, kErrFileAccess, source,
                         QStringLiteral("Path/File access error"), QStringLiteral("reading the input"));
    };
    const auto writeFailed = [&] {
        return makeError(HuffmanError::WriteFailed, kErrFileAccess, source,
                         QStringLiteral("Path/File access error"), QStringLiteral("writing the container"));
    };
    // Reads the whole input block by block; each block starts at a multiple of kStep.
    const auto walk = [&](auto &&perBlock) -> bool {
        if (!in.rewind())
            return false;
        size_t at = 0;
        for (;;) {
            const u8 *p = nullptr;
            size_t m = 0;
            if (!in.next(p, m))
                return false;
            if (m == 0)
                return at == n;
            if (at + m > n)
                return false;
            perBlock(p, m, at);
            at += m;
        }
    };
    try {
        if (n == 0) {
            if (!out.begin(4))
                return writeFailed();
            u8 *o = out.reserve(4);
            if (!o)
                return writeFailed();
            std::memcpy(o, kStoredId, 4);
            if (!out.commit(4))
                return writeFailed();
            progress.finish();
            return {};
        }
        // Counting. The check byte is computed on the same walk over the data (its progress
        // values follow once the kind of container is known).
        u32 h[4][256] = {};
        u8 check = 0;
        Sha256 digest;
        constexpr size_t kDigestStep = 64 * kCountStep;  // hashed while still in the cache
        if (!walk([&](const u8 *p, size_t m, size_t at) {
                for (size_t c0 = 0; c0 < m; c0 += kDigestStep) {
                    const size_t c1 = std::min(m, c0 + kDigestStep);
                    for (size_t j = c0; j < c1; j += kCountStep) {
                        progress.report(double(at + j) / double(n) * 7);
                        const size_t k = std::min<size_t>(kCountStep, m - j);
                        histogram(p + j, k, h);
                        check ^= xorBytes(p + j, k);
                    }
                    digest.update(p + c0, c1 - c0);
                }
            }))
            return readFailed();
        u32 count[256];
        for (int v = 0; v < 256; ++v)
            count[v] = h[0][v] + h[1][v] + h[2][v] + h[3][v];

        std::array<Code, 256> codes;
        int distinct = 0;
        buildCodes(count, codes, distinct);

        u64 totalBits = 0, tableBits = 0;
        unsigned maxLen = 0;
        for (int v = 0; v < 256; ++v) {
            if (!count[v])
                continue;
            totalBits += u64(count[v]) * codes[v].length;
            tableBits += codes[v].length;
            maxLen = std::max(maxLen, codes[v].length);
        }
        const u64 dataBytes = (totalBits + 7) / 8;

        if (dataBytes == 0 || dataBytes > n) {  // stored kind
            if (n + 4 > u64(kMaxContainerBytes))
                return tooLargeError(source, QStringLiteral("stored container over 2 GiB"));
            if (!out.begin(n + 4))
                return writeFailed();
            u8 *o = out.reserve(4);
            if (!o)
                return writeFailed();
            std::memcpy(o, kStoredId, 4);
            if (!out.commit(4))
                return writeFailed();
            bool written = true;
            if (!walk([&](const u8 *p, size_t m, size_t) {
                    u8 *d = written ? out.reserve(m) : nullptr;
                    written = d && (std::memcpy(d, p, m), out.commit(m));
                }))
                return readFailed();
            if (!written)
                return writeFailed();
            progress.finish();
            return {};
        }

        const u64 size = kHeaderBytes + 2 * u64(distinct) + (tableBits + 7) / 8 + dataBytes + kTrailerBytes;
        if (size > u64(kMaxContainerBytes))
            return tooLargeError(source, QStringLiteral("coded container over 2 GiB"));
        if (maxLen > 56)  // cannot happen below 2 GiB (a Huffman code that long needs ~2^38 bytes)
            return tooLargeError(source, QStringLiteral("codes longer than 56 bits"));
        if (!out.begin(size))
            return writeFailed();

        // Check byte (computed above).
        for (size_t i = 0; i < n; i += kStep)
            progress.report(double(i) / double(n) * 5 + 7);

        const size_t headBytes = size_t(kHeaderBytes + 2 * distinct + (tableBits + 7) / 8);
        u8 *const base = out.reserve(headBytes);
        if (!base)
            return writeFailed();
        base[0] = 72;
        base[1] = 69;
        base[2] = 51;
        base[3] = 13;
        base[4] = check;
        qToLittleEndian<qint32>(qint32(n), base + 5);
        qToLittleEndian<quint16>(quint16(distinct), base + 9);
        u8 *p = base + kHeaderBytes;
        for (int v = 0; v < 256; ++v) {
            if (count[v]) {
                *p++ = u8(v);
                *p++ = u8(codes[v].length);
            }
        }
        {
            BitWriter w(p);
            for (int v = 0; v < 256; ++v)
                if (count[v])
                    putCode(w, codes[v]);
            p = w.finish();
        }
        Q_ASSERT(size_t(p - base) == headBytes);
        if (!out.commit(headBytes))
            return writeFailed();

        // Data bits: each block's codes go into room reserved for its longest coding; only
        // the whole bytes are committed, the partial one stays in the accumulator.
        u64 code[256];
        u8 clen[256];
        for (int v = 0; v < 256; ++v) {
            code[v] = codes[v].bits[0];
            clen[v] = u8(codes[v].length);
        }
        u64 acc = 0;
        unsigned fill = 0;
        u64 committed = headBytes;
        bool written = true;
        if (!walk([&](const u8 *in8, size_t m, size_t at) {
                if (!written)
                    return;
                u8 *const o = out.reserve(size_t((u64(m) * maxLen + 7) / 8) + 8);
                if (!o) {
                    written = false;
                    return;
                }
                u8 *q = o;
                for (size_t j = 0; j < m; j += kStep) {
                    progress.report(double(at + j) / double(n) * 88 + 12);
                    const size_t k = std::min<size_t>(kStep, m - j);
                    if (maxLen <= 14)
                        q = encodeRun<4>(in8 + j, k, q, acc, fill, code, clen);
                    else if (maxLen <= 28)
                        q = encodeRun<2>(in8 + j, k, q, acc, fill, code, clen);
                    else
                        q = encodeRun<1>(in8 + j, k, q, acc, fill, code, clen);
                }
                written = out.commit(size_t(q - o));
                committed += u64(q - o);
            }))
            return readFailed();
        if (!written)
            return writeFailed();
        u8 *const tail = out.reserve(16 + kTrailerBytes);
        if (!tail)
            return writeFailed();
        u8 *q = tail;
        for (; fill > 0; fill = fill > 8 ? fill - 8 : 0) {
            *q++ = u8(acc);
            acc >>= 8;
        }
        std::memcpy(q, kTrailerMagic, sizeof kTrailerMagic);
        q += sizeof kTrailerMagic;
        u8 sum[kDigestBytes];
        digest.finish(sum);
        std::memcpy(q, sum, kDigestBytes);
        q += kDigestBytes;
        if (!out.commit(size_t(q - tail)))
            return writeFailed();
        committed += u64(q - tail);
        Q_ASSERT(committed == size);
        progress.finish();
        return {};
    } catch (const std::bad_alloc &) {
        return makeError(HuffmanError::OutOfMemory, kErrOutOfMemory, source,
                         QStringLiteral("Out of memory"), QStringLiteral("encoding"));
    }
}

namespace {

// The input as one block in memory.
class MemoryBlocks : public BlockSource {
public:
    MemoryBlocks(const u8 *data, size_t n) : data_(data), n_(n) {}
    bool rewind() override
    {
        given_ = false;
        return true;
    }
    bool next(const u8 *&p, size_t &m) override
    {
        p = data_;
        m = given_ ? 0 : n_;
        given_ = true;
        return true;
    }

private:
    const u8 *data_;
    size_t n_;
    bool given_ = false;
};

// The container or the decoded data straight into one buffer of its final size (+8 bytes of
// room for the coding loops' 64-bit stores).
class MemorySink : public ByteSink {
public:
    explicit MemorySink(QByteArray &out) : out_(out) {}
    bool begin(u64 total) override
    {
        buffer_ = resultBuffer(total + 8);
        total_ = total;
        return true;
    }
    // What is written never goes past the size given to begin() (and its 8 bytes of room),
    // even where the room asked for is only an upper bound.
    u8 *reserve(size_t) override
    {
        return buffer_.isNull() ? nullptr : reinterpret_cast<u8 *>(buffer_.data()) + used_;
    }
    bool commit(size_t n) override
    {
        used_ += n;
        return used_ <= total_;
    }
    void finish()
    {
        buffer_.resize(qsizetype(used_));
        out_ = std::move(buffer_);
    }

private:
    QByteArray &out_;
    QByteArray buffer_;
    u64 total_ = 0;
    u64 used_ = 0;
};

}  // namespace

HuffmanResult encode(const uchar *data, qint32 len, QByteArray &out, ProgressReporter &progress)
{
    if (len < 0)
        return makeError(HuffmanError::InvalidArgument, kErrSubscript,
                         QStringLiteral("clsHuffman.EncodeByte()"), QStringLiteral("Subscript out of range"),
                         QStringLiteral("negative ByteLen"));
    QByteArray r;
    MemorySink sink(r);
    MemoryBlocks blocks(data, size_t(len));
    HuffmanResult res = encodeBlocks(blocks, len, sink, progress);
    if (res.ok()) {
        sink.finish();
        out = std::move(r);
    }
    return res;
}

// ---- decoding ------------------------------------------------------------------------

HuffmanResult decodeContainer(ContainerSource &in, qint64 len, ByteSink &out, ProgressReporter &progress,
                              const DecoderTuning &tuning)
{
    const auto readFailed = [] {
        return makeError(HuffmanError::ReadFailed, kErrFileAccess, QLatin1String(kCheckSource),
                         QStringLiteral("Path/File access error"), QStringLiteral("reading the container"));
    };
    const auto writeFailed = [] {
        return makeError(HuffmanError::WriteFailed, kErrFileAccess, QLatin1String(kCheckSource),
                         QStringLiteral("Path/File access error"), QStringLiteral("writing the data"));
    };
    if (len > kMaxContainerBytes)
        return tooLargeError(QLatin1String(kCheckSource), QStringLiteral("container of %1 bytes").arg(len));
    // The head: identification, header, table and code bits fit in the first bytes.
    constexpr size_t kHeadMax = kHeaderBytes + 2 * 256 + (256 * 255 + 7) / 8;
    const u8 *direct = in.direct();
    std::vector<u8> headBuf;
    const u8 *c = direct;
    size_t headHave = size_t(std::max<qint64>(len, 0));
    if (!direct) {
        headHave = std::min<size_t>(headHave, kHeadMax);
        headBuf.resize(headHave + 8);
        if (in.read(headBuf.data(), headHave) != qint64(headHave))
            return readFailed();
        c = headBuf.data();
    }
    if (len < 4)
        return identificationError(QStringLiteral("container of %1 bytes").arg(len));
    if (c[0] != 72 || c[1] != 69 || c[3] != 13 || (c[2] != 48 && c[2] != 51))
        return identificationError(QStringLiteral("identification bytes %1")
                                       .arg(QString::fromLatin1(
                                           QByteArray(reinterpret_cast<const char *>(c), 4)
                                               .toHex(' '))));
    try {
        if (c[2] == 48) {
            // Stored: the data behind the identification.
            const u64 total = u64(len - 4);
            if (!out.begin(total))
                return writeFailed();
            if (direct) {
                u8 *o = out.reserve(size_t(total));
                if (!o)
                    return writeFailed();
                std::memcpy(o, c + 4, size_t(total));
                if (!out.commit(size_t(total)))
                    return writeFailed();
            } else {
                u64 copied = 0;
                if (headHave > 4) {
                    u8 *o = out.reserve(headHave - 4);
                    if (!o)
                        return writeFailed();
                    std::memcpy(o, c + 4, headHave - 4);
                    if (!out.commit(headHave - 4))
                        return writeFailed();
                    copied = headHave - 4;
                }
                while (copied < total) {
                    const size_t m = size_t(std::min<u64>(total - copied, u64(1) << 20));
                    u8 *o = out.reserve(m);
                    if (!o)
                        return writeFailed();
                    if (in.read(o, m) != qint64(m))
                        return readFailed();
                    if (!out.commit(m))
                        return writeFailed();
                    copied += m;
                }
            }
            progress.finish();
            return {};
        }
        if (len < kHeaderBytes)
            return corruptError(QStringLiteral("coded container shorter than its header"));
        const u8 check = c[4];
        const qint32 L = qFromLittleEndian<qint32>(c + 5);
        const int n = qFromLittleEndian<quint16>(c + 9);
        if (L == 0)
            return corruptError(QStringLiteral("coded container of length 0"));
        if (L < 0)
            return corruptError(QStringLiteral("negative length %1").arg(L));
        if (n < 2 || n > 256)
            return corruptError(QStringLiteral("%1 distinct values in the table").arg(n));
        if (kHeaderBytes + 2 * qint64(n) > len)
            return corruptError(QStringLiteral("container ends within the code table"));
        u8 values[256], lengths[256];
        u64 tableBits = 0;
        unsigned minLen = 255, maxLen = 0;
        for (int i = 0; i < n; ++i) {
            values[i] = c[kHeaderBytes + 2 * i];
            lengths[i] = c[kHeaderBytes + 2 * i + 1];
            if (i > 0 && values[i] <= values[i - 1])
                return corruptError(QStringLiteral("code table out of order at entry %1").arg(i));
            if (lengths[i] == 0)
                return corruptError(QStringLiteral("code length 0 for value %1").arg(values[i]));
            tableBits += lengths[i];
            minLen = std::min<unsigned>(minLen, lengths[i]);
            maxLen = std::max<unsigned>(maxLen, lengths[i]);
        }
        const qint64 codeStart = kHeaderBytes + 2 * qint64(n);
        const qint64 dataStart = codeStart + qint64((tableBits + 7) / 8);
        if (dataStart > len)
            return corruptError(QStringLiteral("container ends within the code bits"));
        Tree tree;
        const QString bad = buildTree(values, lengths, n, c + codeStart, tree);
        if (!bad.isEmpty())
            return corruptError(bad);

        const u64 dataBytes = u64(len - dataStart);
        if (u64(L) * minLen > dataBytes * 8)
            return corruptError(QStringLiteral("length %1 needs more data bits than the container "
                                               "holds").arg(L));
        Tables t;
        buildTables(tree, maxLen, t);
        if (!out.begin(u64(L)))
            return writeFailed();

        // The data bits, window by window (one window when the container is in memory).
        const size_t windowBytes = direct ? size_t(dataBytes) : std::max<size_t>(tuning.windowBytes, 16384);
        std::vector<u8> window;
        const u8 *w = nullptr;
        size_t have = 0;
        if (direct) {
            w = c + dataStart;
            have = size_t(dataBytes);
        } else {
            window.resize(windowBytes + 8);
            have = headHave - size_t(dataStart);
            std::memcpy(window.data(), c + dataStart, have);
            headBuf = {};
            const size_t want = size_t(std::min<u64>(windowBytes, dataBytes) - have);
            if (want && in.read(window.data() + have, want) != qint64(want))
                return readFailed();
            have += want;
            w = window.data();
        }
        const size_t outCap = direct ? size_t(L) : std::max<size_t>(tuning.outputBytes, 4096);

        // Progress while reading: every 1-based container position p, multiple of 10000,
        // among the data bytes read so far. The check byte is computed on the way, on output
        // that is still in the cache; its progress values follow the decoding.
        qint64 nextP = (dataStart / kStep + 1) * kStep;
        u8 x = 0;
        DigestThread digest(u64(L) >= tuning.digestThreadBytes);
        u64 baseByte = 0;  // where the window starts among the data bytes
        u64 tpos = 0;      // the true position, in bits from the window's start
        size_t done = 0;
        for (;;) {
            const bool last = baseByte + have == dataBytes;
            const Stream s{w, have, u64(have) * 8};
            // Short of the last window, codes must end inside the window.
            const u64 stop = last ? s.bits : (s.bits > 8192 ? s.bits - 8192 : 0);
            if (tpos < stop) {
                const size_t room = std::min<size_t>(size_t(L) - done, outCap);
                u8 *const o = out.reserve(room);
                if (!o)
                    return writeFailed();
                size_t xorDone = 0;
                auto read = [&](u64 bitPos, size_t produced) {
                    const qint64 lastByte = dataStart + qint64(baseByte) + qint64((bitPos + 7) / 8);
                    for (; nextP <= lastByte; nextP += kStep)
                        progress.report(double(nextP) / double(len) * 89);
                    x ^= xorBytes(o + xorDone, produced - xorDone);
                    digest.add(o + xorDone, produced - xorDone);
                    xorDone = produced;
                };
                size_t produced = 0;
                const bool ok = decodeData(t, s, o, room, tuning, tpos, stop, produced, read);
                read(tpos, produced);
                digest.drain();
                if (!out.commit(produced))
                    return writeFailed();
                done += produced;
                if (!ok)
                    return corruptError(QStringLiteral("the data bits end before %1 values").arg(L));
                if (done == size_t(L))
                    break;
            }
            if (last) {
                if (tpos >= stop)
                    return corruptError(QStringLiteral("the data bits end before %1 values").arg(L));
                continue;  // the output room was full
            }
            // Slide the window on to the byte that holds the true position.
            const size_t keep = size_t(tpos / 8);
            if (keep > 0) {
                std::memmove(window.data(), window.data() + keep, have - keep);
                have -= keep;
                baseByte += keep;
                tpos -= u64(keep) * 8;
            }
            const size_t want = size_t(std::min<u64>(windowBytes - have, dataBytes - baseByte - have));
            if (want && in.read(window.data() + have, want) != qint64(want))
                return readFailed();
            have += want;
        }
        for (qint64 j = 0; j < L; j += kStep)
            progress.report(double(j) / double(L) * 11 + 89);
        if (x != check)
            return checksumError(QStringLiteral("check byte %1, data XOR %2").arg(check).arg(x));
        // After the data bits: zero filler bits, then either nothing (a container written
        // before the trailer existed) or exactly one trailer whose digest is the data's.
        const size_t endByte = size_t((tpos + 7) / 8);
        if ((tpos & 7) && (w[tpos / 8] >> (tpos & 7)) != 0)
            return corruptError(QStringLiteral("filler bits after the data are not zero"));
        const u64 rest = dataBytes - baseByte - endByte;
        if (rest != 0) {
            if (rest != kTrailerBytes)
                return corruptError(QStringLiteral("%1 bytes after the data bits").arg(rest));
            u8 trailer[kTrailerBytes];
            const size_t inWindow = std::min<size_t>(have - endByte, kTrailerBytes);
            std::memcpy(trailer, w + endByte, inWindow);
            if (inWindow < kTrailerBytes
                && in.read(trailer + inWindow, kTrailerBytes - inWindow) != qint64(kTrailerBytes - inWindow))
                return readFailed();
            if (std::memcmp(trailer, kTrailerMagic, sizeof kTrailerMagic) != 0)
                return corruptError(QStringLiteral("the bytes after the data bits are not a trailer"));
            u8 sum[kDigestBytes];
            digest.finish(sum);
            if (std::memcmp(trailer + sizeof kTrailerMagic, sum, kDigestBytes) != 0)
                return checksumError(QStringLiteral("the data's SHA-256 differs from the trailer's"));
        }
        progress.finish();
        return {};
    } catch (const std::bad_alloc &) {
        return makeError(HuffmanError::OutOfMemory, kErrOutOfMemory,
                         QLatin1String(kCheckSource), QStringLiteral("Out of memory"),
                         QStringLiteral("decoding"));
    }
}

namespace {

class MemoryContainer : public ContainerSource {
public:
    explicit MemoryContainer(const u8 *c) : c_(c) {}
    const u8 *direct() override { return c_; }
    qint64 read(u8 *, size_t) override { return -1; }

private:
    const u8 *c_;
};

}  // namespace

HuffmanResult decode(const uchar *c, qint32 len, QByteArray &out, ProgressReporter &progress,
                     const DecoderTuning &tuning)
{
    QByteArray r;
    MemorySink sink(r);
    MemoryContainer in(c);
    HuffmanResult res = decodeContainer(in, len, sink, progress, tuning);
    if (res.ok()) {
        sink.finish();
        out = std::move(r);
    }
    return res;
}

}  // namespace jov::backup::codec
