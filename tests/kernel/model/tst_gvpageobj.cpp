/*
 * Checks the thumbnail shape CGVPageObj, which shows a page of its model in miniature and names it
 * by page number. One group of cases covers creation, copying and the stored record; a second
 * paints pages onto a small canvas and reads single pixels; the last broadcasts hints and counts
 * the repaints. init() gives each run a new model, addPage() fills it, and the helper shapes
 * record what happens while they are painted. Rectangles include their right and bottom edges, so
 * a thumbnail from 0 to 49 is 50 pixels wide and halves a page of 100 units.
 */
#include "../items/fixture.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "kernel/model/gvmasterpagedescriptor.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpageobj.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvxpaintinforec.h"
#include "modeltestkit.h"

#include <QtCore/QDataStream>
#include <QtTest/QtTest>

// addColumn and QFETCH need the rectangle as a known metatype. The macro has to stand outside any
// namespace and ahead of that use.
Q_DECLARE_METATYPE(GVPRect)

class tst_GVPageObj : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void factoryAndNames();
    void takeObjInfo();
    void assignmentCopiesThePage();
    void record_data();
    void record();
    void writtenRecordMatchesFixture();
    void pageNumberSurvivesSaving();
    void paintsThePageScaled();
    void shapesAboveAreStillPainted();
    void ownPagePaintedOnce();
    void contentClippedToThePage();
    void notVisibleAsMasterPaintsNothing();
    void missingPageFrameOnlyOnAWindow_data();
    void missingPageFrameOnlyOnAWindow();
    void masterPagesUnderThePage();
    void pageViewRecordsThePaintingThumbnail();
    void repaintsOnHintsAboutItsPages_data();
    void repaintsOnHintsAboutItsPages();

private:
    // With the defaults a page covers the units 0 to 99, which makes 100 each way.
    CGVPage* addPage(int w = 99, int h = 99);

    std::unique_ptr<CGVDataModel> m_pModel;
};

namespace {

const QRgb kRed = 0xFF0000;
const QRgb kBlue = 0x0000FF;
const QRgb kGreen = 0x00FF00;
const QRgb kWhite = 0xFFFFFF;

// A thumbnail that counts its paints and whether it found itself painting.
class CountingPageObj : public CGVPageObj
{
public:
    using CGVPageObj::CGVPageObj;
    // IsPainting is asked before the base class runs, so a true answer means that an outer Paint
    // of this same object is still under way. The members are mutable because Paint is const.
    // After a nested run m_nResult holds the outer call's result, which is stored last; -1 means
    // never painted.
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override
    {
        ++m_nPaints;
        if (IsPainting())
            ++m_nNested;
        m_nResult = CGVPageObj::Paint(painter, info);
        return m_nResult;
    }
    mutable int m_nPaints = 0;
    mutable int m_nNested = 0;
    mutable int m_nResult = -1;
};

// Remembers the page view's painting thumbnail at the time it is painted.
class ProbeShape : public ColorShape
{
public:
    using ColorShape::ColorShape;
    // Each painting overwrites m_pSeen, also with null, so it holds the state at the latest one.
    // Nothing is recorded until m_pView is set.
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override
    {
        if (m_pView)
            m_pSeen = m_pView->GetPaintingPageObj();
        return ColorShape::Paint(painter, info);
    }
    CGVPageView* m_pView = nullptr;
    mutable CGVDrawShape* m_pSeen = nullptr;
};

// Count of repaint hints a shape sends about itself.
class RepaintLog : public CGVListener
{
public:
    void Notify(CGVBroadcaster&, const CGVBaseHint& hint) override
    {
        if (hint.IsA(&CGVHint::CreateType) && static_cast<const CGVHint&>(hint).m_bNeedRepaint)
            ++m_nRepaints;
    }
    int m_nRepaints = 0;
};

QByteArray recordOf(CGVDrawShape& shape)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    shape.WriteData(out);
    return bytes;
}

} // namespace

// Qt Test calls init() before and cleanup() after each test function and each data row, so layers
// and page numbers start afresh every time.
void tst_GVPageObj::init()
{
    m_pModel = std::make_unique<CGVDataModel>();
    m_pModel->GetLayerAdmin().NewLayer("Layout");
}

void tst_GVPageObj::cleanup()
{
    m_pModel.reset();
}

