/*
 * Compares the sub-graph shape with the plain group it derives from and checks how a group stores,
 * streams, loads and drops a link to a group in another file. Most tests build shapes on the
 * stack, give them ColorShape children of known size and read back geometry, flags or painted
 * pixels. Where the two shapes differ, in painting and hit testing, the same children go into a
 * plain group as the control. The link tests work on the user data that SetGroupLink attaches, and
 * loadGroup needs a second model held by the first before it can find anything.
 */
#include "../model/modeltestkit.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgrouplinkuserdata.h"
#include "kernel/shapes/gvpsubgraphshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvxpaintinforec.h"

#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

#include <memory>

// The sub-graph shape and group links.
class tst_GVPSubGraphShape : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once after the last test, so the static item pool is freed when the tests
    // have finished with their shapes.
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void identity();
    void svgFragment();
    void svgFilledFragment();
    void paintsNothingOfItsChildren();
    void hitWhereChildrenAre_data();
    void hitWhereChildrenAre();
    void handles();
    void pressTracking();
    void copyStartsIdle();
    void shearMovesLikeAGroup();
    void setGroupLinkTwice();
    void linkDataStreamForm();
    void releaseAndListener();
    void loadGroup_data();
    void loadGroup();
    void linkedGroupCapabilities();
};

// The type id 170 and the base name are fixed values that the rest of the program can rely on. IsA
// has to accept the shape's own class and the group class, while a plain group must not pass as a
// sub-graph. NewGeoData hands over a new object that the caller deletes, hence the unique_ptr.
void tst_GVPSubGraphShape::identity()
{
    CGVPSubGraphShape s;
    QCOMPARE(int(s.GetObjIdentifier()), 170);
    QCOMPARE(s.GetBaseName(), QStringLiteral("subgraph"));
    QVERIFY(s.IsA(&CGVGroupShape::CreateType));
    QVERIFY(s.IsA(&CGVPSubGraphShape::CreateType));
    QVERIFY(!CGVGroupShape().IsA(&CGVPSubGraphShape::CreateType));
    std::unique_ptr<GVPObjGeoData> geo(s.NewGeoData());
    QVERIFY(dynamic_cast<CGVPSubGraphShapeGeoData*>(geo.get()));
}

// The fragment is two nested rectangles, the inner one 4 units in on all sides: a width of 100
// becomes 100 - 2 * 4 = 92 and a height of 60 becomes 52. With a second argument of 0 both are
// unfilled; with 1 there are still two elements, but neither may say fill="none".
void tst_GVPSubGraphShape::svgFragment()
{
    CGVPSubGraphShape s;
    s.NbcSetSnapRect(GVPRect(10, 20, 110, 80));
    QString out;
    s.SVG_Gen(out, 0);
    // The pattern expects fill="none" to be the last attribute and allows no other spacing or
    // order, so an added attribute makes the list of sizes come out empty.
    const QRegularExpression rect(QStringLiteral("<rect x=\"(-?\\d+)\" y=\"(-?\\d+)\" width=\"(\\d+)\" height=\"(\\d+)\" fill=\"none\"/>"));
    auto it = rect.globalMatch(out);
    QStringList sizes;
    while (it.hasNext()) {
        const auto m = it.next();
        sizes << m.captured(1) + "," + m.captured(2) + " " + m.captured(3) + "x" + m.captured(4);
    }
    QCOMPARE(sizes, (QStringList{ "10,20 100x60", "14,24 92x52" }));
    QString filled;
    s.SVG_Gen(filled, 1);
    QVERIFY(!filled.contains(QStringLiteral("fill=\"none\"")));
    QCOMPARE(filled.count(QStringLiteral("/>")), 2);
}

