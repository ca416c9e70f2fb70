/*
 * Moves the box and the arrow in fixed steps and judges where they meet. A shot goes from drawBow
 * and loose through repeated flyArrow calls, with judge telling whether the arrow met the box.
 * Hit_Flag ties these together: a hit sets it to -1, flyArrow then lifts the box along with the
 * arrow, and carry clears it for the next word.
 */
#include "shot.h"

#include "layout/checked16.h"

#include <algorithm>

namespace {

constexpr double ArrowRestLeft = 262;
constexpr double ArrowRestTop = 468;
constexpr double ArrowStep = 50;
constexpr double HitBandTop = 160;
constexpr double HitBandBottom = 208;
constexpr double ArrowLine = 262;
constexpr double TurnRightBelow = 16;
constexpr double FieldRight = 508;
constexpr double TargetRow = 168;
constexpr double RiseStep = 50;

} // namespace

int16_t Shot::stepFor(int speedIndex)
{
    static constexpr int16_t Steps[] = {15, 20, 30};
    return speedIndex >= 0 && speedIndex < 3 ? Steps[speedIndex] : 0;
}

void Shot::startRow()
{
    Move_Dir = 1;
    Pic_CMD.Top = TargetRow; // a time-out may have left it rising
}

void Shot::carry(int Index, const QString &caption, double wordWidth)
{
    // Left is not touched here, so a wider word taken near the right end can stick out until
    // keepInsideTheField is called.
    Label_CMD = caption;
    Shape_CMD_Width = wordWidth + 8;
    Pic_CMD.Width = wordWidth + 12;
    Target_No = static_cast<int16_t>(Index);
    Hit_Flag = 0;
    Pic_CMD.Visible = true;
}

bool Shot::turnAtTheEnds()
{
    const int16_t before = Move_Dir;
    if (Pic_CMD.Left < TurnRightBelow)
        Move_Dir = -1;
    // For a box 207 wide the limit is 508 - 207 = 301. The result is true only on the call that
    // changes the direction, not while the box is still beyond the end.
    if (Pic_CMD.Left > FieldRight - Pic_CMD.Width)
        Move_Dir = 1;
    return Move_Dir != before;
}

void Shot::keepInsideTheField()
{
    Pic_CMD.Left = std::min(Pic_CMD.Left, FieldRight - Pic_CMD.Width);
}

Shot::Outcome Shot::judge(std::optional<int> wordWanted)
{
    // The band is 48 high and the arrow moves by 50, so one flight is judged at most once: from
    // 468 it comes to 218, then 168 inside the band, then 118.
    if (Pic_Arrow.Top < HitBandTop || Pic_Arrow.Top >= HitBandBottom)
        return Outcome::None;
    const bool onTheLine = Pic_CMD.Left < ArrowLine && Pic_CMD.Left + Pic_CMD.Width > ArrowLine;
    return onTheLine ? boxStruck(wordWanted) : Outcome::Miss;
}

Shot::Outcome Shot::judgeTap(std::optional<int> shown, std::optional<int> wordWanted)
{
    // A hidden box, or one already hit and rising, takes no shot, so such a tap is not even a
    // miss.
    if (!Pic_CMD.Visible || Hit_Flag == -1)
        return Outcome::None;
    if (!shown)
        return Outcome::Miss;
    return *shown == Target_No ? boxStruck(wordWanted) : Outcome::None;
}

Shot::Outcome Shot::boxStruck(std::optional<int> wordWanted)
{
    // Hit_Flag stays as it is on a wrong word, so the box does not rise.
    if (wordWanted && Target_No != *wordWanted)
        return Outcome::WrongWord;
    Hit_Flag = -1;
    return Outcome::Hit;
}

void Shot::moveBox(int16_t step)
{
    // Subtracting makes direction 1 a move to the left and -1 one to the right: with step 20 and
    // -1, Left goes from 94 to 114.
    if (const auto move = checked16::mul(step, Move_Dir))
        Pic_CMD.Left -= *move;
}

void Shot::startOverAfterWrongWord()
{
    Pic_Arrow.Visible = false;
    restBow();
    Pic_CMD.Left = TurnRightBelow;
    Move_Dir = -1;
}

Shot::Flight Shot::flyArrow()
{
    if (Pic_Arrow.Top < 0) {
        Pic_Arrow.Visible = false;
        restBow();
        return Flight::Spent;
    }
    Pic_Arrow.Top -= ArrowStep;
    if (Hit_Flag != -1)
        return Flight::Flying;
    // From 168 the box rises to 118, 68 and 18; the fourth step gives -32, which hides it and puts
    // it back on its row.
    Pic_CMD.Top -= RiseStep;
    if (Pic_CMD.Top >= 0)
        return Flight::BoxRising;
    Pic_CMD.Visible = false;
    Pic_CMD.Top = TargetRow;
    return Flight::BoxGone;
}

void Shot::restBow()
{
    Pic_Men_Frame = 0;
    Pic_Arrow.Top = ArrowRestTop;
    Pic_Arrow.Left = ArrowRestLeft;
    Pic_Men_Visible = true;
    Img_Power_Visible = true;
}

void Shot::drawBow()
{
    Pic_Men_Frame = 1;
}

void Shot::loose()
{
    Img_Power_Visible = false;
    Pic_Arrow.Visible = true;
}

int Shot::fieldWidth()
{
    return int(FieldRight) + int(TurnRightBelow);
}

void Shot::putAway()
{
    Pic_Men_Visible = false;
    Pic_Arrow.Visible = false;
    Img_Power_Visible = false;
    Pic_CMD.Visible = false;
}
