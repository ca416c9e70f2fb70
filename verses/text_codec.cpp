#include "text_codec.h"

#include <QStringDecoder>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <iconv.h>

namespace text_codec {
namespace {

constexpr char16_t Replacement = u'\uFFFD';

bool isAscii(unsigned char byte)
{
    return byte < 0x80;
}

bool hasNonAscii(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return !isAscii(c); });
}

// A glibc converter, reused across calls, one set per thread.
class Iconv
{
public:
    Iconv(const char *to, const char *from) : m_handle(iconv_open(to, from)) {}
    ~Iconv()
    {
        if (valid())
            iconv_close(m_handle);
    }
    Iconv(const Iconv &) = delete;
    Iconv &operator=(const Iconv &) = delete;

    static Iconv &cp949ToUtf16() { return converter<0>(NativeUtf16, "CP949"); }
    static Iconv &utf16ToCp949() { return converter<1>("CP949", NativeUtf16); }
    // KS X 1001 alone: it knows a few characters glibc's code page 949 table lacks.
    static Iconv &eucKrToUtf16() { return converter<2>(NativeUtf16, "EUC-KR"); }
    static Iconv &utf16ToEucKr() { return converter<3>("EUC-KR", NativeUtf16); }

    // Converts from in towards inEnd into out, at most up to outEnd, starting
    // from the initial state; both pointers advance over what was consumed and
    // written. Returns 0 when all of the input was converted, otherwise errno.
    template <typename In, typename Out>
    int convert(const In *&in, const In *inEnd, Out *&out, Out *outEnd)
    {
        if (!valid())
            return EBADF;
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr);
        auto *inBytes = reinterpret_cast<char *>(const_cast<In *>(in));
        auto *outBytes = reinterpret_cast<char *>(out);
        size_t inLeft = (inEnd - in) * sizeof(In);
        size_t outLeft = (outEnd - out) * sizeof(Out);
        const size_t result = iconv(m_handle, &inBytes, &inLeft, &outBytes, &outLeft);
        const int error = result == static_cast<size_t>(-1) ? errno : 0;
        in = reinterpret_cast<const In *>(inBytes);
        out = reinterpret_cast<Out *>(outBytes);
        return error;
    }

private:
    static constexpr const char *NativeUtf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

    template <int Which>
    static Iconv &converter(const char *to, const char *from)
    {
        thread_local Iconv instance(to, from);
        return instance;
    }

    bool valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    iconv_t m_handle;
};

// Bytes [begin, end) that glibc has converted, as code page 949 characters:
// the number of characters and where the last one starts.
struct Characters
{
    qsizetype count = 0;
    const char *last = nullptr;
};

Characters cp949Characters(const char *begin, const char *end)
{
    Characters characters;
    for (const char *p = begin; p < end; p += isAscii(*p) ? 1 : 2) {
        ++characters.count;
        characters.last = p;
    }
    return characters;
}

// One character of KS X 1001, or nothing.
std::optional<char16_t> eucKrCharacter(const char *begin, const char *end)
{
    char16_t unit[2];
    char16_t *out = unit;
    if (Iconv::eucKrToUtf16().convert(begin, end, out, unit + 2) != 0 || out != unit + 1)
        return std::nullopt;
    return unit[0];
}

// The length of the bad character at bad: a lead byte takes a non-ASCII
// byte after it along; an ASCII byte after it is a character of its own.
qsizetype badCharacterLength(const char *bad, const char *end)
{
    const auto lead = static_cast<unsigned char>(*bad);
    const bool takesNext = lead >= 0x81 && lead <= 0xFE && end - bad >= 2 && !isAscii(bad[1]);
    return takesNext ? 2 : 1;
}

std::optional<QByteArray> encodeCp949(const QString &text)
{
    // Each UTF-16 code unit takes at most two bytes.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    const auto *in = reinterpret_cast<const char16_t *>(text.utf16());
    const char16_t *const inEnd = in + text.size();
    char *out = bytes.data();
    char *const outEnd = out + bytes.size();
    while (in < inEnd) {
        const int error = Iconv::utf16ToCp949().convert(in, inEnd, out, outEnd);
        if (error == 0)
            break;
        if (error != EILSEQ || QChar::isSurrogate(*in))
            return std::nullopt;
        // Only a form that the decoder takes back for this character.
        const char16_t *one = in;
        char *const written = out;
        if (Iconv::utf16ToEucKr().convert(one, in + 1, out, outEnd) != 0
            || decodeCp949(QByteArrayView(written, out)) != Decoded{QString(QChar(*in))})
            return std::nullopt;
        in = one;
    }
    bytes.truncate(out - bytes.data());
    return bytes;
}

} // namespace

