/*
 * Checks how connector, picture, dimension-line and rectangle shapes answer under the designer
 * form and, for some, under the runtime form, then checks image alpha and the image collection.
 * The form is process-wide state: tests that depend on it set it before they make a shape, and
 * cleanup puts the runtime form back. Most rectangle tests build a shape without a page through
 * Rect and read its handles through HandleOf, which copies the values out. One test goes the whole
 * way through a page editor: it draws, clicks and then reads the view's handle list.
 */
#include "Panelwright/kernel/gvimagecollection.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvmeasureshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvphdl.h"
#include "tests/kernel/view/designerpagekit.h"
#include "tests/kernel/view/markviewkit.h"

#include <QtTest/QtTest>

#include <cmath>
#include <memory>

// The designer's members of the connector, picture, dimension-line and
// rectangle shapes, and the picture helpers it carries.
class tst_GVShapeMembersDesign : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void rectangleHandles_data();
    void rectangleHandles();
    void rectangleToolHandlesFollowTurnAndShear_data();
    void rectangleToolHandlesFollowTurnAndShear();
    void protectedRectangleHasNoHandles();
    void drawnRectangleShowsItsHandles_data();
    void drawnRectangleShowsItsHandles();
    void connectorLayoutReset();
    void newPictureCornerRadius();
    void dimensionLinePointRefs();
    void setImageAlpha_data();
    void setImageAlpha();
    void imageCollection();
};

namespace {

// Makes a rectangle with neither page nor model, owned by the caller. The cast is unchecked, so id
// has to be one for which the factory makes a CGVRectShape; the tests pass 3 and 40.
std::unique_ptr<CGVRectShape> Rect(quint16 id, const GVPRect& frame)
{
    std::unique_ptr<CGVRectShape> shape(static_cast<CGVRectShape*>(PVDraw()->MakeNewObject(100, id, nullptr, nullptr)));
    shape->NbcSetSnapRect(frame);
    return shape;
}

// A copy of what the tests compare, so that no GVPHdl has to stay alive. Kind -1 means that the
// shape gave no handle.
struct Handle
{
    bool made = false;
    GVPPoint pos;
    int kind = -1;
};

Handle HandleOf(const CGVDrawShape& shape, quint16 n)
{
    // GetHdl hands out a new object that the caller has to delete. A null result means the shape
    // has no handle at that index and leaves made false.
    std::unique_ptr<GVPHdl> hdl(shape.GetHdl(n));
    Handle h;
    if (hdl) {
        h.made = true;
        h.pos = hdl->GetPos();
        h.kind = hdl->GetKind();
        // A handle that names another shape as its owner gets a kind that no row of
        // rectangleHandles expects, so the comparison of kinds there fails.
        if (hdl->GetObj() != &shape)
            h.kind = -2;
    }
    return h;
}

// Fills a 4 x 3 image with one colour. A premultiplied format stores the channels scaled by alpha,
// so reading the colour back can be off by a few steps.
QImage Filled(QImage::Format format, int alpha)
{
    QImage image(4, 3, format);
    image.fill(QColor(200, 100, 50, alpha));
    return image;
}

} // namespace

void tst_GVShapeMembersDesign::initTestCase()
{
    GVInit();
}

// Runs after each test function and each data row, even when a check has returned early, so no
// test has to restore the form itself.
void tst_GVShapeMembersDesign::cleanup()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
}

