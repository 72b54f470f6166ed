/*
 * Tests how a chart writes itself to a byte record and reads itself back. Each test turns a chart
 * into bytes with save, alters or decodes the bytes where the case needs it, and reads them into a
 * fresh chart with load. A record begins with the group part, so places in the chart's own fields
 * are counted from groupRecordLength or back from the end. The tests share only the shape
 * registration done once at the start.
 */
#include "chartbuildfixture.h"

#include "shapes/chart/carchive.h"
#include "shapes/chart/gvpchartaxis.h"
#include "shapes/controls/gvcontrolshapes.h"

#include <QtCore/QBuffer>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtTest/QtTest>

#include <memory>

namespace {

int groupRecordLength(CGVPChartShape& chart);

QByteArray save(CGVPChartShape& chart)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    CArchive ar(s, true);
    chart.Serialize(ar, 1);
    return bytes;
}

// Returns the stream's status, so a record that ends too early or asks for too much shows up as
// something other than Ok, while the chart stays available for inspection.
QDataStream::Status load(CGVPChartShape& chart, const QByteArray& bytes)
{
    QDataStream s(bytes);
    CArchive ar(s, false);
    chart.Serialize(ar, 0);
    return s.status();
}

// The qualified call bypasses any override in the chart and writes only the base part, children
// included. The result is the offset where the chart's own fields start, and it holds only for the
// chart in its present state.
int groupRecordLength(CGVPChartShape& chart)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    chart.CGVGroupShape::WriteData(s);
    return bytes.size();
}

// Bytes the table takes inside a record, 0 without one. Offsets past the table need it, as the
// table grows with its values and texts.
int tableLength(const CGVPChartShape& chart)
{
    if (!chart.GetChartData())
        return 0;
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    chart.GetChartData()->Serialize(s, true);
    return bytes.size();
}

// Offset of the pie segment count in a record.
int pieCountOffset(CGVPChartShape& chart)
{
    // The first 2 is the table flag. The fixed fields between table and count add up to 4 + 8 + 2
    // + 18 + 12 + 16 + 4 = 64 bytes, so a field added there by Serialize has to be added here too.
    return groupRecordLength(chart) + 2 + tableLength(chart) + 4 + 8 + 2 + 18 + 12 + 16 + 4;
}

// Writes the high byte first, the default order of QDataStream: -3 becomes FF FD. It overwrites
// two existing bytes and never changes the length, so at + 1 must lie inside the array.
void put16(QByteArray& bytes, int at, qint16 v)
{
    bytes[at] = char((v >> 8) & 0xFF);
    bytes[at + 1] = char(v & 0xFF);
}

// A chart with most of its settings away from their defaults.
std::unique_ptr<CGVPChartShape> busyChart(int style)
{
    auto chart = std::make_unique<CGVPChartShape>();
    chart->SetSwitchData(0);
    // Four columns of three values, stored column after column: value 1 in the record is the -2 of
    // column 0, row 1, which decodedByPython looks for.
    auto* t = seriesTable({ { 1.5, -2, kGap }, { 4, 5.25, 6 }, { 7, 8, 9 }, { 3, 2, 1 } });
    t->m_strExtra[0] = QStringLiteral("note");
    t->m_strExtra[3] = QStringLiteral("\u00e9t\u00e9");
    t->m_colTexts[1] = QStringLiteral("second");
    chart->Create(*t, GVP_CHART_STYLE(style), buildRect(), 1, QStringLiteral("chart"));
    chart->SetTitle(11, QStringLiteral("Output"));
    *chart->ShowSubTitle() = 1;
    chart->SetTitle(12, QStringLiteral("per shift"));
    chart->SetAngles(30, -40, 7);
    chart->SetGap(60, 0);
    chart->SetOverlap(-20, 0);
    // The chart's SetGap reaches the primary descriptor, so the secondary one is set directly. The
    // decoder sees the two as 60, -20 and 10, 0.
    chart->m_aBarSecondary.SetGap(10);
    chart->SetBarPercentWidth(70);
    chart->m_nDefaultColorSet = 3;
    chart->m_nSplineOrder = 4;
    chart->m_nSplineResolution = 12;
    chart->m_dSetting[0] = 1.25;
    chart->m_dSetting[1] = -3.5;
    chart->m_dSetting4 = 0.75;
    chart->m_dSetting[2] = 0.75;
    chart->m_dSettings34[2] = 9.5;
    chart->m_nSmall[4] = -5;
    chart->m_nLayout[2] = 3;
    // Slot 3 is the legend and slot 0 the chart area. The record keeps them apart: the decoder
    // finds the first as moved[2] and the second as areaMoved.
    chart->m_bMoved[3] = 1;
    chart->m_bMoved[0] = 1;
    chart->m_ptLegend = GVPPoint(400, 120);
    chart->m_nTitleAnchor[1] = GVP_ADJUST_CENTER;
    chart->m_nSettings112[1] = 77;
    chart->m_bShowSymbols = 1;
    chart->m_nDataDescr = 2;
    chart->ShowZAxis(0);
    chart->ShowYDescr(0);
    *chart->ShowYGridHelp() = 1;
    return chart;
}

} // namespace