// This form insets the inner rectangle by 2, not 4, so 100x60 becomes 96x56. The two caller
// strings are pasted in as they are, leading space included. After them the outer element closes
// at once, while the inner one goes on with a further attribute, which is why the second search
// text ends in a space.
void tst_GVPSubGraphShape::svgFilledFragment()
{
    CGVPSubGraphShape s;
    s.NbcSetSnapRect(GVPRect(0, 0, 100, 60));
    s.SetBkColor(GVPColor(0x102030));
    QString out;
    s.SVG_GenFill(out, QStringLiteral(" a=\"1\""), QStringLiteral(" b=\"2\""));
    QVERIFY(out.contains(QStringLiteral("width=\"100\" height=\"60\" a=\"1\" b=\"2\"/>")));
    QVERIFY(out.contains(QStringLiteral("x=\"2\" y=\"2\" width=\"96\" height=\"56\" a=\"1\" b=\"2\" ")));
    // The fill names the background colour as red, green, blue.
    QVERIFY2(out.contains(QStringLiteral("fill=\"rgb(16,32,48)\"")), qPrintable(out));
}

// Paint has to report success and still leave the image blank, although the shape has a red child
// and a line colour. The plain group with the same child shows that the child would have been
// visible.
void tst_GVPSubGraphShape::paintsNothingOfItsChildren()
{
    CGVPSubGraphShape s;
    s.AddShape(new ColorShape(GVPRect(0, 0, 30, 30), 0xFF0000));
    s.SetLineColor(GVPColor(0x0000FF));
    s.DoPreProp();
    const QImage img = DrawOnShapePainter([&](FXPainter& p) { QVERIFY(s.Paint(p, GVXPaintInfoRec())); });
    QVERIFY(IsBlank(img));
    CGVGroupShape g;
    g.AddShape(new ColorShape(GVPRect(0, 0, 30, 30), 0xFF0000));
    QVERIFY(!IsBlank(DrawOnShapePainter([&](FXPainter& p) { g.Paint(p, GVXPaintInfoRec()); })));
}

// The children cover x from 0 to 10 and from 50 to 60, so x = 30 lies 20 away from both, well
// outside the tolerance of 1 used in the test.
void tst_GVPSubGraphShape::hitWhereChildrenAre_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("hit");
    QTest::newRow("on a child") << QPoint(5, 5) << 1;
    QTest::newRow("on the other") << QPoint(55, 5) << 1;
    QTest::newRow("between them") << QPoint(30, 5) << 0;
}

void tst_GVPSubGraphShape::hitWhereChildrenAre()
{
    QFETCH(QPoint, at);
    QFETCH(int, hit);
    CGVPSubGraphShape s;
    s.AddShape(new ColorShape(GVPRect(0, 0, 10, 10)));
    s.AddShape(new ColorShape(GVPRect(50, 0, 60, 10)));
    QCOMPARE(s.HitOnIt2(GVPPoint(at.x(), at.y()), 1), hit);
    // The plain group is hit anywhere in its rectangle.
    CGVGroupShape g;
    g.AddShape(new ColorShape(GVPRect(0, 0, 10, 10)));
    g.AddShape(new ColorShape(GVPRect(50, 0, 60, 10)));
    QCOMPARE(g.HitOnIt2(GVPPoint(at.x(), at.y()), 1), 1);
}

// The count says 8, but asking for the last index, 7, gives null. Code that loops up to
// GetHdlCount must therefore check the pointer it gets.
void tst_GVPSubGraphShape::handles()
{
    CGVPSubGraphShape s;
    s.NbcSetSnapRect(GVPRect(0, 0, 40, 40));
    QCOMPARE(int(s.GetHdlCount()), 8);
    std::unique_ptr<GVPHdl> last(s.GetHdl(7));
    QVERIFY(!last);
}

