/*
 * Checks the history of opened pages: inserting, stepping back and forward, and the limit on its
 * length. The walk slot replays a list of steps on a new history and compares the order, the
 * current page and the two step flags.
 */
#include "Vantor/core/hmiopenlist.h"

#include <QtTest>

namespace
{
GV_OPEN_WIN page(const QString &name)
{
    return GV_OPEN_WIN{name, QDateTime::currentDateTime()};
}

// Reads the records from the oldest position to the newest, whatever the current position is.
QStringList names(const CHMIOpenList &list)
{
    QStringList out;
    for (unsigned long i = 0; i < list.Count(); ++i)
        out << list.At(i)->m_strName;
    return out;
}
}

class TestHMIOpenList : public QObject
{
    Q_OBJECT

private slots:
    void emptyHistory();
    void walk_data();
    void walk();
    void keepsFiftyRecords();
};

void TestHMIOpenList::emptyHistory()
{
    CHMIOpenList list;
    QVERIFY(!list.IsNextPossible());
    QVERIFY(!list.IsPreviousPossible());
    // With no records the getters still return a record, one whose name is null.
    QVERIFY(list.GetCurrentOpenFile().m_strName.isNull());
    QVERIFY(list.GetPreviousOpenFile().m_strName.isNull());
    QVERIFY(list.GetNextOpenFile().m_strName.isNull());
}

void TestHMIOpenList::walk_data()
{
    // Steps: a name inserts it, "<" goes back, ">" goes forward.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<QString>("current");
    QTest::addColumn<bool>("previous");
    QTest::addColumn<bool>("next");
    QTest::newRow("three pages") << QStringList{"A", "B", "C"} << QStringList{"A", "B", "C"}
                                 << "C" << true << false;
    // Two steps back from C stand on A. D goes in directly behind A, and B and C are kept after
    // it, so both directions remain open.
    QTest::newRow("back to A, open D") << QStringList{"A", "B", "C", "<", "<", "D"}
                                       << QStringList{"A", "D", "B", "C"} << "D" << true << true;
    // The second step back finds nothing before A, and the third changes nothing either.
    QTest::newRow("back stops at the first") << QStringList{"A", "B", "<", "<", "<"}
                                             << QStringList{"A", "B"} << "A" << false << true;
    QTest::newRow("forward stops at the last") << QStringList{"A", "B", "<", ">", ">"}
                                               << QStringList{"A", "B"} << "B" << true << false;
    QTest::newRow("one page") << QStringList{"A"} << QStringList{"A"} << "A" << false << false;
}

void TestHMIOpenList::walk()
{
    QFETCH(QStringList, steps);
    CHMIOpenList list;
    for (const QString &step : steps) {
        if (step == "<")
            list.GetPreviousOpenFile();
        else if (step == ">")
            list.GetNextOpenFile();
        else
            list.InsertOpenFile(page(step));
    }
    QTEST(names(list), "order");
    QTEST(list.GetCurrentOpenFile().m_strName, "current");
    QTEST(list.IsPreviousPossible(), "previous");
    QTEST(list.IsNextPossible(), "next");
}

void TestHMIOpenList::keepsFiftyRecords()
{
    CHMIOpenList list;
    // One page more than fits: P1 is dropped, P2 moves to index 0, and the current position is 49,
    // the last of fifty counted from zero.
    for (int i = 1; i <= 51; ++i)
        list.InsertOpenFile(page(QString("P%1").arg(i)));
    QCOMPARE(list.Count(), 50ul);
    QCOMPARE(list.At(0)->m_strName, QString("P2"));
    QCOMPARE(list.GetCurrentOpenFile().m_strName, QString("P51"));
    QCOMPARE(list.CurrentPos(), 49ul);
}

QTEST_MAIN(TestHMIOpenList)
#include "tst_hmiopenlist.moc"
