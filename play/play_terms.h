#pragma once

// The terms one game is played in, shared by its rules and whoever shows them.
namespace play {

// 1단계 보고 쏘기: any word the box carries. 2단계 차례대로: the words in the
// verse's order, the reference last. 3단계 외워서: as 2단계, with every word
// hidden until it is hit.
enum class Level { Look = 1, InOrder = 2, FromMemory = 3 };

// Red: a wrong word's tile, for a moment. A word not hit yet is PaleGreen
// at 1단계 and ToFind, which reads well, where it must be found in order.
enum class WordColor { DarkGreen, PaleGreen, ToFind, Blue, Red };

// A control's place in pixels of its container, and whether it shows.
struct Control
{
    double Left = 0;
    double Top = 0;
    double Width = 0;
    double Height = 0;
    bool Visible = false;
};

} // namespace play
