#include "class_board.h"

#include "platform/fonts.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace {

const QColor Gold(255, 226, 122);
const QColor Pale(200, 220, 255);
constexpr qreal ButtonsTop = 650;
constexpr qreal ButtonHeight = 52;

QString clockText(int seconds)
{
    return QStringLiteral("%1:%2").arg(std::max(0, seconds) / 60).arg(std::max(0, seconds) % 60, 2, 10, QLatin1Char('0'));
}

// Rows and columns for n names in an area: as large as they fit.
struct Grid
{
    int columns;
    qreal rowHeight;
    int points;
};
Grid gridFor(int names, const QSizeF &area)
{
    for (const Grid grid : {Grid{2, 46, 24}, Grid{3, 38, 18}, Grid{4, 30, 14}, Grid{5, 22, 11}, Grid{6, 19, 10}})
        if (grid.columns * std::floor(area.height() / grid.rowHeight) >= names)
            return grid;
    return {6, 19, 10};
}

} // namespace

ClassBoard::ClassBoard(QWidget *parent) : Board(parent)
{
    setObjectName(QStringLiteral("ClassBoard"));
}

void ClassBoard::showLobby(const Lobby &lobby)
{
    m_view = View::Lobby;
    m_lobby = lobby;
    showTitled(QStringLiteral("휴대폰으로 함께"));
}

void ClassBoard::showLive(const Live &live)
{
    m_view = View::Live;
    m_live = live;
    showTitled(live.title);
}

void ClassBoard::showResults(const Results &results)
{
    m_view = View::Results;
    m_results = results;
    showTitled(results.title);
}

std::pair<ClassBoard::Target, int> ClassBoard::targetAt(const QPointF &point) const
{
    for (const auto &[area, target, seat] : m_targets)
        if (area.contains(point))
            return {target, seat};
    return {Target::None, 0};
}

void ClassBoard::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const auto [target, seat] = targetAt(event->position());
    if (target != Target::None)
        emit clicked(target, seat);
}

void ClassBoard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintBoard(painter);
    m_targets.clear();
    switch (m_view) {
    case View::Lobby: return paintLobby(painter);
    case View::Live: return paintLive(painter);
    case View::Results: return paintResults(painter);
    }
}

void ClassBoard::paintButton(QPainter &painter, const QRectF &area, const QString &text, Target target)
{
    painter.setPen(QPen(QColor(192, 64, 0), 3));
    QLinearGradient fill(area.topLeft(), area.bottomLeft());
    fill.setColorAt(0, QColor(255, 208, 96));
    fill.setColorAt(1, QColor(255, 154, 32));
    painter.setBrush(fill);
    painter.drawRoundedRect(area, 16, 16);
    painter.setPen(QColor(200, 40, 20));
    painter.setFont(fonts::designFont(Face, 18, true));
    painter.drawText(area, Qt::AlignCenter, text);
    m_targets.append({area, target, 0});
}

