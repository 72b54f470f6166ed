/*
 * Builds small designer pages in memory, runs page operations on them and checks the resulting
 * geometry, font sizes, pixels, saved bytes and hit results. Qt Test calls the private slots in
 * turn and runs a test once per row when a slot of the same name with _data supplies rows. Each
 * test creates its own Doc, so no shapes carry over from one to the next. The form set through
 * GV_GLOBAL::SetForm is shared by the whole process: the two tests that reload a saved file switch
 * it to the runtime and then back to the designer. Expected scaling results come from a separate
 * Python process, so the page arithmetic is not checked against itself.
 */
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvdrawshapeset.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "tests/kernel/designerform.h"
#include "tests/kernel/geometry/gvptestformat.h"

#include <QtCore/QBuffer>
#include <QtCore/QDataStream>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

// The designer's page members: scaling to a new screen size against exact
// products, font steps, the runtime reading the scaled page, the page
// picture by pixels, connecting two ports and the hit index rules.
class tst_GVPageDesign : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void scaleToScreen_data();
    void scaleToScreen();
    void fontSteps_data();
    void fontSteps();
    void scaledPageReadsBackInRuntime();
    void printDrawEmptyPage();
    void printDrawImageUnderShapes();
    void connectPorts();
    void connectPortsNullChangesNothing_data();
    void connectPortsNullChangesNothing();
    void clearEmptiesHitIndex();
    void groupedShapesStayOutOfIndex();
};

namespace {

// A model in design mode with one page already inserted, the common starting point of the tests.
// It has no destructor of its own and deletes neither the page nor the shapes added to it, so the
// raw pointers handed out are meant for use only while the Doc lives.
struct Doc
{
    explicit Doc(int w = 800, int h = 600)
    {
        model.SetDesignMode(1);
        page = model.AllocPage(0);
        page->SetSize(GVPSize(w, h));
        model.InsertPage(page);
    }
    // Adds a rectangle to the page and returns it for later checks. The model is set before the
    // insertion. Shapes inserted at 0xFFFF keep their creation order, and tests rely on that when
    // they read GetObj(0), GetObj(1) and so on.
    CGVRectShape* rect(const GVPRect& r)
    {
        auto* shape = new CGVRectShape(r);
        shape->SetModel(&model);
        page->InsertObject(shape, 0xFFFF);
        return shape;
    }
    CGVDataModel model;
    CGVPage* page = nullptr;
};

// Serialises the page so that two states can be compared byte for byte, which also catches changes
// no single getter would show.
QByteArray pageBytes(CGVPage& page)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    page.WriteData(s);
    return bytes;
}

// round(v * num / den), halves away from zero, for every value: Python's
// exact fractions.
QList<int> exactProducts(const QList<int>& values, int num, int den)
{
    // The values travel as decimal text and come back in the same order, so a caller can address
    // the results by the index it used when filling the list.
    QStringList args;
    for (int v : values)
        args << QString::number(v);
    // Python's own round() takes halves to the even neighbour, so the script builds its rounding
    // from floor and mirrors it for negatives: 25/2 gives floor(13) = 13, and -25/2 gives -13.
    // Fraction keeps the product exact until that last step.
    const QString script = QStringLiteral(
        "import sys\nfrom fractions import Fraction\nimport math\n"
        "f = Fraction(int(sys.argv[1]), int(sys.argv[2]))\n"
        "def r(q):\n"
        "    return math.floor(q + Fraction(1, 2)) if q >= 0 else -math.floor(-q + Fraction(1, 2))\n"
        "print(' '.join(str(r(Fraction(int(v)) * f)) for v in sys.argv[3:]))\n");
    QProcess p;
    // After -c and the script Python stops reading options, so a negative value such as -15
    // arrives as plain data. sys.argv[1] and [2] are the numerator and denominator, and the values
    // start at [3].
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{ QStringLiteral("-c"), script, QString::number(num), QString::number(den) } + args);
    // The QtTest check macros leave the function with a bare return, which does not fit one that
    // returns a list, so a failure here ends the whole run through qFatal. waitForFinished also
    // gives false when the process could not start.
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        qFatal("python: %s", p.readAllStandardError().constData());
    QList<int> out;
    for (const QString& v : QString::fromLatin1(p.readAllStandardOutput()).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        out << v.trimmed().toInt();
    return out;
}

