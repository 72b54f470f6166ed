/*
 * Checks how a shape stores, defaults, shares and reports its properties. Most tests put values
 * through one route and read them back through another, then look at the entry count or at an
 * item's reference count to see what was really stored. Items are pooled in the global gfxExtCache
 * and defaults come partly from the global gfxData style, so tests share state, and cleanup resets
 * both between them. GaugeShape adds custom properties and records the change hooks; the other
 * doubles watch hints, nested reads and timer removal.
 */
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvxhostview.h"

#include "tests/kernel/items/testvalues.h"

#include <QtGui/QTextOption>
#include <QtTest/QtTest>
#include <QtWidgets/QWidget>

#include <memory>

// Lets FANY travel through QVariant, which addColumn and QFETCH need for the value column of the
// defaults table.
Q_DECLARE_METATYPE(FANY)

class tst_GVDrawShape : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this slot after each test function, and after each row of a data-driven one.
    void cleanup();
    void freshShapeDefaults_data();
    void freshShapeDefaults();
    void defaultsAreNotStored();
    void equalValuesShareOneItem();
    void emptyAndNullStrings();
    void typedReadsAsFromANewValue();
    void stringMembers();
    void customProperties();
    void removeLastOfTwoEntries();
    void addiValues();
    void userProperties();
    void stateValueChangeHook();
    void styleDrivesDefaults();
    void visibilitySequence();
    void heightFallback();
    void transparencyLowByte();
    void textOption_data();
    void textOption();
    void protection();
    void protectionBroadcastsWhenInserted();
    void propertyItemNames();
    void changeAndReplaceProperty();
    void drawingCache();
    void itemsGoWithTheShape();
    void flashTimerUnregisteredOnDestruction();
    void objectNames_data();
    void objectNames();
};

// A shape class with custom properties and change hooks, as widget shapes have.
class GaugeShape : public CGVDrawShape
{
public:
    void DoAddCustProp() override
    {
        GVP_CUST_PROP speed;
        speed.nId = 2600;
        speed.defValue = doubleV(1.5);
        speed.strLabel = QStringLiteral("Speed");
        m_lstCustProps.append(speed);
        // The -1.0 differs from the 0.0 that customProperties expects for P_ID_EXT_MINVALUE, so a
        // declared default can be told from a fixed one.
        GVP_CUST_PROP tag;
        tag.nId = 1105;
        tag.defValue = doubleV(-1.0);
        tag.strLabel = QStringLiteral("Low");
        m_lstCustProps.append(tag);
        // Lets a test see how often the list is built; a second build would append both entries
        // again.
        ++m_nCustBuilds;
    }
    void OnPropertyChange(const int& id, GVPPoolItem* item) override
    {
        m_lstChanges.append(id);
        // Kept without a reference of its own, so it is good for comparison only while the shape
        // still holds the item.
        m_pLastItem = item;
    }
    void DoStateChange(const QString& state) override
    {
        // Reads the value back from inside the hook, which shows whether the change has already
        // been stored at that moment.
        FANY current;
        GetPropValue(current, P_ID_STATE_VALUE);
        m_lstStates.append(state + QLatin1Char('|') + current.strVal);
    }
    int DoGetInitPropValue(FANY& value, const int& id) const override
    {
        // Reports no default for the height alone, which forces GetHeight onto its last fallback;
        // other ids still get the base answer.
        if (id == P_ID_FONT_HEIGHT && m_bNoHeightDefault)
            return 0;
        return CGVDrawShape::DoGetInitPropValue(value, id);
    }

    QList<int> m_lstChanges;
    GVPPoolItem* m_pLastItem = nullptr;
    QStringList m_lstStates;
    int m_nCustBuilds = 0;
    bool m_bNoHeightDefault = false;
};

void tst_GVDrawShape::cleanup()
{
    // styleDrivesDefaults edits this global, and the expected line width of 2 elsewhere relies on
    // the reset.
    gfxData.m_DefaultStyle = CGVPShapeDefaultStyle();
    // A test's local shapes are already destroyed by now, so the cache's own references are the
    // ones left to drop. The count is checked after that, as unused items stay pooled until the
    // cache is cleared.
    gfxCache.ClearAll();
    QCOMPARE(gfxExtCache.GetCount(), 0); // every test lets go of its items
}

