#include "text_codec.h"

#include "cp949.h"

#include <QStringDecoder>
#include <algorithm>

namespace text_codec {
namespace {

using cp949::isAscii;

constexpr char16_t Replacement = u'\uFFFD';

bool hasNonAscii(QByteArrayView bytes)
{
    return std::any_of(bytes.begin(), bytes.end(), [](char c) { return !isAscii(c); });
}

} // namespace

Decoded decodeCp949(QByteArrayView bytes)
{
    if (!hasNonAscii(bytes))
        return {QString::fromLatin1(bytes)};
    return cp949::decode(bytes);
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
    const std::optional<QByteArray> cp949 = cp949::encode(text);
    if (cp949 && !cp949->startsWith(Utf8Bom) && !QByteArrayView(*cp949).isValidUtf8())
        return *cp949;
    return QByteArray(Utf8Bom) + text.toUtf8();
}

} // namespace text_codec
