/*
 * Checks how frames from phones are parsed, how two answers are written and how many messages a
 * second may bring. The parsing test is table-driven: each row pairs a raw frame with a one-line
 * text of the message expected from it, and an empty text stands for a refusal. The slot turns
 * what the parser returns into the same kind of text, so a single comparison covers the kind and
 * its fields.
 */
#include "classroom/phone_protocol.h"

#include <QTest>

using namespace phone_protocol;

class TestPhoneProtocol : public QObject
{
    Q_OBJECT

private slots:
    void readsOnlyOurMessages_data()
    {
        QTest::addColumn<QByteArray>("frame");
        QTest::addColumn<QString>("read"); // "join room name token", "tap word", "miss", or empty: none

        // The expected text ends in a space because the fields are joined by spaces and the absent
        // token reads as an empty string.
        QTest::newRow("join") << QByteArray("{\"k\":\"join\",\"room\":\"0042\",\"name\":\"하은\"}") << "join 0042 하은 ";
        QTest::newRow("join with a token") << QByteArray("{\"k\":\"join\",\"room\":\"1234\",\"name\":\"\",\"token\":\"ab12\"}")
                                           << "join 1234  ab12";
        QTest::newRow("tap") << QByteArray("{\"k\":\"tap\",\"word\":3}") << "tap 3";
        QTest::newRow("miss") << QByteArray("{\"k\":\"miss\"}") << "miss";
        // A key that belongs to another kind refuses the whole frame; it is not just ignored.
        QTest::newRow("a miss that names a word") << QByteArray("{\"k\":\"miss\",\"word\":3}") << "";
        QTest::newRow("a room code of three digits") << QByteArray("{\"k\":\"join\",\"room\":\"123\",\"name\":\"a\"}") << "";
        QTest::newRow("a room code with letters") << QByteArray("{\"k\":\"join\",\"room\":\"12a4\",\"name\":\"a\"}") << "";
        // The code has to be a JSON string: as a number, 0042 could not keep its leading zeros.
        QTest::newRow("a room code as a number") << QByteArray("{\"k\":\"join\",\"room\":1234,\"name\":\"a\"}") << "";
        QTest::newRow("a name too long to be one") << QByteArray("{\"k\":\"join\",\"room\":\"1234\",\"name\":\"" + QByteArray(41, 'a') + "\"}") << "";
        QTest::newRow("a token that is no token") << QByteArray("{\"k\":\"join\",\"room\":\"1234\",\"name\":\"a\",\"token\":\"../x\"}") << "";
        QTest::newRow("a token with a letter past ASCII") << QByteArray("{\"k\":\"join\",\"room\":\"1234\",\"name\":\"a\",\"token\":\"ab한\"}") << "";
        QTest::newRow("a key of no message") << QByteArray("{\"k\":\"tap\",\"word\":3,\"score\":500}") << "";
        QTest::newRow("a word past the tiles") << QByteArray("{\"k\":\"tap\",\"word\":50}") << "";
        QTest::newRow("a word below them") << QByteArray("{\"k\":\"tap\",\"word\":-1}") << "";
        // 2.5 must be refused, not cut down to tile 2.
        QTest::newRow("half a word") << QByteArray("{\"k\":\"tap\",\"word\":2.5}") << "";
        QTest::newRow("a tap without a word") << QByteArray("{\"k\":\"tap\"}") << "";
        QTest::newRow("an unknown kind") << QByteArray("{\"k\":\"score\",\"points\":9999}") << "";
        QTest::newRow("no kind") << QByteArray("{\"room\":\"1234\"}") << "";
        QTest::newRow("not an object") << QByteArray("[\"join\"]") << "";
        QTest::newRow("not JSON") << QByteArray("join 1234") << "";
        QTest::newRow("empty") << QByteArray() << "";
        // A tap but for its size: blanks are JSON too.
        QTest::newRow("oversized") << QByteArray("{\"k\":\"tap\",\"word\":1" + QByteArray(MaxMessageBytes, ' ') + "}") << "";
        // The text around the blanks is 20 bytes, 19 before and the closing brace after, so this
        // frame is exactly MaxMessageBytes long and the one above is 20 bytes over.
        QTest::newRow("just in size") << QByteArray("{\"k\":\"tap\",\"word\":1" + QByteArray(MaxMessageBytes - 20, ' ') + "}") << "tap 1";
    }
    void readsOnlyOurMessages()
    {
        QFETCH(QByteArray, frame);
        QFETCH(QString, read);
        // The qualified name is needed: the local QString read hides the function.
        const std::optional<Message> message = phone_protocol::read(frame);
        QString got;
        if (message) {
            if (const Join *join = std::get_if<Join>(&*message))
                got = QStringList{"join", join->room, join->name, join->token}.join(u' ');
            else if (const Tap *tap = std::get_if<Tap>(&*message))
                got = QStringLiteral("tap %1").arg(tap->word);
            else
                got = QStringLiteral("miss");
        }
        // A refused frame leaves got null, which QString compares as equal to the empty text of
        // its row.
        QCOMPARE(got, read);
    }

    void theAnswersAreJson()
    {
        // Compared byte for byte, so the order of the keys and the lack of blanks count too.
        QCOMPARE(joined(3, "ab", true), QByteArray("{\"k\":\"joined\",\"seat\":3,\"token\":\"ab\",\"waiting\":true}"));
        QCOMPARE(refused(Room::Refusal::NameTaken), QByteArray("{\"k\":\"refused\",\"why\":\"taken\"}"));
    }

    // Twenty messages in any one second; the next second allows twenty again.
    void limitsTheMessagesOfASecond()
    {
        // The time is passed in, in milliseconds, so the test need not wait: the messages start at
        // 10,000, one at 10,999 is still refused, and 11,000 is a full second after the first.
        RateLimit limit;
        for (int i = 0; i < MaxMessagesPerSecond; ++i)
            QVERIFY(limit.allow(10'000 + i));
        QVERIFY(!limit.allow(10'999));
        QVERIFY(limit.allow(11'000));
    }
};

QTEST_GUILESS_MAIN(TestPhoneProtocol)
#include "test_phone_protocol.moc"