// The child covers 0 to 20, so (5, 5) is inside and (50, 50) outside. While the button is down,
// m_bInside follows the pointer out and back in, and m_bDown stays set until the release, which
// clears both even though the pointer is still over the child.
void tst_GVPSubGraphShape::pressTracking()
{
    CGVPSubGraphShape s;
    s.AddShape(new ColorShape(GVPRect(0, 0, 20, 20)));
    s.OnMouseMove(0, CPoint(50, 50));
    QCOMPARE(s.m_bInside, 0);
    s.OnLButtonDown(0, CPoint(5, 5));
    QCOMPARE(s.m_bInside, 1);
    QCOMPARE(s.m_bDown, 1);
    s.OnMouseMove(0, CPoint(50, 50));
    QCOMPARE(s.m_bInside, 0);
    s.OnMouseMove(0, CPoint(5, 5));
    QCOMPARE(s.m_bInside, 1);
    s.OnLButtonUp(0, CPoint(5, 5));
    QCOMPARE(s.m_bInside, 0);
    QCOMPARE(s.m_bDown, 0);
}

void tst_GVPSubGraphShape::copyStartsIdle()
{
    CGVPSubGraphShape a;
    a.AddShape(new ColorShape(GVPRect(0, 0, 20, 20)));
    a.OnLButtonDown(0, CPoint(5, 5));
    // Set away from the value expected in the copy, so the check for 1 below shows a reset and not
    // a copied flag.
    a.m_bHoverRepaint = 0;
    CGVPSubGraphShape b;
    // The cast selects the assignment that takes a CGVDrawShape; without it the argument would
    // match the class's own copy assignment. The children come across, the press state does not.
    b = static_cast<const CGVDrawShape&>(a);
    QCOMPARE(b.m_bInside, 0);
    QCOMPARE(b.m_bDown, 0);
    QCOMPARE(b.m_bHoverRepaint, 1);
    QCOMPARE(b.GetCompCount(), 1ul);
}

void tst_GVPSubGraphShape::shearMovesLikeAGroup()
{
    CGVPSubGraphShape s;
    CGVGroupShape g;
    // The cast gives both list entries the same pointer type, which the braced list needs. The
    // angle is in hundredths of a degree: 26.57 degrees has a tangent of 0.5, so the two arguments
    // agree.
    for (CGVGroupShape* x : { static_cast<CGVGroupShape*>(&s), &g }) {
        x->AddShape(new CGVRectShape(GVPRect(0, 0, 20, 20)));
        x->SetRefPoint(GVPPoint(10, 10));
        x->NbcShear(GVPPoint(0, 0), 2657, 0.5, 0);
    }
    QCOMPARE(s.GetRefPoint(), g.GetRefPoint());
    QCOMPARE(s.GetSnapRect(), g.GetSnapRect());
}

// Linking again must update the existing link entry, not add a second one. The group's rotation is
// reported relative to the angle kept in the link data: 3000 - 1000 = 2000. That result also shows
// that the 1000 set by hand survives the second SetGroupLink.
void tst_GVPSubGraphShape::setGroupLinkTwice()
{
    CGVGroupShape g;
    g.Rotate(GVPPoint(0, 0), 3000, 0.5, 0.866);
    g.SetGroupLink(QStringLiteral("a.pvg"), QStringLiteral("First"));
    g.GetLinkUserData()->m_nRotationAngle = 1000;
    g.SetGroupLink(QStringLiteral("b.pvg"), QStringLiteral("Second"));
    int links = 0;
    // A link entry is recognised by inventor 100 together with id 0. The comparison yields 0 or 1,
    // so the sum counts the matching entries.
    for (quint16 i = 0; i < g.GetUserDataCount(); ++i)
        links += g.GetUserData(i)->GetInventor() == 100 && g.GetUserData(i)->GetId() == 0;
    QCOMPARE(links, 1);
    QCOMPARE(g.GetName(), QStringLiteral("Second"));
    QCOMPARE(g.GetLinkUserData()->m_strFileName, QStringLiteral("b.pvg"));
    QCOMPARE(g.GetGroupRotation(), qint64(2000));
    QCOMPARE(g.ReloadLinkedGroup(0), 1);
}