void tst_GVShapeMembersDesign::rectangleHandles_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("count");
    // The list is flat, three numbers per handle. The first row has 27 numbers for a count of 8:
    // the loop then also asks for handle 8 and expects none.
    QTest::addColumn<QList<int>>("expected"); // per handle: x, y, kind; kind -1 for none
    // Frame (10, 20)-(110, 70): centre 60, middle 45.
    const QList<int> frame = { 10, 20, 1, 60, 20, 2, 110, 20, 3, 10, 45, 4, 110, 45, 5, 10, 70, 6, 60, 70, 7, 110, 70, 8 };
    QTest::newRow("designer rectangle tool: frame handles only")
        << int(GV_FORM_DESIGNER) << 40 << 8 << (frame + QList<int> { 0, 0, -1 });
    // The plain rectangle's corner radius starts at 0: its handle sits at the corner.
    QTest::newRow("designer rectangle 3: radius handle first")
        << int(GV_FORM_DESIGNER) << 3 << 9 << (QList<int> { 10, 20, 11 } + frame);
    // The same identifier as in the first row: only the form differs, and the radius handle is
    // back at index 0.
    QTest::newRow("runtime rectangle 40 keeps nine")
        << int(GV_FORM_LINUX_RUNTIME) << 40 << 9 << (QList<int> { 10, 20, 11 } + frame);
}

void tst_GVShapeMembersDesign::rectangleHandles()
{
    QFETCH(int, form);
    QFETCH(int, id);
    QFETCH(int, count);
    QFETCH(QList<int>, expected);
    GV_GLOBAL::SetForm(GVKernelForm(form));
    auto rect = Rect(quint16(id), GVPRect(10, 20, 110, 70));
    // With radius 0 the radius handle is expected at (10, 20), the same point as the top-left
    // frame handle. Only the kind, 11 against 1, tells them apart.
    rect->NbcSetEckenradius(0);
    QCOMPARE(int(rect->GetHdlCount()), count);
    // The bound comes from the expected list and not from count, so an index past the last handle
    // is tried as well.
    for (int n = 0; n < expected.size() / 3; ++n) {
        const Handle h = HandleOf(*rect, quint16(n));
        const int kind = expected[3 * n + 2];
        QVERIFY2(h.made == (kind >= 0), qPrintable(QStringLiteral("handle %1").arg(n)));
        if (!h.made)
            continue;
        QCOMPARE(h.kind, kind);
        QCOMPARE(h.pos, GVPPoint(expected[3 * n], expected[3 * n + 1]));
    }
    // The frame is 100 x 50. Radius 30 puts the handle at 10 + 30 = 40, although 30 is more than
    // half the shorter side. Radius 500 is capped at 100 / 2 = 50, which gives 60. The y stays 20.
    if (count == 9) {
        // The radius handle moves in from the corner by the radius, at most half the larger side.
        rect->NbcSetEckenradius(30);
        QCOMPARE(HandleOf(*rect, 0).pos, GVPPoint(40, 20));
        rect->NbcSetEckenradius(500);
        QCOMPARE(HandleOf(*rect, 0).pos, GVPPoint(10 + 50, 20));
    }
}

void tst_GVShapeMembersDesign::rectangleToolHandlesFollowTurnAndShear_data()
{
    // Angles are in hundredths of a degree: 3000 * M_PI / 18000 is 30 degrees in radians.
    QTest::addColumn<long>("rotation");
    QTest::addColumn<long>("shear");
    QTest::newRow("turned 30 degrees") << 3000L << 0L;
    QTest::newRow("sheared 20 degrees") << 0L << 2000L;
    QTest::newRow("both") << 4500L << 1000L;
}

