#pragma once

#include <QByteArray>
#include <QList>
#include <optional>

// A QR code of some text (the room's address), as the standard draws it:
// byte mode, error correction level M (15 % of the code may be lost),
// versions 1 to 10, which hold up to 213 bytes. Only the modules; whoever
// shows it draws them, with a quiet zone of four modules around.
class QrCode
{
public:
    static constexpr int MaxVersion = 10;

    // None when the text is longer than version 10 holds.
    static std::optional<QrCode> encode(const QByteArray &text);

    int size() const { return m_size; } // modules on a side: 21 at version 1, 4 more each version
    int version() const { return m_version; }
    int mask() const { return m_mask; }
    bool dark(int x, int y) const { return m_modules[y * m_size + x]; }

private:
    QrCode(int version, const QByteArray &codewords);
    void drawFunctionPatterns();
    void drawFinder(int x, int y);
    void drawAlignment(int x, int y);
    void drawFormat(int mask);
    void drawVersion();
    void drawCodewords(const QByteArray &codewords);
    void applyMask(int mask);
    int penalty() const;
    void set(int x, int y, bool dark, bool function = true);

    int m_version;
    int m_size;
    int m_mask = 0;
    QList<bool> m_modules;
    QList<bool> m_function; // finder, timing, alignment, format and version modules
};
