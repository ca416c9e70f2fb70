#include "sound_setting.h"

#include <QSettings>

namespace sound_setting {
namespace {

const QString Key = QStringLiteral("sound/muted");

} // namespace

bool muted(const QSettings &settings)
{
    const QVariant value = settings.value(Key);
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const QString text = value.toString().trimmed().toLower();
    return text == QLatin1String("true") || text == QLatin1String("1");
}

void setMuted(QSettings &settings, bool muted)
{
    settings.setValue(Key, muted);
}

} // namespace sound_setting
