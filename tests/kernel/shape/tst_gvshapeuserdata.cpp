/*
 * Checks how a CGVDrawShape keeps user data, how macro calls find the entry that answers them, and
 * what GVPObjPlusData passes on to a clone. The first real insertion creates the plus data and its
 * list, and entries are then reached by position. The macro calls search that same list, and the
 * answering entry at the highest position serves them.
 */
#include "kernel/shape/gvpobjplusdata.h"
#include "kernel/shapes/gvportshape.h"

#include "tests/kernel/shape/shapetestkit.h"

#include <memory>

// User data, macro lookup and the plus data that holds them.
class tst_GVShapeUserData : public QObject
{
    Q_OBJECT

private slots:
    void insertAndDelete();
    void lastMacroAnswerWins_data();
    void lastMacroAnswerWins();
    void plusDataClone();
    void cloneOfUncopyableDataKeepsAnEmptyList();
};

void tst_GVShapeUserData::insertAndDelete()
{
    CGVDrawShape s;
    // A null entry is ignored before anything is allocated, so the shape still has no plus data.
    s.InsertUserData(nullptr);
    QVERIFY(!s.m_pPlusData);
    auto* a = new TestUserData(0, 1);
    auto* b = new TestUserData(0, 2);
    auto* c = new TestUserData(0, 3);
    s.InsertUserData(a);
    s.InsertUserData(b, 0);
    // Position 500 lies past the end and means append. With b put in at 0, the order becomes b, a,
    // c.
    s.InsertUserData(c, 500);
    QCOMPARE(int(s.GetUserDataCount()), 3);
    QCOMPARE(s.GetUserData(0), b);
    QCOMPARE(s.GetUserData(1), a);
    QCOMPARE(s.GetUserData(2), c);
    QVERIFY(!s.GetUserData(3));
    s.DeleteUserData(3);
    QCOMPARE(int(s.GetUserDataCount()), 3);
    // Deleting position 1 removes a and deleting 0 removes b, so c moves down to 0. In the other
    // order the second call would hit a different entry.
    s.DeleteUserData(1);
    s.DeleteUserData(0);
    QCOMPARE(s.GetUserData(0), c);
    QVERIFY(s.m_pPlusData->pUserDataList);
    s.DeleteUserData(0);
    QCOMPARE(int(s.GetUserDataCount()), 0);
    // Removing the last entry drops the list too, while the plus data stays.
    QVERIFY(!s.m_pPlusData->pUserDataList);
}

void tst_GVShapeUserData::lastMacroAnswerWins_data()
{
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<int>("tag");
    QTest::newRow("no user data") << QList<int>() << 0;
    QTest::newRow("none answers") << (QList<int>() << 0 << 0) << 0;
    // The entries get the tags 1, 2 and 3. The third does not answer, so the search settles on 2.
    QTest::newRow("two answer: the higher position") << (QList<int>() << 1 << 1 << 0) << 2;
    QTest::newRow("only the first answers") << (QList<int>() << 1 << 0) << 1;
}

void tst_GVShapeUserData::lastMacroAnswerWins()
{
    QFETCH(QList<int>, answers);
    QFETCH(int, tag);
    CGVDrawShape s;
    for (int i = 0; i < answers.size(); ++i)
        s.InsertUserData(new TestUserData(answers.at(i), i + 1));
    GVPObjMacroHitRec rec;
    // HasMacro stays 0 in every row, even where an entry answers, so it cannot be used to ask
    // whether the macro calls below will find one.
    QCOMPARE(s.HasMacro(), 0);
    if (tag == 0) {
        QVERIFY(!s.ImpGetMacroUserData());
        // Without an answering entry the pointer falls back to 28; with one it is 40 plus the tag,
        // so 42 for tag 2.
        QCOMPARE(s.GetMacroPointer(rec), 28);
        QCOMPARE(s.DoMacro(rec), 0);
        QVERIFY(s.GetMacroPopupComment(rec).isEmpty());
        return;
    }
    QCOMPARE(static_cast<TestUserData*>(s.ImpGetMacroUserData())->nTag, tag);
    QCOMPARE(s.GetMacroPointer(rec), 40 + tag);
    QCOMPARE(s.DoMacro(rec), tag);
    QCOMPARE(s.GetMacroPopupComment(rec), QStringLiteral("data %1").arg(tag));
}

void tst_GVShapeUserData::plusDataClone()
{
    CGVDrawShape owner;
    GVPObjPlusData plus;
    plus.aObjName = QStringLiteral("name");
    plus.aObjTitle = QStringLiteral("title");
    plus.aObjDesc = QStringLiteral("desc");
    plus.aHTMLName = QStringLiteral("html");
    plus.pBroadcast = new CGVBroadcaster;
    HintRecorder listener;
    listener.StartListening(*plus.pBroadcast);
    plus.pGluePoints = new CGVPortShapeList;
    CGVPortShape port;
    port.m_sPortName = QStringLiteral("p");
    plus.pGluePoints->Insert(port);
    std::unique_ptr<GVPObjPlusData> copy(plus.Clone(&owner));
    QCOMPARE(copy->aObjName, QString("name"));
    QCOMPARE(copy->aObjTitle, QString("title"));
    QCOMPARE(copy->aObjDesc, QString("desc"));
    // The HTML name, the broadcaster and the user data list, which was not set here, are absent
    // from the clone. The glue points are copied into a list of their own, so the two objects do
    // not share it.
    QVERIFY(copy->aHTMLName.isEmpty());
    QVERIFY(!copy->pBroadcast);
    QVERIFY(!copy->pUserDataList);
    QVERIFY(copy->pGluePoints && copy->pGluePoints != plus.pGluePoints);
    QCOMPARE(copy->pGluePoints->GetObject(0)->m_sPortName, QString("p"));
    QVERIFY(copy->IsA(&GVPObjPlusData::CreateType));
}

void tst_GVShapeUserData::cloneOfUncopyableDataKeepsAnEmptyList()
{
    CGVDrawShape s;
    s.InsertUserData(new TestUserData(0, 1, false));
    std::unique_ptr<GVPObjPlusData> copy(s.m_pPlusData->Clone(&s));
    // An entry that yields no copy is left out, but the clone still gets a list. Code that finds a
    // list must therefore not assume it has entries.
    QVERIFY(copy->pUserDataList);
    QCOMPARE(int(copy->pUserDataList->GetUserDataCount()), 0);
}

QTEST_MAIN(tst_GVShapeUserData)
#include "tst_gvshapeuserdata.moc"