// The chart's own record: its round trip, an independent decoder, the
// settled quirks of reading and a fuzz of the reader.
class tst_GVPChartRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GVControlsRegisterShapes(); }

    void roundTrip_data()
    {
        QTest::addColumn<int>("style");
        QTest::newRow("columns") << 3;
        QTest::newRow("columns and lines") << 37;
        QTest::newRow("pulled-out pie") << 20;
        QTest::newRow("XY") << 13;
        QTest::newRow("stock") << 42;
        QTest::newRow("donut") << 18;
    }

    void roundTrip()
    {
        QFETCH(int, style);
        auto chart = busyChart(style);
        const QByteArray first = save(*chart);
        CGVPChartShape back;
        QCOMPARE(load(back, first), QDataStream::Ok);
        const QByteArray second = save(back);
        // The chart's own fields and table come back byte for byte; the
        // group record before them re-derives its children's bounds on
        // reading, and is stable from then on.
        const int group = groupRecordLength(*chart);
        // The next check cuts both records at the same offset, so the group lengths must be equal
        // first; otherwise it would compare shifted fields.
        QCOMPARE(groupRecordLength(back), group);
        QCOMPARE(second.mid(group), first.mid(group));
        CGVPChartShape third;
        QCOMPARE(load(third, second), QDataStream::Ok);
        QCOMPARE(save(third), second);
        QCOMPARE(back.GetChartData()->m_strExtra[3], QStringLiteral("\u00e9t\u00e9"));
        QCOMPARE(back.GetGap(0), 60);
        QCOMPARE(back.GetOverlap(0), -20);
        QCOMPARE(back.ShowZAxis(), 0);
        QCOMPARE(back.ShowYDescr(), 0);
        QCOMPARE(back.m_nSplineResolution, 12);
        // A count of 1 means that the loaded chart is the table's only holder.
        QCOMPARE(int(back.GetChartData()->m_nRefCount), 1);
        // The drawing came back with the group record.
        QCOMPARE(back.GetCompCount(), chart->GetCompCount());
    }

    void withoutTable()
    {
        CGVPChartShape chart;
        chart.SetTitle(11, QStringLiteral("mine"));
        const QByteArray bytes = save(chart);
        const int groupLength = groupRecordLength(chart);
        // The explicit length is needed because a QByteArray made from a plain literal ends at the
        // first zero byte. Two zero bytes are the flag of a record without a table.
        QCOMPARE(bytes.mid(groupLength, 2), QByteArray("\0\0", 2));
        CGVPChartShape back;
        QCOMPARE(load(back, bytes), QDataStream::Ok);
        QVERIFY(back.GetChartData());
        QCOMPARE(back.GetColCount(), 4);
        // The default table's titles replace the ones read.
        QCOMPARE(back.MainTitle(), QStringLiteral("IDS_GVP_MSG5"));
        CGVPChartShape again;
        load(again, save(back));
        QCOMPARE(save(again), save(back));
    }

    // Checks the layout with a decoder outside the C++ code, so a mistake made the same way in
    // writing and reading would still show. It needs python3 at the fixed path; without it the
    // test fails at waitForStarted.
    void decodedByPython()
    {
        auto chart = busyChart(37);
        const QByteArray bytes = save(*chart);
        QProcess python;
        python.start(QStringLiteral("/usr/bin/python3"),
                     { QStringLiteral(GV_TEST_DATA_DIR "/chartrecord_decoder.py"),
                       QString::number(groupRecordLength(*chart)) });
        QVERIFY(python.waitForStarted(10000));
        python.write(bytes);
        // Ends the script's standard input. A script that reads to the end would otherwise wait
        // until the 30 second limit runs out.
        python.closeWriteChannel();
        QVERIFY(python.waitForFinished(30000));
        QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
        // Output that is not valid JSON gives an empty object, so the first check below already
        // fails.
        const QJsonObject o = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
        QVERIFY(o["consumedAll"].toBool());
        QVERIFY(o["sameBytes"].toBool());
        QCOMPARE(o["tableFlag"].toInt(), 1);
        const QJsonObject t = o["table"].toObject();
        QCOMPARE(t["cols"].toInt(), 4);
        QCOMPARE(t["rows"].toInt(), 3);
        QCOMPARE(t["values"].toArray()[1].toDouble(), -2.0);
        QCOMPARE(t["colTexts"].toArray()[1].toString(), QStringLiteral("second"));
        QCOMPARE(o["style"].toInt(), 37);
        QCOMPARE(o["setting20"].toDouble(), 1.25);
        QCOMPARE(o["setting21"].toDouble(), -3.5);
        QCOMPARE(o["small"].toArray()[4].toInt(), -5);
        QCOMPARE(o["const10"].toInt(), 10);
        QCOMPARE(o["net"].toInt(), 40);
        QCOMPARE(o["angles"].toArray()[1].toInt(), -40);
        QCOMPARE(o["titles"].toArray()[0].toArray()[1].toString(), QStringLiteral("Output"));
        QCOMPARE(o["titles"].toArray()[1].toArray()[0].toInt(), 1);
        QCOMPARE(o["axes"].toArray()[1].toArray(), (QJsonArray{ 1, 0, 1, 0 }));
        QCOMPARE(o["axes"].toArray()[2].toArray()[0].toInt(), 0);
        QCOMPARE(o["dataDescr"].toInt(), 2);
        QCOMPARE(o["switch"].toInt(), 0);
        QCOMPARE(o["extraTexts"].toArray()[0].toString(), QStringLiteral("note"));
        QCOMPARE(o["splineOrder"].toInt(), 4);
        QCOMPARE(o["buildSize"].toArray(), (QJsonArray{ 550, 550 }));
        QCOMPARE(o["points"].toArray()[0].toInt(), 400);
        QCOMPARE(o["moved"].toArray()[2].toInt(), 1);
        QCOMPARE(o["anchors"].toArray()[1].toInt(), 5);
        QCOMPARE(o["barWidth"].toInt(), 70);
        QCOMPARE(o["colorSet"].toInt(), 3);
        QCOMPARE(o["lineRows"].toInt(), 1);
        QCOMPARE(o["settings112"].toArray()[1].toInt(), 77);
        QCOMPARE(o["constMinus1"].toInt(), -1);
        QCOMPARE(o["bars"].toArray(), (QJsonArray{ 60, -20, 10, 0 }));
        QCOMPARE(o["areaMoved"].toInt(), 1);
    }

    void readingQuirks()
    {
        // A style-12 pie reads its offsets as 0; the net setting is not restored.
        auto pie = busyChart(12);
        pie->SetPieSegOfs(1, 25);
        // 17 differs from the 40 expected below, so a value carried over by the record would be
        // noticed.
        pie->m_nNetSetting = 17;
        CGVPChartShape back;
        load(back, save(*pie));
        QCOMPARE(std::as_const(back).PieSegCount(), std::as_const(*pie).PieSegCount());
        QCOMPARE(back.m_pPieSegOfs[1], 0);
        QCOMPARE(back.m_nNetSetting, 40);

        auto styled = busyChart(21);
        styled->SetPieSegOfs(1, 25);
        CGVPChartShape kept;
        load(kept, save(*styled));
        QCOMPARE(kept.m_pPieSegOfs[1], 25);

        // Only styles 37 and 38 keep their line rows.
        auto columns = busyChart(3);
        columns->SetNumLinesColChart(2, 0);
        CGVPChartShape noLines;
        load(noLines, save(*columns));
        QCOMPARE(noLines.GetLineRowCount(), 0);
        auto mixed = busyChart(38);
        mixed->SetNumLinesColChart(2, 0);
        CGVPChartShape lines;
        load(lines, save(*mixed));
        QCOMPARE(lines.GetLineRowCount(), 2);
    }

    void barWidthOutOfRange_data()
    {
        QTest::addColumn<int>("written");
        QTest::addColumn<int>("read");
        // Widths from 1 to 100 are kept; 0 and 150 lie on either side and are read as 100. The
        // saved width is 70, so that 100 is the reader's replacement and not the old value.
        QTest::newRow("0") << 0 << 100;
        QTest::newRow("150") << 150 << 100;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("100") << 100 << 100;
    }

    void barWidthOutOfRange()
    {
        QFETCH(int, written);
        auto chart = busyChart(3);
        // Counted from the end, the 2 bytes of the width and the 44 after it put the field at size
        // - 46.
        QByteArray bytes = save(*chart);
        // The bar width is followed by 44 bytes of fields.
        put16(bytes, bytes.size() - 46, qint16(written));
        CGVPChartShape back;
        QCOMPARE(load(back, bytes), QDataStream::Ok);
        QTEST(back.m_nBarPercentWidth, "read");
    }

    void badCounts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("ok");
        // A negative count is read as 0 and the fields after it stay aligned, which the gap of 60
        // confirms. 32000 offsets of 4 bytes would need 128000 bytes, so there the reading has to
        // fail.
        QTest::newRow("negative") << -3 << true;
        QTest::newRow("more than the bytes") << 32000 << false;
    }

    void badCounts()
    {
        QFETCH(int, count);
        QFETCH(bool, ok);
        auto chart = busyChart(3);
        QByteArray bytes = save(*chart);
        const int at = pieCountOffset(*chart);
        // The casts to uchar matter: char may be signed, and a byte above 7F would then fill the
        // upper bits with ones.
        const int old = (uchar(bytes[at]) << 8) | uchar(bytes[at + 1]);
        put16(bytes, at, qint16(count));
        // A negative count carries no offsets: drop the ones written.
        if (count < 0)
            bytes.remove(at + 2, 4 * old);
        CGVPChartShape back;
        const QDataStream::Status status = load(back, bytes);
        QCOMPARE(status == QDataStream::Ok, ok);
        QVERIFY(back.GetChartData());
        if (ok) {
            QCOMPARE(std::as_const(back).PieSegCount(), 0);
            QCOMPARE(back.GetGap(0), 60);
            QCOMPARE(back.GetChartData()->m_strExtra[0], QStringLiteral("note"));
        } else {
            // The default table, not the one read before the count.
            QCOMPARE(back.GetChartData()->m_strExtra[0], QString());
            QCOMPARE(back.GetChartData()->m_strTitle, QStringLiteral("IDS_GVP_MSG5"));
        }
    }

    void hugeTableCounts()
    {
        auto chart = busyChart(3);
        QByteArray bytes = save(*chart);
        const int at = groupRecordLength(*chart) + 2;
        // 30000 by 30000 asks for 900 million values. The product still fits a 32-bit int, so an
        // overflow would not give it away.
        put16(bytes, at, 30000);
        put16(bytes, at + 2, 30000);
        CGVPChartShape back;
        QVERIFY(load(back, bytes) != QDataStream::Ok);
        // The default table, never the one the counts asked for.
        QCOMPARE(back.GetChartData()->m_nCols, qint16(3));
        QCOMPARE(back.GetChartData()->m_nRows, qint16(4));
    }

    // Truncated and mutated records: the reader never crashes, never
    // allocates what the bytes cannot hold, and always leaves a table. Set
    // GV_FUZZ_ROUNDS for a long run.
    void fuzzReader()
    {
        auto chart = busyChart(20);
        const QByteArray good = save(*chart);
        const int rounds = qEnvironmentVariableIntValue("GV_FUZZ_ROUNDS") > 0
            ? qEnvironmentVariableIntValue("GV_FUZZ_ROUNDS")
            : 300;
        const int start = groupRecordLength(*chart);
        // Cuts start where the chart's own fields do, so the group part stays whole. The odd step
        // puts cuts on odd and even offsets, hence also inside multi-byte fields. At cut == start
        // none of the chart's own bytes are left, and that length alone is excused from having a
        // table.
        for (int cut = start; cut < good.size(); cut += 3) {
            CGVPChartShape back;
            load(back, good.left(cut));
            QVERIFY(back.GetChartData() || cut == start);
        }
        // The fixed seed repeats the same damage on each run, so a failure can be reproduced, and
        // more rounds extend the same sequence.
        QRandomGenerator random(20261218);
        for (int i = 0; i < rounds; ++i) {
            QByteArray bad = good;
            // bounded leaves out its upper limit, so this gives 1 to 8 changes. Two may hit the
            // same byte.
            const int flips = 1 + int(random.bounded(8));
            for (int f = 0; f < flips; ++f) {
                const int at = start + int(random.bounded(bad.size() - start));
                bad[at] = char(random.bounded(256));
            }
            if (random.bounded(4) == 0)
                bad.truncate(start + int(random.bounded(bad.size() - start)));
            CGVPChartShape back;
            // The status is ignored, as damaged bytes may still form a readable record.
            load(back, bad);
            QVERIFY(back.GetChartData());
            QVERIFY(std::as_const(back).PieSegCount() >= 0);
        }
    }
};

QTEST_MAIN(tst_GVPChartRecord)
#include "tst_gvpchartrecord.moc"
