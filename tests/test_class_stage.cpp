#include "classroom/class_room.h"
#include "game/frm_main.h"
#include "game/widgets/class_board.h"
#include "game_window_fixture.h"
#include "verses/app_state.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

namespace {

bool answer(const QString &button)
{
    QMessageBox *box = shownWindow<QMessageBox>();
    if (!box)
        return false;
    for (QAbstractButton *b : box->buttons())
        if (b->text() == button) {
            b->click();
            return true;
        }
    return false;
}

bool listening(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(2000);
}

} // namespace

class TestClassStage : public QObject, GameWindowFixture
{
    Q_OBJECT

    ClassRoom *room() const { return m_window->findChild<ClassRoom *>(QStringLiteral("ClassRoom")); }
    ClassBoard *board() const { return m_window->findChild<ClassBoard *>(QStringLiteral("ClassBoard")); }

private slots:
    void initTestCase() { keepSettingsApart(); }

    void init()
    {
        showGameWindow();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        while (QMessageBox *box = shownWindow<QMessageBox>())
            box->close();
        m_window.reset();
    }

    // H opens the room, whose server listens only until it closes; a round
    // asks before the window or Esc cuts the class's phones off.
    void theRoomListensWhileOpenAndARoundAsksBeforeItEnds()
    {
        QVERIFY(!room());
        QTest::keyClick(m_window.get(), Qt::Key_H);
        QVERIFY(room());
        QVERIFY(board()->isVisible());
        QCOMPARE(board()->title(), QStringLiteral("휴대폰으로 함께"));
        const quint16 port = room()->port();
        QVERIFY(port >= RoomServer::FirstPort);
        QVERIFY(listening(port));
        QCOMPARE(room()->pageUrl(true), room()->pageUrl(false) + QStringLiteral("?room=") + room()->code());

        // No phone yet: nothing starts, and the teacher is told.
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QVERIFY(shownWindow<QMessageBox>());
        QCOMPARE(shownWindow<QMessageBox>()->text(), QStringLiteral("먼저 휴대폰으로 들어오세요"));
        shownWindow<QMessageBox>()->close();
        QCOMPARE(room()->rounds().phase(), ClassRounds::Phase::Lobby);

        QWebSocket phone;
        phone.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
        QTRY_VERIFY(phone.state() == QAbstractSocket::ConnectedState);
        phone.sendTextMessage(QStringLiteral("{\"k\":\"join\",\"room\":\"%1\",\"name\":\"하은\"}").arg(room()->code()));
        QTRY_COMPARE(room()->seats().size(), 1);
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QCOMPARE(room()->rounds().phase(), ClassRounds::Phase::Round);
        QCOMPARE(board()->title(), QStringLiteral("1 / 1 라운드"));
        QCOMPARE(m_window->rules().Game_State, QStringLiteral("no")); // the window's own game stays as it was

        // A tap at a word this phone was never shown: no page of ours sends it, so the connection is closed.
        QWebSocket stranger;
        stranger.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(port)));
        QTRY_VERIFY(stranger.state() == QAbstractSocket::ConnectedState);
        stranger.sendTextMessage(QStringLiteral("{\"k\":\"join\",\"room\":\"%1\",\"name\":\"민준\"}").arg(room()->code()));
        QTRY_COMPARE(room()->seats().size(), 2);
        phone.sendTextMessage(QStringLiteral("{\"k\":\"tap\",\"word\":49}"));
        QTRY_VERIFY(phone.state() == QAbstractSocket::UnconnectedState);
        QCOMPARE(stranger.state(), QAbstractSocket::ConnectedState);
        QCOMPARE(room()->seats().size(), 2); // its seat is kept, as for a phone that went

        m_window->close();
        QVERIFY(m_window->isVisible());
        QVERIFY(answer(QStringLiteral("계속하기")));
        QCOMPARE(room()->rounds().phase(), ClassRounds::Phase::Round);

        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QCOMPARE(shownWindow<QMessageBox>()->text(), QStringLiteral("이 라운드를 지금 끝낼까요?"));
        QVERIFY(answer(QStringLiteral("끝내기")));
        QCOMPARE(room()->rounds().phase(), ClassRounds::Phase::Over);
        QCOMPARE(board()->title(), QStringLiteral("최종 결과"));

        QTest::keyClick(m_window.get(), Qt::Key_Escape);
        QVERIFY(!room());
        QVERIFY(!board()->isVisible());
        QVERIFY(!listening(port));
        QTRY_VERIFY(stranger.state() == QAbstractSocket::UnconnectedState);
    }

    // During a game the room does not open; the window's keys are the game's again once it closed.
    void theRoomOpensOnlyBetweenGames()
    {
        QTest::keyClick(m_window.get(), Qt::Key_1);
        QTest::keyClick(m_window.get(), Qt::Key_Return);
        QCOMPARE(m_window->rules().Game_State, QStringLiteral("ing"));
        QTest::keyClick(m_window.get(), Qt::Key_H);
        QVERIFY(!room());
    }
};

QTEST_MAIN(TestClassStage)
#include "test_class_stage.moc"
