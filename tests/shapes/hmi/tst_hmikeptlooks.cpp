#include "tests/shapes/hmi/hmipixels.h"
#include "tests/shapes/hmi/hmishapewindow.h"
#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/runtimeproviders.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdragmode.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/hmi/gvcheckshape.h"
#include "shapes/hmi/gvhmiface.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/hmi/hmigaugeclockshape.h"
#include "shapes/hmi/hmigaugeminishape.h"
#include "shapes/hmi/hmirulerprogressshape.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

#include <functional>
#include <memory>

namespace {

using HmiPixels::firstDifference;
using HmiPixels::largestDifference;

// The widget painted at its place on a page moved by offset, on a ground
// that is not white (where blending would show).
QImage paint(CGVDrawShape& shape, const QPointF& offset, const QSize& page)
{
    shape.DoPreProp();
    QImage image(page, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    CDC dc(&image);
    dc.translate(offset);
    PaintOnPage(dc, shape);
    dc.end();
    return image;
}

QImage drawnWhole(CGVDrawShape& shape, const QPointF& offset, const QSize& page)
{
    GVHmiFace::SetEnabled(false);
    const QImage image = paint(shape, offset, page);
    GVHmiFace::SetEnabled(true);
    return image;
}

// Drawn whole, drawn while its kept images are made and drawn from them:
// the same pixels.
void checkKept(CGVDrawShape& shape, const QPointF& offset, const QSize& page, const QString& where)
{
    const QImage drawn = drawnWhole(shape, offset, page);
    const QImage first = paint(shape, offset, page);
    const QImage again = paint(shape, offset, page);
    QVERIFY2(drawn == first, qPrintable(where + QStringLiteral(": first paint") + firstDifference(drawn, first)));
    QVERIFY2(drawn == again, qPrintable(where + QStringLiteral(": kept paint") + firstDifference(drawn, again)));
}

const QSize kSizes[] = { QSize(56, 56), QSize(137, 91), QSize(31, 47), QSize(200, 60) };
const QPointF kOffsets[] = { QPointF(0, 0), QPointF(17, -9), QPointF(301, 205), QPointF(2.5, 0.25) };

void place(CGVDrawShape& shape, const QSize& size)
{
    shape.NbcSetLogicRect(GVPRect(23, 31, 23 + size.width(), 31 + size.height()));
}

QSize pageFor(const QSize& size)
{
    return QSize(size.width() + 400, size.height() + 300);
}

void setStyle(CGVDrawShape& shape, int style)
{
    FANY value;
    value.nKind = 2;
    value.nVal = style;
    shape.PutPropValue(P_ID_CHECKBOX_STYLE, value);
}

QTime s_time(10, 8, 30, 250);

QTime clockTime()
{
    return s_time;
}

} // namespace

// The switch keeps the look of each state, the clock its face and still
// hands, the ruler bar its box, marks and labels, the mini gauge its ticks
// and dial: drawn from what they keep they leave the pixels drawing them
// whole leaves, and what changes their look is drawn at once.
class tst_HmiKeptLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        GVHmiRegisterShapes();
        CHMIGaugeClockShape::SetTimeSource(clockTime);
    }
    void cleanupTestCase() { CHMIGaugeClockShape::SetTimeSource(nullptr); }
    void cleanup() { GVHmiFace::SetEnabled(true); }
    void switchLooks_data();
    void switchLooks();
    void switchLookFollowsItsAttributes();
    void switchOnAPageFollowsClicks();
    void clockHandsMoveOverTheKeptFace();
    void clockFaceFollowsItsAttributes();
    void rulerKeepsBoxAndLabels_data();
    void rulerKeepsBoxAndLabels();
    void miniDialFollowsItsColours();
};

void tst_HmiKeptLooks::switchLooks_data()
{
    QTest::addColumn<int>("style");
    for (int style = 0; style <= 7; ++style)
        QTest::newRow(qPrintable(QStringLiteral("style %1").arg(style))) << style;
}

// Every style in both states, at several sizes and places; a state that
// comes back is laid down from what was kept of it.
void tst_HmiKeptLooks::switchLooks()
{
    QFETCH(int, style);
    for (const QSize& size : kSizes) {
        CGVCheckShape shape;
        place(shape, size);
        setStyle(shape, style);
        for (const QPointF& offset : kOffsets)
            for (double value : { 1.0, 0.0, 1.0, 0.0 }) {
                shape.SetCurrentValue(value);
                checkKept(shape, offset, pageFor(size),
                          QStringLiteral("size %1x%2, offset %3,%4, value %5")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(offset.x())
                              .arg(offset.y())
                              .arg(value));
                if (QTest::currentTestFailed())
                    return;
            }
    }
}

