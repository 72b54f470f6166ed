/*
 * Tests CGVPage, alone or attached to a CGVDataModel, through the shapes, master page descriptors,
 * background pictures, conditions, gradients and patterns it holds. The helpers at the top build
 * shapes, a folder provider and a bare PNG header, which the test methods feed to a page before
 * comparing what comes back. A method with a _data twin runs once per row of that table. The tests
 * build their own pages, but the registered folder provider and the current directory belong to
 * the whole process, so the tests that change them reset them before they compare results.
 */
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/items/conditionobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvdrawshapeset.h"
#include "kernel/shape/gvphithelper.h"

#include "kernel/shapes/gvgroupshape.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtTest/QtTest>

namespace {

// The arguments are edges, not sizes: shapeAt(700, 500, 780, 590) starts at x 700 and ends at x
// 780. The callers hand the new shape straight to a page or to a group's list and do not delete it
// themselves.
CGVDrawShape* shapeAt(int l, int t, int r, int b)
{
    auto* s = new CGVDrawShape;
    s->NbcSetSnapRect(GVPRect(l, t, r, b));
    return s;
}

// A connector end the page must not scale.
class EdgeShape : public CGVDrawShape
{
public:
    int IsEdge() const override { return 1; }
};


// Answers both path questions with the same folder. It is registered by address, so the object has
// to stay alive until Register(nullptr) has been called.
class MediaFolder : public GVPageFolderProvider
{
public:
    QString m_strMedia;
    // Cleared in backgroundPictureWithoutProject, where the picture has to come from the current
    // directory instead of m_strMedia.
    bool m_bLoaded = true;
    QString GetPvgPath() const override { return m_strMedia; }
    QString GetMediaPath() const override { return m_strMedia; }
    bool IsProjectLoaded() const override { return m_bLoaded; }
};

// The CRC that PNG chunks carry, worked out bit by bit without a table: the register starts as all
// ones and is inverted at the end. It has to run over the chunk type and the chunk data, but not
// over the length field.
quint32 crc32(const QByteArray& data)
{
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise be
        // sign-extended and flip the upper 24 bits of the register too.
        c ^= quint8(ch);
        // 0u - (c & 1u) is all ones when the low bit is set and zero when it is not, so the
        // polynomial is mixed in without a branch.
        for (int k = 0; k < 8; ++k)
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Only the signature and the header chunk of a PNG of the given size.
QByteArray pngHeader(quint32 w, quint32 h)
{
    // The type name goes into the same buffer as the data because the CRC covers both.
    QByteArray ihdr("IHDR");
    // Append keeps the four letters already in the buffer. QDataStream writes big-endian by
    // default, which is the byte order PNG asks for.
    QDataStream s(&ihdr, QIODevice::Append);
    // Two 4-byte numbers and five single bytes make 13 bytes, the length written in front of the
    // chunk below. The type name does not count towards it.
    s << w << h << quint8(8) << quint8(2) << quint8(0) << quint8(0) << quint8(0);
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    QDataStream o(&out, QIODevice::Append);
    o << quint32(13);
    out += ihdr;
    // The chunk was added to the array directly and not through the first stream, so a fresh
    // stream in append mode picks up the new end.
    QDataStream o2(&out, QIODevice::Append);
    o2 << crc32(ihdr);
    return out;
}

QStringList order(const CGVDrawShapeSet& set, const QList<CGVDrawShape*>& all)
{
    QStringList out;
    for (long i = 0; i < set.GetCount(); ++i)
        out << QString::number(all.indexOf(set.GetAt(i)));
    return out;
}

} // namespace

class tst_GVPage : public QObject
{
    Q_OBJECT

private slots:
    void defaults()
    {
        // A page starts at 10 by 10, which is why tests that place shapes or hit points call
        // SetSize first.
        CGVPage page;
        QCOMPARE(page.GetWdt(), 10);
        QCOMPARE(page.GetHgt(), 10);
        QCOMPARE(page.m_strTitle, QStringLiteral("Title"));
        QCOMPARE(page.m_nTimer1Period, 1000);
        QCOMPARE(page.m_nTimer2Period, 2000);
        QCOMPARE(quint32(page.GetBackgroundColor()), 0xFFFFFFu);
        QCOMPARE(page.m_nVersion, 1);
        QVERIFY(page.m_aPrefVisiLayers.IsFull());
        QVERIFY(page.GetBackgroundImage().isNull());
        QCOMPARE(page.m_nListKind, 16);
        QCOMPARE(CGVPage(nullptr, 1).m_nListKind, 17);
    }