void tst_GVDrawShape::freshShapeDefaults_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<FANY>("value");
    // The way a value is built matters: FANY(1) and intV(1) are of different kinds, and the test
    // compares the kind as well as the value.
    QTest::newRow("visible") << int(P_ID_VISIBLE) << FANY(1);
    QTest::newRow("line width from style") << int(P_ID_LINE_WIDTH) << intV(2);
    QTest::newRow("line colour from style") << int(P_ID_LINE_COLOR) << colorV(0x2F75B5);
    QTest::newRow("background from style") << int(P_ID_BK_COLOR) << colorV(0x9DC4E6);
    QTest::newRow("pattern colour from style") << int(P_ID_PATTERNCOLOR) << colorV(0xFFFFFF);
    QTest::newRow("shadow colour from style") << int(P_ID_SHADOW_COLOR) << colorV(0xEEF2F7);
    QTest::newRow("font colour from style") << int(P_ID_FONT_COLOR) << colorV(0x28659B);
    QTest::newRow("face") << int(P_ID_FONT_FACENAME) << FANY(QStringLiteral("Arial"));
    QTest::newRow("point size") << int(P_ID_FONT_POINTSIZE) << intV(12);
    QTest::newRow("height is the point size") << int(P_ID_FONT_HEIGHT) << intV(12);
    QTest::newRow("weight") << int(P_ID_FONT_WEIGHT) << intV(500);
    QTest::newRow("start arrow from style") << int(P_ID_STARTARROW) << intV(-1);
    QTest::newRow("arrow length") << int(P_ID_ARROWLENGTH) << intV(6);
    QTest::newRow("choice list") << int(P_ID_EXT_CHOICELIST) << FANY(QStringLiteral("####.##"));
    QTest::newRow("max value is a double") << int(P_ID_EXT_MAXVALUE) << doubleV(100.0);
    QTest::newRow("blink type is an int") << int(P_ID_BLINK_TYPE) << intV(1);
    QTest::newRow("state value is a string") << int(P_ID_STATE_VALUE) << FANY(QStringLiteral(""));
    QTest::newRow("shadow pattern") << int(P_ID_SHADOW_PATTERN_COLOR) << colorV(0x004778);
    QTest::newRow("transparency") << int(P_ID_TRANSPARENTVALUE) << intV(255);
    QTest::newRow("no fill") << int(P_ID_TRANSPARENT) << FANY(1);
    QTest::newRow("connector 2012") << 2012 << FANY(1);
    QTest::newRow("rotation 2183") << 2183 << intV(3600);
    QTest::newRow("measure 1617") << 1617 << intV(100);
}

void tst_GVDrawShape::freshShapeDefaults()
{
    QFETCH(int, id);
    QFETCH(FANY, value);
    CGVDrawShape s;
    FANY v;
    // The first lookup falls back on the default and succeeds; the Ext lookup further down answers
    // 0 for the same id because nothing is stored. The final count shows that reading a default
    // creates no entry.
    QCOMPARE(s.GetPropValue(v, id), 1);
    QCOMPARE(v.nKind, value.nKind);
    QVERIFY(v == value);
    QCOMPARE(s.GetPropValueExt(v, id), 0);
    QCOMPARE(s.GetPropCount(), 0);
}

void tst_GVDrawShape::defaultsAreNotStored()
{
    CGVDrawShape s;
    // The result tells whether the put took effect: 0 for a value that equals the default while no
    // entry exists, 1 for a stored one.
    QCOMPARE(s.PutPropValue(P_ID_LINE_WIDTH, intV(2)), 0);
    QCOMPARE(s.GetPropCount(), 0);
    QCOMPARE(s.PutPropValue(P_ID_LINE_WIDTH, intV(3)), 1);
    QCOMPARE(s.GetPropCount(), 1);
    const QString itemName = s.FindProperty(P_ID_LINE_WIDTH)->m_strName;
    QVERIFY(itemName.isEmpty() && !itemName.isNull()); // stored with an empty, not a null, name
    QCOMPARE(s.GetLineWidth(), 3);
    // Equality with the default matters only while there is no entry. Now that one exists it is
    // rewritten to 2 and stays, so the count remains 1.
    QCOMPARE(s.PutPropValue(P_ID_LINE_WIDTH, intV(2)), 1); // changed back, entry kept
    QCOMPARE(s.GetPropCount(), 1);
    QCOMPARE(s.GetLineWidth(), 2);

    // A value of another kind than the default is no default.
    QCOMPARE(s.PutPropValue(P_ID_VISIBLE, intV(1)), 1);
    QCOMPARE(s.PutPropValue(3000, intV(1)), 0); // no default, not stored
    // Id 2499 has no default either, so it is refused like 3000.
    QCOMPARE(s.PutPropValue(1000 + 1499, intV(1)), 0);
    FANY none;
    QCOMPARE(s.GetPropValue(none, 3000), 0);
}

void tst_GVDrawShape::equalValuesShareOneItem()
{
    CGVDrawShape a, b;
    a.SetLineWidth(5);
    b.SetLineWidth(5);
    GVPPoolItem* ia = a.FindProperty(P_ID_LINE_WIDTH);
    QCOMPARE(ia, b.FindProperty(P_ID_LINE_WIDTH));
    QCOMPARE(ia->GetRefCount(), size_t(3)); // cache, a and b
    // The change gives b another item instead of editing the shared one; otherwise a would turn to
    // 7 as well.
    b.SetLineWidth(7);
    QCOMPARE(a.GetLineWidth(), 5);
    QCOMPARE(b.GetLineWidth(), 7);
    QVERIFY(a.FindProperty(P_ID_LINE_WIDTH) != b.FindProperty(P_ID_LINE_WIDTH));
    // The cache and a remain as holders, which also keeps ia valid to read here.
    QCOMPARE(ia->GetRefCount(), size_t(2));
}

