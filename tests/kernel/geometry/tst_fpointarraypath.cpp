/*
 * Checks how FPointArray reads SVG path data, writes it again and exchanges outlines with
 * QPainterPath. Path text goes through parseSVG, and the resulting segments are compared with a
 * table, with a Python script fed over stdin, or with what svgPath's own output gives when parsed
 * again. A segment is four points stored as start, first control, end, second control, and a
 * marker group stands between two outlines. The last test feeds damaged and random text while a
 * second thread watches the time, because a parser that stops advancing could not be caught from
 * the thread it blocks.
 */
#include "kernel/geometry/fpointarray.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtGui/QPainterPath>
#include <QtTest/QtTest>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

// Rounding noise of the arc's sines and cosines reads as 0.
double tidy(double v)
{
    // This also turns a negative zero into a plain one, which would otherwise print as "-0" and
    // miss the expected text.
    return std::fabs(v) < 1e-9 ? 0.0 : v;
}

// Points as "x y" pairs, markers as "m", segments split by " | ".
QString text(const FPointArray& a)
{
    QStringList segs;
    // Steps by whole segments; one to three points left at the end would not show, so tests that
    // care check the size as well.
    for (int k = 0; k + 3 < a.size(); k += 4) {
        if (a.isMarker(k)) {
            segs << QStringLiteral("m");
            continue;
        }
        // The points appear in stored order, so the end of a segment is the third pair and not the
        // last.
        QStringList pts;
        for (int i = k; i < k + 4; ++i)
            pts << QString::number(tidy(a.at(i).x()), 'g', 12) + QLatin1Char(' ')
                    + QString::number(tidy(a.at(i).y()), 'g', 12);
        segs << pts.join(QStringLiteral(", "));
    }
    return segs.join(QStringLiteral(" | "));
}

// Parses into a fresh array. The flag handed back is parseSVG's own result: true when the outline
// was left open, which is not a sign of success or failure.
FPointArray parsed(const QString& data, bool* open = nullptr)
{
    FPointArray a;
    const bool b = a.parseSVG(data);
    if (open)
        *open = b;
    return a;
}

} // namespace

// The tests build on each other's helpers but share no state: each one parses or builds its own
// arrays.
class tst_FPointArrayPath : public QObject
{
    Q_OBJECT

private slots:
    void parse_data();
    void parse();
    void arcOfTinyRadiiIsEnlarged();
    void againstSvgElements();
    void packedArcFlags_data();
    void packedArcFlags();
    void pathText_data();
    void pathText();
    void pathTextReadsBack();
    void building();
    void painterPathIn();
    void fuzz();
};

