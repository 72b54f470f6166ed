/*
 * Checks the values that DoInit and a style choice give to shapes, comparing them as text. A Maker
 * builds each shape, either through the shared factory by tool id or directly by class, and the
 * two table-driven tests insert it in a page before calling DoInit. valueOf turns a property into
 * a string, so that one table of "id=value" entries can cover colours, texts and integers. The
 * designer form is set for the whole class in initTestCase and dropped in cleanupTestCase.
 */
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvbuttonshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "shapes/controls/gvmovetextshape.h"
#include "shapes/controls/gvtimetextshape.h"
#include "shapes/controls/gvvaluetextshape.h"
#include "tests/kernel/designerform.h"

#include <QtTest/QtTest>

#include <functional>
#include <memory>

namespace {

using Maker = std::function<CGVDrawShape*(CGVPage*)>;

Maker tool(unsigned short identifier)
{
    // The id is captured by value, since the function object is stored in a test table and called
    // long after tool has returned. No model is passed: the shape gets the page.
    return [identifier](CGVPage* page) { return PVDraw()->MakeNewObject(100, identifier, page, nullptr); };
}

// A property read back as the properties table shows it: colours as
// 0xRRGGBB, texts and integers as they are.
QString valueOf(const CGVDrawShape& shape, int id)
{
    // A property the shape does not have reads as "none", which differs from a real value and so
    // fails the comparison with a readable message.
    switch (id) {
    case P_ID_BK_COLOR:
    case P_ID_LINE_COLOR:
    case P_ID_PATTERNCOLOR:
    case P_ID_FONT_COLOR: {
        GVPColor c;
        if (!shape.GetPropColorValue(c, id))
            return QStringLiteral("none");
        // Upper-casing turns 0x9dc4e6 into 0X9DC4E6, prefix included, so the prefix is put back to
        // give 0x9DC4E6, the spelling used in the tables. The mask drops the top byte and the
        // padding keeps six digits: black is 0x000000.
        return QStringLiteral("0x%1").arg(quint32(c) & 0xFFFFFF, 6, 16, QLatin1Char('0')).toUpper().replace("0X", "0x");
    }
    case P_ID_STATE_STRING:
    case P_ID_STATE_VALUE: {
        QString s;
        return shape.GetPropStringValue(s, id) ? s : QStringLiteral("none");
    }
    default: {
        int n = 0;
        return shape.GetPropIntValue(n, id) ? QString::number(n) : QStringLiteral("none");
    }
    }
}

} // namespace

// Lets QVariant carry a Maker, which addColumn and QFETCH need. The macro has to stand outside any
// namespace.
Q_DECLARE_METATYPE(Maker)

// The designer's look of new shapes, as each tool's shape gets it from
// DoInit, and the style entries that a pick from the entry list applies.
class tst_GVDefaultLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { EnterDesignerForm(); }
    void cleanupTestCase() { LeaveDesignerForm(); }
    void doInitValues_data();
    void doInitValues();
    void styleEntryApplies_data();
    void styleEntryApplies();
    void baseKeepsConstructorValues();
};

void tst_GVDefaultLooks::doInitValues_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<QStringList>("values");
    // Shared by several rows; each suffix starts with a space so that the split yields separate
    // entries, such as 1701=2 and 1614=15.
    const QString blueFill = QStringLiteral("1712=0x9DC4E6 1715=1 1702=0x2F75B5 1701=2");
    QTest::newRow("rectangle") << tool(3) << (blueFill + " 1614=15").split(' ');
    QTest::newRow("square-cornered rectangle") << tool(40) << (blueFill + " 1614=0").split(' ');
    QTest::newRow("text") << tool(16) << QStringLiteral("1713=0x85A446 1501=1 1502=1 1715=1 1701=2").split(' ');
    QTest::newRow("polyline") << tool(9) << blueFill.split(' ');
    QTest::newRow("polygon") << tool(8) << blueFill.split(' ');
    // "same" is no literal value: the test replaces it with what the shape held before DoInit, so
    // it demands no change there.
    QTest::newRow("ellipse") << tool(4) << (blueFill + " 1614=same").split(' ');
    QTest::newRow("arc") << tool(6) << (blueFill + " 1614=same").split(' ');
    QTest::newRow("caption") << tool(21)
                             << QStringLiteral("1926=Style1@Style2@Style3@Style4 1925=Style1 1712=same 1702=same")
                                    .split(' ');
    QTest::newRow("connector") << tool(20)
                               << QStringLiteral("1702=0x2F75B5 1701=2 1926=Line@Spline 1925=Line").split(' ');
    QTest::newRow("picture") << tool(18) << QStringLiteral("1614=2 1712=same 1702=same").split(' ');
    QTest::newRow("sub-graph") << tool(170)
                               << QStringLiteral("1713=0x85A446 1712=0xEEEEF4 1715=1 1702=0xADB7BC 1701=3").split(' ');
    QTest::newRow("value text") << Maker([](CGVPage*) { return new CGVValueTextShape; })
                                << QStringLiteral("1926=Style1@Style2@Style3@Style4@Style5 1925=Style1 1712=0x000000 "
                                                  "1614=2")
                                       .split(' ');
    QTest::newRow("time text") << Maker([](CGVPage*) { return new CGVTimeTextShape; })
                               << QStringLiteral("1926=Style1@Style2@Style3@Style4 1925=Style1 1712=0x000000 1614=2")
                                      .split(' ');
    QTest::newRow("moving text") << Maker([](CGVPage*) { return new CGVMoveTextShape; })
                                 << QStringLiteral("1926=Style1@Style2 1925=Style1 1712=0x000000 1614=2").split(' ');
}

