#pragma once

#include "players.h"
#include "record_writer.h"
#include "verse_record.h"
#include "verse_records.h"
#include "verse_table.h"

#include <QList>
#include <QString>
#include <cstdint>

// Values shared by all windows for the whole run. One instance is made in
// main() and handed to the windows; tests make their own.
struct AppState
{
    VerseTable Verse_Table;
    int16_t Play_Slot = 0;
    int16_t Edit_Slot = 0;
    int16_t Score = 0;
    QString App_Dir;       // program folder with one trailing separator
    int32_t Api_Result = 0; // receives what system calls return; nothing reads it

    QString selectionFilePath; // Kestrel.QVD
    bool selectionFileReadable = true; // false: there but unreadable at start-up, so never written this run
    bool toldSelectionNotSaved = false; // the user has been told once that a chosen verse was not saved
    QString libraryFilePath;   // Bible.QVD
    // The verses past the tenth box of the list last filled in (a set or a
    // list looked up): a set saved from the boxes keeps them after its ten.
    QList<verse_record::Fields> versesPastTheBoxes;

    QString dataFolder; // empty: nothing is kept on disk
    players::PlayerList players;
    int playerId = players::FirstId; // whose records verseRecords are
    VerseRecords verseRecords;
    QString recordFilePath;  // the player's records file; empty: the records live in memory only
    RecordWriter recordWriter; // off the user-interface thread; waits for its writes at the end of the run
};