    // The shapes go in while the page is still 10 by 10, so most of their area lies outside it.
    // After the resize both must be in the hit index and be found by rectangle and by point.
    void setSizeRebuildsIndex()
    {
        CGVDataModel m;
        CGVPage page(&m);
        QList<CGVDrawShape*> shapes{ shapeAt(5, 5, 50, 50), shapeAt(700, 500, 780, 590) };
        for (CGVDrawShape* s : shapes)
            page.InsertObject(s);
        // Inserting shapes may have marked the model, so the flag is cleared to make the next
        // comparison speak for SetSize alone.
        m.SetChanged(0);
        // This is the size the page already has, so the call must leave the model unchanged.
        page.SetSize(GVPSize(10, 10));
        QCOMPARE(m.IsChanged(), 0);
        page.SetSize(GVPSize(800, 600));
        QCOMPARE(m.IsChanged(), 1);
        QCOMPARE(page.GetHitHelper()->GetRememberedRect(), GVPRect(0, 0, 800, 600));
        for (CGVDrawShape* s : shapes)
            QCOMPARE(s->m_bInHitTree, 1);
        CGVDrawShapeSet found;
        QCOMPARE(page.ShapesInRect(&found, CRect(0, 0, 800, 600)), 2l);
        // The same set is passed on from the rectangle query without being emptied here, yet must
        // hold one shape afterwards. The point lies within the second shape, 700 to 780 by 500 to
        // 590, and far from the first.
        page.ShapesAtPt(&found, CPoint(750, 550), 0);
        QCOMPARE(found.GetCount(), 1l);
        QCOMPARE(found.GetAt(0), shapes.at(1));
    }

    void orientationAndBorders()
    {
        CGVDataModel m;
        CGVPage page(&m);
        page.SetSize(GVPSize(800, 600));
        QCOMPARE(page.GetOrientation(), 1);
        // Orientation follows from the sides: 800 by 600 reads as 1, and asking for 0 swaps them
        // to 600 by 800.
        page.SetOrientation(0);
        QCOMPARE(page.GetSize(), GVPSize(600, 800));
        // A square page has no longer side, so neither orientation changes its size.
        page.SetSize(GVPSize(500, 500));
        page.SetOrientation(1);
        QCOMPARE(page.GetSize(), GVPSize(500, 500));

        // The order is left, upper, right, lower, so the 5 passed further down shows up in
        // GetLwrBorder. Setting equal values must not mark the model as changed, and one differing
        // side is enough to mark it.
        page.SetBorder(1, 2, 3, 4);
        m.SetChanged(0);
        page.SetBorder(1, 2, 3, 4);
        QCOMPARE(m.IsChanged(), 0);
        page.SetBorder(1, 2, 3, 5);
        QCOMPARE(m.IsChanged(), 1);
        QCOMPARE(page.GetLwrBorder(), 5);
        m.SetChanged(0);
        page.SetLftBorder(1);
        QCOMPARE(m.IsChanged(), 0);
        page.SetLftBorder(9);
        QCOMPARE(m.IsChanged(), 1);
    }

