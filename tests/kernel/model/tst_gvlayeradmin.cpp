/*
 * Exercises CGVLayerAdmin, the ordered list of layers and layer sets held by a model or, with a
 * parent admin, by a page. It covers id allocation, lookup by name, id and position, moving and
 * removing, comparison, copying and the stored form of a layer. Tests that expect hints attach a
 * HintLog to the model after the set-up, so the log holds just what the calls under test sent.
 * Remove calls hand the object back to the caller, while layers still in an admin stay with it.
 */
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvlayer.h"
#include "kernel/model/gvlayeradmin.h"
#include "modeltestkit.h"

#include <QtCore/QDataStream>
#include <QtTest/QtTest>

class tst_GVLayerAdmin : public QObject
{
    Q_OBJECT

private slots:
    void uniqueIds_data();
    void uniqueIds();
    void standardLayerSendsOneOrderHint();
    void renaming();
    void lookupFollowsParents();
    void removeAndMove();
    void layerSets();
    void equalityDependsOnOrder();
    void assignmentCopiesLayers();
    void layerRecord_data();
    void layerRecord();
};

// Ids already taken, whether the admin is a page's (has a parent), the id expected.
void tst_GVLayerAdmin::uniqueIds_data()
{
    QTest::addColumn<QList<int>>("taken");
    QTest::addColumn<bool>("page");
    QTest::addColumn<int>("expected");

    QTest::newRow("model: empty") << QList<int>{} << false << 0;
    // An admin without a parent counts up from 0 and takes the first free id: 0 and 1 are used, so
    // the result is 2.
    QTest::newRow("model: gap at 2") << QList<int>{ 0, 1, 3 } << false << 2;
    QTest::newRow("page: empty") << QList<int>{} << true << 254;
    // An admin with a parent counts down from 254, which keeps page ids away from the low ids of
    // the model.
    QTest::newRow("page: 254 taken") << QList<int>{ 254 } << true << 253;
    QTest::newRow("page: ignores low ids") << QList<int>{ 0, 1, 2 } << true << 254;
    QList<int> all;
    for (int i = 0; i <= 254; ++i)
        all << i;
    // When all 255 ids are taken, the result is the starting value of the search, 0 or 254, even
    // though it is in use. A returned id is therefore not proof that it was free.
    QTest::newRow("model: full") << all << false << 0;
    QTest::newRow("page: full") << all << true << 254;
}

void tst_GVLayerAdmin::uniqueIds()
{
    QFETCH(QList<int>, taken);
    QFETCH(bool, page);
    QFETCH(int, expected);

    CGVLayerAdmin parent;
    parent.NewLayer("in parent"); // the parent's ids are not consulted
    CGVLayerAdmin admin(page ? &parent : nullptr);
    // The id that NewLayer picks is replaced at once, so the set of taken ids is exactly the row's
    // list.
    for (int id : taken)
        admin.NewLayer(QString::number(id))->SetID(quint8(id));
    QCOMPARE(int(admin.GetUniqueLayerID()), expected);
}

void tst_GVLayerAdmin::standardLayerSendsOneOrderHint()
{
    CGVDataModel model;
    HintLog log;
    log.StartListening(model);
    model.SetChanged(0);
    CGVLayer* layer = model.GetLayerAdmin().NewStandardLayer();
    // Creating, naming and flagging the layer must add up to a single hint; a "1", which a rename
    // sends, would show here.
    QCOMPARE(log.log(), QStringList{ "2" });
    QCOMPARE(layer->GetName(), QString("Layer"));
    QCOMPARE(layer->IsStandardLayer(), 1);
    QCOMPARE(layer->GetModel(), &model);
    QCOMPARE(model.IsChanged(), 1);
}

