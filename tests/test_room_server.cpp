/*
 * Runs a real server on loopback and speaks to it over HTTP and WebSocket as a phone would. The
 * sockets and the server object live in the test's thread, so waiting is done with qWaitFor or a
 * signal spy, which keep the event loop turning; a plain blocking wait would stall the exchange. A
 * phone has to be open before it speaks and has to join before it taps. The tests look at both
 * ends: what the phone hears, and what the room and the server's signals show the host.
 */
#include "classroom/room.h"
#include "classroom/room_server.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QWebSocket>

namespace {

// A room with code 1234 served on loopback, letting in whom `admit` says.
struct Served
{
    qint64 now = 1'000'000;
    Room room{QStringLiteral("1234"), [this] { return now; }};
    bool admit = true;
    // Declared after the room it refers to, so it is built later and destroyed first. The first
    // lambda reads `admit` at each call, which lets a test change who is let in while the server
    // runs.
    RoomServer server{room, [this](const QHostAddress &) { return admit; }, [this] { return now; }};
    // Listening starts while the struct is being built, so this has to stay below `server`. The
    // value is the real port, which url() and Phone need.
    quint16 port = server.listen(QHostAddress::LocalHost, 0); // a port of the system's choice

    QUrl url(const QString &path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)); }
};

// A phone's WebSocket, with what the PC said to it.
struct Phone
{
    QWebSocket socket;
    QStringList heard;

    explicit Phone(const Served &served)
    {
        // Connected before the socket opens, so that no early message is missed.
        QObject::connect(&socket, &QWebSocket::textMessageReceived, [this](const QString &text) { heard.append(text); });
        socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/ws").arg(served.port)));
    }
    bool open() { return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, 5000); }
    // Sends a text and gives back the newest message once one has arrived, or an empty string if
    // the connection ends or five seconds pass first. The count is taken before sending, so an
    // older message is not mistaken for the answer.
    QString say(const QByteArray &text)
    {
        const int before = heard.size();
        socket.sendTextMessage(QString::fromUtf8(text));
        (void)QTest::qWaitFor([&] { return heard.size() > before || socket.state() != QAbstractSocket::ConnectedState; }, 5000);
        return heard.size() > before ? heard.last() : QString();
    }
    // Also true when the connection was never made, so the tests check open() first.
    bool cutOff() { return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::UnconnectedState; }, 5000); }
};

struct Fetched
{
    // Stays 0 when no HTTP answer came: the missing attribute is an invalid QVariant, which
    // toInt() turns into 0.
    int status = 0;
    QByteArray type;
    QByteArray body;
};

Fetched fetch(const QUrl &url)
{
    QNetworkAccessManager network;
    QNetworkRequest request(url);
    // Shorter than the wait below, so a silent server ends the request as a finished reply with an
    // error.
    request.setTransferTimeout(3000);
    // The manager is the reply's parent. Declared after it, the reply is destroyed first and
    // leaves its parent, so it is not deleted twice.
    std::unique_ptr<QNetworkReply> reply(network.get(request));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, 6000))
        return {};
    return {reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->header(QNetworkRequest::ContentTypeHeader).toByteArray(), reply->readAll()};
}

} // namespace

