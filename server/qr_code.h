#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>
#include <vector>

namespace orvo::sim {

// A QR code (ISO/IEC 18004) in byte mode, versions 1 to 10, error correction level M.
class QrCode {
public:
    // The smallest version that holds `data`; nothing when it needs more than version 10.
    static std::optional<QrCode> encode(const QByteArray &data);

    int version() const { return _version; }
    int size() const { return _size; }
    int mask() const { return _mask; }
    bool dark(int x, int y) const { return _modules[static_cast<size_t>(y * _size + x)]; }

    // Black modules on white with the four-module quiet zone, `scale` pixels per module.
    QImage toImage(int scale) const;

    // Exposed for tests: the Reed-Solomon error-correction bytes of `data` (generator roots
    // 2^0 .. 2^(degree-1) over GF(256) with the polynomial 0x11D).
    static QByteArray reedSolomon(const QByteArray &data, int degree);
    // The 15 format bits for level M and the given mask, BCH-coded and XOR-masked.
    static int formatBits(int mask);

private:
    QrCode(int version, const QByteArray &codewords);

    void setFunction(int x, int y, bool isDark);
    void drawFunctionPatterns();
    void drawFinder(int x, int y);
    void drawAlignment(int x, int y);
    void drawFormat(int mask);
    void drawVersion();
    void drawCodewords(const QByteArray &codewords);
    void applyMask(int mask);
    long penalty() const;

    int _version;
    int _size;
    int _mask = 0;
    std::vector<bool> _modules;
    std::vector<bool> _function;
};

} // namespace orvo::sim
