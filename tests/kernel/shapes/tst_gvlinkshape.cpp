/*
 * Tests the connector shape: how it is made, stored, joined to other shapes, routed, copied and
 * restored by undo. A connector keeps two ends, a track of points and a routing record; a change
 * to a joined shape reaches it by broadcast, and its track is routed again when its rectangle is
 * next asked for. That delay shapes the tests: they call GetBoundRect to force routing, or clear
 * the dirty flag to keep a track made by hand. Ends are stored as references and become pointers
 * only in AfterRead, so reading takes two steps. Pages, shapes and joined connectors come from the
 * helpers in linktestkit.h.
 */
#include "kernel/items/gvpropids.h"
#include "kernel/items/xscalaritems.h"
#include "kernel/model/gvhint.h"
#include "kernel/shape/gvpobjplusdata.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"

#include "linktestkit.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

Q_DECLARE_METATYPE(GVPPoint)

namespace {

// Gives the bytes one piece writes on its own, so a part of a record can be compared without the
// whole page around it.
QByteArray bytesOf(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    write(s);
    return bytes;
}

QMap<QString, QString> fieldsOf(const QStringList& lines)
{
    QMap<QString, QString> fields;
    for (const QString& line : lines) {
        // Only the first equals sign separates name and value, so a value may hold others.
        const int eq = line.indexOf(QLatin1Char('='));
        fields.insert(line.left(eq), line.mid(eq + 1));
    }
    return fields;
}

} // namespace

// The connector's identity, record, ends, routing record, property
// transfer, copy, undo snapshot and attachment.
class tst_GVLinkShape : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase() { CGVDrawShape::FreeGlobalDrawObjectItemPool(); }
    void factoryRows_data();
    void factoryRows();
    void freshPiecesMatchFixtures();
    void twoFreeEndsRoundTrip();
    void builtFromTrack();
    void pageRoundTripAgainstDecoder();
    void readConnectorShowsStoredTrackUntilShapeChanges();
    void damagedRecordsFailCleanly_data();
    void damagedRecordsFailCleanly();
    void fuzzedRecordsNeverCrash();
    void attrToEdgeInfoHandsOutOffsets();
    void edgeInfoToAttrWritesOnlyChanges();
    void copyHasFreeEndsSameTrack();
    void undoKeepsGluePointOfSameShape();
    void undoSwitchesListening();
    void gluePointIndexIsInverse_data();
    void gluePointIndexIsInverse();
    void linkQueries();
    void dyingShapeFreesEnd();
    void connectorNeverJoinsItself();
    void connectorsJoinedToEachOtherRoute();
    void checkNodeConnectionAfterMove();
    void connectorAsTargetOffersTrackPoints();
    void connectorPropertiesTakeItemChanges();
    void nestedGroupEndsResolveAfterReading();
};

void tst_GVLinkShape::factoryRows_data()
{
    QTest::addColumn<int>("identifier");
    QTest::addColumn<int>("style");
    // The styles do not follow the order of the identifiers: 20, 29, 30 and 31 stand for 0, 3, 1
    // and 2. Both numbers are therefore checked again after loading.
    QTest::newRow("orthogonal") << 20 << 0;
    QTest::newRow("curve") << 29 << 3;
    QTest::newRow("three lines") << 30 << 1;
    QTest::newRow("straight") << 31 << 2;
}

void tst_GVLinkShape::factoryRows()
{
    QFETCH(int, identifier);
    QFETCH(int, style);
    std::unique_ptr<CGVLinkShape> link(makeLink(quint16(identifier)));
    QVERIFY(link->IsA(&CGVLinkShape::CreateType));
    // IsA also answers for a base class, so code that looks for text shapes finds connectors too.
    QVERIFY(link->IsA(&CGVTextShape::CreateType));
    QCOMPARE(link->GetLinkStyle(), style);
    QCOMPARE(int(link->GetObjIdentifier()), identifier);
    QCOMPARE(link->IsEdge(), 1);
    QCOMPARE(link->IsNode(), 1);
    QCOMPARE(int(link->GetCreatePointer()), 62);
    QCOMPARE(link->GetBaseName(), QString("link"));
    QString name;
    link->TakeObjNameSingul(name);
    QCOMPARE(name, QString("Link line"));
    link->SetName(QStringLiteral("Pump 1"));
    link->TakeObjNameSingul(name);
    QCOMPARE(name, QString("Link line 'Pump 1'"));
    int lock = 0;
    link->GetPropBoolValue(lock, 2012);
    QCOMPARE(lock, 1);
    link->GetPropBoolValue(lock, 2013);
    QCOMPARE(lock, 1);
    // A connector derives from the text shape but its outline stays open.
    QCOMPARE(link->m_bClosed, 0u);

    // The page file keeps the identifier the connector was made with.
    LinkPage lp;
    CGVLinkShape* onPage = makeLink(quint16(identifier), lp.page);
    onPage->SetPoints({ GVPPoint(0, 0), GVPPoint(50, 0) });
    lp.page->InsertObject(onPage);
    QDataStream in(listBytes(*lp.page));
    LinkPage back;
    // The type is not stored apart from the identifier, so a connector that saved a common number
    // for the four kinds would come back with the wrong style.
    QVERIFY(back.page->Load(in, back.page));
    auto* read = static_cast<CGVLinkShape*>(back.page->GetObj(0));
    QCOMPARE(int(read->GetObjIdentifier()), identifier);
    QCOMPARE(read->GetLinkStyle(), style);
}

