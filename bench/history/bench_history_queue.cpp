// Writes 100,000 history records through the history queue and the worker
// thread's passes, without and with the pause between passes, and the same
// rows through plain sqlite3 calls in transactions of a pass's size.
#include "bench/benchresult.h"
#include "benchhost.h"
#include "rawinsert.h"

#include "Vantor/app/workerthread.h"
#include "Vantor/history/dataunit.h"
#include "Vantor/history/hmidatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

namespace
{
const int kRows = 100000;
const int kTags = 1000;

QList<CDataUnit *> makeRecords()
{
    QList<CDataUnit *> records;
    records.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        records.append(BenchMinuteRecord(i, kTags));
    }
    return records;
}

// Rows per second from queueing the records to the queue's last pass.
double throughQueue(const QString &base, int pauseMs)
{
    CHMIDatabase db;
    if (!db.OpenDB(base) || !db.CreateDayTable(2024, 3, 5))
        return -1;
    const QList<CDataUnit *> records = makeRecords();
    g_pSaveDataList = new QList<CDataUnit *>;
    g_bSaveStopFlag = false;
    WorkerThread worker;
    worker.SetPause(pauseMs);
    QElapsedTimer timer;
    timer.start();
    {
        std::lock_guard<std::mutex> lock(g_SaveDataLock);
        g_pSaveDataList->append(records);
    }
    worker.start();
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(g_SaveDataLock);
            if (g_pSaveDataList->isEmpty())
                break;
        }
        QThread::msleep(1);
    }
    const double rate = kRows / (timer.nsecsElapsed() / 1e9);
    g_bSaveStopFlag = true;
    worker.stop();
    worker.wait();
    delete g_pSaveDataList;
    g_pSaveDataList = nullptr;
    return rate;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    BenchHost host(dir.path() + QLatin1Char('/'));

    // Interleaved rounds, best of each: the rates are bound by the disk's
    // sync time, which drifts on a shared machine.
    double ours = 0, raw = 0;
    for (int round = 0; round < 2; ++round) {
        ours = qMax(ours, throughQueue(QStringLiteral("queue%1").arg(round), 0));
        QElapsedTimer timer;
        timer.start();
        const QString rawPath = dir.filePath(QStringLiteral("raw%1.db").arg(round));
        if (raw_insert(QFile::encodeName(rawPath).constData(), kRows, kTags, WorkerThread::PassRows))
            return 1;
        raw = qMax(raw, kRows / (timer.nsecsElapsed() / 1e9));
    }
    if (ours <= 0) {
        std::fprintf(stderr, "cannot open the history file\n");
        return 1;
    }
    const double paused = throughQueue(QStringLiteral("paused"), WorkerThread::PauseMs);

    std::printf("history queue and worker, no pause: %.0f rows/s\n", ours);
    std::printf("sqlite3 C program: %.0f rows/s\n", raw);
    std::printf("ratio: %.2f (aim: at least 0.5)\n", ours / raw);
    BenchResult("queue, no pause, vs sqlite3 C program", 1e6 / ours, 1e6 / raw, "ratio", 0.5, "us/row");
    std::printf("history queue and worker, %d ms pause: %.0f rows/s\n", int(WorkerThread::PauseMs), paused);
    // The pause bounds this rate by design: shown beside the same peer, no aim.
    BenchResult("queue, with pause, vs sqlite3 C program", 1e6 / paused, 1e6 / raw, "none", 0, "us/row");
    return 0;
}