void tst_FPointArrayPath::parse_data()
{
    // The points column is in the form text() gives, and open is what parseSVG returned.
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("points");
    QTest::addColumn<bool>("open");

    QTest::newRow("one line") << "M10,20 L30 40" << "10 20, 10 20, 30 40, 30 40" << true;
    QTest::newRow("closed square")
        << "M0 0 L10 0 L10 10 Z"
        << "0 0, 0 0, 10 0, 10 0 | 10 0, 10 0, 10 10, 10 10 | 10 10, 10 10, 0 0, 0 0" << false;
    QTest::newRow("pairs after M are lines")
        << "M0 0 10 0 10 10" << "0 0, 0 0, 10 0, 10 0 | 10 0, 10 0, 10 10, 10 10" << true;
    QTest::newRow("two moves, one marker")
        << "M0 0 L10 0 M20 0 L30 0" << "0 0, 0 0, 10 0, 10 0 | m | 20 0, 20 0, 30 0, 30 0" << true;
    QTest::newRow("relative move and line") << "m5 5 l10 0" << "5 5, 5 5, 15 5, 15 5" << true;
    // A quadratic becomes a cubic by moving each end two thirds of the way to its control: from 0
    // 0 towards 10 10 gives 6.667 6.667, from 20 0 gives 13.333 6.667. T mirrors 10 10 about 20 0
    // to get 30 -10 and goes on from there in the same way.
    QTest::newRow("T reflects the Q control")
        << "M0 0 Q10 10 20 0 T40 0"
        << "0 0, 6.66666666667 6.66666666667, 20 0, 13.3333333333 6.66666666667 | "
           "20 0, 26.6666666667 -6.66666666667, 40 0, 33.3333333333 -6.66666666667"
        << true;
    // The second control 10 10 mirrored about the current point 10 0 gives 10 -10.
    QTest::newRow("S reflects the C control")
        << "M0 0 C0 10 10 10 10 0 S20 -10 20 0"
        << "0 0, 0 10, 10 0, 10 10 | 10 0, 10 -10, 20 0, 20 -10" << true;
    // One segment for each quarter turn. The controls lie 10 * 0.55228 = 5.5228 along the tangent
    // from each end, which is also where 4.4772 = 10 - 5.5228 comes from.
    QTest::newRow("half circle by arc")
        << "M0 0 A10 10 0 0 1 20 0"
        << "0 0, 0 -5.52284749831, 10 -10, 4.47715250169 -10 | "
           "10 -10, 15.5228474983 -10, 20 0, 20 -5.52284749831"
        << true;
    // The second line would repeat the segment just stored and is dropped. The end equals the
    // start, so the outline reads as closed.
    QTest::newRow("zero-length line once") << "M10 10 L10 10 L10 10" << "10 10, 10 10, 10 10, 10 10" << false;
    // H and V change one coordinate and keep the other: h3 goes from 1 2 to 4 2, v4 to 4 6, then
    // the absolute H0 to 0 6 and V0 to 0 0.
    QTest::newRow("H and V, relative") << "M1 2 h3 v4 H0 V0"
                                       << "1 2, 1 2, 4 2, 4 2 | 4 2, 4 2, 4 6, 4 6 | 4 6, 4 6, 0 6, 0 6 | "
                                          "0 6, 0 6, 0 0, 0 0"
                                       << true;
    // Neither of these two rows stores a point, but they differ in the result: text of blanks
    // reads as open, no text at all as not open.
    QTest::newRow("blanks only") << "   " << "" << true;
    QTest::newRow("empty") << "" << "" << false;
    QTest::newRow("explicit return to the start reads closed")
        << "M0 0 L10 0 L0 0" << "0 0, 0 0, 10 0, 10 0 | 10 0, 10 0, 0 0, 0 0" << false;
    // The line to 0 0 has already closed the outline, so Z finds nothing to bridge.
    QTest::newRow("close after a return adds no segment")
        << "M0 0 L10 0 L10 10 L0 0 Z"
        << "0 0, 0 0, 10 0, 10 0 | 10 0, 10 0, 10 10, 10 10 | 10 10, 10 10, 0 0, 0 0" << false;
    QTest::newRow("one segment, then Z, always closes")
        << "M0 0 L10 0 Z" << "0 0, 0 0, 10 0, 10 0 | 10 0, 10 0, 0 0, 0 0" << false;
    // Each outline returns to its own start, but the array as a whole begins at 0 0 and ends at 20
    // 0, which reads as open.
    QTest::newRow("two closed outlines are open")
        << "M0 0 L10 0 Z M20 0 L30 0 Z"
        << "0 0, 0 0, 10 0, 10 0 | 10 0, 10 0, 0 0, 0 0 | m | 20 0, 20 0, 30 0, 30 0 | 30 0, 30 0, 20 0, 20 0"
        << true;
    // F takes its number along with it; without that the 1 would be left over in front of L.
    QTest::newRow("F and its number ignored") << "M0 0 F1 L5 0" << "0 0, 0 0, 5 0, 5 0" << true;
    QTest::newRow("unknown letter ignored") << "M0 0 X L5 0" << "0 0, 0 0, 5 0, 5 0" << true;
    // A minus sign begins a new number without a blank: 10 -20, then 30 -40 relative to it, which
    // ends at 40 -60.
    QTest::newRow("signs and dots split numbers")
        << "M10-20l30-40" << "10 -20, 10 -20, 40 -60, 40 -60" << true;
    QTest::newRow("nan reads as 0") << "M nan 5 L 3 NaN" << "0 5, 0 5, 3 0, 3 0" << true;

    // Mended: a command without numbers followed by a number used to
    // repeat without end; the stray numbers are skipped.
    QTest::newRow("numbers after Z skipped")
        << "M0 0 L10 0 Z5 5 L3 3"
        << "0 0, 0 0, 10 0, 10 0 | 10 0, 10 0, 0 0, 0 0 | 0 0, 0 0, 3 3, 3 3" << true;
    // A move alone stores nothing, so with no line after it there is nothing for Z to close.
    QTest::newRow("Z and a number at the end") << "M0 0Z5" << "" << false;
    // The skipped numbers do not move the current point: the line still starts at 0 0.
    QTest::newRow("unknown letter then numbers") << "M0 0 X 1 2 .5 L4 0" << "0 0, 0 0, 4 0, 4 0" << true;
    // Mended: S after a quadratic and T after a cubic take the current
    // point as the first control, as path data means.
    QTest::newRow("S after Q") << "M0 0 Q10 10 20 0 S30 -10 40 0"
                               << "0 0, 6.66666666667 6.66666666667, 20 0, 13.3333333333 6.66666666667 | "
                                  "20 0, 20 0, 40 0, 30 -10"
                               << true;
    // With the control at the current point 10 0, the first cubic control stays there and the
    // second is 20 + 2/3 * (10 - 20) = 13.333.
    QTest::newRow("T after C") << "M0 0 C0 10 10 10 10 0 T20 0"
                               << "0 0, 0 10, 10 0, 10 10 | 10 0, 10 0, 20 0, 13.3333333333 0" << true;
    // Mended: what follows a close without a move starts at the outline's
    // start, where the relative coordinates continue too.
    QTest::newRow("line after Z") << "M0 0 L10 0 L10 10 Z l5 5"
                                  << "0 0, 0 0, 10 0, 10 0 | 10 0, 10 0, 10 10, 10 10 | "
                                     "10 10, 10 10, 0 0, 0 0 | 0 0, 0 0, 5 5, 5 5"
                                  << true;
    // Mended: an arc without a radius is a straight line.
    QTest::newRow("arc without radius") << "M0 0 A0 10 0 0 1 20 0" << "0 0, 0 0, 20 0, 20 0" << true;
    // The current point stays at 5 5, so the line that follows starts there.
    QTest::newRow("arc to its own start adds nothing") << "M5 5 A10 10 0 0 1 5 5 L6 6"
                                                      << "5 5, 5 5, 6 6, 6 6" << true;
}