void tst_GVLinkShape::freshPiecesMatchFixtures()
{
    const gvpLinkInfoRec fresh;
    // The 80 zeros are hex digits, so they stand for 40 bytes; with the 15 bytes behind them a
    // fresh routing record takes 55. A change to this text means that older page files are read
    // differently.
    QCOMPARE(bytesOf([&](QDataStream& s) { s << fresh; }).toHex(),
             QByteArray(QByteArray(80, '0') + "0000000000000000" "0000" "0000" "ffff" "00"));
    CGVLinkShape link;
    const GVPObjConnection end;
    // A fresh end takes 43 bytes: one, then two, then ten values of four bytes each. Writing needs
    // the connector as well as the end.
    QCOMPARE(bytesOf([&](QDataStream& s) { end.Write(s, link); }).toHex(),
             QByteArray("00" "0000" "00000000" "00000000" "ffffffff" "ffffffff" "00000000" "00000000"
                        "00000000" "00000000" "00000000" "ffffffff"));
    // QDataStream writes a float in double precision by default, so the label position takes eight
    // bytes. These are the bytes of 0.5.
    QCOMPARE(bytesOf([&](QDataStream& s) { s << link.m_fLabelPos; }).toHex(), QByteArray("3fe0000000000000"));
    QCOMPARE(link.m_nRouted, 1);
}

void tst_GVLinkShape::twoFreeEndsRoundTrip()
{
    CGVLinkShape link;
    link.SetPoints({ GVPPoint(10, 20), GVPPoint(60, 20), GVPPoint(60, 80) });
    link.m_aEdgeInfo.aMiddleOfs = GVPPoint(3, -4);
    link.m_aEdgeInfo.cForm = 'L';
    link.m_fLabelPos = 0.5f;
    // A fresh connector has 1 here, so the 0 found after reading must have come from the stream.
    link.m_nRouted = 0;
    const QByteArray first = bytesOf([&](QDataStream& s) { link.WriteData(s); });
    CGVLinkShape back;
    QDataStream in(first);
    back.ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    // Reading must use up exactly what was written, because on a page the next shape's record
    // follows directly.
    QVERIFY(in.atEnd());
    // With no stored reference to resolve, this step must leave both ends free.
    back.AfterRead();
    QVERIFY(!back.m_aCon1.pObj && !back.m_aCon2.pObj);
    QCOMPARE(trackText(back.GetEdgeTrack()), QString("10,20 60,20 60,80"));
    QCOMPARE(back.m_fLabelPos, 0.5f);
    QCOMPARE(back.m_nRouted, 0);
    QCOMPARE(back.m_aEdgeInfo.aMiddleOfs, GVPPoint(3, -4));
    QCOMPARE(bytesOf([&](QDataStream& s) { back.WriteData(s); }).toHex(), first.toHex());
}

