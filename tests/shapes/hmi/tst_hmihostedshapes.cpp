/*
 * Drives the hosted-control shapes against a bare QWidget and a fake runtime, checking
 * placeholders pixel by pixel and the created controls through Qt's own getters. Before each test,
 * init() resets the fake, registers it as the runtime host and builds a new page widget; cleanup()
 * undoes both. A shape gets its control in one of three ways: DoStartEdit(), CreateWnd(), or
 * SetParentWnd() followed by a paint, where the first paint also creates the control. The later
 * tests cover which side dies first, the host, the shape or the plot, and how the alarm and event
 * lists catch up with the runtime.
 */
#include "Vantor/core/tageventdata.h"
#include "Vantor/history/gvpwarningdata.h"
#include "kernel/items/gvpropids.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/controls/gveditcontrol.h"
#include "shapes/hmi/gvhmihosting.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/hmi/gvlistwidgetshape.h"
#include "shapes/hmi/gvrealtimechartshape.h"
#include "shapes/hmi/gvwndcontrolshape.h"
#include "shapes/hmi/hmialarmwidgetshape.h"
#include "shapes/hmi/hmieventwidgetshape.h"
#include "shapes/hmi/hmitablewidgetshape.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <qcustomplot.h>

#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QTextEdit>

#include <memory>

// Test data columns travel in a QVariant, so addColumn<GVPRect>() and QFETCH need the type
// declared to the meta-type system.
Q_DECLARE_METATYPE(GVPRect)

namespace {

// A runtime double: a plain alarm widget, an event list and a right that
// the test sets.
class FakeRuntime : public GVHmiRuntimeHost
{
public:
    // One answer for every shape, so a test that clears the flag takes the right from all its
    // shapes at once.
    bool MayOperate(CGVDrawShape*) const override { return allowed; }
    // Each call builds a fresh set. The table and both buttons are children of parts.widget, so
    // deleting that one widget frees them all, and the fake keeps no pointer to them.
    GVHmiAlarmWidgetParts CreateAlarmWidget(QWidget* parent) override
    {
        GVHmiAlarmWidgetParts parts;
        parts.widget = new QWidget(parent);
        parts.table = new QTableView(parts.widget);
        parts.clearButton = new QPushButton(QStringLiteral("清除"), parts.widget);
        parts.confirmButton = new QPushButton(QStringLiteral("确认"), parts.widget);
        return parts;
    }
    // Only counts, so the alarm test can tell one reload from two.
    void RefreshAlarms() override { ++refreshes; }
    qint64 EventCount() const override { return events.size(); }
    // Returns the tail from index first: with 4 events and first = 3 that is one row, and with
    // first equal to the count it is empty.
    QList<GVHmiEventRow> EventsFrom(qint64 first) const override { return events.mid(int(first)); }
    // Ignores the event passed in and answers with the row the test stored, which is a default row
    // unless the test changed it.
    GVHmiEventRow EventRow(const tagEventData&) const override { return given; }

    // Appends to the runtime's list only. No shape is told, so a test must still call
    // AddNewEvent() or AddOtherWarning() to bring the row into a table.
    void raise(int code, const QString& text)
    {
        GVHmiEventRow row;
        // The seconds come from the code, which makes the time column predictable: 1004 % 60 = 44
        // gives 08:00:44. The modulo keeps QTime valid for codes above 59.
        row.time = QDateTime(QDate(2026, 12, 17), QTime(8, 0, code % 60));
        row.code = code;
        row.source = QStringLiteral("Runtime");
        row.text = text;
        events.append(row);
    }