// The first call in a case makes page 0, the second page 1, and the thumbnails name pages by these
// numbers. The order of the calls therefore matters. The page goes into the model, and callers do
// not delete it.
CGVPage* tst_GVPageObj::addPage(int w, int h)
{
    CGVPage* page = m_pModel->AllocPage(0);
    page->SetSize(GVPSize(w, h));
    m_pModel->InsertPage(page);
    return page;
}

void tst_GVPageObj::factoryAndNames()
{
    std::unique_ptr<CGVDrawShape> shape(PVDraw()->MakeNewObject(100, 24, nullptr, m_pModel.get()));
    QVERIFY(shape);
    QVERIFY(shape->IsA(&CGVPageObj::CreateType));
    QVERIFY(shape->IsA(&CGVDrawShape::CreateType));
    auto* thumb = static_cast<CGVPageObj*>(shape.get());
    QCOMPARE(int(thumb->GetPageNum()), 0);
    QCOMPARE(int(thumb->GetObjIdentifier()), 24);
    QCOMPARE(thumb->GetBaseName(), QStringLiteral("page"));
    QString s;
    thumb->TakeObjNamePlural(s);
    QCOMPARE(s, QStringLiteral("Page"));
    thumb->TakeObjNameSingul(s);
    QCOMPARE(s, QStringLiteral("Page"));
    thumb->SetName(QStringLiteral("Overview"));
    thumb->TakeObjNameSingul(s);
    QCOMPARE(s, QStringLiteral("Page 'Overview'"));
    YPLXPolyPolygon contour;
    thumb->NbcSetLogicRect(GVPRect(0, 0, 10, 10));
    thumb->TakeContour(contour);
    QCOMPARE(int(contour.Count()), 0);
}

// Shows that TakeObjInfo only clears bits. From all ones it takes away 0xF0, 0xBF and 0x0D, which
// leaves 0x0F, 0x40 and 0xF2. The second input, 0x30, 0x21 and 0x0D, has bits from those cleared
// sets alone and ends as zero; a bit turned on by the method would show there.
void tst_GVPageObj::takeObjInfo()
{
    CGVPageObj thumb(0);
    quint8 info[3] = { 0xFF, 0xFF, 0xFF };
    thumb.TakeObjInfo(info);
    QCOMPARE(int(info[0]), 0x0F);
    QCOMPARE(int(info[1]), 0x40);
    QCOMPARE(int(info[2]), 0xF2);
    quint8 none[3] = { 0x30, 0x21, 0x0D };
    thumb.TakeObjInfo(none);
    QCOMPARE(int(none[0]) | int(none[1]) | int(none[2]), 0);
}

// Clone has to carry over the page number besides the rectangle. The cast further down selects the
// assignment from a plain CGVDrawShape; a ColorShape brings no page number, so the target keeps
// its 2.
void tst_GVPageObj::assignmentCopiesThePage()
{
    CGVPageObj source(GVPRect(1, 2, 30, 40), 5);
    std::unique_ptr<CGVDrawShape> copy(source.Clone(nullptr, m_pModel.get()));
    QVERIFY(copy && copy->IsA(&CGVPageObj::CreateType));
    QCOMPARE(int(static_cast<CGVPageObj*>(copy.get())->GetPageNum()), 5);
    QCOMPARE(copy->GetLogicRect(), GVPRect(1, 2, 30, 40));
    CGVPageObj other(2);
    other = static_cast<const CGVDrawShape&>(ColorShape());
    QCOMPARE(int(other.GetPageNum()), 2);
}

void tst_GVPageObj::record_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("page");
    QTest::addColumn<GVPRect>("rect");
    QTest::newRow("page 3") << "pageobj_page3" << 3 << GVPRect(10, 20, 110, 90);
    QTest::newRow("an old record shows page 0") << "pageobj_page0" << 0 << GVPRect(0, 0, 49, 39);
    // The largest number that 16 bits hold. As a signed int16 the same bits are -1, so this row
    // catches a page number that is read back with a sign.
    QTest::newRow("page 65535") << "pageobj_page65535" << 65535 << GVPRect(0, 0, 9, 9);
}