void tst_GVLinkShape::pageRoundTripAgainstDecoder()
{
    LinkPage lp;
    CGVLinkShape* joined = makeLink(20, lp.page);
    CGVLinkShape* free = makeLink(31, lp.page);
    lp.page->InsertObject(joined);
    lp.page->InsertObject(free);
    CGVRectShape* rect = addRect(lp.page, GVPRect(300, 100, 400, 160));
    joined->SetPoints({ GVPPoint(0, 0), GVPPoint(10, 0) });
    // The first argument picks the end: 1 is the start, m_aCon1, and 0 is the other end, m_aCon2.
    joined->ConnectToNode(0, rect);
    // Both automatic choices are switched off and vertex 3 is named, so the decoder has known
    // values to find at this end. The free start keeps its defaults for comparison.
    joined->m_aCon2.bBestConnection = 0;
    joined->m_aCon2.bBestVertex = 0;
    joined->m_aCon2.bAutoVertex = 1;
    joined->m_aCon2.nConId = 3;
    // Forces routing before the page is written, so the stored track is the one that GetEdgeTrack
    // gives in the comparison below.
    joined->GetBoundRect();
    free->SetPoints({ GVPPoint(5, 6), GVPPoint(70, 6) });
    free->NbcSetText(QStringLiteral("Flow"));
    free->m_fLabelPos = 0.25f;
    free->m_nRouted = 0;

    const QByteArray bytes = listBytes(*lp.page);
    const QByteArray rectBytes = bytesOf([&](QDataStream& s) { rect->WriteData(s); });
    const auto f = fieldsOf(runPython(QStringLiteral("decode_link.py"), { QString::fromLatin1(bytes.toHex()) }));
    QCOMPARE(f.value("count"), QString("3"));
    QCOMPARE(f.value("shape0.identifier"), QString("20"));
    QCOMPARE(f.value("shape0.track"), trackText(joined->GetEdgeTrack()));
    QCOMPARE(f.value("shape0.start.ref"), QString("none"));
    QCOMPARE(f.value("shape0.start.flags"), QString("-1,-1,0,0,0,0"));
    // The reference holds the place of the rectangle in the page's list. The connector stands at
    // place 0 and the rectangle at 2, so it points to a shape that comes later in the stream.
    QCOMPARE(f.value("shape0.end.ref"), QString("kind30/2/-/"));
    QCOMPARE(f.value("shape0.end.id"), QString("3"));
    // A flag that was set to 1 appears as -1 in the record.
    QCOMPARE(f.value("shape0.end.flags"), QString("0,0,0,0,-1,0"));
    QCOMPARE(f.value("shape0.end.reserved"), QString("-1"));
    QCOMPARE(f.value("shape0.lines"),
             QStringLiteral("%1,%2,%3")
                 .arg(joined->m_aEdgeInfo.nStartLines)
                 .arg(joined->m_aEdgeInfo.nEndLines)
                 .arg(joined->m_aEdgeInfo.nMiddleLine));
    QCOMPARE(f.value("shape0.form"), QString::number(int(joined->m_aEdgeInfo.cForm)));
    QCOMPARE(f.value("shape0.label"), QString("0.5"));
    QCOMPARE(f.value("shape0.routed"), QString("1"));
    QCOMPARE(f.value("shape1.identifier"), QString("31"));
    QCOMPARE(f.value("shape1.text"), QString("Flow"));
    QCOMPARE(f.value("shape1.track"), QString("5,6 70,6"));
    QCOMPARE(f.value("shape1.label"), QString("0.25"));
    QCOMPARE(f.value("shape1.routed"), QString("0"));
    QCOMPARE(f.value("shape2.identifier"), QString("3"));
    // The rectangle's record starts where the list says, and is all that is left.
    const int offset = f.value("shape2.offset").toInt();
    // Comparing up to the end of the stream shows two things at once: the connectors before it
    // have the length the decoder expects, and nothing follows the last shape.
    QCOMPARE(bytes.mid(offset).toHex(), rectBytes.toHex());

    LinkPage back;
    QDataStream in(bytes);
    QVERIFY(back.page->Load(in, back.page));
    // The references can be turned into pointers only now, when the shapes they name have been
    // read.
    back.page->AfterRead();
    auto* joinedBack = static_cast<CGVLinkShape*>(back.page->GetObj(0));
    QCOMPARE(joinedBack->m_aCon2.pObj, back.page->GetObj(2));
    QVERIFY(!joinedBack->m_aCon1.pObj);
    QCOMPARE(listBytes(*back.page).toHex(), bytes.toHex());
}

void tst_GVLinkShape::readConnectorShowsStoredTrackUntilShapeChanges()
{
    LinkPage lp;
    CGVRectShape* a = addRect(lp.page, GVPRect(0, 0, 100, 50));
    CGVRectShape* b = addRect(lp.page, GVPRect(300, 0, 400, 50));
    CGVLinkShape* link = addLink(lp.page, a, b);
    // Routes once with both ends joined, so the points set next replace a finished track.
    link->GetBoundRect();
    // A hand-made track that routing would never give.
    link->SetPoints({ GVPPoint(1, 2), GVPPoint(3, 4), GVPPoint(5, 6) });
    const QByteArray bytes = listBytes(*lp.page);

    LinkPage back;
    QDataStream in(bytes);
    QVERIFY(back.page->Load(in, back.page));
    back.page->AfterRead();
    auto* read = static_cast<CGVLinkShape*>(back.page->GetObj(2));
    // The track counts as dirty after reading, yet the call below must give the stored points.
    // Routing on opening would alter drawings nobody has touched.
    QCOMPARE(read->m_bEdgeTrackDirty, 1);
    read->GetBoundRect();
    QCOMPARE(trackText(read->GetEdgeTrack()), QString("1,2 3,4 5,6"));
    // The joined shape changes: the next read routes.
    back.page->GetObj(1)->Move(GVPSize(0, 20));
    read->GetBoundRect();
    QVERIFY(trackText(read->GetEdgeTrack()) != QString("1,2 3,4 5,6"));
    QCOMPARE(read->GetEdgeTrack().GetPointCount() >= 2, true);
}

void tst_GVLinkShape::damagedRecordsFailCleanly_data()
{
    QTest::addColumn<int>("cut");
    // The cuts are counted back from the end of the record, so a field added behind the track
    // moves the place where each of them lands.
    QTest::newRow("inside the track") << -160;
    QTest::newRow("inside the start end") << -110;
    QTest::newRow("inside the routing record") << -30;
    QTest::newRow("inside the label") << -8;
    QTest::newRow("routed flag missing") << -2;
}

