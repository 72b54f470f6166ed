/*
 * Checks that shapes share equal property values through a table and get them back after a round
 * trip. writePage gathers the properties into gfxCache and streams that table, followed by each
 * shape's list of indexes; readPage takes them in the same order, since an index can be resolved
 * only once the table is loaded. Both work on the global gfxCache, so one call has to finish
 * before the next begins.
 */
#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/shape/gvdrawshape.h"

#include "tests/kernel/items/testvalues.h"

#include <QtCore/QDataStream>
#include <QtTest/QtTest>

#include <memory>
#include <vector>

// Writes and reads the property table of a page the way the document code
// does: each shape record keeps indexes into the table.
class tst_GVPropertyTable : public QObject
{
    Q_OBJECT

private slots:
    void writeThenRead();
    void reloadingForDaysDoesNotGrow();
};

using Shapes = std::vector<std::unique_ptr<CGVDrawShape>>;

static QByteArray writePage(const Shapes& shapes)
{
    gfxCache.ClearAll();
    QList<QList<int>> indexes;
    for (const auto& s : shapes) {
        QList<int> list;
        // FindAndAdd gives equal values one index, so two shapes with line width 4 both list the
        // same number.
        for (unsigned long i = 0; i < s->GetPropList().Count(); ++i)
            list << int(gfxCache.FindAndAdd(static_cast<GVPPoolItem*>(s->GetPropList().GetObject(i))));
        indexes << list;
    }
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const bool stored = gfxCache.Serialize(out, 1);
    // The indexes are plain numbers in a local list by now, so the table can be emptied before
    // they are written.
    gfxCache.ClearAll();
    out << indexes;
    return stored ? bytes : QByteArray();
}

static Shapes readPage(const QByteArray& bytes)
{
    QDataStream in(bytes);
    Shapes shapes;
    if (!gfxCache.Serialize(in, 0))
        return shapes;
    QList<QList<int>> indexes;
    in >> indexes;
    for (const QList<int>& list : indexes) {
        auto shape = std::make_unique<CGVDrawShape>();
        for (int i : list) {
            // An index that resolves to nothing is skipped, and the shape just lacks that
            // property. Otherwise a reference is taken for the shape's list before ClearAndClean
            // empties the table. Inserting at Count() keeps the stored order, on which an
            // identical second write depends.
            if (GVPPoolItem* item = gfxCache.ResolveIndex(i)) {
                item->AddRef();
                shape->GetPropList().Insert(item, shape->GetPropList().Count());
            }
        }
        shapes.push_back(std::move(shape));
    }
    gfxCache.ClearAndClean();
    return shapes;
}

static Shapes makePage()
{
    Shapes shapes;
    for (int i = 0; i < 3; ++i)
        shapes.push_back(std::make_unique<CGVDrawShape>());
    shapes[0]->SetLineWidth(4);
    shapes[0]->SetVisible(0);
    shapes[0]->SetFaceName(QStringLiteral("DejaVu Sans"));
    shapes[1]->SetLineWidth(4);
    shapes[1]->SetBkColor(0x102030);
    shapes[1]->SetValueChangeScript(QString());     // the default: not stored
    shapes[2]->SetMaxValue(250.0);
    shapes[2]->PutPropIntValue(P_ID_TEXT_HORZ, 4);
    shapes[2]->AddStringUserProperty(2600, QStringLiteral("Left"), QStringLiteral("Side"));
    return shapes;
}

void tst_GVPropertyTable::writeThenRead()
{
    Shapes page = makePage();
    const QByteArray bytes = writePage(page);
    QVERIFY(!bytes.isEmpty());
    QCOMPARE(writePage(page), bytes); // twice in a row, the same bytes
    QDataStream peek(bytes);
    qint32 records = 0;
    peek >> records;
    QCOMPARE(records, 7); // eight entries; the shared line width is stored once

    const Shapes back = readPage(bytes);
    QCOMPARE(back.size(), size_t(3));
    QCOMPARE(back[0]->GetLineWidth(), 4);
    QCOMPARE(back[0]->IsVisible(), 0);
    QCOMPARE(back[0]->GetFaceName(), QStringLiteral("DejaVu Sans"));
    QCOMPARE(quint32(back[1]->GetBkColor()), 0x102030u);
    QCOMPARE(back[2]->GetMaxValue(), 250.0);
    QCOMPARE(back[2]->GetTextHorzAlignment(), 4u);
    QCOMPARE(back[2]->FindProperty(2600)->m_strName, QStringLiteral("Side"));
    // Equal values of the read page and the live page are one item.
    QCOMPARE(back[0]->FindProperty(P_ID_LINE_WIDTH), back[1]->FindProperty(P_ID_LINE_WIDTH));
    // The page written first is still alive here, so reading must reuse its width item instead of
    // keeping an equal second one.
    QCOMPARE(back[0]->FindProperty(P_ID_LINE_WIDTH), page[0]->FindProperty(P_ID_LINE_WIDTH));
    QCOMPARE(writePage(back), bytes);
}

void tst_GVPropertyTable::reloadingForDaysDoesNotGrow()
{
    const QByteArray bytes = writePage(makePage());
    int steady = -1;
    for (int cycle = 0; cycle < 200; ++cycle) {
        Shapes page = readPage(bytes);
        // The widths 100 to 299 differ in each cycle, so items left behind by the edits would add
        // up.
        page[cycle % 3]->SetLineWidth(100 + cycle); // live edits while the page is open
        page.clear();
        // The mark is set after the first page is gone, so what stays cached after one load isn't
        // taken as growth.
        if (steady < 0)
            steady = gfxExtCache.GetCount();
        QVERIFY(gfxExtCache.GetCount() <= steady + 1);
    }
    gfxCache.ClearAll();
    QCOMPARE(gfxExtCache.GetCount(), 0);
}

QTEST_MAIN(tst_GVPropertyTable)
#include "tst_gvpropertytable.moc"