// Style, size, colours, state and selection change the kept look at once;
// a half transparent switch is drawn as always.
void tst_HmiKeptLooks::switchLookFollowsItsAttributes()
{
    const QSize page(300, 200);
    CGVCheckShape shape;
    place(shape, QSize(60, 60));
    shape.SetCurrentValue(1);
    const QImage before = paint(shape, QPointF(), page);
    QCOMPARE(paint(shape, QPointF(), page), before);
    const std::function<void()> changes[] = {
        [&] { setStyle(shape, 4); },
        [&] { shape.NbcSetLogicRect(GVPRect(23, 31, 123, 71)); },
        [&] { shape.SetPatternColor(GVPColor(0x2020D0)); },
        [&] { shape.SetLineColor(GVPColor(0xC02020)); },
        [&] { shape.SetFontColor(GVPColor(0xFFFF00)); },
        [&] { setStyle(shape, 2); },
        [&] { shape.SetBkColor(GVPColor(0x30C050)); },
        [&] { shape.SetCurrentValue(0); },
        // Selected, it is outlined in the selection's pen.
        [&] { shape.m_bSelected = 1; },
        [&] { shape.SetTransparentValue(128); },
    };
    QImage last = before;
    int step = 0;
    for (const auto& change : changes) {
        change();
        const QImage drawn = drawnWhole(shape, QPointF(), page);
        QVERIFY2(drawn != last, qPrintable(QStringLiteral("change %1 shows").arg(step)));
        const QImage kept = paint(shape, QPointF(), page);
        QVERIFY2(kept == drawn, qPrintable(QStringLiteral("change %1").arg(step) + firstDifference(drawn, kept)));
        QCOMPARE(paint(shape, QPointF(), page), drawn);
        last = drawn;
        ++step;
    }
}

// On a runtime page the operator's clicks turn the switch: each paint
// shows the new state at once, as drawing it whole shows it.
void tst_HmiKeptLooks::switchOnAPageFollowsClicks()
{
    GVSetMessageBoxHook([](const QString&, int) { return int(QMessageBox::Yes); });
    RuntimeDragMode dragMode;
    GVDragModeProvider::Register(&dragMode);
    RuntimeDragMode::SetDragMode(false);
    {
        MainWindow window;
        GraphPage page(QRectF(), nullptr);
        page.resize(300, 200);
        page.SwitchPage(0);
        auto* shape = new CGVCheckShape;
        shape->NbcSetLogicRect(GVPRect(40, 40, 100, 100));
        shape->SetParentWnd(&page);
        page.GetCurPage()->InsertObject(shape);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const auto whole = [&] {
            GVHmiFace::SetEnabled(false);
            const QImage image = page.grab().toImage();
            GVHmiFace::SetEnabled(true);
            return image;
        };
        const QImage off = page.grab().toImage();
        QCOMPARE(page.grab().toImage(), off);
        QCOMPARE(whole(), off);
        for (int click = 1; click <= 3; ++click) {
            QTest::mouseClick(&page, Qt::LeftButton, {}, QPoint(70, 70));
            QTRY_COMPARE(shape->m_bChecked, click % 2);
            const QImage shown = page.grab().toImage();
            QVERIFY2((shown == off) == (click % 2 == 0), qPrintable(QStringLiteral("click %1").arg(click)));
            QCOMPARE(whole(), shown);
            QCOMPARE(page.grab().toImage(), shown);
        }
    }
    GVDragModeProvider::Register(nullptr);
    GVSetMessageBoxHook({});
}

// The hands move from second to second over the kept face; each paint is
// the whole drawing of that moment, whether a hand stood still or moved.
void tst_HmiKeptLooks::clockHandsMoveOverTheKeptFace()
{
    for (const QSize& size : { QSize(56, 56), QSize(240, 240), QSize(137, 91) }) {
        CHMIGaugeClockShape clock;
        place(clock, size);
        for (const QPointF& offset : { QPointF(0, 0), QPointF(301, 205) }) {
            s_time = QTime(10, 8, 30, 250);
            for (int second = 0; second < 5; ++second) {
                clock.DoAnimate();
                // Once on the move, then still.
                for (int still = 0; still < 3; ++still) {
                    const QImage drawn = drawnWhole(clock, offset, pageFor(size));
                    const QImage kept = paint(clock, offset, pageFor(size));
                    QVERIFY2(kept == drawn, qPrintable(QStringLiteral("size %1x%2, second %3, paint %4")
                                                           .arg(size.width())
                                                           .arg(size.height())
                                                           .arg(second)
                                                           .arg(still)
                                                       + firstDifference(drawn, kept)));
                }
                // Past the minute and the hour too.
                s_time = s_time.addSecs(second == 2 ? 3599 : 1);
            }
        }
    }
}

