/*
 * Qt Test cases for the property palettes: tables that hold entries under sorted keys and lists
 * that hold them by position. The helpers feed the tests: counted entries show who deletes what,
 * and preview palettes render images that carry an entry's name, so entries and previews can be
 * compared as lists of names. The live-entry counter is static and shared, so a test that checks
 * it sets it to zero first and lets its palettes go out of scope before the last check. Defaults
 * are made on first use, which makes the order of the first Insert, Count and GetBitmap matter in
 * many tests.
 */
#include "kernel/items/gvxitempool.h"
#include "kernel/items/xcolortable.h"
#include "kernel/items/xdashtable.h"
#include "kernel/items/xgradienttable.h"
#include "kernel/items/xhatchtable.h"
#include "kernel/items/xlineendtable.h"
#include "kernel/items/xpropertyentry.h"

#include <QtGui/QImage>
#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

// An entry that counts the live instances, to see who deletes them.
class TrackedEntry : public XPropertyEntry
{
public:
    // Entries must come in through this constructor, because the destructor lowers the counter for
    // each one. A leak leaves the count above zero at the end of a test, a double delete pushes it
    // below.
    explicit TrackedEntry(const QString& name) : XPropertyEntry(name) { ++s_nLive; }
    ~TrackedEntry() override { --s_nLive; }
    static int s_nLive;
};
int TrackedEntry::s_nLive = 0;

// Previews that name the entry they show, so that alignment can be read back.
QImage* namedPreview(const XPropertyEntry* pEntry)
{
    // The caller gets a new image. Its pixels stay uninitialised, since only the text under the
    // key "entry" is read back, by previewName().
    QImage* pImage = new QImage(4, 2, QImage::Format_RGB32);
    pImage->setText(QStringLiteral("entry"), pEntry ? pEntry->GetName() : QStringLiteral("?"));
    return pImage;
}

// A list with three known defaults and a render counter. Nothing here calls Create(): the tests
// find a, b and c after the first Count() or GetBitmap().
class PreviewList : public XPropertyList
{
public:
    PreviewList() : XPropertyList(QString(), nullptr, 16, 16) { MakeBitmapList(); }
    bool Create() override
    {
        // Insert without a position appends, so the order is a, b, c. The list owns these entries,
        // and they add three to the live count.
        for (const char* p : {"a", "b", "c"})
            Insert(new TrackedEntry(QLatin1String(p)));
        return true;
    }
    // The name is looked up at the moment of rendering. A preview asked for with a wrong index, or
    // before the entry is in its place, carries a wrong name or "?" and fails the comparison.
    QImage* CreateBitmapForUI(long index, int) override
    {
        ++nRendered;
        return namedPreview(Get(index));
    }
    // Counts render calls for this one palette. It shows both that previews wait for the first
    // GetBitmap() and that a later GetBitmap() does not render again.
    int nRendered = 0;
};

// The table counterpart, which starts empty so that a test chooses all the keys itself.
class PreviewTable : public XPropertyTable
{
public:
    PreviewTable() : XPropertyTable(QString(), nullptr, 16, 16) { MakeBitmapTable(); }
    // Returns false and inserts nothing, so first use adds no defaults.
    bool Create() override { return false; }
    // Here index is a position in key order, not a key. With key 50 present, inserting key 20 asks
    // for index 0.
    QImage* CreateBitmapForUI(long index, int) override
    {
        ++nRendered;
        return namedPreview(Get(index));
    }
    int nRendered = 0;
};

QString previewName(const QImage* pImage)
{
    return pImage ? pImage->text(QStringLiteral("entry")) : QStringLiteral("<none>");
}

// Count() runs before the first Get(), so on an unused list the defaults are made here and appear
// in the result.
QStringList listNames(const XPropertyList& rList)
{
    QStringList names;
    for (long i = 0; i < rList.Count(); ++i)
        names << rList.Get(i)->GetName();
    return names;
}

