/*
 * Checks group shapes from three sides: as containers that pass owners, layers, hits and key
 * searches to and from their members, as objects that can be cloned, assigned and converted, and
 * as data written to a stream or page file. The tests build their own shapes and share no state,
 * so they don't depend on order. mixedGroup supplies the nested example for the copy and storage
 * tests. Its record is read by a separate script as well as by the class itself, because a writer
 * and reader with the same mistake would still agree with each other.
 */
#include "../model/modeltestkit.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpsubgraphshape.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtCore/QBuffer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

// Qt Test runs the private slots as tests, and a slot whose name ends in _data fills the rows for
// the test it is named after. A new test must therefore be declared here as a slot.
class tst_GVGroupShape : public QObject
{
    Q_OBJECT

private slots:
    void structure();
    void ownersReachMembers();
    void keysInDepth();
    void hitThroughMembers_data();
    void hitThroughMembers();
    void cloneCopiesMembers();
    void layerOfMembers();
    void objectNames();
    void countInDepth();
    void directKeys();
    void childListOperations();
    void recordAgainstDecoder();
    void pageFileRoundTripIsByteExact();
    void copyFromNonGroupChangesNothing();
    void copyTakesGroupFields();
    void factoryBuildsGroups_data();
    void factoryBuildsGroups();
    void contourOfGroupConvertsEachMember();
};

namespace {

// The shape comes back as a raw pointer. Adding it to a group hands it over; a shape taken out
// again belongs to the caller.
ColorShape* keyed(const QString& key, const GVPRect& rect = GVPRect(0, 0, 10, 10))
{
    auto* shape = new ColorShape(rect);
    shape->SetKeyId1(key);
    return shape;
}

} // namespace

void tst_GVGroupShape::structure()
{
    CGVGroupShape group;
    QVERIFY(group.IsA(&CGVGroupShape::CreateType));
    QVERIFY(group.IsA(&CGVDrawShape::CreateType));
    QVERIFY(!ColorShape().IsA(&CGVGroupShape::CreateType));
    QCOMPARE(group.GetObjIdentifier(), quint16(1));
    QVERIFY(group.GetSubList());
    QCOMPARE(group.GetSubList()->m_nListKind, 1);
    QCOMPARE(group.GetSubList()->m_pOwnerObj, &group);
    QCOMPARE(group.GetCompCount(), 0ul);
    QCOMPARE(group.GetObj(0), nullptr);
    auto* a = keyed("a", GVPRect(10, 10, 20, 20));
    auto* b = keyed("b", GVPRect(40, 5, 50, 15));
    group.GetSubList()->InsertObject(a);
    group.GetSubList()->InsertObject(b);
    QCOMPARE(group.GetCompCount(), 2ul);
    QCOMPARE(group.GetObj(1), b);
    QCOMPARE(b->GetUpGroup(), &group);
    // The group's rect is the union of its members: left 10 and bottom 20 come from a, top 5 and
    // right 50 from b.
    QCOMPARE(group.GetBoundRect(), GVPRect(10, 5, 50, 20));
    QCOMPARE(group.GetSnapRect(), GVPRect(10, 5, 50, 20));
}

void tst_GVGroupShape::ownersReachMembers()
{
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    auto* group = new CGVGroupShape;
    auto* member = keyed("m");
    group->GetSubList()->InsertObject(member);
    page->InsertObject(group);
    // The member joined the group before the group joined the page, so model and page can only
    // have reached it through the group.
    QCOMPARE(member->GetModel(), &model);
    QCOMPARE(member->GetPage(), page);
    QCOMPARE(group->GetSubList()->m_pUpList, static_cast<GVPObjList*>(page));
    // A member's move dirties the page's caches through the group.
    (void)page->GetAllObjBoundRect();
    member->Move(GVPSize(100, 0));
    // The query before the move saw a right edge of 10. A stale cache would still give 10 here,
    // while the moved member gives 10 + 100 = 110.
    QCOMPARE(page->GetAllObjBoundRect().right, 110);
}

void tst_GVGroupShape::keysInDepth()
{
    CGVGroupShape group;
    group.SetKeyId1("outer");
    auto* inner = new CGVGroupShape;
    auto* deep = keyed("Deep");
    inner->GetSubList()->InsertObject(deep);
    group.GetSubList()->InsertObject(keyed("first"));
    group.GetSubList()->InsertObject(inner);
    // The search starts with the group itself, then goes through its members and their members.
    // Keys match without regard to case or surrounding blanks, so " OUTER " finds "outer".
    QCOMPARE(group.FindShapeWithKey1InAllDepth(" OUTER "), &group);
    QCOMPARE(group.FindShapeWithKey1InAllDepth("deep"), deep);
    QCOMPARE(group.FindShapeWithKey1InAllDepth("First"), group.GetObj(0));
    QCOMPARE(group.FindShapeWithKey1InAllDepth("none"), nullptr);
}

