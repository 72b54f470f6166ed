// Writes 100,000 minute records of 1,000 tags through the history database
// in passes of the history writer's size, then the same rows through plain
// sqlite3 calls, and prints both rates.
#include "bench/benchresult.h"
#include "benchhost.h"
#include "rawinsert.h"

#include "Vantor/history/dataunit.h"
#include "Vantor/history/hmidatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <cstdio>

namespace
{
const int kRows = 100000;
const int kTags = 1000;
const int kPass = 50;
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    BenchHost host(dir.path() + QLatin1Char('/'));

    QList<QList<CDataUnit *>> passes;
    for (int i = 0; i < kRows; ++i) {
        if (i % kPass == 0)
            passes.append(QList<CDataUnit *>());
        passes.last().append(BenchMinuteRecord(i, kTags));
    }

    // Two interleaved rounds, best of each: the rates are bound by the
    // disk's sync time, which drifts on a shared machine.
    double ours = 0, raw = 0;
    for (int round = 0; round < 2; ++round) {
        const QString base = QStringLiteral("bench%1").arg(round);
        {
            CHMIDatabase db;
            if (!db.OpenDB(base) || !db.CreateDayTable(2024, 3, 5)) {
                std::fprintf(stderr, "cannot open the history file\n");
                return 1;
            }
            QSqlDatabase conn = CHMIDatabase::database();
            QElapsedTimer timer;
            timer.start();
            for (const QList<CDataUnit *> &pass : passes) {
                if (!CHMIDatabase::WriteDataUnits(conn, pass)) {
                    std::fprintf(stderr, "a pass failed\n");
                    return 1;
                }
            }
            ours = qMax(ours, kRows / (timer.nsecsElapsed() / 1e9));
        }
        QElapsedTimer timer;
        timer.start();
        const QString rawPath = dir.filePath(QStringLiteral("raw%1.db").arg(round));
        if (raw_insert(QFile::encodeName(rawPath).constData(), kRows, kTags, kPass))
            return 1;
        raw = qMax(raw, kRows / (timer.nsecsElapsed() / 1e9));
    }
    for (const QList<CDataUnit *> &pass : passes)
        qDeleteAll(pass);

    std::printf("history database: %.0f rows/s\n", ours);
    std::printf("sqlite3 C program: %.0f rows/s\n", raw);
    std::printf("ratio: %.2f (aim: at least 0.5)\n", ours / raw);
    BenchResult("100,000 rows vs sqlite3 C program", 1e6 / ours, 1e6 / raw, "ratio", 0.5, "us/row");
    return 0;
}