    bool allowed = true;
    int refreshes = 0;
    QList<GVHmiEventRow> events;
    GVHmiEventRow given;
};

// A new QImage has undefined contents, so the white fill is what makes whole-image comparisons and
// the "nothing was drawn" checks meaningful.
QImage canvas(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The default size leaves a 10 pixel margin around the 190x100 placeholders, so drawing outside
// the shape also shows up in comparisons. Painting is not free of side effects: a shape with a
// parent window set creates its control during this call.
QImage paint(const CGVDrawShape& shape, int w = 200, int h = 110)
{
    QImage image = canvas(w, h);
    // As the page's paint pass does: the attribute caches first.
    const_cast<CGVDrawShape&>(shape).DoPreProp();
    PaintOnShapePainter(image, [&](FXPainter& painter) { shape.Paint(painter, GVXPaintInfoRec()); });
    return image;
}

// The mask drops the alpha byte, which QImage::pixel() reports as 0xFF for an RGB32 image; without
// it no pixel would compare equal to 0.
bool black(const QImage& image, int x, int y)
{
    return (image.pixel(x, y) & 0xFFFFFF) == 0;
}

// For text, whose smoothed edges are grey and would be missed by black().
bool dark(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The axis placeholder's white inside, so only the ticks and labels show.
template <class Shape>
void whiteInside(Shape& shape, const GVPRect& r)
{
    shape.NbcSetLogicRect(r);
    shape.PutPropColorValue(P_ID_BK_COLOR, GVPColor(0xFFFFFF));
}

} // namespace

// The hosted-control shapes on their own: placeholders by pixels, values,
// controls on a plain host widget and their lifetime, and the trend axis tag
// on a real plot.
class tst_HmiHostedShapes : public QObject
{
    Q_OBJECT

private:
    // Reassigned in place by init(), so the address handed to GVHmiSetRuntimeHost() stays valid
    // for the whole run.
    FakeRuntime m_runtime;
    // Parent of the controls made in a test, and deleted in cleanup() or earlier by the tests on
    // lifetime. Shapes local to a test are gone before cleanup() runs, so by default the shape
    // dies first.
    std::unique_ptr<QWidget> m_host;
    // A default event that is only passed along. The rows seen in the tables come from the fake,
    // not from this object.
    tagEventData m_event;

private slots:
    // QtTest runs this once, before the first init().
    void initTestCase() { GVHmiRegisterShapes(); }
    void init()
    {
        // Assigning a fresh object resets the right, the refresh count, the event list and the
        // given row together, so nothing leaks from one test into the next.
        m_runtime = FakeRuntime();
        GVHmiSetRuntimeHost(&m_runtime);
        // The host is never shown. Visibility is therefore checked with isHidden(), the control's
        // own state, because isVisible() would be false for any child of an unshown parent.
        m_host = std::make_unique<QWidget>();
        m_host->resize(400, 300);
    }
    void cleanup()
    {
        // The host goes first, so controls still on it are destroyed while the runtime host is
        // still registered.
        m_host.reset();
        GVHmiSetRuntimeHost(nullptr);
    }

    // ---- font and box of a hosted control ----

    void controlFontFollowsTheFontProperties_data()
    {
        QTest::addColumn<int>("flags");
        // flags: 1 italic, 2 underline, 4 strike-out
        QTest::newRow("plain") << 0;
        QTest::newRow("italic") << 1;
        // 6 is 2 + 4, so italic must stay off while the other two are on; a mix-up between the
        // properties would show here.
        QTest::newRow("underlined and struck") << 6;
        QTest::newRow("all three") << 7;
    }
    void controlFontFollowsTheFontProperties()
    {
        QFETCH(int, flags);
        CGVWndControlShape shape;
        shape.NbcSetLogicRect(GVPRect(10, 20, 110, 60));
        shape.PutPropStringValue(P_ID_FONT_FACENAME, QStringLiteral("DejaVu Serif"));
        shape.PutPropBoolValue(P_ID_FONT_ITALIC, (flags & 1) ? 1 : 0);
        shape.PutPropBoolValue(P_ID_FONT_UNDERLINE, (flags & 2) ? 1 : 0);
        shape.PutPropBoolValue(P_ID_FONT_STRIKEOUT, (flags & 4) ? 1 : 0);
        QCOMPARE(shape.DoStartEdit(m_host.get()), 1);
        const QFont font = shape.GetCurControl()->font();
        // QFont::family() returns the requested name, so this holds even where the font is not
        // installed.
        QCOMPARE(font.family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(font.italic(), (flags & 1) != 0);
        QCOMPARE(font.underline(), (flags & 2) != 0);
        QCOMPARE(font.strikeOut(), (flags & 4) != 0);
    }

    // The rect 10..100 by 20..50 counts both ends, so it is 91x31. The line width is taken off
    // each size, with at least 2 for a missing line: width 0 gives 89x29. Half of it, rounded
    // down, moves the left and top: width 7 gives 10 + 3 = 13 and 91 - 7 = 84, which leaves 4
    // pixels on the right.
    void editBoxInsideTheLine_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QRect>("placed");
        QTest::newRow("no line keeps one each side") << 0 << QRect(11, 21, 89, 29);
        QTest::newRow("width 2") << 2 << QRect(11, 21, 89, 29);
        QTest::newRow("odd width gives the rest right and bottom") << 7 << QRect(13, 23, 84, 24);
        QTest::newRow("width 8") << 8 << QRect(14, 24, 83, 23);
    }
    void editBoxInsideTheLine()
    {
        QFETCH(int, width);
        QFETCH(QRect, placed);
        CGVWndControlShape shape;
        shape.NbcSetLogicRect(GVPRect(10, 20, 100, 50));
        shape.PutPropIntValue(P_ID_LINE_WIDTH, width);
        QCOMPARE(shape.DoStartEdit(m_host.get()), 1);
        // The painter may be null here: the call is made for its placement of the control, and
        // only the geometry is checked.
        shape.DrawEdit(nullptr, GVPRect(10, 20, 100, 50));
        QCOMPARE(shape.GetCurControl()->geometry(), placed);
    }

    // ---- placeholders ----

    void axisPlaceholderTicks_data()
    {
        // The expected numbers fit a step of inner width / 15 and inner height / 6 in whole
        // pixels, with ticks while the offset is below the inner size. Inner width 170 gives step
        // 11 and offsets 0 to 165, so 16 ticks; inner width 150 gives step 10, and offset 150 is
        // no longer below 150, so 15. Heights work alike: 80 gives 7 ticks 13 apart, 66 gives 6
        // ticks 11 apart.
        QTest::addColumn<int>("kind");
        QTest::addColumn<GVPRect>("rect");
        QTest::addColumn<int>("timeTicks");
        QTest::addColumn<int>("timeStep");
        QTest::addColumn<int>("valueTicks");
        QTest::addColumn<int>("valueStep");
        for (int kind = 0; kind < 3; ++kind) {
            const char* name[] = {"table", "alarm", "event"};
            QTest::addRow("%s 170x80 inside", name[kind]) << kind << GVPRect(0, 0, 190, 100) << 16 << 11 << 7 << 13;
            QTest::addRow("%s 150x66 inside", name[kind]) << kind << GVPRect(0, 0, 170, 86) << 15 << 10 << 6 << 11;
        }
    }
    void axisPlaceholderTicks()
    {
        QFETCH(int, kind);
        QFETCH(GVPRect, rect);
        QFETCH(int, timeTicks);
        QFETCH(int, timeStep);
        QFETCH(int, valueTicks);
        QFETCH(int, valueStep);
        CHMITableWidgetShape table;
        CHMIAlarmWidgetShape alarm;
        CHMIEventWidgetShape event;
        // The order must match the name array in the data function, since kind indexes both.
        CGVDrawShape* shapes[] = {&table, &alarm, &event};
        CGVDrawShape& shape = *shapes[kind];
        shape.NbcSetLogicRect(rect);
        shape.PutPropColorValue(P_ID_BK_COLOR, GVPColor(0xFFFFFF));
        const QImage image = paint(shape);
        // The axes lie 10 pixels inside the rect, so for a bottom of 100 the time axis is on row
        // 90.
        const int left = rect.left + 10, bottom = rect.bottom - 10, top = rect.top + 10;
        // A tick is an 8 pixel high line up from the time axis; the labels
        // beside it never fill a whole column of it.
        auto tickAt = [&](int x) {
            // All 8 rows have to be black. One black pixel would not do, because a label can put
            // one in the same column.
            for (int y = bottom - 7; y <= bottom; ++y)
                if (!black(image, x, y))
                    return false;
            return true;
        };
        for (int k = 0; k < timeTicks; ++k)
            QVERIFY2(tickAt(left + k * timeStep), qPrintable(QString::number(k)));
        // One step past the last tick must be empty, so an extra tick fails as well as a missing
        // one.
        QVERIFY(!tickAt(left + timeTicks * timeStep));
        // Value ticks: 8 wide on the value axis, from the time axis up.
        int rows = 0;
        // Column left + 6 crosses the 8 pixel value ticks but lies between the first two time
        // ticks. The scan ends 10 rows above the time axis, so value tick 0, which lies on the
        // axis, is not counted. With bottom 90 and step 13 the hits are rows 77, 64, 51, 38, 25
        // and 12: six, or valueTicks - 1.
        for (int y = top; y < bottom - 9; ++y)
            rows += black(image, left + 6, y) ? 1 : 0;
        QCOMPARE(rows, valueTicks - 1);
        for (int j = 0; j < valueTicks; ++j)
            QVERIFY(black(image, left + 6, bottom - j * valueStep));
        // The last label sits after the last tick, above the time axis.
        const int last = left + (timeTicks - 1) * timeStep;
        // Counts dark pixels in the 12 rows above the time axis, right of the last tick. The exact
        // glyphs depend on the font, so a handful of pixels is enough to prove that a label is
        // there.
        int labelPixels = 0;
        for (int x = last + 1; x < last + timeStep + 8 && x < image.width(); ++x)
            for (int y = bottom - 12; y < bottom; ++y)
                labelPixels += dark(image, x, y) ? 1 : 0;
        QVERIFY(labelPixels > 3);
    }

    void axisPlaceholderCornerRadius()
    {
        // The alarm and event lists differ from the table only in the corner.
        CHMITableWidgetShape table;
        CHMIAlarmWidgetShape alarm;
        CHMIEventWidgetShape event;
        whiteInside(table, GVPRect(0, 0, 190, 100));
        whiteInside(alarm, GVPRect(0, 0, 190, 100));
        whiteInside(event, GVPRect(0, 0, 190, 100));
        const QImage t = paint(table), a = paint(alarm), e = paint(event);
        // Equality of the two lists and a difference from the table come first. Without the second
        // check, the comparison with blanked corners below would also pass if the radius had no
        // effect.
        QCOMPARE(a, e);
        QVERIFY(a != t);
        // Works on copies with the four corner zones painted white in both, so what remains must
        // match exactly. The limits 6, 184 and 94 are 6 pixels in from the edges of the 190x100
        // rect.
        QImage cornerless = t, alarmCornerless = a;
        for (QImage* image : {&cornerless, &alarmCornerless})
            for (int y = 0; y < image->height(); ++y)
                for (int x = 0; x < image->width(); ++x)
                    if ((x < 6 || x > 184) && (y < 6 || y > 94))
                        image->setPixel(x, y, 0xFFFFFFFF);
        QCOMPARE(alarmCornerless, cornerless);
    }

    void narrowPlaceholderEnds_data()
    {
        QTest::addColumn<GVPRect>("rect");
        // Inner sizes are the rect less 10 on each side: 21 - 20 = 1 and 34 - 20 = 14, both below
        // the 15 divisions of the time axis. Heights of 1 and 5 are likewise below the 6 of the
        // value axis.
        QTest::newRow("inner width 1") << GVPRect(0, 0, 21, 100);
        QTest::newRow("inner width 14") << GVPRect(0, 0, 34, 100);
        QTest::newRow("inner height 1") << GVPRect(0, 0, 190, 21);
        QTest::newRow("inner height 5") << GVPRect(0, 0, 190, 25);
        // Here the inner right edge, 0, lies left of the inner left edge, 10. Both checks are
        // skipped for it, and the test only asks that painting comes to an end.
        QTest::newRow("turned over") << GVPRect(0, 0, 10, 10);
    }
    void narrowPlaceholderEnds()
    {
        QFETCH(GVPRect, rect);
        CHMIEventWidgetShape event;
        whiteInside(event, rect);
        const QImage image = paint(event);
        // A zero step would never end; with a step of 1 every pixel gets one.
        const int left = rect.left + 10, bottom = rect.bottom - 10;
        const int w = rect.right - 10 - left, h = bottom - (rect.top + 10);
        // A step of 1 puts a tick on every pixel of the inside.
        if (w > 0 && w < 15)
            QVERIFY(black(image, left + w - 1, bottom - 7));
        // Column left + 7 is the far end of an 8 pixel value tick, clear of the axis line. For
        // inner height 5 the topmost tick is at bottom - 4.
        if (h > 0 && h < 6)
            QVERIFY(black(image, left + 7, bottom - (h - 1)));
    }

    void trendPlaceholderIsACross()
    {
        CGVRealTimeChartShape chart;
        whiteInside(chart, GVPRect(0, 0, 190, 100));
        const QImage image = paint(chart);
        // The colour is sampled from the left edge and not spelled out, so the checks below only
        // ask that the cross has the same colour as the frame.
        const QRgb line = image.pixel(0, 50);
        QVERIFY(line != qRgb(255, 255, 255));
        QCOMPARE(image.pixel(95, 50), line);
        // Both points lie on the diagonals of the 190x100 rect: a tenth of the way down, at y =
        // 10, they are at x = 19 and 190 - 19 = 171. At y = 30 the diagonals are at 57 and 133, so
        // (95, 30) between them must stay white.
        QCOMPARE(image.pixel(19, 10), line);
        QCOMPARE(image.pixel(171, 10), line);
        QCOMPARE(image.pixel(95, 30), qRgb(255, 255, 255));
        // No axis: nothing on the table's time axis.
        QCOMPARE(image.pixel(60, 90), qRgb(255, 255, 255));
    }

    void captionOnlyWithValueText()
    {
        CGVWndControlShape shape;
        whiteInside(shape, GVPRect(0, 0, 120, 60));
        const QImage plain = paint(shape);
        shape.SetCurrentValue(12.5);
        QCOMPARE(shape.GetEditText(), QStringLiteral("12.50"));
        const QImage captioned = paint(shape);
        QVERIFY(plain != captioned);
        // Changed pixels may lie only in x 30..90 and y 15..45, the middle half of the shape in
        // each direction, so the caption has to be centred and must not disturb the frame.
        int outside = 0;
        for (int y = 0; y < captioned.height(); ++y)
            for (int x = 0; x < captioned.width(); ++x)
                if (captioned.pixel(x, y) != plain.pixel(x, y) && (x < 30 || x > 90 || y < 15 || y > 45))
                    ++outside;
        QCOMPARE(outside, 0);
    }

    void captionTurnsInWholeDegrees()
    {
        // 45.5 degrees turn the caption as 45 do; 0 leaves it upright.
        QImage images[3];
        // Rotation is held in hundredths of a degree, so 4550 is 45.5 degrees and its fraction is
        // dropped before the caption is drawn.
        const long angles[3] = {4550, 4500, 0};
        for (int i = 0; i < 3; ++i) {
            CGVWndControlShape shape;
            whiteInside(shape, GVPRect(0, 0, 120, 120));
            shape.SetCurrentValue(12.5);
            shape.m_aGeo.rotation = angles[i];
            // The shape is 120 high and the default image only 110, so a larger one is needed to
            // see all of it.
            images[i] = paint(shape, 130, 130);
        }
        QCOMPARE(images[0], images[1]);
        QVERIFY(images[0] != images[2]);
    }

    // ---- values ----

    void windowControlValues()
    {
        CGVWndControlShape shape;
        // One call fills two texts: the current text keeps the digits of the value, the edit text
        // is rounded to two decimals.
        shape.SetCurrentValue(3.14159);
        QCOMPARE(shape.GetCurrentText(), QStringLiteral("3.14159"));
        QCOMPARE(shape.GetEditText(), QStringLiteral("3.14"));
        shape.SetCurrentValue(2.0);
        QCOMPARE(shape.GetCurrentText(), QStringLiteral("2"));
        shape.SetCurrentText(QStringLiteral("3.5"));
        // Text that is not a whole number reads as 0; "3.5" is not cut down to 3.
        QCOMPARE(shape.GetCurValue(), 0);
        shape.SetCurValue(42);
        QCOMPARE(shape.GetCurValue(), 42);
        shape.SetCurrentText(QStringLiteral("pump"));
        QCOMPARE(shape.GetCurValue(), 0);
        // An equal simple value changes nothing.
        shape.SetCurrentText(QStringLiteral("kept"));
        // The stored value is still 2.0 from the earlier SetCurrentValue(), as the texts set since
        // then did not touch it, so this call returns without rewriting the text.
        shape.SetSimpleValue(2.0);
        QCOMPARE(shape.GetCurrentText(), QStringLiteral("kept"));
        shape.SetSimpleValue(7.25);
        QCOMPARE(shape.GetCurrentText(), QStringLiteral("7.25"));
        // SetSimpleValue() updates only the current text; the edit text still shows the 2.0 from
        // before.
        QCOMPARE(shape.GetEditText(), QStringLiteral("2.00"));
    }

    void listShapesTakeOnlyChangedValues()
    {
        CGVRealTimeChartShape chart;
        CHMITableWidgetShape table;
        // Gives the chart an edit text first, so the empty result below shows that setting a value
        // clears it. The table formats the value to two decimals instead.
        chart.SetEditText(QStringLiteral("x"));
        chart.SetCurrentValue(3.14159);
        QCOMPARE(chart.GetCurrentText(), QStringLiteral("3.14159"));
        QCOMPARE(chart.GetEditText(), QString(""));
        table.SetCurrentValue(3.14159);
        QCOMPARE(table.GetEditText(), QStringLiteral("3.14"));
        table.SetCurrentText(QStringLiteral("kept"));
        // The same value a second time is ignored; otherwise "kept" would be overwritten with the
        // number.
        table.SetCurrentValue(3.14159);
        QCOMPARE(table.GetCurrentText(), QStringLiteral("kept"));
        QCOMPARE(CHMIAlarmWidgetShape().m_szPreferred, GVPSize(250, 250));
    }

    // ---- the window control on a host ----

    void controlPlacedOverTheShape_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("weight");
        QTest::addColumn<int>("points");
        QTest::addColumn<bool>("bold");
        // The two rows also pin the bold limit: weight 500 is still normal, 501 is bold.
        QTest::newRow("small font raised to 6") << 4 << 500 << 6 << false;
        QTest::newRow("weight 501 is bold") << 14 << 501 << 14 << true;
    }
    void controlPlacedOverTheShape()
    {
        QFETCH(int, size);
        QFETCH(int, weight);
        QFETCH(int, points);
        QFETCH(bool, bold);
        CGVWndControlShape shape;
        shape.NbcSetLogicRect(GVPRect(10, 20, 110, 60));
        shape.PutPropIntValue(P_ID_FONT_POINTSIZE, size);
        shape.PutPropIntValue(P_ID_FONT_WEIGHT, weight);
        QCOMPARE(shape.DoStartEdit(m_host.get()), 1);
        QWidget* control = shape.GetCurControl();
        QVERIFY(qobject_cast<QTextEdit*>(control));
        QCOMPARE(control->parentWidget(), m_host.get());
        // The shape's rect includes its right and bottom edges, so 10..110 is 101 wide and 20..60
        // is 41 high.
        QCOMPARE(control->geometry(), QRect(10, 20, 101, 41));
        QCOMPARE(control->font().pointSize(), points);
        QCOMPARE(control->font().bold(), bold);
        QVERIFY(control->isEnabled());
        QVERIFY(!control->isHidden());
        QCOMPARE(shape.m_bStarted, 1);
        // A second start builds no second control.
        QCOMPARE(shape.DoStartEdit(m_host.get()), 1);
        // CreateWnd() also reports success when the control already exists, so its result does not
        // tell a caller that a new one was made.
        QCOMPARE(shape.CreateWnd(m_host.get(), 0), 1);
        QCOMPARE(m_host->findChildren<QTextEdit*>().size(), 1);
    }

    void startWithoutHost()
    {
        CGVWndControlShape shape;
        QCOMPARE(shape.DoStartEdit(nullptr), 0);
        // Without a host the shape does not count as started, unlike a failed creation on a real
        // host, which does set the flag.
        QCOMPARE(shape.m_bStarted, 0);
        QCOMPARE(shape.CreateWnd(nullptr, 0), 0);
        QVERIFY(!shape.GetCurControl());
    }

    void disabledAndUnrightedControls_data()
    {
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("enabled") << false << true << true;
        QTest::newRow("disabled") << true << true << false;
        QTest::newRow("no right") << false << false << false;
    }
    void disabledAndUnrightedControls()
    {
        QFETCH(bool, disabled);
        QFETCH(bool, allowed);
        QFETCH(bool, enabled);
        // Must come before the controls are started, since the right takes part in their first
        // enabled state.
        m_runtime.allowed = allowed;
        CGVWndControlShape window;
        CHMIAlarmWidgetShape alarm;
        CHMIEventWidgetShape event;
        // The element type is spelled out because the three addresses have different types and
        // could not be deduced as one list.
        for (auto* shape : std::initializer_list<CGVDrawShape*>{&window, &alarm, &event}) {
            shape->NbcSetLogicRect(GVPRect(0, 0, 100, 50));
            shape->PutPropBoolValue(P_ID_DISABLED, disabled);
        }
        QCOMPARE(window.DoStartEdit(m_host.get()), 1);
        QCOMPARE(alarm.DoStartEdit(m_host.get()), 1);
        QCOMPARE(event.DoStartEdit(m_host.get()), 1);
        QCOMPARE(window.GetCurControl()->isEnabled(), enabled);
        QCOMPARE(static_cast<QTextEdit*>(window.GetCurControl())->toPlainText(), QString());
        QCOMPARE(event.GetCurControl()->isEnabled(), enabled);
        // The alarm list's buttons go with their widget.
        for (QPushButton* button : alarm.GetCurControl()->findChildren<QPushButton*>())
            QCOMPARE(button->isEnabled(), enabled);
        // The control follows a later change.
        window.PutPropBoolValue(P_ID_DISABLED, !disabled);
        // The property was just inverted, so the control is enabled exactly when it was disabled
        // before and the right is there. The "disabled" row turns on, the "enabled" row turns off,
        // and "no right" stays off whatever the property says.
        QCOMPARE(window.GetCurControl()->isEnabled(), disabled && allowed);
    }

    void secondPaintDrawsNothing()
    {
        CGVWndControlShape shape;
        whiteInside(shape, GVPRect(5, 5, 60, 40));
        shape.SetParentWnd(m_host.get());
        const QImage first = paint(shape);
        QVERIFY(first != canvas(200, 110));
        QVERIFY(shape.GetCurControl());
        // Once the control exists it covers the area itself, so the shape leaves the canvas white.
        // The first image had to differ from white, or this would prove nothing.
        QCOMPARE(paint(shape), canvas(200, 110));
        QCOMPARE(m_host->findChildren<QTextEdit*>().size(), 1);
    }

    void destroyedControlIsNotRebuilt()
    {
        CGVWndControlShape shape;
        whiteInside(shape, GVPRect(5, 5, 60, 40));
        shape.SetParentWnd(m_host.get());
        paint(shape);
        QVERIFY(shape.GetCurControl());
        shape.DestroyWnd(m_host.get());
        QVERIFY(!shape.GetCurControl());
        // The flag outlives the control. That is why the next paint falls back to the placeholder
        // and makes no new control on the same host.
        QCOMPARE(shape.m_bStarted, 1);
        QVERIFY(paint(shape) != canvas(200, 110));
        QVERIFY(!shape.GetCurControl());
        QCOMPARE(m_host->findChildren<QTextEdit*>().size(), 0);
    }

    void failedCreationKeepsThePlaceholder()
    {
        // Without a runtime no alarm widget can be made.
        GVHmiSetRuntimeHost(nullptr);
        CHMIAlarmWidgetShape alarm;
        whiteInside(alarm, GVPRect(0, 0, 190, 100));
        alarm.SetParentWnd(m_host.get());
        const QImage first = paint(alarm);
        // The flag records the attempt, not its success. The second paint therefore gives the same
        // placeholder again.
        QCOMPARE(alarm.m_bStarted, 1);
        QVERIFY(!alarm.GetCurControl());
        QCOMPARE(paint(alarm), first);
    }

    void controlFollowsTheShape()
    {
        CGVWndControlShape shape;
        shape.NbcSetLogicRect(GVPRect(10, 20, 110, 60));
        shape.DoStartEdit(m_host.get());
        QWidget* control = shape.GetCurControl();
        // The control moves at once, with no paint in between: 10 + 30 = 40 and 20 + 5 = 25, at
        // the same size.
        shape.Move(GVPSize(30, 5));
        QCOMPARE(control->geometry(), QRect(40, 25, 101, 41));
        shape.SetLogicRect(GVPRect(0, 0, 50, 30));
        QCOMPARE(control->geometry(), QRect(0, 0, 51, 31));
        shape.SetVisible(0);
        QVERIFY(control->isHidden());
        shape.SetVisible(1);
        QVERIFY(!control->isHidden());
    }

    void controlMappedLikeTheShape()
    {
        CGVWndControlShape shape;
        shape.NbcSetLogicRect(GVPRect(10, 20, 110, 60));
        shape.SetParentWnd(m_host.get());
        QImage image = canvas(300, 200);
        PaintOnShapePainter(image, [&](FXPainter& painter) {
            painter.GetDC()->scale(2, 2);
            shape.Paint(painter, GVXPaintInfoRec());
        });
        // The painter's scale applies to position and size alike. The inclusive 101x41 is doubled
        // to 202x82, not computed again from the scaled edges, which would give 201x81.
        QCOMPARE(shape.GetCurControl()->geometry(), QRect(20, 40, 202, 82));
    }

    // ---- lifetime ----

    void hostDiesFirst()
    {
        auto shape = std::make_unique<CGVWndControlShape>();
        shape->NbcSetLogicRect(GVPRect(10, 20, 110, 60));
        shape->SetParentWnd(m_host.get());
        paint(*shape);
        QVERIFY(shape->GetCurControl());
        // Deleting the host deletes the control as its child. The shape does not own it alone and
        // must see the pointer become null rather than keep the old address.
        m_host.reset();
        QVERIFY(!shape->GetCurControl());
        // Painted again without a page widget: the dead one is not used.
        paint(*shape);
        QVERIFY(!shape->GetCurControl());
        // The next page widget gets a new control.
        QWidget other;
        // A new parent is enough to get a control again, whereas after DestroyWnd() on the same
        // host a paint brings none.
        shape->SetParentWnd(&other);
        paint(*shape);
        QVERIFY(shape->GetCurControl());
        QCOMPARE(shape->GetCurControl()->parentWidget(), &other);
        // The host is still alive here, so the shape itself has to remove its control from it.
        shape.reset();
        QCOMPARE(other.findChildren<QTextEdit*>().size(), 0);
    }

    void shapeDiesFirst()
    {
        auto shape = std::make_unique<CHMIEventWidgetShape>();
        shape->DoStartEdit(m_host.get());
        // QPointer turns null only when the widget is really destroyed. No event loop runs in
        // between, so a deletion merely queued with deleteLater() would fail the check below.
        QPointer<QWidget> control = shape->GetCurControl();
        QVERIFY(control);
        shape.reset();
        QVERIFY(!control);
        QCOMPARE(m_host->findChildren<QTableWidget*>().size(), 0);
    }

    void copyOfAStartedShape()
    {
        CGVWndControlShape shape;
        shape.NbcSetLogicRect(GVPRect(10, 20, 110, 60));
        shape.SetCurrentText(QStringLiteral("text"));
        shape.DoStartEdit(m_host.get());
        std::unique_ptr<CGVDrawShape> copy(shape.Clone());
        auto* twin = dynamic_cast<CGVWndControlShape*>(copy.get());
        QVERIFY(twin);
        // A clone takes over the content, here the text, but neither the control nor the started
        // flag, so two shapes do not end up owning one widget.
        QVERIFY(!twin->GetCurControl());
        QCOMPARE(twin->m_bStarted, 0);
        QCOMPARE(twin->GetCurrentText(), QStringLiteral("text"));
        QVERIFY(shape.GetCurControl());
        // Assigning over a started shape drops its own control.
        CGVWndControlShape other;
        other.DoStartEdit(m_host.get());
        // One editor belongs to shape and one to other. After the assignment only the first is
        // left, so the old control is deleted at once and not left orphaned on the host.
        QCOMPARE(m_host->findChildren<QTextEdit*>().size(), 2);
        other = *twin;
        QVERIFY(!other.GetCurControl());
        QCOMPARE(m_host->findChildren<QTextEdit*>().size(), 1);
        copy.reset();
    }

    void listBoxOpenWhenItsHostDies()
    {
        auto shape = std::make_unique<CGVListWidgetShape>();
        shape->NbcSetLogicRect(GVPRect(10, 10, 110, 90));
        // The choices are separated by CR LF, which makes three items here.
        shape->PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("a\r\nb\r\nc"));
        // The current text is read as a zero-based row: "1" selects the second item, "b".
        shape->SetCurrentText(QStringLiteral("1"));
        QCOMPARE(shape->DoStartEdit(m_host.get(), GVPPoint(20, 20)), 1);
        auto* list = m_host->findChild<QListWidget*>();
        QVERIFY(list);
        QCOMPARE(list->count(), 3);
        QCOMPARE(list->currentRow(), 1);
        // The list takes right - left = 100 and bottom - top = 80, without the extra pixel the
        // window control gets.
        QCOMPARE(list->geometry(), QRect(10, 10, 100, 80));
        m_host.reset();
        QVERIFY(!shape->GetCurControl());
        // This call and those after it run with the list already destroyed. They have no result to
        // compare; the test passes if none of them uses the dead widget.
        shape->UpdateCompCaption();
        shape->SetEditText(QStringLiteral("2"));
        shape->DoEndEdit(nullptr);
        shape.reset();
    }