class TestRoomServer : public QObject
{
    Q_OBJECT

private slots:
    void servesThePageFromItsResourcesOnly_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("holding");
        QTest::newRow("the page") << "/" << 200 << QByteArray("방 번호");
        QTest::newRow("the page with its room") << "/?room=1234" << 200 << QByteArray("phone.js");
        QTest::newRow("its script") << "/phone.js" << 200 << QByteArray("WebSocket");
        QTest::newRow("its style") << "/phone.css" << 200 << QByteArray("#01cc00");
        QTest::newRow("nothing else") << "/Kestrel.QVD" << 404 << QByteArray();
        QTest::newRow("not up the folders") << "/../../etc/passwd" << 404 << QByteArray();
        QTest::newRow("not a resource's own path") << "/phone/index.html" << 404 << QByteArray();
    }
    void servesThePageFromItsResourcesOnly()
    {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QByteArray, holding);
        Served served;
        QVERIFY(served.port != 0);
        const Fetched got = fetch(served.url(path));
        QCOMPARE(got.status, status);
        QVERIFY(got.body.contains(holding));
        // The page holds Korean text, which a browser may garble when the content type does not
        // name its encoding.
        if (status == 200)
            QVERIFY(got.type.endsWith("charset=utf-8"));
    }

    // An address outside the room gets nothing: no page, no answer at all.
    void refusesWhomTheRoomDoesNotAdmit()
    {
        Served served;
        served.admit = false;
        const Fetched got = fetch(served.url("/"));
        QCOMPARE(got.status, 0);
        QVERIFY(got.body.isEmpty());
        // The same server now answers on the same port, so the silence before came from `admit`
        // and not from a server that was down.
        served.admit = true;
        QCOMPARE(fetch(served.url("/")).status, 200);
    }

    void theNextPortWhenItsOwnIsTaken()
    {
        QTcpServer other;
        QVERIFY(other.listen(QHostAddress::LocalHost));
        Served served;
        // Served already listens on a port of its own; this second call asks for the taken one.
        // With 50000 taken the answer has to be 50001. The sum is an int, so the cast gives
        // QCOMPARE two values of one type.
        QCOMPARE(served.server.listen(QHostAddress::LocalHost, other.serverPort()), quint16(other.serverPort() + 1));
    }

    void aPhoneJoinsAndItsTapsReachTheHost()
    {
        Served served;
        QSignalSpy taken(&served.server, &RoomServer::seatTaken);
        QSignalSpy tapped(&served.server, &RoomServer::tapped);
        Phone phone(served);
        QVERIFY(phone.open());
        QCOMPARE(phone.say("{\"k\":\"join\",\"room\":\"4321\",\"name\":\"하은\"}"), "{\"k\":\"refused\",\"why\":\"code\"}");
        const QString joined = phone.say("{\"k\":\"join\",\"room\":\"1234\",\"name\":\"하은\"}");
        QVERIFY2(joined.startsWith("{\"k\":\"joined\",\"seat\":1,\"token\":\""), qPrintable(joined));
        QCOMPARE(taken.size(), 1);
        phone.socket.sendTextMessage("{\"k\":\"tap\",\"word\":2}");
        QVERIFY(tapped.wait(5000));
        // Seat 1, word 2. The tap message names only the word; the server adds the seat from the
        // connection it came in on.
        QCOMPARE(tapped.first(), (QVariantList{1, 2}));
    }

    // Anything that is no message of ours, or a tap before a seat, cuts the phone off.
    void cutsOffWhatIsNoMessageOfOurs_data()
    {
        QTest::addColumn<QByteArray>("said");
        QTest::newRow("not JSON") << QByteArray("hello");
        QTest::newRow("an unknown kind") << QByteArray("{\"k\":\"score\",\"points\":1000}");
        QTest::newRow("a tap before a seat") << QByteArray("{\"k\":\"tap\",\"word\":0}");
        QTest::newRow("oversized") << QByteArray(2000, ' ');
    }
    void cutsOffWhatIsNoMessageOfOurs()
    {
        QFETCH(QByteArray, said);
        Served served;
        Phone phone(served);
        QVERIFY(phone.open());
        phone.socket.sendTextMessage(QString::fromUtf8(said));
        QVERIFY(phone.cutOff());
    }

    void tooManyMessagesInASecondCutThePhoneOff()
    {
        Served served;
        QSignalSpy left(&served.server, &RoomServer::seatLeft);
        Phone phone(served);
        QVERIFY(phone.open());
        QVERIFY(!phone.say("{\"k\":\"join\",\"room\":\"1234\",\"name\":\"하은\"}").isEmpty());
        // Served's clock stands still, so these messages fall in one second however slow the
        // machine is. Counting from 0 with <= sends one more than MaxMessagesPerSecond, enough to
        // pass the limit whether or not the join counts.
        for (int i = 0; i <= phone_protocol::MaxMessagesPerSecond; ++i)
            phone.socket.sendTextMessage("{\"k\":\"tap\",\"word\":0}");
        QVERIFY(phone.cutOff());
        // Messages already sent behind the one that passed the limit must not report the seat as
        // left again.
        QCOMPARE(left.size(), 1);
        QVERIFY(served.room.seat(1) && !served.room.seat(1)->connected); // kept for it to come back
    }

    // A phone that reloads comes back to its seat with its token; the old connection is let go.
    void aPhoneComesBackToItsSeat()
    {
        Served served;
        Phone first(served);
        QVERIFY(first.open());
        const QString joined = first.say("{\"k\":\"join\",\"room\":\"1234\",\"name\":\"하은\"}");
        // Cut at the quotation marks, piece 1 is k, 3 is joined, 5 is seat, 7 is token and 9 is
        // the token's value. A new text field before the token would shift these numbers.
        const QString token = joined.section(u'"', 9, 9);
        QCOMPARE(token.size(), 32);
        Phone again(served);
        QVERIFY(again.open());
        const QString back = again.say(QStringLiteral("{\"k\":\"join\",\"room\":\"1234\",\"name\":\"\",\"token\":\"%1\"}").arg(token).toUtf8());
        QVERIFY2(back.startsWith("{\"k\":\"joined\",\"seat\":1,"), qPrintable(back));
        // The first phone never closed its connection, so the token takes over a seat that is
        // still connected. This happens when a reloaded page connects before the end of its old
        // connection is noticed.
        QVERIFY(first.cutOff());
        QCOMPARE(served.room.seats().size(), 1);
    }

    void theTeacherTakesASeatAway()
    {
        Served served;
        Phone phone(served);
        QVERIFY(phone.open());
        QVERIFY(!phone.say("{\"k\":\"join\",\"room\":\"1234\",\"name\":\"하은\"}").isEmpty());
        served.server.cutOff(1);
        QVERIFY(phone.cutOff());
        // The message has to go out before the connection closes; it is then already in `heard`
        // when the phone sees the end. It lets a phone tell being removed from losing its
        // connection.
        QCOMPARE(phone.heard.last(), "{\"k\":\"removed\"}");
        QVERIFY(served.room.seats().isEmpty());
    }

    void closingStopsListening()
    {
        Served served;
        served.server.close();
        QTcpSocket knock;
        // While a socket listens, the system completes a connection by itself, even before the
        // program accepts it. A failed connection therefore shows that the listening socket is
        // gone, not merely that the server no longer answers.
        knock.connectToHost(QHostAddress::LocalHost, served.port);
        QVERIFY(!knock.waitForConnected(2000));
    }
};

// The sockets and waits here need the event loop of a QCoreApplication, but no windows.
QTEST_GUILESS_MAIN(TestRoomServer)
#include "test_room_server.moc"
