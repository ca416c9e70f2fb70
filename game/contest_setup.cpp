#include "contest_setup.h"

#include "platform/fonts.h"
#include "layout/tile_layout.h"
#include "verses/verse_table.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>

namespace {

constexpr int MaxNameLength = 12;

QString swatchStyle(quint32 colour)
{
    return QStringLiteral("background-color: #%1; border: 2px solid white; border-radius: 6px;")
        .arg(colour, 6, 16, QLatin1Char('0'));
}

} // namespace

ContestSetup::ContestSetup(const VerseTable &verses, GameRules::Level level, int seconds, int box, QWidget *parent,
                           Purpose purpose)
    : QDialog(parent), m_key(purpose == Purpose::Contest ? QStringLiteral("contest/") : QStringLiteral("class/"))
{
    const bool teams = purpose == Purpose::Contest;
    setWindowTitle(teams ? QStringLiteral("대항전") : QStringLiteral("휴대폰으로 함께"));
    setFont(fonts::designFont(QStringLiteral("굴림"), 12));
    const QSettings settings;
    auto *form = new QFormLayout(this);

    m_teamCount = new QSpinBox(this);
    m_teamCount->setRange(ContestRules::MinTeams, ContestRules::MaxTeams);
    m_teamCount->setSuffix(QStringLiteral("팀"));
    m_teamCount->setValue(settings.value(m_key + QStringLiteral("teams"), 2).toInt());
    form->addRow(QStringLiteral("팀 수"), m_teamCount);
    const QStringList names = settings.value(m_key + QStringLiteral("names")).toStringList();
    const QVariantList colours = settings.value(m_key + QStringLiteral("colours")).toList();
    // A settings file edited by hand or damaged gives what the dialog itself could have.
    const auto isTeamColour = [](quint32 colour) {
        for (int i = 0; i < ContestRules::MaxTeams; ++i)
            if (ContestRules::defaultTeam(i).colour == colour)
                return true;
        return false;
    };
    for (int i = 0; i < ContestRules::MaxTeams; ++i) {
        const ContestRules::Team team = ContestRules::defaultTeam(i);
        const QString name = names.value(i).left(MaxNameLength).trimmed();
        m_names[i] = new QLineEdit(name.isEmpty() ? team.name : name, this);
        m_names[i]->setMaxLength(MaxNameLength);
        const quint32 colour = colours.value(i).toUInt();
        m_colours[i] = isTeamColour(colour) ? colour : team.colour;
        m_colourButtons[i] = new QPushButton(this);
        m_colourButtons[i]->setFixedSize(44, 28);
        m_colourButtons[i]->setToolTip(QStringLiteral("누르면 다른 색"));
        m_colourButtons[i]->setStyleSheet(swatchStyle(m_colours[i]));
        connect(m_colourButtons[i], &QPushButton::clicked, this, [this, i] {
            // The next of the teams' colours.
            int next = 0;
            while (next < ContestRules::MaxTeams && ContestRules::defaultTeam(next).colour != m_colours[i])
                ++next;
            m_colours[i] = ContestRules::defaultTeam((next + 1) % ContestRules::MaxTeams).colour;
            m_colourButtons[i]->setStyleSheet(swatchStyle(m_colours[i]));
        });
        auto *row = new QHBoxLayout;
        row->addWidget(m_colourButtons[i]);
        row->addWidget(m_names[i]);
        form->addRow(QStringLiteral("%1팀").arg(i + 1), row);
    }
    connect(m_teamCount, &QSpinBox::valueChanged, this, &ContestSetup::showTeams);

    m_level = new QComboBox(this);
    for (int l = 1; l <= GameRules::Levels; ++l)
        m_level->addItem(GameRules::levelName(GameRules::Level(l)));
    const int keptLevel = settings.value(m_key + QStringLiteral("level"), int(level)).toInt();
    m_level->setCurrentIndex((keptLevel >= 1 && keptLevel <= GameRules::Levels ? keptLevel : int(level)) - 1);
    form->addRow(QStringLiteral("단계"), m_level);

    m_seconds = new QSpinBox(this);
    m_seconds->setRange(30, 600);
    m_seconds->setSingleStep(30);
    m_seconds->setSuffix(QStringLiteral("초"));
    m_seconds->setValue(settings.value(m_key + QStringLiteral("seconds"), seconds).toInt());
    form->addRow(QStringLiteral("시간"), m_seconds);

    m_box = new QComboBox(this);
    for (int row = 0; row < VerseTable::BoxRows; ++row) {
        const auto cell = [&](int column) { return verses.cell(row, column).value_or(QString()); };
        if (!verses.holdsVerse(row))
            continue;
        m_box->addItem(QStringLiteral("%1번 상자 · %2")
                           .arg(row + 1)
                           .arg(tile_layout::verseReference(cell(VerseTable::Book), cell(VerseTable::Chapter),
                                                            cell(VerseTable::Verse))),
                       row);
        if (row == box)
            m_box->setCurrentIndex(m_box->count() - 1);
    }
    form->addRow(QStringLiteral("구절"), m_box);
    m_boxesInTurn = new QComboBox(this);
    m_boxesInTurn->addItems({QStringLiteral("라운드마다 같은 구절"), QStringLiteral("라운드마다 다음 상자의 구절")});
    m_boxesInTurn->setCurrentIndex(settings.value(m_key + QStringLiteral("inTurn"), false).toBool() ? 1 : 0);
    form->addRow(QString(), m_boxesInTurn);

    m_rounds = new QSpinBox(this);
    m_rounds->setRange(1, ContestRules::MaxRounds);
    m_rounds->setSuffix(QStringLiteral("라운드"));
    m_rounds->setValue(settings.value(m_key + QStringLiteral("rounds"), 1).toInt());
    form->addRow(QStringLiteral("라운드"), m_rounds);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(teams ? QStringLiteral("대항전 시작") : QStringLiteral("확인"));
    buttons->button(QDialogButtonBox::Ok)->setEnabled(m_box->count() > 0);
    if (m_box->count() == 0)
        form->addRow(new QLabel(QStringLiteral("먼저 구절 상자에 구절을 넣으세요."), this));
    connect(buttons, &QDialogButtonBox::accepted, this, [this] {
        save();
        accept();
    });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    showTeams(teams ? m_teamCount->value() : 0);
    form->setRowVisible(0, teams);
}

