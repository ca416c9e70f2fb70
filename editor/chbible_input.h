#pragma once

#include "field_box.h"
#include "verses/verse_record.h"

#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

struct AppState;
struct LibraryItem;
class LibraryFilter;
class LibraryModel;
class LookupPanel;
namespace bible { struct BibleEntry; }
class PreeditKeeper;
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
    void Save_TData();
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
    void takeLookedUpVerse(const bible::BibleEntry &entry);
    verse_record::Fields takeBoxes();
    void showFields(const verse_record::Fields &fields);
    void tellSelectionNotSaved();

    AppState &m_app;
    QPointer<QWidget> m_mainWindow;
    std::unique_ptr<Ui::CHBible_Input> m_ui;
    LibraryModel *m_library;
    LibraryFilter *m_filter; // L1 shows the library through it, following the lookup's query
    LookupPanel *m_lookup;
    PreeditKeeper *m_preedit;
    std::array<FieldBox, 4> m_boxes; // Qa_con, qa_bible, qa_jang, qa_jul: the order of a verse record
    bool m_libraryReadable = true; // false: the file is there but unreadable, so it is never overwritten
    bool m_closeHandled = false; // a button did the closing steps, or closeEvent did them as cancel
    bool m_mainRenewed = false;
    bool m_captionSet = false;
};