void tst_FPointArrayPath::parse()
{
    QFETCH(QString, data);
    QFETCH(QString, points);
    QFETCH(bool, open);
    // Starts as the wrong answer, so the check cannot pass on a value that was never written.
    bool isOpen = !open;
    const FPointArray a = parsed(data, &isOpen);
    QCOMPARE(text(a), points);
    QCOMPARE(isOpen, open);
}

void tst_FPointArrayPath::arcOfTinyRadiiIsEnlarged()
{
    // Radii too small for the chord grow until the arc fits: the same half
    // circle as with radius 10.
    const FPointArray a = parsed(QStringLiteral("M0 0 A1 1 0 0 1 20 0"));
    const FPointArray b = parsed(QStringLiteral("M0 0 A10 10 0 0 1 20 0"));
    // Two quarter turns of four points each. The half chord is 10, so a radius of 1 has to grow
    // tenfold.
    QCOMPARE(a.size(), 8);
    for (int i = 0; i < 8; ++i)
        QVERIFY2(std::fabs(a.at(i).x() - b.at(i).x()) < 1e-9 && std::fabs(a.at(i).y() - b.at(i).y()) < 1e-9,
                 qPrintable(text(a)));
    // Index 6 is the end of the last segment; it must meet the requested end within the tolerance
    // of ==, not merely come near it.
    QVERIFY(a.at(6) == FPoint(20, 0));
}

