#pragma once

#include "verses/verse_record.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

struct AppState;
class LookupPanel;
class QToolButton;
class QWidget;
class VerseBoxes;
class VerseEditing;

// The editor's menu of sets and back-ups: a set file opened into the boxes or
// saved from them, and one back-up of all that is the user's saved or
// restored. Each file is chosen in a dialog that opens in the folder last
// used. Messages show over the editor's window; what was done is told in the
// lookup's message line.
class SetAndBackupMenu : public QObject
{
    Q_OBJECT

public:
    struct Editor
    {
        QWidget *window;        // parent of the dialogs, the messages and this
        LookupPanel *lookup;
        VerseBoxes *boxes;      // a pending composition committed before the library is saved
    };

    SetAndBackupMenu(QToolButton *button, AppState &app, VerseEditing &editing, const Editor &editor);

    // A set file's verses offered to the boxes; a file that is no set is refused with a message.
    void openSetFile(const QString &path);
    // The ten boxes and the verses past them as a set file; false, after telling why, when not written.
    bool saveSetFile(const QString &path);
    // The library saved first, then the data files in one back-up; false, after telling why, when not written.
    bool saveBackup(const QString &path);
    // A back-up's files in place of this install's, after asking.
    void restoreBackup(const QString &path);

signals:
    // A set's verses to put into the boxes; what names them in the messages.
    void versesOffered(const QList<verse_record::Fields> &verses, const QString &what);
    // The library could not be saved before a back-up; message says why.
    void librarySaveFailed(const QString &message);
    // A back-up's files replaced the data, which the editing now holds anew.
    void restored();

private:
    void chooseSetToOpen();
    void chooseSetToSave();
    void chooseBackupToSave();
    void chooseBackupToRestore();
    QStringList dataFiles() const;

    AppState &m_app;
    VerseEditing &m_editing;
    Editor m_editor;
};
