/*
 * Checks that a shape keeps its state when written to and read from a QDataStream, on its own,
 * together with the shared property table, and inside a page's list, and that a clone takes over
 * only the expected part of that state. The record tests feed hex fixtures to a shape and compare
 * the fields or bytes that come out. The property tests share the one gfxCache, so they empty it
 * before filling it, and load the table before shapes resolve their indexes against it. The list
 * tests go through a page's Load and Save, and the last one damages a generated list using the
 * helpers in the unnamed namespace.
 */
#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvpobjgeodata.h"
#include "kernel/shape/gvpobjplusdata.h"
#include "kernel/shapes/gvportshape.h"

#include "tests/kernel/items/fixture.h"
#include "tests/kernel/shape/shapetestkit.h"

#include <memory>

// The base part of the shape record against hex fixtures, the page-file
// property table behind it, and copying shapes.
class tst_GVShapeRecord : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void newShapeWritesEmptyRecord();
    void fieldsOfFullRecord();
    void flagWordOneReadsAsSet();
    void readingPortsCreatesPlusData();
    void readingDropsUserData();
    void propertyTableSharesItems();
    void rebuildKeepsStringIdsOutOfTheList();
    void tooManyCustomValuesFailTheWrite();
    void cloneCopiesWhatAssignmentLists();
    void cloneOfUnknownTypeIsNull();
    void cloneForAnotherPageKeepsSourceModel();
    void afterReadReachesUserData();
    void listRoundTrip();
    void listWithUnknownTypeFails_data();
    void listWithUnknownTypeFails();
    void listWithMismatchedTypeFails_data();
    void listWithMismatchedTypeFails();
    void damagedListsNeverLoseThePage();
};

void tst_GVShapeRecord::roundTrip_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::newRow("factory-fresh shape") << "record_empty";
    QTest::newRow("every field, ports and custom values") << "record_full";
    QTest::newRow("null and empty texts kept apart") << "record_null_texts";
}

void tst_GVShapeRecord::roundTrip()
{
    QFETCH(QString, fixture);
    const QByteArray bytes = hexFixture(fixture.toLatin1().constData());
    CGVDrawShape shape;
    readRecord(shape, bytes);
    // Comparing whole records catches a field that is read but not written back, or written in
    // another width or order. Both sides are turned into hex so that a failure prints readable
    // text.
    QCOMPARE(recordOf(shape).toHex(), bytes.toHex());
}

void tst_GVShapeRecord::newShapeWritesEmptyRecord()
{
    CGVDrawShape shape;
    shape.SetObjType(40);
    // The stream has no device; the header is built here only to see what it takes from the shape,
    // and that a null shape is accepted.
    QDataStream none;
    const GVPObjIOHeader header(none, 0, &shape, 0);
    QCOMPARE(header.nInventor, 100u);
    QCOMPARE(int(header.nIdentifier), 40);
    const GVPObjIOHeader empty(none, 0, nullptr, 0);
    QCOMPARE(empty.nInventor, 0u);
    // The type is part of the record, so the 40 set above has to go back to 0 before the bytes can
    // match the fixture.
    shape.SetObjType(0);
    QCOMPARE(recordOf(shape).toHex(), hexFixture("record_empty").toHex());
    QCOMPARE(shape.m_nRecordVersion, 10);
}

