#include "Vantor/drivers/packageturn.h"

#include <QtTest/QtTest>

// A link as the turn sees it: counts the calls that hand it the turn.
class TurnLink : public QObject
{
    Q_OBJECT
public:
    int calls = 0;
public slots:
    void takeTurn() { ++calls; }
};

// Who holds the turn, who is called when it passes, and that a package in
// the server's hands holds it until Done.
class tst_PackageTurn : public QObject
{
    Q_OBJECT
private slots:
    void passesInOrder()
    {
        PackageTurn turn;
        TurnLink a, b, c;
        QVERIFY(turn.Take(&a));
        QVERIFY(turn.Take(&a)); // already its own
        QVERIFY(!turn.Take(&b));
        QVERIFY(!turn.Take(&c));
        QVERIFY(!turn.Take(&b)); // waits once
        turn.Give(&a);
        QVERIFY(turn.Holds(&b));
        QVERIFY(!turn.Holds(&a));
        QTRY_COMPARE(b.calls, 1);
        QCOMPARE(c.calls, 0);
        turn.Give(&b);
        QVERIFY(turn.Holds(&c));
        QTRY_COMPARE(c.calls, 1);
        turn.Give(&c);
        QVERIFY(turn.Take(&a)); // free again, nobody waits
        QCOMPARE(b.calls, 1);
    }

    // A waiting link that goes away leaves the line and is never called.
    void waitingLinkLeaves()
    {
        PackageTurn turn;
        TurnLink a, c;
        auto *b = new TurnLink;
        QVERIFY(turn.Take(&a));
        QVERIFY(!turn.Take(b));
        QVERIFY(!turn.Take(&c));
        turn.Give(b);
        delete b;
        turn.Give(&a);
        QVERIFY(turn.Holds(&c));
        QTRY_COMPARE(c.calls, 1);
    }

    // Handed to the server, the package keeps everyone waiting until Done;
    // a new link does not jump the line.
    void handedPackageHoldsTheTurn()
    {
        PackageTurn turn;
        TurnLink a, b, c;
        QVERIFY(turn.Take(&a));
        QVERIFY(!turn.Take(&b));
        turn.Hand(&a);
        QVERIFY(!turn.Holds(&a));
        QVERIFY(!turn.Holds(&b));
        QVERIFY(!turn.Take(&c));
        turn.Give(&a); // the link closes after sending: changes nothing
        QTest::qWait(20);
        QCOMPARE(b.calls, 0);
        turn.Done();
        QVERIFY(turn.Holds(&b));
        QTRY_COMPARE(b.calls, 1);
        QCOMPARE(c.calls, 0);
    }

    // Hand from a link that does not hold the turn changes nothing.
    void handWithoutTheTurn()
    {
        PackageTurn turn;
        TurnLink a, b;
        turn.Hand(&a);
        QVERIFY(turn.Take(&b));
        turn.Hand(&a);
        QVERIFY(turn.Holds(&b));
    }
};

QTEST_MAIN(tst_PackageTurn)
#include "tst_packageturn.moc"