void tst_FPointArrayPath::againstSvgElements()
{
    // S after Q and T after C are left out: svgelements reflects the other
    // family's control point there; the data table covers them.
    const QStringList paths = {
        QStringLiteral("M 10,10 L 20 10 20 20 Z"),
        QStringLiteral("m 10 10 20 0 0 20 -20 0 z"),
        QStringLiteral("M0 0 C 0 10 10 10 10 0 S 20 -10 20 0"),
        QStringLiteral("M0 0 c 0 100 100 100 100 0 s 100 -100 100 0 s 50 50 100 0"),
        QStringLiteral("M0 0 Q 100 100 200 0 T 400 0 T 600 0"),
        QStringLiteral("M0 0 q 100 100 200 0 t 200 0 t 200 0"),
        QStringLiteral("M 20 20 T 40 40 T 60 0"),
        QStringLiteral("M 20 20 S 40 0 60 20"),
        QStringLiteral("M 0 0 A 100 100 0 0 1 200 0"),
        QStringLiteral("M 0 0 A 100 100 0 0 0 200 0"),
        QStringLiteral("M 100 100 a 50 30 30 1 0 80 40"),
        QStringLiteral("M 100 100 A 50 30 -45 1 1 180 140 Z"),
        QStringLiteral("M 0 0 A 5 5 0 0 1 100 0"),
        QStringLiteral("M 300 200 a 100 50 45 1 1 50 -80 a 100 50 45 0 0 -60 30"),
        QStringLiteral("M 0 0 A 300 200 120 1 0 -100 250 A 300 200 120 0 1 0 0"),
        QStringLiteral("M 500 500 a 200 200 0 1 0 0.1 0"),
        QStringLiteral("M 0.5 0.25 A 0.75 0.5 10 1 1 1.5 0.75"),
        QStringLiteral("M 10 10 H 100 V 60 h -50 v 20 Z M 200 200 L 250 250 l 10 -30 Z"),
        QStringLiteral("M 0 0 L 100 0 L 100 100 Z l 30 30"),
        QStringLiteral("M 0 0 L 100 0 L 100 100 Z C 0 50 50 100 100 100"),
        QStringLiteral("M10-20l30-40-50 60M.5.5L10.5.5"),
        QStringLiteral("M 1e2 2E1 L 1.5e+2 -0.5e-1 l 1e1 1e1"),
        QStringLiteral("M 1.25 -3.5 C 1e-3 2e-3 -4.75 8 12345.678 -9876.5 S 0.1 0.2 0.3 0.4"),
        QStringLiteral("M 0 0 L 10 0 M 20 20 M 30 30 L 40 40"),
        QStringLiteral("M 1e6 1e6 l 1e5 1e5 a 5e5 2e5 15 0 1 1e5 -2e5"),
    };
    // One line per path: the path data, a tab, then the parsed points separated by blanks. A tab
    // does not occur in the paths above, so it can serve as the divider.
    QByteArray input;
    for (const QString& d : paths) {
        const FPointArray a = parsed(d);
        QStringList tokens;
        // 17 significant digits carry a double over without loss. A marker gives four "m" tokens,
        // one for each of its points.
        for (int i = 0; i < a.size(); ++i)
            tokens << (a.isMarker(i) ? QStringLiteral("m")
                                     : QString::number(a.at(i).x(), 'g', 17) + QLatin1Char(',')
                               + QString::number(a.at(i).y(), 'g', 17));
        input += d.toLatin1() + '\t' + tokens.join(QLatin1Char(' ')).toLatin1() + '\n';
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(GV_TEST_DATA_DIR "/fpointarray_oracle.py") });
    QVERIFY2(python.waitForStarted(10000), "/usr/bin/python3 did not start");
    python.write(input);
    // Ends the script's input; a script reading stdin to its end would otherwise wait until the
    // time limit below runs out.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(60000));
    // A script that failed has its error output shown as the reason.
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    // Trimmed first, since the newline after the last answer would otherwise split off an empty
    // extra line.
    const QStringList lines = QString::fromLatin1(python.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
    // Checked before the loop, which pairs answers with paths by position and would run past the
    // end of a shorter list.
    QCOMPARE(lines.size(), paths.size());
    for (int i = 0; i < paths.size(); ++i)
        QVERIFY2(lines[i] == QLatin1String("OK"), qPrintable(paths[i] + QStringLiteral(": ") + lines[i]));
}