void tst_GVShapeRecord::fieldsOfFullRecord()
{
    CGVDrawShape s;
    readRecord(s, hexFixture("record_full"));
    QCOMPARE(s.m_strName, QString("Pump1"));
    QCOMPARE(s.m_strKeyId1, QString("Tag.Level"));
    QCOMPARE(s.m_strCaption, QString("Level"));
    QCOMPARE(s.m_strValueCondition, QString("Tag.Level*2"));
    QCOMPARE(s.m_strLDownScript, QString("down()"));
    QCOMPARE(s.m_strDataChangeScript, QString("changed()"));
    QCOMPARE(s.GetSnapRect(), GVPRect(10, 20, 110, 70));
    QCOMPARE(int(s.GetLayer()), 3);
    QCOMPARE(s.GetAnchorPos(), GVPPoint(5, 6));
    QCOMPARE(int(s.m_bMoveProtect), 1);
    QCOMPARE(int(s.m_bResizeProtect), 0);
    QCOMPARE(int(s.m_bNotPrintable), 1);
    QCOMPARE(int(s.m_bNotMarkable), 0);
    QCOMPARE(int(s.m_bReserved), 1);
    QCOMPARE(int(s.m_bPlaceholder), 1);

    const CGVPortShapeList* ports = s.GetGluePointList();
    QVERIFY(ports);
    QCOMPARE(int(ports->GetCount()), 2);
    QCOMPARE(ports->GetObject(0)->m_sPortName, QString("in"));
    QCOMPARE(int(ports->GetObject(0)->m_nAlign), 0x0100);
    QCOMPARE(ports->GetObject(0)->m_ptPortPos, GVPPoint(0, -5000));
    QCOMPARE(int(ports->GetObject(1)->m_nPortId), 2);
    // Tests isNull rather than isEmpty, because the record keeps a null text apart from an empty
    // one.
    QVERIFY(ports->GetObject(1)->m_sPortName.isNull());
    QCOMPARE(int(ports->GetObject(1)->m_bNoPercent), 1);

    QCOMPARE(s.m_lstAddi.size(), 3);
    FANY v;
    QCOMPARE(s.GetAddiValue(v, 3001), 1);
    QCOMPARE(v.strVal, QString("fast"));
    QCOMPARE(s.GetAddiName(3002), QString("Count"));
    QCOMPARE(s.GetAddiValue(v, 3003), 1);
    QCOMPARE(v.dVal, 0.25);
}

void tst_GVShapeRecord::flagWordOneReadsAsSet()
{
    CGVDrawShape s;
    readRecord(s, hexFixture("record_flags_one"));
    // Each flag has to read as 1 for the sum to be 6; flags kept as -1 would add up to -6.
    QCOMPARE(int(s.m_bMoveProtect + s.m_bResizeProtect + s.m_bNotPrintable + s.m_bNotMarkable + s.m_bReserved
                 + s.m_bPlaceholder),
             6);
    // Written back in the -1 form.
    const QByteArray out = recordOf(s);
    // The pattern is one unbroken run of 0xFF bytes, so it matches only if the flag words are
    // written next to each other.
    QVERIFY(out.contains(QByteArray::fromHex("ffffffffffffffffffffffffffffffffffffffffffffffff")));
}

void tst_GVShapeRecord::readingPortsCreatesPlusData()
{
    CGVDrawShape s;
    // A new shape has no plus data. Code that reaches through m_pPlusData depends on something,
    // such as reading ports, having created it first.
    QVERIFY(!s.m_pPlusData);
    readRecord(s, hexFixture("record_full"));
    QVERIFY(s.m_pPlusData);
    QCOMPARE(int(s.GetGluePointList()->GetCount()), 2);
}

void tst_GVShapeRecord::readingDropsUserData()
{
    CGVDrawShape s;
    s.InsertUserData(new TestUserData(0, 1));
    QCOMPARE(int(s.GetUserDataCount()), 1);
    readRecord(s, hexFixture("record_empty"));
    QCOMPARE(int(s.GetUserDataCount()), 0);
    // The plus data itself outlives the read; only its user data list is gone, which is why the
    // pointer can be followed here.
    QVERIFY(!s.m_pPlusData->pUserDataList);
}

void tst_GVShapeRecord::propertyTableSharesItems()
{
    // Write two shapes the way a page file does: table first, then records.
    QByteArray bytes;
    {
        CGVDrawShape a, b;
        a.SetLineWidth(7);
        b.SetLineWidth(7);
        b.SetBkColor(0x123456);
        a.SetObjectCaption(QStringLiteral("cap"));
        // Positions in the table are handed out from 0 only after this clear; items left by an
        // earlier test would shift the indexes expected below.
        gfxCache.ClearAll();
        a.BuildIndexForProp();
        b.BuildIndexForProp();
        // The line width 7 becomes item 0. Shape b has an equal width and reuses item 0, so only
        // its background colour adds item 1. The caption of a adds no index: it travels in the
        // record itself.
        QCOMPARE(a.m_lstPropIndex, QList<int>() << 0);
        QCOMPARE(b.m_lstPropIndex, QList<int>() << 0 << 1);
        QDataStream out(&bytes, QIODevice::WriteOnly);
        QVERIFY(gfxCache.Serialize(out, 1));
        // Clearing the table before the records are written shows that they depend only on the
        // index lists already built. The second argument of Serialize picks the direction: 1
        // writes, 0 reads.
        gfxCache.ClearAll();
        out << a << b;
    }
    QDataStream in(bytes);
    QVERIFY(gfxCache.Serialize(in, 0));
    CGVDrawShape a, b;
    in >> a >> b;
    // The indexes are resolved while the records are read, so the shapes must still have their
    // properties once the table is emptied.
    gfxCache.ClearAndClean();
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(a.GetLineWidth(), 7);
    QCOMPARE(quint32(b.GetBkColor()), 0x123456u);
    QCOMPARE(a.GetObjectCaption(), QString("cap"));
    QVERIFY(a.FindProperty(P_ID_LINE_WIDTH));
    // Both records named item 0, so both shapes must end up with the same item and not with two
    // equal ones.
    QCOMPARE(a.FindProperty(P_ID_LINE_WIDTH), b.FindProperty(P_ID_LINE_WIDTH));
}

