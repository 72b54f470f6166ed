#include "kernel/model/gvbroadcaster.h"
#include "kernel/model/gvhint.h"

#include <QtTest/QtTest>

class tst_GVBroadcaster : public QObject
{
    Q_OBJECT

private slots:
    void broadcastInRegistrationOrder();
    void listenerGoesAway();
    void broadcasterGoesAway();
    void listenerLeavesDuringBroadcast();
};

class Recorder : public CGVListener
{
public:
    Recorder(QStringList* log, const QString& name) : m_pLog(log), m_strName(name) {}
    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override
    {
        QString what = QString::number(hint.GetKind());
        if (hint.IsA(&CGVSimpleHint::CreateType))
            what = QStringLiteral("id%1").arg(static_cast<const CGVSimpleHint&>(hint).GetId());
        m_pLog->append(m_strName + QLatin1Char(':') + what);
        if (m_bLeaveOnNotify)
            EndListening(b);
    }
    QStringList* m_pLog;
    QString m_strName;
    bool m_bLeaveOnNotify = false;
};

void tst_GVBroadcaster::broadcastInRegistrationOrder()
{
    QStringList log;
    CGVBroadcaster b;
    Recorder one(&log, "one"), two(&log, "two");
    QVERIFY(!b.HasListeners());
    QCOMPARE(two.StartListening(b), 1);
    QCOMPARE(one.StartListening(b), 1);
    QCOMPARE(one.StartListening(b, 1), 0); // no second registration
    b.Broadcast(CGVHint(7));
    QCOMPARE(log, (QStringList{ "two:7", "one:7" }));
    QVERIFY(b.HasListeners());
    QCOMPARE(two.EndListening(b), 1);
    QCOMPARE(two.EndListening(b), 0);
    b.Clear();
    QVERIFY(!b.HasListeners());
    QCOMPARE(one.EndListening(b), 0);
}

void tst_GVBroadcaster::listenerGoesAway()
{
    QStringList log;
    CGVBroadcaster b;
    {
        Recorder gone(&log, "gone");
        gone.StartListening(b);
    }
    QVERIFY(!b.HasListeners());
    b.Broadcast(CGVHint(8));
    QVERIFY(log.isEmpty());
}

void tst_GVBroadcaster::broadcasterGoesAway()
{
    QStringList log;
    Recorder r(&log, "r");
    {
        CGVBroadcaster b;
        r.StartListening(b);
    }
    QCOMPARE(log, QStringList{ "r:id1" }); // told that the sender dies
    // The listener no longer refers to the dead broadcaster: its own end is safe.
}

void tst_GVBroadcaster::listenerLeavesDuringBroadcast()
{
    QStringList log;
    CGVBroadcaster b;
    Recorder first(&log, "first"), second(&log, "second");
    first.m_bLeaveOnNotify = true;
    first.StartListening(b);
    second.StartListening(b);
    b.Broadcast(CGVHint(9));
    b.Broadcast(CGVHint(6));
    QCOMPARE(log, (QStringList{ "first:9", "second:9", "second:6" }));
}

QTEST_MAIN(tst_GVBroadcaster)
#include "tst_gvbroadcaster.moc"