// Turns the four edges into one string, so a failed QCOMPARE prints both rectangles in full.
QString rectText(const GVPRect& r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom);
}

// QImage::pixel reports an alpha of 0xFF for RGB32 images. Without the mask 0xFF2040C0 would be
// compared with 0x2040C0 and fail.
QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

} // namespace

void tst_GVPageDesign::initTestCase()
{
    // The designer form is entered before GVInit runs, and it stays the form every test expects to
    // start in.
    EnterDesignerForm();
    GVInit();
}

void tst_GVPageDesign::cleanupTestCase()
{
    LeaveDesignerForm();
}

// The rows cover enlarging and reducing, a page position off the origin and a negative one. In the
// 1280x1024 row x grows by 1.6 and y by about 1.707, so mixing up the two axes would show.
void tst_GVPageDesign::scaleToScreen_data()
{
    QTest::addColumn<int>("oldW");
    QTest::addColumn<int>("oldH");
    QTest::addColumn<int>("newW");
    QTest::addColumn<int>("newH");
    QTest::addColumn<GVPPoint>("dialogPos");
    QTest::newRow("800x600 to 1024x768") << 800 << 600 << 1024 << 768 << GVPPoint(0, 0);
    QTest::newRow("800x600 to 1024x768, dialog at 37,19") << 800 << 600 << 1024 << 768 << GVPPoint(37, 19);
    QTest::newRow("1024x768 to 800x600") << 1024 << 768 << 800 << 600 << GVPPoint(101, 33);
    QTest::newRow("800x600 to 1280x1024, y not x") << 800 << 600 << 1280 << 1024 << GVPPoint(-15, 7);
    QTest::newRow("640x480 to 1366x768") << 640 << 480 << 1366 << 768 << GVPPoint(3, 3);
}

