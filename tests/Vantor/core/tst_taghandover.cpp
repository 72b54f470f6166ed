#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/gvparamobj.h"

#include "recordinghost.h"

#include <QtTest/QtTest>

#include <atomic>
#include <cstring>
#include <thread>
#include <vector>

// Port threads hand device bytes to live tags while the GUI thread reads the
// tags and their project tags and writes values of its own. Every value any
// reader sees must be one that some writer wrote, never a torn mix.
// Also run under ThreadSanitizer: build with -DGV_SANITIZE=thread in a build
// directory of its own and run with
// TSAN_OPTIONS=suppressions=<this folder>/tsan.supp (Qt itself is not
// instrumented; the file says what it hides).

namespace {

const int kTags = 12;
const int kPortThreads = 4;
const int kPassesPerThread = 3000;

// Values whose halves differ, so a torn read gives a value outside the set.
double allowed(int i)
{
    return (i % 64) * 1.5e9 + 0.25;
}

bool isAllowed(double v)
{
    if (v == 0)
        return true; // the start value
    const double i = (v - 0.25) / 1.5e9;
    return i >= 0 && i < 64 && allowed(int(i + 0.5)) == v;
}

QByteArray bytesOf(double v)
{
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &v, 8);
    return b;
}

} // namespace

class tst_TagHandOver : public QObject
{
    Q_OBJECT

private slots:
    void concurrentWritersAndReaders();
};

void tst_TagHandOver::concurrentWritersAndReaders()
{
    RecordingHost host;
    std::vector<std::unique_ptr<CGVParamObj>> params;
    std::vector<std::unique_ptr<DBTagObject>> tags;
    for (int i = 0; i < kTags; ++i) {
        auto p = std::make_unique<CGVParamObj>();
        p->m_nKind = CGVParamObj::KindRealTime;
        p->m_Value.nKind = 4;
        auto t = std::make_unique<DBTagObject>(QStringLiteral("t%1").arg(i), TAG_DT_DOUBLE, PERMISSION_READWRITE,
                                               8, QVariant(0.0), TAG_TYPE_IO, nullptr);
        t->SetParamObj(p.get());
        // The start value is also the first write value: a tag never
        // written has none, and its write bytes are refused.
        t->SetData(QVariant(0.0), false);
        params.push_back(std::move(p));
        tags.push_back(std::move(t));
    }

    std::atomic<int> badPortReads{0};
    std::atomic<int> running{kPortThreads};
    std::vector<std::thread> ports;
    for (int n = 0; n < kPortThreads; ++n) {
        ports.emplace_back([&, n] {
            for (int pass = 0; pass < kPassesPerThread; ++pass) {
                for (int i = 0; i < kTags; ++i) {
                    tags[i]->SetData(bytesOf(allowed(pass * 7 + i + n)));
                    // A driver building a write request reads the write value.
                    const QByteArray w = tags[i]->GetWriteDataBytes();
                    double wv;
                    std::memcpy(&wv, w.constData(), 8);
                    if (w.size() != 8 || !isAllowed(wv))
                        ++badPortReads;
                }
            }
            --running;
        });
    }

    int guiReads = 0;
    int badGuiReads = 0;
    int round = 0;
    QElapsedTimer clock;
    clock.start();
    while (running.load() > 0) {
        // The threads hold the tags: a stuck hand-over cannot be left.
        if (clock.elapsed() > 120000)
            qFatal("Gave up after 120 s waiting for the port threads' %d passes: %d threads still running",
                   kPassesPerThread, running.load());
        QCoreApplication::processEvents();
        for (int i = 0; i < kTags; ++i) {
            const CGVParamObj &p = *params[i];
            if (!isAllowed(p.m_dCurrentValue) || !isAllowed(p.m_Value.dVal) || !isAllowed(p.m_dPrevValue))
                ++badGuiReads;
            if (!isAllowed(tags[i]->GetData().toDouble()))
                ++badGuiReads;
            const QByteArray b = tags[i]->GetDataBytes();
            double v;
            std::memcpy(&v, b.constData(), 8);
            if (b.size() != 8 || !isAllowed(v))
                ++badGuiReads;
            guiReads += 3;
        }
        // Page or script writes go through the runtime setter meanwhile.
        tags[round % kTags]->SetData(QVariant(allowed(round)), false);
        ++round;
    }
    for (auto &t : ports)
        t.join();
    // One last device pass with new values for every tag.
    std::vector<double> last(kTags);
    std::thread final([&] {
        for (int i = 0; i < kTags; ++i) {
            const double now = tags[i]->GetData().toDouble();
            last[i] = allowed(i) == now ? allowed(i + 1) : allowed(i);
            tags[i]->SetData(bytesOf(last[i]));
        }
    });
    final.join();
    QCoreApplication::processEvents();

    QCOMPARE(badPortReads.load(), 0);
    QCOMPARE(badGuiReads, 0);
    QVERIFY(guiReads > 0);
    // Once the port threads stop, every project tag shows the last device value.
    for (int i = 0; i < kTags; ++i) {
        QCOMPARE(tags[i]->GetData().toDouble(), last[i]);
        QCOMPARE(params[i]->m_dCurrentValue, last[i]);
        QCOMPARE(params[i]->m_Value.dVal, last[i]);
    }
    QVERIFY(!host.changes().isEmpty());
    qInfo("GUI reads: %d, GUI rounds: %d, notices: %d", guiReads, round, int(host.changes().size()));
}

QTEST_MAIN(tst_TagHandOver)
#include "tst_taghandover.moc"
