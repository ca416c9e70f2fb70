#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>

// Data files are 8-bit text in code page 949, or UTF-8: a file that starts
// with a UTF-8 byte-order mark, or whose non-ASCII lines are all valid UTF-8,
// is read as UTF-8.
namespace text_codec {

enum class Encoding { Cp949, Utf8 };

inline constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

struct Decoded
{
    QString text;
    bool clean = true; // no byte had to be replaced

    bool operator==(const Decoded &) const = default;
};

// Bad bytes become U+FFFD, one for each bad character; decoding never fails.
Decoded decodeCp949(QByteArrayView bytes);
Decoded decodeUtf8(QByteArrayView bytes);

// Decodes the lines of one file. The file's encoding is the one most of its
// lines decode cleanly in; a line that is clean only in the other encoding, or
// less damaged in it, is read in that one, so a stray byte damages no more
// than its own field.
class LineDecoder
{
public:
    LineDecoder(const QList<QByteArray> &lines, bool startsWithBom);

    QString decode(QByteArrayView line) const;

private:
    Encoding m_fileEncoding;
};

// Code page 949 when every character has a form there and the reader above
// takes the bytes back for exactly this text; otherwise UTF-8 with a
// byte-order mark, so nothing typed is lost.
QByteArray encodeForFile(const QString &text);

} // namespace text_codec