// Gives one name per entry, in the same order as listNames(). Comparing both with one expected
// list shows a preview that is missing or has slipped to a neighbour.
QStringList listPreviews(const XPropertyList& rList)
{
    QStringList names;
    for (long i = 0; i < rList.Count(); ++i)
        names << previewName(rList.GetBitmap(i));
    return names;
}

// Returns the first count and writes the second through the pointer. A std::function lets palettes
// of different classes share one test column.
typedef std::function<long(long* pSecond)> CountProbe;

template <class T>
CountProbe probe()
{
    // A new palette is built on each call, so the first Count() is its first use. If defaults were
    // added on every use, a list of three would report 3 and then 6.
    return [](long* pSecond) {
        T palette(QStringLiteral("somewhere"));
        const long n = palette.Count();
        *pSecond = palette.Count();
        return n;
    };
}

} // namespace

// Must stand outside the anonymous namespace, because the macro specialises a Qt template, and
// before the first addColumn or QFETCH with this type.
Q_DECLARE_METATYPE(CountProbe)

class tst_XPropertyTable : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test does not run a slot ending in _data as a test. It calls it first to get the rows for
    // the slot of the same name without the suffix.
    void defaultsMadeOnce_data();
    void defaultsMadeOnce();
    void colourTable_data();
    void colourTable();
    void standardColourTable();
    void lineEnds();
    void dashes();
    void hatches();
    void gradients();
    void lookups();
    void names();
    void defaultsKeepEarlierInserts();
    void tableEdits();
    void listInsertPositions_data();
    void listInsertPositions();
    void clearDeletesEntries();
    void destructorDeletesEntries();
    void pools();
    void colourPalettesKeepNoPreviews();
    void listPreviewsFollowEdits_data();
    void listPreviewsFollowEdits();
    void tablePreviewsFollowEdits();
};

void tst_XPropertyTable::defaultsMadeOnce_data()
{
    QTest::addColumn<CountProbe>("probe");
    QTest::addColumn<long>("expected");
    // The colour palettes are the reverse of the other four kinds: the table has the defaults and
    // the list has none. The counts need the L suffix because the type of a value must match its
    // column.
    QTest::newRow("colour table") << probe<XColorTable>() << 92L;
    QTest::newRow("colour list has no defaults") << probe<XColorList>() << 0L;
    QTest::newRow("line-end table has no defaults") << probe<XLineEndTable>() << 0L;
    QTest::newRow("line-end list") << probe<XLineEndList>() << 3L;
    QTest::newRow("dash table has no defaults") << probe<XDashTable>() << 0L;
    QTest::newRow("dash list") << probe<XDashList>() << 3L;
    QTest::newRow("hatch table has no defaults") << probe<XHatchTable>() << 0L;
    QTest::newRow("hatch list") << probe<XHatchList>() << 3L;
    QTest::newRow("gradient table has no defaults") << probe<XGradientTable>() << 0L;
    QTest::newRow("gradient list") << probe<XGradientList>() << 6L;
}

void tst_XPropertyTable::defaultsMadeOnce()
{
    QFETCH(CountProbe, probe);
    QFETCH(long, expected);
    // Starts at -1, which is no valid count, so a probe that did not write its result would fail
    // even in the rows that expect 0.
    long nSecond = -1;
    QCOMPARE(probe(&nSecond), expected);
    QCOMPARE(nSecond, expected);
}

void tst_XPropertyTable::colourTable_data()
{
    QTest::addColumn<long>("key");
    QTest::addColumn<quint32>("colour");
    QTest::addColumn<bool>("nullName");
    QTest::newRow("0 black") << 0L << 0x000000u << false;
    QTest::newRow("8 light grey") << 8L << 0xC0C0C0u << false;
    QTest::newRow("12 red") << 12L << 0xFF0000u << false;
    QTest::newRow("15 white, last basic colour") << 15L << 0xFFFFFFu << false;
    // Keys 15 and 16 straddle the change in names: up to 15 the name is empty but not null, from
    // 16 on it is null.
    QTest::newRow("16 first unnamed colour") << 16L << 0x333333u << true;
    QTest::newRow("40") << 40L << 0x5E11A6u << true;
    QTest::newRow("65") << 65L << 0xE6FF00u << true;
    QTest::newRow("91 last") << 91L << 0xCCCCFFu << true;
}