void tst_GVShapeRecord::rebuildKeepsStringIdsOutOfTheList()
{
    // An old page file's table may hold items for the four string ids.
    gfxCache.ClearAll();
    CGVUserProperties name(P_ID_NAME, FANY(QStringLiteral("Old")));
    CGVUserProperties cond(P_ID_VALUE_CONDITION, FANY(QStringLiteral("a+b")));
    CGVUserProperties width(P_ID_LINE_WIDTH, FANY(0));
    FANY three;
    three.nKind = 2;
    three.nVal = 3;
    width.PutValue(P_ID_LINE_WIDTH, three);
    // The order of these calls fixes the positions used further down: name is 0, condition is 1,
    // line width is 2.
    gfxCache.FindAndAdd(&name);
    gfxCache.FindAndAdd(&cond);
    gfxCache.FindAndAdd(&width);
    QByteArray table;
    {
        QDataStream out(&table, QIODevice::WriteOnly);
        QVERIFY(gfxCache.Serialize(out, 1));
    }
    gfxCache.ClearAll();
    QDataStream in(table);
    QVERIFY(gfxCache.Serialize(in, 0));

    CGVDrawShape s;
    // Index 2 is listed twice and 9 lies past the end of the three-item table. Items 0 and 1 move
    // into the string members, the second 2 adds nothing and 9 is skipped, which leaves a property
    // count of 1.
    s.m_lstPropIndex = QList<int>() << 0 << 1 << 2 << 2 << 9;
    s.ReBuildProp();
    gfxCache.ClearAndClean();
    QCOMPARE(s.m_strName, QString("Old"));
    QCOMPARE(s.m_strValueCondition, QString("a+b"));
    QVERIFY(!s.FindProperty(P_ID_NAME));
    QVERIFY(!s.FindProperty(P_ID_VALUE_CONDITION));
    QCOMPARE(s.GetPropCount(), 1);
    QCOMPARE(s.GetLineWidth(), 3);
}

void tst_GVShapeRecord::tooManyCustomValuesFailTheWrite()
{
    CGVDrawShape s;
    // 0x10000 is 65536 values, one more than a 16-bit count can hold.
    for (int i = 0; i < 0x10000; ++i)
        s.m_lstAddi.append(GV_FIELD{ i, QString(), FANY(0) });
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    s.WriteData(out);
    // QDataStream ignores writes once its status is no longer Ok, so a failure set halfway through
    // would cut the record short and the read below would not succeed.
    QCOMPARE(out.status(), QDataStream::WriteFailed);

    // What was written is still a readable record of 65535 values.
    CGVDrawShape back;
    QDataStream in(bytes);
    back.ReadData(in);
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(back.m_lstAddi.size(), 0xFFFF);
}