void ContestSetup::showTeams(int count)
{
    auto *form = static_cast<QFormLayout *>(layout());
    for (int i = 0; i < ContestRules::MaxTeams; ++i)
        form->setRowVisible(1 + i, i < count); // the team rows follow the count's
}

ContestSetup::Choice ContestSetup::choice() const
{
    Choice choice;
    for (int i = 0; i < m_teamCount->value(); ++i)
        choice.settings.teams.append({m_names[i]->text().trimmed(), m_colours[i], 0});
    choice.settings.rounds = m_rounds->value();
    choice.settings.firstBox = m_box->currentData().toInt();
    choice.settings.boxesInTurn = m_boxesInTurn->currentIndex() == 1;
    choice.level = GameRules::Level(m_level->currentIndex() + 1);
    choice.seconds = m_seconds->value();
    return choice;
}

void ContestSetup::save() const
{
    QSettings settings;
    QStringList names;
    QVariantList colours;
    for (int i = 0; i < ContestRules::MaxTeams; ++i) {
        names << m_names[i]->text().trimmed();
        colours << m_colours[i];
    }
    settings.setValue(m_key + QStringLiteral("teams"), m_teamCount->value());
    settings.setValue(m_key + QStringLiteral("names"), names);
    settings.setValue(m_key + QStringLiteral("colours"), colours);
    settings.setValue(m_key + QStringLiteral("level"), m_level->currentIndex() + 1);
    settings.setValue(m_key + QStringLiteral("seconds"), m_seconds->value());
    settings.setValue(m_key + QStringLiteral("inTurn"), m_boxesInTurn->currentIndex() == 1);
    settings.setValue(m_key + QStringLiteral("rounds"), m_rounds->value());
}