void tst_XPropertyTable::colourTable()
{
    QFETCH(long, key);
    QFETCH(quint32, colour);
    QFETCH(bool, nullName);
    // The braces matter: with round brackets around QString() this would declare a function
    // instead of a table.
    XColorTable table{QString()};
    XColorEntry* pEntry = table.Get(key);
    QVERIFY(pEntry);
    QCOMPARE(quint32(pEntry->GetColor()), colour);
    // isEmpty() holds for null and empty strings alike, and QString comparison treats them as
    // equal, so the difference has to be tested with isNull().
    QVERIFY(pEntry->GetName().isEmpty());
    QCOMPARE(pEntry->GetName().isNull(), nullName);
}

void tst_XPropertyTable::standardColourTable()
{
    XColorTable* pTable = XColorTable::GetStdColorTable();
    QVERIFY(pTable);
    // Both calls must give the same object. The test does not delete it, and a change made to it
    // here would be seen by later users.
    QCOMPARE(XColorTable::GetStdColorTable(), pTable);
    QCOMPARE(pTable->Count(), 92L);
    QVERIFY(pTable->GetPath().isEmpty());
    QVERIFY(pTable->GetPool());
    QCOMPARE(quint32(pTable->Get(91)->GetColor()), 0xCCCCFFu);
    // The keys run from 0 to 91, so 92 is the first one without an entry.
    QVERIFY(!pTable->Get(92));
}

void tst_XPropertyTable::lineEnds()
{
    XLineEndList list{QString()};
    QCOMPARE(list.Count(), 3L);
    // These texts are the literal entry names. The trailing space in the second and third belongs
    // to the name, and a lookup without it finds nothing.
    QCOMPARE(list.Get(0)->GetName(), QStringLiteral("GVX_RESSTR( RID_GVSTR_ARROW )"));
    QCOMPARE(list.Get(1)->GetName(), QStringLiteral("GVX_RESSTR( RID_GVSTR_SQUARE ) "));
    QCOMPARE(list.Get(2)->GetName(), QStringLiteral("GVX_RESSTR( RID_GVSTR_CIRCLE ) "));

    // Outlines are closed: the first point comes again at the end.
    const YPLXPolygon& rArrow = list.Get(0)->GetLineEnd();
    // Three corners and the repeated first one make 4 points; the square below has 5 for the same
    // reason.
    QCOMPARE(int(rArrow.GetPointCount()), 4);
    QCOMPARE(rArrow[0], GVPPoint(10, 0));
    QCOMPARE(rArrow[1], GVPPoint(0, 30));
    QCOMPARE(rArrow[2], GVPPoint(20, 30));
    QCOMPARE(rArrow[3], GVPPoint(10, 0));

    const YPLXPolygon& rSquare = list.Get(1)->GetLineEnd();
    QCOMPARE(int(rSquare.GetPointCount()), 5);
    QCOMPARE(rSquare[2], GVPPoint(10, 10));
    QCOMPARE(rSquare[3], GVPPoint(0, 10));
    QCOMPARE(rSquare[4], GVPPoint(0, 0));

    // The circle is the closed bezier ellipse of radius 100 about the origin.
    const YPLXPolygon& rCircle = list.Get(2)->GetLineEnd();
    QVERIFY(rCircle.GetPointCount() > 4);
    // Compares with a polygon built by the same constructor, so the next two checks test closure
    // and extent without relying on it.
    QCOMPARE(rCircle, YPLXPolygon(GVPPoint(0, 0), 100, 100, 0, 3600, 1));
    QCOMPARE(rCircle[0], rCircle[rCircle.GetPointCount() - 1]);
    QCOMPARE(rCircle.GetBoundRect(), GVPRect(-100, -100, 100, 100));
}