void tst_FPointArrayPath::packedArcFlags_data()
{
    // Arc flags are one character each, so they may stand without blanks
    // between them and the number after them.
    QTest::addColumn<QString>("packed");
    QTest::addColumn<QString>("spaced");
    // "100" is read as the flags 1 and 0 followed by the number 0, so the arc ends at 0 14.
    QTest::newRow("large arc, no sweep, then 0 14") << "M0 0 a7 7 0 100 14" << "M0 0 a7 7 0 1 0 0 14";
    // "11-10" holds two flags and then -10, the sign starting the number.
    QTest::newRow("both flags before a sign") << "M0 0 a7 7 0 11-10 14" << "M0 0 a7 7 0 1 1 -10 14";
    // "1014" gives the flags 1 and 0 and x = 14; in the repeated arc "0114" gives 0, 1 and 14. The
    // flags must be told apart again in each further set of arc numbers.
    QTest::newRow("repeated arc, flags on x") << "M0 0a7 7 0 1014 0 7 7 0 0114 0"
                                               << "M0 0 a7 7 0 1 0 14 0 a7 7 0 0 1 14 0";
    // "01.5" is 0, 1 and .5: the dot belongs to the x that follows, not to the second flag.
    QTest::newRow("flags before a fraction") << "M0 0 A10 10 0 01.5 8" << "M0 0 A10 10 0 0 1 0.5 8";
    QTest::newRow("absolute, both flags on x") << "M10 10A5 5 0 1120 10" << "M10 10 A5 5 0 1 1 20 10";
    QTest::newRow("commas everywhere") << "M0,0a7,7,0,1,0,0,14" << "M0 0 a7 7 0 1 0 0 14";
    QTest::newRow("comma between the flags") << "M0 0 a7 7 0 1,0 0 14" << "M0 0 a7 7 0 1 0 0 14";
    QTest::newRow("rotated, then a line") << "M5 5a20 10 30 0110 10l5 5" << "M5 5 a20 10 30 0 1 10 10 l5 5";
}

void tst_FPointArrayPath::packedArcFlags()
{
    QFETCH(QString, packed);
    QFETCH(QString, spaced);
    const FPointArray a = parsed(packed);
    // Two empty results would compare equal below, so at least one segment is required first.
    QVERIFY2(a.size() >= 4, qPrintable(text(a)));
    QCOMPARE(text(a), text(parsed(spaced)));
    QByteArray input;
    // Both spellings go to the script, so the packed text is judged by a second reader and not
    // only against the parser's own view of the spaced one.
    for (const QString& d : { packed, spaced }) {
        const FPointArray p = parsed(d);
        QStringList tokens;
        for (int i = 0; i < p.size(); ++i)
            tokens << (p.isMarker(i) ? QStringLiteral("m")
                                     : QString::number(p.at(i).x(), 'g', 17) + QLatin1Char(',')
                               + QString::number(p.at(i).y(), 'g', 17));
        input += d.toLatin1() + '\t' + tokens.join(QLatin1Char(' ')).toLatin1() + '\n';
    }
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), { QStringLiteral(GV_TEST_DATA_DIR "/fpointarray_oracle.py") });
    QVERIFY2(python.waitForStarted(10000), "/usr/bin/python3 did not start");
    python.write(input);
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QString said = QString::fromLatin1(python.readAllStandardOutput()).trimmed();
    // One answer for each spelling, in the order they were written.
    QCOMPARE(said, QStringLiteral("OK\nOK"));
}