void tst_GVGroupShape::hitThroughMembers_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("hit");
    // The first point lies only in the rect of a, the second only in that of b, and the third lies
    // outside both. A hit must therefore come from the right member, whatever its place in the
    // list.
    QTest::newRow("on a member") << QPoint(15, 15) << 1;
    QTest::newRow("on the other member") << QPoint(45, 10) << 1;
    QTest::newRow("outside") << QPoint(90, 90) << 0;
}

void tst_GVGroupShape::hitThroughMembers()
{
    QFETCH(QPoint, at);
    QFETCH(int, hit);
    CGVGroupShape group;
    group.GetSubList()->InsertObject(keyed("a", GVPRect(10, 10, 20, 20)));
    group.GetSubList()->InsertObject(keyed("b", GVPRect(40, 5, 50, 15)));
    QCOMPARE(group.HitOnIt2(GVPPoint(at.x(), at.y()), 2), hit);
}

void tst_GVGroupShape::cloneCopiesMembers()
{
    CGVDataModel model;
    CGVGroupShape group;
    group.GetSubList()->InsertObject(keyed("a"));
    auto* inner = new CGVGroupShape;
    inner->GetSubList()->InsertObject(keyed("b"));
    group.GetSubList()->InsertObject(inner);
    // Clone returns a raw pointer that the caller owns. The source has no model here; one is
    // passed in for the copy.
    std::unique_ptr<CGVDrawShape> copy(group.Clone(nullptr, &model));
    QVERIFY(copy);
    QVERIFY(copy->IsA(&CGVGroupShape::CreateType));
    auto* g = static_cast<CGVGroupShape*>(copy.get());
    QCOMPARE(g->GetCompCount(), 2ul);
    // A different address with the same key shows that the member was duplicated, not shared.
    QVERIFY(g->GetObj(0) != group.GetObj(0));
    QCOMPARE(g->GetObj(0)->GetKeyId1(), QString("a"));
    // Parent links must point into the copy. A link back to the source's inner group would dangle
    // once the source is gone.
    QCOMPARE(g->FindShapeWithKey1InAllDepth("b")->GetUpGroup(), g->GetObj(1));
    QCOMPARE(g->GetSubList()->m_pOwnerObj, g);
}

void tst_GVGroupShape::layerOfMembers()
{
    CGVGroupShape group;
    group.NbcSetSnapRect(GVPRect(0, 0, 5, 5));
    group.m_nLayer = 4;
    // With no members the group answers with its own m_nLayer.
    QCOMPARE(group.GetLayer(), quint16(4));
    group.AddShape(new ColorShape(GVPRect(0, 0, 10, 10), 0xFF0000, 2));
    group.AddShape(new ColorShape(GVPRect(0, 0, 10, 10), 0xFF0000, 5));
    // Members on layers 2 and 5 have no common layer, which is reported as 0; the group's own 4 no
    // longer counts.
    QCOMPARE(group.GetLayer(), quint16(0));
    // Setting the layer writes it to the members, so they agree again and the group reports 3.
    group.NbcSetLayer(3);
    QCOMPARE(group.GetObj(0)->GetLayer(), quint16(3));
    QCOMPARE(group.GetObj(1)->GetLayer(), quint16(3));
    QCOMPARE(group.GetLayer(), quint16(3));
}

void tst_GVGroupShape::objectNames()
{
    CGVGroupShape group;
    QString s = QStringLiteral("junk");
    group.TakeObjNameSingul(s);
    // The old content of the string must be replaced, not appended to.
    QCOMPARE(s, QStringLiteral("Group Shape"));
    group.SetName(QStringLiteral("Pump 1"));
    group.TakeObjNameSingul(s);
    QCOMPARE(s, QStringLiteral("Group Shape 'Pump 1'"));
    group.TakeObjNamePlural(s);
    // The plural form leaves the name out even though one is set.
    QCOMPARE(s, QStringLiteral("Group Shape"));
    QCOMPARE(group.GetBaseName(), QStringLiteral("group"));
    QVERIFY(group.HasSetName());
    QVERIFY(!group.HasRefPoint());
    group.SetRefPoint(GVPPoint(3, 4));
    QVERIFY(group.HasRefPoint());
    QCOMPARE(group.GetRefPoint(), GVPPoint(3, 4));
}