// Identifier 40's handle n stands where the runtime's frame handle n + 1
// stands, through the same turn and shear.
void tst_GVShapeMembersDesign::rectangleToolHandlesFollowTurnAndShear()
{
    QFETCH(long, rotation);
    QFETCH(long, shear);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    auto tool = Rect(40, GVPRect(10, 20, 110, 70));
    auto plain = Rect(3, GVPRect(10, 20, 110, 70));
    // Both shapes go through the same calls in the same order, shear before turn. The plain
    // rectangle then supplies the expected positions, so none has to be worked out here.
    for (CGVRectShape* r : { tool.get(), plain.get() }) {
        if (shear)
            r->NbcShear(GVPPoint(10, 20), shear, std::tan(shear * M_PI / 18000), 0);
        if (rotation)
            r->NbcRotate(GVPPoint(10, 20), rotation, std::sin(rotation * M_PI / 18000), std::cos(rotation * M_PI / 18000));
    }
    for (quint16 n = 0; n < 8; ++n) {
        const Handle a = HandleOf(*tool, n);
        const Handle b = HandleOf(*plain, quint16(n + 1));
        QVERIFY(a.made && b.made);
        QCOMPARE(a.kind, b.kind);
        QCOMPARE(a.pos, b.pos);
    }
    // In the shear-only row rotation is 0, so this also requires that shearing adds nothing to the
    // handle's angle.
    std::unique_ptr<GVPHdl> hdl(tool->GetHdl(0));
    QCOMPARE(hdl->GetDrehWink(), qint64(rotation));
    // The top-left handle stays on the turning point.
    QCOMPARE(HandleOf(*tool, 0).pos, GVPPoint(10, 20));
}

void tst_GVShapeMembersDesign::protectedRectangleHasNoHandles()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    auto rect = Rect(40, GVPRect(10, 20, 110, 70));
    rect->m_bResizeProtect = 1;
    // Nine indexes cover the eight frame handles of the designer's tool and the one past them.
    for (quint16 n = 0; n < 9; ++n)
        QVERIFY(!HandleOf(*rect, n).made);
}

void tst_GVShapeMembersDesign::drawnRectangleShowsItsHandles_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QList<int>>("kinds");
    QTest::newRow("rectangle tool: eight frame handles") << 40 << QList<int> { 1, 2, 3, 4, 5, 6, 7, 8 };
    QTest::newRow("rounded rectangle: radius handle first") << 3 << QList<int> { 11, 1, 2, 3, 4, 5, 6, 7, 8 };
}

// As a user draws it and clicks it in the page editor.
void tst_GVShapeMembersDesign::drawnRectangleShowsItsHandles()
{
    QFETCH(int, tool);
    QFETCH(QList<int>, kinds);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    DesignerDrawing drawing(400, 300);
    drawing.editor.show();
    CGVDrawShape* shape = drawing.draw(tool, QRect(QPoint(50, 60), QPoint(250, 160)));
    QVERIFY(shape);
    QCOMPARE(int(shape->GetObjIdentifier()), tool);
    drawing.view->SetEditMode(GVPEDITMODE_EDIT);
    // The click lands on the middle of the drawn frame: (50 + 250) / 2 = 150 and (60 + 160) / 2 =
    // 110.
    QTest::mouseClick(&drawing.editor, Qt::LeftButton, Qt::NoModifier, QPoint(150, 110));
    QVERIFY(drawing.view->IsObjMarked(shape));
    drawing.view->AdjustMarkHdl();
    QCOMPARE(HdlKinds(drawing.view->GetHdlList()), kinds);
    const GVPRect r = shape->GetSnapRect();
    // The 1 is a handle kind and not an index: the top-left handle is at index 0 for the tool and
    // at index 1 for the rounded rectangle.
    QCOMPARE(HdlPos(drawing.view->GetHdlList(), 1), GVPPoint(r.left, r.top));
}