Decoded decodeCp949(QByteArrayView bytes)
{
    if (!hasNonAscii(bytes))
        return {QString::fromLatin1(bytes)};
    // Each input byte gives at most one UTF-16 code unit.
    Decoded decoded{QString(bytes.size(), Qt::Uninitialized)};
    char16_t *const begin = reinterpret_cast<char16_t *>(decoded.text.data());
    char16_t *out = begin;
    char16_t *const outEnd = begin + bytes.size();
    const char *in = bytes.data();
    const char *const inEnd = in + bytes.size();
    while (in < inEnd) {
        const char *const segment = in;
        char16_t *const segmentOut = out;
        const int error = Iconv::cp949ToUtf16().convert(in, inEnd, out, outEnd);
        if (error == 0)
            break;
        // Never hit while each consumed byte yields at most one unit; a guard all the same.
        if ((error != EILSEQ && error != EINVAL) || out == outEnd) {
            decoded.clean = false;
            break;
        }
        // glibc consumes a few sequences it still calls illegal (A2 E8), writing
        // nothing for them: then the last character it consumed has no output.
        const Characters consumed = cp949Characters(segment, in);
        if (consumed.count > out - segmentOut) {
            const std::optional<char16_t> known = eucKrCharacter(consumed.last, in);
            decoded.clean = decoded.clean && known.has_value();
            *out++ = known.value_or(Replacement);
            continue;
        }
        decoded.clean = false;
        *out++ = Replacement;
        in += badCharacterLength(in, inEnd);
    }
    decoded.text.truncate(out - begin);
    return decoded;
}

Decoded decodeUtf8(QByteArrayView bytes)
{
    // A byte-order mark inside the file is text: a field may start with U+FEFF.
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
    return {decoder.decode(bytes), bytes.isValidUtf8()};
}

LineDecoder::LineDecoder(const QList<QByteArray> &lines, bool startsWithBom)
{
    qsizetype utf8 = 0;
    qsizetype notUtf8 = 0;
    for (const QByteArray &line : lines) {
        if (hasNonAscii(line))
            ++(QByteArrayView(line).isValidUtf8() ? utf8 : notUtf8);
    }
    if (startsWithBom || (utf8 > 0 && notUtf8 == 0)) {
        m_fileEncoding = Encoding::Utf8;
    } else if (utf8 == 0) {
        m_fileEncoding = Encoding::Cp949;
    } else {
        // Mixed: the encoding more lines are clean in; code page 949 on a tie.
        const qsizetype cp949 = std::count_if(lines.begin(), lines.end(), [](const QByteArray &line) {
            return hasNonAscii(line) && decodeCp949(line).clean;
        });
        m_fileEncoding = utf8 > cp949 ? Encoding::Utf8 : Encoding::Cp949;
    }
}

QString LineDecoder::decode(QByteArrayView line) const
{
    const auto decodeIn = [line](Encoding encoding) {
        return encoding == Encoding::Utf8 ? decodeUtf8(line) : decodeCp949(line);
    };
    const Encoding other = m_fileEncoding == Encoding::Utf8 ? Encoding::Cp949 : Encoding::Utf8;
    Decoded decoded = decodeIn(m_fileEncoding);
    if (!decoded.clean) {
        // Clean in neither: the one with fewer replaced characters.
        Decoded inOther = decodeIn(other);
        if (inOther.clean || inOther.text.count(Replacement) < decoded.text.count(Replacement))
            return std::move(inOther.text);
    }
    return std::move(decoded.text);
}

QByteArray encodeForFile(const QString &text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return text.toLatin1();
    // Every code page 949 form decodes back to its character; but the reader
    // takes bytes that start with the mark or are valid UTF-8 for UTF-8.
    const std::optional<QByteArray> cp949 = encodeCp949(text);
    if (cp949 && !cp949->startsWith(Utf8Bom) && !QByteArrayView(*cp949).isValidUtf8())
        return *cp949;
    return QByteArray(Utf8Bom) + text.toUtf8();
}

} // namespace text_codec
