/*
 * Turns a byte string into a QR symbol held as a grid of dark and light modules, and renders it as
 * a grayscale image. encode picks the smallest version that fits and packs the bits into data
 * codewords; the constructor then adds error correction, interleaves the blocks and draws the
 * grid. Fixed patterns go in first and mark their modules in _function, which drawCodewords and
 * applyMask skip. The constructor scores all eight masks and leaves the grid under the best one
 * for dark and toImage to read.
 */
#include "qr_code.h"

#include <array>
#include <cstdlib>
#include <limits>

namespace orvo::sim {

namespace {

// Level M, versions 1..10 (index 0 unused).
constexpr std::array<int, 11> kEccPerBlock{0, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26};
constexpr std::array<int, 11> kBlocks{0, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5};
constexpr int kLevelMBits = 0;

// Counts the modules left after the fixed patterns and rounds down to bytes. Version 1 gives 208 /
// 8 = 26; version 2 gives 359 / 8 = 44 with 7 modules to spare.
int rawCodewords(int version) {
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int align = version / 7 + 2;
        modules -= (25 * align - 10) * align - 55;
        if (version >= 7) modules -= 36;
    }
    return modules / 8;
}

int dataCodewords(int version) {
    return rawCodewords(version) -
           kEccPerBlock[static_cast<size_t>(version)] * kBlocks[static_cast<size_t>(version)];
}

// Centre coordinates, used for both axes and filled from the far edge back, so any uneven gap
// falls next to the fixed 6. Version 7 has count 3, step 16 and last position 38, giving 6, 22,
// 38.
std::vector<int> alignmentPositions(int version) {
    if (version == 1) return {};
    const int count = version / 7 + 2;
    const int step = (version * 8 + count * 3 + 5) / (count * 4 - 4) * 2;
    std::vector<int> positions(static_cast<size_t>(count));
    positions[0] = 6;
    int position = version * 4 + 17 - 7;
    for (int i = count - 1; i >= 1; --i, position -= step)
        positions[static_cast<size_t>(i)] = position;
    return positions;
}

// Shift-and-add from the top bit of y down; 0x11D is XORed in whenever bit 7 is shifted out, which
// keeps z within a byte. For example 0x80 times 2 is 0x100 ^ 0x11D = 0x1D.
quint8 gfMultiply(quint8 x, quint8 y) {
    int z = 0;
    for (int i = 7; i >= 0; --i) {
        z = (z << 1) ^ ((z >> 7) * 0x11D);
        z ^= ((y >> i) & 1) * x;
    }
    return static_cast<quint8>(z);
}

struct BitBuffer {
    std::vector<bool> bits;
    void append(quint32 value, int count) {
        for (int i = count - 1; i >= 0; --i)
            bits.push_back(((value >> i) & 1) != 0);
    }
};

// True where the mask flips a module. x is the column and y the row; swapping them would change
// masks 1, 2 and 4.
bool maskBit(int mask, int x, int y) {
    switch (mask) {
    case 0:
        return (x + y) % 2 == 0;
    case 1:
        return y % 2 == 0;
    case 2:
        return x % 3 == 0;
    case 3:
        return (x + y) % 3 == 0;
    case 4:
        return (x / 3 + y / 2) % 2 == 0;
    case 5:
        return x * y % 2 + x * y % 3 == 0;
    case 6:
        return (x * y % 2 + x * y % 3) % 2 == 0;
    default:
        return ((x + y) % 2 + x * y % 3) % 2 == 0;
    }
}

} // namespace

