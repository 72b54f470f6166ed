/*
 * Checks how a reference from one shape to another is turned into bytes, read back and resolved to
 * a live shape. World builds a small model with a master page, two pages and nested groups, and
 * the table rows pick a target and a referrer from it. The bytes are compared with a stored hex
 * fixture, passed through a separate decoder and read again with CGVSurrogateShape. The page file
 * tests place Pointer shapes that carry such a reference inside their own record. Loading them
 * depends on PointerFactory, which has to be in place before the first test runs.
 */
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvsurrogateshape.h"
#include "kernel/shapes/gvvirtshape.h"

#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

constexpr unsigned short kPointerId = 250;

// A shape that stores a reference to another shape after its base record,
// as a connector does for each glued end, and resolves it after reading.
class Pointer : public CGVDrawShape
{
public:
    // Covers a load that ends between ReadData and AfterRead, when the pending reference is still
    // held. After a normal load the pointer is null and the delete does nothing.
    ~Pointer() override { delete m_pRead; }
    void WriteData(QDataStream& s) override
    {
        CGVDrawShape::WriteData(s);
        // Hand-made bytes replace the reference entirely, so a test can put a record into a page
        // file that the normal writer would not produce. m_pTarget is then ignored.
        if (!m_aRaw.isEmpty())
            s.writeRawData(m_aRaw.constData(), m_aRaw.size());
        else
            s << CGVSurrogateShape(m_pTarget, this);
    }
    void ReadData(QDataStream& s) override
    {
        CGVDrawShape::ReadData(s);
        if (s.status() == QDataStream::Ok)
            m_pRead = new CGVSurrogateShape(*this, s);
    }
    void AfterRead() override
    {
        CGVDrawShape::AfterRead();
        // Resolving has to wait until here, because the target may come later in the file than the
        // pointer. A pointer on page 0 can name a shape on page 1, which may not exist yet while
        // page 0 is being read.
        if (m_pRead)
            m_pResolved = m_pRead->GetObject();
        delete m_pRead;
        m_pRead = nullptr;
    }

    CGVDrawShape* m_pTarget = nullptr;
    QByteArray m_aRaw;
    CGVSurrogateShape* m_pRead = nullptr;
    CGVDrawShape* m_pResolved = nullptr;
};

class PointerFactory : public CGVVisualProxy
{
public:
    // Only the id decides here: kPointerId is answered whatever the inventor is, and other ids go
    // on to the base class, so rectangles, groups and connectors in the same file still load.
    CGVDrawShape* MakeNewObject(unsigned int inventor, unsigned short id, CGVPage* page, CGVDataModel* model) override
    {
        if (id != kPointerId)
            return CGVVisualProxy::MakeNewObject(inventor, id, page, model);
        auto* shape = new Pointer;
        shape->SetObjType(id);
        if (page)
            shape->SetPage(page);
        else if (model)
            shape->SetModel(model);
        return shape;
    }
};

QString hexFixture(const QString& name)
{
    QFile f(QStringLiteral(GV_TEST_DATA_DIR "/fixtures/") + name);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(f.readAll()).trimmed();
}

// Runs the hex through a separate Python program, so that an error shared by the C++ writer and
// reader still shows. A program that does not start, takes over 30 seconds or exits with an error
// gives a marker that equals none of the expected texts.
QString decode(const QString& hex)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            { QStringLiteral(GV_TEST_DATA_DIR "/fixtures/decode_surrogate.py"), hex });
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<malformed>");
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed();
}

QByteArray written(const CGVSurrogateShape& ref)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    s << ref;
    return bytes;
}

// Returns the last rectangle added, or null for n = 0. On an empty list the result stands at
// position n - 1: 301 rectangles give the one at 300.
CGVRectShape* addRect(GVPObjList& list, int n = 1)
{
    CGVRectShape* last = nullptr;
    for (int i = 0; i < n; ++i) {
        last = new CGVRectShape(GVPRect(i, i, i + 10, i + 10));
        list.InsertObject(last);
    }
    return last;
}

