#include "display_scale.h"

#include <QCommandLineParser>
#include <cmath>

namespace display_scale {

Options parseArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption fullScreen(QStringLiteral("fullscreen"));
    const QCommandLineOption scale(QStringLiteral("scale"), QString(), QStringLiteral("F"));
    const QCommandLineOption help(QStringList{QStringLiteral("help"), QStringLiteral("h"), QStringLiteral("?")});
    parser.addOption(fullScreen);
    parser.addOption(scale);
    parser.addOption(help);
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);

    Options options;
    if (!parser.parse(arguments)) {
        options.error = parser.errorText();
        options.unreadable = !parser.unknownOptionNames().isEmpty();
    }
    options.fullScreen = parser.isSet(fullScreen);
    options.help = parser.isSet(help);
    options.file = parser.positionalArguments().value(0);
    if (parser.isSet(scale)) {
        const QString value = parser.value(scale);
        if (validFactor(value) > 0)
            options.scale = value.toDouble();
        else if (options.error.isEmpty())
            options.error = QStringLiteral("--scale wants a number from %1 to %2, not '%3'.")
                                .arg(MinFactor)
                                .arg(MaxFactor)
                                .arg(value);
    }
    return options;
}

QString helpText()
{
    return QStringLiteral("사용법: kestrel [옵션] [구절 모음 파일]\n"
                          "Kestrel 성경구절 게임\n"
                          "구절 모음 파일(.kvset)을 주면 그 구절을 상자에 넣을지 묻습니다.\n"
                          "\n"
                          "옵션:\n"
                          "  --fullscreen  화면 전체에 크게 보입니다. 게임 중에 F11로 창과 전체 화면을 바꿉니다.\n"
                          "  --scale F     창을 F배 크기로 보입니다 (%1에서 %2까지, 예: --scale 1.5).\n"
                          "                이 크기는 기억되며, 화면에 다 들어가지 않으면 들어가는 만큼 작게 보입니다.\n"
                          "                --scale 1 로 원래 크기로 돌아갑니다.\n"
                          "  --help        이 도움말을 보이고 끝납니다.\n")
        .arg(MinFactor)
        .arg(MaxFactor);
}

qreal validFactor(const QVariant &value)
{
    bool isNumber = false;
    const qreal factor = value.typeId() == QMetaType::QString ? value.toString().trimmed().toDouble(&isNumber)
                                                               : value.toDouble(&isNumber);
    if (!isNumber || !std::isfinite(factor) || factor < MinFactor || factor > MaxFactor)
        return 0;
    return factor;
}

qreal fittingFactor(QSize available, QSize design)
{
    if (design.isEmpty() || available.isEmpty())
        return 0;
    return std::min(qreal(available.width()) / design.width(), qreal(available.height()) / design.height());
}

qreal windowFactor(const QVariant &wanted, QSize available, QMargins frame, QSize design)
{
    const qreal valid = validFactor(wanted);
    const qreal factor = valid > 0 ? valid : 1;
    if (available.isEmpty())
        return factor;
    const QSize room = available.shrunkBy(frame);
    const qreal fitting = std::floor(fittingFactor(room, design) * 1000) / 1000;
    return std::max(std::min(factor, fitting), MinFactor);
}

Shown shownAt(Choice choice, Screen screen, QMargins frame)
{
    if (choice.fullScreen && !screen.size.isEmpty())
        return {fittingFactor(screen.size), true};
    return {windowFactor(choice.wanted, screen.available, frame), false};
}

Choice choose(const Options &options, const QVariant &saved)
{
    if (!options.error.isEmpty())
        return {};
    const qreal wanted = validFactor(options.scale.isNull() ? saved : options.scale);
    return {wanted > 0 ? wanted : 1, options.fullScreen};
}

} // namespace display_scale