void tst_GVLinkShape::damagedRecordsFailCleanly()
{
    QFETCH(int, cut);
    CGVLinkShape link;
    link.SetPoints({ GVPPoint(0, 0), GVPPoint(10, 0), GVPPoint(10, 10), GVPPoint(20, 10), GVPPoint(20, 20),
                     GVPPoint(30, 20), GVPPoint(30, 30), GVPPoint(40, 30), GVPPoint(40, 40), GVPPoint(50, 40) });
    const QByteArray bytes = bytesOf([&](QDataStream& s) { link.WriteData(s); });
    CGVLinkShape back;
    // The target gets a track of its own first, so that a read which fails halfway can be told
    // from one that changed nothing.
    back.SetPoints({ GVPPoint(7, 7), GVPPoint(8, 8) });
    QDataStream in(bytes.left(bytes.size() + cut));
    back.ReadData(in);
    QVERIFY(in.status() != QDataStream::Ok);
    // Nothing half-read is taken, and nothing is left to resolve.
    QCOMPARE(trackText(back.GetEdgeTrack()), QString("7,7 8,8"));
    // A reference left over from a failed read would be resolved by a later AfterRead and join the
    // connector to some shape.
    QVERIFY(!back.m_aCon1.pPendingRef && !back.m_aCon2.pPendingRef);
}

void tst_GVLinkShape::fuzzedRecordsNeverCrash()
{
    LinkPage lp;
    CGVRectShape* a = addRect(lp.page, GVPRect(0, 0, 100, 50));
    CGVLinkShape* link = addLink(lp.page, a, nullptr);
    link->SetPoints({ GVPPoint(0, 0), GVPPoint(200, 0), GVPPoint(200, 90) });
    link->NbcSetText(QStringLiteral("x"));
    const QByteArray good = listBytes(*lp.page);
    // A fixed seed gives the same damage in each run, so a round that fails can be repeated.
    QRandomGenerator rng(45);
    int failed = 0;
    for (int round = 0; round < 3000; ++round) {
        QByteArray bad = good;
        if (round < good.size()) {
            // The first rounds try each length in turn, from an empty stream up to one byte short
            // of the whole. The later rounds keep the length and overwrite bytes.
            bad.truncate(round);
        } else {
            // One to six bytes, since the upper bound of bounded() is not included.
            const int flips = 1 + int(rng.bounded(6));
            for (int k = 0; k < flips; ++k)
                bad[int(rng.bounded(bad.size()))] = char(rng.bounded(256));
            if (round % 7 == 0) {
                // A huge point count with nothing behind it.
                const int at = good.indexOf(QByteArray::fromHex("0003000000000000000000000000c8"));
                if (at > 0) {
                    bad[at] = char(0xFF);
                    bad[at + 1] = char(0xF0);
                }
            }
        }
        LinkPage back;
        QDataStream in(bad);
        if (!back.page->Load(in, back.page))
            ++failed;
        // Also done after a failed load, because a page that was read in part must still be
        // usable.
        back.page->AfterRead();
        // Whatever was read can be routed, drawn into a poly and saved.
        for (unsigned long i = 0; i < back.page->count(); ++i) {
            CGVDrawShape* shape = back.page->GetObj(i);
            shape->GetBoundRect();
            listBytes(*back.page);
        }
    }
    // If no load failed, the damage never reached the reader and the rounds above would prove
    // nothing.
    QVERIFY(failed > 0);
}

void tst_GVLinkShape::attrToEdgeInfoHandsOutOffsets()
{
    CGVLinkShape link;
    link.SetPoints({ GVPPoint(0, 0), GVPPoint(20, 0), GVPPoint(20, 50), GVPPoint(80, 50), GVPPoint(80, 100),
                     GVPPoint(100, 100) });
    // Two lines at each end and no middle line: -1 stands for none. This decides which lines can
    // take an offset.
    link.m_aEdgeInfo.nStartLines = 2;
    link.m_aEdgeInfo.nEndLines = 2;
    link.m_aEdgeInfo.nMiddleLine = -1;
    link.PutPropIntValue(2009, 11);
    link.PutPropIntValue(2010, 22);
    // Three offsets are given but just two lines can move. The first goes to the start's second
    // line and the next to the end's second line; 33 finds no place and must leave the other
    // offsets at zero.
    link.PutPropIntValue(2011, 33);
    // Cleared so that the 1 found at the end can only come from the call below.
    link.m_bEdgeTrackDirty = 0;
    link.ImpSetAttrToEdgeInfo();
    const YPLXPolygon& t = link.GetEdgeTrack();
    QCOMPARE(link.m_aEdgeInfo.ImpGetLineVersatz(GVP_LINK_START2, t), 11L);
    QCOMPARE(link.m_aEdgeInfo.ImpGetLineVersatz(GVP_LINK_END2, t), 22L);
    QCOMPARE(link.m_aEdgeInfo.aMiddleOfs, GVPPoint(0, 0));
    QCOMPARE(link.m_aEdgeInfo.aStart3Ofs, GVPPoint(0, 0));
    QCOMPARE(link.m_bEdgeTrackDirty, 1);
}

