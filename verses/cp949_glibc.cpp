#include "cp949.h"

#include <QSysInfo>
#include <cerrno>
#include <iconv.h>

namespace text_codec::cp949 {
namespace {

constexpr char16_t Replacement = u'\uFFFD';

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

} // namespace

Decoded decode(QByteArrayView bytes)
{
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

std::optional<QByteArray> encode(const QString &text)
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
            || decode(QByteArrayView(written, out)) != Decoded{QString(QChar(*in))})
            return std::nullopt;
        in = one;
    }
    bytes.truncate(out - bytes.data());
    return bytes;
}

} // namespace text_codec::cp949
