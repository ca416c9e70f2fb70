#include "text_codec.h"

#include <QSysInfo>
#include <algorithm>
#include <cstring>
#include <cerrno>
#include <iconv.h>
#include <optional>

namespace text_codec {
namespace {

bool hasNonAscii(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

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

    bool valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    // Converters are reused across calls, one set per thread.
    static Iconv &cp949ToUtf16()
    {
        thread_local Iconv converter(NativeUtf16, "CP949");
        return converter;
    }
    static Iconv &utf16ToCp949()
    {
        thread_local Iconv converter("CP949", NativeUtf16);
        return converter;
    }

    // Converts input into output, which must have room for the whole result.
    // An invalid or incomplete sequence makes onInvalid(out) write a substitute
    // and return the new end, skipping one input byte; if onInvalid is empty the
    // conversion gives up. Returns the end of what was written.
    template <typename OnInvalid>
    std::optional<char *> convert(QByteArrayView input, char *out, char *outEnd, OnInvalid onInvalid)
    {
        if (!valid())
            return std::nullopt;
        iconv(m_handle, nullptr, nullptr, nullptr, nullptr); // back to the initial state
        char *in = const_cast<char *>(input.data());
        size_t inLeft = static_cast<size_t>(input.size());
        while (inLeft > 0) {
            size_t outLeft = static_cast<size_t>(outEnd - out);
            if (iconv(m_handle, &in, &inLeft, &out, &outLeft) != static_cast<size_t>(-1))
                break;
            if (errno == E2BIG)
                return std::nullopt;
            std::optional<char *> next = onInvalid(out);
            if (!next)
                return std::nullopt;
            out = *next;
            ++in;
            --inLeft;
        }
        return out;
    }

private:
    static constexpr const char *NativeUtf16 = QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";

    iconv_t m_handle;
};

} // namespace

Encoding detect(const QList<QByteArray> &lines, bool startsWithBom)
{
    if (startsWithBom)
        return Encoding::Utf8;
    bool anyNonAscii = false;
    for (const QByteArray &line : lines) {
        if (!hasNonAscii(line))
            continue;
        anyNonAscii = true;
        if (!QByteArrayView(line).isValidUtf8())
            return Encoding::Cp949;
    }
    return anyNonAscii ? Encoding::Utf8 : Encoding::Cp949;
}

QString decode(QByteArrayView bytes, Encoding encoding)
{
    if (encoding == Encoding::Utf8 || !hasNonAscii(bytes))
        return QString::fromUtf8(bytes);
    // Straight into UTF-16: each input byte gives at most one code unit.
    QString text(bytes.size(), Qt::Uninitialized);
    char *const begin = reinterpret_cast<char *>(text.data());
    char *const end = begin + bytes.size() * sizeof(char16_t);
    const auto substitute = [](char *out) -> std::optional<char *> {
        const char16_t replacement = u'\uFFFD';
        std::memcpy(out, &replacement, sizeof replacement);
        return out + sizeof replacement;
    };
    const std::optional<char *> written = Iconv::cp949ToUtf16().convert(bytes, begin, end, substitute);
    text.truncate(written ? (*written - begin) / qsizetype(sizeof(char16_t)) : 0);
    return text;
}

QByteArray encodeForFile(const QString &text)
{
    const bool ascii = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
    if (ascii)
        return text.toLatin1();
    // Code page 949 takes at most two bytes for each UTF-16 code unit.
    QByteArray cp949(text.size() * 2, Qt::Uninitialized);
    const QByteArrayView utf16(reinterpret_cast<const char *>(text.utf16()), text.size() * qsizetype(sizeof(char16_t)));
    const auto giveUp = [](char *) -> std::optional<char *> { return std::nullopt; };
    if (const auto written = Iconv::utf16ToCp949().convert(utf16, cp949.data(), cp949.data() + cp949.size(), giveUp)) {
        cp949.truncate(*written - cp949.data());
        return cp949;
    }
    return QByteArray(Utf8Bom) + text.toUtf8();
}

} // namespace text_codec
