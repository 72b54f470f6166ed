/*
 * Paints a 3 by 3 table shape into an off-screen image and judges the result by reading single
 * pixels. Each data row carries two functions: the first alters a prepared table, the second
 * inspects the finished image together with that table. paints() builds the same white table each
 * time, runs the first function, draws, then runs the second. Sample points come from the cells'
 * current bound rectangles, so they follow the layout; the moved and resized cases also pin fixed
 * coordinates.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "shapes/table/gvxnewtableshape.h"
#include "shapes/table/gvxtabletemplate.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kLine = 0xC00000;
constexpr QRgb kSelected = 0x00B0F0;

using Setup = std::function<void(GVXNewTableShape&)>;
using Check = std::function<void(const GVXNewTableShape&, const QImage&)>;

QRgb at(const QImage& image, int x, int y)
{
    // For an RGB32 image pixel() reports an alpha of 0xFF, so white reads as 0xFFFFFFFF and would
    // not equal kWhite without the mask.
    return image.pixel(x, y) & 0xFFFFFF;
}

// A point inside the cell's fill, away from its borders and text.
QPoint inFill(const GVXNewTableShape& t, int c, int r)
{
    const GVPRect& b = t.GetCell(c, r)->GetCurrentBoundRect();
    return QPoint(b.left + 5, b.top + 5);
}

QPoint onTopBorder(const GVXNewTableShape& t, int c, int r)
{
    const GVPRect& b = t.GetCell(c, r)->GetCurrentBoundRect();
    // Seven pixels right of the corner keeps the sample clear of the vertical border that starts
    // there.
    return QPoint(b.left + 7, b.top);
}

// How often the colour changes between line and no line along the top
// border of a cell.
int dashChanges(const GVXNewTableShape& t, const QImage& image, int c, int r)
{
    // Samples run from left + 3 to right - 4, which leaves out the crossings with the vertical
    // borders. A solid line and no line at all both give 0, so a caller that wants a solid line
    // must also test one pixel for kLine.
    const GVPRect& b = t.GetCell(c, r)->GetCurrentBoundRect();
    int changes = 0;
    bool last = at(image, b.left + 3, b.top) == kLine;
    for (int x = b.left + 4; x < b.right - 3; ++x) {
        const bool line = at(image, x, b.top) == kLine;
        changes += line != last;
        last = line;
    }
    return changes;
}
} // namespace

// QFETCH and addColumn carry values as meta types, so both function types have to be declared, at
// global scope. Their signatures must stay different: two aliases of one type would declare it
// twice.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Check)

// One picture per case: the table painted into an image through its two
// passes, judged by pixels.
class tst_GVXTablePaint : public QObject
{
    Q_OBJECT

private slots:
    void paints_data();
    void paints();
};

void tst_GVXTablePaint::paints_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Check>("check");
    QTest::newRow("banded rows from a template") << Setup([](GVXNewTableShape& t) {
        GVXTableTemplate tmpl;
        // Cleared first, so that only the two flags set below take part.
        for (qint32& f : tmpl.m_aFlags)
            f = 0;
        tmpl.m_aFlags[0] = 1; // first row
        tmpl.m_aFlags[4] = 1; // banded rows
        tmpl.m_aColors[0] = 0x203040;
        tmpl.m_aColors[4] = 0xDDEEFF; // even rows
        tmpl.m_aColors[6] = 0x99AABB; // odd rows
        QCOMPARE(t.ApplyCellStyles(tmpl), 1);
    }) << Check([](const GVXNewTableShape& t, const QImage& image) {
        // Row 0 takes the first-row colour instead of a band; row 1 then counts as odd and row 2
        // as even.
        for (int c = 0; c < 3; ++c) {
            QCOMPARE(at(image, inFill(t, c, 0).x(), inFill(t, c, 0).y()), QRgb(0x203040));
            QCOMPARE(at(image, inFill(t, c, 1).x(), inFill(t, c, 1).y()), QRgb(0x99AABB));
            QCOMPARE(at(image, inFill(t, c, 2).x(), inFill(t, c, 2).y()), QRgb(0xDDEEFF));
        }
    });
    QTest::newRow("merged first row painted once") << Setup([](GVXNewTableShape& t) {
        t.MergeRange(0, 0, 2, 0);
        t.ChangeCellBackColor(0, 0, 0, 0, GVPColor(0x336699));
        // Magenta on the covered cells makes any painting of them visible against the origin's
        // blue.
        t.ChangeCellBackColor(1, 0, 2, 0, GVPColor(0xFF00FF));
        t.updateTableObject();
    }) << Check([](const GVXNewTableShape& t, const QImage& image) {
        // The covered cells' own colour shows nowhere; the origin's fill
        // reaches over the whole row with no inner vertical border.
        const GVPRect& origin = t.GetCell(0, 0)->GetCurrentBoundRect();
        const GVPRect& covered = t.GetCell(2, 0)->GetCurrentBoundRect();
        QVERIFY(origin.right >= covered.right - 1);
        const GVPRect& below = t.GetCell(1, 1)->GetCurrentBoundRect();
        for (int x = origin.left + 3; x < origin.right - 3; ++x)
            QCOMPARE(at(image, x, origin.top + 5), QRgb(0x336699));
        // The same x, where column 1 begins, must show fill in the merged row and a line in the
        // row beneath it.
        QCOMPARE(at(image, below.left, origin.top + 5), QRgb(0x336699));
        QCOMPARE(at(image, below.left, below.top + 5), kLine);
    });
    QTest::newRow("borders in the table's line colour") << Setup([](GVXNewTableShape&) {})
        << Check([](const GVXNewTableShape& t, const QImage& image) {
               const QPoint p = onTopBorder(t, 1, 1);
               QCOMPARE(at(image, p.x(), p.y()), kLine);
               QCOMPARE(dashChanges(t, image, 1, 1), 0);
           });
    QTest::newRow("line width 0 paints no border") << Setup([](GVXNewTableShape& t) { t.SetLineWidth(0); })
        << Check([](const GVXNewTableShape& t, const QImage& image) {
               const QPoint p = onTopBorder(t, 1, 1);
               QCOMPARE(at(image, p.x(), p.y()), kWhite);
           });
    QTest::newRow("pen style 6 dashes 2 and 2") << Setup([](GVXNewTableShape& t) { t.SetPenStyle(6); })
        << Check([](const GVXNewTableShape& t, const QImage& image) {
               const GVPRect& b = t.GetCell(1, 1)->GetCurrentBoundRect();
               QVERIFY(dashChanges(t, image, 1, 1) >= (b.right - b.left - 8) / 2 - 2);
               // Runs are two pixels long.
               int x = b.left + 4;
               // The start may fall in the middle of a dash, so the rest of that dash and the next
               // gap are skipped before a whole dash is measured. These loops have no bound of
               // their own; they rely on the QVERIFY above, which returns unless the border
               // changes often.
               while (at(image, x, b.top) == kLine)
                   ++x;
               while (at(image, x, b.top) != kLine)
                   ++x;
               const int start = x;
               while (at(image, x, b.top) == kLine)
                   ++x;
               QCOMPARE(x - start, 2);
           });
    QTest::newRow("no horizontal lines") << Setup([](GVXNewTableShape& t) {
        // Only the stream sets the flags: read a record with them off.
        QByteArray bytes;
        {
            QDataStream out(&bytes, QIODevice::WriteOnly);
            t.Serialize(out, 1);
        }
        // The offset counts from the end of the record, so a field added there moves it. The
        // QCOMPARE after reading shows that the right byte was hit.
        bytes[bytes.size() - 5] = 0;
        QDataStream in(&bytes, QIODevice::ReadOnly);
        t.Serialize(in, 0);
        QCOMPARE(t.GetHorizontalLines(), 0);
        t.updateTableObject();
    }) << Check([](const GVXNewTableShape& t, const QImage& image) {
        const QPoint p = onTopBorder(t, 1, 1);
        QCOMPARE(at(image, p.x(), p.y()), kWhite);
        const GVPRect& b = t.GetCell(1, 1)->GetCurrentBoundRect();
        QCOMPARE(at(image, b.left, b.top + 7), kLine);
    });
    QTest::newRow("a selected cell") << Setup([](GVXNewTableShape& t) {
        // The hit lies 15 pixels inside the cell, while the check samples at 5.
        QVERIFY(t.HitTestGrid(GVPPoint(inFill(t, 2, 1).x() + 10, inFill(t, 2, 1).y() + 10)));
    }) << Check([](const GVXNewTableShape& t, const QImage& image) {
        const QPoint p = inFill(t, 2, 1);
        QCOMPARE(at(image, p.x(), p.y()), kSelected);
        const QPoint q = inFill(t, 1, 1);
        QCOMPARE(at(image, q.x(), q.y()), kWhite);
    });
    QTest::newRow("a moved table") << Setup([](GVXNewTableShape& t) { t.NbcMove(GVPSize(50, 30)); })
        << Check([](const GVXNewTableShape& t, const QImage& image) {
               // 40 + 50 puts the shape's left edge at 90 and the cell starts 4 further in, at 94;
               // vertically 40 + 30 + 4 gives 74.
               QCOMPARE(t.GetCell(0, 0)->GetCurrentBoundRect().left, 94);
               QCOMPARE(at(image, 60, 60), kWhite);
               QCOMPARE(at(image, 94 + 7, 74), kLine);
           });
    QTest::newRow("a resized table") << Setup([](GVXNewTableShape& t) {
        t.NbcSetSnapRect(GVPRect(40, 40, 190, 115));
        t.updateTableObject();
    }) << Check([](const GVXNewTableShape& t, const QImage& image) {
        // Half the size in both directions; the point 250,150 lay inside the old rectangle and is
        // outside the new one.
        QCOMPARE(t.GetCell(2, 2)->GetCurrentBoundRect().right, 187);
        QCOMPARE(t.GetCell(2, 2)->GetCurrentBoundRect().bottom, 111);
        QCOMPARE(at(image, 250, 150), kWhite);
        const QPoint p = onTopBorder(t, 2, 2);
        QCOMPARE(at(image, p.x(), p.y()), kLine);
    });
}

void tst_GVXTablePaint::paints()
{
    QFETCH(Setup, setup);
    QFETCH(Check, check);
    GVXNewTableShape t;
    t.Create(GVPRect(40, 40, 340, 190), 3, 3, QString());
    t.SetLineColor(GVPColor(kLine));
    t.SetPenStyle(1);
    t.updateTableObject();
    // White cells on a white image leave the lines as the only marks, and setup runs later so that
    // it can override this.
    t.ChangeCellBackColor(0, 0, 2, 2, GVPColor(kWhite));
    // A failed check inside setup fails the test but only leaves that function; drawing and
    // checking still run.
    setup(t);
    QImage image(400, 260, QImage::Format_RGB32);
    image.fill(kWhite);
    {
        // The inner block ends the drawing context before the pixels are read.
        CDC dc(&image);
        t.OnDraw3d(&dc);
    }
    check(t, image);
}

QTEST_MAIN(tst_GVXTablePaint)
#include "tst_gvxtablepaint.moc"