void tst_GVGroupShape::countInDepth()
{
    CGVGroupShape group;
    QCOMPARE(group.GetAllShapesCountInDepth(), 1ul);
    group.AddShape(keyed("a"));
    group.AddShape(keyed("b"));
    auto* inner = new CGVGroupShape;
    for (int i = 0; i < 3; ++i)
        inner->AddShape(keyed(QString::number(i)));
    group.AddShape(inner);
    // A group counts itself, so the empty one above gives 1. Here it is 1 for the group, 2 for a
    // and b, and 1 + 3 for the inner group: 7.
    QCOMPARE(group.GetAllShapesCountInDepth(), 7ul);
}

void tst_GVGroupShape::directKeys()
{
    CGVGroupShape group;
    QCOMPARE(group.FindShapeWithKey1(QStringLiteral("a")), nullptr);
    auto* a = keyed(QStringLiteral(" Lamp "));
    a->SetKeyId2(QStringLiteral("two"));
    a->SetKeyId3(QStringLiteral("tag;x"));
    // The inner group goes in first, so the searches for the lamp have to pass over a group
    // without stopping or descending.
    auto* inner = new CGVGroupShape;
    inner->AddShape(keyed(QStringLiteral("deep")));
    group.AddShape(inner);
    group.AddShape(a);
    QCOMPARE(group.FindShapeWithKey1(QStringLiteral("lamp")), a);
    QCOMPARE(group.FindShapeWithKey2(QStringLiteral("TWO")), a);
    QCOMPARE(group.FindShapeWithKey3(QStringLiteral("tag;x")), a);
    // Nested groups are not searched.
    QCOMPARE(group.FindShapeWithKey1(QStringLiteral("deep")), nullptr);
}

void tst_GVGroupShape::childListOperations()
{
    CGVGroupShape group;
    auto* a = keyed("a");
    auto* b = keyed("b");
    group.AddShape(a);
    group.AddShape(b);
    QCOMPARE(group.GetShapeIndex(b), 1);
    // The group isn't a member of its own list, so the index is -1.
    QCOMPARE(group.GetShapeIndex(&group), -1);
    QCOMPARE(group.RemoveObject(7), nullptr);
    // RemoveObject passes ownership to the caller, hence the unique_ptr. The removed shape must
    // also forget its list, and b moves up to index 0.
    std::unique_ptr<CGVDrawShape> taken(group.RemoveObject(0));
    QCOMPARE(taken.get(), a);
    QCOMPARE(a->GetObjList(), nullptr);
    group.RemoveShape(b);
    QCOMPARE(group.GetCompCount(), 0ul);
    // RemoveShape only detaches the shape, so it has to be deleted here.
    delete b;
    group.AddShape(keyed("c"));
    group.RemoveAllShapes();
    QCOMPARE(group.count(), 0ul);
}

namespace {

// Passes the record as hex text to a Python script and collects the name=value lines it prints. If
// the script fails, a warning carries its error output and the missing fields read as empty
// strings, which makes the caller's comparisons fail.
QMap<QString, QString> decode(const QByteArray& record, const QStringList& skips)
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{ QStringLiteral(GV_TEST_DATA_DIR "/fixtures/decode_group.py"),
                         QString::fromLatin1(record.toHex()) }
                + skips);
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        qWarning("decoder: %s", p.readAllStandardError().constData());
    QMap<QString, QString> fields;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        // The line is split at the first equals sign, so a value may contain further ones.
        const int eq = line.indexOf(QLatin1Char('='));
        fields.insert(line.left(eq), line.mid(eq + 1));
    }
    return fields;
}

QByteArray recordOf(CGVDrawShape& shape)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    shape.WriteData(s);
    return bytes;
}

// Two rectangles, a plain shape and a group of a plain shape and a rectangle.
CGVGroupShape* mixedGroup()
{
    auto* group = new CGVGroupShape;
    // 300 characters is more than a one-byte length could hold, so the record needs a wider length
    // for the name.
    group->SetName(QString(300, QLatin1Char('n')));
    group->SetRefPoint(GVPPoint(-7, 12));
    group->AddShape(new CGVRectShape(GVPRect(0, 0, 40, 20)));
    auto* plain = new CGVDrawShape;
    plain->NbcSetSnapRect(GVPRect(50, 0, 60, 10));
    group->AddShape(plain);
    auto* inner = new CGVGroupShape;
    inner->SetName(QStringLiteral("inner"));
    auto* deep = new CGVDrawShape;
    deep->NbcSetSnapRect(GVPRect(5, 30, 15, 45));
    inner->AddShape(deep);
    inner->AddShape(new CGVRectShape(GVPRect(20, 30, 30, 50)));
    group->AddShape(inner);
    group->AddShape(new CGVRectShape(GVPRect(-10, -5, 0, 0)));
    // The transforms come after the members are added because they are passed down: the inner
    // group takes on the same angles. An empty group turned first would leave later members
    // unturned.
    group->Rotate(GVPPoint(0, 0), 9000, 1.0, 0.0);
    group->Shear(GVPPoint(0, 0), -1500, 0.1, 0);
    return group;
}

} // namespace