void tst_GVDrawShape::emptyAndNullStrings()
{
    // Both equal the default "" and are not stored; a stored text keeps its form.
    CGVDrawShape a, b;
    QCOMPARE(a.PutPropStringValue(P_ID_BLINK_CONDITION, QString()), 0);
    QCOMPARE(a.PutPropStringValue(P_ID_BLINK_CONDITION, QStringLiteral("")), 0);
    // Unlike the blink condition, this id has no default to match, so even a null or empty text is
    // stored.
    QCOMPARE(a.AddStringUserProperty(2800, QString(), QString()), 1);
    QCOMPARE(b.AddStringUserProperty(2800, QStringLiteral(""), QString()), 1);
    // Null and empty texts are pooled as separate items. If they were merged, one shape would read
    // back the other's form.
    QVERIFY(a.FindProperty(2800) != b.FindProperty(2800));
    // The preset text would show up if a read left its output untouched.
    QString text = QStringLiteral("x");
    QVERIFY(a.GetPropStringValue(text, 2800) && text.isNull());
    QVERIFY(b.GetPropStringValue(text, 2800) && !text.isNull() && text.isEmpty());
    QVERIFY(!a.GetKeyId2().isNull()); // the default "" is an empty string
}

namespace {
// Reads another value at the end of each read of P_ID_LINE_WIDTH.
class ReadingShape : public CGVDrawShape
{
public:
    int GetPropValue(FANY& value, const int& id) const override
    {
        // The nested read comes after the outer value is filled in but before the typed getter has
        // picked its member from it. A getter working through one shared scratch value would have
        // it overwritten at this point.
        const int ok = CGVDrawShape::GetPropValue(value, id);
        if (id == P_ID_LINE_WIDTH)
            inner = GetKeyId1();
        return ok;
    }
    mutable QString inner;
};
} // namespace

// A typed read answers as it would through a new value, whatever the reads
// before it left: a member the stored kind does not carry reads as a new
// value holds it (a bool 1, a null string), and a read within a read keeps
// both apart.
void tst_GVDrawShape::typedReadsAsFromANewValue()
{
    ReadingShape s;
    QCOMPARE(s.PutPropValue(P_ID_LINE_WIDTH, intV(3)), 1);
    s.SetKeyId1(QStringLiteral("TAG_1"));
    QCOMPARE(s.PutPropStringValue(P_ID_BLINK_CONDITION, QStringLiteral("TAG_1 > 3")), 1);
    // The second round starts from whatever the first one left behind, so leftovers from earlier
    // reads would show up here.
    for (int round = 0; round < 2; ++round) {
        int locked = -1;
        QVERIFY(s.GetPropBoolValue(locked, P_ID_LOCK));
        QCOMPARE(locked, 0);
        // Stored as a number: a bool read sees what a new value holds.
        int asBool = -1;
        // The read succeeds although the kinds differ. The 1 is what a new value's bool member
        // holds, and has nothing to do with the stored 3.
        QVERIFY(s.GetPropBoolValue(asBool, P_ID_LINE_WIDTH));
        QCOMPARE(asBool, 1);
        QString text;
        QVERIFY(s.GetPropStringValue(text, P_ID_BLINK_CONDITION));
        QCOMPARE(text, QStringLiteral("TAG_1 > 3"));
        text = QStringLiteral("x");
        QVERIFY(s.GetPropStringValue(text, P_ID_LINE_WIDTH));
        QVERIFY(text.isNull());
        int width = 0;
        // Emptied so that the text found afterwards must come from the nested read inside the very
        // next call.
        s.inner.clear();
        QVERIFY(s.GetPropIntValue(width, P_ID_LINE_WIDTH));
        QCOMPARE(width, 3);
        QCOMPARE(s.inner, QStringLiteral("TAG_1"));
        QCOMPARE(s.GetLineWidth(), 3);
    }
}