    void listBoxDiesWithItsListOpen()
    {
        auto shape = std::make_unique<CGVListWidgetShape>();
        shape->NbcSetLogicRect(GVPRect(10, 10, 110, 90));
        shape->DoStartEdit(m_host.get(), GVPPoint(20, 20));
        QPointer<QListWidget> list = m_host->findChild<QListWidget*>();
        QVERIFY(list);
        // A copy never shares the open list.
        std::unique_ptr<CGVDrawShape> copy(shape->Clone());
        QVERIFY(!static_cast<CGVListWidgetShape*>(copy.get())->GetCurControl());
        copy.reset();
        // The copy's destructor must leave the original's open list alone.
        QVERIFY(list);
        shape.reset();
        QVERIFY(!list);
    }

    void shortListBoxDrawsOnlyItsFirstItem()
    {
        CGVListWidgetShape shape;
        // Only 6 pixels high, less than one row of text, so a plain division of height by row
        // height would give no rows; the first item is still expected.
        shape.NbcSetLogicRect(GVPRect(0, 0, 150, 6));
        shape.PutPropColorValue(P_ID_BK_COLOR, GVPColor(0xFFFFFF));
        shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("first\r\nsecond\r\nthird"));
        shape.SetCurrentText(QStringLiteral("-1"));
        const QImage image = paint(shape, 200, 120);
        // Measured from the shape's own font, so the limit follows the fonts of the machine. The
        // image is 120 high, which leaves room for a second or third item to appear and fail the
        // test.
        const int h = QFontMetrics(shape.GetDrawFont()).height();
        // Nothing below the first row's band.
        for (int y = h + 3; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                QVERIFY2(image.pixel(x, y) == qRgb(255, 255, 255), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        int ink = 0;
        // Starts at x = 3 to keep the left frame out of the count, so the dark pixels come from
        // the item's text.
        for (int y = 0; y < h + 3; ++y)
            for (int x = 3; x < 140; ++x)
                ink += dark(image, x, y) ? 1 : 0;
        QVERIFY(ink > 5);
    }

    // ---- alarm and event lists ----

    void alarmStyleSheets()
    {
        CHMIAlarmWidgetShape alarm;
        // Two different colours show which property goes where: the background colour styles the
        // headers, corner button, scroll bars and buttons, the pattern colour fills the table
        // itself.
        alarm.PutPropColorValue(P_ID_BK_COLOR, GVPColor(0xFF0000));
        alarm.PutPropColorValue(P_ID_PATTERNCOLOR, GVPColor(0x0000FF));
        QCOMPARE(alarm.CreateWnd(m_host.get(), 0), 1);
        QWidget* widget = alarm.GetCurControl();
        auto* table = widget->findChild<QTableView*>();
        QCOMPARE(table->styleSheet(),
                 QStringLiteral("QTableWidget{background-color:rgb(0,0,255);border:none;} "
                                "QTableCornerButton::section{background:rgb(255,0,0);}"));
        QCOMPARE(table->horizontalHeader()->styleSheet(), QStringLiteral("QHeaderView::section{background:rgb(255,0,0);}"));
        QCOMPARE(table->verticalHeader()->styleSheet(), QStringLiteral("QHeaderView::section{background:rgb(255,0,0);}"));
        QCOMPARE(table->horizontalScrollBar()->styleSheet(), QStringLiteral("QScrollBar::horizontal{background:rgb(255,0,0);}"));
        QCOMPARE(table->verticalScrollBar()->styleSheet(), QStringLiteral("QScrollBar::vertical{background:rgb(255,0,0);}"));
        const auto buttons = widget->findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 2);
        for (QPushButton* button : buttons)
            QCOMPARE(button->styleSheet(), QStringLiteral("QPushButton {background-color:rgb(255,0,0);}"));
    }