void tst_GVShapeMembersDesign::connectorLayoutReset()
{
    for (GVKernelForm form : { GV_FORM_DESIGNER, GV_FORM_LINUX_RUNTIME }) {
        GV_GLOBAL::SetForm(form);
        CGVLinkShape link;
        // Neither 77 nor 55 is a value that InitLayout is expected to write, so an element it
        // leaves alone can be told from one it resets.
        for (qint32& v : link.m_aLayout)
            v = 77;
        for (qint32& v : link.m_aLayoutState)
            v = 55;
        link.m_nEditStartRotation = 9000;
        link.InitLayout();
        // These seven values are expected under both forms. Only the state array and the start
        // rotation depend on the form.
        QCOMPARE(QList<qint32>(link.m_aLayout, link.m_aLayout + 7), (QList<qint32> { 1, 0, 0, 0, 0, 1, 1 }));
        const QList<qint32> state(link.m_aLayoutState, link.m_aLayoutState + 10);
        if (form == GV_FORM_DESIGNER) {
            // The shape-level reset comes first.
            QCOMPARE(state, (QList<qint32> { 0, 0, 0, 0, 0, 0, 1, -1, -1, -1 }));
            QCOMPARE(link.m_nEditStartRotation, 0);
        } else {
            // The runtime form must leave the state array and the start rotation exactly as they
            // were.
            QCOMPARE(state, QVector<qint32>(10, 55).toList());
            QCOMPARE(link.m_nEditStartRotation, 9000);
        }
    }
}

void tst_GVShapeMembersDesign::newPictureCornerRadius()
{
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    std::unique_ptr<CGVDrawShape> made(PVDraw()->MakeNewObject(100, 18, nullptr, nullptr));
    auto* picture = dynamic_cast<CGVImageShape*>(made.get());
    QVERIFY(picture);
    // Read before DoInit, so that the check at the end compares against the shape's own starting
    // width.
    const int lineWidth = picture->GetLineWidth();
    picture->DoInit();
    QCOMPARE(picture->GetEckenradius(), 2L);
    // Nothing else changes.
    QCOMPARE(picture->GetLineWidth(), lineWidth);
}

void tst_GVShapeMembersDesign::dimensionLinePointRefs()
{
    CGVMeasureShape measure;
    measure.NbcSetPoint(GVPPoint(5, 6), 0);
    measure.NbcSetPoint(GVPPoint(70, 8), 1);
    // Addresses are compared, not values: the reference has to point into the shape itself. Index
    // 0 names the first point; the other indexes tried, 1 and 7, name the second.
    QCOMPARE(measure.GetPointRef(0), &measure.m_ptMeasure1);
    QCOMPARE(measure.GetPointRef(1), &measure.m_ptMeasure2);
    QCOMPARE(measure.GetPointRef(7), &measure.m_ptMeasure2);
    QCOMPARE(measure.GetPoint(0), GVPPoint(5, 6));
    QCOMPARE(measure.GetPoint(3), GVPPoint(70, 8));
    // Through the base: a copy of what the reference names.
    const CGVDrawShape& base = measure;
    QCOMPARE(base.GetPoint(1), GVPPoint(70, 8));
    CGVDrawShape plain;
    // A plain shape has no points. GetPointRef says so with null, and GetPoint turns that into (0,
    // 0) instead of following the pointer.
    QCOMPARE(plain.GetPointRef(0), static_cast<const GVPPoint*>(nullptr));
    QCOMPARE(plain.GetPoint(0), GVPPoint(0, 0));
}

void tst_GVShapeMembersDesign::setImageAlpha_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("startAlpha");
    QTest::addColumn<int>("alpha");
    QTest::addColumn<int>("expected");
    QTest::newRow("300 keeps the alpha") << int(QImage::Format_ARGB32) << 200 << 300 << 200;
    QTest::newRow("255 keeps the alpha") << int(QImage::Format_ARGB32) << 200 << 255 << 200;
    QTest::newRow("-5 clears it") << int(QImage::Format_ARGB32) << 200 << -5 << 0;
    QTest::newRow("0 clears it") << int(QImage::Format_ARGB32) << 255 << 0 << 0;
    QTest::newRow("half of opaque") << int(QImage::Format_ARGB32) << 255 << 128 << 128;
    // The given alpha scales the one already there: 200 * 128 / 255 is about 100. Values of 255
    // and above change nothing, and values below 0 count as 0.
    QTest::newRow("half of 200") << int(QImage::Format_ARGB32_Premultiplied) << 200 << 128 << 100;
}