// Some text properties live in members of the shape, not in the property list. They are reached
// through the same put and get calls, yet the entry count stays 0 to the end.
void tst_GVDrawShape::stringMembers()
{
    CGVDrawShape s;
    QCOMPARE(s.PutPropValue(P_ID_NAME, FANY(QStringLiteral("Pump1"))), 1);
    QCOMPARE(s.m_strName, QStringLiteral("Pump1"));
    // The put copies the string part whatever the kind, so a number wipes the name and still
    // answers 1.
    QCOMPARE(s.PutPropValue(P_ID_NAME, intV(4)), 1); // its empty string member
    QVERIFY(s.m_strName.isEmpty());
    s.SetKeyId1(QStringLiteral("TAG_1"));
    QCOMPARE(s.m_strKeyId1, QStringLiteral("TAG_1"));
    QCOMPARE(s.GetKeyId1(), QStringLiteral("TAG_1"));
    s.PutPropStringValue(P_ID_VALUE_CONDITION, QStringLiteral("TAG_1*2"));
    s.SetObjectCaption(QStringLiteral("cap"));
    FANY v;
    QCOMPARE(s.GetPropValue(v, P_ID_CAPTION), 1);
    QCOMPARE(v.strVal, QStringLiteral("cap"));
    // A text held in a member counts as stored for the Ext lookup too.
    QCOMPARE(s.GetPropValueExt(v, P_ID_VALUE_CONDITION), 1);
    QCOMPARE(v.strVal, QStringLiteral("TAG_1*2"));
    QCOMPARE(s.GetPropCount(), 0);
    // An id backed by a member cannot also be added as a user property.
    QCOMPARE(s.AddStringUserProperty(P_ID_ID1, QStringLiteral("x"), QString()), 0);
}

void tst_GVDrawShape::customProperties()
{
    CGVDrawShape base;
    FANY v;
    // The base class declares no default for 2600, so the put is refused; GaugeShape below accepts
    // the same id because it declares one.
    QCOMPARE(base.PutPropValue(2600, doubleV(3.0)), 0);
    QCOMPARE(base.DoGetInitPropValue(v, 2600), 0);

    GaugeShape g;
    QCOMPARE(g.DoGetInitPropValue(v, 2600), 1);
    QVERIFY(v == doubleV(1.5));
    QCOMPARE(g.PutPropValue(2600, doubleV(1.5)), 0); // the declared default
    QCOMPARE(g.PutPropValue(2600, doubleV(3.0)), 1);
    // The declared label becomes the item's name, and that name is what the by-name calls below
    // look for.
    QCOMPARE(g.FindProperty(2600)->m_strName, QStringLiteral("Speed"));
    QVERIFY(g.GetPropValue(v, 2600) && v == doubleV(3.0));
    QCOMPARE(g.PutPropValue2(QStringLiteral("Speed"), doubleV(4.0)), 1);
    QVERIFY(g.GetPropValue2(v, QStringLiteral("Speed")) && v == doubleV(4.0));
    QCOMPARE(g.PutPropValue2(QStringLiteral("nothing"), doubleV(4.0)), 0);
    // One build has served all the lookups so far.
    QCOMPARE(g.m_nCustBuilds, 1);
    // The fixed table answers first for ids it holds.
    QVERIFY(g.GetPropValue(v, P_ID_EXT_MINVALUE) && v == doubleV(0.0));
    // Only the puts of 3.0 and 4.0 reached the hook; the refused default and the unknown name did
    // not.
    QCOMPARE(g.m_lstChanges, (QList<int>{ 2600, 2600 }));
}

void tst_GVDrawShape::removeLastOfTwoEntries()
{
    CGVDrawShape s;
    s.SetLineWidth(3);
    // A second entry with an id that is already present, made by hand to see which of the two a
    // removal takes.
    CGVUserProperties second(P_ID_LINE_WIDTH, intV(4));
    GVPPoolItem* shared = gfxExtCache.FindOrAdd(&second);
    // The entry needs a reference of its own, as a pooled item counts each holder.
    shared->AddRef();
    s.GetPropList().Insert(shared, s.GetPropList().Count()); // not reachable through the adders
    QCOMPARE(s.GetPropCount(), 2);
    QCOMPARE(s.RemoveProperty(P_ID_LINE_WIDTH), 1);
    // The later entry, with 4, went first, so the earlier 3 is visible again.
    QCOMPARE(s.GetLineWidth(), 3);
    QCOMPARE(s.RemoveProperty(P_ID_LINE_WIDTH), 1);
    QCOMPARE(s.RemoveProperty(P_ID_LINE_WIDTH), 0);
    // The cast selects the overload that takes an item pointer.
    QCOMPARE(s.RemoveProperty(static_cast<GVPPoolItem*>(nullptr)), 0);
}