// Read into a factory shape, then written back byte for byte.
void tst_GVPageObj::record()
{
    QFETCH(QString, fixture);
    QFETCH(int, page);
    QFETCH(GVPRect, rect);
    const QByteArray bytes = hexFixture(fixture.toLatin1().constData());
    std::unique_ptr<CGVDrawShape> shape(PVDraw()->MakeNewObject(100, 24, nullptr, nullptr));
    QDataStream in(bytes);
    shape->ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    auto* thumb = static_cast<CGVPageObj*>(shape.get());
    QCOMPARE(int(thumb->GetPageNum()), page);
    QCOMPARE(thumb->GetLogicRect(), rect);
    QCOMPARE(recordOf(*thumb).toHex(), bytes.toHex());
}

void tst_GVPageObj::writtenRecordMatchesFixture()
{
    CGVPageObj thumb(GVPRect(10, 20, 110, 90), 3);
    thumb.m_strName = QStringLiteral("Thumb");
    thumb.NbcSetLayer(2);
    QCOMPARE(recordOf(thumb).toHex(), hexFixture("pageobj_page3").toHex());
    // A record cut before its int16 reads as page 0.
    QByteArray cut = hexFixture("pageobj_page3");
    cut.chop(2);
    CGVPageObj back(7);
    QDataStream in(cut);
    back.ReadData(in);
    QCOMPARE(int(back.GetPageNum()), 0);
}

// Through the page file: the thumbnail comes back showing its page.
void tst_GVPageObj::pageNumberSurvivesSaving()
{
    CGVPage* first = addPage();
    addPage();
    addPage();
    first->InsertObject(new CGVPageObj(GVPRect(5, 5, 50, 50), 2));
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("thumb.pvg"));
    QVERIFY(m_pModel->SaveDocument(path));

    CGVDataModel loaded;
    QVERIFY(loaded.OpenDocument(path));
    QCOMPARE(int(loaded.GetPageCount()), 3);
    CGVDrawShape* shape = loaded.GetPage(0)->GetObj(0);
    QVERIFY(shape && shape->IsA(&CGVPageObj::CreateType));
    QCOMPARE(int(static_cast<CGVPageObj*>(shape)->GetPageNum()), 2);
    QCOMPARE(shape->GetLogicRect(), GVPRect(5, 5, 50, 50));
}

// Page 1 is 100 x 100 units with a red square over its top-left quarter;
// the thumbnail of 50 x 50 pixels shows it at half size.
void tst_GVPageObj::paintsThePageScaled()
{
    CGVPage* first = addPage();
    CGVPage* second = addPage();
    second->InsertObject(new ColorShape(GVPRect(0, 0, 49, 49), kRed));
    first->InsertObject(new CGVPageObj(GVPRect(10, 10, 59, 59), 1));

    Canvas canvas;
    QCOMPARE(first->Paint(canvas.painter, GVXPaintInfoRec()), 1);
    // 100 units fall on 50 pixels, so the square's units 0 to 49 become pixels 10 to 34. (33, 33)
    // is still red, (40, 40) is the empty rest of the page, and (5, 5) lies outside the thumbnail.
    QCOMPARE(canvas.at(12, 12), kRed);
    QCOMPARE(canvas.at(33, 33), kRed);
    QCOMPARE(canvas.at(40, 40), kWhite);
    QCOMPARE(canvas.at(5, 5), kWhite);
    QCOMPARE(canvas.at(55, 20), kWhite);
    // The frame is an outline over the miniature.
    QVERIFY(canvas.at(59, 50) != kWhite);
}

// The thumbnail answers true, so the shapes above it and the controls pass
// are painted, and they land at their own places.
void tst_GVPageObj::shapesAboveAreStillPainted()
{
    const int controls = m_pModel->GetLayerAdmin().NewLayer("Controls")->GetID();
    CGVPage* first = addPage();
    CGVPage* second = addPage();
    second->InsertObject(new ColorShape(GVPRect(0, 0, 99, 99), kRed));
    auto* control = new ColorShape(GVPRect(0, 70, 9, 79), kGreen, quint8(controls));
    auto* thumb = new CountingPageObj(GVPRect(0, 0, 49, 49), 1);
    auto* above = new ColorShape(GVPRect(80, 80, 95, 95), kBlue);
    first->InsertObject(control);
    first->InsertObject(thumb);
    first->InsertObject(above);

    Canvas canvas;
    QCOMPARE(first->Paint(canvas.painter, GVXPaintInfoRec()), 1);
    QCOMPARE(thumb->m_nResult, 1);
    QCOMPARE(above->m_nPaints, 1);
    QCOMPARE(control->m_nPaints, 1);
    QCOMPARE(canvas.at(25, 25), kRed);
    // If the half scale were still in force, the blue square from 80 to 95 would land at about 40
    // to 47. Its far corner (95, 95) and the pixel just before its near corner, (79, 79), confirm
    // place and size.
    QCOMPARE(canvas.at(85, 85), kBlue);
    QCOMPARE(canvas.at(95, 95), kBlue);
    QCOMPARE(canvas.at(79, 79), kWhite);
    QCOMPARE(canvas.at(5, 75), kGreen);
}