void ClassBoard::paintLobby(QPainter &painter)
{
    // The QR code, white with its quiet zone, on the left.
    const QRectF qrArea(Table.left() + 20, Table.top() + 10, 330, 330);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.drawRoundedRect(qrArea, 12, 12);
    if (m_lobby.qr) {
        // One pixel a module, scaled without smoothing: no seams between modules at any scale.
        const int modules = m_lobby.qr->size() + 8;
        QImage code(modules, modules, QImage::Format_Grayscale8);
        code.fill(Qt::white);
        for (int y = 0; y < m_lobby.qr->size(); ++y)
            for (int x = 0; x < m_lobby.qr->size(); ++x)
                if (m_lobby.qr->dark(x, y))
                    code.setPixel(x + 4, y + 4, qRgb(0, 0, 0));
        const qreal side = qrArea.width() - 16;
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(QRectF(qrArea.center() - QPointF(side, side) / 2, QSizeF(side, side)), code);
        painter.restore();
    } else {
        painter.setPen(QColor(200, 40, 20));
        painter.setFont(fonts::designFont(Face, 24, true));
        painter.drawText(qrArea, Qt::AlignCenter | Qt::TextWordWrap, QStringLiteral("Wi-Fi에 연결하세요"));
    }
    const qreal middle = qrArea.center().x();
    drawOutlinedKept(painter, m_lobby.address, 18, middle, qrArea.bottom() + 28, Align::Centre);
    drawOutlinedKept(painter, QStringLiteral("방 번호 ") + m_lobby.code, 40, middle,
                 qrArea.bottom() + 82, Align::Centre, Gold, 6);

    // Who joined, on the right; a click on a name takes the seat away.
    const QRectF names(qrArea.right() + 40, Table.top() + 10, Table.right() - qrArea.right() - 60, Table.height() - 18);
    drawOutlinedKept(painter, QStringLiteral("들어온 사람 %1명").arg(m_lobby.seats.size()), 24,
                 names.left(), names.top() + 18, Align::Left, Gold);
    const QRectF list(names.left(), names.top() + 46, names.width(), names.height() - 46);
    if (m_lobby.seats.isEmpty())
        drawOutlinedKept(painter, QStringLiteral("휴대폰으로 QR 코드를 찍으세요"), 18,
                     list.left(), list.top() + 24, Align::Left, Pale, 4);
    const Grid grid = gridFor(int(m_lobby.seats.size()), list.size());
    const int rows = std::max(1, int(list.height() / grid.rowHeight));
    const qreal columnWidth = list.width() / grid.columns;
    for (int i = 0; i < m_lobby.seats.size() && i < rows * grid.columns; ++i) {
        const Line &seat = m_lobby.seats[i];
        const QRectF chip(list.left() + (i % grid.columns) * columnWidth, list.top() + (i / grid.columns) * grid.rowHeight,
                          columnWidth - 8, grid.rowHeight - 6);
        painter.setPen(QPen(QColor(255, 255, 255, 160), 2));
        painter.setBrush(seat.away ? QColor(60, 60, 60, 140) : QColor(0, 90, 0, 170));
        painter.drawRoundedRect(chip, 8, 8);
        drawOutlinedKept(painter, seat.name, grid.points, chip.left() + 10, chip.center().y(), Align::Left,
                     seat.away ? QColor(190, 190, 190) : Qt::white, 3);
        m_targets.append({chip, Target::Seat, seat.seat});
    }
    drawOutlinedKept(painter, m_lobby.setup, 17, width() / 2.0, 618, Align::Centre, Pale, 4);
    const qreal left = (width() - 4 * 190 - 3 * 16) / 2.0;
    const std::pair<QString, Target> buttons[] = {{QStringLiteral("시작"), Target::Start},
                                                  {QStringLiteral("설정"), Target::Setup},
                                                  {QStringLiteral("연결이 안 되나요?"), Target::Help},
                                                  {QStringLiteral("닫기"), Target::Close}};
    for (int i = 0; i < 4; ++i)
        paintButton(painter, QRectF(left + i * 206, ButtonsTop, 190, ButtonHeight), buttons[i].first, buttons[i].second);
    paintKeys(painter, QStringLiteral("Enter 시작 · S 설정 · Esc 닫기"));
}

void ClassBoard::paintKeys(QPainter &painter, const QString &keys)
{
    drawOutlinedKept(painter, keys, 14, width() / 2.0, ButtonsTop + ButtonHeight + 18, Align::Centre, Pale, 4);
}

void ClassBoard::paintLive(QPainter &painter)
{
    drawOutlinedKept(painter, clockText(m_live.secondsLeft), 30, Table.right(), 70,
                 Align::Right, m_live.secondsLeft <= 10 ? QColor(255, 120, 90) : Gold, 6);
    drawOutlinedKept(painter, m_live.reference, 26, width() / 2.0, Table.top() + 26,
                 Align::Centre, Pale, 5);
    // The first three large, with a bar of the words hit; the others below, smaller.
    qreal y = Table.top() + 90;
    const int large = std::min<int>(3, m_live.lines.size());
    for (int i = 0; i < large; ++i, y += 62) {
        const Line &line = m_live.lines[i];
        constexpr qreal font = 30;
        drawOutlinedKept(painter, QStringLiteral("%1등").arg(line.place), font, Table.left() + 20, y, Align::Left, Gold);
        drawOutlinedKept(painter, line.name, font, Table.left() + 120, y, Align::Left);
        const QRectF bar(Table.left() + 430, y - 14, 230, 28);
        painter.setPen(QPen(Qt::white, 2));
        painter.setBrush(QColor(0, 60, 0, 180));
        painter.drawRoundedRect(bar, 8, 8);
        if (line.words > 0 && line.wordsHit > 0) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(40, 120, 255));
            painter.drawRoundedRect(QRectF(bar.left() + 2, bar.top() + 2, (bar.width() - 4) * line.wordsHit / line.words,
                                           bar.height() - 4), 6, 6);
        }
        drawOutlinedKept(painter, QString::number(line.score), font, Table.right() - 60, y, Align::Right, Gold);
        if (line.finished)
            drawOutlinedKept(painter, QStringLiteral("✓"), font, Table.right() - 20, y, Align::Right, QColor(120, 255, 120));
    }
    const QList<Line> rest = m_live.lines.mid(large);
    const QRectF area(Table.left() + 10, y - 10, Table.width() - 20, Table.bottom() - 8 - (y - 10));
    const Grid grid = gridFor(int(rest.size()), area.size());
    const int rows = std::max(1, int(area.height() / grid.rowHeight));
    const qreal columnWidth = area.width() / grid.columns;
    const qreal font = std::min(grid.points, 18);
    const int cells = rows * grid.columns;
    // More than the board holds: the last cell says how many more.
    const int shown = rest.size() > cells ? cells - 1 : int(rest.size());
    const auto cell = [&](int i) {
        return QPointF(area.left() + (i / rows) * columnWidth, area.top() + (i % rows) * grid.rowHeight + grid.rowHeight / 2);
    };
    for (int i = 0; i < shown; ++i) {
        const Line &line = rest[i];
        const QPointF at = cell(i);
        // The place and the name apart: each kept picture stays true as places change.
        const qreal placeWidth = font * 2.4;
        drawOutlinedKept(painter, QStringLiteral("%1.").arg(line.place), font, at.x() + placeWidth, at.y(), Align::Right,
                         Qt::white, 3);
        drawOutlinedKept(painter, line.name, font, at.x() + placeWidth + font / 2, at.y(), Align::Left, Qt::white, 3);
        drawOutlinedKept(painter, QStringLiteral("%1%2").arg(line.score).arg(line.finished ? QStringLiteral(" ✓") : QString()),
                         font, at.x() + columnWidth - 16, at.y(), Align::Right, Gold, 3);
    }
    if (shown < rest.size())
        drawOutlinedKept(painter, QStringLiteral("외 %1명").arg(rest.size() - shown), font, cell(shown).x(), cell(shown).y(),
                         Align::Left, Pale, 3);
    drawOutlinedKept(painter, QStringLiteral("Esc: 이 라운드를 끝내기"), 15, width() / 2.0, 700,
                 Align::Centre, Pale, 4);
}