void tst_GVDrawShape::addiValues()
{
    CGVDrawShape s;
    FANY v;
    QCOMPARE(s.GetAddiValue(v, 7), 0);
    QCOMPARE(v.nKind, -1);
    // The result runs the other way from a first PutPropValue: 0 means the field was newly
    // created, and the put further down answers 1 because it updates an existing one.
    QCOMPARE(s.PutAddiValue(7, intV(1)), 0);
    // A field created by its value alone carries this text as its name until it is renamed; the
    // later put keeps the new name.
    QCOMPARE(s.GetAddiName(7), QStringLiteral("New Propertty"));
    QCOMPARE(s.ChangeAddiName(7, QStringLiteral("Mode")), 1);
    QCOMPARE(s.PutAddiValue(7, intV(2)), 1);
    QCOMPARE(s.GetAddiName(7), QStringLiteral("Mode"));
    QCOMPARE(s.GetAddiValue(v, 7), 1);
    QCOMPARE(v.nVal, 2);
    // Answers whether the id exists, not where: the field sits at index 0.
    QCOMPARE(s.FindAddiId(7), 1);
    QCOMPARE(s.GetAddiField(0).nId, 7);
    // Renaming does not create a field.
    QCOMPARE(s.ChangeAddiName(8, QStringLiteral("x")), 0);
    QCOMPARE(s.GetAddiName(8), QString(""));
    s.RemoveAllAddi();
    QCOMPARE(s.FindAddiId(7), 0);
    QCOMPARE(GVGetDefValue(7).nKind, -1);
}

void tst_GVDrawShape::userProperties()
{
    CGVDrawShape a, b;
    QCOMPARE(a.AddIntUserProperty(2700, 5, QStringLiteral("first")), 1);
    // The id is taken, so neither the value nor the name of the first add changes.
    QCOMPARE(a.AddIntUserProperty(2700, 6, QStringLiteral("again")), 0);
    FANY v;
    QVERIFY(a.GetPropValue(v, 2700) && v == intV(5));
    QCOMPARE(b.AddIntUserProperty(2700, 5, QStringLiteral("second")), 1);
    // The same value under another name is another item: each keeps its name.
    QVERIFY(a.FindProperty(2700) != b.FindProperty(2700));
    QCOMPARE(b.FindProperty(2700)->m_strName, QStringLiteral("second"));
    QCOMPARE(a.FindProperty(2700)->m_strName, QStringLiteral("first"));
    CGVDrawShape c;
    QCOMPARE(c.AddIntUserProperty(2700, 5, QStringLiteral("first")), 1);
    // Id, value and name all match here, so the item is shared.
    QCOMPARE(c.FindProperty(2700), a.FindProperty(2700));

    QCOMPARE(a.AddBoolUserProperty(2701, 0, QString()), 1);
    QCOMPARE(a.AddFloatUserProperty(2702, 0.5f, QString()), 1);
    QCOMPARE(a.AddColorUserProperty(2703, 0x123456, QString()), 1);
    QCOMPARE(a.AddDWordUserProperty(2704, -1, QString()), 1);
    YPLXPolygon poly(16, 16);
    // A changed point makes the comparison below cover coordinates too.
    poly[1] = GVPPoint(3, 4);
    QCOMPARE(a.AddDateUserProperty(2705, poly, QString()), 1);
    QCOMPARE(a.AddDoubleUserProperty(2706, 2.5, QString()), 1);
    QCOMPARE(a.AddStringUserProperty(2707, QStringLiteral("s"), QString()), 1);
    float f = 0;
    QVERIFY(a.GetPropFloatValue(f, 2702) && f == 0.5f);
    // The -1 checks that the sign survives storing and reading.
    long dw = 0;
    QVERIFY(a.GetPropDWordValue(dw, 2704) && dw == -1);
    YPLXPolygon back;
    QVERIFY(a.GetPropDateValue(back, 2705) && back == poly);
    QList<int> ids;
    a.TakeShapeValue(ids);
    QCOMPARE(ids, (QList<int>{ 2700, 2701, 2702, 2703, 2704, 2705, 2706, 2707 }));
}

void tst_GVDrawShape::stateValueChangeHook()
{
    GaugeShape g;
    // No entry exists yet, so this call adds one, and the hook's read already gives "open". The
    // next call changes an existing entry, and there the hook runs before the new text is stored,
    // which gives "closed|open".
    g.SetStateType(QStringLiteral("open"));
    g.SetStateType(QStringLiteral("closed"));
    // The hook sees the new text while the old value still holds.
    QCOMPARE(g.m_lstStates, (QStringList{ "open|open", "closed|open" }));
    QCOMPARE(g.GetStateType(), QStringLiteral("closed"));
}

void tst_GVDrawShape::styleDrivesDefaults()
{
    gfxData.m_DefaultStyle.SetLineWidth(3);
    gfxData.m_DefaultStyle.SetFaceName(QStringLiteral("DejaVu Sans"));
    CGVDrawShape s;
    QCOMPARE(s.GetLineWidth(), 3);
    QCOMPARE(s.GetFaceName(), QStringLiteral("DejaVu Sans"));
    // With the style at 3 this is the default and is not stored, while 2, the usual default, now
    // takes an entry.
    s.SetLineWidth(3);
    QCOMPARE(s.GetPropCount(), 0);
    s.SetLineWidth(2);
    QCOMPARE(s.GetPropCount(), 1);
}