void tst_FPointArrayPath::pathText_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<QString>("out");
    // Every command is followed by a blank, so text without a closing Z ends in one; Z itself has
    // none at the end.
    QTest::newRow("line") << "M0 0 L3.5 4" << false << "M0 0 L3.5 4 ";
    QTest::newRow("line, closed") << "M0 0 L3.5 4" << true << "M0 0 L3.5 4 Z";
    QTest::newRow("cubic") << "M0 0 C1 2 3 4 5 6" << false << "M0 0 C1 2 3 4 5 6 ";
    // Numbers are written with six significant digits and an exponent where that is shorter, so
    // 1234567 comes out as 1.23457e+06.
    QTest::newRow("six digits") << "M1234567 0.000012345678 L-0.1 1e-7" << false
                                << "M1.23457e+06 1.23457e-05 L-0.1 1e-07 ";
    // The first outline keeps the line back to its start as L0 0 and gets Z as well. The last one
    // gets Z because closing was asked for, although it never returned.
    QTest::newRow("two outlines, closed: Z where the first returns")
        << "M0 0 L10 0 Z M20 0 L30 0" << true << "M0 0 L10 0 L0 0 Z M20 0 L30 0 Z";
    // The closed argument acts on the last outline only; an earlier one that did not return stays
    // open.
    QTest::newRow("open first outline gets no Z") << "M0 0 L10 0 M20 0 L30 0" << true
                                                 << "M0 0 L10 0 M20 0 L30 0 Z";
    // No lone Z may appear when there is nothing to close.
    QTest::newRow("nothing") << "" << true << "";
}

void tst_FPointArrayPath::pathText()
{
    QFETCH(QString, data);
    QFETCH(bool, closed);
    QFETCH(QString, out);
    QCOMPARE(parsed(data).svgPath(closed), out);
}

void tst_FPointArrayPath::pathTextReadsBack()
{
    const QStringList paths = {
        QStringLiteral("M 10,10 L 20 10 20 20 Z"),
        QStringLiteral("M0 0 c 0 100 100 100 100 0 s 100 -100 100 0"),
        QStringLiteral("M0 0 q 100 100 200 0 t 200 0"),
        QStringLiteral("M 100 100 a 50 30 30 1 0 80 40 M 300 200 A 100 50 45 1 1 350 120 Z"),
        QStringLiteral("M 0.123456 987654.321 L -5e-5 3e7 C 1 2 3 4 5 6"),
    };
    for (const QString& d : paths) {
        const FPointArray a = parsed(d);
        // Written without closing, so that the text holds the stored segments and no more.
        const QString out = a.svgPath(false);
        const FPointArray b = parsed(out);
        // Has to hold before the loop below reads both arrays with the same index.
        QVERIFY2(a.size() == b.size(), qPrintable(d + QStringLiteral(" -> ") + out));
        for (int i = 0; i < a.size(); ++i) {
            // Markers are only tested for being markers; their coordinates are not positions, so a
            // difference between them would mean nothing.
            if (a.isMarker(i)) {
                QVERIFY(b.isMarker(i));
                continue;
            }
            for (double v : { a.at(i).x() - b.at(i).x(), a.at(i).y() - b.at(i).y() }) {
                // Six digits leave a relative error of up to 5e-6, for example 0.000005 on
                // 1.00000. The scale is the larger coordinate of the point, and at least 1e-4, so
                // that values near zero keep a tolerance above zero.
                const double scale = std::max({ 1e-4, std::fabs(a.at(i).x()), std::fabs(a.at(i).y()) });
                QVERIFY2(std::fabs(v) <= 5e-6 * scale, qPrintable(d + QStringLiteral(" -> ") + out));
            }
        }
    }
}