    void alarmRefreshes()
    {
        CHMIAlarmWidgetShape alarm;
        GVP_WARNINGDATA none;
        // With no control yet there is nothing to fill, so a new alarm does not reach the runtime.
        alarm.AddNewAlarm(none);
        QCOMPARE(m_runtime.refreshes, 0);
        // Before the control: the flag is set, so no later refresh.
        alarm.AddOtherWarning();
        QCOMPARE(alarm.m_bRecordsLoaded, quint8(1));
        alarm.DoStartEdit(m_host.get());
        alarm.AddOtherWarning();
        QCOMPARE(m_runtime.refreshes, 0);
        // A new alarm refreshes each time, whatever the flag says, hence 2 after two calls.
        alarm.AddNewAlarm(none);
        alarm.AddNewAlarm(none);
        QCOMPARE(m_runtime.refreshes, 2);
        // Started before its first AddOtherWarning(), this shape refreshes once and then only sees
        // the flag set. That takes the shared count from 2 to 3, not 4.
        CHMIAlarmWidgetShape second;
        second.DoStartEdit(m_host.get());
        second.AddOtherWarning();
        second.AddOtherWarning();
        QCOMPARE(m_runtime.refreshes, 3);
    }

    void eventTableHeaders()
    {
        CHMIEventWidgetShape event;
        event.PutPropColorValue(P_ID_BK_COLOR, GVPColor(0x102030));
        event.PutPropColorValue(P_ID_FONT_COLOR, GVPColor(0x405060));
        QCOMPARE(event.CreateWnd(m_host.get(), 0), 1);
        QTableWidget* table = event.Table();
        // The table starts with one empty row. The event tests below depend on it: a first backlog
        // fills it, while an event that arrives later goes below it.
        QCOMPARE(table->rowCount(), 1);
        QCOMPARE(table->columnCount(), 6);
        // The fifth header ends in a space, and the comparison is exact, so it has to stay.
        const QStringList headers = {QStringLiteral("ID"),   QStringLiteral("时间"),     QStringLiteral("名称"),
                                     QStringLiteral("描述"), QStringLiteral("当前值 "), QStringLiteral("确认")};
        for (int c = 0; c < 6; ++c) {
            QTableWidgetItem* item = table->horizontalHeaderItem(c);
            QCOMPARE(item->text(), headers.at(c));
            QCOMPARE(item->data(Qt::BackgroundRole).value<QColor>(), QColor(0x10, 0x20, 0x30));
            QCOMPARE(item->data(Qt::ForegroundRole).value<QColor>(), QColor(0x40, 0x50, 0x60));
            QCOMPARE(item->data(Qt::FontRole).value<QFont>().pointSize(), 12);
        }
        QCOMPARE(table->columnWidth(1), 150);
        QCOMPARE(table->selectionMode(), QAbstractItemView::SingleSelection);
    }