void tst_GVDrawShape::visibilitySequence()
{
    CGVDrawShape s;
    s.SetVisible(1);
    QCOMPARE(s.GetPropCount(), 0);
    QCOMPARE(s.IsVisible(), 1);
    s.SetVisible(0);
    QCOMPARE(s.GetPropCount(), 1);
    QCOMPARE(s.IsVisible(), 0);
    // Going back to the default updates the entry made by the 0 and does not remove it.
    s.SetVisible(1);
    QCOMPARE(s.GetPropCount(), 1);
    QCOMPARE(s.IsVisible(), 1);
}

void tst_GVDrawShape::heightFallback()
{
    GaugeShape g;
    QCOMPARE(g.GetHeight(), 12);
    QCOMPARE(g.GetPointSize(), 12);
    g.m_bNoHeightDefault = true;
    // With neither an entry nor a default, the getter answers a fixed 9.
    QCOMPARE(g.GetHeight(), 9);
}

void tst_GVDrawShape::transparencyLowByte()
{
    CGVDrawShape s;
    QCOMPARE(int(s.GetTransparentValue()), 255);
    s.PutPropIntValue(P_ID_TRANSPARENTVALUE, 300);
    // Only the low byte comes back: 300 - 256 = 44.
    QCOMPARE(int(s.GetTransparentValue()), 44);
    s.SetTransparentValue(128);
    QCOMPARE(int(s.GetTransparentValue()), 128);
}

void tst_GVDrawShape::textOption_data()
{
    QTest::addColumn<int>("horz");
    QTest::addColumn<int>("vert");
    QTest::addColumn<int>("multi");
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("wrap");
    // The expected mask holds AlignVCenter and AlignTop together, so losing either bit fails this
    // row.
    QTest::newRow("centre top") << 1 << 0 << 1 << int(Qt::AlignHCenter | Qt::AlignVCenter | Qt::AlignTop) << true;
    QTest::newRow("right bottom") << 2 << 2 << 0 << int(Qt::AlignRight | Qt::AlignBottom) << false;
    QTest::newRow("left centre") << 0 << 1 << 1 << int(Qt::AlignLeft | Qt::AlignVCenter) << true;
    // An unknown horizontal code falls back to left, and an unknown vertical one adds no flag.
    QTest::newRow("unknown codes") << 7 << 9 << 0 << int(Qt::AlignLeft) << false;
}

void tst_GVDrawShape::textOption()
{
    QFETCH(int, horz);
    QFETCH(int, vert);
    QFETCH(int, multi);
    QFETCH(int, align);
    QFETCH(bool, wrap);
    CGVDrawShape s;
    s.SetTextHorzAlignment(unsigned(horz));
    s.SetTextVertAlignment(unsigned(vert));
    s.SetMultiLine(multi);
    const QTextOption o = s.GetTextOption();
    QCOMPARE(int(o.alignment()), align);
    // Only word wrap or its absence is checked, so the mode used for single-line text is left
    // open.
    QCOMPARE(o.wrapMode() == QTextOption::WordWrap, wrap);
}

void tst_GVDrawShape::protection()
{
    CGVDrawShape s;
    s.SetPrintable(0);
    QCOMPARE(int(s.m_bNotPrintable), 1);
    // The flag is stored inverted, and any non-zero argument means printable.
    s.SetPrintable(5);
    QCOMPARE(int(s.m_bNotPrintable), 0);
    // Only the lowest bit counts here: 3 (binary 11) sets the flag and 2 (binary 10) clears it,
    // unlike SetPrintable's test for non-zero.
    s.SetMoveProtect(3);
    QCOMPARE(int(s.m_bMoveProtect), 1);
    s.SetMoveProtect(2);
    QCOMPARE(int(s.m_bMoveProtect), 0);
    s.SetResizeProtect(1);
    QCOMPARE(int(s.m_bResizeProtect), 1);
}

// shapetestkit.h defines a class of the same name, so including that header here would be a
// redefinition. This one also remembers the shape of the last hint.
class HintRecorder : public CGVListener
{
public:
    void Notify(CGVBroadcaster&, const CGVBaseHint& hint) override
    {
        if (hint.IsA(&CGVHint::CreateType)) {
            const auto& h = static_cast<const CGVHint&>(hint);
            m_lstKinds.append(h.m_nKind);
            m_lstRepaint.append(h.m_bNeedRepaint);
            m_pShape = h.m_pShape;
        }
    }
    QList<int> m_lstKinds;
    QList<int> m_lstRepaint;
    const CGVDrawShape* m_pShape = nullptr;
};

void tst_GVDrawShape::protectionBroadcastsWhenInserted()
{
    CGVDataModel model;
    HintRecorder rec;
    rec.StartListening(model);
    CGVDrawShape s;
    // Knowing the model is not enough for a broadcast; the shape must also be marked as inserted,
    // which is done by hand below.
    s.m_pModel = &model;
    s.SetMoveProtect(1); // not inserted: no hint, no modified mark
    QVERIFY(rec.m_lstKinds.isEmpty());
    QCOMPARE(model.IsChanged(), 0);
    s.m_bInserted = 1;
    s.SetResizeProtect(1);
    s.SetPrintable(0);
    // One hint for each of the two setters called since the mark was set, and none asks for a
    // repaint.
    QCOMPARE(rec.m_lstKinds, (QList<int>{ 7, 7 }));
    QCOMPARE(rec.m_lstRepaint, (QList<int>{ 0, 0 }));
    QCOMPARE(rec.m_pShape, &s);
    QCOMPARE(model.IsChanged(), 1);
}

