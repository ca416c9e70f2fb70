#pragma once

#include <QSizeF>
#include <QString>

// What the game's rules need from the toolkit, passed in so that tests can
// give fixed measures and a scripted draw.

enum class CaptionFont { TileWord, TargetWord, PanelLine };

class CaptionMeasurer
{
public:
    virtual ~CaptionMeasurer() = default;
    // The size a label sized to its caption takes in that font.
    virtual QSizeF captionSize(CaptionFont font, const QString &caption) const = 0;
};

class RandomSource
{
public:
    virtual ~RandomSource() = default;
    // A uniform draw from 0 .. count - 1; count > 0.
    virtual int pick(int count) = 0;
};