// Two pages and a master page; page 0 holds two rectangles and a group
// (position 2) of a rectangle and an inner group (position 1) of two
// rectangles; page 1 holds 301 rectangles and the same nesting at 301.
struct World
{
    World()
    {
        master = model.AllocPage(1);
        model.InsertMasterPage(master);
        for (int i = 0; i < 2; ++i) {
            pages[i] = model.AllocPage(0);
            model.InsertPage(pages[i]);
        }
        addRect(*master);
        masterRect = master->GetObj(0);
        addRect(*pages[0], 2);
        nested[0] = addNested(*pages[0]);
        far = addRect(*pages[1], 301);
        nested[1] = addNested(*pages[1]);
        referrer = pages[0]->GetObj(0);
    }

    // Each group goes into its parent list before it gets members. The rectangle takes position 0
    // of the outer group, the inner group 1, and the returned shape is 1 in the inner group, so
    // page 0 gives the path 2, 1 and then index 1.
    CGVDrawShape* addNested(GVPObjList& list)
    {
        auto* outer = new CGVGroupShape;
        list.InsertObject(outer);
        addRect(*outer->GetSubList());
        auto* inner = new CGVGroupShape;
        outer->GetSubList()->InsertObject(inner);
        return addRect(*inner->GetSubList(), 2);
    }

    CGVDataModel model;
    CGVRectShape loose { GVPRect(0, 0, 5, 5) };
    CGVPage* master = nullptr;
    CGVPage* pages[2] = {};
    CGVDrawShape* masterRect = nullptr;
    CGVDrawShape* far = nullptr;
    CGVDrawShape* nested[2] = {};
    CGVDrawShape* referrer = nullptr;
};

using Pick = std::function<CGVDrawShape*(World&)>;

} // namespace

// Lets QTest store a Pick in a table column. The macro has to stand at global scope, so it comes
// after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Pick)

// Stored shape references: their byte forms against hex fixtures and an
// independent decoder, resolution in memory and after a page file is read,
// the references that must not resolve, and a reader that never overruns.
class tst_GVSurrogateShape : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void writtenForms_data();
    void writtenForms();
    void fixturesReadBackByteExact_data();
    void fixturesReadBackByteExact();
    void brokenGroupChainDoesNotResolve();
    void unresolvable_data();
    void unresolvable();
    void resolvesAfterPageFile();
    void groupedTargetsResolveAfterPageFile();
    void widthCodeTwoFailsTheLoad();
    void pathLengthBoundedByBytesLeft();
    void fuzzTruncatedAndMutated();
};

void tst_GVSurrogateShape::initTestCase()
{
    // The order matters: the proxy is changed to null first, then the new factory is created. Its
    // address is not kept here, since PVDraw() is how the tests reach it.
    QVERIFY(CGVVisualProxy::ChangeVisualProxy(nullptr));
    new PointerFactory;
}

void tst_GVSurrogateShape::cleanupTestCase()
{
    CGVVisualProxy::DestroyInstance();
    CGVDrawShape::FreeGlobalDrawObjectItemPool();
}