void tst_GVShapeRecord::cloneCopiesWhatAssignmentLists()
{
    CGVDataModel model;
    CGVPage page(&model);
    auto* src = new CGVDrawShape;
    page.InsertObject(src);
    // Reading this record also creates the plus data, through its ports; the lines below that fill
    // m_pPlusData rely on it.
    readRecord(*src, hexFixture("record_full"));
    src->SetLineWidth(9);
    src->m_strEditText = QStringLiteral("12.50");
    src->m_pPlusData->aObjName = QStringLiteral("n");
    src->m_pPlusData->aObjTitle = QStringLiteral("t");
    src->m_pPlusData->aObjDesc = QStringLiteral("d");
    src->m_pPlusData->aHTMLName = QStringLiteral("h");
    src->m_pPlusData->pBroadcast = new CGVBroadcaster;
    HintRecorder listener;
    listener.StartListening(*src->m_pPlusData->pBroadcast);
    RecordingUserCall call;
    src->m_pUserCall = &call;
    src->m_dCurrentValue = 42;
    src->m_bSelected = 1;
    src->m_bAltSelectColor = 1;
    src->m_nBlinkPhase = 1;
    src->InsertUserData(new TestUserData(0, 1));
    // Built with false as its third argument, unlike the one before. The copy is expected to hold
    // one of the two.
    src->InsertUserData(new TestUserData(0, 2, false));

    std::unique_ptr<CGVDrawShape> copy(src->Clone());
    QVERIFY(copy);
    // Records contain property indexes, so both shapes are indexed against the same table before
    // their bytes are compared.
    src->BuildIndexForProp();
    copy->BuildIndexForProp();
    QCOMPARE(recordOf(*copy).toHex(), recordOf(*src).toHex());
    QCOMPARE(copy->FindProperty(P_ID_LINE_WIDTH), src->FindProperty(P_ID_LINE_WIDTH));
    QCOMPARE(copy->m_strEditText, QString("12.50"));
    QCOMPARE(copy->m_pModel, &model);
    QCOMPARE(copy->m_pPage, &page);

    // Ports are own copies; listeners, user call and state stay behind.
    QVERIFY(copy->GetGluePointList() != src->GetGluePointList());
    QVERIFY(!copy->m_pPlusData->pBroadcast);
    QCOMPARE(copy->m_pPlusData->aObjName, QString("n"));
    QCOMPARE(copy->m_pPlusData->aObjTitle, QString("t"));
    QCOMPARE(copy->m_pPlusData->aObjDesc, QString("d"));
    // The HTML name is the one text of the plus data set above that a copy does not take over.
    QVERIFY(copy->m_pPlusData->aHTMLName.isEmpty());
    QCOMPARE(int(copy->GetUserDataCount()), 1);
    QVERIFY(!copy->m_pUserCall);
    QVERIFY(!copy->m_pObjList);
    QCOMPARE(int(copy->m_bInserted), 0);
    QCOMPARE(copy->m_dCurrentValue, 0.0);
    QCOMPARE(copy->m_bSelected, 0);
    QCOMPARE(copy->m_bAltSelectColor, 0);
    QCOMPARE(copy->m_nBlinkPhase, 0);
    QCOMPARE(int(copy->m_bSnapRectDirty), 1);

    // The source's listener heard nothing of the copy.
    copy->Move(GVPSize(1, 1));
    // Had the copy shared the source's broadcaster, this move would have reached the listener.
    QVERIFY(listener.kinds.isEmpty());
    // The recorder is a local declared after the page, so it is destroyed first. The shape stays
    // in the page and must not be left pointing at it.
    src->m_pUserCall = nullptr;
}

void tst_GVShapeRecord::cloneOfUnknownTypeIsNull()
{
    CGVDrawShape s;
    s.SetObjType(250);
    // A clone is created from the type id, and 250 has no class behind it. Callers of Clone
    // therefore have to expect null.
    QVERIFY(!s.Clone());
}

void tst_GVShapeRecord::cloneForAnotherPageKeepsSourceModel()
{
    CGVDataModel m1, m2;
    CGVDrawShape src;
    src.SetModel(&m1);
    CGVPage other(&m2);
    // The page argument takes effect at once, but the model passed along does not replace the
    // source's own. The copy changes to m2 only when it is inserted into the page.
    std::unique_ptr<CGVDrawShape> copy(src.Clone(&other, &m2));
    QCOMPARE(copy->m_pModel, &m1);
    QCOMPARE(copy->m_pPage, &other);
    other.InsertObject(copy.get());
    QCOMPARE(copy->m_pModel, &m2);
    // The unique_ptr still owns the copy and is destroyed before the page, so the page has to let
    // go of it first.
    other.NbcRemoveObject(0);
}

void tst_GVShapeRecord::afterReadReachesUserData()
{
    CGVDrawShape s;
    auto* a = new TestUserData(0, 1);
    auto* b = new TestUserData(0, 2);
    s.InsertUserData(a);
    s.InsertUserData(b);
    GVPObjList list;
    list.NbcInsertObject(&s);
    list.AfterRead();
    QCOMPARE(a->nAfterRead, 1);
    QCOMPARE(b->nAfterRead, 1);
    // The shape lives on the stack, so it is taken out before the list is destroyed.
    list.NbcRemoveObject(0);
}