// A thumbnail of its own page: the page once inside it, and the nested
// thumbnail only as a frame.
void tst_GVPageObj::ownPagePaintedOnce()
{
    CGVPage* page = addPage();
    auto* square = new ColorShape(GVPRect(60, 60, 99, 99), kGreen);
    auto* thumb = new CountingPageObj(GVPRect(0, 0, 49, 49), 0);
    page->InsertObject(square);
    page->InsertObject(thumb);

    Canvas canvas;
    QCOMPARE(page->Paint(canvas.painter, GVXPaintInfoRec()), 1);
    // Square and thumbnail are each painted twice, once on the page itself and once inside the
    // miniature. The inner thumbnail finds IsPainting true and goes no deeper; otherwise the page
    // would be painted inside itself without end.
    QCOMPARE(square->m_nPaints, 2);
    QCOMPARE(thumb->m_nPaints, 2);
    QCOMPARE(thumb->m_nNested, 1);
    QVERIFY(!thumb->IsPainting());
    // The square in miniature at (30, 30)-(49, 49), and itself.
    QCOMPARE(canvas.at(40, 40), kGreen);
    QCOMPARE(canvas.at(80, 80), kGreen);
    // The nested thumbnail, a filled frame at (0, 0)-(24, 24).
    QVERIFY(canvas.at(20, 20) != kWhite);
    QCOMPARE(canvas.at(45, 10), kWhite);
}

void tst_GVPageObj::contentClippedToThePage()
{
    CGVPage* first = addPage();
    CGVPage* second = addPage();
    // Reaches far beyond the 100 x 100 page.
    second->InsertObject(new ColorShape(GVPRect(50, 50, 199, 199), kGreen));
    first->InsertObject(new CGVPageObj(GVPRect(0, 0, 49, 49), 1));
    auto* after = new ColorShape(GVPRect(90, 0, 99, 9), kBlue);
    first->InsertObject(after);

    Canvas canvas;
    first->Paint(canvas.painter, GVXPaintInfoRec());
    // At half scale the square would cover pixels 25 to 99. The clip ends it at 49, so (47, 47) is
    // green while (52, 30) and (60, 60) stay white.
    QCOMPARE(canvas.at(40, 40), kGreen);
    QCOMPARE(canvas.at(47, 47), kGreen);
    QCOMPARE(canvas.at(60, 60), kWhite);
    QCOMPARE(canvas.at(52, 30), kWhite);
    // Neither clip nor scale outlives the thumbnail.
    QCOMPARE(canvas.at(95, 5), kBlue);
    QCOMPARE(canvas.at(99, 9), kBlue);
}

// Paint is called once on both thumbnails, so the choice is made inside Paint and not by the
// master page that calls it. With m_bPlaceholder set and the master page mode on, nothing is
// drawn, while the thumbnail without the flag shows page 0 in the same pass.
void tst_GVPageObj::notVisibleAsMasterPaintsNothing()
{
    CGVPage* shown = addPage();
    shown->InsertObject(new ColorShape(GVPRect(0, 0, 99, 99), kRed));
    CGVPage* master = m_pModel->AllocPage(1);
    master->SetSize(GVPSize(99, 99));
    m_pModel->InsertMasterPage(master);
    auto* hidden = new CountingPageObj(GVPRect(0, 0, 49, 49), 0);
    hidden->m_bPlaceholder = 1;
    auto* visible = new CountingPageObj(GVPRect(50, 50, 99, 99), 0);
    master->InsertObject(hidden);
    master->InsertObject(visible);

    GVXPaintInfoRec info;
    info.nPaintMode = GVX_PAINTMODE_MASTERPAGE;
    Canvas canvas;
    QCOMPARE(master->Paint(canvas.painter, info), 1);
    QCOMPARE(hidden->m_nPaints, 1);
    QCOMPARE(visible->m_nPaints, 1);
    QCOMPARE(canvas.at(25, 25), kWhite);
    QCOMPARE(canvas.at(75, 75), kRed);
    // Outside a master page the flag changes nothing.
    Canvas plain;
    master->Paint(plain.painter, GVXPaintInfoRec());
    QCOMPARE(plain.at(25, 25), kRed);
}