    void scaleObjects()
    {
        CGVPage page;
        page.SetSize(GVPSize(100, 100));
        CGVDrawShape* box = shapeAt(10, 10, 30, 30);
        // The edge gets the same rectangle as the box, so a different outcome can come only from
        // IsEdge.
        auto* edge = new EdgeShape;
        edge->NbcSetSnapRect(GVPRect(10, 10, 30, 30));
        page.InsertObject(box);
        page.InsertObject(edge);

        // With the last argument 0 the shapes stay where they are, but the value is still stored
        // in m_bScaleAll.
        page.ScaleObjects(GVPSize(200, 200), GVPRect(-1, -1, -1, -1), 0);
        QCOMPARE(page.m_bScaleAll, 0);
        QCOMPARE(box->GetSnapRect(), GVPRect(10, 10, 30, 30));

        // With -1 on all four sides the result shows the plain ratio of the sizes, 200 / 100 = 2,
        // so the box goes from 10..30 to 20..60 on both axes.
        page.ScaleObjects(GVPSize(200, 200), GVPRect(-1, -1, -1, -1), 1);
        QCOMPARE(page.m_bScaleAll, 1);
        QCOMPARE(box->GetSnapRect(), GVPRect(20, 20, 60, 60));
        QCOMPARE(edge->GetSnapRect(), GVPRect(10, 10, 30, 30));
    }

