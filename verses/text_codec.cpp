#include "text_codec.h"

#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>
#include <optional>

namespace text_codec {
namespace {

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

bool hasNonAscii(QByteArrayView bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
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

    // Converts all of input; on an invalid or unconvertible sequence either
    // substitutes (one input byte skipped) or gives up.
    std::optional<QByteArray> convert(QByteArrayView input, const QByteArray *substitute)
    {
        if (!valid())
            return std::nullopt;
        QByteArray output;
        output.reserve(input.size() * 2 + 16);
        char buffer[4096];
        char *in = const_cast<char *>(input.data());
        size_t inLeft = static_cast<size_t>(input.size());
        while (inLeft > 0) {
            char *out = buffer;
            size_t outLeft = sizeof buffer;
            const size_t result = iconv(m_handle, &in, &inLeft, &out, &outLeft);
            output.append(buffer, static_cast<qsizetype>(out - buffer));
            if (result != static_cast<size_t>(-1) || errno == E2BIG)
                continue;
            if (!substitute)
                return std::nullopt;
            output.append(*substitute); // EILSEQ or a truncated sequence at the end
            ++in;
            --inLeft;
        }
        return output;
    }

private:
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
        if (!isValidUtf8(line))
            return Encoding::Cp949;
    }
    return anyNonAscii ? Encoding::Utf8 : Encoding::Cp949;
}

QString decode(QByteArrayView bytes, Encoding encoding)
{
    if (encoding == Encoding::Utf8 || !hasNonAscii(bytes))
        return QString::fromUtf8(bytes);
    static const QByteArray replacement = QStringLiteral("\uFFFD").toUtf8();
    Iconv cp949ToUtf8("UTF-8", "CP949");
    return QString::fromUtf8(cp949ToUtf8.convert(bytes, &replacement).value_or(QByteArray()));
}

QByteArray encodeForFile(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    if (!hasNonAscii(utf8))
        return utf8;
    Iconv utf8ToCp949("CP949", "UTF-8");
    if (auto cp949 = utf8ToCp949.convert(utf8, nullptr))
        return *cp949;
    return QByteArray(Utf8Bom) + utf8;
}

} // namespace text_codec
