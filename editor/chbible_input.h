#pragma once

#include "verses/verse_editing.h"
#include "verses/verse_record.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

struct AppState;
class LibraryFilter;
class LibraryModel;
class LookupPanel;
namespace bible { struct BibleEntry; }
class SetAndBackupMenu;
class VerseBoxes;
namespace Ui { class CHBible_Input; }

// The verse editor for one verse box (Edit_Slot). Modeless, with no parent:
// it disables the game window while it is open, and a disabled parent would
// disable it too. It deletes itself when closed.
class CHBible_Input : public QWidget
{
    Q_OBJECT

public:
    CHBible_Input(AppState &app, QWidget *mainWindow);
    ~CHBible_Input() override;

    // A set file's ten verses into the ten boxes, after asking when verses
    // would be replaced; the replaced ones are kept in the library.
    void openSetFile(const QString &path);
    // The ten boxes as a set file; false, after telling why, when not written.
    bool saveSetFile(const QString &path);
    // The verses (boxes and library, with what this editor changed in the
    // library) and the records in one back-up file; false, after telling
    // why, when not written.
    bool saveBackup(const QString &path);
    // A back-up's files in place of this install's, after asking; the
    // files replaced are kept aside. A back-up that is damaged, or of a
    // later version, is refused with a message and nothing changes.
    void restoreBackup(const QString &path);

signals:
    // 선택하기 stored the boxes' verse in that box.
    void verseSelected(int box);
    // A back-up replaced the boxes and the records.
    void dataRestored();
    // The editor closed and gave the game window back its input.
    void closed();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void Set_L1();
    void Main_Cls();
    void Set_Data();
    void Form_Resize();
    void Load_All_Data();
    void Main_Renew();

    void L1_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

    // The chosen entry's row in the library, whatever the list shows.
    std::optional<int> currentRow() const;
    void filterLibrary();
    void tellKeptVerses();
    void takeLookedUpVerse(const bible::BibleEntry &entry);
    void fillFromLookup();
    void showReloadedData();
    // Puts verses into the boxes from the first on, asking first when that
    // replaces verses; what names them in the messages.
    void offerToFill(const QList<verse_record::Fields> &verses, const QString &what);
    void fill(const QList<verse_record::Fields> &verses, const QString &what);
    void tellNotice(const VerseEditing::Result &result);
    void tellSaveFailure(const QString &message);
    void askToCloseWithoutSaving(const QString &message);
    void closeNow();

    AppState &m_app;
    VerseEditing m_editing;
    QPointer<QWidget> m_mainWindow;
    std::unique_ptr<Ui::CHBible_Input> m_ui;
    LibraryModel *m_library;
    LibraryFilter *m_filter; // L1 shows the library through it, following the lookup's query
    LookupPanel *m_lookup;
    VerseBoxes *m_verseBoxes;
    SetAndBackupMenu *m_setMenu;
    bool m_closeHandled = false; // a button did the closing steps, or closeEvent did them as cancel
    bool m_mainRenewed = false;
    bool m_captionSet = false;
};