void tst_XPropertyTable::dashes()
{
    XDashList list{QString()};
    QCOMPARE(list.Count(), 3L);
    const YPLXDashStyle eStyle = YPLXDashStyle(0);
    QCOMPARE(list.Get(0)->GetDash(), YPLXDash(eStyle, 1, 50, 1, 50, 50));
    QCOMPARE(list.Get(1)->GetDash(), YPLXDash(eStyle, 1, 500, 1, 500, 500));
    // The one default that tells swapped fields apart: its five numbers all differ, while the
    // first two repeat 50 or 500 in several places.
    QCOMPARE(list.Get(2)->GetDash(), YPLXDash(eStyle, 2, 50, 3, 250, 120));
    for (long i = 0; i < 3; ++i)
        QCOMPARE(list.Get(i)->GetName(), QStringLiteral("GVX_RES( RID_GVSTR_LINESTYLE )"));
}

void tst_XPropertyTable::hatches()
{
    XHatchList list{QString()};
    QCOMPARE(list.Count(), 3L);
    QCOMPARE(list.Get(0)->GetHatch(), YPLXHatch(0x000000, YPLXHatchStyle(0), 100, 0));
    // This colour and the next mirror each other, 0x800000 and 0x000080, so an exchange of the red
    // and blue bytes would fail both lines.
    QCOMPARE(list.Get(1)->GetHatch(), YPLXHatch(0x800000, YPLXHatchStyle(1), 80, 450));
    QCOMPARE(list.Get(2)->GetHatch(), YPLXHatch(0x000080, YPLXHatchStyle(2), 120, 0));
    QCOMPARE(list.Get(2)->GetName(), QStringLiteral("GVX_RES( RID_GVSTR_HATCH )"));
}

void tst_XPropertyTable::gradients()
{
    XGradientList list{QString()};
    QCOMPARE(list.Count(), 6L);
    // Read field by field: the constructor takes the offsets before the border.
    const YPLXGradient& r2 = list.Get(1)->GetGradient();
    QCOMPARE(qint32(r2.eStyle), 1);
    QCOMPARE(quint32(r2.aStartColor), 0x000080u);
    QCOMPARE(quint32(r2.aEndColor), 0x800000u);
    QCOMPARE(r2.nAngle, 300L);
    // If the border had been passed first, as 10, 20, 20, the fields would read nOfsX 10 and
    // nBorder 20 instead of 20 and 10.
    QCOMPARE(int(r2.nOfsX), 20);
    QCOMPARE(int(r2.nOfsY), 20);
    QCOMPARE(int(r2.nBorder), 10);
    QCOMPARE(int(r2.nIntensStart), 100);
    QCOMPARE(int(r2.nIntensEnd), 100);
    QCOMPARE(int(r2.nStepCount), 0);
    const YPLXGradient& r6 = list.Get(5)->GetGradient();
    QCOMPARE(r6, YPLXGradient(0x800080, 0xFFFF00, YPLXGradientStyle(5), 1900, 60, 60, 50, 100, 100, 0));
    QCOMPARE(int(r6.nBorder), 50);
    QCOMPARE(list.Get(0)->GetGradient(),
             YPLXGradient(0x000000, 0xFFFFFF, YPLXGradientStyle(0), 0, 10, 10, 0, 100, 100, 0));
    QCOMPARE(list.Get(3)->GetGradient(),
             YPLXGradient(0xFFFF00, 0x008000, YPLXGradientStyle(3), 900, 40, 40, 30, 100, 100, 0));
    QCOMPARE(list.Get(5)->GetName(), QStringLiteral("GVX_RES( RID_GVSTR_GRADIENT )"));
}

