/*
 * Checks port shapes by field values, by the bytes they stream and by the pixels they leave in a
 * small QImage. Each test function runs between init(), which selects the designer form, and
 * cleanup(), which selects the Linux runtime form; the form matters because a port's default style
 * is taken from it at construction. The drawing tests send ports through CGVPortShapeList::DrawAll
 * and then read the image. They share gfxData, whose mark width sets the marker size and whose
 * mark style picks the list's pen and brush, so a test that changes the style has to put back 6
 * for the marker checks that expect green.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/items/gvglobal.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/painter/yplcorepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvportshape.h"
#include "tests/kernel/geometry/gvptestformat.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

// Designer ports: their style and kind, the side of the owner they sit on,
// their index, the removal of marked ports, the port list's one pen and
// brush and the eleven marker styles, judged by pixels.
class tst_GVPortShapeDesign : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void constructors();
    void kinds_data();
    void kinds();
    void side_data();
    void side();
    void indexInOwner();
    void removeMarkedPorts_data();
    void removeMarkedPorts();
    void recordRoundTrip_data();
    void recordRoundTrip();
    void listPenAndBrush_data();
    void listPenAndBrush();
    void listEmptyOrWithoutDevice();
    void markers_data();
    void markers();
};

namespace {

// Colours without an alpha byte. They match what At() returns, since QImage::pixel() sets the
// alpha byte to FF for an RGB32 image and At() masks it off.
constexpr QRgb kWhite = 0xFFFFFF;
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGreen = 0x00DE00;

// An owner whose snap rectangle is set at construction, so that side() can place a port at a known
// percentage of its width and height.
class Owner : public CGVDrawShape
{
public:
    explicit Owner(const GVPRect& r) { NbcSetSnapRect(r); }
};

// One port at (100, 100) without an owner, drawn through the list in an
// image of white.
QImage Render(int style, quint16 esc, int markWidth)
{
    // The marker size is read from this global and not from the port, so it has to be set before
    // DrawAll runs.
    gfxData.m_nPortMarkWidth = quint32(markWidth);
    CGVPortShape port;
    port.m_ptPortPos = GVPPoint(100, 100);
    port.m_nEscDir = esc;
    port.SetPortStyle(style);
    CGVPortShapeList list;
    list.Insert(port);
    // 200 pixels hold every probe of markers(): with S 20 the farthest one, at 100 + 3 * 20, is
    // 160.
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(kWhite);
    {
        // The inner block destroys the painter and then the device context it points to, so
        // painting on the image has ended before it is returned.
        CDC dc(&image);
        GVBasePainter painter;
        painter.SetDC(&dc);
        list.DrawAll(painter, nullptr);
    }
    return image;
}

QRgb At(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// Whether a pixel of that colour lies within one pixel of (x, y): lines
// land on the pixel or beside it.
bool Near(const QImage& image, int x, int y, QRgb colour)
{
    // Reads up to one pixel beyond (x, y) without a bounds check, so callers must keep the point
    // at least one pixel inside the image.
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            if (At(image, x + dx, y + dy) == colour)
                return true;
    return false;
}

} // namespace

void tst_GVPortShapeDesign::init()
{
    // Must come before a test builds its ports: a port made in the designer form starts with style
    // 6, one made in the Linux runtime form with style 0.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

void tst_GVPortShapeDesign::cleanup()
{
    // Qt Test calls this after each data row, even a failed one, so a form chosen inside a test
    // does not leak into the next.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_GVPortShapeDesign::constructors()
{
    const CGVPortShape designer;
    QCOMPARE(designer.GetPortStyle(), 6);
    QVERIFY(designer.IsPlainPort());
    QCOMPARE(designer.m_nPortType, 1);
    QCOMPARE(designer.m_pPortOwner, static_cast<CGVDrawShape*>(nullptr));
    // The second argument is the percent flag and is stored inverted: 0 gives m_bNoPercent 1, and
    // 1 gives 0. The third is the alignment.
    const CGVPortShape glue(GVPPoint(7, 9), 0, 2);
    QCOMPARE(glue.m_ptPortPos, GVPPoint(7, 9));
    QCOMPARE(glue.m_nAlign, quint16(2));
    QCOMPARE(int(glue.m_bNoPercent), 1);
    QCOMPARE(glue.GetPortStyle(), 6);
    QCOMPARE(int(CGVPortShape(GVPPoint(1, 1), 1, 0).m_bNoPercent), 0);
    // A port takes its default style when it is built, so the form is switched before the new port
    // is made.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    QCOMPARE(CGVPortShape().GetPortStyle(), 0);
}

void tst_GVPortShapeDesign::kinds_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("out");
    QTest::addColumn<bool>("in");
    QTest::addColumn<bool>("plain");
    QTest::newRow("plain") << 0 << false << false << true;
    QTest::newRow("out") << 1 << true << false << false;
    QTest::newRow("in") << 2 << false << true << false;
    // A port is plain when its kind is neither 1 nor 2, not only when it is 0.
    QTest::newRow("unknown counts as plain") << 5 << false << false << true;
}

void tst_GVPortShapeDesign::kinds()
{
    QFETCH(int, kind);
    QFETCH(bool, out);
    QFETCH(bool, in);
    QFETCH(bool, plain);
    CGVPortShape port;
    // Written directly because the setters only produce 1, 2 and 0 and could not bring in the
    // unknown kind 5.
    port.m_nPortUser2 = kind;
    QCOMPARE(port.IsOutPort(), out);
    QCOMPARE(port.IsInPort(), in);
    QCOMPARE(port.IsPlainPort(), plain);
    // Each setter replaces the former kind instead of adding a bit: from any start value the field
    // goes 1, 2, 0.
    port.SetOutPort();
    QCOMPARE(port.m_nPortUser2, 1);
    port.SetInPort();
    QCOMPARE(port.m_nPortUser2, 2);
    port.ClearPortKind();
    QCOMPARE(port.m_nPortUser2, 0);
}

void tst_GVPortShapeDesign::side_data()
{
    QTest::addColumn<int>("esc");
    QTest::addColumn<bool>("owned");
    QTest::addColumn<GVPRect>("owner");
    QTest::addColumn<GVPPoint>("pos");
    // Sides count 1 left, 2 top, 3 right, 4 bottom, with 0 for none. The escape bits use another
    // order, 1 left, 2 right, 4 top, 8 bottom, so bit 4 gives side 2 and bit 2 gives side 3.
    QTest::addColumn<int>("side");
    const GVPRect big(0, 0, 200, 200);
    const GVPPoint mid(100, 100);
    // The escape bits decide first: left, top, right, bottom.
    QTest::newRow("esc left") << 1 << false << big << mid << 1;
    QTest::newRow("esc top") << 4 << false << big << mid << 2;
    QTest::newRow("esc right") << 2 << false << big << mid << 3;
    QTest::newRow("esc bottom") << 8 << false << big << mid << 4;
    // 10 is 2 + 8. Right is tested before bottom, so the result is 3; the owner and the position
    // play no part once a bit is set.
    QTest::newRow("esc right and bottom") << 10 << true << big << mid << 3;
    QTest::newRow("esc left and right") << 3 << true << big << mid << 1;
    QTest::newRow("esc top and bottom") << 12 << true << big << mid << 2;
    // The point lies on the left edge of the rectangle, but without an owner there is nothing to
    // measure against, so the side is 0.
    QTest::newRow("no esc, no owner") << 0 << false << big << GVPPoint(0, 100) << 0;
    // The ratio tests.
    QTest::newRow("centre") << 0 << true << big << mid << 0;
    // 10 of 200 is 0.05, which is just not below the limit that skips the ratio tests.
    QTest::newRow("left ratio") << 0 << true << big << GVPPoint(10, 100) << 1;
    QTest::newRow("top ratio") << 0 << true << big << GVPPoint(100, 10) << 2;
    QTest::newRow("right ratio") << 0 << true << big << GVPPoint(190, 100) << 3;
    QTest::newRow("bottom ratio") << 0 << true << big << GVPPoint(100, 190) << 4;
    // Both ratios are 0.1, and on this tie left wins over top.
    QTest::newRow("top-left corner is left") << 0 << true << big << GVPPoint(20, 20) << 1;
    // rx < 0.05 skips the ratio tests; the bands decide.
    QTest::newRow("2% 1% in the left band") << 0 << true << big << GVPPoint(4, 2) << 1;
    QTest::newRow("2% -1% in the top band") << 0 << true << big << GVPPoint(4, -2) << 2;
    // -40 of 200 is -20% on both axes, too far out for a band to catch.
    QTest::newRow("outside every band") << 0 << true << big << GVPPoint(-40, -40) << 0;
    // Measured from the owner's corner, the port is at (-4, 2), which is -2% and 1%. The left band
    // thus reaches a little outside the edge, and the owner's offset on the page is taken off
    // first.
    QTest::newRow("left band below") << 0 << true << GVPRect(100, 100, 300, 300) << GVPPoint(96, 102) << 1;
    // A narrow owner has no bands.
    QTest::newRow("20 wide, ratios fail") << 0 << true << GVPRect(0, 0, 20, 200) << GVPPoint(0, -1) << 0;
    QTest::newRow("20 high, ratios fail") << 0 << true << GVPRect(0, 0, 200, 20) << GVPPoint(0, -1) << 0;
}

void tst_GVPortShapeDesign::side()
{
    QFETCH(int, esc);
    QFETCH(bool, owned);
    QFETCH(GVPRect, owner);
    QFETCH(GVPPoint, pos);
    QFETCH(int, side);
    Owner shape(owner);
    CGVPortShape port;
    port.m_nEscDir = quint16(esc);
    port.m_ptPortPos = pos;
    // The owner shape is built for every row, and declared before the port so that it outlives the
    // pointer. Rows without an owner simply leave the pointer null.
    port.m_pPortOwner = owned ? &shape : nullptr;
    QCOMPARE(port.GetSide(), side);
}

void tst_GVPortShapeDesign::indexInOwner()
{
    Owner shape(GVPRect(0, 0, 100, 100));
    CGVPortShapeList* ports = shape.ForceGluePointList();
    for (int i = 0; i < 3; ++i) {
        CGVPortShape p;
        p.m_ptPortPos = GVPPoint(i * 10, 0);
        ports->Insert(p);
    }
    // This points at the port stored in the list, so setting its owner below changes the listed
    // port itself.
    CGVPortShape* second = ports->GetObject(1);
    QCOMPARE(second->GetIndexInOwner(), -1); // no owner yet
    second->m_pPortOwner = &shape;
    QCOMPARE(second->GetIndexInOwner(), 1);
    // The copy is not in the list, yet index 2 is found: the search compares contents, not
    // addresses. The listed port has no owner while the copy has one, so the owner does not count
    // in the comparison.
    CGVPortShape copy(*ports->GetObject(2));
    copy.m_pPortOwner = &shape;
    QCOMPARE(copy.GetIndexInOwner(), 2);
    CGVPortShape stranger;
    // No listed port has this position; they sit at x 0, 10 and 20.
    stranger.m_ptPortPos = GVPPoint(77, 77);
    stranger.m_pPortOwner = &shape;
    QCOMPARE(stranger.GetIndexInOwner(), -1);
}

void tst_GVPortShapeDesign::removeMarkedPorts_data()
{
    QTest::addColumn<QList<int>>("marked");
    QTest::addColumn<QList<int>>("left");
    QTest::newRow("none marked") << QList<int>{} << QList<int>{ 0, 1, 2, 3, 4 };
    QTest::newRow("1 and 3") << QList<int>{ 1, 3 } << QList<int>{ 0, 2, 4 };
    QTest::newRow("first and last") << QList<int>{ 0, 4 } << QList<int>{ 1, 2, 3 };
    QTest::newRow("all") << QList<int>{ 0, 1, 2, 3, 4 } << QList<int>{};
}

void tst_GVPortShapeDesign::removeMarkedPorts()
{
    QFETCH(QList<int>, marked);
    QFETCH(QList<int>, left);
    CGVPortShapeList list;
    for (int i = 0; i < 5; ++i) {
        CGVPortShape p;
        // x keeps the port's original index, so the survivors can be named after the list has
        // closed its gaps.
        p.m_ptPortPos = GVPPoint(i, 0);
        list.Insert(p);
    }
    // The mark is i + 1 so that port 0 also gets a non-zero one. A new port counts as unmarked, as
    // the row without marks shows.
    for (int i : qAsConst(marked))
        list.GetObject(quint16(i))->m_nRunMark = i + 1;
    list.RemoveMarkedPorts();
    QList<int> still;
    for (quint16 i = 0; i < list.GetCount(); ++i)
        still << list.GetObject(i)->m_ptPortPos.x;
    QCOMPARE(still, left);
    // A second pass must remove nothing, since the ports that are left carry no mark.
    list.RemoveMarkedPorts();
    QCOMPARE(int(list.GetCount()), left.size());
}

void tst_GVPortShapeDesign::recordRoundTrip_data()
{
    QTest::addColumn<int>("writer");
    QTest::addColumn<int>("reader");
    QTest::newRow("designer to Linux") << int(GV_FORM_DESIGNER) << int(GV_FORM_LINUX_RUNTIME);
    QTest::newRow("Linux to designer") << int(GV_FORM_LINUX_RUNTIME) << int(GV_FORM_DESIGNER);
    QTest::newRow("Windows runtime to designer") << int(GV_FORM_WINDOWS_RUNTIME) << int(GV_FORM_DESIGNER);
}

void tst_GVPortShapeDesign::recordRoundTrip()
{
    QFETCH(int, writer);
    QFETCH(int, reader);
    // Set before the port is built, so that it starts with the writer's default style.
    GV_GLOBAL::SetForm(GVKernelForm(writer));
    CGVPortShape port(GVPPoint(120, -30), 0, 0x0102);
    port.m_sPortName = QStringLiteral("Pump in");
    port.m_nEscDir = 9;
    port.m_nPortId = 4;
    // Style 9 and kind 2 differ from the defaults of a new port, so they can only reach the copy
    // through the record. Runtime writers keep their own defaults.
    if (writer == GV_FORM_DESIGNER) {
        port.SetPortStyle(9);
        port.SetInPort();
    }
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << port;
    }
    // Switched before the copy is built, so the copy starts with the reader's defaults. From Linux
    // to designer the record must turn its 6 into 0.
    GV_GLOBAL::SetForm(GVKernelForm(reader));
    CGVPortShape back;
    {
        QDataStream in(bytes);
        in >> back;
    }
    QCOMPARE(back.GetPortStyle(), port.GetPortStyle());
    QCOMPARE(back.m_nPortUser2, port.m_nPortUser2);
    QCOMPARE(back.m_sPortName, port.m_sPortName);
    QVERIFY(back.IsSameGluePoint(port));
    // Writing the copy under the reader's form must give the same bytes. This covers streamed
    // fields not compared above and shows that the record does not depend on the form.
    QByteArray again;
    {
        QDataStream out(&again, QIODevice::WriteOnly);
        out << back;
    }
    QCOMPARE(again, bytes);
}

void tst_GVPortShapeDesign::listPenAndBrush_data()
{
    // The global style picks the list's tools: 5 and 6 give the light green brush, 9 and 10 a pen
    // of width 2, and other values, even out of range, the thin pen and dark green.
    QTest::addColumn<int>("globalStyle");
    QTest::addColumn<int>("width");
    QTest::addColumn<QRgb>("fill");
    QTest::newRow("5") << 5 << 1 << QRgb(0x00DE00);
    QTest::newRow("6, the default") << 6 << 1 << QRgb(0x00DE00);
    QTest::newRow("9") << 9 << 2 << QRgb(0x007A00);
    QTest::newRow("10") << 10 << 2 << QRgb(0x007A00);
    QTest::newRow("0") << 0 << 1 << QRgb(0x007A00);
    QTest::newRow("7") << 7 << 1 << QRgb(0x007A00);
    QTest::newRow("999") << 999 << 1 << QRgb(0x007A00);
}

void tst_GVPortShapeDesign::listPenAndBrush()
{
    QFETCH(int, globalStyle);
    QFETCH(int, width);
    QFETCH(QRgb, fill);
    gfxData.m_nPortMarkStyle = quint32(globalStyle);
    gfxData.m_nPortMarkWidth = 20;
    CGVPortShapeList list;
    for (int i = 0; i < 3; ++i) {
        CGVPortShape p;
        // Centres at x 20, 50 and 80 with marks 20 wide leave a gap of about 10, so a frame pixel
        // belongs to one port only.
        p.m_ptPortPos = GVPPoint(20 + 30 * i, 50);
        // The ports' own style is the square in every row, so only the list's pen and brush vary
        // with the global style.
        p.SetPortStyle(0);
        list.Insert(p);
    }
    QImage image(120, 120, QImage::Format_RGB32);
    image.fill(kWhite);
    CDC dc(&image);
    GVBasePainter painter;
    painter.SetDC(&dc);
    const QTransform before = dc.transform();
    // Red is used by no marker, so finding it again after DrawAll shows that the pen was restored.
    dc.setPen(QColor(Qt::red));
    list.DrawAll(painter, nullptr);
    // The Qt painter's own state is back; the core painter keeps the list's.
    QCOMPARE(dc.pen().color(), QColor(Qt::red));
    QCOMPARE(dc.transform(), before);
    QCOMPARE(painter.GetCorePainter()->GetPen().width(), width);
    QCOMPARE(painter.GetCorePainter()->GetPen().color(), QColor(0, 0, 0));
    QCOMPARE(painter.GetCorePainter()->GetBrush().color().rgb() & 0xFFFFFF, fill);
    dc.end();
    // Every port marked with that brush and a black frame: the ports set no
    // colour of their own.
    for (int i = 0; i < 3; ++i) {
        const int x = 20 + 30 * i;
        QCOMPARE(At(image, x, 50), fill);
        QCOMPARE(At(image, x - 10, 50), kBlack);
    }
    gfxData.m_nPortMarkStyle = 6;
}

void tst_GVPortShapeDesign::listEmptyOrWithoutDevice()
{
    gfxData.m_nPortMarkStyle = 6;
    // Empty list: the painter is not touched.
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(kWhite);
    CDC dc(&image);
    GVBasePainter painter;
    painter.SetDC(&dc);
    // A list with ports would leave its own pen in the core painter, so an unchanged pen shows
    // that the empty list returned before setting it.
    const QPen corePen = painter.GetCorePainter()->GetPen();
    CGVPortShapeList empty;
    empty.DrawAll(painter, nullptr);
    QCOMPARE(painter.GetCorePainter()->GetPen(), corePen);
    dc.end();
    QCOMPARE(image.pixel(20, 20) & 0xFFFFFF, kWhite);

    // A painter without a device draws nothing and does not crash.
    CGVPortShapeList list;
    CGVPortShape p;
    p.m_ptPortPos = GVPPoint(5, 5);
    // The list must hold a port here; otherwise the empty-list exit would hide the case of the
    // missing device.
    list.Insert(p);
    GVBasePainter bare;
    list.DrawAll(bare, nullptr);
    QCOMPARE(bare.GetCorePainter()->GetPen(), GVBasePainter().GetCorePainter()->GetPen());
}

void tst_GVPortShapeDesign::markers_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("esc");
    QTest::addColumn<int>("size");
    for (int s : { 10, 20 }) {
        for (int style = 0; style <= 12; ++style) {
            // markers() has no case for 11 and would fail on it; 12 alone stands for the values
            // out of range.
            if (style == 11)
                continue;
            QTest::newRow(qPrintable(QStringLiteral("style %1, S %2").arg(style).arg(s))) << style << 0 << s;
        }
        // The four single bits, then 3, which is left and right together and must act as left.
        // Only the styles listed below are drawn by escape direction.
        for (int esc : { 1, 4, 2, 8, 3 }) {
            for (int style : { 4, 7, 8, 9, 10 })
                QTest::newRow(qPrintable(QStringLiteral("style %1, esc %2, S %3").arg(style).arg(esc).arg(s)))
                    << style << esc << s;
        }
    }
}

// x and y: the port at (100, 100); the square B spans 100 - S/2 to 100 + S/2.
void tst_GVPortShapeDesign::markers()
{
    QFETCH(int, style);
    QFETCH(int, esc);
    QFETCH(int, size);
    const QImage img = Render(style, quint16(esc), size);
    const int c = 100, s = size, h = s / 2 + 3;
    // For S 20 the square runs from 90 to 110 and h is 13; for S 10 it runs from 95 to 105 and h
    // is 8.
    const int l = c - s / 2, t = c - s / 2, r = c + s / 2, b = c + s / 2;
    // Nothing beyond the figures' reach.
    QCOMPARE(At(img, c + 3 * s, c + 3 * s), kWhite);
    // Which way a triangle or an arrowhead points: esc left, top, right, bottom
    // in that order of precedence.
    const int dir = esc & 1 ? 1 : esc & 4 ? 2 : esc & 2 ? 3 : esc & 8 ? 4 : 0;
    switch (style) {
    case 0:
        QCOMPARE(At(img, c, c), kGreen);
        // A filled corner tells the square from the ellipse, which leaves the same pixel white.
        QCOMPARE(At(img, l + 1, t + 1), kGreen);
        QCOMPARE(At(img, l, c), kBlack);
        QCOMPARE(At(img, r + 2, c), kWhite);
        break;
    case 1:
    case 12: // outside 0-10: the ellipse
        QCOMPARE(At(img, c, c), kGreen);
        QCOMPARE(At(img, l + 1, t + 1), kWhite);
        QVERIFY(Near(img, l, c, kBlack));
        break;
    case 2:
        QCOMPARE(At(img, c, c), kGreen);
        QCOMPARE(At(img, l + 2, t + 2), kWhite);
        QVERIFY(Near(img, c, t, kBlack));
        QCOMPARE(At(img, c, t + 3), kGreen);
        break;
    case 3: {
        // The triangle follows the port's direction from the origin.
        const int direction = CGVPortShape().GetNewDirection(GVPPoint(c, c), nullptr);
        if (direction == 1 || direction == 3) { // apex down
            QCOMPARE(At(img, c, t + 2), kGreen);
            QCOMPARE(At(img, l + 1, b - 1), kWhite);
            QVERIFY(Near(img, c, b, kBlack));
        } else { // apex right
            QCOMPARE(At(img, l + 2, c), kGreen);
            QCOMPARE(At(img, r - 1, t + 1), kWhite);
            QVERIFY(Near(img, r, c, kBlack));
        }
        break;
    }
    case 4: {
        // The line runs 2 * S away from the escape side: with esc 1 and S 10 it goes right from
        // 100 to 120. No escape bit shares the last branch with bottom and goes up.
        const GVPPoint end = dir == 1 ? GVPPoint(c + 2 * s, c)
                             : dir == 2 ? GVPPoint(c, c + 2 * s)
                             : dir == 3 ? GVPPoint(c - 2 * s, c)
                                        : GVPPoint(c, c - 2 * s);
        // The end mirrored through the port, 80 for an end at 120. Halfway there must be white,
        // which proves that the line runs one way only.
        const GVPPoint away(2 * c - end.x, 2 * c - end.y);
        QCOMPARE(At(img, (c + end.x) / 2, (c + end.y) / 2), kBlack);
        QVERIFY(Near(img, end.x, end.y, kBlack));
        QCOMPARE(At(img, (c + away.x) / 2, (c + away.y) / 2), kWhite);
        break;
    }
    case 5:
    case 6:
        // Fixed size, whatever S: only the new cross marks its centre.
        QCOMPARE(At(img, c + 1, c), kBlack);
        QCOMPARE(At(img, c - 1, c), kBlack);
        QCOMPARE(At(img, c + 3, c + 2), kBlack);
        // White even for S 20, where a figure sized by S would reach 110.
        QCOMPARE(At(img, c + 5, c), kWhite);
        QCOMPARE(At(img, c, c), style == 6 ? kBlack : kWhite);
        break;
    case 7:
    case 8: {
        // Apex: 1 right, 2 down, 3 left, 4 up.
        static const int into[5] = { 3, 1, 2, 3, 4 };
        static const int outOf[5] = { 2, 3, 4, 1, 2 };
        // With esc 1, dir is 1: style 7 takes into[1], apex right, away from the escape side, and
        // style 8 takes outOf[1], apex left, towards it. Entry 0 serves ports without an escape
        // bit.
        const int apex = style == 7 ? into[dir] : outOf[dir];
        // The wide side fills, the apex side is thin.
        const int in = s - 3;
        // These triangles reach about S from the port, not S / 2. For S 20 and apex right the base
        // probe is (83, 102) in style 7, whose sideways figure sits 2 lower, and (83, 100) in
        // style 8.
        const GVPPoint base = apex == 1 ? GVPPoint(c - in, c + (style == 7 ? 2 : 0))
                              : apex == 3 ? GVPPoint(c + in, c + (style == 7 ? 2 : 0))
                              : apex == 2 ? GVPPoint(c, c - in)
                                          : GVPPoint(c, c + in);
        QCOMPARE(At(img, base.x, base.y), kGreen);
        // Near the apex but far off the axis, (117, 84) in the same example: inside the bounding
        // box, yet outside the triangle.
        const GVPPoint tipSide = apex == 1 ? GVPPoint(c + in, c - s + 4)
                                 : apex == 3 ? GVPPoint(c - in, c - s + 4)
                                 : apex == 2 ? GVPPoint(c - s + 1, c + in)
                                             : GVPPoint(c - s + 1, c - in);
        QCOMPARE(At(img, tipSide.x, tipSide.y), kWhite);
        break;
    }
    case 9:
    case 10: {
        // Points: 1 right, 2 down, 3 left, 4 up.
        static const int into[5] = { 4, 1, 2, 3, 4 };
        static const int outOf[5] = { 2, 3, 4, 1, 2 };
        // The tables match those of styles 7 and 8 except for into[0]: without an escape bit style
        // 9 points up, while style 7 points left.
        const int points = style == 9 ? into[dir] : outOf[dir];
        // Style 9's sideways rows are shifted down by 2.
        const int shift = (points == 1 || points == 3) ? (style == 9 ? 2 : 0) : 0;
        // For S 20 and esc 1, style 9 has its apex at (113, 102) and style 10 at (87, 100).
        const GVPPoint apex = points == 1 ? GVPPoint(c + h, c + shift)
                              : points == 3 ? GVPPoint(c - h, c + shift)
                              : points == 2 ? GVPPoint(c, c + h)
                                            : GVPPoint(c, c - h);
        QVERIFY(Near(img, apex.x, apex.y, kBlack));
        // Open: the middle stays empty, and so does the side opposite the apex
        // between its two line ends.
        QCOMPARE(At(img, c, c), kWhite);
        // The apex mirrored through the port: (113, 102) gives (87, 98). A closed triangle would
        // have its base line there.
        QCOMPARE(At(img, 2 * c - apex.x, 2 * c - apex.y), kWhite);
        break;
    }
    // A style added to markers_data() without a case here fails instead of passing unchecked.
    default:
        QFAIL("no check for this style");
    }
}

QTEST_MAIN(tst_GVPortShapeDesign)
#include "tst_gvportshapedesign.moc"