// The angles are held as 64-bit values but take 4 bytes each in the stream, and the file name is
// not written at all, so it reads back empty. Clone is the way to keep it. The object name takes a
// 4-byte length and 5 UTF-16 characters of 2 bytes, the 4 + 10 at the head of the sum, which comes
// to 64.
void tst_GVPSubGraphShape::linkDataStreamForm()
{
    CGVGroupShape g;
    ImpCGVGroupShapeLinkUserData data(&g);
    data.m_strFileName = QStringLiteral("x.pvg");
    data.m_strObjName = QStringLiteral("Valve");
    data.m_aSnapRect = GVPRect(1, 2, 3, 4);
    data.m_nRotationAngle = -9000;
    data.m_nShearAngle = 450;
    data.m_bMasterPage = 1;
    data.m_nPageNum = 3;
    data.m_nObjNum = -5;
    data.m_bFollowPosition = 1;
    data.m_bFollowShear = 1;
    QByteArray bytes;
    {
        QDataStream s(&bytes, QIODevice::WriteOnly);
        data.WriteData(s);
    }
    // name, rectangle, two angles, master flag, a 16-bit page, object, four flags
    QCOMPARE(bytes.size(), 4 + 10 + 16 + 4 + 4 + 4 + 2 + 4 + 16);
    ImpCGVGroupShapeLinkUserData back(&g);
    QDataStream in(bytes);
    back.ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(back.m_strFileName, QString());
    QCOMPARE(back.m_strObjName, data.m_strObjName);
    QCOMPARE(back.m_aSnapRect, data.m_aSnapRect);
    QCOMPARE(back.m_nRotationAngle, qint64(-9000));
    QCOMPARE(back.m_nShearAngle, qint64(450));
    QCOMPARE(back.m_bMasterPage, 1);
    QCOMPARE(back.m_nPageNum, quint16(3));
    QCOMPARE(back.m_nObjNum, qint64(-5));
    QCOMPARE(back.m_bFollowPosition, 1);
    QCOMPARE(back.m_bFollowSize, 0);
    QCOMPARE(back.m_bFollowShear, 1);
    std::unique_ptr<GVPObjUserData> clone(data.Clone(&g));
    auto* c = static_cast<ImpCGVGroupShapeLinkUserData*>(clone.get());
    QCOMPARE(c->m_strFileName, QStringLiteral("x.pvg"));
    QCOMPARE(c->m_pLink, nullptr);
}

// Releasing a group that has no link must do nothing. DataChanged with empty strings keeps the
// link data, whereas Closed removes it.
void tst_GVPSubGraphShape::releaseAndListener()
{
    CGVGroupShape g;
    g.ReleaseGroupLink();
    QCOMPARE(g.GetLinkUserData(), nullptr);
    g.SetGroupLink(QStringLiteral("a.pvg"), QStringLiteral("A"));
    // A local object, so the group must not delete it when the link data goes. It is also
    // destroyed before the group, and by then Closed has removed the data that points to it.
    ImpCGVGroupShapeLink listener(&g);
    g.GetLinkUserData()->m_pLink = &listener;
    listener.DataChanged(QString(), QString());
    QVERIFY(g.GetLinkUserData());
    listener.Closed();
    QCOMPARE(g.GetLinkUserData(), nullptr);
    // Built without a group, so both notifications have to cope with having nothing to act on.
    ImpCGVGroupShapeLink idle;
    idle.Closed();
    idle.DataChanged(QString(), QString());
}

void tst_GVPSubGraphShape::loadGroup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cached");
    QTest::addColumn<int>("result");
    QTest::newRow("found") << "Valve" << true << 1;
    QTest::newRow("case differs") << "valve" << true << 0;
    QTest::newRow("file not held") << "Valve" << false << 0;
    QTest::newRow("empty name") << "" << true << 0;
}

