#include "cp949.h"

#include <QStringView>
#include <algorithm>
#include <climits>
#include <windows.h>

// Windows' table is the reference: it also reads the user-defined rows C9 and
// FE, as private-use characters (U+E000 to U+E0BB), which glibc does not.
namespace text_codec::cp949 {
namespace {

constexpr UINT CodePage = 949;
constexpr char16_t Replacement = u'\uFFFD';

// KS X 1001 characters newer than Windows' table, as glibc and every file
// written elsewhere hold them: the postal mark ㉾ (A2 E8, from 2002).
struct Addition
{
    char16_t character;
    char bytes[2];
};
constexpr Addition Additions[] = {{u'\u327E', {'\xA2', '\xE8'}}};

const Addition *additionFor(char16_t character)
{
    const auto found = std::find_if(std::begin(Additions), std::end(Additions),
                                    [character](const Addition &a) { return a.character == character; });
    return found == std::end(Additions) ? nullptr : found;
}

const Addition *additionFor(const char *pair)
{
    const auto found = std::find_if(std::begin(Additions), std::end(Additions), [pair](const Addition &a) {
        return a.bytes[0] == pair[0] && a.bytes[1] == pair[1];
    });
    return found == std::end(Additions) ? nullptr : found;
}

bool isLeadByte(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x81 && value <= 0xFE;
}

// 80 and FF, which code page 949 leaves undefined; Windows reads 80 as U+0080.
bool isStrayByte(char byte)
{
    return !isAscii(byte) && !isLeadByte(byte);
}

// The characters of [begin, end) as Windows reads them, or nothing when one is
// not a character of the code page.
std::optional<QString> systemDecode(const char *begin, const char *end)
{
    if (end - begin > INT_MAX)
        return std::nullopt;
    const int length = static_cast<int>(end - begin);
    QString text(length, Qt::Uninitialized); // each byte gives at most one unit
    const int written = MultiByteToWideChar(CodePage, MB_ERR_INVALID_CHARS, begin, length,
                                            reinterpret_cast<wchar_t *>(text.data()), length);
    if (written <= 0)
        return std::nullopt;
    text.truncate(written);
    return text;
}

// The bytes of text as Windows writes them, or nothing when a character has
// no form of its own (no best-fit stand-ins).
std::optional<QByteArray> systemEncode(QStringView text)
{
    if (text.isEmpty())
        return QByteArray();
    if (text.size() > INT_MAX / 2)
        return std::nullopt;
    const int length = static_cast<int>(text.size());
    QByteArray bytes(2 * length, Qt::Uninitialized); // each unit takes at most two bytes
    BOOL usedDefault = FALSE;
    const int written = WideCharToMultiByte(CodePage, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t *>(text.utf16()),
                                            length, bytes.data(), bytes.size(), nullptr, &usedDefault);
    if (written <= 0 || usedDefault)
        return std::nullopt;
    bytes.truncate(written);
    return bytes;
}

// Whether every lead byte has a byte after it and no stray byte stands alone:
// then the system decides the rest in one call.
bool mayBeClean(QByteArrayView bytes)
{
    for (const char *p = bytes.begin(); p < bytes.end(); ++p) {
        if (isStrayByte(*p) || (isLeadByte(*p) && ++p == bytes.end()))
            return false;
    }
    return true;
}

std::optional<char16_t> pairCharacter(const char *pair)
{
    if (const Addition *addition = additionFor(pair))
        return addition->character;
    const std::optional<QString> one = systemDecode(pair, pair + 2);
    if (!one || one->size() != 1)
        return std::nullopt;
    return one->at(0).unicode();
}

} // namespace

Decoded decode(QByteArrayView bytes)
{
    if (mayBeClean(bytes)) {
        if (std::optional<QString> text = systemDecode(bytes.begin(), bytes.end()))
            return {std::move(*text)};
    }
    // Character by character, so that a bad one damages only itself.
    Decoded decoded;
    decoded.text.reserve(bytes.size());
    const char *const end = bytes.end();
    for (const char *p = bytes.begin(); p < end;) {
        if (isAscii(*p)) {
            decoded.text += QLatin1Char(*p++);
            continue;
        }
        if (isLeadByte(*p) && end - p >= 2) {
            if (const std::optional<char16_t> character = pairCharacter(p)) {
                decoded.text += QChar(*character);
                p += 2;
                continue;
            }
        }
        decoded.clean = false;
        decoded.text += QChar(Replacement);
        p += badCharacterLength(p, end);
    }
    return decoded;
}

std::optional<QByteArray> encode(const QString &text)
{
    QByteArray bytes;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        const Addition *addition = i < text.size() ? additionFor(text.at(i).unicode()) : nullptr;
        if (i < text.size() && !addition)
            continue;
        const std::optional<QByteArray> part = systemEncode(QStringView(text).mid(start, i - start));
        if (!part)
            return std::nullopt;
        bytes += *part;
        if (addition)
            bytes += QByteArrayView(addition->bytes, 2);
        start = i + 1;
    }
    // Only forms that the decoder takes back for exactly this text.
    if (decode(bytes) != Decoded{text})
        return std::nullopt;
    return bytes;
}

} // namespace text_codec::cp949