void tst_GVGroupShape::recordAgainstDecoder()
{
    std::unique_ptr<CGVGroupShape> group(mixedGroup());
    auto* inner = static_cast<CGVGroupShape*>(group->GetObj(2));
    // Record sizes of the three rectangles in stream order. The nested one comes second because
    // its group is written before the last rectangle. A rectangle added to mixedGroup needs its
    // size at the matching place here.
    const QStringList skips{ QString::number(recordOf(*group->GetObj(0)).size()),
                             QString::number(recordOf(*inner->GetObj(1)).size()),
                             QString::number(recordOf(*group->GetObj(3)).size()) };
    const QByteArray record = recordOf(*group);
    const QMap<QString, QString> f = decode(record, skips);
    QCOMPARE(f.value("identifier"), QStringLiteral("1"));
    QCOMPARE(f.value("name"), QString(300, QLatin1Char('n')));
    QCOMPARE(f.value("flag"), QStringLiteral("1"));
    QCOMPARE(f.value("ref").isEmpty(), false);
    QCOMPARE(f.value("children"), QStringLiteral("4"));
    // The members' identifiers in list order: rectangle 3, plain shape 0, group 1, rectangle 3.
    QCOMPARE(f.value("kinds"), QStringLiteral("3,0,1,3"));
    QCOMPARE(f.value("angles"), QStringLiteral("9000,-1500"));
    QCOMPARE(f.value("2.name"), QStringLiteral("inner"));
    // The outer group was given a reference point and shows flag 1; the inner one was given none
    // and shows 0. The prefix "2." stands for the member at index 2.
    QCOMPARE(f.value("2.flag"), QStringLiteral("0"));
    QCOMPARE(f.value("2.kinds"), QStringLiteral("0,3"));
    QCOMPARE(f.value("2.angles"), QStringLiteral("9000,-1500"));

    // Read back into a new group, then written again: the same bytes.
    CGVGroupShape back;
    QDataStream in(record);
    back.ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // The reader must use up exactly what the writer produced. Inside a list, a byte too many or
    // too few would shift the shapes that follow.
    QVERIFY(in.atEnd());
    QCOMPARE(back.GetName(), group->GetName());
    QCOMPARE(back.GetRefPoint(), group->GetRefPoint());
    QCOMPARE(back.HasRefPoint(), 1);
    QCOMPARE(back.GetGroupRotation(), qint64(9000));
    QCOMPARE(back.GetGroupShear(), qint64(-1500));
    QCOMPARE(back.GetAllShapesCountInDepth(), 7ul);
    QCOMPARE(recordOf(back), record);
}

void tst_GVGroupShape::pageFileRoundTripIsByteExact()
{
    QTemporaryDir dir;
    const QString first = dir.filePath("first.pvg");
    const QString second = dir.filePath("second.pvg");
    {
        CGVDataModel model;
        CGVPage* page = model.AllocPage(0);
        model.InsertPage(page);
        page->InsertObject(mixedGroup());
        auto* sub = new CGVPSubGraphShape;
        sub->AddShape(new CGVRectShape(GVPRect(200, 200, 300, 260)));
        page->InsertObject(sub);
        QVERIFY(model.SaveDocument(first));
    }
    // The document is read into a second model after the first is destroyed, so nothing can be
    // carried over except through the file.
    CGVDataModel back;
    QVERIFY(back.OpenDocument(first));
    CGVPage* page = back.GetPage(0);
    QCOMPARE(page->count(), 2ul);
    QVERIFY(page->GetObj(0)->IsA(&CGVGroupShape::CreateType));
    // The sub-graph reads back as what it was.
    QVERIFY(page->GetObj(1)->IsA(&CGVPSubGraphShape::CreateType));
    QCOMPARE(static_cast<CGVGroupShape*>(page->GetObj(1))->GetCompCount(), 1ul);
    auto* g = static_cast<CGVGroupShape*>(page->GetObj(0));
    // Loading must also restore the owners: a member reaches the page through its group, and a
    // shape two levels down reaches the new model.
    QCOMPARE(g->GetObj(2)->GetPage(), page);
    QCOMPARE(static_cast<CGVGroupShape*>(g->GetObj(2))->GetObj(0)->GetModel(), &back);
    QVERIFY(back.SaveDocument(second));
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    // Equal bytes mean that loading lost or altered nothing that saving writes, without listing
    // the fields one by one.
    QCOMPARE(b.readAll(), a.readAll());
}

