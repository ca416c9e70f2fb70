#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Data files are 8-bit text in code page 949. A file that starts with a UTF-8
// byte-order mark, or whose bytes are valid UTF-8 with some non-ASCII byte,
// is read as UTF-8 instead.
namespace text_codec {

enum class Encoding { Cp949, Utf8 };

inline constexpr char Utf8Bom[] = "\xEF\xBB\xBF";

Encoding detect(const QList<QByteArray> &lines, bool startsWithBom);

// Undecodable bytes become U+FFFD; decoding never fails.
QString decode(QByteArrayView bytes, Encoding encoding);

// Code page 949 when every character has a form there, otherwise UTF-8 with a
// byte-order mark, so nothing typed is lost.
QByteArray encodeForFile(const QString &text);

} // namespace text_codec