void tst_GVShapeRecord::listRoundTrip()
{
    CGVDataModel model;
    CGVPage page(&model);
    const QByteArray bytes = hexFixture("list_unknown_type");
    // The first two entries alone form a complete list of two shapes.
    QByteArray two = bytes;
    // The list starts with a big-endian 32-bit count, whose lowest byte is at offset 3. The third
    // entry's bytes stay behind the two and must be left unread.
    two[3] = 2;
    QDataStream in(two);
    QVERIFY(page.Load(in, &page));
    QCOMPARE(int(page.count()), 2);
    QCOMPARE(page.GetObj(1)->m_strName, QString("B"));
    QCOMPARE(page.GetObj(1)->m_pPage, &page);
    QCOMPARE(int(page.GetObj(1)->m_bInserted), 1);

    QByteArray out;
    QDataStream os(&out, QIODevice::WriteOnly);
    page.Save(os);
    QCOMPARE(out.toHex(), two.left(out.size()).toHex());
    // Load has to stop exactly where the second entry ends, which is also the number of bytes Save
    // produced.
    QCOMPARE(in.device()->pos(), qint64(out.size()));
}

void tst_GVShapeRecord::listWithUnknownTypeFails_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("type");
    QTest::newRow("type id without a class") << "list_unknown_type" << "250";
    // 65536 is 0x10000, which cut to 16 bits would be 0, a valid type. The message has to show the
    // full number.
    QTest::newRow("type id wider than 16 bits") << "list_wide_type" << "65536";
}

void tst_GVShapeRecord::listWithUnknownTypeFails()
{
    QFETCH(QString, fixture);
    QFETCH(QString, type);
    CGVPage page;
    QDataStream in(hexFixture(fixture.toLatin1().constData()));
    QVERIFY(!page.Load(in, &page));
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QVERIFY2(page.LoadError().contains(QStringLiteral("unknown type %1").arg(type)), qPrintable(page.LoadError()));
}

void tst_GVShapeRecord::listWithMismatchedTypeFails_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("message");
    QTest::newRow("record of another type") << "list_type_mismatch"
                                            << "Shape 2 of 2 was listed as type 0 but its record says type 5";
    // Here a comparison of only the low 16 bits would see 0 on both sides and let the record pass.
    QTest::newRow("record type differing above 16 bits")
        << "list_wide_type_mismatch" << "Shape 1 of 1 was listed as type 0 but its record says type 65536";
}

void tst_GVShapeRecord::listWithMismatchedTypeFails()
{
    QFETCH(QString, fixture);
    QFETCH(QString, message);
    CGVPage page;
    QDataStream in(hexFixture(fixture.toLatin1().constData()));
    QVERIFY(!page.Load(in, &page));
    QCOMPARE(in.status(), QDataStream::ReadCorruptData);
    QVERIFY2(page.LoadError().startsWith(message), qPrintable(page.LoadError()));
    QVERIFY(page.LoadError().contains(QStringLiteral("damaged")));
    // Whatever shapes the page still holds after the failure must not have taken over the type
    // from the bad record.
    for (unsigned long i = 0; i < page.count(); ++i)
        QCOMPARE(page.GetObj(i)->m_nObjType, 0);
}