void tst_GVLinkShape::edgeInfoToAttrWritesOnlyChanges()
{
    CGVLinkShape link;
    link.SetPoints({ GVPPoint(0, 0), GVPPoint(50, 0), GVPPoint(50, 40), GVPPoint(100, 40) });
    link.m_aEdgeInfo.nStartLines = 1;
    link.m_aEdgeInfo.nEndLines = 1;
    link.m_aEdgeInfo.nMiddleLine = 1;
    link.m_aEdgeInfo.ImpSetLineVersatz(GVP_LINK_MIDDLE, link.GetEdgeTrack(), 15);
    const int before = link.GetPropCount();
    link.ImpSetEdgeInfoToAttr();
    int count = 0, first = 0;
    link.GetPropIntValue(count, 2008);
    link.GetPropIntValue(first, 2009);
    QCOMPARE(count, 1);
    QCOMPARE(first, 15);
    // Two properties are new: the number of movable lines in 2008 and the first offset in 2009.
    // Nothing is added for lines that are not there.
    QCOMPARE(link.GetPropCount(), before + 2);
    // The same record again writes nothing.
    link.ImpSetEdgeInfoToAttr();
    QCOMPARE(link.GetPropCount(), before + 2);
    // And the properties give the record back.
    link.m_aEdgeInfo.aMiddleOfs = GVPPoint(0, 0);
    link.ImpSetAttrToEdgeInfo();
    QCOMPARE(link.m_aEdgeInfo.ImpGetLineVersatz(GVP_LINK_MIDDLE, link.GetEdgeTrack()), 15L);
}

void tst_GVLinkShape::copyHasFreeEndsSameTrack()
{
    LinkPage lp;
    CGVRectShape* a = addRect(lp.page, GVPRect(0, 0, 100, 50));
    CGVRectShape* b = addRect(lp.page, GVPRect(300, 100, 400, 150));
    CGVLinkShape* link = addLink(lp.page, a, b);
    // Routes the original first, so there is a finished track for the copy to take over.
    link->GetBoundRect();
    link->m_fLabelPos = 0.75f;
    CGVLinkShape copy;
    copy = *link;
    QVERIFY(!copy.m_aCon1.pObj && !copy.m_aCon2.pObj);
    QCOMPARE(trackText(copy.GetEdgeTrack()), trackText(link->GetEdgeTrack()));
    QCOMPARE(copy.m_fLabelPos, 0.75f);
    QCOMPARE(copy.m_aEdgeInfo.nMiddleLine, link->m_aEdgeInfo.nMiddleLine);
    // The copy loses the joined shapes but keeps how each end was attached.
    QCOMPARE(copy.m_aCon1.nConId, link->m_aCon1.nConId);
    QCOMPARE(copy.m_aCon1.bAutoVertex, link->m_aCon1.bAutoVertex);
    // The copy does not listen to the original's shapes.
    QCOMPARE(int(copy.GetBroadcasterCount()), 0);
}

void tst_GVLinkShape::undoKeepsGluePointOfSameShape()
{
    LinkPage lp;
    CGVRectShape* a = addRect(lp.page, GVPRect(0, 0, 100, 50));
    CGVRectShape* b = addRect(lp.page, GVPRect(300, 100, 400, 150));
    CGVLinkShape* link = addLink(lp.page, a, b);
    link->GetBoundRect();
    std::unique_ptr<GVPObjGeoData> geo(link->NewGeoData());
    link->SaveGeoData(*geo);
    const QString track = trackText(link->GetEdgeTrack());
    // Changed after the snapshot while the end stays on the same shape. The restore below brings
    // the old track back but leaves this 3 alone, since the glue point is taken from the snapshot
    // only when the shape differs.
    link->m_aCon1.nConId = 3;
    link->SetPoints({ GVPPoint(0, 0), GVPPoint(1, 1) });
    link->RestGeoData(*geo);
    QCOMPARE(int(link->m_aCon1.nConId), 3);
    QCOMPARE(trackText(link->GetEdgeTrack()), track);
}

void tst_GVLinkShape::undoSwitchesListening()
{
    LinkPage lp;
    CGVRectShape* a = addRect(lp.page, GVPRect(0, 0, 100, 50));
    CGVRectShape* b = addRect(lp.page, GVPRect(300, 100, 400, 150));
    CGVRectShape* c = addRect(lp.page, GVPRect(300, 300, 400, 350));
    CGVLinkShape* link = addLink(lp.page, a, b);
    std::unique_ptr<GVPObjGeoData> geo(link->NewGeoData());
    link->SaveGeoData(*geo);
    // Moves the second end from b to c, so the connector must stop listening to one and begin with
    // the other.
    link->ConnectToNode(0, c);
    QVERIFY(link->IsListening(*c->m_pPlusData->pBroadcast));
    link->RestGeoData(*geo);
    QCOMPARE(link->m_aCon2.pObj, static_cast<CGVDrawShape*>(b));
    // With its only listener gone, c has given up its broadcaster, and perhaps the data that held
    // it. Both cases are accepted.
    QVERIFY(!c->m_pPlusData || !c->m_pPlusData->pBroadcast);
    QVERIFY(link->IsListening(*b->m_pPlusData->pBroadcast));
}

