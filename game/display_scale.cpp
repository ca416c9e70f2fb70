#include "display_scale.h"

#include <QCommandLineParser>
#include <cmath>

namespace display_scale {
namespace {

// The factor for full screen, or 0 when the screen is smaller than the game.
qreal fullScreenFactor(QSize screen)
{
    const qreal factor = fittingFactor(screen, GameSize);
    return factor >= 1 ? factor : 0;
}

} // namespace

Options parseArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption fullScreen(QStringLiteral("fullscreen"));
    const QCommandLineOption scale(QStringLiteral("scale"), QString(), QStringLiteral("F"));
    parser.addOption(fullScreen);
    parser.addOption(scale);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    Options options;
    if (!parser.parse(arguments))
        options.error = parser.errorText();
    options.fullScreen = parser.isSet(fullScreen);
    if (parser.isSet(scale)) {
        const QString value = parser.value(scale);
        if (validFactor(value) > 0)
            options.scale = value.toDouble();
        else if (options.error.isEmpty())
            options.error = QStringLiteral("--scale wants a number from 1 to %1, not '%2'.").arg(MaxFactor).arg(value);
    }
    return options;
}

qreal validFactor(const QVariant &value)
{
    bool isNumber = false;
    const qreal factor = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&isNumber)
                                                               : value.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(factor) || factor < 1 || factor > MaxFactor)
        return 0;
    return factor;
}

qreal fittingFactor(QSize available, QSize design)
{
    if (design.isEmpty() || available.isEmpty())
        return 0;
    return std::min(qreal(available.width()) / design.width(), qreal(available.height()) / design.height());
}

qreal windowFactor(const QVariant &wanted, QSize available, QSize design)
{
    const qreal factor = std::min(validFactor(wanted), fittingFactor(available, design));
    return factor >= 1 ? factor : 1;
}

Shown shownAt(Choice choice, QSize screen)
{
    const qreal fullScreen = choice.fullScreen ? fullScreenFactor(screen) : 0;
    if (fullScreen > 0)
        return {fullScreen, true};
    return {choice.windowFactor, false};
}

Choice choose(const Options &options, const QVariant &saved, QSize available)
{
    if (!options.error.isEmpty())
        return {};
    return {windowFactor(options.scale.isNull() ? saved : options.scale, available), options.fullScreen};
}

} // namespace display_scale