void tst_GVGroupShape::copyFromNonGroupChangesNothing()
{
    CGVGroupShape group;
    group.SetName(QStringLiteral("keep"));
    group.AddShape(keyed("a"));
    ColorShape other(GVPRect(100, 100, 200, 200));
    other.SetKeyId1(QStringLiteral("other"));
    // The cast picks the assignment that takes the base class, so the source's real type is only
    // known at run time. A source that isn't a group must leave even the common fields alone: the
    // key stays empty.
    group = static_cast<const CGVDrawShape&>(other);
    QCOMPARE(group.GetName(), QStringLiteral("keep"));
    QCOMPARE(group.GetKeyId1(), QString());
    QCOMPARE(group.GetCompCount(), 1ul);
}

void tst_GVGroupShape::copyTakesGroupFields()
{
    std::unique_ptr<CGVGroupShape> source(mixedGroup());
    // Set on the source so that the 0 expected in the copy means something.
    source->m_bPressed = 1;
    CGVGroupShape copy;
    copy = static_cast<const CGVDrawShape&>(*source);
    QCOMPARE(copy.GetName(), source->GetName());
    QCOMPARE(copy.GetRefPoint(), source->GetRefPoint());
    QCOMPARE(copy.HasRefPoint(), 1);
    QCOMPARE(copy.GetGroupRotation(), source->GetGroupRotation());
    QCOMPARE(copy.GetGroupShear(), source->GetGroupShear());
    QCOMPARE(copy.GetAllShapesCountInDepth(), source->GetAllShapesCountInDepth());
    QVERIFY(copy.GetObj(0) != source->GetObj(0));
    // Button state is not copied.
    QCOMPARE(copy.m_bPressed, 0);
}

void tst_GVGroupShape::factoryBuildsGroups_data()
{
    QTest::addColumn<int>("identifier");
    QTest::addColumn<QString>("baseName");
    QTest::newRow("group") << 1 << "group";
    QTest::newRow("sub-graph") << 170 << "subgraph";
}

void tst_GVGroupShape::factoryBuildsGroups()
{
    QFETCH(int, identifier);
    QFETCH(QString, baseName);
    // The factory gets neither page nor model, and the caller owns the result. The sub-graph
    // passes the group type check as well, so the identifier and base name tell the two apart.
    std::unique_ptr<CGVDrawShape> shape(PVDraw()->MakeNewObject(100, quint16(identifier), nullptr, nullptr));
    QVERIFY(shape);
    QVERIFY(shape->IsA(&CGVGroupShape::CreateType));
    QCOMPARE(int(shape->GetObjIdentifier()), identifier);
    QCOMPARE(shape->GetBaseName(), baseName);
}

void tst_GVGroupShape::contourOfGroupConvertsEachMember()
{
    CGVDataModel model;
    CGVGroupShape group;
    group.AddShape(keyed("a", GVPRect(0, 0, 10, 10)));
    auto* inner = new CGVGroupShape;
    inner->AddShape(new CGVRectShape(GVPRect(20, 0, 30, 10)));
    group.AddShape(inner);
    group.AddShape(new CGVRectShape(GVPRect(40, 0, 50, 10)));
    // The model is set once the members are in place, and the converted group must carry the same
    // one.
    group.SetModel(&model);
    std::unique_ptr<CGVDrawShape> converted(group.ConvertToContourObj(&group, 0));
    QVERIFY(converted);
    QVERIFY(converted->IsA(&CGVGroupShape::CreateType));
    auto* g = static_cast<CGVGroupShape*>(converted.get());
    // Conversion goes member by member and keeps the tree: three members at the top, with the
    // inner group still a group of one. The last rectangle keeps its snap rect.
    QCOMPARE(g->GetCompCount(), 3ul);
    QVERIFY(g->GetObj(1)->IsA(&CGVGroupShape::CreateType));
    QCOMPARE(static_cast<CGVGroupShape*>(g->GetObj(1))->GetCompCount(), 1ul);
    QCOMPARE(g->GetObj(2)->GetSnapRect(), GVPRect(40, 0, 50, 10));
    QCOMPARE(g->GetModel(), &model);
}

QTEST_MAIN(tst_GVGroupShape)
#include "tst_gvgroupshape.moc"