void tst_GVLayerAdmin::renaming()
{
    CGVDataModel model;
    CGVLayer* layer = model.GetLayerAdmin().NewStandardLayer();
    HintLog log;
    log.StartListening(model);
    // Setting the name it already has is no change: no hint, and the standard flag survives.
    layer->SetName("Layer");
    QVERIFY(log.log().isEmpty());
    QCOMPARE(layer->IsStandardLayer(), 1);
    // A different name ends the layer's standard status as well as sending the hint.
    layer->SetName("Pipes");
    QCOMPARE(log.log(), QStringList{ "1" });
    QCOMPARE(layer->IsStandardLayer(), 0);
    // Works the other way round too: setting the flag puts the standard name back, which counts as
    // a second rename.
    layer->SetStandardLayer(1);
    QCOMPARE(layer->GetName(), QString("Layer"));
    QCOMPARE(log.log(), (QStringList{ "1", "1" }));
}

void tst_GVLayerAdmin::lookupFollowsParents()
{
    CGVDataModel model;
    CGVLayerAdmin& top = model.GetLayerAdmin();
    CGVLayer* shared = top.NewLayer("Controls");
    CGVLayerAdmin page(&top);
    CGVLayer* own = page.NewLayer("Pipes");
    // Lookup by name goes on to the parent when the page has no match.
    QCOMPARE(page.GetLayer("Controls"), shared);
    QCOMPARE(page.GetLayerID("Controls"), int(shared->GetID()));
    QCOMPARE(page.GetLayer("Pipes"), own);
    // The search goes upwards only, so the model's admin does not see a page's layers.
    QCOMPARE(top.GetLayer("Pipes"), nullptr);
    QCOMPARE(page.GetLayerID("missing"), -1);
    // Lookup by id stays within the admin's own layers, unlike the lookup by name above.
    QCOMPARE(page.GetLayerPerID(shared->GetID()), nullptr);
    QCOMPARE(page.GetLayerPerID(own->GetID()), own);
    QCOMPARE(page.GetLayerSet("any"), nullptr);
    QCOMPARE(top.GetLayerSet("any"), nullptr);
}

void tst_GVLayerAdmin::removeAndMove()
{
    CGVDataModel model;
    CGVLayerAdmin& admin = model.GetLayerAdmin();
    CGVLayer* a = admin.NewLayer("a");
    CGVLayer* b = admin.NewLayer("b");
    // Inserted at position 0, so the order becomes c, a, b.
    CGVLayer* c = admin.NewLayer("c", 0);
    QCOMPARE(admin.GetLayerPos(c), quint16(0));
    HintLog log;
    log.StartListening(model);
    // Position 7 is past the end: the result is null, yet the order hint is still sent.
    QCOMPARE(admin.RemoveLayer(7), nullptr);
    QCOMPARE(log.log(), QStringList{ "2" });
    // Moving c from 0 to 2 gives a, b, c.
    admin.MoveLayer(c, 2);
    QCOMPARE(admin.GetLayer(quint16(2)), c);
    QCOMPARE(admin.GetLayer(quint16(0)), a);
    CGVLayer stranger;
    // A layer that is not in the list is ignored, and the log below shows no third hint.
    admin.MoveLayer(&stranger, 0);
    QCOMPARE(log.log(), (QStringList{ "2", "2" }));
    // 255 is the "not found" position, for a foreign layer as well as for null.
    QCOMPARE(admin.GetLayerPos(&stranger), quint16(255));
    QCOMPARE(admin.GetLayerPos(nullptr), quint16(255));
    // The admin gives up ownership on removal, so the unique_ptr has to free the layer.
    std::unique_ptr<CGVLayer> removed(admin.RemoveLayer(1));
    QCOMPARE(removed.get(), b);
    QCOMPARE(admin.GetLayerCount(), quint16(2));
}