// The result is the remainder of a polynomial division. degree must be at least 1, because
// divisor.back() needs an element.
QByteArray QrCode::reedSolomon(const QByteArray &data, int degree) {
    // Generator polynomial coefficients, highest power first, leading 1 omitted.
    std::vector<quint8> divisor(static_cast<size_t>(degree), 0);
    divisor.back() = 1;
    quint8 root = 1;
    // Each round multiplies the polynomial by (x + root) in place. j must run upward, since a term
    // needs its right neighbour's old value. For degree 2 the divisor goes from 0, 1 to 1, 1 and
    // then 3, 2.
    for (int i = 0; i < degree; ++i) {
        for (size_t j = 0; j < divisor.size(); ++j) {
            divisor[j] = gfMultiply(divisor[j], root);
            if (j + 1 < divisor.size()) divisor[j] ^= divisor[j + 1];
        }
        root = gfMultiply(root, 0x02);
    }
    std::vector<quint8> remainder(static_cast<size_t>(degree), 0);
    // Long division, one byte at a time: the leading term is shifted out and the divisor, scaled
    // by it, is XORed into the rest.
    for (const char byte : data) {
        const quint8 factor = static_cast<quint8>(byte) ^ remainder.front();
        remainder.erase(remainder.begin());
        remainder.push_back(0);
        for (size_t i = 0; i < remainder.size(); ++i)
            remainder[i] ^= gfMultiply(divisor[i], factor);
    }
    QByteArray out;
    for (const quint8 value : remainder)
        out.append(static_cast<char>(value));
    return out;
}

// The ten rounds leave a 10-bit remainder that sits below the data bits. Mask 1 leaves 0x137, so
// the result is 0x537 ^ 0x5412 = 0x5125.
int QrCode::formatBits(int mask) {
    const int data = (kLevelMBits << 3) | mask;
    int remainder = data;
    for (int i = 0; i < 10; ++i)
        remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
    return ((data << 10) | remainder) ^ 0x5412;
}

std::optional<QrCode> QrCode::encode(const QByteArray &data) {
    for (int version = 1; version <= 10; ++version) {
        // The length field widens at version 10, so the needed size is worked out again for each
        // version. Version 1 holds 128 bits, that is up to 14 bytes; version 10 holds up to 213.
        const int countBits = version <= 9 ? 8 : 16;
        const int capacityBits = dataCodewords(version) * 8;
        const qsizetype neededBits = 4 + countBits + data.size() * 8;
        if (neededBits > capacityBits) continue;

        BitBuffer buffer;
        buffer.append(0x4, 4); // byte mode
        buffer.append(static_cast<quint32>(data.size()), countBits);
        for (const char byte : data)
            buffer.append(static_cast<quint8>(byte), 8);
        buffer.append(0, std::min(4, capacityBits - static_cast<int>(buffer.bits.size())));
        buffer.append(0, (8 - static_cast<int>(buffer.bits.size() % 8)) % 8);
        QByteArray codewords;
        for (size_t i = 0; i < buffer.bits.size(); i += 8) {
            int value = 0;
            for (size_t j = 0; j < 8; ++j)
                value = (value << 1) | (buffer.bits[i + j] ? 1 : 0);
            codewords.append(static_cast<char>(value));
        }
        // Fills the unused data codewords with 0xEC and 0x11 in turn, starting with 0xEC. The
        // constructor slices by exact block lengths, so the count must match dataCodewords.
        for (bool flip = false; codewords.size() < dataCodewords(version); flip = !flip)
            codewords.append(static_cast<char>(flip ? 0x11 : 0xEC));
        return QrCode(version, codewords);
    }
    return std::nullopt;
}

// Expects exactly dataCodewords(version) bytes. The grids are sized from _size, so _size must stay
// declared before them.
QrCode::QrCode(int version, const QByteArray &codewords)
    : _version(version)
    , _size(version * 4 + 17)
    , _modules(static_cast<size_t>(_size * _size), false)
    , _function(static_cast<size_t>(_size * _size), false) {
    // Split the data into blocks, add each block's error correction, then interleave.
    const int blocks = kBlocks[static_cast<size_t>(version)];
    const int ecc = kEccPerBlock[static_cast<size_t>(version)];
    const int raw = rawCodewords(version);
    // Blocks differ by at most one data byte, the longer ones last. Version 8 has 242 raw
    // codewords in 4 blocks: two with 38 data bytes, then two with 39.
    const int shortBlocks = blocks - raw % blocks;
    const int shortLength = raw / blocks;
    std::vector<QByteArray> dataBlocks;
    std::vector<QByteArray> eccBlocks;
    int offset = 0;
    for (int i = 0; i < blocks; ++i) {
        const int length = shortLength - ecc + (i < shortBlocks ? 0 : 1);
        const QByteArray block = codewords.mid(offset, length);
        offset += length;
        dataBlocks.push_back(block);
        eccBlocks.push_back(reedSolomon(block, ecc));
    }
    QByteArray all;
    // Takes byte i of each block in turn. The bound is inclusive to reach the extra byte of the
    // long blocks; the size check passes over the short ones.
    for (int i = 0; i <= shortLength - ecc; ++i)
        for (const auto &block : dataBlocks)
            if (i < block.size()) all.append(block.at(i));
    for (int i = 0; i < ecc; ++i)
        for (const auto &block : eccBlocks)
            all.append(block.at(i));

    // The patterns must come first: drawCodewords finds its free modules through _function.
    drawFunctionPatterns();
    drawCodewords(all);
    long best = std::numeric_limits<long>::max();
    for (int mask = 0; mask < 8; ++mask) {
        applyMask(mask);
        // The format bits count towards the penalty, so they are drawn before scoring. They need
        // no undoing, as the next drawFormat overwrites the same modules.
        drawFormat(mask);
        const long score = penalty();
        // A strict comparison, so the lowest mask number wins a tie.
        if (score < best) {
            best = score;
            _mask = mask;
        }
        applyMask(mask); // XOR again undoes it
    }
    applyMask(_mask);
    drawFormat(_mask);
}

