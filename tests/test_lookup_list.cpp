#include "bible/bible_index.h"
#include "editor/lookup_results_model.h"
#include "game_fixture.h"

#include <QCoreApplication>
#include <QFont>
#include <QTest>

namespace {

// "가나 [다라]": the text and the spans of what is in brackets.
Excerpt parsed(const QString &marked)
{
    Excerpt e;
    for (const QChar c : marked) {
        if (c == u'[')
            e.found.append({e.text.size(), 0});
        else if (c == u']')
            e.found.last().length = e.text.size() - e.found.last().start;
        else
            e.text.append(c);
    }
    return e;
}

QString marked(const Excerpt &e)
{
    QString text = e.text;
    for (qsizetype i = e.found.size() - 1; i >= 0; --i) {
        text.insert(e.found[i].start + e.found[i].length, u']');
        text.insert(e.found[i].start, u'[');
    }
    return text;
}

} // namespace

// The lookup's results list, as its model gives it to the view.
class TestLookupList : public QObject
{
    Q_OBJECT

    std::shared_ptr<const bible::BibleIndex> m_bible;

private slots:
    void initTestCase()
    {
        const bible::Loaded loaded = bible::loadBible(QCoreApplication::applicationDirPath());
        QVERIFY2(loaded.bible, qPrintable(loaded.problem));
        m_bible = loaded.bible;
    }

    // The words found stay in sight: the whole verse when the first of them
    // ends within the room, else from the verse word that holds it, or from
    // earlier when the rest of the verse is short; "…" where it is cut.
    void theTextShownHoldsTheFirstWordFound_data()
    {
        QTest::addColumn<QString>("verse");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("shown");
        QTest::newRow("fits whole") << "가나 [다라] 마바" << 10 << "가나 [다라] 마바";
        QTest::newRow("the first found ends within the room")
            << "가나다 라마 [바사] 아자차카타파하" << 9 << "가나다 라마 [바사] 아자차카타파하";
        QTest::newRow("cut before the verse word holding it")
            << "가나다 라마바 사아 자[차카] 타파하 가나다 라마바 [사아]자" << 8 << "…자[차카] 타파하 가나다 라마바 [사아]자";
        QTest::newRow("a short rest: from an earlier word") << "가나다 라마바 사아 자차 [카타]" << 8 << "…자차 [카타]";
        QTest::newRow("nothing found") << "가나다 라마바 사아 자차 카타" << 5 << "가나다 라마바 사아 자차 카타";
    }
    void theTextShownHoldsTheFirstWordFound()
    {
        QFETCH(QString, verse);
        QFETCH(int, room);
        QFETCH(QString, shown);
        const Excerpt v = parsed(verse);
        QCOMPARE(marked(excerpt(v.text, v.found, room)), shown);
    }

    // A row: the short reference, the part of the text with the words found,
    // the tiles or, for a verse the game cannot show whole, a plain "너무 김"
    // in red with the reason as its tip. Near matches say so.
    void aRowShowsTheWholeShortReferenceTheWordsFoundAndWhetherItFits()
    {
        const FixedMeasurer measurer;
        LookupResultsModel model(measurer, nullptr);
        const bible::LookupAnswer words = bible::lookup(*m_bible, QStringLiteral("아브람아 두려워 말라"));
        const bible::LookupAnswer tooLong = bible::lookup(*m_bible, QStringLiteral("렘 32:3"));
        QVERIFY(!words.entries.isEmpty() && !tooLong.entries.isEmpty());
        model.setEntries({words.entries.first(), tooLong.entries.first()}, QStringLiteral("찾는 낱말 3개 중 2개만 들어 있습니다"));
        model.setExcerptLength(14);
        const auto shown = [&](int row, int column, int role = Qt::DisplayRole) { return model.index(row, column).data(role); };

        QCOMPARE(shown(0, LookupResultsModel::Reference).toString(), "창 15:1");
        QVERIFY(marked(model.excerpt(0)).startsWith("…[아브람아] [두려워] [말라]"));
        QCOMPARE(shown(0, LookupResultsModel::Text).toString(), model.excerpt(0).text);
        QCOMPARE(shown(0, LookupResultsModel::Tiles).toString(), QString::number(words.entries.first().tiles));
        QVERIFY(!shown(0, LookupResultsModel::Tiles, Qt::ForegroundRole).isValid());

        QCOMPARE(shown(1, LookupResultsModel::Reference).toString(), "렘 32:3");
        QCOMPARE(shown(1, LookupResultsModel::Tiles).toString(), "너무 김");
        QCOMPARE(shown(1, LookupResultsModel::Tiles, Qt::ForegroundRole).value<QBrush>().color(), QColor(200, 0, 0));
        QVERIFY(shown(1, LookupResultsModel::Text, Qt::ToolTipRole).toString().contains("50개를 넘어"));

        QVERIFY(shown(0, LookupResultsModel::Text, Qt::ToolTipRole).toString().contains("3개 중 2개만"));
        QVERIFY(shown(0, LookupResultsModel::Reference, Qt::FontRole).value<QFont>().italic());
        model.setEntries({words.entries.first()});
        QVERIFY(!shown(0, LookupResultsModel::Reference, Qt::FontRole).isValid());
    }
};

QTEST_MAIN(TestLookupList)
#include "test_lookup_list.moc"