void tst_GVSurrogateShape::writtenForms_data()
{
    // Rows hold functions instead of shapes because no World exists while the table is filled;
    // writtenForms builds a fresh one per row and only then calls them.
    QTest::addColumn<Pick>("target");
    QTest::addColumn<Pick>("referrer");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("decoded");
    const Pick top = [](World& w) { return w.referrer; };
    const Pick none = [](World&) { return nullptr; };
    QTest::newRow("no target") << none << top << "surrogate_none.hex" << "kind=0";
    // Page 0 already holds positions 0 to 2, so three more rectangles take 3, 4 and 5, and the
    // last one is the target.
    QTest::newRow("same list at 5") << Pick([](World& w) { return addRect(*w.pages[0], 3); }) << top
                                    << "surrogate_samelist.hex" << "kind=30 path=0 width=8 index=5 page=- groups=";
    QTest::newRow("position 300 of another page")
        << Pick([](World& w) { return w.far; }) << top << "surrogate_otherpage.hex"
        << "kind=16 path=0 width=16 index=300 page=1 groups=";
    // The path lists the outermost group first: position 2 on the page, then position 1 inside it.
    // The index counts within the innermost group.
    QTest::newRow("nested groups on the same page")
        << Pick([](World& w) { return w.nested[0]; }) << top << "surrogate_nested_samepage.hex"
        << "kind=31 path=1 width=8 index=1 page=- groups=2,1";
    // Index 1, but the outer group stands at 301: both are written in 16 bits.
    QTest::newRow("nested groups on another page")
        << Pick([](World& w) { return w.nested[1]; }) << top << "surrogate_nested_otherpage.hex"
        << "kind=16 path=1 width=16 index=1 page=1 groups=301,1";
    // Master pages are numbered on their own: this is page 0 although an ordinary page 0 exists
    // too, and only the kind tells them apart.
    QTest::newRow("master page") << Pick([](World& w) { return w.masterRect; }) << top << "surrogate_masterpage.hex"
                                 << "kind=17 path=0 width=8 index=0 page=0 groups=";
    // Without a referrer there is no list or page to be relative to, so the page number is
    // written, and the bytes equal those for a referrer on another page.
    QTest::newRow("no referrer: by page number") << Pick([](World& w) { return w.far; }) << none
                                                 << "surrogate_otherpage.hex"
                                                 << "kind=16 path=0 width=16 index=300 page=1 groups=";
    QTest::newRow("not in a list") << Pick([](World& w) { return &w.loose; }) << top << "surrogate_none.hex"
                                   << "kind=0";
}

void tst_GVSurrogateShape::writtenForms()
{
    QFETCH(Pick, target);
    QFETCH(Pick, referrer);
    QFETCH(QString, fixture);
    QFETCH(QString, decoded);
    World w;
    CGVDrawShape* t = target(w);
    const CGVDrawShape* r = referrer(w);
    const QByteArray bytes = written(CGVSurrogateShape(t, r));
    const QString want = hexFixture(fixture);
    QCOMPARE(QString::fromLatin1(bytes.toHex()), want);
    QCOMPARE(decode(want), decoded);

    // Read back against the same model, the reference finds the same shape.
    QDataStream in(bytes);
    // Reading needs a shape or a model to start from; for the row without a referrer any shape of
    // the model will do, as the page number form does not depend on it.
    CGVSurrogateShape back(r ? *r : *w.referrer, in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(back.GetObject(), t && t->GetObjList() ? t : nullptr);
    QCOMPARE(written(back).toHex(), bytes.toHex());
}

void tst_GVSurrogateShape::fixturesReadBackByteExact_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("decoded");
    QTest::newRow("none") << "surrogate_none.hex" << "kind=0";
    QTest::newRow("same list") << "surrogate_samelist.hex" << "kind=30 path=0 width=8 index=5 page=- groups=";
    QTest::newRow("other page") << "surrogate_otherpage.hex" << "kind=16 path=0 width=16 index=300 page=1 groups=";
    QTest::newRow("nested, same page") << "surrogate_nested_samepage.hex"
                                       << "kind=31 path=1 width=8 index=1 page=- groups=2,1";
    QTest::newRow("nested, other page") << "surrogate_nested_otherpage.hex"
                                        << "kind=16 path=1 width=16 index=1 page=1 groups=301,1";
    QTest::newRow("master page") << "surrogate_masterpage.hex" << "kind=17 path=0 width=8 index=0 page=0 groups=";
    QTest::newRow("broken chain") << "surrogate_brokenchain.hex" << "kind=1 path=0 width=8 index=1 page=- groups=";
    // One large entry sets the width for the index and the path together: 70000 needs more than 16
    // bits, so index 3 takes 32 as well. The row is only read and rewritten, with no need for a
    // page that large.
    QTest::newRow("a group above 65535 widens all")
        << "surrogate_wide.hex" << "kind=16 path=1 width=32 index=3 page=2 groups=70000";
}