void QrCode::setFunction(int x, int y, bool isDark) {
    const auto index = static_cast<size_t>(y * _size + x);
    _modules[index] = isDark;
    _function[index] = true;
}

void QrCode::drawFunctionPatterns() {
    // Timing lines run the full width and height here, and the finders drawn next overwrite their
    // ends. The reverse order would damage the finders.
    for (int i = 0; i < _size; ++i) {
        setFunction(6, i, i % 2 == 0);
        setFunction(i, 6, i % 2 == 0);
    }
    drawFinder(3, 3);
    drawFinder(_size - 4, 3);
    drawFinder(3, _size - 4);
    const auto positions = alignmentPositions(_version);
    const size_t count = positions.size();
    for (size_t i = 0; i < count; ++i)
        for (size_t j = 0; j < count; ++j) {
            // Three of the four corner combinations would land on finders. Version 2 keeps only
            // (18, 18); version 1 has no positions, so the loops do not run.
            const bool nearFinder =
                (i == 0 && j == 0) || (i == 0 && j == count - 1) || (i == count - 1 && j == 0);
            if (!nearFinder) drawAlignment(positions[i], positions[j]);
        }
    drawFormat(0); // reserves the format area; the real bits are drawn once the mask is chosen
    drawVersion();
}

void QrCode::drawFinder(int x, int y) {
    for (int dy = -4; dy <= 4; ++dy)
        for (int dx = -4; dx <= 4; ++dx) {
            // Distance counts in square rings: 0, 1 and 3 are dark, 2 is light, and 4 is the light
            // separator, which partly falls outside the grid and is clipped.
            const int distance = std::max(std::abs(dx), std::abs(dy));
            const int xx = x + dx;
            const int yy = y + dy;
            if (xx >= 0 && xx < _size && yy >= 0 && yy < _size)
                setFunction(xx, yy, distance != 2 && distance != 4);
        }
}