    void scaleKeepsShapesInside()
    {
        CGVPage page;
        page.SetSize(GVPSize(100, 100));
        // The box touches the lower right corner of the page and so reaches 10 units past the
        // usable area that the new borders leave.
        CGVDrawShape* box = shapeAt(80, 80, 100, 100);
        page.InsertObject(box);
        // The new usable area is (10, 10) to (90, 90); the box ends inside it.
        page.ScaleObjects(GVPSize(100, 100), GVPRect(10, 10, 10, 10), 1);
        const GVPRect r = box->GetSnapRect();
        // Only containment is required, so the box may be shrunk, moved or both. The rectangle is
        // printed because a failed QVERIFY would otherwise show nothing but a false condition.
        QVERIFY2(GVPRect(10, 10, 90, 90).IsInside(r), qPrintable(QString("%1 %2 %3 %4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom)));
    }

    // The lists hold the master page numbers of the page's descriptors, in descriptor order.
    // Column a is the master page that is inserted, removed or moved; b is the target of a move
    // and is unused otherwise.
    void masterDescriptorsFollowModel_data()
    {
        QTest::addColumn<QString>("op");
        QTest::addColumn<int>("a");
        QTest::addColumn<int>("b");
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("after");
        // Numbers from 2 upwards make room for the new master page, so 2 becomes 3 and 3 becomes
        // 4, while 1 stays.
        QTest::newRow("insert 2") << "ins" << 2 << 0 << QList<int>{ 1, 2, 3 } << QList<int>{ 1, 3, 4 };
        // Both descriptors on 1 disappear, the 2 drops to 1 and the 0 stays, which turns 1, 2, 1,
        // 0 into 1, 0.
        QTest::newRow("remove 1") << "rem" << 1 << 0 << QList<int>{ 1, 2, 1, 0 } << QList<int>{ 1, 0 };
        // The moved page 0 becomes 2, the pages it passes shift down (1 to 0, 2 to 1), and 3 lies
        // outside the range.
        QTest::newRow("move 0 to 2") << "mov" << 0 << 2 << QList<int>{ 0, 1, 2, 3 } << QList<int>{ 2, 0, 1, 3 };
        // The reverse direction: 2 becomes 0, and the pages it passes shift up, 0 to 1 and 1 to 2.
        QTest::newRow("move 2 to 0") << "mov" << 2 << 0 << QList<int>{ 0, 1, 2, 3 } << QList<int>{ 1, 2, 0, 3 };
    }
    void masterDescriptorsFollowModel()
    {
        QFETCH(QString, op);
        QFETCH(int, a);
        QFETCH(int, b);
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, after);
        // This page has no model, so the Imp methods are called directly instead of being reached
        // through changes to a model's master pages.
        CGVPage page;
        for (int n : before)
            page.InsertMasterPage(quint16(n));
        if (op == "ins")
            page.ImpMasterPageInserted(quint16(a));
        else if (op == "rem")
            page.ImpMasterPageRemoved(quint16(a));
        else
            page.ImpMasterPageMoved(quint16(a), quint16(b));
        // Read back by position, so a descriptor that changed places fails the comparison as
        // surely as a wrong number.
        QList<int> got;
        for (quint16 i = 0; i < page.GetMasterPageCount(); ++i)
            got << page.GetMasterPageDescriptor(i).GetPageNum();
        QCOMPARE(got, after);
    }

    void masterDescriptorEdits()
    {
        CGVPage page;
        page.InsertMasterPage(4);
        // The second argument is the position, so 5 goes in front of 4 and the descriptors read 5,
        // 4. That puts master page 4 at position 1, and a number that is not there is reported as
        // 0xFFFF.
        page.InsertMasterPage(5, 0);
        QCOMPARE(page.GetMasterPagePos(4), quint16(1));
        QCOMPARE(page.GetMasterPagePos(9), quint16(0xFFFF));
        // RemoveMasterPage and MoveMasterPage take positions, not master page numbers. Positions 7
        // and 9 lie past the two descriptors, so both calls must do nothing.
        page.RemoveMasterPage(7);
        page.MoveMasterPage(9, 0);
        QCOMPARE(page.GetMasterPageCount(), quint16(2));
        // Turns 5, 4 into 4, 5.
        page.MoveMasterPage(0, 1);
        QCOMPARE(page.GetMasterPageDescriptor(1).GetPageNum(), quint16(5));
        QVERIFY(page.GetMasterPageDescriptor(0).GetVisibleLayers().IsFull());
    }

    void hitTest()
    {
        CGVPage page;
        page.SetSize(GVPSize(200, 200));
        CGVDrawShape* back = shapeAt(0, 0, 100, 100);
        CGVDrawShape* front = shapeAt(50, 50, 150, 150);
        // Lies in front of both other shapes and covers (70, 70), so the hits there show that an
        // invisible shape is passed over.
        CGVDrawShape* hidden = shapeAt(60, 60, 120, 120);
        hidden->SetVisible(0);
        page.InsertObject(back);
        page.InsertObject(front);
        page.InsertObject(hidden);
        page.RecalcObjOrdNums();
        // Painting numbers the shapes back to front; the hit test sorts by that.
        for (unsigned long i = 0; i < page.count(); ++i)
            page.GetObj(i)->m_nPaintPos = qint32(i);
        QCOMPARE(page.HitTest(CPoint(70, 70), 0), front);
        QCOMPARE(page.HitTest(CPoint(20, 20), 0), back);
        // The point lies outside all three shapes.
        QCOMPARE(page.HitTest(CPoint(190, 190), 2), nullptr);
        // A shape that cannot be marked does not block the one behind it: the same point now
        // yields the back shape.
        front->m_bNotMarkable = 1;
        QCOMPARE(page.HitTest(CPoint(70, 70), 0), back);
        CGVPage empty;
        // A page without any shapes must answer null.
        QCOMPARE(empty.HitTest(CPoint(1, 1), 5), nullptr);
    }

    // The nesting is outer (0 to 100) around inner (0 to 50) around leaf (10 to 20), with locked
    // (60 to 70) beside inner as a second child of outer.
    void hitInsideGroups()
    {
        CGVPage page;
        page.SetSize(GVPSize(200, 200));
        auto* outer = new CGVGroupShape;
        auto* inner = new CGVGroupShape;
        outer->NbcSetSnapRect(GVPRect(0, 0, 100, 100));
        inner->NbcSetSnapRect(GVPRect(0, 0, 50, 50));
        CGVDrawShape* leaf = shapeAt(10, 10, 20, 20);
        CGVDrawShape* locked = shapeAt(60, 60, 70, 70);
        locked->m_bNotMarkable = 1;
        inner->GetSubList()->NbcInsertObject(leaf);
        outer->GetSubList()->NbcInsertObject(inner);
        outer->GetSubList()->NbcInsertObject(locked);
        page.InsertObject(outer);
        // The search goes down two levels of groups and returns the innermost shape under the
        // point.
        QCOMPARE(page.GVDoHitComposite(outer, CPoint(15, 15), 0), leaf);
        // Over the not-markable child only the group itself answers.
        QCOMPARE(page.GVDoHitComposite(outer, CPoint(65, 65), 0), outer);
        QCOMPARE(page.GVDoHitComposite(outer, CPoint(150, 150), 0), nullptr);
        // This group is not handed to any page or list, so the test frees it itself. With no
        // children to ask, it answers for its own rectangle.
        auto emptyGroup = std::make_unique<CGVGroupShape>();
        emptyGroup->NbcSetSnapRect(GVPRect(0, 0, 10, 10));
        QCOMPARE(page.GVDoHitComposite(emptyGroup.get(), CPoint(5, 5), 0), emptyGroup.get());
        // HitTest stops at the page's own shapes: the point that gave the leaf above gives the
        // outermost group here.
        QCOMPARE(page.HitTest(CPoint(15, 15), 0), outer);
    }

    // The rows sit on both sides of the limit: a set of 20000 is sorted, while one of 20001 must
    // keep the order it was filled in.
    void zOrderSortLargeSets_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<bool>("reversed");
        QTest::newRow("20000 reversed") << 20000 << true;
        QTest::newRow("20000 sorted") << 20000 << false;
        QTest::newRow("20001 left alone") << 20001 << true;
    }
    void zOrderSortLargeSets()
    {
        QFETCH(int, n);
        QFETCH(bool, reversed);
        GVPObjList list;
        for (int i = 0; i < n; ++i) {
            list.NbcInsertObject(new CGVDrawShape);
            list.GetObj(i)->m_nPaintPos = i;
        }
        CGVDrawShapeSet set;
        // The position 0xFFFFFFFF puts each shape at the end, so a reversed set starts with paint
        // position n - 1 and ends with 0.
        for (int i = 0; i < n; ++i)
            set.Insert(list.GetObj(reversed ? n - 1 - i : i), 0xFFFFFFFFul);
        CGVPage::GVX_ZOrderSort(&set);
        const bool sorts = n <= 20000;
        // Steps of 997 sample 21 positions, 0 to 19940, instead of comparing every entry.
        for (int i = 0; i < n; i += 997) {
            // In the row of 20001 the reversed order must survive, so position 997 still holds
            // 20001 - 1 - 997 = 19003.
            const int want = sorts || !reversed ? i : n - 1 - i;
            QCOMPARE(set.GetAt(i)->m_nPaintPos, want);
        }
    }

    void svgExport()
    {
        QTemporaryDir dir;
        CGVPage page;
        page.SetSize(GVPSize(320, 240));
        page.InsertObject(shapeAt(10, 10, 100, 80));
        page.InsertObject(shapeAt(120, 40, 300, 200));
        const QString svg = dir.filePath("page.svg");
        QVERIFY(page.ExportToSVG(svg, GVPRect(0, 0, 320, 240)));
        QFile f(svg);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!--"));
        QVERIFY(text.contains("viewBox=\"0 0 320 240\" width=\"320\" height=\"240\""));
        QVERIFY(text.endsWith("\n</svg>"));
        // Needs xmllint, and further down rsvg-convert, on the search path. QProcess::execute
        // returns -2 when a program cannot be started, so a machine without them fails the test.
        QCOMPARE(QProcess::execute("xmllint", { "--noout", svg }), 0);
        const QString png = dir.filePath("page.png");
        QCOMPARE(QProcess::execute("rsvg-convert", { "-o", png, svg }), 0);
        const QImage img(png);
        // The converter takes the picture size from the SVG, so this checks the exported width and
        // height through an independent reader.
        QCOMPARE(img.size(), QSize(320, 240));
    }

    void svgExportReportsFailure()
    {
        QTemporaryDir dir;
        CGVPage page;
        // The target is an existing directory, which cannot be opened as a file.
        QVERIFY(!page.ExportToSVG(dir.path(), GVPRect(0, 0, 10, 10)));
        // The parent folder does not exist, and the export is not expected to create it.
        QVERIFY(!page.ExportToSVG(dir.filePath("missing/page.svg"), GVPRect(0, 0, 10, 10)));
        // A full device: the write fails and is reported.
        if (QFile::exists("/dev/full"))
            QVERIFY(!page.ExportToSVG("/dev/full", GVPRect(0, 0, 10, 10)));
    }

    // The names are relative to the media folder that the test fills. Names that lead outside it
    // must load nothing, even where a readable picture waits at the other end.
    void backgroundPicture_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("loads");
        QTest::newRow("in the media folder") << "pump.png" << true;
        QTest::newRow("in a sub-folder") << "sub/pump.png" << true;
        QTest::newRow("absolute") << "/etc/passwd" << false;
        QTest::newRow("parent") << "../x.png" << false;
        // Starts in a folder that exists, so looking at the first part of the name is not enough.
        // The second step up leaves the media folder and ends at x.png beside it.
        QTest::newRow("through a sub-folder") << "a/../../x.png" << false;
        QTest::newRow("link out of the folder") << "out.png" << false;
        QTest::newRow("oversized header") << "huge.png" << false;
        QTest::newRow("missing") << "none.png" << false;
        QTest::newRow("empty") << "" << false;
    }
    void backgroundPicture()
    {
        QFETCH(QString, name);
        QFETCH(bool, loads);
        QTemporaryDir root;
        QDir(root.path()).mkpath("media/sub");
        // Has to exist so that the path a/../../x.png can be resolved on disk.
        QDir(root.path()).mkpath("media/a");
        const QString media = root.filePath("media");
        QImage pic(8, 6, QImage::Format_RGB32);
        pic.fill(Qt::red);
        QVERIFY(pic.save(media + "/pump.png"));
        QVERIFY(pic.save(media + "/sub/pump.png"));
        // A valid picture outside the media folder. Without it the rows for the parent, the
        // sub-folder detour and the link would fail to load merely because nothing was there.
        QVERIFY(pic.save(root.filePath("x.png")));
        QVERIFY(QFile::link(root.filePath("x.png"), media + "/out.png"));
        QFile huge(media + "/huge.png");
        QVERIFY(huge.open(QIODevice::WriteOnly));
        // The file takes 33 bytes but announces 9000 by 9000, which is 81 million pixels.
        huge.write(pngHeader(9000, 9000));
        // Closing writes out what QFile still buffers before the page reads the file.
        huge.close();

        MediaFolder folder;
        folder.m_strMedia = media;
        GVPageFolderProvider::Register(&folder);
        CGVPage page;
        // The picture is looked up during this call, so the provider has to be registered before
        // it.
        page.SetFileName(name);
        // Comes before the comparisons because a failed QCOMPARE returns from the method at once
        // and would leave a pointer to the destroyed local folder registered.
        GVPageFolderProvider::Register(nullptr);
        // The name is kept as given even when the picture is refused.
        QCOMPARE(page.GetFileName(), name);
        QCOMPARE(!page.GetBackgroundImage().isNull(), loads);
        if (loads)
            QCOMPARE(page.GetBackgroundImage().size(), QSize(8, 6));
    }

