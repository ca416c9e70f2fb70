#pragma once

#include <QString>

// The notice line's link: our "how to play" page in the program folder, in
// the desktop's default browser. Nothing happens when nothing can open it.
namespace browser {

inline const QString HomePageName = QStringLiteral("howto.html");

void openHomePage(const QString &programFolder);

} // namespace browser