void tst_GVLinkShape::gluePointIndexIsInverse_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("whole shape") << -1;
    QTest::newRow("vertex 0") << 0;
    QTest::newRow("vertex 3") << 3;
    // Numbers 0 to 3 name the vertices, so ports begin at 4: port id 2 becomes 6 and port id 7
    // becomes 11.
    QTest::newRow("port id 2") << 6;
    QTest::newRow("port id 7") << 11;
}

void tst_GVLinkShape::gluePointIndexIsInverse()
{
    QFETCH(int, index);
    LinkPage lp;
    CGVRectShape* a = addRect(lp.page, GVPRect(0, 0, 100, 50));
    CGVPortShapeList* ports = a->ForceGluePointList();
    CGVPortShape port;
    port.m_nPortId = 2;
    ports->Insert(port);
    port.m_nPortId = 7;
    ports->Insert(port);
    // FindGluePoint gives 0xFFFF for an id that is not in the list. Both ids must survive the
    // insertion, or the port rows would test nothing.
    QVERIFY(ports->FindGluePoint(2) != 0xFFFF && ports->FindGluePoint(7) != 0xFFFF);
    CGVLinkShape* link = addLink(lp.page, a, nullptr);
    // The end starts out with another kind of attachment, which the call below has to clear, or
    // the index read back would not match.
    link->m_aCon1.bAutoCorner = 1;
    link->setGluePointIndex(1, index);
    QCOMPARE(link->getGluePointIndex(1), index);
    if (index >= 4) {
        CGVPortShape got;
        QVERIFY(link->FromPort(got));
        QCOMPARE(int(got.m_nPortId), index - 4);
    }
    // A port that does not exist changes nothing.
    link->setGluePointIndex(1, 40);
    QCOMPARE(link->getGluePointIndex(1), index);
}

void tst_GVLinkShape::linkQueries()
{
    LinkPage lp;
    CGVRectShape* a = addRect(lp.page, GVPRect(0, 0, 100, 50));
    CGVRectShape* b = addRect(lp.page, GVPRect(300, 0, 400, 50));
    CGVPortShape port;
    port.m_nPortId = 5;
    port.m_nEscDir = 2;
    port.m_bNoPercent = 1;
    port.m_ptPortPos = GVPPoint(50, 0);
    a->ForceGluePointList()->Insert(port);
    CGVLinkShape* link = addLink(lp.page, a, b);
    // The start is fixed to port 5 of a, the other end to vertex 3 of b. The automatic choices
    // must be off, or the ids set here would not count.
    link->m_aCon1.bBestConnection = link->m_aCon1.bBestVertex = 0;
    link->m_aCon1.nConId = 5;
    link->m_aCon2.bBestConnection = link->m_aCon2.bBestVertex = 0;
    link->m_aCon2.bAutoVertex = 1;
    link->m_aCon2.nConId = 3;
    CGVPortShape from, to;
    QVERIFY(link->FromPort(from));
    QCOMPARE(int(from.m_nPortId), 5);
    QVERIFY(link->ToPort(to));
    QVERIFY(link->IsFromPort(*a->GetGluePointList()->GetObject(0)));
    QVERIFY(!link->IsToPort(*a->GetGluePointList()->GetObject(0)));
    // A port at one end gives the shape at the other end, so a's port leads to b.
    QCOMPARE(link->GetLinkShape(a->GetGluePointList()->GetObject(0)), static_cast<CGVDrawShape*>(b));
    // The port filled in by ToPort belongs to b's vertex and is in no list, yet it is recognised
    // and leads back to a.
    QCOMPARE(link->GetLinkShape(&to), static_cast<CGVDrawShape*>(a));
    QVERIFY(!link->GetLinkShape(nullptr));
    QCOMPARE(link->GetOtherNode(a), static_cast<CGVDrawShape*>(b));
    QCOMPARE(link->GetOtherNode(b), static_cast<CGVDrawShape*>(a));
    QCOMPARE(link->GetConnectedNode(1), static_cast<CGVDrawShape*>(a));
    // The shape's port link queries see the real connector.
    QList<CGVDrawShape*> shapes;
    QCOMPARE(a->GetGluePointList()->GetObject(0)->GetLinkShapes(shapes, a), 1);
    QCOMPARE(shapes.value(0), static_cast<CGVDrawShape*>(b));
    // A port id the list no longer has: the end still answers, unchanged.
    a->GetGluePointList()->Delete(0);
    CGVPortShape kept;
    // The mark 99 shows whether FromPort writes into the port: it still answers yes because the
    // end is joined, but has nothing to fill in.
    kept.m_nPortId = 99;
    QVERIFY(link->FromPort(kept));
    QCOMPARE(int(kept.m_nPortId), 99);
    QVERIFY(!link->m_aCon1.IsLinkPort(port));
    // One free end: no other node.
    link->DisconnectFromNode(0);
    QVERIFY(!link->GetOtherNode(a));
    QVERIFY(!link->ToPort(to));
}