void tst_GVSurrogateShape::fixturesReadBackByteExact()
{
    QFETCH(QString, fixture);
    QFETCH(QString, decoded);
    const QString hex = hexFixture(fixture);
    QVERIFY(!hex.isEmpty());
    QCOMPARE(decode(hex), decoded);
    // An empty model is enough, because the bytes must be rewritten from the stored fields without
    // the target ever being found.
    CGVDataModel model;
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    QDataStream in(bytes);
    CGVSurrogateShape ref(model, in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QVERIFY(in.atEnd());
    QCOMPARE(written(ref).toHex(), bytes.toHex());
    QVERIFY(!ref.GetObject()); // the model has no pages
}

void tst_GVSurrogateShape::brokenGroupChainDoesNotResolve()
{
    World w;
    GVPObjList* innerList = w.nested[0]->GetObjList();
    GVPObjList* kept = innerList->m_pUpList;
    // The inner group's members claim the page as their parent list.
    innerList->m_pUpList = w.pages[0];
    const QByteArray bytes = written(CGVSurrogateShape(w.nested[0], w.referrer));
    // The list is repaired as soon as the bytes exist. Resolution then runs on an intact model, so
    // a null result can only come from what was written.
    innerList->m_pUpList = kept;
    QCOMPARE(QString::fromLatin1(bytes.toHex()), hexFixture("surrogate_brokenchain.hex"));
    QDataStream in(bytes);
    CGVSurrogateShape back(*w.referrer, in);
    QVERIFY(!back.GetObject());
}

void tst_GVSurrogateShape::unresolvable_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<bool>("withReferrer");
    QTest::newRow("page beyond the model's pages") << "10000002" << true;
    QTest::newRow("negative page") << "1000ffff" << true;
    // A form relative to the referrer has nothing to start from when only the model is known, even
    // though position 0 exists on both pages.
    QTest::newRow("model only, same list") << "1e00" << false;
    QTest::newRow("model only, same page") << "1f00" << false;
    QTest::newRow("position out of range") << "1eff" << true;
    QTest::newRow("group position out of range") << "3f00000109" << true;
    QTest::newRow("path through a shape without members") << "3f00000100" << true;
    QTest::newRow("group member list kind") << "0100" << true;
    QTest::newRow("a list kind never produced") << "12000000" << true;
    QTest::newRow("other kind") << "0500" << true;
}

void tst_GVSurrogateShape::unresolvable()
{
    QFETCH(QString, hex);
    QFETCH(bool, withReferrer);
    World w;
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    QDataStream in(bytes);
    std::unique_ptr<CGVSurrogateShape> ref(withReferrer ? new CGVSurrogateShape(*w.referrer, in)
                                                        : new CGVSurrogateShape(w.model, in));
    QVERIFY(!ref->GetObject());
    QVERIFY(!ref->GetObject()); // and again: no cached failure, no crash
}

void tst_GVSurrogateShape::resolvesAfterPageFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("refs.pvg"));
    // Where each pointer stands and where its target stands (page, position)
    // in the file as read back.
    struct Expect
    {
        int page, pos, targetPage, targetPos;
    };
    // Lives outside the block so that the positions survive, while the model that was saved is
    // gone before the file is read.
    QList<Expect> expect;
    {
        CGVDataModel model;
        CGVPage* pages[2];
        for (auto& p : pages) {
            p = model.AllocPage(0);
            model.InsertPage(p);
        }
        addRect(*pages[0], 3);
        addRect(*pages[1], 2);
        // A virtual shape is not stored: positions after it shift by one.
        auto* virt = new CGVVirtShape(*pages[0]->GetObj(0), GVPPoint(5, 5));
        // In memory page 0 is now rectangle, virtual shape, rectangle, rectangle; in the file the
        // last one moves from position 3 to 2.
        pages[0]->InsertObject(virt, 1);
        addRect(*pages[1], 1);
        auto point = [&](int page, CGVDrawShape* target) {
            auto* p = static_cast<Pointer*>(PVDraw()->MakeNewObject(100, kPointerId, pages[page], nullptr));
            p->m_pTarget = target;
            pages[page]->InsertObject(p);
        };
        point(0, pages[0]->GetObj(3)); // same list, after the virtual shape
        point(0, pages[1]->GetObj(2)); // the other page
        point(1, pages[0]->GetObj(0)); // back to the first page
        point(1, nullptr);             // nothing
        point(1, virt);                // a shape that is not stored
        QVERIFY(model.SaveDocument(path));
        // Page 0 stores three rectangles and two pointers, so its pointers stand at 3 and 4. Page
        // 1 stores three rectangles first, which puts its pointers at 3, 4 and 5.
        expect = { { 0, 3, 0, 2 }, { 0, 4, 1, 2 }, { 1, 3, 0, 0 }, { 1, 4, -1, -1 }, { 1, 5, -1, -1 } };
    }
    CGVDataModel back;
    QVERIFY2(back.OpenDocument(path), qPrintable(back.LoadError()));
    QCOMPARE(int(back.GetPageCount()), 2);
    QCOMPARE(int(back.GetPage(0)->count()), 5);
    for (const Expect& e : expect) {
        // The cast also proves that the factory built a Pointer at this place; any other shape
        // gives null and stops the test.
        auto* p = dynamic_cast<Pointer*>(back.GetPage(quint16(e.page))->GetObj(quint32(e.pos)));
        QVERIFY(p);
        CGVDrawShape* want = e.targetPage < 0 ? nullptr : back.GetPage(quint16(e.targetPage))->GetObj(quint32(e.targetPos));
        QCOMPARE(p->m_pResolved, want);
    }
}

