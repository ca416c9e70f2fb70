#include "family_board.h"

#include "platform/fonts.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace {

constexpr qreal ButtonsTop = 616;
const QColor Gold(255, 226, 122);
const QColor Pale(200, 220, 255);

qreal rowHeight(qsizetype rows)
{
    return std::min<qreal>(72, Board::Table.height() / std::max<qsizetype>(1, rows));
}

} // namespace

FamilyBoard::FamilyBoard(QWidget *parent) : Board(parent) {}

QRectF FamilyBoard::rowArea(int row) const
{
    const qreal height = rowHeight(m_rows.size());
    const qreal top = Table.top() + (Table.height() - height * m_rows.size()) / 2 + height * row;
    return {Table.left() + 10, top + 3, Table.width() - 270, height - 6};
}

void FamilyBoard::showChooser(const QList<PlayerRow> &rows, bool canAdd)
{
    m_rows = rows;
    m_buttons.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        const QRectF row = rowArea(i);
        const qreal y = row.center().y() - 19;
        m_buttons.append({{row.right() + 14, y, 120, 38}, QStringLiteral("바꾸기"), [this, i] { emit changeRequested(i); }});
        if (m_rows.size() > 1)
            m_buttons.append({{row.right() + 142, y, 100, 38}, QStringLiteral("빼기"), [this, i] { emit removeRequested(i); }});
    }
    qreal x = Table.center().x() - (canAdd ? 400 : 260);
    if (canAdd) {
        m_buttons.append({{x, ButtonsTop, 250, 52}, QStringLiteral("+ 새 플레이어"), [this] { emit addRequested(); }});
        x += 270;
    }
    m_buttons.append({{x, ButtonsTop, 250, 52}, QStringLiteral("진행 보기 (G)"), [this] { emit progressRequested(); }});
    m_buttons.append({{x + 270, ButtonsTop, 250, 52}, QStringLiteral("닫기 (Esc)"), [this] { emit closeRequested(); }});
    show(Page::Chooser, QStringLiteral("누가 하나요?"));
}

void FamilyBoard::showProgress(const QString &title, const QList<Card> &cards, bool offerAll)
{
    m_cards = cards;
    m_buttons.clear();
    const qreal x = Table.center().x() - (offerAll ? 260 : 125);
    if (offerAll)
        m_buttons.append({{x, ButtonsTop + 20, 250, 52}, QStringLiteral("모두 보기 (A)"), [this] { emit allRequested(); }});
    m_buttons.append({{x + (offerAll ? 270 : 0), ButtonsTop + 20, 250, 52}, QStringLiteral("닫기 (Esc)"),
                      [this] { emit closeRequested(); }});
    show(Page::Progress, title);
}

void FamilyBoard::show(Page page, const QString &title)
{
    m_page = page;
    showTitled(title);
}

void FamilyBoard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const QPointF at = event->position();
    for (const Button &button : std::as_const(m_buttons))
        if (button.area.contains(at)) {
            button.press();
            return;
        }
    for (int i = 0; m_page == Page::Chooser && i < m_rows.size(); ++i)
        if (rowArea(i).contains(at)) {
            emit chosen(i);
            return;
        }
}

void FamilyBoard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBoard(painter);
    if (m_page == Page::Chooser) {
        paintChooser(painter);
    } else if (m_cards.size() <= 2) {
        const qreal width = Table.width() / std::max<qsizetype>(1, m_cards.size());
        for (int i = 0; i < m_cards.size(); ++i)
            paintCard(painter, QRectF(Table.left() + width * i, Table.top(), width, Table.height()).adjusted(6, 6, -6, -6),
                      m_cards[i]);
    } else {
        paintTable(painter);
    }
    for (const Button &button : std::as_const(m_buttons))
        paintButton(painter, button);
}

