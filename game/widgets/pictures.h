#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

// The pictures of the windows, drawn as SVG and rendered at the design size
// times the device pixel ratio. A picture that cannot be found shows as a
// plain area of its main colour, at its design size.
namespace pictures {

QSize designSize(const QString &name);
QPixmap render(const QString &name, qreal devicePixelRatio);

// Starts rendering these pictures on a worker thread, so that the render()
// calls that follow find them ready; meant for the splash window's wait.
void preload(const QStringList &names, qreal devicePixelRatio);

} // namespace pictures
