#pragma once

#include <QString>

class QWidget;

// Files the user keeps beside the verse sets: chosen in a dialog that opens
// in the folder last used for them.
namespace choose_file {

enum How { Open, Save };

// The file chosen, whose folder is then the one used last; empty when
// cancelled. name: the name offered for a save.
QString inSetsFolder(QWidget *parent, How how, const QString &title, const QString &filter, const QString &name = {});

} // namespace choose_file