namespace
{

// A list of three base shapes, and where each record's type field sits: just
// before the shape's bound rectangle, which is made easy to find.
QByteArray threeShapeList(QVector<int>& typeOffsets)
{
    CGVDataModel model;
    CGVPage page(&model);
    for (int i = 0; i < 3; ++i) {
        auto* s = new CGVDrawShape;
        // Each shape also gets its own left edge, 1000 to 1002, so that the sixteen bytes of its
        // rectangle occur at one place to search for.
        s->SetName(QStringLiteral("S%1").arg(i));
        s->NbcSetSnapRect(GVPRect(1000 + i, 2000, 3000, 4000));
        page.InsertObject(s);
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    page.Save(out);
    for (int i = 0; i < 3; ++i) {
        QByteArray mark;
        QDataStream m(&mark, QIODevice::WriteOnly);
        m << qint32(1000 + i) << qint32(2000) << qint32(3000) << qint32(4000);
        const int at = bytes.indexOf(mark);
        // indexOf gives -1 when the rectangle is not found. No offset is added then, and the
        // caller notices by counting the offsets.
        if (at >= 4)
            typeOffsets << at - 4;
    }
    return bytes;
}

void putWord(QByteArray& bytes, int at, quint32 v)
{
    // Highest byte first, as QDataStream writes by default: 0x10000 becomes 00 01 00 00. The four
    // bytes at the offset must lie inside the array.
    for (int k = 0; k < 4; ++k)
        bytes[at + k] = char(v >> (24 - 8 * k));
}

// Loads the bytes; when they load, the page must save and load again with
// every shape of the type it was built as.
bool loadKeepsPage(const QByteArray& bytes, QString& why)
{
    // The result only tells whether the bytes loaded; a broken promise is reported through why,
    // even when true is returned. It is not reset here, so callers pass it in empty.
    CGVDataModel model;
    CGVPage page(&model);
    QDataStream in(bytes);
    if (!page.Load(in, &page)) {
        if (page.LoadError().isEmpty())
            why = QStringLiteral("failed without a message");
        return false;
    }
    for (unsigned long i = 0; i < page.count(); ++i)
        if (page.GetObj(i)->m_nObjType != page.GetObj(i)->GetObjIdentifier())
            why = QStringLiteral("shape %1 holds type %2").arg(i).arg(page.GetObj(i)->m_nObjType);
    QByteArray saved;
    QDataStream out(&saved, QIODevice::WriteOnly);
    page.Save(out);
    CGVDataModel model2;
    CGVPage again(&model2);
    QDataStream in2(saved);
    if (!again.Load(in2, &again))
        why = QStringLiteral("saved page does not load: ") + again.LoadError();
    return true;
}

} // namespace

void tst_GVShapeRecord::damagedListsNeverLoseThePage()
{
    QVector<int> typeAt;
    const QByteArray original = threeShapeList(typeAt);
    QCOMPARE(typeAt.size(), 3);
    QString why;
    // The undamaged list must pass first, otherwise the failures below would prove nothing about
    // the damage.
    QVERIFY(loadKeepsPage(original, why));
    QVERIFY2(why.isEmpty(), qPrintable(why));

    // Every record's type field set to other values: the load fails, naming it.
    const quint32 words[] = { 1u, 5u, 14u, 0xFFFFu, 0x10000u, 0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu };
    // The list entry keeps its type 0 and only the record's own field changes, so none of the
    // words may be 0. The message prints the value as signed: 0xFFFFFFFF appears as -1.
    for (int at : qAsConst(typeAt)) {
        for (quint32 w : words) {
            QByteArray bad = original;
            putWord(bad, at, w);
            CGVPage page;
            QDataStream in(bad);
            QVERIFY(!page.Load(in, &page));
            QVERIFY2(page.LoadError().contains(QStringLiteral("its record says type %1").arg(qint32(w))),
                     qPrintable(page.LoadError()));
        }
    }

    // Random damage, type fields included: a load either fails with a
    // message or gives a page that saves and loads again.
    QRandomGenerator rng(20261217u);
    // The fixed seed makes every run produce the same damage, so a round number in a failure can
    // be replayed. Adding or moving a call to rng changes the rounds after it.
    int loaded = 0;
    for (int round = 0; round < 400; ++round) {
        QByteArray bad = original;
        // One to three edits per round, since bounded leaves out its upper limit.
        const int edits = 1 + int(rng.bounded(3));
        for (int e = 0; e < edits; ++e) {
            if (rng.bounded(2) == 0) {
                const int at = typeAt.at(int(rng.bounded(typeAt.size())));
                putWord(bad, at, words[rng.bounded(int(sizeof words / sizeof words[0]))]);
            } else {
                bad[int(rng.bounded(bad.size()))] = char(rng.bounded(256));
            }
        }
        // About one round in four is also cut short, possibly to nothing. This comes after the
        // edits because the type offsets are only valid in the full-length list.
        if (rng.bounded(4) == 0)
            bad.truncate(int(rng.bounded(bad.size())));
        why.clear();
        loaded += loadKeepsPage(bad, why) ? 1 : 0;
        QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("round %1: %2").arg(round).arg(why)));
    }
    // Without this the test would also pass if every damaged list were refused and the
    // save-and-reload half were not reached.
    QVERIFY(loaded > 0);
}

QTEST_MAIN(tst_GVShapeRecord)
#include "tst_gvshaperecord.moc"