void tst_FPointArrayPath::building()
{
    FPointArray a;
    // Nothing happens before the state exists.
    a.svgMoveTo(1, 1);
    // Every building call is tried, the arc calculation included; each must leave the array empty.
    a.svgLineTo(5, 5);
    a.svgCurveToCubic(1, 2, 3, 4, 5, 6);
    a.svgClosePath();
    double cx = 0, cy = 0;
    a.calculateArc(false, cx, cy, 0, 10, 0, 5, 5, false, true);
    QVERIFY(a.isEmpty());

    a.addPoint(7, 7);
    // Setting up the state keeps the points already there. The array is emptied afterwards so that
    // the segments start at index 0.
    a.svgInit();
    QCOMPARE(a.size(), 1);
    a.resize(0);
    a.svgInit();
    a.svgMoveTo(0, 0);
    a.svgArcTo(10, 10, 0, false, true, 20, 0);
    QCOMPARE(a.size(), 8);
    QVERIFY(a.at(6) == FPoint(20, 0));
    // A segment equal to the last one is dropped, but a marker is not the
    // last segment.
    a.svgLineTo(20, 0);
    // A line of no length is still stored here, because it differs from the arc segment before it.
    QCOMPARE(a.size(), 12);
    a.svgLineTo(20, 0);
    // As a curve with all its points in one place this gives the same four points as the line, so
    // it counts as a repeat too.
    a.svgCurveToCubic(20, 0, 20, 0, 20, 0);
    QCOMPARE(a.size(), 12);
    a.svgMoveTo(20, 0);
    a.svgLineTo(20, 0);
    QCOMPARE(a.size(), 20);
    QVERIFY(a.isMarker(12));
    // Close with one segment since the move: always a closing segment.
    a.svgMoveTo(100, 100);
    a.svgLineTo(110, 100);
    a.svgClosePath();
    // From 20 points: a marker, the line and the closing segment, four each. The closing segment
    // is 28 to 31 and its end is at 30.
    QCOMPARE(a.size(), 32);
    QVERIFY(a.at(30) == FPoint(100, 100));
}

void tst_FPointArrayPath::painterPathIn()
{
    QPainterPath rect;
    rect.addRect(0, 0, 10, 5);
    FPointArray a;
    a.addPoint(1, 1);
    a.fromQPainterPath(rect, false);
    // Four sides of four points. The point added before is gone, so the path replaces the content
    // and does not extend it.
    QCOMPARE(a.size(), 16);
    // Three dividers for four segments; a marker would have added another.
    QCOMPARE(text(a).count(QLatin1Char('|')), 3);
    QVERIFY(a.at(10) == FPoint(0, 5));
    QVERIFY(a.at(14) == FPoint(0, 0));
    // The rectangle already ends at its start: closing adds nothing.
    FPointArray b;
    b.fromQPainterPath(rect, true);
    QCOMPARE(b.size(), 16);

    QPainterPath curve;
    curve.moveTo(0, 0);
    curve.cubicTo(1, 2, 3, 4, 5, 6);
    curve.moveTo(10, 10);
    curve.lineTo(20, 10);
    FPointArray c;
    c.fromQPainterPath(curve, true);
    // Closing applies to the last outline alone: the curve ends at 5 6 and gets no line back to 0
    // 0, while the second outline gains one to 10 10.
    QCOMPARE(text(c), QStringLiteral("0 0, 1 2, 5 6, 3 4 | m | 10 10, 10 10, 20 10, 20 10 | "
                                     "20 10, 20 10, 10 10, 10 10"));
    // Reading the written text back must not add a second closing segment for its Z.
    QCOMPARE(text(c), text(parsed(c.svgPath(true))));
}

