#pragma once

#include "verses/verse_record.h"

#include <QObject>
#include <array>

class FieldBox;
class PreeditKeeper;
class QLineEdit;

// The editor's four boxes of one verse, in the order of a verse record
// (Qa_con, qa_bible, qa_jang, qa_jul), each a FieldBox, with what an input
// method is composing in them kept.
class VerseBoxes : public QObject
{
    Q_OBJECT

public:
    VerseBoxes(const std::array<QLineEdit *, 4> &boxes, QObject *parent);

    // Commits a pending composition; call before reading or replacing the boxes.
    void commit();
    // The four fields as they will be kept; a box whose field changes on the
    // way shows the kept form, so the user sees what is stored.
    verse_record::Fields take();
    void show(const verse_record::Fields &fields);
    // Text the user typed that is neither in the library nor chosen yet;
    // commits a pending composition first.
    bool holdTypedText();
    // What the boxes hold is kept now (added to the library).
    void markKept();

private:
    PreeditKeeper *m_preedit;
    std::array<FieldBox *, 4> m_boxes;
};
