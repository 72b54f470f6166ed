/*
 * Exercises event delivery through ListenerRegister and EventProducer. Firing calls the registered
 * listeners in order, and a listener may register, remove or fire again from inside its call. The
 * register deletes the listeners it still holds when it is destroyed, so a test that keeps a
 * listener on the stack, or deletes one itself, must remove it first. Most tests compare a shared
 * text log; the threaded one relies on atomic counters.
 */
#include "Vantor/core/eventproducer.h"
#include "Vantor/core/listenerregister.h"
#include "Vantor/core/runtimeevent.h"

#include <QtTest/QtTest>

#include <atomic>
#include <functional>
#include <thread>

namespace {

// Records what it receives into a shared log, and counts its own deletion.
class RecordingListener : public Listener
{
public:
    // The log and the optional deletion counter are borrowed, so both must outlive the listener;
    // tests declare them before the register.
    RecordingListener(QStringList *log, QString name, int *deleted = nullptr)
        : m_log(log), m_name(std::move(name)), m_deleted(deleted) {}
    ~RecordingListener() override
    {
        if (m_deleted)
            ++*m_deleted;
    }
    void performed(RuntimeEvent event) override
    {
        // An entry reads name:type:data. "b:1:7" is listener b getting EVENT_BEFORE_READ, type 1,
        // with the value 7.
        m_log->append(QStringLiteral("%1:%2:%3").arg(m_name).arg(int(event.getType())).arg(event.getData().toString()));
        // Runs after the entry is logged, so events fired from the callback appear behind the one
        // that caused them.
        if (onEvent)
            onEvent(event);
    }
    std::function<void(const RuntimeEvent &)> onEvent;

private:
    QStringList *m_log;
    QString m_name;
    int *m_deleted;
};

class CountingListener : public Listener
{
public:
    void performed(RuntimeEvent) override { ++count; }
    // Atomic because the threaded test raises it from four threads at once.
    std::atomic<int> count{0};
};

} // namespace

class tst_EventBus : public QObject
{
    Q_OBJECT

private slots:
    void eventCarriesItsParts();
    void deliveryInRegistrationOrder();
    void removeListener_data();
    void removeListener();
    void changesDuringDeliveryTakeEffectNextTime();
    void listenerMayFireFurtherEvents();
    void registerDeletesItsListeners();
    void concurrentFiringAndRegistering();
};

void tst_EventBus::eventCarriesItsParts()
{
    int producer = 0;
    const RuntimeEvent e(&producer, EVENT_VALUE_CHANGED, QVariant(4.5));
    QCOMPARE(e.getType(), EVENT_VALUE_CHANGED);
    QCOMPARE(e.getData(), QVariant(4.5));
    QCOMPARE(e.getObj(), static_cast<void *>(&producer));
}

void tst_EventBus::deliveryInRegistrationOrder()
{
    QStringList log;
    EventProducer producer;
    // "b" is registered before "a", so a delivery sorted by name would not match the expected log.
    producer.addListener(new RecordingListener(&log, "b"));
    producer.addListener(nullptr); // ignored
    producer.addListener(new RecordingListener(&log, "a"));
    producer.fireAEvent(RuntimeEvent(&producer, EVENT_BEFORE_READ, QVariant(7)));
    QCOMPARE(log, QStringList({"b:1:7", "a:1:7"}));
}

// Each removal takes out a single entry: two registrations and one removal leave one call.
// Removing null or an unregistered listener must change nothing.
void tst_EventBus::removeListener_data()
{
    QTest::addColumn<int>("registrations");
    QTest::addColumn<bool>("removeNull");
    QTest::addColumn<int>("removals");
    QTest::addColumn<int>("callsAfter");
    QTest::newRow("registered once, removed") << 1 << false << 1 << 0;
    QTest::newRow("registered twice, first entry removed") << 2 << false << 1 << 1;
    QTest::newRow("registered twice, removed twice") << 2 << false << 2 << 0;
    QTest::newRow("absent listener changes nothing") << 0 << false << 1 << 0;
    QTest::newRow("null changes nothing") << 1 << true << 1 << 1;
}