// Targets inside stored groups (two levels deep), from the same page and
// from another page, and a connector glued to a grouped shape: each finds
// the same shape again in the page file as read back.
void tst_GVSurrogateShape::groupedTargetsResolveAfterPageFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("groups.pvg"));
    // (page, position) of the group path's outer group and the members below.
    const auto locate = [](CGVDataModel& m, int page) {
        auto* outer = m.GetPage(quint16(page))->GetObj(page == 0 ? 2 : 301);
        auto* inner = outer->GetSubList()->GetObj(1);
        return inner->GetSubList()->GetObj(1);
    };
    {
        World w;
        const auto point = [&](int page, CGVDrawShape* target) {
            auto* p = static_cast<Pointer*>(PVDraw()->MakeNewObject(100, kPointerId, w.pages[page], nullptr));
            p->m_pTarget = target;
            w.pages[page]->InsertObject(p);
        };
        QCOMPARE(locate(w.model, 0), w.nested[0]);
        point(0, w.nested[0]); // same page, down two groups
        point(0, w.nested[1]); // another page, down two groups
        point(1, w.nested[0]);
        // A connector on page 0 from its first rectangle to the grouped one.
        auto* link = static_cast<CGVLinkShape*>(PVDraw()->MakeNewObject(100, 20, w.pages[0], nullptr));
        w.pages[0]->InsertObject(link);
        // Argument 1 sets the start and 0 the end, which FromNode and ToNode confirm after
        // loading.
        link->ConnectToNode(1, w.pages[0]->GetObj(0));
        link->ConnectToNode(0, w.nested[0]);
        link->GetBoundRect();
        QVERIFY(w.model.SaveDocument(path));
    }
    CGVDataModel back;
    QVERIFY2(back.OpenDocument(path), qPrintable(back.LoadError()));
    CGVPage* page0 = back.GetPage(0);
    CGVPage* page1 = back.GetPage(1);
    QCOMPARE(int(page0->count()), 6);
    const auto pointerAt = [](CGVPage* page, unsigned long pos) { return dynamic_cast<Pointer*>(page->GetObj(pos)); };
    QVERIFY(pointerAt(page0, 3) && pointerAt(page0, 4) && pointerAt(page1, 302));
    QCOMPARE(pointerAt(page0, 3)->m_pResolved, locate(back, 0));
    QCOMPARE(pointerAt(page0, 4)->m_pResolved, locate(back, 1));
    QCOMPARE(pointerAt(page1, 302)->m_pResolved, locate(back, 0));
    auto* link = dynamic_cast<CGVLinkShape*>(page0->GetObj(5));
    QVERIFY(link);
    QCOMPARE(link->FromNode(), page0->GetObj(0));
    QCOMPARE(link->ToNode(), locate(back, 0));
    // Still joined: moving the grouped shape re-routes the connector's end.
    const GVPPoint end = link->GetTailPoint(0);
    locate(back, 0)->Move(GVPSize(40, 30));
    link->GetBoundRect();
    QVERIFY(link->GetTailPoint(0) != end);
}