void ClassBoard::paintColumn(QPainter &painter, const QRectF &area, const QString &heading, const QList<Line> &lines,
                             bool totals)
{
    drawOutlinedKept(painter, heading, 22, area.center().x(), area.top() + 14, Align::Centre, Pale);
    const QRectF list(area.left(), area.top() + 36, area.width(), area.height() - 36);
    const qreal rowHeight = std::clamp<qreal>(list.height() / std::max<qsizetype>(1, lines.size()), 18, 50);
    const int shown = std::min<int>(lines.size(), int(list.height() / rowHeight));
    const qreal font = rowHeight >= 46 ? 26 : rowHeight >= 30 ? 18 : 12;
    for (int i = 0; i < shown; ++i) {
        const Line &line = lines[i];
        const qreal y = list.top() + i * rowHeight + rowHeight / 2;
        const bool winner = m_results.last && totals && line.place == 1;
        if (winner) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 226, 122, 60));
            painter.drawRoundedRect(QRectF(list.left(), y - rowHeight / 2 + 2, list.width(), rowHeight - 4), 10, 10);
        }
        drawOutlinedKept(painter, QStringLiteral("%1등").arg(line.place), font, list.left() + 10, y, Align::Left, Gold, 4);
        drawOutlinedKept(painter, line.name + (winner ? QStringLiteral("  우승!") : QString()), font, list.left() + 80, y,
                     Align::Left, winner ? QColor(255, 160, 120) : Qt::white, 4);
        drawOutlinedKept(painter, QString::number(totals ? line.total : line.score), font, list.right() - 10, y, Align::Right,
                     Gold, 4);
    }
}

void ClassBoard::paintResults(QPainter &painter)
{
    const qreal half = (Table.width() - 30) / 2;
    const QRectF round(Table.left() + 10, Table.top(), half, Table.height() + 40);
    const QRectF overall(round.right() + 10, Table.top(), half, Table.height() + 40);
    paintColumn(painter, round, QStringLiteral("이번 라운드"), m_results.round, false);
    paintColumn(painter, overall, m_results.last ? QStringLiteral("최종 순위") : QStringLiteral("지금까지 합계"),
                m_results.overall, true);
    if (!m_results.news.isEmpty())
        drawOutlinedKept(painter, m_results.news, 17, width() / 2.0, 625, Align::Centre, Pale, 4);
    QList<std::pair<QString, Target>> buttons;
    if (!m_results.last)
        buttons.append({QStringLiteral("다음 라운드"), Target::Next});
    buttons.append({{QStringLiteral("다시"), Target::Again},
                    {QStringLiteral("결과 저장"), Target::Save},
                    {QStringLiteral("닫기"), Target::Close}});
    const qreal left = (width() - buttons.size() * 206 + 16) / 2.0;
    for (int i = 0; i < buttons.size(); ++i)
        paintButton(painter, QRectF(left + i * 206, ButtonsTop, 190, ButtonHeight), buttons[i].first, buttons[i].second);
    paintKeys(painter, m_results.last ? QStringLiteral("R 다시 · S 결과 저장 · Esc 닫기")
                                      : QStringLiteral("Enter 다음 라운드 · R 다시 · S 결과 저장 · Esc 닫기"));
}