void tst_HmiKeptLooks::clockFaceFollowsItsAttributes()
{
    const QSize page(400, 360);
    CHMIGaugeClockShape clock;
    place(clock, QSize(240, 240));
    QImage last = paint(clock, QPointF(), page);
    QCOMPARE(paint(clock, QPointF(), page), last);
    const std::function<void()> changes[] = {
        [&] { clock.SetBkColor(GVPColor(0x30C050)); },
        [&] { clock.SetPatternColor(GVPColor(0x2020D0)); },
        [&] { clock.SetLineColor(GVPColor(0xC02020)); },
        [&] { clock.SetFontColor(GVPColor(0xFFFF00)); },
        [&] { clock.NbcSetLogicRect(GVPRect(23, 31, 183, 191)); },
        [&] { clock.PutPropColorValue(P_ID_BLINK_COLOR, GVPColor(0x00FF00)); },
        [&] { clock.SetTransparentValue(128); },
    };
    int step = 0;
    for (const auto& change : changes) {
        change();
        const QImage drawn = drawnWhole(clock, QPointF(), page);
        QVERIFY2(drawn != last, qPrintable(QStringLiteral("change %1 shows").arg(step)));
        // Painted twice: the still hands come from their kept images.
        QCOMPARE(paint(clock, QPointF(), page), drawn);
        QCOMPARE(paint(clock, QPointF(), page), drawn);
        last = drawn;
        ++step;
    }
}

void tst_HmiKeptLooks::rulerKeepsBoxAndLabels_data()
{
    QTest::addColumn<int>("style");
    QTest::newRow("ruler on top") << 0;
    QTest::newRow("ruler at the bottom") << 1;
    QTest::newRow("rounded") << 3;
}

// The bar moves over the kept box, under the kept marks and labels, at
// several sizes, places and values; range, colours and size redraw them.
void tst_HmiKeptLooks::rulerKeepsBoxAndLabels()
{
    QFETCH(int, style);
    for (const QSize& size : kSizes) {
        CHMIRulerProgressShape ruler;
        place(ruler, size);
        ruler.SetCheckStyle(style);
        for (const QPointF& offset : kOffsets)
            for (double value : { 0.0, 20.0, 55.5, 100.0, 130.0, -5.0 }) {
                ruler.SetCurrentValue(value);
                checkKept(ruler, offset, pageFor(size),
                          QStringLiteral("size %1x%2, offset %3,%4, value %5")
                              .arg(size.width())
                              .arg(size.height())
                              .arg(offset.x())
                              .arg(offset.y())
                              .arg(value));
                if (QTest::currentTestFailed())
                    return;
            }
    }
    const QSize page(500, 300);
    CHMIRulerProgressShape ruler;
    place(ruler, QSize(200, 60));
    ruler.SetCheckStyle(style);
    ruler.SetCurrentValue(40);
    QImage last = paint(ruler, QPointF(), page);
    const std::function<void()> changes[] = {
        [&] { ruler.SetMaxValue(200); },
        [&] { ruler.SetMinValue(-100); },
        [&] { ruler.SetLineColor(GVPColor(0xC02020)); },
        [&] { ruler.SetShadowColor(GVPColor(0x30C050)); },
        [&] { ruler.NbcSetLogicRect(GVPRect(23, 31, 283, 111)); },
        [&] { ruler.SetCurrentValue(150); },
    };
    int step = 0;
    for (const auto& change : changes) {
        change();
        const QImage drawn = drawnWhole(ruler, QPointF(), page);
        QVERIFY2(drawn != last, qPrintable(QStringLiteral("change %1 shows").arg(step)));
        const QImage kept = paint(ruler, QPointF(), page);
        QVERIFY2(kept == drawn, qPrintable(QStringLiteral("change %1").arg(step) + firstDifference(drawn, kept)));
        last = drawn;
        ++step;
    }
}

// The dial's ring and disc are parts of the tick image: their colours
// change at once, with the lit ticks, at any value and pointer style.
void tst_HmiKeptLooks::miniDialFollowsItsColours()
{
    const QSize page(400, 300);
    for (int pointer = 0; pointer <= 3; ++pointer) {
        CHMIGaugeMiniShape mini;
        place(mini, QSize(137, 91));
        mini.pointerStyle = pointer;
        mini.SetMinValue(0);
        mini.SetMaxValue(100);
        QImage last;
        int step = 0;
        const std::function<void()> changes[] = {
            [&] { mini.SetCurrentValue(10); },
            [&] { mini.SetCurrentValue(50); },
            [&] { mini.SetLineColor(GVPColor(0xC02020)); },
            [&] { mini.SetBkColor(GVPColor(0x30C050)); },
            [&] { mini.SetCurrentValue(90); },
            [&] { mini.SetFontColor(GVPColor(0xFFFF00)); },
            [&] { mini.NbcSetLogicRect(GVPRect(23, 31, 83, 91)); },
        };
        for (const auto& change : changes) {
            change();
            const QImage drawn = drawnWhole(mini, QPointF(7, 3), page);
            QVERIFY2(drawn != last, qPrintable(QStringLiteral("pointer %1, change %2 shows").arg(pointer).arg(step)));
            const QImage kept = paint(mini, QPointF(7, 3), page);
            QVERIFY2(kept == drawn, qPrintable(QStringLiteral("pointer %1, change %2").arg(pointer).arg(step)
                                               + firstDifference(drawn, kept)));
            QCOMPARE(paint(mini, QPointF(7, 3), page), drawn);
            last = drawn;
            ++step;
        }
    }
}

QTEST_MAIN(tst_HmiKeptLooks)
#include "tst_hmikeptlooks.moc"