void tst_GVPageDesign::scaleToScreen()
{
    QFETCH(int, oldW);
    QFETCH(int, oldH);
    QFETCH(int, newW);
    QFETCH(int, newH);
    QFETCH(GVPPoint, dialogPos);
    Doc doc(oldW, oldH);
    CGVPage& page = *doc.page;
    page.m_ptWindowPos = dialogPos;
    // Each edge is scaled and rounded by itself, not the width. By 1.28 the edges 399 and 401
    // become 510.72 and 513.28, so 511 and 513: the width stays 2, while scaling the width alone
    // would give 2.56 and round to 3.
    const QList<GVPRect> rects{ GVPRect(100, 100, 200, 150), GVPRect(13, 7, 333, 77), GVPRect(399, 251, 401, 599),
                                GVPRect(0, 0, 1, 1), GVPRect(555, 444, 789, 590) };
    QList<CGVDrawShape*> shapes;
    for (const GVPRect& r : rects)
        shapes << doc.rect(r);
    // A group scales its members with it.
    auto* group = new CGVGroupShape;
    group->SetModel(&doc.model);
    auto* member = new CGVRectShape(GVPRect(250, 300, 290, 340));
    member->SetModel(&doc.model);
    // The member goes only into the group's list, so the page can reach it only through the group.
    group->GetSubList()->InsertObject(member, 0xFFFF);
    page.InsertObject(group, 0xFFFF);
    // A free connector: the operation leaves it as it is.
    YPLXPolygon track(2, 16);
    track.Insert(0, GVPPoint(10, 500), XPOLY_NORMAL);
    track.Insert(1, GVPPoint(300, 520), XPOLY_NORMAL);
    auto* link = new CGVLinkShape(track);
    link->SetModel(&doc.model);
    page.InsertObject(link, 0xFFFF);
    // Taken before scaling, to prove afterwards that the connector kept its place.
    const GVPRect linkBefore = link->GetSnapRect();

    // Index 0 holds the page position and index 1 its far edge. Rectangle i then follows at 2 + 2i
    // and 3 + 2i, left and right in xs, top and bottom in ys. One list per axis means one Python
    // run per axis.
    QList<int> xs{ dialogPos.x, dialogPos.x + oldW };
    QList<int> ys{ dialogPos.y, dialogPos.y + oldH };
    QList<GVPRect> all = rects;
    all << GVPRect(250, 300, 290, 340);
    for (const GVPRect& r : all) {
        xs << r.left << r.right;
        ys << r.top << r.bottom;
    }
    const QList<int> ex = exactProducts(xs, newW, oldW);
    const QList<int> ey = exactProducts(ys, newH, oldH);
    QCOMPARE(ex.size(), xs.size());
    QCOMPARE(ey.size(), ys.size());

    // Building the page may already have marked the model as changed. Clearing the mark first
    // makes the later IsModified check speak for ScaleToScreen alone.
    doc.model.SetChanged(0);
    QCOMPARE(page.ScaleToScreen(YPLFraction(newW, oldW), YPLFraction(newH, oldH), 0, 0, 0), 1);

    QCOMPARE(page.m_ptWindowPos, GVPPoint(ex[0], ey[0]));
    // The size is the distance between the two scaled edges. With the dialog at x = 37 and a width
    // of 800, 37 becomes 47 and 837 becomes 1071, which leaves 1024.
    QCOMPARE(page.GetWdt(), ex[1] - ex[0]);
    QCOMPARE(page.GetHgt(), ey[1] - ey[0]);
    if (dialogPos == GVPPoint(0, 0))
        QCOMPARE(page.GetSize(), GVPSize(newW, newH));
    for (int i = 0; i < rects.size(); ++i) {
        const GVPRect want(ex[2 + 2 * i], ey[2 + 2 * i], ex[3 + 2 * i], ey[3 + 2 * i]);
        QCOMPARE(rectText(shapes[i]->GetSnapRect()), rectText(want));
    }
    const int m = rects.size();
    // The group's member was appended after the five rectangles, so m = 5 puts its edges at
    // indexes 12 and 13.
    QCOMPARE(rectText(member->GetSnapRect()), rectText(GVPRect(ex[2 + 2 * m], ey[2 + 2 * m], ex[3 + 2 * m], ey[3 + 2 * m])));
    QCOMPARE(rectText(link->GetSnapRect()), rectText(linkBefore));
    QVERIFY(doc.model.IsModified());
    // The index covers the new page: a shape in the enlarged part is found.
    CGVDrawShape* last = shapes.last();
    const GVPRect r = last->GetSnapRect();
    CGVDrawShapeSet found;
    // The search area straddles the last shape's lower right corner. Going from 800x600 to
    // 1024x768 that corner moves from (789, 590) to (1010, 755), outside the old page, so an index
    // still limited to the old size would miss it.
    page.GetShapesInRect(&found, CRect(r.right - 2, r.bottom - 2, r.right + 2, r.bottom + 2));
    QCOMPARE(int(found.GetCount()), 1);
    QCOMPARE(found.GetAt(0), last);
    // A product worked out by hand, 100 * 1.28 = 128, which holds independently of the Python
    // helper.
    if (oldW == 800 && newW == 1024)
        QCOMPARE(GVPPoint(shapes[0]->GetSnapRect().left, shapes[0]->GetSnapRect().top), GVPPoint(128, 128));
}

// The step is added to or taken from the point size as it is, whatever the scaling factors are. A
// reduction stops at 1: size 2 with step 5 would be -3 and ends at 1.
void tst_GVPageDesign::fontSteps_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("adjust");
    QTest::addColumn<int>("enlarge");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("want");
    QTest::newRow("reduced by 2") << 12 << 1 << 0 << 2 << 10;
    QTest::newRow("enlarged by 2") << 12 << 1 << 1 << 2 << 14;
    QTest::newRow("adjustment off") << 12 << 0 << 1 << 2 << 12;
    QTest::newRow("adjustment off, reducing") << 12 << 0 << 0 << 6 << 12;
    QTest::newRow("reduced to exactly 1") << 3 << 1 << 0 << 2 << 1;
    QTest::newRow("reduced below 1 stops at 1") << 2 << 1 << 0 << 5 << 1;
    QTest::newRow("reduced far below stops at 1") << 9 << 1 << 0 << 100 << 1;
    QTest::newRow("step 0") << 9 << 1 << 0 << 0 << 9;
}

