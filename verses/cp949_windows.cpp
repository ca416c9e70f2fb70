#include "cp949.h"

#include <climits>
#include <windows.h>

namespace text_codec::cp949 {
namespace {

constexpr UINT CodePage = 949;
constexpr char16_t Replacement = u'\uFFFD';

bool isLeadByte(char byte)
{
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x81 && value <= 0xFE;
}

// Bytes Windows reads as characters of their own that code page 949 does not
// define: 80 and FF.
bool isStrayByte(char byte)
{
    return !isAscii(byte) && !isLeadByte(byte);
}

// The characters of [begin, end) as Windows reads them, or nothing when one is
// not a character of the code page.
std::optional<QString> convert(const char *begin, const char *end)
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

// Whether every lead byte has a byte after it and no stray byte stands alone:
// then Windows decides the rest.
bool mayBeClean(QByteArrayView bytes)
{
    for (const char *p = bytes.begin(); p < bytes.end(); ++p) {
        if (isStrayByte(*p) || (isLeadByte(*p) && ++p == bytes.end()))
            return false;
    }
    return true;
}

} // namespace

Decoded decode(QByteArrayView bytes)
{
    if (mayBeClean(bytes)) {
        if (std::optional<QString> text = convert(bytes.begin(), bytes.end()))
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
        const std::optional<QString> one = isLeadByte(*p) && end - p >= 2 ? convert(p, p + 2) : std::nullopt;
        if (one && one->size() == 1) {
            decoded.text += *one;
            p += 2;
            continue;
        }
        decoded.clean = false;
        decoded.text += QChar(Replacement);
        p += badCharacterLength(p, end);
    }
    return decoded;
}

std::optional<QByteArray> encode(const QString &text)
{
    if (text.size() > INT_MAX / 2)
        return std::nullopt;
    const int length = static_cast<int>(text.size());
    QByteArray bytes(2 * length, Qt::Uninitialized); // each unit takes at most two bytes
    BOOL usedDefault = FALSE;
    const int written = WideCharToMultiByte(CodePage, WC_NO_BEST_FIT_CHARS, reinterpret_cast<const wchar_t *>(text.utf16()),
                                            length, bytes.data(), bytes.size(), nullptr, &usedDefault);
    if ((written <= 0 && length > 0) || usedDefault)
        return std::nullopt;
    bytes.truncate(written);
    // Only forms that the decoder takes back for exactly this text.
    if (decode(bytes) != Decoded{text})
        return std::nullopt;
    return bytes;
}

} // namespace text_codec::cp949