    void backgroundPictureWithoutProject()
    {
        QTemporaryDir root;
        QImage pic(4, 4, QImage::Format_RGB32);
        pic.fill(Qt::blue);
        QVERIFY(pic.save(root.filePath("pump.png")));
        // The current directory belongs to the process and is put back before the comparison,
        // which could leave the method early.
        const QString saved = QDir::currentPath();
        QDir::setCurrent(root.path());
        MediaFolder folder;
        // If this path were used in spite of the unloaded project, no picture would be found and
        // the size check would fail.
        folder.m_strMedia = "/nonexistent";
        folder.m_bLoaded = false;
        GVPageFolderProvider::Register(&folder);
        CGVPage page;
        page.SetFileName("pump.png");
        GVPageFolderProvider::Register(nullptr);
        QDir::setCurrent(saved);
        QCOMPARE(page.GetBackgroundImage().size(), QSize(4, 4));
    }

    // The two expressions differ only in the case of their first letter, which must be enough to
    // tell them apart.
    void conditions()
    {
        CGVPage page;
        auto* a = new CConditionObj;
        a->m_strExpression = "Tag1 > 5";
        auto* b = new CConditionObj;
        b->m_strExpression = "tag1 > 5";
        page.AddCondition(a);
        page.AddCondition(b);
        QCOMPARE(page.FindConditionByCondition("tag1 > 5"), b);
        QCOMPARE(page.FindConditionByCondition("TAG1 > 5"), nullptr);
        page.RemoveCondition(a);
        QCOMPARE(page.GetConditions().size(), 1);
        page.ClearAllCondition();
        QVERIFY(page.GetConditions().isEmpty());
    }