void tst_GVLayerAdmin::layerSets()
{
    CGVDataModel model;
    CGVLayerAdmin& admin = model.GetLayerAdmin();
    HintLog log;
    log.StartListening(model);
    CGVLayerSet* s1 = admin.NewLayerSet("day");
    CGVLayerSet* s2 = admin.NewLayerSet("night", 0);
    QCOMPARE(admin.GetLayerSet(quint16(0)), s2);
    // "night" was inserted ahead of "day"; the move swaps them, so it is found at position 1.
    admin.MoveLayerSet(s2, 1);
    QCOMPARE(admin.GetLayerSet(quint16(1)), s2);
    s1->Broadcast();
    CGVLayerSet stranger;
    QCOMPARE(admin.RemoveLayerSet(&stranger), nullptr);
    std::unique_ptr<CGVLayerSet> removed(admin.RemoveLayerSet(s1));
    QCOMPARE(removed.get(), s1);
    // One entry per call, in order: two insertions, the move, the Broadcast ("3"), the removal of
    // a foreign set, which returns null but still sends a hint, and the real removal.
    QCOMPARE(log.log(), (QStringList{ "4", "4", "4", "3", "4", "4" }));
    QCOMPARE(admin.GetLayerSet("night"), s2);
}

void tst_GVLayerAdmin::equalityDependsOnOrder()
{
    CGVLayerAdmin one, two;
    one.NewLayer("a")->SetID(1);
    one.NewLayer("b")->SetID(2);
    two.NewLayer("b")->SetID(2);
    two.NewLayer("a")->SetID(1);
    // Both hold the same two layers with the same ids; only the order differs, and that is enough
    // to make them unequal.
    QVERIFY(one != two);
    two.MoveLayer(1, 0);
    QVERIFY(one == two);
    // Sets are compared by their member bits too, so equal names are not enough until the same bit
    // is set on both sides.
    one.NewLayerSet("x")->m_aMember.aData[0] = 1;
    two.NewLayerSet("x");
    QVERIFY(one != two);
    two.GetLayerSet(quint16(0))->m_aMember.aData[0] = 1;
    QVERIFY(one == two);
    // Both admins have no layers of their own, so the difference can come only from the parent.
    CGVLayerAdmin child(&one);
    CGVLayerAdmin orphan;
    QVERIFY(!(child == orphan));
}

void tst_GVLayerAdmin::assignmentCopiesLayers()
{
    CGVDataModel model;
    CGVLayerAdmin parent;
    CGVLayerAdmin src(&parent);
    src.SetModel(&model);
    src.NewStandardLayer();
    src.NewLayerSet("set");
    // The layers are cloned, as the pointer comparison below shows, while the parent and the model
    // are shared with the source.
    CGVLayerAdmin copy(src);
    QVERIFY(copy == src);
    QCOMPARE(copy.GetParent(), &parent);
    QCOMPARE(copy.GetLayer(quint16(0))->GetModel(), &model);
    QVERIFY(copy.GetLayer(quint16(0)) != src.GetLayer(quint16(0)));
    QCOMPARE(copy.GetControlLayerName(), QString("Controls"));
}

void tst_GVLayerAdmin::layerRecord_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("standard");

    // int8 id, QString (length in bytes, UTF-16BE), int16 standard.
    QTest::newRow("named") << QByteArray::fromHex("07" "00000004" "00410042" "0000") << 7 << "AB" << 0;
    // The id byte fe reads as 254, so it is unsigned. The stored name is 0058, "X", but the set
    // flag makes the reader replace it with "Layer".
    QTest::newRow("standard is renamed") << QByteArray::fromHex("fe" "00000002" "0058" "0001") << 254 << "Layer" << 1;
}

void tst_GVLayerAdmin::layerRecord()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, id);
    QFETCH(QString, name);
    QFETCH(int, standard);

    CGVLayer layer;
    QDataStream in(bytes);
    in >> layer;
    // Ok means the record was complete; reading past the end of the bytes would set an error
    // status.
    QCOMPARE(in.status(), QDataStream::Ok);
    QCOMPARE(int(layer.GetID()), id);
    QCOMPARE(layer.GetName(), name);
    QCOMPARE(layer.IsStandardLayer(), standard);
    // A standard layer cannot round-trip to the same bytes here: it was read with the name "X" and
    // would be written with "Layer".
    if (!standard) {
        QByteArray out;
        QDataStream w(&out, QIODevice::WriteOnly);
        w << layer;
        // Compared as hex so that a mismatch is readable in the test output.
        QCOMPARE(out.toHex(), bytes.toHex());
    }
}

QTEST_MAIN(tst_GVLayerAdmin)
#include "tst_gvlayeradmin.moc"
