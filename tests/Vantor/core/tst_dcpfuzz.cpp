// Feeds damaged project files to the reader: it must fail cleanly or read a
// project it can write again, never crash or allocate without bound. Run it
// in an ASan build (-DGV_SANITIZE=address) as well; GV_FUZZ_ROUNDS raises the
// number of rounds.
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"

#include <QtTest>

// Each round damages a fresh copy of one valid file, opens it and, if it was accepted, saves and
// reopens the result.
class TestDcpFuzz : public QObject
{
    Q_OBJECT

private slots:
    void damagedFiles();
};

void TestDcpFuzz::damagedFiles()
{
    QTemporaryDir dir;
    const QString ref = dir.filePath("ref.dcp");
    QProcess p;
    p.start("/usr/bin/python3", {GV_TEST_DATA_DIR "/dcp_tool.py", "write", ref});
    QVERIFY(p.waitForFinished(30000) && p.exitCode() == 0);
    QFile f(ref);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray original = f.readAll();
    f.close();

    // An unset, non-numeric, zero or negative variable falls back to 1500 rounds.
    const int rounds = qEnvironmentVariableIntValue("GV_FUZZ_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("GV_FUZZ_ROUNDS")
                           : 1500;
    // Mostly edge values of 32-bit integers: read as signed, 0xffffffff is -1, 0x7fffffff the
    // largest value and 0x80000000 the smallest.
    const quint32 words[] = {0u, 1u, 0xffffffffu, 0x7fffffffu, 0x80000000u, 0xfffffffeu, 3u,
                             0x00010000u};
    // The fixed seed makes the edits the same in each run, so a failing round can be reproduced.
    QRandomGenerator rng(20261217);
    const QString bad = dir.filePath("bad.dcp");
    const QString again = dir.filePath("again.dcp");
    int failed = 0;
    for (int round = 0; round < rounds; ++round) {
        QByteArray data = original;
        const int edits = 1 + rng.bounded(4);
        // A truncation at position 0 empties the data, and then no position is left to draw, so
        // the loop stops early.
        for (int e = 0; e < edits && !data.isEmpty(); ++e) {
            const int at = rng.bounded(data.size());
            switch (rng.bounded(4)) {
            case 0:
                data[at] = char(rng.bounded(256));
                break;
            case 1:
                // A word needs four bytes; closer to the end this edit is skipped, so a round may
                // change nothing.
                if (at + 4 <= data.size())
                    qToBigEndian<quint32>(words[rng.bounded(8)], data.data() + at);
                break;
            case 2:
                data.truncate(at);
                break;
            default:
                // Inserts one to eight copies of a single byte, which shifts every field behind
                // it.
                data.insert(at, QByteArray(1 + rng.bounded(8), char(rng.bounded(256))));
                break;
            }
        }
        QFile out(bad);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(data);
        out.close();

        CWorkSpaceObj project;
        if (!project.OpenDocument(bad)) {
            ++failed;
            QVERIFY(!project.LastError().isEmpty());
            // A refused file must leave nothing half-loaded, even if the damage sits behind
            // records that were read correctly.
            QVERIFY(project.Params().isEmpty() && project.Users().isEmpty()
                    && project.Conditions().isEmpty() && project.Devices().list().isEmpty());
            continue;
        }
        // What was read can be written and read again.
        QVERIFY(project.SaveDocument(again));
        CWorkSpaceObj reread;
        QVERIFY2(reread.OpenDocument(again), qPrintable(reread.LastError()));
        QCOMPARE(reread.Params().size(), project.Params().size());
    }
    // The refusal count is only reported; no share of refused files is required.
    qInfo("%d damaged files, %d refused", rounds, failed);
}

QTEST_MAIN(TestDcpFuzz)
#include "tst_dcpfuzz.moc"
