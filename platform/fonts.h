#pragma once

#include <QFont>
#include <QString>

class QWidget;

// The window designs name two faces, "HY견고딕" and "굴림". When a face is not
// installed, a Korean face of our own choosing stands in for it, with the
// weight that makes it look alike.
namespace fonts {

// Registers the font files of the program folder that are there, once; silent
// when missing. Returns the number of faces added.
int registerFontFiles(const QString &appDir);

// Registers, from the program folder, the faces the pictures are drawn with
// that Windows lacks; called before the first picture renders. Elsewhere the
// system's font packages hold them. Returns the number of faces added.
int registerPictureFaces(const QString &appDir);

// The font for a design face at a point size.
QFont designFont(const QString &face, qreal pointSize, bool bold = false);

// Makes the interface face (the one "굴림" stands for) the application's own,
// at the platform's size: menus, buttons and message boxes then draw Hangul
// in a face the program ships, never in whatever face a system without
// Korean fonts falls back to.
void useInterfaceFaceEverywhere();

// The font narrowed, down to semi-condensed, and where that is not enough made
// smaller, so that text is at most width wide; unchanged when it fits.
QFont fittedToWidth(QFont font, const QString &text, qreal width);

// Gives every widget under root that carries the dynamic properties "face"
// and "points" (and optionally "bold") its design font.
void applyDesignFonts(QWidget *root);

} // namespace fonts