void tst_GVPageDesign::fontSteps()
{
    QFETCH(int, size);
    QFETCH(int, adjust);
    QFETCH(int, enlarge);
    QFETCH(int, step);
    QFETCH(int, want);
    Doc doc;
    CGVRectShape* a = doc.rect(GVPRect(10, 10, 100, 60));
    CGVRectShape* b = doc.rect(GVPRect(200, 10, 300, 60));
    a->SetPointSize(size);
    // A second size shows that the step applies to each shape's own value: reducing by 2 takes 12
    // to 10 and 16 to 14. One common size for the page would fail here.
    b->SetPointSize(size + 4);
    doc.page->ScaleToScreen(YPLFraction(1024, 800), YPLFraction(768, 600), adjust, enlarge, step);
    QCOMPARE(a->GetPointSize(), want);
    const int other = adjust ? qMax(1, size + 4 + (enlarge ? step : -step)) : size + 4;
    QCOMPARE(b->GetPointSize(), other);
}

// The scaled page saved by the designer: the runtime's reader takes it and
// writes the very same bytes again.
void tst_GVPageDesign::scaledPageReadsBackInRuntime()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("scaled.pvg"));
    // Kept outside the block because the shape it is read from belongs to a document that is gone
    // before the runtime reads the file.
    GVPRect first;
    {
        Doc doc;
        doc.page->m_ptWindowPos = GVPPoint(40, 30);
        CGVRectShape* a = doc.rect(GVPRect(100, 100, 200, 150));
        a->SetPointSize(12);
        doc.rect(GVPRect(411, 287, 777, 555))->SetPointSize(3);
        // Font adjustment on, reducing by 4: size 12 becomes 8, and size 3 would be -1 and stops
        // at 1. The reloaded page is checked for both values.
        doc.page->ScaleToScreen(YPLFraction(1024, 800), YPLFraction(768, 600), 1, 0, 4);
        first = a->GetSnapRect();
        QVERIFY(doc.model.SaveDocument(path));
    }
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray saved = file.readAll();
    file.close();

    // The form is global, so it changes only after the designer document has been saved and
    // destroyed.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    QByteArray again;
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(path), qPrintable(back.LoadError()));
        CGVPage* page = back.GetPage(0);
        QVERIFY(page);
        QCOMPARE(page->GetSize(), GVPSize(1024, 768));
        // 40 * 1.28 = 51.2 and 30 * 1.28 = 38.4, both rounded down. The far edges become 1075 and
        // 806, which gives exactly 1024 x 768.
        QCOMPARE(page->m_ptWindowPos, GVPPoint(51, 38));
        QCOMPARE(int(page->count()), 2);
        QCOMPARE(rectText(page->GetObj(0)->GetSnapRect()), rectText(first));
        QCOMPARE(page->GetObj(0)->GetPointSize(), 8);
        QCOMPARE(page->GetObj(1)->GetPointSize(), 1);
        const QString copy = dir.filePath(QStringLiteral("again.pvg"));
        QVERIFY(back.SaveDocument(copy));
        QFile f(copy);
        QVERIFY(f.open(QIODevice::ReadOnly));
        again = f.readAll();
    }
    // Later tests build designer pages, so the form is put back before the bytes are compared.
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QCOMPARE(again.size(), saved.size());
    QVERIFY(again == saved);
}