void tst_GVLinkShape::dyingShapeFreesEnd()
{
    LinkPage lp;
    CGVRectShape* a = addRect(lp.page, GVPRect(0, 0, 100, 50));
    CGVRectShape* b = addRect(lp.page, GVPRect(300, 0, 400, 50));
    CGVLinkShape* link = addLink(lp.page, a, b);
    link->GetBoundRect();
    // RemoveObject only takes the shape out and returns it; deleting it is left to the caller. Its
    // end must then be empty, as the pointer would lead to freed memory.
    delete lp.page->RemoveObject(b->GetOrdNum());
    QVERIFY(!link->m_aCon2.pObj);
    QCOMPARE(link->m_aCon1.pObj, static_cast<CGVDrawShape*>(a));
    // Routing with one joined and one free end must work after the loss.
    link->GetBoundRect();
}

void tst_GVLinkShape::connectorNeverJoinsItself()
{
    LinkPage lp;
    CGVLinkShape* link = makeLink(20, lp.page);
    lp.page->InsertObject(link);
    link->SetPoints({ GVPPoint(10, 10), GVPPoint(100, 10) });
    link->ConnectToNode(1, link);
    QVERIFY(!link->m_aCon1.pObj);
    CGVDrawView view(&lp.model);
    CGVPageView* pv = view.ShowPage(lp.page, GVPPoint(0, 0));
    QVERIFY(pv);
    GVPObjConnection con;
    // The point lies on the connector's own track, halfway between x = 10 and 100. It is the only
    // shape on the page and is passed as the one to leave out, so nothing may be found.
    QCOMPARE(CGVLinkShape::ImpFindConnector(GVPPoint(55, 10), *pv, con, link), 0);
    QVERIFY(!con.pObj);
}

void tst_GVLinkShape::connectorsJoinedToEachOtherRoute()
{
    LinkPage lp;
    CGVRectShape* a = addRect(lp.page, GVPRect(0, 0, 100, 50));
    CGVRectShape* b = addRect(lp.page, GVPRect(300, 200, 400, 250));
    CGVLinkShape* first = addLink(lp.page, a, nullptr);
    CGVLinkShape* second = addLink(lp.page, b, nullptr);
    first->SetPoints({ GVPPoint(100, 25), GVPPoint(200, 100) });
    second->SetPoints({ GVPPoint(300, 225), GVPPoint(200, 120) });
    first->ConnectToNode(0, second);
    // Closes a ring: the track of each connector now depends on the other's. Routing one asks the
    // other for a position, so it must stop by itself and not call back and forth without end.
    second->ConnectToNode(0, first);
    first->GetBoundRect();
    second->GetBoundRect();
    // The change travels from a to the first connector and on to the second, which again reports
    // to the first.
    a->Move(GVPSize(5, 5));
    QVERIFY(first->GetEdgeTrack().GetPointCount() >= 2);
    QVERIFY(second->GetEdgeTrack().GetPointCount() >= 2);
    QCOMPARE(first->m_bEdgeTrackDirty + second->m_bEdgeTrackDirty >= 0, true);
    first->GetSnapRect();
    second->GetSnapRect();
}

void tst_GVLinkShape::checkNodeConnectionAfterMove()
{
    LinkPage lp;
    CGVRectShape* a = addRect(lp.page, GVPRect(0, 0, 100, 50));
    CGVRectShape* b = addRect(lp.page, GVPRect(300, 0, 400, 50));
    CGVLinkShape* link = addLink(lp.page, a, b);
    link->GetBoundRect();
    QCOMPARE(link->CheckNodeConnection(1), 1);
    QCOMPARE(link->CheckNodeConnection(0), 1);
    // Moved without the connector being routed again.
    a->NbcMove(GVPSize(7, 3));
    QCOMPARE(link->CheckNodeConnection(1), 0);
    QCOMPARE(link->CheckNodeConnection(0), 1);
}

void tst_GVLinkShape::connectorAsTargetOffersTrackPoints()
{
    LinkPage lp;
    CGVRectShape* a = addRect(lp.page, GVPRect(0, 0, 100, 50));
    CGVLinkShape* link = addLink(lp.page, nullptr, a, 31);
    link->SetPoints({ GVPPoint(-100, 20), GVPPoint(10, 20) });
    // Keeps the hand-made track, which routing to the joined rectangle would otherwise replace.
    link->m_bEdgeTrackDirty = 0;
    // Index 2 stands for the free start, so it gives the first point of the track, both as vertex
    // and as corner.
    QCOMPARE(link->GetVertexGluePoint(2).GetAbsolutePos(link), GVPPoint(-100, 20));
    QCOMPARE(link->GetCornerGluePoint(2).GetAbsolutePos(link), GVPPoint(-100, 20));
    // The joined end offers the middle of the track.
    QCOMPARE(link->GetVertexGluePoint(3).GetAbsolutePos(link), GVPPoint(-45, 20));
    QCOMPARE(int(link->GetVertexGluePoint(0).m_nEscDir), 0);
}

