/*
 * Turns a byte string into the square of dark and light modules of a QR code. encode() takes the
 * smallest version whose data codewords hold the text, builds the bit stream and pads it, and
 * withErrorCorrection() splits it into blocks and interleaves them. The constructor then draws,
 * and its order matters: function patterns first, because they mark in m_function the modules that
 * drawCodewords() and applyMask() must leave alone, then the codewords, then the mask with the
 * lowest penalty(). Arithmetic on codewords is in the field of 256 elements, where addition is
 * exclusive or.
 */
#include "qr_code.h"

#include <array>
#include <cstdlib>

namespace {

// Level M, by version 1 to 10: error correction codewords in each block, and blocks.
constexpr std::array<int, 11> EcPerBlock = {0, 10, 16, 26, 18, 24, 16, 18, 22, 22, 26};
// Entry 0 is filler, so that a version is its own index. Both tables end at version 10; a higher
// MaxVersion needs longer tables, or the lookups read past their end.
constexpr std::array<int, 11> Blocks = {0, 1, 1, 1, 2, 2, 4, 4, 4, 5, 5};
constexpr int FormatLevelM = 0; // the level's two bits in the format information

// Codewords of a version, data and error correction together: every module
// but the function patterns', eight to a codeword.
int rawCodewords(int version)
{
    // Version 1 gives (16 + 128) * 1 + 64 = 208 modules, 26 codewords. Version 7 starts from 1744,
    // loses 140 to alignment patterns and 36 to the two version blocks, and keeps 1568, or 196
    // codewords.
    int modules = (16 * version + 128) * version + 64;
    if (version >= 2) {
        const int aligns = version / 7 + 2;
        modules -= (25 * aligns - 10) * aligns - 55;
        if (version >= 7)
            modules -= 36;
    }
    // The division drops leftover modules: version 2 has 359, which is 44 codewords and 7 modules
    // that carry nothing.
    return modules / 8;
}

int dataCodewords(int version)
{
    // Version 1 has 26 - 10 * 1 = 16 data codewords, version 10 has 346 - 26 * 5 = 216.
    return rawCodewords(version) - EcPerBlock[version] * Blocks[version];
}

// Multiplies in the field of 256 elements, taking the bits of y from the highest down: double z,
// then add x where the bit is set.
quint8 gfMultiply(quint8 x, quint8 y)
{
    int z = 0;
    for (int i = 7; i >= 0; --i) {
        // A doubling that reaches bit 8 is brought back under 256 by the field's polynomial, so z
        // always fits a byte. For 0x80 times 2, 0x100 ^ 0x11D gives 0x1D.
        z = (z << 1) ^ ((z >> 7) * 0x11D);
        z ^= ((y >> i) & 1) * x;
    }
    return quint8(z);
}

// Multiplies out (x - 1)(x - 2)(x - 4)... with one factor for each error correction codeword.
// Coefficients run from the highest power down, and the leading 1 is left out because
// reedSolomonRemainder() takes it for granted. Degree 2 goes from [0, 1] to [1, 1] to [3, 2], that
// is x² + 3x + 2. The degree must be at least 1.
QByteArray reedSolomonDivisor(int degree)
{
    QByteArray result(degree, '\0');
    result[degree - 1] = 1;
    quint8 root = 1;
    for (int i = 0; i < degree; ++i) {
        for (int j = 0; j < degree; ++j) {
            result[j] = char(gfMultiply(quint8(result[j]), root));
            if (j + 1 < degree)
                result[j] = char(quint8(result[j]) ^ quint8(result[j + 1]));
        }
        root = gfMultiply(root, 0x02);
    }
    return result;
}

// Long division of polynomials, one data byte at a time; what remains is the block's error
// correction. The result has as many bytes as the divisor.
QByteArray reedSolomonRemainder(const QByteArray &data, const QByteArray &divisor)
{
    QByteArray result(divisor.size(), '\0');
    for (const char byte : data) {
        // The factor must be taken before the shift below, which throws away the leading byte it
        // is made from.
        const quint8 factor = quint8(byte) ^ quint8(result[0]);
        result.remove(0, 1);
        result.append('\0');
        for (qsizetype i = 0; i < result.size(); ++i)
            result[i] = char(quint8(result[i]) ^ gfMultiply(quint8(divisor[i]), factor));
    }
    return result;
}

// The data codewords in blocks, each with its error correction, interleaved.
QByteArray withErrorCorrection(const QByteArray &data, int version)
{
    const int blocks = Blocks[version], ecLength = EcPerBlock[version], raw = rawCodewords(version);
    // When the codewords do not divide evenly, the last raw % blocks blocks hold one data byte
    // more. Version 10 has 346 in 5 blocks: four short ones of 69 and one of 70, so 43 and 44 data
    // bytes beside 26 of correction.
    const int shortBlocks = blocks - raw % blocks, shortLength = raw / blocks;
    const QByteArray divisor = reedSolomonDivisor(ecLength);
    QList<QByteArray> dataBlocks, ecBlocks;
    for (int i = 0, k = 0; i < blocks; ++i) {
        const int length = shortLength - ecLength + (i < shortBlocks ? 0 : 1);
        dataBlocks.append(data.mid(k, length));
        ecBlocks.append(reedSolomonRemainder(dataBlocks.last(), divisor));
        k += length;
    }
    QByteArray result;
    // Runs one step past the short blocks' data, to index 43 in version 10, so that the longer
    // blocks' last byte is taken; the size check skips the short ones there.
    for (int i = 0; i <= shortLength - ecLength; ++i)
        for (const QByteArray &block : dataBlocks)
            if (i < block.size())
                result.append(block[i]);
    for (int i = 0; i < ecLength; ++i)
        for (const QByteArray &block : ecBlocks)
            result.append(block[i]);
    return result;
}

// Coordinates of the alignment centres, ascending, used for both columns and rows. They are laid
// out from the far edge back in even steps, and 6, on the timing line, is put in front whatever
// gap is left. Version 7 has size 45 and step 16: 38, 22, then 6. Version 1 has none.
QList<int> alignmentPositions(int version)
{
    if (version == 1)
        return {};
    const int aligns = version / 7 + 2, size = 17 + 4 * version;
    const int step = (version * 4 + aligns * 2 + 1) / (aligns * 2 - 2) * 2;
    QList<int> result;
    for (int i = 0, position = size - 7; i < aligns - 1; ++i, position -= step)
        result.prepend(position);
    result.prepend(6);
    return result;
}

bool bit(int value, int i)
{
    return (value >> i) & 1;
}

// Whether a mask flips the module in column x and row y. The numbering must agree with the one
// drawFormat() writes, since a reader undoes the mask by that number.
bool masked(int mask, int x, int y)
{
    switch (mask) {
    case 0: return (x + y) % 2 == 0;
    case 1: return y % 2 == 0;
    case 2: return x % 3 == 0;
    case 3: return (x + y) % 3 == 0;
    case 4: return (x / 3 + y / 2) % 2 == 0;
    case 5: return x * y % 2 + x * y % 3 == 0;
    case 6: return (x * y % 2 + x * y % 3) % 2 == 0;
    default: return ((x + y) % 2 + x * y % 3) % 2 == 0;
    }
}

} // namespace