void tst_XPropertyTable::lookups()
{
    XDashList dashes{QString()};
    // Given a name, Get returns a position; given a number, it returns the entry. All three dashes
    // share this name, and the first match wins.
    QCOMPARE(dashes.Get(QStringLiteral("GVX_RES( RID_GVSTR_LINESTYLE )")), 0L);
    // One trailing space is enough to miss: names are compared exactly, and -1 means not found.
    QCOMPARE(dashes.Get(QStringLiteral("GVX_RES( RID_GVSTR_LINESTYLE ) ")), -1L);
    QVERIFY(!dashes.Get(3));
    QVERIFY(!dashes.Get(-1));

    // A lookup by name is a first use too.
    XLineEndList ends{QString()};
    QCOMPARE(ends.Get(QStringLiteral("GVX_RESSTR( RID_GVSTR_CIRCLE ) ")), 2L);
    QCOMPARE(ends.Count(), 3L);

    XColorTable colours{QString()};
    QVERIFY(!colours.Get(-1));
    // Null and empty names compare equal: both find the first colour.
    QCOMPARE(colours.Get(QString()), 0L);
    QCOMPARE(colours.Get(QStringLiteral("")), 0L);
    // The default colours have no readable names; "black" is just a row label in
    // colourTable_data().
    QCOMPARE(colours.Get(QStringLiteral("black")), -1L);
}

void tst_XPropertyTable::names()
{
    XHatchTable table(QStringLiteral("/palettes/hatch"));
    QCOMPARE(table.GetName(), QStringLiteral("standard"));
    QCOMPARE(table.GetPath(), QStringLiteral("/palettes/hatch"));
    // A null name leaves "standard" in place, and so does the empty one given to the list below.
    // Both are set while the name is still "standard".
    table.SetName(QString());
    QCOMPARE(table.GetName(), QStringLiteral("standard"));
    table.SetName(QStringLiteral("plant"));
    QCOMPARE(table.GetName(), QStringLiteral("plant"));

    XGradientList list{QString()};
    QCOMPARE(list.GetName(), QStringLiteral("standard"));
    list.SetName(QStringLiteral(""));
    QCOMPARE(list.GetName(), QStringLiteral("standard"));
}

void tst_XPropertyTable::defaultsKeepEarlierInserts()
{
    // An entry put in before the first use keeps its key; the default under
    // that key is dropped, not leaked.
    XColorTable table{QString()};
    // Must come before any Count() or Get(). Once the defaults exist, key 5 is taken and Insert
    // would return false.
    QVERIFY(table.Insert(5, new XColorEntry(0x123456, QStringLiteral("mine"))));
    // 92 and not 93, because key 5 is counted once.
    QCOMPARE(table.Count(), 92L);
    QCOMPARE(quint32(table.Get(5)->GetColor()), 0x123456u);
    QCOMPARE(quint32(table.Get(6)->GetColor()), 0x808000u);

    XDashList list{QString()};
    list.Insert(new XDashEntry(YPLXDash(), QStringLiteral("mine")));
    // A list has no keys to collide, so nothing is dropped: one entry plus three defaults, with
    // the defaults placed after it.
    QCOMPARE(list.Count(), 4L);
    QCOMPARE(list.Get(0)->GetName(), QStringLiteral("mine"));
}