void tst_EventBus::removeListener()
{
    QFETCH(int, registrations);
    QFETCH(bool, removeNull);
    QFETCH(int, removals);
    QFETCH(int, callsAfter);
    ListenerRegister reg;
    CountingListener other;
    auto *l = new CountingListener;
    for (int i = 0; i < registrations; ++i)
        reg.addListener(l);
    // A second listener that stays registered shows that removing l does not disturb other
    // entries.
    reg.addListener(&other);
    for (int i = 0; i < removals; ++i)
        reg.removeListener(removeNull ? nullptr : l);
    reg.fireAEvent(RuntimeEvent(nullptr, EVENT_BEFORE_READ, QVariant()));
    QCOMPARE(l->count.load(), callsAfter);
    QCOMPARE(other.count.load(), 1);
    // Take every remaining entry out, so only this test deletes the listeners.
    int remaining = removeNull ? registrations : qMax(0, registrations - removals);
    // With two registrations and one removal, one entry is left to take out. The null row removed
    // nothing, so its full count remains.
    while (remaining-- > 0)
        reg.removeListener(l);
    // This listener is a local, so it must be out of the register before the register's destructor
    // deletes what it holds.
    reg.removeListener(&other);
    delete l;
}

void tst_EventBus::changesDuringDeliveryTakeEffectNextTime()
{
    QStringList log;
    ListenerRegister reg;
    auto *first = new RecordingListener(&log, "first");
    auto *second = new RecordingListener(&log, "second");
    RecordingListener *added = nullptr;
    first->onEvent = [&](const RuntimeEvent &) {
        // The null check lets the change happen on the first event only; the second event then
        // shows its effect.
        if (!added) {
            added = new RecordingListener(&log, "added");
            reg.addListener(added);
            reg.removeListener(second);
        }
    };
    reg.addListener(first);
    reg.addListener(second);
    reg.fireAEvent(RuntimeEvent(nullptr, EVENT_VALUE_CHANGED, QVariant(1)));
    // A delivery works on the listeners present when it began: the removed one is still called and
    // the added one is not.
    QCOMPARE(log, QStringList({"first:2:1", "second:2:1"}));
    log.clear();
    reg.fireAEvent(RuntimeEvent(nullptr, EVENT_VALUE_CHANGED, QVariant(2)));
    QCOMPARE(log, QStringList({"first:2:2", "added:2:2"}));
    // Once removed, second no longer belongs to the register, so the test deletes it. The other
    // two are left to the register.
    delete second;
}

void tst_EventBus::listenerMayFireFurtherEvents()
{
    QStringList log;
    EventProducer producer;
    auto *l = new RecordingListener(&log, "l");
    l->onEvent = [&](const RuntimeEvent &e) {
        // Reacting to the outer event type only keeps the nested event from firing another one
        // without end. The nested call comes back into the producer while the outer delivery is
        // still running.
        if (e.getType() == EVENT_BEFORE_READ)
            producer.fireAEvent(RuntimeEvent(&producer, EVENT_VALUE_CHANGED, QVariant(2)));
    };
    producer.addListener(l);
    producer.fireAEvent(RuntimeEvent(&producer, EVENT_BEFORE_READ, QVariant(1)));
    QCOMPARE(log, QStringList({"l:1:1", "l:2:2"}));
}

void tst_EventBus::registerDeletesItsListeners()
{
    QStringList log;
    int deleted = 0;
    {
        EventProducer producer;
        producer.addListener(new RecordingListener(&log, "a", &deleted));
        producer.addListener(new RecordingListener(&log, "b", &deleted));
    }
    QCOMPARE(deleted, 2);
}

void tst_EventBus::concurrentFiringAndRegistering()
{
    ListenerRegister reg;
    auto *steady = new CountingListener;
    reg.addListener(steady);
    std::atomic<bool> stop{false};
    std::vector<std::thread> firers;
    // Four threads fire 2000 events each, which gives the 8000 calls the steady listener must
    // count.
    for (int t = 0; t < 4; ++t) {
        firers.emplace_back([&] {
            for (int i = 0; i < 2000; ++i)
                reg.fireAEvent(RuntimeEvent(nullptr, EVENT_BEFORE_READ, QVariant(i)));
        });
    }
    CountingListener churn;
    while (!stop) {
        // Adding and removing while the others fire changes the list under running deliveries. The
        // steady listener must not miss a call or get one twice because of it.
        reg.addListener(&churn);
        reg.removeListener(&churn);
        stop = steady->count.load() >= 8000;
    }
    // A delivery that has already started may still call churn after its removal, so the threads
    // must end before that local is destroyed.
    for (auto &t : firers)
        t.join();
    QCOMPARE(steady->count.load(), 8000);
}

QTEST_MAIN(tst_EventBus)
#include "tst_eventbus.moc"