void QrCode::drawAlignment(int x, int y) {
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            setFunction(x + dx, y + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
}

void QrCode::drawFormat(int mask) {
    const int bits = formatBits(mask);
    const auto bit = [bits](int i) { return ((bits >> i) & 1) != 0; };
    // First copy, around the top-left finder. Bits 6 and 9 step over row 6 and column 6, which
    // belong to the timing lines.
    for (int i = 0; i <= 5; ++i)
        setFunction(8, i, bit(i));
    setFunction(8, 7, bit(6));
    setFunction(8, 8, bit(7));
    setFunction(7, 8, bit(8));
    for (int i = 9; i < 15; ++i)
        setFunction(14 - i, 8, bit(i));
    // Second copy, split between the right end of row 8 and the bottom of column 8.
    for (int i = 0; i < 8; ++i)
        setFunction(_size - 1 - i, 8, bit(i));
    for (int i = 8; i < 15; ++i)
        setFunction(8, _size - 15 + i, bit(i));
    setFunction(8, _size - 8, true); // the dark module
}

void QrCode::drawVersion() {
    if (_version < 7) return;
    int remainder = _version;
    for (int i = 0; i < 12; ++i)
        remainder = (remainder << 1) ^ ((remainder >> 11) * 0x1F25);
    // Six version bits above a 12-bit remainder; version 7 gives 0x7C94. The loop draws them
    // twice, as mirrored blocks beside the top-right and bottom-left finders.
    const int bits = (_version << 12) | remainder;
    for (int i = 0; i < 18; ++i) {
        const bool isDark = ((bits >> i) & 1) != 0;
        const int a = _size - 11 + i % 3;
        const int b = i / 3;
        setFunction(a, b, isDark);
        setFunction(b, a, isDark);
    }
}

void QrCode::drawCodewords(const QByteArray &codewords) {
    const qsizetype totalBits = codewords.size() * 8;
    qsizetype i = 0;
    // Walks two-column strips from the right edge, alternately up and down. Moving from 6 to 5
    // leaves the later pairs as 5-4, 3-2 and 1-0.
    for (int right = _size - 1; right >= 1; right -= 2) {
        if (right == 6) right = 5; // skip the vertical timing column
        for (int vertical = 0; vertical < _size; ++vertical) {
            for (int j = 0; j < 2; ++j) {
                const int x = right - j;
                const bool upward = ((right + 1) & 2) == 0;
                const int y = upward ? _size - 1 - vertical : vertical;
                const auto index = static_cast<size_t>(y * _size + x);
                // Bits go in most significant first. Modules left over once the bits run out stay
                // light until masking.
                if (!_function[index] && i < totalBits) {
                    _modules[index] = ((codewords.at(i >> 3) >> (7 - (i & 7))) & 1) != 0;
                    ++i;
                }
            }
        }
    }
}

void QrCode::applyMask(int mask) {
    for (int y = 0; y < _size; ++y)
        for (int x = 0; x < _size; ++x) {
            const auto index = static_cast<size_t>(y * _size + x);
            if (!_function[index] && maskBit(mask, x, y)) _modules[index] = !_modules[index];
        }
}

// The standard's rules for runs, 2x2 blocks and dark/light balance. The finder-lookalike rule is
// left out: it only steers the choice among masks, and every mask gives a valid symbol.
long QrCode::penalty() const {
    long score = 0;
    // Pass 0 scans rows and pass 1 columns. A run of 5 scores 3 and each further module 1, so a
    // run of 7 scores 5.
    for (int pass = 0; pass < 2; ++pass)
        for (int a = 0; a < _size; ++a) {
            int run = 0;
            bool previous = false;
            for (int b = 0; b < _size; ++b) {
                const bool current = pass == 0 ? dark(b, a) : dark(a, b);
                if (b > 0 && current == previous) {
                    ++run;
                    if (run == 5)
                        score += 3;
                    else if (run > 5)
                        ++score;
                } else {
                    run = 1;
                    previous = current;
                }
            }
        }
    long darkCount = 0;
    for (int y = 0; y < _size; ++y)
        for (int x = 0; x < _size; ++x) {
            if (dark(x, y)) ++darkCount;
            if (x + 1 < _size && y + 1 < _size && dark(x, y) == dark(x + 1, y) &&
                dark(x, y) == dark(x, y + 1) && dark(x, y) == dark(x + 1, y + 1))
                score += 3;
        }
    const long total = static_cast<long>(_size) * _size;
    // Ten points for each full 5% step away from half dark, rounded so that an exact step is not
    // yet charged. With 250 dark of 441, (590 + 440) / 441 - 1 = 1.
    const long k = (std::abs(darkCount * 20 - total * 10) + total - 1) / total - 1;
    return score + std::max(0L, k) * 10;
}

QImage QrCode::toImage(int scale) const {
    const int border = 4;
    const int pixels = (_size + border * 2) * scale;
    QImage image(pixels, pixels, QImage::Format_Grayscale8);
    for (int py = 0; py < pixels; ++py) {
        uchar *line = image.scanLine(py);
        // Maps a pixel back to its module; the border gives coordinates outside the grid, so
        // inside must be tested before dark is called. At scale 4, pixel 16 is module 0.
        const int y = py / scale - border;
        for (int px = 0; px < pixels; ++px) {
            const int x = px / scale - border;
            const bool inside = x >= 0 && x < _size && y >= 0 && y < _size;
            line[px] = inside && dark(x, y) ? 0 : 255;
        }
    }
    return image;
}

} // namespace orvo::sim
