#pragma once

#include <QDesktopServices>
#include <QString>
#include <functional>

class QUrl;
class QWidget;

// The "how to play" page of the program folder: in the desktop's browser, or,
// where none can be started, in a window of the program's own, so that help
// always opens.
namespace help_page {

inline const QString FileName = QStringLiteral("howto.html");
inline const QString WindowName = QStringLiteral("HelpWindow");

// Starts a browser on the address; false when none could be started.
using StartBrowser = std::function<bool(const QUrl &)>;

// Opens the page of programFolder for the game window `game`. Our own window
// is one for the game, hidden when closed: opening again shows it and brings
// it to the front. Nothing happens when the page is missing.
void open(const QString &programFolder, QWidget *game, const StartBrowser &startBrowser = &QDesktopServices::openUrl);

} // namespace help_page