void FamilyBoard::paintChooser(QPainter &painter)
{
    const qreal height = rowHeight(m_rows.size());
    const QFont nameFont = fonts::designFont(Face, height >= 60 ? 30 : 22, true);
    const QFont smallFont = fonts::designFont(Face, height >= 60 ? 20 : 16, true);
    for (int i = 0; i < m_rows.size(); ++i) {
        const PlayerRow &row = m_rows[i];
        const QRectF area = rowArea(i);
        const qreal y = area.center().y();
        if (row.current) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 226, 122, 60));
            painter.drawRoundedRect(area, 14, 14);
        }
        drawOutlined(painter, QString::number(i + 1), smallFont, area.left() + 26, y, Align::Centre, Pale, 4);
        const qreal disc = std::min<qreal>(44, height - 14);
        painter.setPen(QPen(Qt::white, 3));
        painter.setBrush(row.colour);
        painter.drawEllipse(QRectF(area.left() + 52, y - disc / 2, disc, disc));
        drawOutlined(painter, row.name, nameFont, area.left() + 66 + disc, y, Align::Left);
        drawOutlined(painter, QStringLiteral("★ %1").arg(row.stars), smallFont, area.right() - 16, y, Align::Right, Gold, 4);
    }
    drawOutlined(painter,
                 m_rows.size() > 1 ? QStringLiteral("1–%1: 고르기 · 이름을 눌러도 됩니다").arg(m_rows.size())
                                   : QStringLiteral("플레이어가 둘 이상이면 게임을 시작할 때 누가 하는지 묻습니다"),
                 fonts::designFont(Face, 15, true), width() / 2.0, 700, Align::Centre, Pale, 4);
}

void FamilyBoard::paintCard(QPainter &painter, const QRectF &area, const Card &card)
{
    // Everything in the card grows and shrinks with it, from one measure.
    const qreal u = std::clamp(std::min(area.width() / 300, area.height() / 480), 0.5, 1.0);
    const auto font = [u](qreal points) { return fonts::designFont(Face, points * u, true); };
    painter.setPen(QPen(QColor(255, 255, 255, 90), 2));
    painter.setBrush(QColor(255, 255, 255, 28));
    painter.drawRoundedRect(area, 18 * u, 18 * u);

    const QRectF pill(area.left() + 12 * u, area.top() + 12 * u, area.width() - 24 * u, 52 * u);
    painter.setPen(QPen(Qt::white, 3));
    painter.setBrush(card.colour);
    painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
    drawOutlined(painter, card.name, font(26), pill.center().x(), pill.center().y(), Align::Centre, Qt::white, 5 * u);

    const Progress &p = card.progress;
    const qreal left = area.left() + 22 * u, right = area.right() - 22 * u;
    qreal y = pill.bottom() + 34 * u;
    const auto line = [&](const QString &label, const QString &value, const QColor &colour) {
        drawOutlined(painter, label, font(19), left, y, Align::Left, Qt::white, 4 * u);
        drawOutlined(painter, value, font(22), right, y, Align::Right, colour, 4 * u);
        y += 40 * u;
    };
    const QStringList stars{QStringLiteral("★"), QStringLiteral("★★"), QStringLiteral("★★★")};
    for (int level = 0; level < 3; ++level)
        line(QStringLiteral("%1단계 %2 완성한 구절").arg(level + 1).arg(stars[level]), QStringLiteral("%1구절").arg(p.learned[level]), Gold);
    y += 6 * u;
    line(QStringLiteral("오늘 복습"), QStringLiteral("%1구절").arg(p.dueToday),
         p.dueToday > 0 ? QColor(255, 140, 110) : Pale);
    line(QStringLiteral("7일 안에 복습"), QStringLiteral("%1구절").arg(p.dueThisWeek), Pale);
    line(QStringLiteral("연속으로 한 날"), QStringLiteral("%1일").arg(p.daysInARow), Gold);

    const QRectF chart(left, y, right - left, area.bottom() - 34 * u - y);
    const int most = paintChart(painter, chart, p.gamesPerDay);
    drawOutlined(painter, QStringLiteral("지난 %1일 게임 수 (많은 날 %2)").arg(p.gamesPerDay.size()).arg(most), font(15),
                 chart.center().x(), area.bottom() - 18 * u, Align::Centre, Pale, 3 * u);
}

