#pragma once

#include "play/game_rules.h"
#include "platform/sound_player.h"
#include "verses/app_state.h"

#include <QDate>
#include <QList>
#include <QStringList>

// Fixed measures: every character of a tile word is 20 wide and 30 high, of
// the target word 16 wide and 27 high.
class FixedMeasurer : public CaptionMeasurer
{
public:
    QSizeF captionSize(CaptionFont font, const QString &caption) const override
    {
        return font == CaptionFont::TileWord ? QSizeF(20.0 * caption.size(), 30) : QSizeF(16.0 * caption.size(), 27);
    }
};

// Draws what the test scripts, then 0.
class ScriptedRandom : public RandomSource
{
public:
    QList<int> script;
    int pick(int count) override { return script.isEmpty() ? 0 : script.takeFirst() % count; }
};

class RecordingSound : public SoundPlayer
{
public:
    QStringList played;
    void play(const QString &literal) override { played.append(literal); }
};

// A game window's rules with verse box 0 holding the given verse, just loaded.
struct Game
{
    static inline const QDate Today{2026, 3, 1}; // the rules' calendar day

    AppState app;
    FixedMeasurer measurer;
    ScriptedRandom random;
    RecordingSound sound;
    GameRules rules{app, measurer, random, sound};

    explicit Game(const QString &text = {}, const QString &book = {}, const QString &chapter = {},
                  const QString &verse = {})
    {
        for (int column = 0; const QString &value : {text, book, chapter, verse})
            app.Verse_Table.setCell(0, column++, value);
        rules.today = [] { return Today; };
        rules.Form_Load();
    }

    // One 50 ms interval of the two motion timers, the arrow's first.
    void tick()
    {
        if (rules.Timer3_Enabled)
            rules.Timer3_Timer();
        if (rules.Timer2_Enabled)
            rules.Timer2_Timer();
    }

    // Shoots, with the box standing still across the arrow's line, and ticks
    // until the bow is ready again.
    void shootAndHit()
    {
        rules.Combo1_ListIndex = -1;
        rules.Pic_CMD.Left = 255;
        rules.Img_Power_MouseDown();
        rules.Img_Power_MouseUp();
        while (rules.Timer3_Enabled)
            tick();
    }
};
