#pragma once

#include "play_terms.h"

#include <QString>
#include <cstdint>
#include <optional>

// The target box that slides across the field carrying a word, the archer's
// bow and the arrow: where each is, and how a shot comes out. Positions are
// pixels of the field; the widths of the words are handed in.
class Shot
{
public:
    enum class Outcome { None, Hit, Miss, WrongWord };
    // One step of the arrow: still on its way, or past the field's top; after
    // a hit, the box rising with it, then gone out of the field.
    enum class Flight { Flying, Spent, BoxRising, BoxGone };

    // The box's step at each tick for the speed chosen (an index into the
    // list of speeds); 0 for none.
    static int16_t stepFor(int speedIndex);

    // The box at the left of its row, moving right.
    void startRow();
    // The box carries the word of that tile.
    void carry(int Index, const QString &caption, double wordWidth);
    // The box turns at either end of the field; true when it just turned.
    bool turnAtTheEnds();
    // The box back inside the field after it took a wider word at an end.
    void keepInsideTheField();
    // The arrow in the band where it meets the box: on the arrow's line the
    // box's word is hit, unless a word is wanted and it is another; off the
    // line the arrow misses. Outside the band, None.
    Outcome judge(std::optional<int> wordWanted);
    // A shot on a touch screen: a tap on the box while it showed the word of
    // tile `shown`, or beside it (none). A tap on a box that has taken another
    // word since is None: it was no shot at what the box carries now.
    Outcome judgeTap(std::optional<int> shown, std::optional<int> wordWanted);
    void moveBox(int16_t step);
    // The arrow was spent on a wrong word: the bow is ready again, and the
    // box starts over from the left.
    void startOverAfterWrongWord();
    Flight flyArrow();

    // The archer at rest, the arrow on the string, the shoot button shown.
    void restBow();
    void drawBow();
    void loose();
    // The end of a game: neither archer, arrow nor box is seen.
    void putAway();
    // The field the box slides in: its width, from the left edge.
    static int fieldWidth();

    play::Control Pic_CMD{94, 168, 207, 43, true};
    QString Label_CMD;
    double Shape_CMD_Width = 153;
    bool Label_CMD_Visible = false;
    bool Shape_CMD_Visible = false;
    play::Control Pic_Arrow{262, 468, 15, 100, false};
    bool Pic_Men_Visible = false;
    int Pic_Men_Frame = 0; // the archer frame last painted: 0 at rest, 1 drawn
    bool Img_Power_Visible = false;
    int16_t Target_No = 0;
    int16_t Hit_Flag = 0; // -1 once the box's word is hit: it rises with the arrow
    int16_t Move_Dir = 0;

private:
    // The box struck: its word is hit, unless a word is wanted and it is another.
    Outcome boxStruck(std::optional<int> wordWanted);
};
