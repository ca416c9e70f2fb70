#pragma once

#include "text_codec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

// Code page 949 through the system's own converter: glibc's iconv on Linux
// (cp949_glibc.cpp), the Windows API on Windows (cp949_windows.cpp).
namespace text_codec::cp949 {

// Bad bytes become U+FFFD, one for each bad character.
Decoded decode(QByteArrayView bytes);

// The bytes of text, or nothing when a character has no form that decode()
// takes back as that character.
std::optional<QByteArray> encode(const QString &text);

inline bool isAscii(char byte)
{
    return static_cast<unsigned char>(byte) < 0x80;
}

// The length of the bad character at bad: a lead byte takes a non-ASCII
// byte after it along; an ASCII byte after it is a character of its own.
inline qsizetype badCharacterLength(const char *bad, const char *end)
{
    const auto lead = static_cast<unsigned char>(*bad);
    const bool takesNext = lead >= 0x81 && lead <= 0xFE && end - bad >= 2 && !isAscii(bad[1]);
    return takesNext ? 2 : 1;
}

} // namespace text_codec::cp949