void tst_GVDefaultLooks::doInitValues()
{
    QFETCH(Maker, make);
    QFETCH(QStringList, values);
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    CGVDrawShape* shape = make(page);
    QVERIFY(shape);
    page->InsertObject(shape);
    // "same": DoInit leaves what the constructor gave.
    QMap<int, QString> kept;
    // Has to run before DoInit, or the value noted would already be the changed one. For 1614=same
    // the key is 1614 and the text is what valueOf reads now.
    for (const QString& v : values)
        if (v.endsWith(QLatin1String("=same")))
            kept.insert(v.section('=', 0, 0).toInt(), valueOf(*shape, v.section('=', 0, 0).toInt()));
    shape->DoInit();
    for (const QString& v : values) {
        const int id = v.section('=', 0, 0).toInt();
        // The id stays in both strings, so a mismatch shows which property is off.
        const QString want = kept.contains(id) ? QStringLiteral("%1=%2").arg(id).arg(kept.value(id)) : v;
        QCOMPARE(QStringLiteral("%1=%2").arg(id).arg(valueOf(*shape, id)), want);
    }
    if (auto* link = dynamic_cast<CGVLinkShape*>(shape))
        QCOMPARE(link->GetPenStyle(), 1);
    if (dynamic_cast<CGVValueTextShape*>(shape) || dynamic_cast<CGVTimeTextShape*>(shape)
        || dynamic_cast<CGVMoveTextShape*>(shape))
        QCOMPARE(quint32(shape->GetFontColor()) & 0xFFFFFF, 0xFFFF00u);
}

void tst_GVDefaultLooks::styleEntryApplies_data()
{
    QTest::addColumn<Maker>("make");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("style");
    // The index counts from 0 while the names count from 1: index 3 picks Style4 and sets the
    // style number 3.
    QTest::newRow("value text") << Maker([](CGVPage*) { return new CGVValueTextShape; }) << 3 << "Style4" << 3;
    QTest::newRow("moving text") << Maker([](CGVPage*) { return new CGVMoveTextShape; }) << 1 << "Style2" << 1;
    QTest::newRow("button") << tool(28) << 4 << "Style5" << 4;
}

void tst_GVDefaultLooks::styleEntryApplies()
{
    QFETCH(Maker, make);
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, style);
    CGVDataModel model;
    CGVPage* page = model.AllocPage(0);
    model.InsertPage(page);
    CGVDrawShape* shape = make(page);
    page->InsertObject(shape);
    shape->DoInit();
    // Through the shape base, as the page editor's entry menu calls it.
    shape->DoSubMenuChange(index, name);
    QCOMPARE(valueOf(*shape, P_ID_STATE_VALUE), name);
    QCOMPARE(valueOf(*shape, P_ID_CHECKBOX_STYLE), QString::number(style));
    // The list-choice dialog takes the same road.
    shape->ApplyStyleChoice(0, QStringLiteral("Style1"));
    QCOMPARE(valueOf(*shape, P_ID_STATE_VALUE), QString("Style1"));
    QCOMPARE(valueOf(*shape, P_ID_CHECKBOX_STYLE), QString("0"));
}

void tst_GVDefaultLooks::baseKeepsConstructorValues()
{
    // A class without a look of its own: the base does nothing.
    class Plain : public CGVDrawShape
    {
    };
    Plain shape;
    const int before = shape.GetPropCount();
    shape.DoInit();
    shape.DoSubMenuChange(1, QStringLiteral("Style2"));
    // Counts properties rather than comparing values: the two calls together must leave the number
    // as it was.
    QCOMPARE(shape.GetPropCount(), before);
}

QTEST_MAIN(tst_GVDefaultLooks)
#include "tst_gvdefaultlooks.moc"