void tst_GVPageObj::missingPageFrameOnlyOnAWindow_data()
{
    QTest::addColumn<int>("outputKind");
    QTest::addColumn<bool>("frame");
    QTest::newRow("window") << 1 << true;
    QTest::newRow("off-screen painter") << 0 << false;
}

namespace {

struct KindPainter : GVBasePainter
{
    explicit KindPainter(int kind) { mnOutputKind = kind; }
};

} // namespace

void tst_GVPageObj::missingPageFrameOnlyOnAWindow()
{
    QFETCH(int, outputKind);
    QFETCH(bool, frame);
    addPage();
    // Page 0 is the only page here, so number 7 names none. Paint still returns 1, with or without
    // a frame.
    auto* thumb = new CGVPageObj(GVPRect(10, 10, 60, 60), 7);
    m_pModel->GetPage(0)->InsertObject(thumb);
    thumb->PutPropColorValue(P_ID_LINE_COLOR, GVPColor(0x0000FF));

    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    CDC dc(&image);
    KindPainter device(outputKind);
    device.SetDC(&dc);
    FXPainter painter(&device);
    thumb->DoPreProp();
    QCOMPARE(thumb->Paint(painter, GVXPaintInfoRec()), 1);
    dc.end();
    int framePixels = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            framePixels += (image.pixel(x, y) & 0xFFFFFF) != kWhite;
    QCOMPARE(framePixels > 0, frame);
}

// The shown page's master page comes first, filtered by the descriptor's
// visible layers; the page's shapes follow.
void tst_GVPageObj::masterPagesUnderThePage()
{
    const int hiddenLayer = m_pModel->GetLayerAdmin().NewLayer("Hidden")->GetID();
    CGVPage* master = m_pModel->AllocPage(1);
    master->SetSize(GVPSize(99, 99));
    m_pModel->InsertMasterPage(master);
    master->InsertObject(new ColorShape(GVPRect(0, 0, 99, 99), kRed));
    master->InsertObject(new ColorShape(GVPRect(0, 0, 99, 19), kBlue, quint8(hiddenLayer)));

    CGVPage* first = addPage();
    CGVPage* second = addPage();
    CGVMasterPageDescriptor desc(master->GetPageNum());
    GVSetOfByte layers = desc.GetVisibleLayers();
    // The set has one bit per layer ID, eight to a byte. ID 10, for example, would be bit 2 of
    // byte 1, cleared with the mask 0xFB; the other bits stay as the descriptor had them.
    layers.aData[hiddenLayer / 8] &= quint8(~(1u << (hiddenLayer % 8)));
    desc.SetVisibleLayers(layers);
    second->InsertMasterPage(desc);
    second->InsertObject(new ColorShape(GVPRect(50, 50, 99, 99), kGreen));
    first->InsertObject(new CGVPageObj(GVPRect(0, 0, 49, 49), 1));

    Canvas canvas;
    first->Paint(canvas.painter, GVXPaintInfoRec());
    // Pixel (5, 5) is unit (10, 10), inside the blue strip that would cover the red if its layer
    // were visible. At unit (80, 80) the page's own green lies over the master page; at unit (40,
    // 40) the master page shows through.
    QCOMPARE(canvas.at(5, 5), kRed);
    QCOMPARE(canvas.at(40, 40), kGreen);
    QCOMPARE(canvas.at(20, 20), kRed);
}