void tst_GVDrawShape::propertyItemNames()
{
    CGVDrawShape a, b;
    a.SetLineWidth(9);
    b.SetLineWidth(9);
    QCOMPARE(a.FindProperty(P_ID_LINE_WIDTH), b.FindProperty(P_ID_LINE_WIDTH)); // one shared item
    // Naming must give a an item of its own, because writing into the shared one would rename b's
    // entry too.
    a.SetPropItemName(P_ID_LINE_WIDTH, QStringLiteral("Width"));
    QString name, desc = QStringLiteral("untouched");
    a.TakePropertyItemName(P_ID_LINE_WIDTH, name, desc);
    QCOMPARE(name, QStringLiteral("Width"));
    QVERIFY(desc.isEmpty());
    desc = QStringLiteral("untouched");
    b.TakePropertyItemName(P_ID_LINE_WIDTH, name, desc); // b keeps its own
    QVERIFY(name.isEmpty());
    QVERIFY(desc.isEmpty());
    QCOMPARE(b.GetLineWidth(), 9);
    QCOMPARE(a.GetLineWidth(), 9);
    desc = QStringLiteral("untouched");
    // With no entry for the id the description is left alone, whereas a stored entry overwrites
    // it, as the reads above show.
    b.TakePropertyItemName(P_ID_PEN_STYLE, name, desc);
    QVERIFY(name.isEmpty());
    QCOMPARE(desc, QStringLiteral("untouched"));
    // The new name also serves as a lookup key.
    QCOMPARE(a.FindProperty2(QStringLiteral("Width")), a.FindProperty(P_ID_LINE_WIDTH));
}

void tst_GVDrawShape::changeAndReplaceProperty()
{
    GaugeShape s;
    // Changing needs an entry to change, and no pen style is stored yet.
    QCOMPARE(s.ChangeProperty(new CGVUserProperties(P_ID_PEN_STYLE, intV(2))), 0);
    // These locals are destroyed before s, so the shape must not go on holding their addresses.
    CGVUserProperties pen(P_ID_PEN_STYLE, intV(2));
    s.SetProperty(&pen); // added as a new entry
    QCOMPARE(s.GetPenStyle(), 2);
    CGVUserProperties pen3(P_ID_PEN_STYLE, intV(3));
    QCOMPARE(s.UpdateProperty(pen3), 1);
    QCOMPARE(s.GetPenStyle(), 3);
    QCOMPARE(s.m_lstChanges.last(), int(P_ID_PEN_STYLE));
    // The hook was handed the item that now sits in the list, not the one passed in.
    QCOMPARE(s.m_pLastItem, s.FindProperty(P_ID_PEN_STYLE));
    CGVUserProperties pen4(P_ID_PEN_STYLE, intV(4));
    QCOMPARE(s.ReCreateProperty(&pen4), 1);
    QCOMPARE(s.GetPenStyle(), 4);
    CGVUserProperties other(P_ID_FLAT, FANY(1));
    // Replacing does not add: without an entry for this id the answer is 0.
    QCOMPARE(s.ReCreateProperty(&other), 0);
    // Adding refuses an id that is already present, so the pen style stays at 4.
    QCOMPARE(s.AddNewPropertyPtr(new CGVUserProperties(P_ID_PEN_STYLE, intV(9))), 0);
    QCOMPARE(s.AddNewPropertyPtr(new CGVUserProperties(P_ID_FLAT, FANY(1))), 1);
    s.CacheProperties();
    QCOMPARE(s.GetPropCount(), 2);
    // The two references are the cache's and the shape's, so the item added by pointer is now
    // pooled like the others.
    QCOMPARE(s.FindProperty(P_ID_FLAT)->GetRefCount(), size_t(2));
}

void tst_GVDrawShape::drawingCache()
{
    CGVDrawShape s;
    s.SetWeight(700);
    // Three different bytes, so swapped colour channels would show in the cached value.
    s.SetLineColor(0x010203);
    s.SetUnderline(1);
    // Copies set values and defaults alike into the cache members, so it has to run after the
    // setters and before the comparisons.
    s.DoPreProp();
    QCOMPARE(s.m_nLineWidthCache, 2);
    QCOMPARE(quint32(s.m_crLineCache), 0x010203u);
    QCOMPARE(quint32(s.m_crBkCache), 0x9DC4E6u);
    QCOMPARE(s.m_strFaceCache, QStringLiteral("Arial"));
    QCOMPARE(s.m_nTransparencyCache, 255);
    QCOMPARE(s.m_nConstOneCache, 1);
    QCOMPARE(s.m_bBoldCache, 1);
    QCOMPARE(s.m_bUnderlineCache, 1);
    QCOMPARE(s.m_bLabelShowCache, 1);
}

