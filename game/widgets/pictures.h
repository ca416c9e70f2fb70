#pragma once

#include <QCursor>
#include <QPixmap>
#include <QSize>
#include <QString>

class QWidget;

// The pictures of the windows, drawn as SVG and rendered at the design size
// times the device pixel ratio. A picture that cannot be found shows as a
// plain area of its main colour, at its design size.
namespace pictures {

QSize designSize(const QString &name);
QPixmap render(const QString &name, qreal devicePixelRatio);

// The ratio to render pictures at for widget: its device pixel ratio, times
// the factor its window is shown at.
qreal ratioFor(const QWidget &widget);

// Keeps what is rendered as files in folder, which later renderings of the
// same picture, size and program read instead. Set before the first render.
void keepRenderedIn(const QString &folder);

// Starts rendering the named pictures on worker threads; the render() call
// that follows for each takes the result. For the big pictures of start-up.
void renderAhead(const QStringList &names, qreal devicePixelRatio);

// The hand that points at what can be clicked, hot spot at the fingertip.
QCursor handCursor();

} // namespace pictures