std::optional<QrCode> QrCode::encode(const QByteArray &text)
{
    for (int version = 1; version <= MaxVersion; ++version) {
        // The count field widens at version 10. Eight bits are enough before that: version 9 holds
        // at most 180 bytes.
        const int countBits = version <= 9 ? 8 : 16;
        const int capacityBits = dataCodewords(version) * 8;
        // The mode takes 4 bits. Version 1 has 128 bits, so 14 bytes fit with 4 + 8 + 112 = 124,
        // while 15 need 132 and go on to version 2.
        if (4 + countBits + 8 * text.size() > capacityBits)
            continue;
        // Byte mode, the count, the bytes; a terminator, then the pad bytes.
        QList<bool> bits;
        const auto append = [&bits](int value, int length) {
            for (int i = length - 1; i >= 0; --i)
                bits.append(bit(value, i));
        };
        append(0b0100, 4);
        append(int(text.size()), countBits);
        for (const char byte : text)
            append(quint8(byte), 8);
        // The terminator is four zero bits, cut short if the capacity ends sooner.
        append(0, std::min(4, int(capacityBits - bits.size())));
        // Fills up to a whole byte, which the packing below relies on as it reads bits in eights.
        // The outer remainder turns 8 into 0 when the stream already ends on one.
        append(0, int((8 - bits.size() % 8) % 8));
        QByteArray data;
        for (qsizetype i = 0; i < bits.size(); i += 8) {
            int byte = 0;
            for (int j = 0; j < 8; ++j)
                byte = byte << 1 | bits[i + j];
            data.append(char(byte));
        }
        // The exclusive or swaps the pad between 0xEC and 0x11 until the data has exactly the
        // length withErrorCorrection() cuts into blocks.
        for (quint8 pad = 0xEC; data.size() < dataCodewords(version); pad ^= 0xEC ^ 0x11)
            data.append(char(pad));
        return QrCode(version, withErrorCorrection(data, version));
    }
    return std::nullopt;
}