// While the thumbnail paints, the page view that paints names it.
void tst_GVPageObj::pageViewRecordsThePaintingThumbnail()
{
    CGVPage* first = addPage();
    CGVPage* second = addPage();
    auto* probe = new ProbeShape(GVPRect(0, 0, 9, 9), kRed);
    second->InsertObject(probe);
    auto* outside = new ProbeShape(GVPRect(90, 90, 99, 99), kBlue);
    auto* thumb = new CGVPageObj(GVPRect(0, 0, 49, 49), 1);
    first->InsertObject(thumb);
    first->InsertObject(outside);

    CGVDrawView view(m_pModel.get());
    CGVPageView* pv = view.ShowPage(first, GVPPoint(0, 0));
    QVERIFY(pv);
    probe->m_pView = pv;
    outside->m_pView = pv;
    // Preset to something other than null, so the null found later proves that this shape was
    // painted and saw no thumbnail. It follows thumb in the list, so the view's record has to be
    // cleared as soon as the thumbnail is done.
    outside->m_pSeen = thumb;

    Canvas canvas;
    pv->InitRedraw(&canvas.device, YPLRegion(GVPRect(0, 0, 99, 99)), nullptr, 0, nullptr);
    // After the redraw the model still names this view, while the view's own record of a painting
    // thumbnail is back to null.
    QCOMPARE(m_pModel->GetPaintingPageView(), pv);
    QCOMPARE(probe->m_pSeen, static_cast<CGVDrawShape*>(thumb));
    QCOMPARE(outside->m_pSeen, static_cast<CGVDrawShape*>(nullptr));
    QCOMPARE(pv->GetPaintingPageObj(), static_cast<CGVDrawShape*>(nullptr));
}

// Both the kind and the page of a hint count. Kind 8 repaints for the shown page but not for
// another page, the one the thumbnail lies on, or none. Kinds 7 and 11 do not repaint even for the
// shown page, and kind 6 does so without naming a page.
void tst_GVPageObj::repaintsOnHintsAboutItsPages_data()
{
    QTest::addColumn<QString>("about");
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("repaints");
    QTest::newRow("shown page inserted a shape") << "shown" << 8 << 1;
    QTest::newRow("shown page changed") << "shown" << 5 << 1;
    QTest::newRow("shown page: shape changed is not enough") << "shown" << 7 << 0;
    QTest::newRow("shown page: list emptied is not enough") << "shown" << 11 << 0;
    QTest::newRow("its master page") << "master" << 9 << 1;
    QTest::newRow("another master page") << "otherMaster" << 9 << 0;
    QTest::newRow("another page") << "other" << 8 << 0;
    QTest::newRow("its own page") << "own" << 8 << 0;
    QTest::newRow("no page") << "none" << 8 << 0;
    QTest::newRow("page order, whatever the page") << "none" << 6 << 1;
}

void tst_GVPageObj::repaintsOnHintsAboutItsPages()
{
    QFETCH(QString, about);
    QFETCH(int, kind);
    QFETCH(int, repaints);

    CGVPage* master = m_pModel->AllocPage(1);
    m_pModel->InsertMasterPage(master);
    CGVPage* otherMaster = m_pModel->AllocPage(1);
    m_pModel->InsertMasterPage(otherMaster);
    CGVPage* own = addPage();
    CGVPage* shown = addPage();
    CGVPage* other = addPage();
    shown->InsertMasterPage(master->GetPageNum());
    auto* thumb = new CGVPageObj(GVPRect(0, 0, 49, 49), 1);
    own->InsertObject(thumb);
    // Inserting the shape has made it a listener of the model. Without that the broadcast would
    // not reach it, and the rows that expect 0 would pass for the wrong reason.
    QVERIFY(thumb->IsListening(*m_pModel));
    RepaintLog log;
    // Added after the set-up, so repaint hints sent while the pages were being built are not
    // counted.
    thumb->AddListener(log);

    CGVHint hint(kind);
    const QMap<QString, CGVPage*> pages{ { "shown", shown },   { "master", master }, { "otherMaster", otherMaster },
                                         { "other", other },   { "own", own },       { "none", nullptr } };
    hint.m_pPage = pages.value(about);
    m_pModel->Broadcast(hint);
    QCOMPARE(log.m_nRepaints, repaints);

    // Out of its model it hears nothing more.
    thumb->RemoveListener(log);
    // The shape is deleted by hand once RemoveObject has taken it off the page. The log is
    // detached before that, so it hears nothing of the removal.
    own->RemoveObject(0);
    delete thumb;
}

QTEST_MAIN(tst_GVPageObj)
#include "tst_gvpageobj.moc"
