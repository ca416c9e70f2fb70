/*
 * Checks who gets a seat in a classroom room, under which name, and when a seat or a shut-out
 * ends, with no network and no real waiting. The room asks a function for the time, so a test adds
 * milliseconds to `now` and calls again. Joining answers with a refusal and a seat number; seat()
 * then looks that number up and gives null once the seat is gone.
 */
#include "classroom/room.h"

#include <QTest>

Q_DECLARE_METATYPE(Room::Refusal)

namespace {

// A room with code 1234 on a clock the test moves.
struct ClassRoom
{
    qint64 now = 1'000'000;
    // Declared after `now`, so the clock has a value before the room can ask for it. The lambda
    // holds this object's address: in a copied ClassRoom the room would still read the old
    // object's `now`.
    Room room{QStringLiteral("1234"), [this] { return now; }};

    Room::Joined join(const QString &name, const QString &address = QStringLiteral("192.168.0.20"))
    {
        return room.join(address, QStringLiteral("1234"), name);
    }
};

} // namespace

class TestRoom : public QObject
{
    Q_OBJECT

private slots:
    void takesANameAsAChildWouldTypeIt_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept"); // empty: refused
        QTest::newRow("a name") << "하은" << "하은";
        QTest::newRow("blanks around it") << "  하은 \t" << "하은";
        QTest::newRow("ten characters") << "가나다라마바사아자차" << "가나다라마바사아자차";
        QTest::newRow("eleven") << "가나다라마바사아자차카" << "";
        // Nine Korean letters and one emoji are ten characters but eleven UTF-16 units, so a limit
        // on QString::size() would wrongly refuse this name.
        QTest::newRow("ten with an emoji, two units of text") << "가나다라마바사아자😀" << "가나다라마바사아자😀";
        QTest::newRow("only blanks") << "   " << "";
        QTest::newRow("nothing") << "" << "";
        QTest::newRow("a control character") << "하\u0007은" << "";
        // U+202E is a format character, not a control character, so a check for control characters
        // alone would let it through.
        QTest::newRow("a hidden direction mark") << "하\u202e은" << "";
        QTest::newRow("markup stays text") << "<b>하은</b>" << "<b>하은</b>";
    }
    void takesANameAsAChildWouldTypeIt()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QCOMPARE(Room::fittedName(typed), kept);
        ClassRoom c;
        const Room::Joined joined = c.join(typed);
        QCOMPARE(joined.refusal, kept.isEmpty() ? Room::Refusal::BadName : Room::Refusal::None);
        if (!kept.isEmpty())
            QCOMPARE(c.room.seat(joined.seat)->name, kept);
    }

    void aNameIsTakenOnce()
    {
        ClassRoom c;
        QCOMPARE(c.join("Joy").refusal, Room::Refusal::None);
        // Differs from "Joy" in case and by a trailing blank, so names are compared trimmed and
        // without regard to case.
        QCOMPARE(c.join("joy ").refusal, Room::Refusal::NameTaken);
        QCOMPARE(c.join("하은").refusal, Room::Refusal::None);
    }

    // Four wrong codes are told; the fifth shuts that address out for a minute.
    void wrongCodesShutTheAddressOut()
    {
        ClassRoom c;
        const QString phone = QStringLiteral("192.168.0.31");
        for (int i = 0; i < Room::WrongCodesAllowed; ++i)
            QCOMPARE(c.room.join(phone, "4321", "하은").refusal, Room::Refusal::WrongCode);
        QCOMPARE(c.room.join(phone, "4321", "하은").refusal, Room::Refusal::ShutOut);
        QCOMPARE(c.room.join(phone, "1234", "하은").refusal, Room::Refusal::ShutOut); // the right code too
        QCOMPARE(c.join("하은", "192.168.0.32").refusal, Room::Refusal::None); // another phone
        // Both sides of the edge: one millisecond short of ShutOutMs is still shut out, exactly
        // ShutOutMs is not. The tries refused in between do not lengthen the time. The name is now
        // 민준 because the other phone holds 하은.
        c.now += Room::ShutOutMs - 1;
        QCOMPARE(c.room.join(phone, "1234", "민준").refusal, Room::Refusal::ShutOut);
        c.now += 1;
        QCOMPARE(c.room.join(phone, "1234", "민준").refusal, Room::Refusal::None);
        QCOMPARE(c.room.join(phone, "4321", "x").refusal, Room::Refusal::WrongCode); // counted anew
    }

    void aHundredPhonesAtMost()
    {
        ClassRoom c;
        for (int i = 0; i < Room::MaxSeats; ++i)
            QCOMPARE(c.join(QString::number(i)).refusal, Room::Refusal::None);
        QCOMPARE(c.join("하나 더").refusal, Room::Refusal::Full);
        c.room.remove(c.room.seats().first().id);
        QCOMPARE(c.join("하나 더").refusal, Room::Refusal::None);
    }

    // A phone that drops comes back to its seat with its token within the
    // minute; after it, the seat is gone and its name free again.
    void aSeatIsKeptForAMinute()
    {
        ClassRoom c;
        const int seat = c.join("하은").seat;
        const QString token = c.room.seat(seat)->token;
        QCOMPARE(token.size(), 32);
        c.room.leave(seat);
        c.now += Room::SeatKeptMs;
        // Exactly SeatKeptMs after leaving is still in time. The address is a new one and no name
        // is given, so the token alone finds the seat.
        const Room::Joined back = c.room.join("192.168.0.99", "1234", "", token);
        QCOMPARE(back.refusal, Room::Refusal::None);
        QCOMPARE(back.seat, seat);
        QVERIFY(c.room.seat(seat)->connected);

        c.room.leave(seat);
        c.now += Room::SeatKeptMs + 1;
        QCOMPARE(c.room.join("192.168.0.99", "1234", "", token).refusal, Room::Refusal::BadName); // a new seat needs a name
        // No event loop runs between these calls, so the seat cannot end by a timer: the room has
        // to compare clock readings when it is called.
        QVERIFY(!c.room.seat(seat));
        QCOMPARE(c.join("하은").refusal, Room::Refusal::None);
    }

    void aRemovedSeatsTokenBringsNothingBack()
    {
        ClassRoom c;
        const int seat = c.join("하은").seat;
        const QString token = c.room.seat(seat)->token;
        c.room.remove(seat);
        // The name is free at once after a removal, and a token that fits no seat is no reason to
        // refuse. The child gets a new seat number, so whatever still holds the old number does
        // not reach the new seat.
        const Room::Joined again = c.room.join("192.168.0.20", "1234", "하은", token);
        QCOMPARE(again.refusal, Room::Refusal::None);
        QVERIFY(again.seat != seat);
    }

    void aChildJoiningDuringARoundPlaysTheNext()
    {
        ClassRoom c;
        const int early = c.join("하은").seat;
        c.room.setRoundRunning(true);
        const int late = c.join("민준").seat;
        QVERIFY(!c.room.seat(early)->waiting);
        QVERIFY(c.room.seat(late)->waiting);
        // Ending the round clears the flag on seats already taken, so the late child need not join
        // again.
        c.room.setRoundRunning(false);
        QVERIFY(!c.room.seat(late)->waiting);
    }

    void aCodeIsFourDigits()
    {
        // One draw could pass by luck. If numbers from 0 to 9999 were written without leading
        // zeros, one in ten would be too short (42 for 0042), and fifty draws would almost surely
        // meet one.
        for (int i = 0; i < 50; ++i) {
            const QString code = Room::newCode();
            QCOMPARE(code.size(), 4);
            QVERIFY(std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); }));
        }
    }
};

QTEST_GUILESS_MAIN(TestRoom)
#include "test_room.moc"
