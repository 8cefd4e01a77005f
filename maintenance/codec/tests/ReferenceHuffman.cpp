/*
 * Builds Huffman containers and reads them back. encode takes its codes from partCodes, has
 * writeCodedHead put down the header, table and code bits, then adds the data bits and the
 * trailer; writeCoded uses the caller's codes instead and adds no trailer. decode rebuilds a tree
 * from the code bits, walks it to recover the data, and compares the XOR byte before it looks at
 * the trailer. encode and decode each feed percentages to a local Progress, whose list goes into
 * the result.
 */
#include "ReferenceHuffman.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <cmath>
#include <functional>
#include <memory>

namespace jov::backup::reference {

namespace {

// Records a rounded percentage only when it differs from the one before. Since last starts at 0, a
// leading 0 is not recorded: 0, 0.4, 0.6, 1.2 leaves just 1.
struct Progress {
    std::vector<qint16> values;
    qint16 last = 0;
    void value(double x)
    {
        const qint16 r = qint16(std::nearbyint(x));
        if (r != last) {
            last = r;
            values.push_back(r);
        }
    }
};

// Fills bytes from the lowest bit up: 0,1,1,1,0 becomes 0x0E. A byte is appended when its first
// bit arrives, so writing no bits adds no byte and unused high bits stay zero. Bits go into the
// last byte of out_, so nothing else may append to it halfway through a byte.
class BitOut {
public:
    explicit BitOut(QByteArray &out) : out_(out) {}
    void put(bool bit)
    {
        if (n_ == 0)
            out_.append(char(0));
        if (bit)
            out_[out_.size() - 1] = char(quint8(out_[out_.size() - 1]) | (1u << n_));
        n_ = (n_ + 1) % 8;
    }
    void startByte() { n_ = 0; }

private:
    QByteArray &out_;
    int n_ = 0;
};

// Links are indices into the node vector, -1 for none. A parent of -1 marks a node still to be
// joined; a value of 0 or more marks a leaf.
struct Node {
    int parent = -1, left = -1, right = -1, value = -1;
    qint64 weight = 0;
};

// A coded container up to its data bits: identification, check byte, length, table, code bits.
void writeCodedHead(QByteArray &out, quint8 check, qint32 length, const std::vector<Bits> &codes)
{
    out.append("HE3\r", 4);
    out.append(char(check));
    char le[4];
    qToLittleEndian<qint32>(length, le);
    out.append(le, 4);
    int distinct = 0;
    for (const Bits &c : codes)
        distinct += !c.empty();
    // The count can reach 256, which needs two bytes; only the first two of le are rewritten and
    // appended.
    qToLittleEndian<quint16>(quint16(distinct), le);
    out.append(le, 2);
    for (int v = 0; v < 256; ++v) {
        if (!codes[v].empty()) {
            out.append(char(v));
            out.append(char(codes[v].size()));
        }
    }
    // Code bits run on from one value to the next without padding, in the table's ascending order,
    // which is how decode assigns them.
    BitOut w(out);
    for (int v = 0; v < 256; ++v)
        for (bool b : codes[v])
            w.put(b);
}

}  // namespace

QByteArray trailer(const QByteArray &data)
{
    return QByteArray("JOV1", 4) + QCryptographicHash::hash(data, QCryptographicHash::Sha256);
}

// Values 1, 2, 3 with counts 4, 1, 1: the first pass picks a = 3 and b = 2 and joins them with
// weight 2, the second joins 1 with that node. The codes come out as 1 = 0, 3 = 10, 2 = 11.
std::vector<Bits> partCodes(const QByteArray &data)
{
    std::vector<qint64> count(256, 0);
    for (char ch : data)
        ++count[quint8(ch)];
    std::vector<Node> nodes;
    for (int v = 0; v < 256; ++v)
        if (count[v])
            nodes.push_back({-1, -1, -1, v, count[v]});
    auto orphans = [&] {
        int n = 0;
        for (const Node &x : nodes)
            n += x.parent == -1;
        return n;
    };
    while (orphans() > 1) {
        int a = -1, b = -1;
        for (int i = 0; i < int(nodes.size()); ++i) {
            if (nodes[i].parent != -1)
                continue;
            if (a == -1) {
                a = i;
            } else if (b == -1) {
                b = i;
            } else {
                const qint64 w = nodes[i].weight;
                if (w < nodes[a].weight) {
                    // A lighter node replaces the heavier of the two picks, or a when they tie.
                    // The picks are not sorted afterwards, and a becomes the 0 branch, so changing
                    // a comparison or the scan order changes the codes.
                    if (w < nodes[b].weight && nodes[a].weight < nodes[b].weight)
                        b = i;
                    else
                        a = i;
                } else if (w < nodes[b].weight) {
                    b = i;
                }
            }
        }
        Node inner;
        inner.left = a;
        inner.right = b;
        inner.weight = nodes[a].weight + nodes[b].weight;
        nodes.push_back(inner);
        nodes[a].parent = int(nodes.size()) - 1;
        nodes[b].parent = int(nodes.size()) - 1;
    }
    std::vector<Bits> codes(256);
    if (nodes.empty())
        return codes;
    std::function<void(int, Bits)> walk = [&](int i, Bits path) {
        if (nodes[i].value >= 0) {
            codes[nodes[i].value] = path;
            return;
        }
        Bits l = path, r = path;
        l.push_back(false);
        r.push_back(true);
        walk(nodes[i].left, l);
        walk(nodes[i].right, r);
    };
    // The last node is the root. With a single distinct value it is also a leaf, so that value
    // gets an empty code.
    walk(int(nodes.size()) - 1, {});
    return codes;
}

Encoded encode(const QByteArray &data)
{
    Encoded e;
    Progress p;
    const qint64 n = data.size();
    if (n == 0) {
        e.container = QByteArray("HE0\r", 4);
        p.value(100);
        e.progress = p.values;
        return e;
    }
    for (qint64 i = 0; i < n; ++i)
        if (i % 1000 == 0)
            p.value(double(i) / double(n) * 7);
    const std::vector<Bits> codes = partCodes(data);
    qint64 bits = 0;
    for (char ch : data)
        bits += qint64(codes[quint8(ch)].size());
    const qint64 bytes = (bits + 7) / 8;
    // Zero bytes means one distinct value, whose code is empty; such data is stored as it is. Only
    // the data bits are compared with n, so a small coded container can be longer than its input.
    if (bytes == 0 || bytes > n) {
        e.container = QByteArray("HE0\r", 4) + data;
        p.value(100);
        e.progress = p.values;
        return e;
    }
    quint8 check = 0;
    for (qint64 i = 0; i < n; ++i) {
        if (i % 10000 == 0)
            p.value(double(i) / double(n) * 5 + 7);
        check ^= quint8(data[i]);
    }
    QByteArray out;
    writeCodedHead(out, check, qint32(n), codes);
    // A new writer starts on a new byte, which leaves the last code byte zero-filled.
    BitOut w(out);
    for (qint64 i = 0; i < n; ++i) {
        if (i % 10000 == 0)
            p.value(double(i) / double(n) * 88 + 12);
        for (bool b : codes[quint8(data[i])])
            w.put(b);
    }
    out += trailer(data);
    p.value(100);
    e.container = out;
    e.progress = p.values;
    return e;
}

QByteArray writeCoded(const std::vector<Bits> &codes, const QByteArray &data,
                      std::optional<qint32> lengthField, std::optional<quint8> checkField)
{
    quint8 check = 0;
    for (char ch : data)
        check ^= quint8(ch);
    QByteArray out;
    writeCodedHead(out, checkField.value_or(check), lengthField.value_or(qint32(data.size())), codes);
    BitOut w(out);
    for (char ch : data)
        for (bool b : codes[quint8(ch)])
            w.put(b);
    return out;
}

Decoded decode(const QByteArray &c)
{
    Decoded d;
    Progress p;
    // Progress made before the failure is kept; the data is not.
    auto fail = [&](HuffmanError e) {
        d.error = e;
        d.data.clear();
        d.progress = p.values;
        return d;
    };
    const qint64 len = c.size();
    auto at = [&](qint64 i) { return quint8(c[i]); };
    if (len < 4 || at(0) != 72 || at(1) != 69 || at(3) != 13 || (at(2) != 48 && at(2) != 51))
        return fail(HuffmanError::Identification);
    if (at(2) == 48) {
        d.data = c.mid(4);
        p.value(100);
        d.progress = p.values;
        return d;
    }
    if (len < 11)
        return fail(HuffmanError::Corrupt);
    const quint8 check = at(4);
    const qint32 L = qFromLittleEndian<qint32>(c.constData() + 5);
    const int n = qFromLittleEndian<quint16>(c.constData() + 9);
    // Fewer than two codes cannot fill a tree. The size test covers the two table bytes per value,
    // so the loop below stays inside the container.
    if (L <= 0 || n < 2 || n > 256 || 11 + 2 * qint64(n) > len)
        return fail(HuffmanError::Corrupt);
    qint64 pos = 11;
    std::vector<int> values, lengths;
    for (int i = 0; i < n; ++i) {
        values.push_back(at(pos++));
        lengths.push_back(at(pos++));
        if (lengths.back() == 0 || (i > 0 && values[i] <= values[i - 1]))
            return fail(HuffmanError::Corrupt);
    }
    // The tree: node 0 is the root; children created as the codes need them.
    struct TNode {
        int child[2] = {-1, -1};
        int value = -1;
    };
    std::vector<TNode> tree(1);
    qint64 bit = 0;
    auto codeBit = [&](qint64 b, bool &ok) {
        const qint64 byte = pos + b / 8;
        if (byte >= len) {
            ok = false;
            return false;
        }
        return bool((at(byte) >> (b % 8)) & 1);
    };
    for (int i = 0; i < n; ++i) {
        int node = 0;
        for (int k = 0; k < lengths[i]; ++k) {
            bool ok = true;
            const bool b = codeBit(bit++, ok);
            // Meeting a value on the way down means an earlier code is a prefix of this one.
            if (!ok || tree[node].value != -1)
                return fail(HuffmanError::Corrupt);
            if (tree[node].child[b] == -1) {
                tree[node].child[b] = int(tree.size());
                tree.emplace_back();
            }
            node = tree[node].child[b];
        }
        // A value here means a repeated code; a child means this code is a prefix of an earlier
        // one.
        if (tree[node].value != -1 || tree[node].child[0] != -1 || tree[node].child[1] != -1)
            return fail(HuffmanError::Corrupt);
        tree[node].value = values[i];
    }
    // With both children present on every inner node, the data walk below cannot step to -1.
    for (const TNode &t : tree)
        if (t.value == -1 && (t.child[0] == -1 || t.child[1] == -1))
            return fail(HuffmanError::Corrupt);
    const qint64 dataStart = pos + (bit + 7) / 8;
    if (dataStart > len)
        return fail(HuffmanError::Corrupt);
    QByteArray out;
    out.reserve(L);
    qint64 b = 0;
    int node = 0;
    while (out.size() < L) {
        const qint64 byte = dataStart + b / 8;
        // The bounds check is needed only at the first bit of a byte, as the next seven read the
        // same one. Progress counts container bytes, header and table included.
        if (b % 8 == 0) {
            if (byte >= len)
                return fail(HuffmanError::Corrupt);
            const qint64 p1 = byte + 1;
            if (p1 % 10000 == 0)
                p.value(double(p1) / double(len) * 89);
        }
        node = tree[node].child[(at(byte) >> (b % 8)) & 1];
        ++b;
        if (tree[node].value != -1) {
            out.append(char(tree[node].value));
            node = 0;
        }
    }
    quint8 x = 0;
    for (qint64 j = 0; j < L; ++j) {
        if (j % 10000 == 0)
            p.value(double(j) / double(L) * 11 + 89);
        x ^= quint8(out[j]);
    }
    // This comes before the filler and trailer checks, so a container wrong in both ways reports
    // Checksum.
    if (x != check)
        return fail(HuffmanError::Checksum);
    // The filler bits of the last data byte are zero; then nothing, or exactly one trailer.
    for (; b % 8 != 0; ++b)
        if ((at(dataStart + b / 8) >> (b % 8)) & 1)
            return fail(HuffmanError::Corrupt);
    const qint64 end = dataStart + b / 8;
    if (end != len) {
        // 36 is the 4-byte marker plus the 32-byte SHA-256. A wrong size or marker is Corrupt;
        // past this test only the digest can differ, which is Checksum.
        if (len - end != 36 || c.mid(end, 4) != QByteArray("JOV1", 4))
            return fail(HuffmanError::Corrupt);
        if (c.mid(end) != trailer(out))
            return fail(HuffmanError::Checksum);
    }
    p.value(100);
    d.data = out;
    d.progress = p.values;
    return d;
}

}  // namespace jov::backup::reference