void tst_XPropertyTable::tableEdits()
{
    TrackedEntry::s_nLive = 0;
    {
        // The inner block ends before the counter is read, so the table, the two entries on the
        // stack and the owning pointers are all gone by then.
        XDashTable table{QString()};
        QCOMPARE(table.Count(), 0L);
        QVERIFY(table.Insert(30, new TrackedEntry(QStringLiteral("thirty"))));
        QVERIFY(table.Insert(10, new TrackedEntry(QStringLiteral("ten"))));
        QVERIFY(table.Insert(20, new TrackedEntry(QStringLiteral("twenty"))));
        // Positions follow the keys.
        QCOMPARE(table.XPropertyTable::Get(0)->GetName(), QStringLiteral("ten"));
        QCOMPARE(table.XPropertyTable::Get(2)->GetName(), QStringLiteral("thirty"));
        // The result is the position 1, not the key 20.
        QCOMPARE(table.Get(QStringLiteral("twenty")), 1L);

        // A taken key refuses the entry and leaves it with the caller.
        TrackedEntry refused(QStringLiteral("again"));
        // This entry lives on the stack, so a table that kept it would later delete memory that
        // did not come from new.
        QVERIFY(!table.Insert(20, &refused));
        QCOMPARE(table.Count(), 3L);
        QCOMPARE(table.XPropertyTable::Get(1)->GetName(), QStringLiteral("twenty"));

        // Replace hands the old entry to the caller, who must delete it. The key keeps its
        // position.
        std::unique_ptr<XPropertyEntry> pOld(table.Replace(20, new TrackedEntry(QStringLiteral("new"))));
        QVERIFY(pOld);
        QCOMPARE(pOld->GetName(), QStringLiteral("twenty"));
        QCOMPARE(table.XPropertyTable::Get(1)->GetName(), QStringLiteral("new"));

        // An unknown key takes nothing.
        TrackedEntry stray(QStringLiteral("stray"));
        QVERIFY(!table.Replace(25, &stray));
        QCOMPARE(table.Count(), 3L);
        QCOMPARE(table.Get(QStringLiteral("stray")), -1L);

        // Remove takes a key, not a position, and passes ownership to the caller. A second call
        // finds no such key and returns null.
        std::unique_ptr<XPropertyEntry> pRemoved(table.Remove(10));
        QCOMPARE(pRemoved->GetName(), QStringLiteral("ten"));
        QVERIFY(!table.Remove(10));
        QCOMPARE(table.Count(), 2L);
        QCOMPARE(table.XPropertyTable::Get(0)->GetName(), QStringLiteral("new"));
    }
    QCOMPARE(TrackedEntry::s_nLive, 0);
}

void tst_XPropertyTable::listInsertPositions_data()
{
    QTest::addColumn<long>("position");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("front") << 0L << QStringList{"x", "a", "b", "c"};
    QTest::newRow("middle") << 2L << QStringList{"a", "b", "x", "c"};
    // With three entries, position 3 is the first that means append. The larger values and the
    // negative one in the rows below end in the same order.
    QTest::newRow("at the end") << 3L << QStringList{"a", "b", "c", "x"};
    QTest::newRow("beyond the end") << 9L << QStringList{"a", "b", "c", "x"};
    QTest::newRow("append marker") << long(YPL_NO_POSITION) << QStringList{"a", "b", "c", "x"};
    QTest::newRow("negative appends") << -1L << QStringList{"a", "b", "c", "x"};
}

void tst_XPropertyTable::listInsertPositions()
{
    QFETCH(long, position);
    QFETCH(QStringList, names);
    PreviewList list;
    // Counting first makes a, b and c. Without it x would go into a list still empty, and the
    // position would not be measured against the defaults.
    QCOMPARE(list.Count(), 3L);
    list.Insert(new TrackedEntry(QStringLiteral("x")), position);
    QCOMPARE(listNames(list), names);
}

void tst_XPropertyTable::clearDeletesEntries()
{
    TrackedEntry::s_nLive = 0;
    PreviewList list;
    QCOMPARE(list.Count(), 3L);
    list.Insert(new TrackedEntry(QStringLiteral("d")), 1);
    // Makes the previews before Clear(), so that clearing has to drop both the entries and their
    // images.
    QVERIFY(list.GetBitmap(0));
    QCOMPARE(TrackedEntry::s_nLive, 4);
    list.Clear();
    QCOMPARE(TrackedEntry::s_nLive, 0);
    QCOMPARE(list.Count(), 0L);
    QVERIFY(!list.Get(0));
    QVERIFY(!list.GetBitmap(0));
    // The palette stays usable, and its defaults are not made again.
    list.Insert(new TrackedEntry(QStringLiteral("e")), 0);
    QCOMPARE(listNames(list), QStringList{"e"});
    QCOMPARE(listPreviews(list), QStringList{"e"});

    XHatchTable table{QString()};
    for (long k = 0; k < 5; ++k)
        QVERIFY(table.Insert(k * 7, new TrackedEntry(QString::number(k))));
    // Five entries in the table, under keys 0, 7, 14, 21 and 28, plus "e" in the list. Clearing
    // the table leaves the 1 from the list.
    QCOMPARE(TrackedEntry::s_nLive, 6);
    table.Clear();
    QCOMPARE(TrackedEntry::s_nLive, 1);
    QCOMPARE(table.Count(), 0L);
    QVERIFY(table.Insert(0, new TrackedEntry(QStringLiteral("again"))));
    QCOMPARE(table.Count(), 1L);
}