    void backgroundObject()
    {
        CGVDataModel m;
        CGVPage page(&m);
        CGVDrawShape* first = shapeAt(0, 0, 5, 5);
        page.SetBackgroundObj(first);
        QCOMPARE(first->GetPage(), &page);
        QCOMPARE(first->GetLayer(), quint16(1));
        // Setting the object that is already there must keep it alive and in place.
        page.SetBackgroundObj(first);
        QCOMPARE(page.GetBackgroundObj(), first);
        page.SetBackgroundObj(shapeAt(1, 1, 2, 2));
        // The new shape is created while the first still exists, so the two addresses cannot be
        // equal by reuse. The old pointer is compared, not followed.
        QVERIFY(page.GetBackgroundObj() != first);
    }

    void assignmentCopiesListedFields()
    {
        // Declared ahead of the pages that point at it, so it is destroyed after them.
        CGVDataModel m;
        CGVPage src(&m);
        src.SetSize(GVPSize(300, 200));
        src.SetBorder(1, 2, 3, 4);
        src.m_strName = "Main";
        src.m_strTitle = "Overview";
        src.m_strOpenScript = "open()";
        src.m_strTimer2Condition = "t2";
        src.m_nTimer1Period = 250;
        src.m_nImageMode = 2;
        src.m_ptWindowPos = GVPPoint(7, 8);
        src.m_bCloseOnFocusLoss = 1;
        src.SetBackColor(GVPColor(0x123456));
        src.InsertMasterPage(3);
        src.AddCondition(new CConditionObj);
        // addGradient takes the name by reference and may write another one back, so it needs a
        // variable.
        QString g = "g";
        src.addGradient(g, VGradient());
        src.InsertObject(shapeAt(10, 10, 20, 20));
        src.SetBackgroundObj(shapeAt(0, 0, 300, 200));

        CGVPage dst(&m);
        // Differs from the source's name, so that a copied name would be noticed.
        dst.m_strName = "Kept";
        dst = src;
        QCOMPARE(dst.GetSize(), GVPSize(300, 200));
        QCOMPARE(dst.GetUppBorder(), 2);
        QCOMPARE(dst.m_strTitle, QStringLiteral("Overview"));
        QCOMPARE(dst.m_strOpenScript, QStringLiteral("open()"));
        QCOMPARE(dst.m_strTimer2Condition, QStringLiteral("t2"));
        QCOMPARE(dst.m_nTimer1Period, 250);
        QCOMPARE(dst.m_bCloseOnFocusLoss, 1);
        QCOMPARE(quint32(dst.GetBackgroundColor()), 0x123456u);
        QCOMPARE(dst.GetMasterPageCount(), quint16(1));
        QCOMPARE(dst.count(), 1ul);
        // The shapes are cloned, not shared, and the next check wants the clone entered in a hit
        // index as well.
        QVERIFY(dst.GetObj(0) != src.GetObj(0));
        QCOMPARE(dst.GetObj(0)->m_bInHitTree, 1);
        QVERIFY(dst.GetBackgroundObj() && dst.GetBackgroundObj() != src.GetBackgroundObj());
        QCOMPARE(dst.GetBackgroundObj()->GetPage(), &dst);
        CGVDrawShapeSet found;
        dst.ShapesAtPt(&found, CPoint(15, 15), 0);
        // The background object spans the whole page and also covers (15, 15), but it must not
        // count among the shapes hit.
        QCOMPARE(found.GetCount(), 1l);
        // Not copied.
        QCOMPARE(dst.m_strName, QStringLiteral("Kept"));
        QCOMPARE(dst.m_nImageMode, 0);
        QCOMPARE(dst.m_ptWindowPos, GVPPoint(0, 0));
        QVERIFY(dst.GetConditions().isEmpty());
        QVERIFY(dst.m_aGradients.isEmpty());

        // The caller owns the clone.
        std::unique_ptr<CGVPage> clone(src.Clone());
        QCOMPARE(clone->GetModel(), &m);
        QCOMPARE(clone->m_bMaster, 0);
        QCOMPARE(clone->count(), 1ul);
        CGVPage copy(src);
        // The copy constructor takes the name over, which plain assignment leaves alone.
        QCOMPARE(copy.m_strName, QStringLiteral("Main"));
        QCOMPARE(copy.m_nVersion, 1);
    }