void tst_GVSurrogateShape::widthCodeTwoFailsTheLoad()
{
    // Read on its own: refused, and the stream says so.
    World w;
    // 0x9e differs from 0x1e, the same-list kind 30, only in its top two bits, which hold the
    // width code; here they are binary 10, the code 2.
    const QByteArray bytes = QByteArray::fromHex("9e0005");
    QDataStream in(bytes);
    CGVSurrogateShape ref(*w.referrer, in);
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QVERIFY(!ref.GetObject());

    // Inside a page file: the load fails with a reason and leaves the model.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.pvg"));
    {
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        auto* p = static_cast<Pointer*>(PVDraw()->MakeNewObject(100, kPointerId, page, nullptr));
        p->m_aRaw = bytes;
        page->InsertObject(p);
        addRect(*page);
        QVERIFY(model.SaveDocument(path));
    }
    CGVDataModel back;
    QVERIFY(!back.OpenDocument(path));
    QVERIFY2(back.LoadError().contains(QStringLiteral("damaged record")), qPrintable(back.LoadError()));
    // A failed load must not leave part of the document behind, not even the page that was being
    // read.
    QCOMPARE(int(back.GetPageCount()), 0);
}

void tst_GVSurrogateShape::pathLengthBoundedByBytesLeft()
{
    World w;
    // 65535 entries announced, one byte present.
    const QByteArray bytes = QByteArray::fromHex("3f01ffff00");
    QDataStream in(bytes);
    CGVSurrogateShape ref(*w.referrer, in);
    QVERIFY(in.status() != QDataStream::Ok);
    QVERIFY(!ref.GetObject());
    // After a failed read the object counts as a reference to nothing and writes the single byte
    // for that, keeping none of the fields already read.
    QCOMPARE(written(ref).toHex(), QByteArray("00"));
}

void tst_GVSurrogateShape::fuzzTruncatedAndMutated()
{
    World w;
    QStringList fixtures = QDir(QStringLiteral(GV_TEST_DATA_DIR "/fixtures"))
                               .entryList({ QStringLiteral("surrogate_*.hex") }, QDir::Files, QDir::Name);
    // Guards against an empty or wrong directory, where the loops below would run without testing
    // anything.
    QVERIFY(fixtures.size() >= 8);
    quint32 seed = 12345;
    // A linear congruential generator that wraps at 32 bits. The upper 16 bits are returned
    // because the low bits of such a generator repeat after very few steps.
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 16;
    };
    int reads = 0;
    // A failing check inside returns from this lambda only; QTest records the failure and the
    // loops outside go on.
    auto readAll = [&](const QByteArray& bytes) {
        for (int withReferrer = 0; withReferrer < 2; ++withReferrer) {
            QDataStream in(bytes);
            std::unique_ptr<CGVSurrogateShape> ref(withReferrer ? new CGVSurrogateShape(*w.referrer, in)
                                                                : new CGVSurrogateShape(w.model, in));
            CGVDrawShape* found = ref->GetObject();
            // Whatever it finds is a live shape of the model.
            if (found)
                QVERIFY(found->GetModel() == &w.model);
            if (in.status() != QDataStream::Ok)
                QCOMPARE(written(*ref).toHex(), QByteArray("00"));
            ++reads;
        }
    };
    for (const QString& name : fixtures) {
        const QByteArray whole = QByteArray::fromHex(hexFixture(name).toLatin1());
        for (int cut = 0; cut <= whole.size(); ++cut)
            readAll(whole.left(cut));
        for (int round = 0; round < 2000; ++round) {
            QByteArray bytes = whole;
            const int changes = 1 + int(next() % 3);
            for (int c = 0; c < changes; ++c)
                bytes[int(next() % quint32(bytes.size()))] = char(next());
            // About one round in four is also shortened. The remainder is less than the size, so
            // at least one byte is left.
            if (next() % 4 == 0)
                bytes.chop(int(next() % quint32(bytes.size())));
            readAll(bytes);
        }
    }
    // Eight fixtures with 2000 rounds and two constructors give 32000 reads before the prefixes
    // are counted, so a smaller total shows that inputs were skipped.
    QVERIFY(reads > 30000);
}

QTEST_MAIN(tst_GVSurrogateShape)
#include "tst_gvsurrogateshape.moc"