// LoadGroup replaces the children and takes over the move protection and the anchor, but leaves
// the group's own name, reference point and markable state alone. The new children must belong to
// this model, not to the one they came from. On failure the old child stays and the page index is
// not written.
void tst_GVPSubGraphShape::loadGroup()
{
    QFETCH(QString, name);
    QFETCH(bool, cached);
    QFETCH(int, result);
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    auto* g = new CGVGroupShape;
    g->SetName(QStringLiteral("Local"));
    g->SetRefPoint(GVPPoint(1, 2));
    g->AddShape(new ColorShape(GVPRect(0, 0, 5, 5)));
    page->InsertObject(g);
    if (cached) {
        // Loading through the model under test makes it hold the other file, which is where
        // LoadGroup looks. The target goes on the second page behind another shape, so that page
        // index 1 and object index 1 cannot be mistaken for defaults.
        CGVDataModel* other = model.LoadModel(QStringLiteral("other.pvg"));
        other->InsertPage(other->AllocPage(0));
        CGVPage* p2 = other->AllocPage(0);
        other->InsertPage(p2);
        p2->InsertObject(new ColorShape(GVPRect(0, 0, 1, 1)));
        auto* target = new CGVGroupShape;
        target->SetName(QStringLiteral("Valve"));
        target->AddShape(new ColorShape(GVPRect(100, 100, 110, 110)));
        target->AddShape(new ColorShape(GVPRect(120, 100, 130, 110)));
        target->m_bMoveProtect = 1;
        target->m_bNotMarkable = 1;
        target->m_ptAnchor = GVPPoint(7, 8);
        p2->InsertObject(target);
    }
    // The starting value 99 matches no valid result here, so an output that was left alone can be
    // told from one that was written.
    quint16 pageIndex = 99;
    int master = 99;
    unsigned long objectIndex = 99;
    // The held model is let go by a failed lookup as well: in the row where the case differs, the
    // exact name "Valve" is no longer found by the later call.
    QCOMPARE(g->LoadGroup(QStringLiteral("other.pvg"), name, &pageIndex, &master, &objectIndex), result);
    if (result) {
        QCOMPARE(pageIndex, quint16(1));
        QCOMPARE(master, 0);
        QCOMPARE(objectIndex, 1ul);
        QCOMPARE(g->GetCompCount(), 2ul);
        QCOMPARE(g->GetSnapRect(), GVPRect(100, 100, 130, 110));
        QCOMPARE(g->GetObj(0)->GetModel(), &model);
        QCOMPARE(int(g->m_bMoveProtect), 1);
        QCOMPARE(int(g->m_bNotMarkable), 0);
        QCOMPARE(g->GetAnchorPos(), GVPPoint(7, 8));
        QCOMPARE(g->GetName(), QStringLiteral("Local"));
        QCOMPARE(g->GetRefPoint(), GVPPoint(1, 2));
    } else {
        QCOMPARE(g->GetCompCount(), 1ul);
        QCOMPARE(pageIndex, quint16(99));
    }
    // Once looked up, the loaded model is let go.
    if (!name.isEmpty())
        QCOMPARE(g->LoadGroup(QStringLiteral("other.pvg"), QStringLiteral("Valve")), 0);
}

void tst_GVPSubGraphShape::linkedGroupCapabilities()
{
    CGVGroupShape g;
    g.AddShape(new CGVRectShape(GVPRect(0, 0, 10, 10)));
    g.SetGroupLink(QStringLiteral("a.pvg"), QStringLiteral("A"));
    g.GetLinkUserData()->m_bFollowSize = 1;
    // All bits start set, so a bit found clear afterwards was cleared by TakeObjInfo.
    quint8 info[3] = { 0xFF, 0xFF, 0xFF };
    g.TakeObjInfo(info);
    QVERIFY(info[0] & 0x02);       // move stays
    QVERIFY(!(info[0] & 0x0C));    // no resizing
    QVERIFY(!(info[0] & 0x30));    // no rotation
    QVERIFY(info[1] & 0x40);       // no contortion
}

// The class with Q_OBJECT is defined in this source file, so the moc output has to be included
// after it.
QTEST_MAIN(tst_GVPSubGraphShape)
#include "tst_gvpsubgraphshape.moc"