void tst_GVPageDesign::printDrawEmptyPage()
{
    Doc doc(120, 90);
    doc.page->SetBackColor(GVPColor(0x2040C0));
    QImage image(120, 90, QImage::Format_RGB32);
    // White differs from the page's background, so a pixel that PrintDraw leaves out is noticed.
    image.fill(Qt::white);
    {
        CDC dc(&image);
        GVBasePainter device;
        device.SetDC(&dc);
        // The shape painter starts on a different device from the one handed to PrintDraw. With
        // the same device for both, the check of mpPainter could not tell whether it had been
        // restored.
        GVBasePainter other;
        FXPainter painter(&other);
        doc.page->PrintDraw(&device, &painter, GVPRect(0, 0, 120, 90));
        // The shape painter goes back to its own device.
        QCOMPARE(painter.mpPainter, &other);
    }
    // Background colour everywhere, corners and edges included: no outline.
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 120; ++x)
            QCOMPARE(at(image, x, y), QRgb(0x2040C0));
    // Without a device nothing is drawn.
    QImage untouched(10, 10, QImage::Format_RGB32);
    untouched.fill(Qt::white);
    GVBasePainter other;
    FXPainter painter(&other);
    doc.page->PrintDraw(nullptr, &painter, GVPRect(0, 0, 10, 10));
    QCOMPARE(painter.mpPainter, &other);
}

// A picture stretched over the left half of the page, a filled rectangle
// partly over it; the rest of the page is the background colour.
void tst_GVPageDesign::printDrawImageUnderShapes()
{
    Doc doc(200, 100);
    doc.page->SetBackColor(GVPColor(0x00FF00));
    // A single colour survives any stretching unchanged, so the samples can be compared exactly.
    // Drawn at its own 4 x 2 size, the picture would reach none of the sampled points.
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(QColor(0xC0, 0x10, 0x10));
    auto* image = new CGVImageShape(picture, GVPRect(0, 0, 100, 100));
    image->SetModel(&doc.model);
    // Inserted before the rectangle, the picture is drawn first and ends up underneath.
    doc.page->InsertObject(image, 0xFFFF);
    // The box spans x from 60 to 140 and the picture ends at 100, so the sample at x = 80 lies
    // where the two overlap and the one at x = 120 has only background beneath it.
    CGVRectShape* box = doc.rect(GVPRect(60, 20, 140, 60));
    box->SetBkColor(GVPColor(0x0000FF));
    box->SetBrushType(1);
    // The outline takes the fill colour, so it brings no further colour into the image.
    box->SetLineColor(GVPColor(0x0000FF));
    QImage out(doc.page->GetWdt(), doc.page->GetHgt(), QImage::Format_RGB32);
    out.fill(Qt::white);
    {
        CDC dc(&out);
        GVBasePainter device;
        device.SetDC(&dc);
        FXPainter painter(&device);
        doc.page->PrintDraw(&device, &painter, GVPRect(0, 0, doc.page->GetWdt(), doc.page->GetHgt()));
    }
    QCOMPARE(out.size(), QSize(200, 100));
    // The picture fills its whole frame, stretched from 4 x 2.
    QCOMPARE(at(out, 5, 5), QRgb(0xC01010));
    QCOMPARE(at(out, 50, 90), QRgb(0xC01010));
    QCOMPARE(at(out, 95, 95), QRgb(0xC01010));
    QCOMPARE(at(out, 30, 70), QRgb(0xC01010));
    // The rectangle lies over the picture and over the background.
    QCOMPARE(at(out, 80, 40), QRgb(0x0000FF));
    QCOMPARE(at(out, 120, 40), QRgb(0x0000FF));
    // The empty area keeps the background colour.
    QCOMPARE(at(out, 150, 80), QRgb(0x00FF00));
    QCOMPARE(at(out, 199, 0), QRgb(0x00FF00));
    QCOMPARE(at(out, 199, 99), QRgb(0x00FF00));
}