void tst_GVDrawShape::itemsGoWithTheShape()
{
    // Created on the heap so that the test can destroy it in mid-function and inspect the item
    // afterwards.
    auto* s = new CGVDrawShape;
    s->SetLineWidth(11);
    GVPPoolItem* item = s->FindProperty(P_ID_LINE_WIDTH);
    QCOMPARE(item->GetRefCount(), size_t(2));
    delete s;
    QCOMPARE(gfxExtCache.GetCount(), 1);
    // The cache's reference keeps the item alive, so the pointer may still be read here, but no
    // longer after the cache is cleared below.
    QCOMPARE(item->GetRefCount(), size_t(1));
    gfxCache.ClearAll(); // the next document boundary drops it
    QCOMPARE(gfxExtCache.GetCount(), 0);
    QCOMPARE(CGVDrawShape().GetBaseName(), QStringLiteral("object"));
}

void tst_GVDrawShape::objectNames_data()
{
    QTest::addColumn<bool>("subclass");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("singular");

    const QString valve = QStringLiteral("Valve");
    for (bool sub : { false, true }) {
        const char* kind = sub ? "subclass" : "base";
        // Qt Test turns the plain literal in the last column into a QString, which matches the
        // declared column type.
        QTest::addRow("%s named", kind) << sub << QStringList{ "Pump1" } << valve << "Valve 'Pump1'";
        QTest::addRow("%s unnamed", kind) << sub << QStringList{} << valve << valve;
        QTest::addRow("%s name cleared", kind) << sub << QStringList{ "Pump1", "" } << valve << valve;
        // The space belongs to the name part, so it stays even when there is no text in front of
        // it.
        QTest::addRow("%s empty text", kind) << sub << QStringList{ "P 2" } << QString() << " 'P 2'";
        // Quotes inside a name are not escaped.
        QTest::addRow("%s quote in name", kind) << sub << QStringList{ "a'b" } << valve << "Valve 'a'b'";
    }
}

void tst_GVDrawShape::objectNames()
{
    QFETCH(bool, subclass);
    QFETCH(QStringList, names);
    QFETCH(QString, text);
    QFETCH(QString, singular);

    std::unique_ptr<CGVDrawShape> s(subclass ? new GaugeShape : new CGVDrawShape);
    for (const QString& n : names)
        s->SetName(n);
    // The text goes in as the kind's word and comes back with the quoted name appended, or
    // unchanged if the shape has no name.
    s->TakeObjNameSingul(text);
    QCOMPARE(text, singular);

    QString plural = QStringLiteral("old");
    s->TakeObjNamePlural(plural);
    // The text passed in is replaced outright, and neither the class nor the name of the shape
    // affects the result.
    QCOMPARE(plural, QStringLiteral("Name"));
}

class HostDouble : public QWidget, public GVXHostView
{
public:
    void OnDataChange(CGVDrawShape*) override {}
    void DoAllExpresses(CGVDrawShape*, const QString&) override {}
    int DoBlinkShape(CGVDrawShape*, const QString&) override { return 1; }
    void DoCurrentValueChange(CGVDrawShape*, const double&) override {}
    void DoEventDragSlider(CGVDrawShape*, const double&) override {}
    int RegisterTimerEvent(CGVDrawShape*, int) override { return 1; }
    // The one callback that records anything, since the test asks only which timers were given up.
    void UnregisterTimerEvent(int id) override { m_lstGone.append(id); }
    void Highlit(CGVDrawShape*) override {}
    void DoTimerEvent(const int&) override {}
    void DoAfterTextEnter(CGVDrawShape*, QString&) override {}
    QList<int> m_lstGone;
};

void tst_GVDrawShape::flashTimerUnregisteredOnDestruction()
{
    // Declared before the shapes so that it is still there when their destructors call it; the
    // inner blocks end each shape before the final check.
    HostDouble host;
    {
        CGVDrawShape s;
        s.m_pHostWnd = &host;
        s.m_nFlashTimerId = 42;
    }
    {
        CGVDrawShape idle;
        idle.m_pHostWnd = &host;
    }
    {
        CGVDrawShape noHost;
        noHost.m_nFlashTimerId = 5;
    }
    // Only the shape with both a host and a timer id reports. The idle one has no timer set, and
    // the last has nobody to tell.
    QCOMPARE(host.m_lstGone, QList<int>{ 42 });
}

// HostDouble is a widget and needs a QApplication, which this macro creates when Qt Widgets is in
// use.
QTEST_MAIN(tst_GVDrawShape)
#include "tst_gvdrawshape.moc"