    void eventBacklog_data()
    {
        QTest::addColumn<int>("before");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("current");
        // The two ways in differ in the current-value column: rows loaded as backlog show "0", a
        // row added by AddNewEvent() shows "0.00". Three loaded rows start at row 0, and the new
        // one makes four.
        QTest::newRow("three before, one after") << 3 << QStringList{"1001", "1002", "1003", "1004"}
                                                 << QStringList{"0", "0", "0", "0.00"};
        // With no backlog row 0 stays empty and the new event lands in row 1.
        QTest::newRow("none before keeps row 0") << 0 << QStringList{"", "1004"} << QStringList{"", "0.00"};
    }
    void eventBacklog()
    {
        QFETCH(int, before);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, current);
        for (int i = 0; i < before; ++i)
            m_runtime.raise(1001 + i, QStringLiteral("event %1").arg(i));
        CHMIEventWidgetShape event;
        // Before the table nothing is loaded and nothing is lost.
        event.AddOtherWarning();
        // Unlike the alarm list, the event list leaves the flag clear while it has no table, so
        // the real load still happens after the start.
        QCOMPARE(event.m_bRecordsLoaded, quint8(0));
        event.DoStartEdit(m_host.get());
        event.AddOtherWarning();
        QCOMPARE(event.m_bRecordsLoaded, quint8(1));
        m_runtime.raise(1004, QStringLiteral("later"));
        event.AddNewEvent(m_event);
        QTableWidget* table = event.Table();
        QCOMPARE(table->rowCount(), ids.size());
        for (int r = 0; r < ids.size(); ++r) {
            // Cells of the empty first row have no item at all, so a null pointer counts as empty
            // text.
            QCOMPARE(table->item(r, 0) ? table->item(r, 0)->text() : QString(), ids.at(r));
            QCOMPARE(table->item(r, 4) ? table->item(r, 4)->text() : QString(), current.at(r));
        }
        const int last = ids.size() - 1;
        QCOMPARE(table->item(last, 1)->text(), QStringLiteral("2026-12-17 08:00:44"));
        QCOMPARE(table->item(last, 2)->text(), QStringLiteral("Runtime"));
        QCOMPARE(table->item(last, 3)->text(), QStringLiteral("later"));
        QCOMPARE(table->item(last, 5)->text(), QStringLiteral("yes"));
    }

    void eventsMissedAreCaughtUp()
    {
        CHMIEventWidgetShape event;
        // No table yet, so the call must neither create one nor fail.
        event.AddNewEvent(m_event);
        QVERIFY(!event.Table());
        event.DoStartEdit(m_host.get());
        event.AddOtherWarning();
        m_runtime.raise(1001, QStringLiteral("a"));
        m_runtime.raise(1002, QStringLiteral("b"));
        // The page was hidden for these two; the next pass brings them.
        event.AddOtherWarning();
        m_runtime.raise(1003, QStringLiteral("c"));
        event.AddNewEvent(m_event);
        QTableWidget* table = event.Table();
        // The empty first row plus a, b and c. A count of 4 also shows that no event was entered
        // twice, although three calls read from the same list.
        QCOMPARE(table->rowCount(), 4);
        QCOMPARE(table->item(1, 3)->text(), QStringLiteral("a"));
        QCOMPARE(table->item(2, 3)->text(), QStringLiteral("b"));
        QCOMPARE(table->item(3, 3)->text(), QStringLiteral("c"));
        // An event the runtime does not hold is appended as given.
        m_runtime.given.code = 77;
        // The table has already taken all three rows the runtime holds, so this one comes from
        // EventRow() instead, with the code 77 set above.
        event.AddNewEvent(m_event);
        QCOMPARE(table->rowCount(), 5);
        QCOMPARE(table->item(4, 0)->text(), QStringLiteral("77"));
    }

    // ---- the trend axis tag ----

    void axisTagFollowsTheValue()
    {
        QCustomPlot plot;
        plot.resize(300, 200);
        plot.yAxis->setRange(0, 100);
        plot.yAxis2->setVisible(true);
        plot.yAxis2->setOffset(4);
        // The tag is a child of its axis, so the axis deletes it unless the test does so first.
        auto* tag = new AxisTag(plot.yAxis2);
        QCOMPARE(tag->parent(), plot.yAxis2);
        tag->setPen(QPen(Qt::red));
        tag->setBrush(QBrush(Qt::yellow));
        tag->setText(QStringLiteral("42.00"));
        tag->updatePosition(42);
        QCOMPARE(tag->tracer()->position->coords(), QPointF(1, 42));
        // At the axis or beyond it (past its numbers once laid out).
        QVERIFY(tag->arrow()->end->coords().x() >= 4);
        QCOMPARE(tag->arrow()->end->coords().y(), 0.0);
        QCOMPARE(tag->arrow()->pen().color(), QColor(Qt::red));
        QCOMPARE(tag->label()->text(), QStringLiteral("42.00"));
        QCOMPARE(tag->label()->brush().color(), QColor(Qt::yellow));
        // The tracer, the arrow and the label; the plot holds them, and the tag's destructor must
        // take all three out again.
        QCOMPARE(plot.itemCount(), 3);
        plot.replot();
        delete tag;
        QCOMPARE(plot.itemCount(), 0);
    }

    void axisTagWithoutTracer()
    {
        QCustomPlot plot;
        auto* tag = new AxisTag(plot.yAxis);
        tag->updatePosition(5);
        const QPointF end = tag->arrow()->end->coords();
        // The plot deletes an item it removes, so the tag's pointer has to clear itself.
        plot.removeItem(tag->tracer());
        QVERIFY(!tag->tracer());
        tag->updatePosition(42);
        // Without the tracer the update is skipped as a whole: the arrow keeps the end it had for
        // the value 5.
        QCOMPARE(tag->arrow()->end->coords(), end);
        // Now the arrow and the label are gone too. The setters, the update and the destructor
        // must each cope with missing items.
        plot.clearItems();
        tag->setText(QStringLiteral("x"));
        tag->setPen(QPen());
        tag->updatePosition(1);
        delete tag;
    }

    void plotDeletedBeforeItsTag()
    {
        auto* plot = new QCustomPlot;
        // Nothing here deletes the tag; the QPointer only watches whether deleting the plot does.
        QPointer<AxisTag> tag = new AxisTag(plot->yAxis);
        tag->updatePosition(3);
        delete plot;
        // The tag went with its axis; its items were already gone.
        QVERIFY(!tag);
    }
};

// Creates a QApplication, which the widgets in these tests need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_HmiHostedShapes)
#include "tst_hmihostedshapes.moc"