void tst_GVShapeMembersDesign::setImageAlpha()
{
    QFETCH(int, format);
    QFETCH(int, startAlpha);
    QFETCH(int, alpha);
    QFETCH(int, expected);
    QImage image = Filled(QImage::Format(format), startAlpha);
    SetImageAlpha(image, alpha);
    QCOMPARE(image.size(), QSize(4, 3));
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // One step of difference is allowed for rounding.
            QVERIFY2(qAbs(c.alpha() - expected) <= 1,
                     qPrintable(QStringLiteral("(%1, %2): alpha %3").arg(x).arg(y).arg(c.alpha())));
            // Pixels that end up fully transparent are not held to any colour.
            if (expected > 0) {
                // The colour itself stays.
                QVERIFY2(qAbs(c.red() - 200) <= 3 && qAbs(c.green() - 100) <= 3 && qAbs(c.blue() - 50) <= 3,
                         qPrintable(c.name()));
            }
        }
    // A null image has no pixels to change; the call has to accept it and leave it null.
    QImage null;
    SetImageAlpha(null, 10);
    QVERIFY(null.isNull());
}

void tst_GVShapeMembersDesign::imageCollection()
{
    auto first = std::make_unique<CGVImageShape>(Filled(QImage::Format_ARGB32, 255), GVPRect(0, 0, 4, 3));
    first->m_strFileName = QStringLiteral("pump.png");
    QImage later(2, 2, QImage::Format_ARGB32);
    later.fill(Qt::blue);
    auto second = std::make_unique<CGVImageShape>(later, GVPRect(10, 0, 12, 2));
    second->m_strFileName = QStringLiteral("pump.png");
    auto unnamed = std::make_unique<CGVImageShape>(Filled(QImage::Format_ARGB32, 255), GVPRect(0, 0, 4, 3));
    auto valve = std::make_unique<CGVImageShape>(later, GVPRect(20, 0, 22, 2));
    valve->m_strFileName = QStringLiteral("valve.png");
    auto rect = Rect(3, GVPRect(0, 0, 5, 5));
    // The rectangle, the unnamed picture and the null entry must all be passed over. The
    // collection gets plain pointers, and the unique_ptrs above stay the owners of the shapes.
    const CGVImageCollection images({ first.get(), rect.get(), second.get(), unnamed.get(), valve.get(), nullptr });
    QCOMPARE(images.ImageNames(), (QStringList { QStringLiteral("pump.png"), QStringLiteral("valve.png") }));
    QVERIFY(images.ContainsImage(QStringLiteral("pump.png")));
    // Two pictures share this name. It is listed once, and the one later in the list wins.
    QCOMPARE(images.GetImage(QStringLiteral("pump.png")), later);
    QVERIFY(!images.ContainsImage(QString()));
    QVERIFY(images.GetImage(QStringLiteral("none.png")).isNull());
    QVERIFY(images.DataNames().isEmpty());

    CGVImageCollection own;
    own.InsertImage(QStringLiteral("a"), later);
    own.InsertData(QStringLiteral("blob"), QByteArray("\x01\x02", 2));
    // Inserting under a name already in use replaces the bytes, and the name is still listed once.
    own.InsertData(QStringLiteral("blob"), QByteArray("\x03", 1));
    QVERIFY(own.ContainsData(QStringLiteral("blob")));
    QCOMPARE(own.GetData(QStringLiteral("blob")), QByteArray("\x03", 1));
    QCOMPARE(own.DataNames(), QStringList { QStringLiteral("blob") });
    QVERIFY(own.GetData(QStringLiteral("none")).isNull());
    // Images and data have separate name lists: "blob" does not show up here, nor "a" among the
    // data names.
    QCOMPARE(own.ImageNames(), QStringList { QStringLiteral("a") });
}

QTEST_MAIN(tst_GVShapeMembersDesign)
#include "tst_gvshapemembersdesign.moc"