void tst_XPropertyTable::destructorDeletesEntries()
{
    TrackedEntry::s_nLive = 0;
    {
        PreviewList list;
        list.Insert(new TrackedEntry(QStringLiteral("z")));
        // Position 3 exists because this call makes the three defaults beside "z". With "t" in the
        // table, that gives the 5 counted below.
        QVERIFY(list.GetBitmap(3));
        XGradientTable table{QString()};
        table.Insert(4, new TrackedEntry(QStringLiteral("t")));
        QCOMPARE(TrackedEntry::s_nLive, 5);
    }
    QCOMPARE(TrackedEntry::s_nLive, 0);
}

void tst_XPropertyTable::pools()
{
    // A palette without a pool makes one over the line and fill attributes.
    {
        XLineEndList list{QString()};
        QVERIFY(list.GetPool());
        // 1000 and 1066 are the two ends of the range, the same bounds given to the pool built by
        // hand further down.
        QVERIFY(list.GetPool()->GetDefaultItem(1000));
        QVERIFY(list.GetPool()->GetDefaultItem(1066));
        XColorTable table{QString()};
        QVERIFY(table.GetPool());
        QVERIFY(table.GetPool() != list.GetPool());
    }
    // A given pool is only borrowed: it outlives the palettes.
    GVBaseItemPool* pPool = new GVBaseItemPool(1000, 1066, 1);
    {
        XDashList list(QString(), pPool);
        XGradientTable table(QString(), pPool);
        QCOMPARE(list.GetPool(), pPool);
        QCOMPARE(table.GetPool(), pPool);
    }
    // Reads the pool after both palettes are destroyed. The test owns it, so it must be deleted
    // last and exactly here.
    QVERIFY(pPool->GetDefaultItem(1020));
    delete pPool;
}

void tst_XPropertyTable::colourPalettesKeepNoPreviews()
{
    XColorTable table{QString()};
    // Null although the entry at 0 exists: the table has its 92 colours but no image for them.
    QVERIFY(!table.GetBitmap(0));
    XColorList list{QString()};
    list.Insert(new XColorEntry(0xFF0000, QStringLiteral("red")));
    QVERIFY(!list.GetBitmap(0));
    QCOMPARE(list.Count(), 1L);
}

void tst_XPropertyTable::listPreviewsFollowEdits_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("names");
    // An edit is written as an operation, a space and a position. The plain literal may go into a
    // QString column because Qt Test converts it.
    QTest::newRow("insert in front") << "insert 0" << QStringList{"x", "a", "b", "c"};
    QTest::newRow("insert in the middle") << "insert 1" << QStringList{"a", "x", "b", "c"};
    QTest::newRow("append") << "insert 65535" << QStringList{"a", "b", "c", "x"};
    QTest::newRow("replace the middle") << "replace 1" << QStringList{"a", "x", "c"};
    QTest::newRow("replace the last") << "replace 2" << QStringList{"a", "b", "x"};
    QTest::newRow("remove the first") << "remove 0" << QStringList{"b", "c"};
    QTest::newRow("remove the last") << "remove 2" << QStringList{"a", "b"};
    // Position 3 is one past the last entry, so nothing is removed and Remove returns null.
    QTest::newRow("remove out of range") << "remove 3" << QStringList{"a", "b", "c"};
}