void tst_GVPageDesign::connectPorts()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("linked.pvg"));
    {
        Doc doc;
        CGVRectShape* a = doc.rect(GVPRect(100, 100, 200, 200));
        CGVRectShape* b = doc.rect(GVPRect(500, 300, 600, 400));
        // The first two arguments are fractions of the shape's width and height. For the rectangle
        // from 100 to 200, 1.0 and 0.5 give the point (200, 150), the middle of the right edge.
        a->AddPort(1.0, 0.5, 2);
        b->AddPort(0.0, 0.5, 1);
        CGVPortShape* from = a->GetPortAt(0);
        CGVPortShape* to = b->GetPortAt(0);
        QVERIFY(from && to);
        // ConnectPorts receives only the ports, not the shapes, so the owners are set beforehand.
        // The link must then report these same shapes as its two nodes.
        from->m_pPortOwner = a;
        to->m_pPortOwner = b;
        const GVPPoint start = from->GetAbsolutePos(a);
        const GVPPoint end = to->GetAbsolutePos(b);
        QCOMPARE(start, GVPPoint(200, 150));
        CGVLinkShape* link = doc.page->ConnectPorts(from, to, 1);
        QVERIFY(link);
        QCOMPARE(int(doc.page->count()), 3);
        QCOMPARE(doc.page->GetObj(2), static_cast<CGVDrawShape*>(link));
        QVERIFY(link->IsInserted());
        QCOMPARE(link->GetPage(), doc.page);
        QCOMPARE(link->FromNode(), static_cast<CGVDrawShape*>(a));
        QCOMPARE(link->ToNode(), static_cast<CGVDrawShape*>(b));
        QCOMPARE(link->GetLinkStyle(), 1);
        const YPLXPolygon& routed = link->GetEdgeTrack();
        // Only the two ends are fixed. The route may have further points between them, and their
        // number is left open.
        QVERIFY(routed.GetPointCount() >= 2);
        QCOMPARE(routed[0], start);
        QCOMPARE(routed[quint16(routed.GetPointCount() - 1)], end);
        // The hit index holds the new connector.
        QVERIFY(link->m_bInHitTree);
        QVERIFY(doc.model.SaveDocument(path));
    }
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(path), qPrintable(back.LoadError()));
        CGVPage* page = back.GetPage(0);
        QCOMPARE(int(page->count()), 3);
        auto* link = dynamic_cast<CGVLinkShape*>(page->GetObj(2));
        QVERIFY(link);
        // The shapes of the first document no longer exist, so the restored ends are compared with
        // the reloaded page's own objects by position.
        QCOMPARE(link->FromNode(), page->GetObj(0));
        QCOMPARE(link->ToNode(), page->GetObj(1));
        QCOMPARE(link->GetLinkStyle(), 1);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

void tst_GVPageDesign::connectPortsNullChangesNothing_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("first null") << 0;
    QTest::newRow("second null") << 1;
    QTest::newRow("both null") << 2;
}

void tst_GVPageDesign::connectPortsNullChangesNothing()
{
    QFETCH(int, which);
    Doc doc;
    CGVRectShape* a = doc.rect(GVPRect(100, 100, 200, 200));
    a->AddPort(1.0, 0.5, 2);
    CGVPortShape* port = a->GetPortAt(0);
    port->m_pPortOwner = a;
    const QByteArray before = pageBytes(*doc.page);
    // Inserting the shape may have marked the model as changed, and that must not count against
    // the rejected connection.
    doc.model.SetChanged(0);
    // With which = 0 only the second argument is a port, with 1 only the first, and with 2 neither
    // is.
    CGVLinkShape* link = doc.page->ConnectPorts(which == 1 ? port : nullptr, which == 0 ? port : nullptr, 1);
    QVERIFY(!link);
    QCOMPARE(int(doc.page->count()), 1);
    QCOMPARE(pageBytes(*doc.page), before);
    // Checked after the page has been serialised a second time, so writing it out must not mark
    // the model as changed either.
    QVERIFY(!doc.model.IsModified());
}