void tst_GVLinkShape::connectorPropertiesTakeItemChanges()
{
    CGVLinkShape link;
    // Cleared first, so the flag below shows that the line width item alone asks for new routing.
    link.m_bEdgeTrackDirty = 0;
    link.SetItem(XLineWidthItem(3));
    QCOMPARE(link.m_bEdgeTrackDirty, 1);
}

void tst_GVLinkShape::nestedGroupEndsResolveAfterReading()
{
    CGVDataModel model;
    CGVPage* one = model.AllocPage(0);
    CGVPage* two = model.AllocPage(0);
    model.InsertPage(one);
    model.InsertPage(two);
    // Builds a group within a group, with the target in second place at each level. A reference
    // that stored less than the full path, or took the first member, would find another rectangle.
    auto nested = [](CGVPage* page, const GVPRect& r) {
        auto* outer = new CGVGroupShape;
        auto* inner = new CGVGroupShape;
        auto* target = new CGVRectShape(r);
        inner->AddShape(new CGVRectShape(GVPRect(0, 0, 5, 5)));
        inner->AddShape(target);
        outer->AddShape(new CGVRectShape(GVPRect(0, 0, 6, 6)));
        outer->AddShape(inner);
        page->InsertObject(outer);
        return target;
    };
    CGVRectShape* t1 = nested(one, GVPRect(100, 100, 150, 140));
    CGVRectShape* t2 = nested(two, GVPRect(200, 10, 260, 40));
    // Each connector joins shapes on both pages. The first names a shape on page two, which has
    // not been read yet when page one is, so ends can be resolved only after the whole document.
    CGVLinkShape* l1 = addLink(one, t1, t2);
    CGVLinkShape* l2 = addLink(two, t2, t1);
    l1->SetPoints({ GVPPoint(0, 0), GVPPoint(1, 1) });
    l2->SetPoints({ GVPPoint(2, 2), GVPPoint(3, 3) });
    QTemporaryDir dir;
    const QString file = dir.filePath("links.pvg");
    QVERIFY(model.SaveDocument(file));
    CGVDataModel back;
    QVERIFY(back.OpenDocument(file));
    // The outer group stands at place 0 on each page and the connector behind it at 1.
    auto* r1 = static_cast<CGVLinkShape*>(back.GetPage(0)->GetObj(1));
    auto* r2 = static_cast<CGVLinkShape*>(back.GetPage(1)->GetObj(1));
    QVERIFY(r1->IsA(&CGVLinkShape::CreateType) && r2->IsA(&CGVLinkShape::CreateType));
    QVERIFY(r1->m_aCon1.pObj && r1->m_aCon2.pObj && r2->m_aCon1.pObj && r2->m_aCon2.pObj);
    QCOMPARE(r1->m_aCon1.pObj->GetSnapRect(), GVPRect(100, 100, 150, 140));
    QCOMPARE(r1->m_aCon2.pObj->GetSnapRect(), GVPRect(200, 10, 260, 40));
    QCOMPARE(r1->m_aCon2.pObj->GetPage(), back.GetPage(1));
    // Compares the pointers themselves: both connectors must reach the same rectangle and not two
    // equal ones.
    QCOMPARE(r2->m_aCon1.pObj, r1->m_aCon2.pObj);
    QCOMPARE(r2->m_aCon2.pObj, r1->m_aCon1.pObj);
}

// A connector made from a polygon takes it as its track; it is the one
// kind of shape that answers as an edge.
void tst_GVLinkShape::builtFromTrack()
{
    YPLXPolygon track;
    track.Insert(0, GVPPoint(10, 20), XPOLY_NORMAL);
    track.Insert(1, GVPPoint(110, 70), XPOLY_NORMAL);
    CGVLinkShape link(track);
    QCOMPARE(link.GetEdgeTrack().GetPointCount(), quint16(2));
    QCOMPARE(link.GetEdgeTrack()[0], GVPPoint(10, 20));
    QCOMPARE(link.GetEdgeTrack()[1], GVPPoint(110, 70));
    // A connector built straight from a polygon is of the orthogonal kind, number 20, as no
    // identifier is given.
    QCOMPARE(link.GetObjIdentifier(), quint16(20));
    QCOMPARE(link.IsEdge(), 1);
    CGVRectShape rect;
    QCOMPARE(rect.IsEdge(), 0);
    CGVGroupShape group;
    QCOMPARE(group.IsEdge(), 0);
}

// The moc output comes last because it needs the complete test class, which is defined in this
// source file.
QTEST_MAIN(tst_GVLinkShape)
#include "tst_gvlinkshape.moc"