void tst_FPointArrayPath::fuzz()
{
    // Random and mutated path data: every text must finish well inside the
    // guard and leave whole segments. GV_FUZZ_ROUNDS runs it longer (the
    // sanitizer build does).
    const int rounds = qEnvironmentVariableIsSet("GV_FUZZ_ROUNDS") ? qEnvironmentVariableIntValue("GV_FUZZ_ROUNDS")
                                                                    : 3000;
    const QByteArray alphabet("MmLlHhVvCcSsQqTtAaZzFfXe+-.,0123456789 \t\nnN");
    const QList<QByteArray> seeds = {
        "M 10,10 L 20 10 20 20 Z", "m 10 10 20 0", "M0 0 C 0 10 10 10 10 0 S 20 -10 20 0",
        "M0 0 Q 10 10 20 0 T 40 0", "M 0 0 A 10 10 0 0 1 20 0", "M 100 100 a 50 30 30 1 0 80 40 z",
        "M1e308 1e308 L-1e308 -1e308 A 1e308 1e-308 90 1 1 -1e308 1e308", "M.5.5.5.5l-1-1", "M 0 0 nan 5 NaN",
        "c1 2 3 4 5 6", "M0 0Z5", "z1e5-3.", "M 0 0 A 1e-300 1e-300 0 1 1 1e-300 0",
    };
    // The seed is fixed, so every run makes the same texts and a failure can be repeated.
    QRandomGenerator rng(20261218);
    // A reader that stops advancing never returns: the watchdog names the
    // text and ends the run instead of letting it hang.
    std::mutex lock;
    // Read by the watchdog while this thread writes it, so both sides take the lock.
    QByteArray current;
    // The time at which the current text was begun, or -1 while none is being worked on.
    std::atomic<qint64> startedAt{ -1 };
    std::atomic<bool> done{ false };
    QElapsedTimer clock;
    clock.start();
    std::thread watchdog([&] {
        while (!done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const qint64 t = startedAt;
            // Polled every 50 ms, so a text over its 10 seconds is noticed soon after. Each text
            // has its own allowance, whatever the number of rounds.
            if (t >= 0 && clock.elapsed() - t > 10000) {
                std::lock_guard<std::mutex> g(lock);
                std::fprintf(stderr, "path data does not finish: %s\n", current.left(500).constData());
                // A thread stuck in a loop cannot be stopped from here, so the whole process ends.
                std::abort();
            }
        }
    });
    for (int round = 0; round < rounds; ++round) {
        QByteArray data;
        // Odd rounds string together 1 to 199 characters of the alphabet; even rounds take a seed
        // and make 1 to 7 edits, which keeps more of the grammar intact and gets deeper into the
        // commands.
        if (round % 2) {
            const int len = rng.bounded(1, 200);
            for (int i = 0; i < len; ++i)
                data += alphabet[rng.bounded(alphabet.size())];
        } else {
            data = seeds[rng.bounded(seeds.size())];
            const int edits = rng.bounded(1, 8);
            for (int e = 0; e < edits; ++e) {
                // May equal the length: inserting there appends, but removing has nothing to take
                // and is skipped.
                const int pos = rng.bounded(data.size() + 1);
                switch (rng.bounded(4)) {
                case 0: data.insert(pos, alphabet[rng.bounded(alphabet.size())]); break;
                case 1: if (pos < data.size()) data.remove(pos, 1); break;
                case 2: data.insert(pos, QByteArray::number(rng.generateDouble() * 1e12, 'g', 17)); break;
                // Copies up to 20 bytes from elsewhere in the text, which repeats commands or
                // tears them apart.
                default: data.insert(pos, data.mid(rng.bounded(data.size() + 1), 20)); break;
                }
            }
            // About one in fifty edited texts becomes 2000 times as long, so that work growing
            // faster than the length runs into the time limit.
            if (rng.bounded(50) == 0)
                data = data.repeated(2000);
        }
        {
            // The text is stored before the clock is set, so the watchdog names the one being
            // worked on. The lock is held for the copy only, not for the parse.
            std::lock_guard<std::mutex> g(lock);
            current = data;
        }
        startedAt = clock.elapsed();
        FPointArray a;
        a.parseSVG(QString::fromLatin1(data));
        // Writing and converting run under the same clock as the parse; their results are not
        // needed, only that they end.
        a.svgPath(true);
        a.toQPainterPath(true);
        startedAt = -1;
        if (a.size() % 4) {
            // QFAIL returns from the function, and destroying a thread that was not joined ends
            // the program, so the watchdog is stopped first.
            done = true;
            watchdog.join();
            QFAIL(data.left(200).constData());
        }
    }
    done = true;
    watchdog.join();
}

QTEST_MAIN(tst_FPointArrayPath)
#include "tst_fpointarraypath.moc"