    // A taken name gets the table size as its suffix. The three calls with "g" find 0, 1 and 2
    // entries and yield g, g(1) and g(2).
    void gradientNames()
    {
        CGVPage page;
        auto grad = [](int shade) {
            VGradient g;
            // The shade makes the gradients differ, because an equal one would not be added again.
            g.addStop(QColor(shade, 0, 0), 0, 0.5, 1);
            return g;
        };
        QStringList names;
        for (int i = 0; i < 3; ++i) {
            QString n = "g";
            QVERIFY(page.addGradient(n, grad(i)));
            names << n;
        }
        // This name is taken and the table holds three entries, so the suffix goes behind the
        // whole name: g(1)(3).
        QString n = "g(1)";
        QVERIFY(page.addGradient(n, grad(3)));
        names << n;
        QCOMPARE(names, QStringList({ "g", "g(1)", "g(2)", "g(1)(3)" }));
        QString again = "other";
        // The same content is already stored as g(1), so nothing is added, the result is false and
        // the caller's name is changed to the existing one.
        QVERIFY(!page.addGradient(again, grad(1)));
        QCOMPARE(again, QStringLiteral("g(1)"));
        QCOMPARE(page.m_aGradients.size(), 4);
    }

    void nameCollisionsNeverReplace()
    {
        CGVPage page;
        // "p(2)" is taken before the table has two entries: the table size
        // alone would name the third "p(2)" and overwrite it.
        ScPattern pat;
        QString a = "p(2)";
        QVERIFY(page.addPattern(a, pat));
        QString b = "p";
        QVERIFY(page.addPattern(b, pat));
        // Two entries suggest p(2), which is taken, so the number counts on to 3. The next call
        // starts at p(3) and ends at p(4) in the same way.
        QString c = "p";
        QVERIFY(page.addPattern(c, pat));
        QCOMPARE(c, QStringLiteral("p(3)"));
        QCOMPARE(page.m_aPatterns.size(), 3);
        QString d = "p";
        page.addPattern(d, pat);
        QCOMPARE(d, QStringLiteral("p(4)"));
        // The result is the number of entries removed, so a repeated call returns 0.
        QCOMPARE(page.removePattern("p(2)"), 1);
        QCOMPARE(page.removePattern("p(2)"), 0);
    }

    // Unlike gradients, equal patterns are stored once per call, each under a name of its own.
    void patternsAreNotDeduplicated()
    {
        CGVPage page;
        ScPattern pat;
        pat.width = 4;
        QString a = "p", b = "p";
        page.addPattern(a, pat);
        page.addPattern(b, pat);
        QCOMPARE(a, QStringLiteral("p"));
        QCOMPARE(b, QStringLiteral("p(1)"));
        // value() returns a default pattern for a missing name, so the width of 4 shows that the
        // second entry really holds the pattern.
        QCOMPARE(page.m_aPatterns.value("p(1)").width, 4.0);
    }
};

// The moc output is included below because the class with Q_OBJECT is defined in this source file
// and not in a header.
QTEST_MAIN(tst_GVPage)
#include "tst_gvpage.moc"