void tst_XPropertyTable::listPreviewsFollowEdits()
{
    QFETCH(QString, edit);
    QFETCH(QStringList, names);
    TrackedEntry::s_nLive = 0;
    {
        PreviewList list;
        QCOMPARE(list.nRendered, 0);
        // The first GetBitmap renders every preview, once.
        QCOMPARE(previewName(list.GetBitmap(1)), QStringLiteral("b"));
        // One request for index 1 has rendered all three previews, and the next request must not
        // raise the count.
        QCOMPARE(list.nRendered, 3);
        QCOMPARE(previewName(list.GetBitmap(2)), QStringLiteral("c"));
        QCOMPARE(list.nRendered, 3);
        QVERIFY(!list.GetBitmap(3));

        const QStringList op = edit.split(QLatin1Char(' '));
        const long nPos = op[1].toLong();
        // Holds the entry that Replace or Remove gives back, so that it is deleted at the end of
        // the block. It stays null for an insert and for a removal out of range.
        std::unique_ptr<XPropertyEntry> pOut;
        if (op[0] == QLatin1String("insert"))
            list.Insert(new TrackedEntry(QStringLiteral("x")), nPos);
        else if (op[0] == QLatin1String("replace"))
            pOut.reset(list.Replace(new TrackedEntry(QStringLiteral("x")), nPos));
        else
            pOut.reset(list.Remove(nPos));
        QCOMPARE(listNames(list), names);
        QCOMPARE(listPreviews(list), names);
        // Catches an image left behind by a removal: after "remove 2" there must be nothing at
        // position 2.
        QVERIFY(!list.GetBitmap(list.Count()));
    }
    QCOMPARE(TrackedEntry::s_nLive, 0);
}

void tst_XPropertyTable::tablePreviewsFollowEdits()
{
    TrackedEntry::s_nLive = 0;
    {
        PreviewTable table;
        QVERIFY(table.Insert(50, new TrackedEntry(QStringLiteral("fifty"))));
        // Before the first GetBitmap no preview is made.
        QCOMPARE(table.nRendered, 0);
        // A table makes no previews of its own; later edits render theirs.
        QVERIFY(!table.GetBitmap(0));
        QVERIFY(table.Insert(20, new TrackedEntry(QStringLiteral("twenty"))));
        QCOMPARE(table.nRendered, 1);
        QCOMPARE(previewName(table.GetBitmap(0)), QStringLiteral("twenty"));
        QVERIFY(table.Insert(70, new TrackedEntry(QStringLiteral("seventy"))));
        // "fifty" has no preview yet, so the one for "seventy" sits at 1 while its entry is at
        // position 2. The two orders agree once all entries have previews, which the replacement
        // of key 50 brings about.
        QCOMPARE(previewName(table.GetBitmap(1)), QStringLiteral("seventy"));

        // The pointer is used again below; each reset deletes the entry replaced before it.
        std::unique_ptr<XPropertyEntry> pOld(table.Replace(20, new TrackedEntry(QStringLiteral("new"))));
        QCOMPARE(previewName(table.GetBitmap(0)), QStringLiteral("new"));
        // The entry made before previews existed gets one when replaced.
        pOld.reset(table.Replace(50, new TrackedEntry(QStringLiteral("half"))));
        QCOMPARE(previewName(table.GetBitmap(1)), QStringLiteral("half"));
        QCOMPARE(previewName(table.GetBitmap(2)), QStringLiteral("seventy"));

        pOld.reset(table.Remove(20));
        QCOMPARE(previewName(table.GetBitmap(0)), QStringLiteral("half"));
        QCOMPARE(previewName(table.GetBitmap(1)), QStringLiteral("seventy"));
        QVERIFY(!table.GetBitmap(2));
    }
    QCOMPARE(TrackedEntry::s_nLive, 0);
}

// Generates main(). The moc output has to be included after it, since a class with Q_OBJECT is
// defined in a .cpp file.
QTEST_MAIN(tst_XPropertyTable)
#include "tst_xpropertytable.moc"