void tst_GVPageDesign::clearEmptiesHitIndex()
{
    Doc doc;
    doc.rect(GVPRect(100, 100, 200, 200));
    doc.rect(GVPRect(150, 150, 300, 300));
    // The point (160, 160) lies in both rectangles, so a single entry left behind in the index
    // would be enough to produce a hit after Clear.
    QVERIFY(doc.page->HitTest(CPoint(160, 160), 2));
    {
        CGVDrawShapeSet set;
        // QCOMPARE needs the same type on both sides, hence 2L for a result of type long. Each
        // query fills a fresh set, so shapes found earlier are not counted again.
        QCOMPARE(doc.page->GetShapesInRect(&set, CRect(0, 0, 800, 600)), 2L);
    }
    doc.page->Clear();
    QCOMPARE(int(doc.page->count()), 0);
    QVERIFY(!doc.page->HitTest(CPoint(160, 160), 2));
    CGVDrawShapeSet set;
    QCOMPARE(doc.page->GetShapesInRect(&set, CRect(0, 0, 800, 600)), 0L);
    // The page takes shapes again afterwards.
    CGVRectShape* again = doc.rect(GVPRect(10, 10, 50, 50));
    QCOMPARE(doc.page->HitTest(CPoint(30, 30), 2), static_cast<CGVDrawShape*>(again));
}

// A grouped shape never enters or leaves the page's index; moved out of
// its group onto the page it enters it.
void tst_GVPageDesign::groupedShapesStayOutOfIndex()
{
    Doc doc;
    auto* group = new CGVGroupShape;
    group->SetModel(&doc.model);
    auto* member = new CGVRectShape(GVPRect(400, 400, 450, 450));
    member->SetModel(&doc.model);
    // The member joins the group and gets its parent before the group reaches the page, so the
    // page sees it as grouped from the start.
    group->GetSubList()->InsertObject(member, 0xFFFF);
    member->SetParentGroup(group);
    doc.page->InsertObject(group, 0xFFFF);
    QVERIFY(group->m_bInHitTree);
    QVERIFY(!member->m_bInHitTree);
    // Searches the whole page area for this very shape. It asks the index itself, so an entry that
    // disagrees with the m_bInHitTree flag is caught as well.
    const auto indexed = [&](CGVDrawShape* shape) {
        CGVDrawShapeSet set;
        doc.page->GetShapesInRect(&set, CRect(0, 0, 800, 600));
        for (long i = 0; i < set.GetCount(); ++i)
            if (set.GetAt(i) == shape)
                return true;
        return false;
    };
    QVERIFY(indexed(group));
    QVERIFY(!indexed(member));
    doc.page->DoAddTree(member);
    QVERIFY(!member->m_bInHitTree);
    QVERIFY(!indexed(member));
    doc.page->DoLogShapeInView(member);
    QVERIFY(!member->m_bInHitTree);
    // The flag is raised by hand to give the next call something to clear. If it is still 1
    // afterwards, the call left the grouped shape alone; with 0 the check would prove nothing. It
    // is then reset to match the real state.
    member->m_bInHitTree = 1;
    doc.page->DoUnLogShapeInView(member);
    QVERIFY(member->m_bInHitTree);
    member->m_bInHitTree = 0;
    // Null changes nothing.
    doc.page->DoAddTree(nullptr);
    doc.page->DoDelTree(nullptr);
    doc.page->DoLogShapeInView(nullptr);
    doc.page->DoUnLogShapeInView(nullptr);

    // Out of the group onto the page: the page's own shape, in the index.
    group->GetSubList()->NbcRemoveObject(0);
    // This one insertion must detach the shape from its former group and also enter it in the
    // index; the test makes no separate call for either.
    doc.page->NbcInsertObject(member, 0xFFFF);
    QVERIFY(!member->GetParentGroup());
    QVERIFY(member->m_bInHitTree);
    QVERIFY(indexed(member));
    QCOMPARE(doc.page->HitTest(CPoint(425, 425), 2), static_cast<CGVDrawShape*>(member));
}

#include "tst_gvpagedesign.moc"
// The class is declared with Q_OBJECT in a .cpp file, so its moc output has to be included after
// the definition. The macro supplies main(), which creates the application object and runs the
// slots.
QTEST_MAIN(tst_GVPageDesign)