QrCode::QrCode(int version, const QByteArray &codewords)
    : m_version(version), m_size(17 + 4 * version), m_modules(m_size * m_size, false), m_function(m_size * m_size, false)
{
    drawFunctionPatterns();
    drawCodewords(codewords);
    // The mask that leaves the fewest patterns a reader could stumble on.
    int bestPenalty = 0;
    // Each mask is tried in place with its own format bits, because penalty() counts those modules
    // too. On equal scores the lower mask stays.
    for (int mask = 0; mask < 8; ++mask) {
        applyMask(mask);
        drawFormat(mask);
        const int score = penalty();
        if (mask == 0 || score < bestPenalty) {
            bestPenalty = score;
            m_mask = mask;
        }
        applyMask(mask); // undone: masking twice is none
    }
    applyMask(m_mask);
    drawFormat(m_mask);
}

// Marking a module as function is one-way: a later call with function false changes its colour but
// leaves the mark.
void QrCode::set(int x, int y, bool dark, bool function)
{
    m_modules[y * m_size + x] = dark;
    if (function)
        m_function[y * m_size + x] = true;
}

void QrCode::drawFunctionPatterns()
{
    // The timing lines run the full width and height; the finders drawn next overwrite their ends.
    for (int i = 0; i < m_size; ++i) {
        set(6, i, i % 2 == 0);
        set(i, 6, i % 2 == 0);
    }
    drawFinder(3, 3);
    drawFinder(m_size - 4, 3);
    drawFinder(3, m_size - 4);
    const QList<int> positions = alignmentPositions(m_version);
    // This is -1 at version 1, where there are no positions, so neither loop runs. The three pairs
    // left out below would fall on the finders.
    const qsizetype last = positions.size() - 1;
    for (qsizetype i = 0; i <= last; ++i)
        for (qsizetype j = 0; j <= last; ++j)
            if (!((i == 0 && j == 0) || (i == 0 && j == last) || (i == last && j == 0)))
                drawAlignment(positions[i], positions[j]);
    drawFormat(0); // reserves its modules; drawn again with the mask chosen
    drawVersion();
}

// A finder centred at (x, y), with its light separator.
void QrCode::drawFinder(int x, int y)
{
    for (int dy = -4; dy <= 4; ++dy) {
        for (int dx = -4; dx <= 4; ++dx) {
            // Distance in square rings: 0 and 1 make the dark 3×3 core, 2 a light ring, 3 the dark
            // border and 4 the separator. Parts of ring 4 lie outside the code, hence the bounds
            // check.
            const int distance = std::max(std::abs(dx), std::abs(dy));
            const int xx = x + dx, yy = y + dy;
            if (xx >= 0 && xx < m_size && yy >= 0 && yy < m_size)
                set(xx, yy, distance != 2 && distance != 4);
        }
    }
}

void QrCode::drawAlignment(int x, int y)
{
    // No bounds check is needed, since centres lie between 6 and m_size - 7.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            set(x + dx, y + dy, std::max(std::abs(dx), std::abs(dy)) != 1);
}

void QrCode::drawFormat(int mask)
{
    // Five data bits, level then mask, are followed by a ten-bit remainder that lets a reader
    // correct errors in them.
    const int data = FormatLevelM << 3 | mask;
    int remainder = data;
    for (int i = 0; i < 10; ++i)
        remainder = (remainder << 1) ^ ((remainder >> 9) * 0x537);
    // The fixed pattern keeps the field from being all light: level M with mask 0 has data 0 and
    // remainder 0, and so becomes 0x5412 itself.
    const int bits = (data << 10 | remainder) ^ 0x5412;
    // The first copy bends around the top left finder and steps over row 6 and column 6, which
    // belong to the timing lines.
    for (int i = 0; i <= 5; ++i)
        set(8, i, bit(bits, i));
    set(8, 7, bit(bits, 6));
    set(8, 8, bit(bits, 7));
    set(7, 8, bit(bits, 8));
    for (int i = 9; i < 15; ++i)
        set(14 - i, 8, bit(bits, i));
    // The second copy is split: bits 0 to 7 beside the top right finder, 8 to 14 beside the bottom
    // left one.
    for (int i = 0; i < 8; ++i)
        set(m_size - 1 - i, 8, bit(bits, i));
    for (int i = 8; i < 15; ++i)
        set(8, m_size - 15 + i, bit(bits, i));
    set(8, m_size - 8, true); // the dark module
}

