#include "verse_boxes.h"

#include "field_box.h"
#include "preedit_keeper.h"

#include <algorithm>

VerseBoxes::VerseBoxes(const std::array<QLineEdit *, 4> &boxes, QObject *parent) : QObject(parent)
{
    m_preedit = new PreeditKeeper({boxes.begin(), boxes.end()}, this);
    for (size_t column = 0; column < boxes.size(); ++column)
        m_boxes[column] = new FieldBox(boxes[column]);
}

void VerseBoxes::commit()
{
    m_preedit->commitAll();
}

verse_record::Fields VerseBoxes::take()
{
    verse_record::Fields fields;
    for (size_t column = 0; column < fields.size(); ++column) {
        const QString field = m_boxes[column]->field();
        fields[column] = verse_record::storable(field);
        if (fields[column] != field)
            m_boxes[column]->setField(fields[column]);
    }
    return fields;
}

void VerseBoxes::show(const verse_record::Fields &fields)
{
    for (size_t column = 0; column < fields.size(); ++column)
        m_boxes[column]->setField(fields[column]);
}

bool VerseBoxes::holdTypedText()
{
    m_preedit->commitAll();
    return std::any_of(m_boxes.begin(), m_boxes.end(), [](const FieldBox *box) { return box->typed(); });
}

void VerseBoxes::markKept()
{
    for (FieldBox *box : m_boxes)
        box->markKept();
}
