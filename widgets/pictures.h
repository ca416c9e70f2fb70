#pragma once

#include <QCursor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <functional>

class QWidget;

// The pictures of the windows, drawn as SVG and rendered at the design size
// times the device pixel ratio. A picture that cannot be found shows as a
// plain area of its main colour, at its design size.
namespace pictures {

QSize designSize(const QString &name);
QPixmap render(const QString &name, qreal devicePixelRatio);
// The same as the image it is held as: an opaque picture in three bytes a
// pixel, where a pixmap would take four. Drawn with QPainter::drawImage.
QImage renderAsImage(const QString &name, qreal devicePixelRatio);

// The ratio to render pictures at for widget: its device pixel ratio, times
// the factor its window is shown at.
qreal ratioFor(const QWidget &widget);

// Keeps what is rendered as files in folder, which later renderings of the
// same picture, size and program read instead. beforeRendering runs once, on
// the main thread, before the first picture that is not kept is rendered
// (the faces the drawings' words use are registered there). Set before the
// first render.
void keepRenderedIn(const QString &folder, std::function<void()> beforeRendering = {});

// Starts rendering the named pictures on worker threads; the render() call
// that follows for each takes the result. For the big pictures of start-up.
void renderAhead(const QStringList &names, qreal devicePixelRatio);
// The same for the named pictures that are kept only: reading them, not
// rendering. One that is not kept renders when asked for, on the main thread,
// where the font system has been made ready for its words.
void readAhead(const QStringList &names, qreal devicePixelRatio);

// The hand that points at what can be clicked, hot spot at the fingertip.
QCursor handCursor();

} // namespace pictures