void QrCode::drawVersion()
{
    if (m_version < 7)
        return;
    // Six version bits and a twelve-bit remainder, worked out as in drawFormat().
    int remainder = m_version;
    for (int i = 0; i < 12; ++i)
        remainder = (remainder << 1) ^ ((remainder >> 11) * 0x1F25);
    const int bits = m_version << 12 | remainder;
    for (int i = 0; i < 18; ++i) {
        // The blocks are 3 by 6 modules, mirrored across the diagonal, just outside the
        // separators. At version 7, a runs from 34 to 36 and the finder's separator is at 37.
        const int a = m_size - 11 + i % 3, b = i / 3;
        set(a, b, bit(bits, i));
        set(b, a, bit(bits, i));
    }
}

// Up and down two columns at a time from the right, around the function patterns.
void QrCode::drawCodewords(const QByteArray &codewords)
{
    qsizetype i = 0;
    for (int right = m_size - 1; right >= 1; right -= 2) {
        if (right == 6)
            right = 5; // the vertical timing line
        // The first pair always goes up, as m_size is one more than a multiple of four. Moving
        // from 6 to 5 keeps the alternation: 8 goes up, 5 down, 3 up.
        const bool upward = ((right + 1) & 2) == 0;
        for (int vertical = 0; vertical < m_size; ++vertical) {
            for (int j = 0; j < 2; ++j) {
                const int x = right - j, y = upward ? m_size - 1 - vertical : vertical;
                // Function modules use up no bit. Modules left after the last bit stay light until
                // the mask is applied.
                if (m_function[y * m_size + x] || i >= codewords.size() * 8)
                    continue;
                set(x, y, bit(quint8(codewords[i >> 3]), 7 - int(i & 7)), false);
                ++i;
            }
        }
    }
}

// Flips only modules outside the function patterns, so a second call with the same mask restores
// the code.
void QrCode::applyMask(int mask)
{
    for (int y = 0; y < m_size; ++y)
        for (int x = 0; x < m_size; ++x)
            if (!m_function[y * m_size + x] && masked(mask, x, y))
                m_modules[y * m_size + x] = !m_modules[y * m_size + x];
}

// The standard's four penalties: long runs, 2×2 blocks, finder-like
// stretches, and dark and light out of balance.
int QrCode::penalty() const
{
    int result = 0;
    const auto line = [this](int i, bool rows) {
        QList<bool> modules;
        for (int j = 0; j < m_size; ++j)
            modules.append(rows ? dark(j, i) : dark(i, j));
        return modules;
    };
    static const QList<bool> FinderLike = {true, false, true, true, true, false, true};
    for (const bool rows : {true, false}) {
        for (int i = 0; i < m_size; ++i) {
            const QList<bool> modules = line(i, rows);
            for (int j = 0, run = 1; j < m_size; ++j, ++run) {
                // A run is counted where it ends, at a colour change or the edge. Five alike cost
                // 3 and each further one 1, so seven cost 5.
                if (j + 1 == m_size || modules[j + 1] != modules[j]) {
                    if (run >= 5)
                        result += 3 + (run - 5);
                    run = 0;
                }
            }
            for (int j = 0; j + 7 <= m_size; ++j) {
                if (modules.mid(j, 7) != FinderLike)
                    continue;
                const auto lightFour = [&](int from) {
                    // Places beyond the edge count as light, as the quiet zone there is.
                    for (int k = from; k < from + 4; ++k)
                        if (k >= 0 && k < m_size && modules[k])
                            return false;
                    return true;
                };
                if (lightFour(j - 4) || lightFour(j + 7))
                    result += 40;
            }
        }
    }
    int darkModules = 0;
    for (int y = 0; y < m_size; ++y) {
        for (int x = 0; x < m_size; ++x) {
            darkModules += dark(x, y);
            // Blocks may overlap: a 3×3 area of one colour holds four and costs 12.
            if (x + 1 < m_size && y + 1 < m_size && dark(x, y) == dark(x + 1, y) && dark(x, y) == dark(x, y + 1)
                && dark(x, y) == dark(x + 1, y + 1))
                result += 3;
        }
    }
    const int total = m_size * m_size;
    // Counts the steps of 5 % between the dark share and one half, rounded up, less one. At
    // version 1, 243 dark of 441 give (450 + 440) / 441 - 1 = 1, which costs 10; an exact half
    // gives -1, raised to 0 below.
    const int k = (std::abs(darkModules * 20 - total * 10) + total - 1) / total - 1;
    return result + std::max(0, k) * 10;
}
