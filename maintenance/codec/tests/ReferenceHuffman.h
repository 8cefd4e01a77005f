#pragma once
// A literal, slow model of the container format for the tests: the tree built exactly as the format says,
// bits written and read one at a time, the decoder walking the tree bit by bit, progress
// computed at every position the format names. The fast codec must agree with it byte for
// byte, error for error and progress value for progress value.
#include "clsHuffman.h"

#include <QByteArray>

#include <optional>
#include <vector>

namespace jov::backup::reference {

using Bits = std::vector<bool>;

struct Encoded {
    QByteArray container;
    std::vector<qint16> progress;
};

struct Decoded {
    HuffmanError error = HuffmanError::None;
    QByteArray data;
    std::vector<qint16> progress;
};

// The format's codes (index = byte value; empty for values that do not occur).
std::vector<Bits> partCodes(const QByteArray &data);

Encoded encode(const QByteArray &data);
Decoded decode(const QByteArray &container);

// What ends every coded container after its data bits: "JOV1" and the data's SHA-256.
QByteArray trailer(const QByteArray &data);

// Writes a coded container with any codes (for crafting unusual or broken containers).
// codes[v] empty = value v absent. lengthField / checkField override the computed values.
QByteArray writeCoded(const std::vector<Bits> &codes, const QByteArray &data,
                      std::optional<qint32> lengthField = std::nullopt,
                      std::optional<quint8> checkField = std::nullopt);

}  // namespace jov::backup::reference