// Games a day over the last days: a bar a day, today's at the right.
int FamilyBoard::paintChart(QPainter &painter, const QRectF &chart, const QList<int> &gamesPerDay)
{
    const int most = std::max(1, *std::max_element(gamesPerDay.cbegin(), gamesPerDay.cend()));
    const qreal step = chart.width() / std::max<qsizetype>(1, gamesPerDay.size());
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 40));
    painter.drawRect(QRectF(chart.left(), chart.bottom(), chart.width(), 2));
    for (int d = 0; d < gamesPerDay.size(); ++d) {
        const qreal h = chart.height() * gamesPerDay[d] / most;
        painter.setBrush(d == gamesPerDay.size() - 1 ? Gold : QColor(120, 200, 255));
        painter.drawRect(QRectF(chart.left() + d * step + step * 0.15, chart.bottom() - h, step * 0.7, h));
    }
    return most;
}

// Three players or more: a row each, the figures in columns under their headings.
void FamilyBoard::paintTable(QPainter &painter)
{
    struct Column
    {
        QString heading;
        qreal width;
    };
    const QList<Column> columns{{QString(), 196}, {QStringLiteral("★"), 70}, {QStringLiteral("★★"), 70},
                                {QStringLiteral("★★★"), 76}, {QStringLiteral("오늘 복습"), 92}, {QStringLiteral("7일 안"), 76},
                                {QStringLiteral("연속"), 66}, {QStringLiteral("지난 30일"), 0}};
    QList<qreal> lefts{Table.left() + 8};
    for (const Column &column : columns)
        lefts.append(lefts.last() + column.width);
    const qreal headingHeight = 40;
    const QFont headingFont = fonts::designFont(Face, 15, true);
    for (int c = 1; c < columns.size(); ++c) {
        const qreal right = c + 1 < columns.size() ? lefts[c + 1] : Table.right() - 8;
        drawOutlined(painter, columns[c].heading, headingFont, (lefts[c] + right) / 2, Table.top() + headingHeight / 2,
                     Align::Centre, c <= 3 ? Gold : Pale, 4);
    }
    const qreal height = std::min<qreal>(72, (Table.height() - 2 * headingHeight) / m_cards.size());
    const QFont nameFont = fonts::designFont(Face, std::min<qreal>(24, height * 0.42), true);
    const QFont figureFont = fonts::designFont(Face, std::min<qreal>(26, height * 0.45), true);
    for (int i = 0; i < m_cards.size(); ++i) {
        const Card &card = m_cards[i];
        const Progress &p = card.progress;
        const QRectF row(Table.left() + 8, Table.top() + headingHeight + height * i, Table.width() - 16, height);
        const qreal y = row.center().y();
        const QRectF pill(lefts[0], row.top() + 4, columns[0].width - 10, row.height() - 8);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(card.colour);
        painter.drawRoundedRect(pill, pill.height() / 2, pill.height() / 2);
        drawOutlined(painter, card.name, fonts::fittedToWidth(nameFont, card.name, pill.width() - 16), pill.center().x(), y,
                     Align::Centre, Qt::white, 4);
        const QList<std::pair<int, QColor>> figures{{p.learned[0], Gold}, {p.learned[1], Gold}, {p.learned[2], Gold},
                                                    {p.dueToday, p.dueToday > 0 ? QColor(255, 140, 110) : Pale},
                                                    {p.dueThisWeek, Pale}, {p.daysInARow, Gold}};
        for (int f = 0; f < figures.size(); ++f)
            drawOutlined(painter, QString::number(figures[f].first), figureFont, lefts[f + 1] + columns[f + 1].width / 2, y,
                         Align::Centre, figures[f].second, 4);
        paintChart(painter, QRectF(lefts[7] + 6, row.top() + 8, Table.right() - 14 - lefts[7], row.height() - 16), p.gamesPerDay);
    }
    drawOutlined(painter, QStringLiteral("★ ★★ ★★★: 그 단계에서 완성한 구절 · 연속: 연속으로 게임을 한 날"), headingFont,
                 Table.center().x(), Table.bottom() - 18, Align::Centre, Pale, 4);
}

void FamilyBoard::paintButton(QPainter &painter, const Button &button)
{
    painter.setPen(QPen(Gold, 3));
    painter.setBrush(QColor(194, 32, 14));
    painter.drawRoundedRect(button.area, button.area.height() / 2, button.area.height() / 2);
    drawOutlined(painter, button.text, fonts::designFont(Face, button.area.height() >= 50 ? 19 : 15, true),
                 button.area.center().x(), button.area.center().y(), Align::Centre, Qt::white, 4);
}
