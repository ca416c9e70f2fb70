#pragma once

class QSettings;

// Whether the player switched the game's sounds off, kept between starts.
namespace sound_setting {

// Only a stored "true" (or 1) means muted: a missing or unreadable value
// leaves the sound on.
bool muted(const QSettings &settings);
void setMuted(QSettings &settings, bool muted);

} // namespace sound_setting
