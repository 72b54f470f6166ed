/*
 * Builds small master libraries as XML text, has MasterLibraryReader read them from files in a
 * temporary directory, and checks the shapes, properties and fault text that come back. Describe
 * turns a shape and its members into one line of text, so a table row can state a whole result as
 * strings and reads() can compare lists. The shapes a reader hands out are the test's to delete,
 * while the property masters stay with the reader. The kernel is set up once in initTestCase,
 * ahead of the tests that make shapes. The outline test also needs python3 with svgelements
 * installed.
 */
#include "masterlibraryxml.h"

#include "Panelwright/editor/masterlibraryreader.h"
#include "kernel/geometry/yplcontainer.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "shapes/controls/gvvaluetextshape.h"
#include "tests/fuzzkit.h"

#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

using namespace MasterXml;

// The XML master-library reader on hand-written libraries, each beside a bad
// variant: the shapes and rectangles it gives, the properties they get, what
// it refuses and where it stops; outline bounds against svgelements; and
// damaged libraries, which it must read without a fault.
class tst_MasterLibraryReader : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Numbers the files lib0.xml, lib1.xml and so on, so a later write() does not replace an
    // earlier library.
    int m_files = 0;

    // Gives the path even when the file cannot be opened; the failure then shows in what Read()
    // returns. The file is closed as f goes out of scope, so the path names complete content by
    // the time a reader opens it.
    QString write(const QString &xml)
    {
        const QString path = m_dir.filePath(QStringLiteral("lib%1.xml").arg(m_files++));
        QFile f(path);
        if (f.open(QIODevice::WriteOnly))
            f.write(xml.toUtf8());
        return path;
    }

private slots:
    // Qt Test finds the private slots by name: initTestCase runs first, and a slot ending in _data
    // fills the table for its namesake, which then runs once per row.
    void initTestCase();
    void reads_data();
    void reads();
    void readerOwnsMastersNotShapes();
    void setTextAndRefitKeepsTheFrame();
    void outlineBoundsAgainstSvgelements_data();
    void outlineBoundsAgainstSvgelements();
    void fuzz();
};

namespace {

// Each kind has its own mark, so a value of the right size but the wrong kind still fails the
// comparison: the integer 3 prints as 3, the string as "3" in quotes, a double as d3.
QString Value(const FANY &v)
{
    switch (v.nKind) {
    case 0: return QStringLiteral("b%1").arg(v.bVal);
    case 1: return QLatin1Char('"') + v.strVal + QLatin1Char('"');
    case 2: return QString::number(v.nVal);
    case 4: return QStringLiteral("d%1").arg(v.dVal);
    // Six hex digits, padded with zeros. A library value of 255 is 0000ff, but the expected text
    // is #ff0000: the reader swaps the red and blue bytes.
    case 5: return QStringLiteral("#%1").arg(quint32(v.crVal), 6, 16, QLatin1Char('0'));
    // An unexpected kind shows its number, so it turns up in the failure message instead of
    // passing as nothing.
    default: return QStringLiteral("k%1").arg(v.nKind);
    }
}

// "<identifier>:<left>,<top>,<right>,<bottom>", a value text's text in
// quotes, the property items in braces, a group's members in brackets.
QString Describe(CGVDrawShape *shape)
{
    const GVPRect r = shape->GetSnapRect();
    QString d = QStringLiteral("%1:%2,%3,%4,%5").arg(shape->GetObjIdentifier()).arg(r.left).arg(r.top).arg(r.right)
                    .arg(r.bottom);
    // The caption is printed even when empty, so a value text without a name ends in '' and still
    // differs from other shapes.
    if (dynamic_cast<CGVValueTextShape *>(shape))
        d += QStringLiteral(" '%1'").arg(shape->GetObjectCaption());
    YPLContainer &list = shape->GetPropList();
    // A shape without properties gets no braces at all, which is how a row states that none were
    // applied.
    if (list.Count()) {
        QStringList props;
        for (unsigned long i = 0; i < list.Count(); ++i) {
            auto *item = static_cast<CGVUserProperties *>(list.GetObject(i));
            props << QStringLiteral("%1=%2").arg(item->GetPropId()).arg(Value(item->Value()));
        }
        d += QLatin1Char('{') + props.join(QLatin1Char(' ')) + QLatin1Char('}');
    }
    // Members are described by the same function, so nested groups give nested brackets, as in
    // 1:0,0,100,50[8:0,0,100,50].
    if (auto *group = dynamic_cast<CGVGroupShape *>(shape)) {
        QStringList members;
        for (unsigned long i = 0; i < group->GetSubList()->count(); ++i)
            members << Describe(group->GetSubList()->GetObj(i));
        d += QLatin1Char('[') + members.join(QStringLiteral("; ")) + QLatin1Char(']');
    }
    return d;
}

// Puts core inside depth composites, all with the rectangle 0,0,100,50. Depth 0 gives core back
// unchanged.
QString Nested(int depth, const QString &core)
{
    QString x = core;
    for (int i = 0; i < depth; ++i)
        x = Composite(x, 0, 0, 100, 50);
    return x;
}

// Bounds 10,20 to 110,60. A value text made from it is expected as 10,20,109,59, one less at right
// and bottom.
const QString kTriangle = QStringLiteral("M10 20 L110 20 L110 60 Z");
// Ten by five units. The rows often place it at 0,0,11,6, which comes out as 0,0,10,5, the
// outline's own size.
const QString kBox = QStringLiteral("M0 0 L10 0 L10 5 L0 5 Z");
// Holds a cubic, so the kernel keeps it as a path, where kBox would turn into a polyline or
// polygon.
const QString kCurve = QStringLiteral("M0 0 C10 0 10 5 0 5");

} // namespace

// When a check in here fails, Qt Test runs none of the other tests, so an unusable temporary
// directory is reported once and not as a fault in every read.
void tst_MasterLibraryReader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
}

// Each good library beside its bad variant: the shapes in order, the fault
// (empty when the library is read whole) and how many masters were left out.
void tst_MasterLibraryReader::reads_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QStringList>("shapes");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("skipped");

    // The order matters: a master names its properties by their place in this list, so 0 is the
    // colour and 1 the width.
    const QString colourAndWidth = Prop(P_ID_LINE_COLOR, 100, 5, QStringLiteral("255"), QStringLiteral("colour"))
        + Prop(P_ID_LINE_WIDTH, 100, 2, QStringLiteral("3"), QStringLiteral("width"));

    // The position is all zeros; the rectangle comes from the outline alone.
    QTest::newRow("value text from its outline")
        << Library(QString(), Master(2, kTriangle, 0, 0, 0, 0, 0, QString(), QStringLiteral("Tank")))
        << QStringList{QStringLiteral("27:10,20,109,59 'Tank'")} << QString() << 0;
    // The same library as above under another root name, so the root is the only reason for it to
    // give no shapes.
    QTest::newRow("another root")
        << Library(QString(), Master(2, kTriangle, 0, 0, 0, 0, 0, QString(), QStringLiteral("Tank")), false,
                   QStringLiteral("Library"))
        << QStringList() << QStringLiteral("root") << 0;
    QTest::newRow("not XML") << QStringLiteral("<Configuration><DataModel>") << QStringList()
                             << QStringLiteral("no XML") << 0;
    // The position 5,5,50,50 leaves no trace: without an outline a value text keeps the empty
    // rectangle, and that is not a fault.
    QTest::newRow("value text without an outline stays empty")
        << Library(QString(), Master(340, QString(), 5, 5, 50, 50, 0, QString(), QStringLiteral("Empty")))
        << QStringList{QStringLiteral("27:0,0,-32767,-32767 'Empty'")} << QString() << 0;

    // The box is ten by five but the position is 100 by 50, so the outline is stretched to the
    // position, then loses one unit at right and bottom.
    QTest::newRow("polygon master, one less at right and bottom")
        << Library(QString(), Master(27, kBox, 0, 0, 100, 50)) << QStringList{QStringLiteral("8:0,0,99,49")}
        << QString() << 0;
    // Inside a composite the one-unit loss does not show: the member fills the composite's
    // rectangle up to 100,50, where the row above gave 99,49.
    QTest::newRow("polygon in a composite, the composite's own rectangle")
        << Library(QString(), Composite(Master(27, kBox, 0, 0, 100, 50), 0, 0, 100, 50))
        << QStringList{QStringLiteral("1:0,0,100,50[8:0,0,100,50]")} << QString() << 0;
    QTest::newRow("line from the outline's two points")
        << Library(QString(), Master(24, QStringLiteral("M0 0 L100 50"), 10, 10, 60, 40))
        << QStringList{QStringLiteral("2:10,10,59,39")} << QString() << 0;
    // The last argument of Master asks for a filled shape. Type 83 gives an open path (10) without
    // it and a filled one (11) with it; type 999 is filled too, while 47 stays open even when
    // asked.
    QTest::newRow("polyline, open and filled paths")
        << Library(QString(), Master(26, kBox, 0, 0, 11, 6) + Master(83, kCurve, 0, 0, 11, 6)
                                  + Master(83, kCurve, 0, 0, 11, 6, 0, QString(), QString(), 1)
                                  + Master(999, kCurve, 0, 0, 11, 6, 0, QString(), QString(), 1)
                                  + Master(47, kCurve, 0, 0, 11, 6, 0, QString(), QString(), 1))
        << QStringList{QStringLiteral("9:0,0,10,5"), QStringLiteral("10:0,0,10,5"), QStringLiteral("11:0,0,10,5"),
                       QStringLiteral("11:0,0,10,5"), QStringLiteral("10:0,0,10,5")}
        << QString() << 0;
    // The kernel's path keeps an outline without curves as a polyline or a
    // polygon.
    QTest::newRow("paths without curves")
        << Library(QString(), Master(83, kBox, 0, 0, 11, 6) + Master(83, kBox, 0, 0, 11, 6, 0, QString(), QString(), 1)
                                  + Master(30, kBox, 0, 0, 11, 6))
        << QStringList{QStringLiteral("9:0,0,10,5"), QStringLiteral("8:0,0,10,5"), QStringLiteral("8:0,0,10,5")}
        << QString() << 0;

    // Three properties are wanted but only two are listed. After the last separator nothing is
    // left, which reads as index 0, so the colour is applied again.
    QTest::newRow("property indices repeat the rest, colour stored red-green-blue")
        << Library(colourAndWidth, Master(27, kBox, 0, 0, 11, 6, 3, QStringLiteral("0;1;")))
        << QStringList{QStringLiteral("8:0,0,10,5{1702=#ff0000 1701=3 1702=#ff0000}")} << QString() << 0;
    // The list holds two masters, so index 5 finds none. It uses up one of the two places, and
    // index 1 still brings the width.
    QTest::newRow("an index past the list is skipped")
        << Library(colourAndWidth, Master(27, kBox, 0, 0, 11, 6, 2, QStringLiteral("5;1;")))
        << QStringList{QStringLiteral("8:0,0,10,5{1701=3}")} << QString() << 0;
    // Differs from the first of these rows only in the missing last separator: the remaining text
    // stays "1", so the width repeats and not the colour.
    QTest::newRow("no separator left: the last entry repeats")
        << Library(colourAndWidth, Master(27, kBox, 0, 0, 11, 6, 3, QStringLiteral("0;1")))
        << QStringList{QStringLiteral("8:0,0,10,5{1702=#ff0000 1701=3 1701=3}")} << QString() << 0;
    // The final argument puts the data model first. The property masters are not known yet when
    // the shape is read, so it gets none, and the library still counts as read whole.
    QTest::newRow("data model before the property masters")
        << Library(colourAndWidth, Master(27, kBox, 0, 0, 11, 6, 2, QStringLiteral("0;1;")), true)
        << QStringList{QStringLiteral("8:0,0,10,5")} << QString() << 0;
    // All three masters pass 0 as their kind, yet come back as a boolean, a string and an integer,
    // so the second argument decides as well. The boolean 7 becomes 1, and "12x" becomes 0, not
    // 12.
    QTest::newRow("value kinds of the table")
        << Library(Prop(P_ID_LINE_SHOW, 100, 0, QStringLiteral("7")) + Prop(P_ID_ID2, 103, 0, QStringLiteral("k2"))
                       + Prop(P_ID_ARROWLENGTH, 104, 0, QStringLiteral("12x")),
                   Master(27, kBox, 0, 0, 11, 6, 3, QStringLiteral("0;1;2;")))
        << QStringList{QStringLiteral("8:0,0,10,5{1121=b1 1003=\"k2\" %1=0}").arg(int(P_ID_ARROWLENGTH))}
        << QString() << 0;

    // Both masters with id 4242 are counted as skipped but still hold places 0 and 1, so index 2
    // reaches the width of 4. Closing the gaps would shift every later index.
    QTest::newRow("an unknown id is left out, later masters keep their places")
        << Library(Prop(4242, 100, 2, QStringLiteral("1")) + Prop(4242, 100, 2, QStringLiteral("2"))
                       + Prop(P_ID_LINE_WIDTH, 100, 2, QStringLiteral("4")),
                   Master(27, kBox, 0, 0, 11, 6, 3, QStringLiteral("0;1;2;")))
        << QStringList{QStringLiteral("8:0,0,10,5{1701=4}")} << QString() << 2;
    QTest::newRow("a value of the wrong kind is left out")
        << Library(Prop(P_ID_LINE_COLOR, 100, 2, QStringLiteral("255")) + Prop(P_ID_LINE_WIDTH, 100, 3,
                                                                                QStringLiteral("2.5")),
                   Master(27, kBox, 0, 0, 11, 6, 2, QStringLiteral("0;1;")))
        << QStringList{QStringLiteral("8:0,0,10,5")} << QString() << 2;

    // Nested(0, QString()) is an empty string, so the text holds 1 + 63 group openings and 64
    // closing brackets. The innermost polygon takes the composites' 100,50.
    QTest::newRow("composites 64 deep")
        << Library(QString(), Nested(64, Master(27, kBox, 0, 0, 11, 6)))
        << QStringList{Nested(0, QString()) + QStringLiteral("1:0,0,100,50[") + QStringLiteral("1:0,0,100,50[").repeated(63)
                       + QStringLiteral("8:0,0,100,50") + QString(QLatin1Char(']')).repeated(64)}
        << QString() << 0;
    // One level more than is allowed. The last master, 21 wide, is missing from the expected
    // shapes because the reading ends at the fault.
    QTest::newRow("composites 65 deep: the shapes before are kept")
        << Library(QString(), Master(27, kBox, 0, 0, 11, 6) + Nested(65, Master(27, kBox, 0, 0, 11, 6))
                                  + Master(27, kBox, 0, 0, 21, 6))
        << QStringList{QStringLiteral("8:0,0,10,5")} << QStringLiteral("64 deep") << 0;
    QTest::newRow("elements nesting past what the reader builds")
        << Library(QString(), QStringLiteral("<x>").repeated(300) + QStringLiteral("</x>").repeated(300))
        << QStringList() << QStringLiteral("256 deep") << 0;
    // The largest count accepted. The single entry has no separator and so repeats 4096 times; the
    // last one stands apart because no space follows it.
    QTest::newRow("PropCount 4096")
        << Library(colourAndWidth, Master(27, kBox, 0, 0, 11, 6, 4096, QStringLiteral("1")))
        << QStringList{QStringLiteral("8:0,0,10,5{") + QStringLiteral("1701=3 ").repeated(4095)
                       + QStringLiteral("1701=3}")}
        << QString() << 0;
    QTest::newRow("a huge PropCount stops the reading")
        << Library(colourAndWidth, Master(27, kBox, 0, 0, 11, 6) + Master(27, kBox, 0, 0, 11, 6, 2000000000,
                                                                          QStringLiteral("1"))
                                       + Master(27, kBox, 0, 0, 21, 6))
        << QStringList{QStringLiteral("8:0,0,10,5")} << QStringLiteral("more than 4096") << 0;
    // The limit itself is still allowed on both sides; 999999 is only the usual one less at right
    // and bottom.
    QTest::newRow("a million units either way")
        << Library(QString(), Master(27, QStringLiteral("M-1000000 -1000000 L1000000 1000000 L0 9 Z"), -1000000,
                                     -1000000, 1000000, 1000000))
        << QStringList{QStringLiteral("8:-1000000,-1000000,999999,999999")} << QString() << 0;
    // Written as a subtraction because 2147483648 does not fit an int, so its negative cannot be
    // written as a plain int literal.
    QTest::newRow("a position past a million stops the reading")
        << Library(QString(), Master(27, kBox, 0, 0, 11, 6) + Master(27, kBox, -2147483647 - 1, 0, 11, 6))
        << QStringList{QStringLiteral("8:0,0,10,5")} << QStringLiteral("1000000 units") << 0;
    QTest::newRow("an outline past a million stops the reading")
        << Library(QString(), Master(27, kBox, 0, 0, 11, 6) + Master(2, QStringLiteral("M0 0 L1000001 5")))
        << QStringList{QStringLiteral("8:0,0,10,5")} << QStringLiteral("1000000 units") << 0;
    // The member is well within range, but it goes with its composite, so no shapes are left.
    QTest::newRow("a composite past a million is dropped whole")
        << Library(QString(), Composite(Master(27, kBox, 0, 0, 11, 6), 0, 0, 2000000, 9))
        << QStringList() << QStringLiteral("1000000 units") << 0;
    // The fault lies in the member, whose count is 5000. The composite around it is not handed out
    // half built, while the value text before it stays.
    QTest::newRow("a huge PropCount in a composite drops the whole composite")
        << Library(QString(), Master(2, kTriangle) + Composite(Master(27, kBox, 0, 0, 11, 6, 5000), 0, 0, 9, 9))
        << QStringList{QStringLiteral("27:10,20,109,59 ''")} << QStringLiteral("more than 4096") << 0;
}

void tst_MasterLibraryReader::reads()
{
    QFETCH(QString, xml);
    QFETCH(QStringList, shapes);
    QFETCH(QString, fault);
    QFETCH(int, skipped);
    MasterLibraryReader reader(nullptr);
    const bool whole = reader.Read(write(xml));
    QStringList got;
    for (CGVDrawShape *shape : qAsConst(reader.shapes))
        got << Describe(shape);
    // Deleted before the first comparison: a failing QCOMPARE returns from the function at once
    // and would leave the shapes behind.
    qDeleteAll(reader.shapes);
    QCOMPARE(got, shapes);
    // Read() must return true exactly when the row names no fault. Skipped masters do not count
    // against it; they are compared separately below.
    QCOMPARE(whole, fault.isEmpty());
    if (!fault.isEmpty())
        QVERIFY2(reader.error().contains(fault), qPrintable(reader.error()));
    QCOMPARE(reader.skipped().size(), skipped);
}

void tst_MasterLibraryReader::readerOwnsMastersNotShapes()
{
    const QString path = write(Library(Prop(P_ID_LINE_WIDTH, 100, 2, QStringLiteral("9")),
                                       Master(27, kBox, 0, 0, 11, 6, 1, QStringLiteral("0;"))));
    QList<CGVDrawShape *> taken;
    {
        MasterLibraryReader reader(nullptr);
        QVERIFY(reader.Read(path));
        QCOMPARE(reader.propertyMasters.size(), 1);
        // A second read starts over.
        QVERIFY(reader.Read(path));
        QCOMPARE(reader.propertyMasters.size(), 1);
        // One shape from each read: the second Read() replaces the property masters but adds to
        // shapes, so the caller has both to delete.
        QCOMPARE(reader.shapes.size(), 2);
        // Copies the list of pointers, as the reader and its list end with this block.
        taken = reader.shapes;
    }
    // The shapes keep the cached copy of the master after the reader is gone.
    for (CGVDrawShape *shape : qAsConst(taken)) {
        QCOMPARE(shape->GetLineWidth(), 9);
        delete shape;
    }
    MasterLibraryReader missing(nullptr);
    QVERIFY(!missing.Read(m_dir.filePath(QStringLiteral("none.xml"))));
    QVERIFY(missing.shapes.isEmpty());
    QVERIFY(missing.error().contains(QStringLiteral("cannot be opened")));
}

void tst_MasterLibraryReader::setTextAndRefitKeepsTheFrame()
{
    CGVValueTextShape text;
    QCOMPARE(text.GetObjectCaption(), QStringLiteral("Label"));
    text.NbcSetLogicRect(GVPRect(20, 30, 120, 70));
    text.RotateFromCenter(9000);
    // Both rectangles are recorded after the rotation, so the refit is checked on a turned frame.
    const GVPRect snap = text.GetSnapRect();
    const GVPRect logic = text.GetLogicRect();
    text.SetTextAndRefit(QStringLiteral("Pump 1"));
    QCOMPARE(text.GetObjectCaption(), QStringLiteral("Pump 1"));
    QCOMPARE(text.GetLogicRect(), logic);
    QCOMPARE(text.GetSnapRect(), snap);
    // An empty frame stays empty.
    CGVValueTextShape blank;
    blank.SetTextAndRefit(QStringLiteral("x"));
    QCOMPARE(blank.GetObjectCaption(), QStringLiteral("x"));
    QCOMPARE(blank.GetLogicRect().right, GVP_RECT_EMPTY);
}

// Outlines of every path command. A value text takes the outline's bounds;
// a filled path given those bounds as its position keeps its outline as read.
// Both are compared with the bounds svgelements computes of the same data.
void tst_MasterLibraryReader::outlineBoundsAgainstSvgelements_data()
{
    QTest::addColumn<QString>("svg");
    // Each row is one subpath, so looking at the path's first polygon is enough later on. The
    // first two rows have no curves and come back as polygons.
    const char *rows[][2] = {
        {"lines", "M10 20 L110 20 L110 60 Z"},
        {"relative lines, h and v", "m50 40 h100 v30 l-40 20 H30 V50 z"},
        {"cubic", "M10 80 C40 10 65 10 95 80"},
        {"smooth cubic", "M10 80 C40 10 65 10 95 80 S150 150 180 80"},
        {"quadratic", "M10 80 Q95 10 180 80"},
        {"smooth quadratic", "M10 80 Q52 10 95 80 T180 80"},
        {"relative cubic", "M100 100 c0 -50 100 -50 100 0 s100 50 100 0"},
        {"arc", "M80 80 A45 45 0 0 0 125 125 L125 80 Z"},
        {"large arc", "M230 230 A45 45 0 1 1 275 275 L275 230 Z"},
        {"elliptic arc", "M20 200 a60 30 0 0 1 120 0 a60 30 0 0 1 -120 0"},
    };
    for (const auto &row : rows)
        QTest::newRow(row[0]) << QString::fromLatin1(row[1]);
}

void tst_MasterLibraryReader::outlineBoundsAgainstSvgelements()
{
    QFETCH(QString, svg);
    QProcess python;
    // The path data goes in as an argument and not into the script text, so it needs no quoting.
    // repr prints the doubles in full.
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import sys\nfrom svgelements import Path\nb = Path(sys.argv[1]).bbox()\n"
                                 "print(' '.join(repr(v) for v in b))"),
                  svg});
    // This also fails when python3 cannot be started.
    QVERIFY2(python.waitForFinished(30000), "/usr/bin/python3 did not finish");
    const QStringList box = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char(' '));
    QVERIFY2(python.exitCode() == 0 && box.size() == 4, python.readAllStandardError().constData());
    const double x0 = box[0].toDouble(), y0 = box[1].toDouble(), x1 = box[2].toDouble(), y1 = box[3].toDouble();
    // Points are kept in whole units.
    const auto near = [](int mine, double theirs) { return qAbs(mine - theirs) <= 1.0; };

    // Rounded outwards so that the whole-unit position encloses the exact bounds. The position
    // then gets one more at right and bottom to make up for the unit lost there: bounds of
    // 10,20,110,60 are passed as 10,20,111,61.
    const int l = qFloor(x0), t = qFloor(y0), r = qCeil(x1), b = qCeil(y1);
    MasterLibraryReader reader(nullptr);
    QVERIFY(reader.Read(write(Library(QString(), Master(2, svg) + Master(83, svg, l, t, r + 1, b + 1, 0, QString(),
                                                                           QString(), 1)))));
    QCOMPARE(reader.shapes.size(), 2);
    const GVPRect text = reader.shapes.at(0)->GetSnapRect();
    const QString what = QStringLiteral("value text %1,%2,%3,%4 against %5,%6,%7,%8")
                             .arg(text.left).arg(text.top).arg(text.right + 1).arg(text.bottom + 1)
                             .arg(x0).arg(y0).arg(x1).arg(y1);
    // The snap rectangle is one less at right and bottom, so one is added back before comparing.
    QVERIFY2(near(text.left, x0) && near(text.top, y0) && near(text.right + 1, x1) && near(text.bottom + 1, y1),
             qPrintable(what));

    auto *path = dynamic_cast<CGVPathShape *>(reader.shapes.at(1));
    QVERIFY(path);
    // Filled path, or polygon when the outline has no curves.
    QVERIFY(path->GetObjIdentifier() == 11 || path->GetObjIdentifier() == 8);
    // Taken from the stored points and not from the snap rectangle, so nothing is added back here.
    const GVPRect outline = path->GetPathPoly().GetObject(0)->GetBoundRect();
    const QString pathWhat = QStringLiteral("path outline %1,%2,%3,%4 against %5,%6,%7,%8")
                                 .arg(outline.left).arg(outline.top).arg(outline.right).arg(outline.bottom)
                                 .arg(x0).arg(y0).arg(x1).arg(y1);
    QVERIFY2(near(outline.left, x0) && near(outline.top, y0) && near(outline.right, x1) && near(outline.bottom, y1),
             qPrintable(pathWhat));
    qDeleteAll(reader.shapes);
}

// Damaged libraries: bytes changed, cut or dropped, and XML-aware edits
// (elements repeated, numbers made huge or negative, composites nested).
// None may crash or leak; under the sanitizers GV_FUZZ_ROUNDS sets the count.
void tst_MasterLibraryReader::fuzz()
{
    // Id 9999 stands for a master the reader leaves out, so the indices in the seeds also run
    // across a gap.
    const QString props = Prop(P_ID_LINE_COLOR, 100, 5, QStringLiteral("255")) + Prop(P_ID_LINE_WIDTH, 100, 2,
                                                                                        QStringLiteral("3"))
        + Prop(9999, 100, 1, QStringLiteral("x"));
    // The first seed mixes a value text, nested composites, a line and a filled path with an arc;
    // the second puts relative path commands six composites deep.
    const QStringList seeds = {
        Library(props, Master(2, kTriangle, 0, 0, 0, 0, 2, QStringLiteral("0;1;"), QStringLiteral("T"))
                           + Composite(Master(27, kBox, 0, 0, 11, 6, 3, QStringLiteral("1;2"))
                                           + Composite(Master(24, QStringLiteral("M0 0 L9 9")), 1, 1, 5, 5),
                                       0, 0, 40, 30, 1, QStringLiteral("0"))
                           + Master(83, QStringLiteral("M0 0 C10 0 10 10 0 10 A5 5 0 1 1 0 0 Z"), 3, 3, 30, 30, 1,
                                    QStringLiteral("0;"), QString(), 1)),
        Library(props, Nested(6, Master(26, QStringLiteral("m0 0 h10 v10 q5 5 10 0 t10 0")))),
    };
    // Lone opening and closing tags upset the nesting, and 4097 is one past the accepted property
    // count.
    const QList<QByteArray> tokens = {"<Composite>", "</Composite>", "<Master>", "</Master>", "2147483647",
                                      "-2147483648", "4097", ";", "<PropCount>9</PropCount>", "<SVGData>M</SVGData>"};
    const QList<QByteArray> values = {"",    "-1", "0",   "65",  "4096", "4097", "2147483647", "-2147483648",
                                      "1e9", "abc", "255", "103", "5",    "0;5;9;-3;",  "M0 0 C",  "Z",
                                      "M-99999 0 A1 1 0 1 1 99999 99999"};
    // A fixed seed gives the same damage on each run with the same number of rounds, so a failure
    // can be repeated.
    QRandomGenerator rng(96230);
    const int rounds = FuzzKit::Rounds(300);
    const QString path = m_dir.filePath(QStringLiteral("fuzz.xml"));
    int read = 0;
    for (int i = 0; i < rounds; ++i) {
        const QByteArray seed = seeds.at(int(rng.bounded(seeds.size()))).toUtf8();
        QByteArray bytes;
        if (rng.bounded(2)) {
            // Mutate chooses the offset; the callback puts a random token there, even in the
            // middle of a tag.
            bytes = FuzzKit::Mutate(seed, rng, [&](QByteArray &b, int at, QRandomGenerator &g) {
                b.insert(at, tokens.at(int(g.bounded(tokens.size()))));
            });
        } else {
            // Still well-formed: a few element texts replaced.
            bytes = seed;
            // One to four replacements, each working on the result of the one before.
            for (int e = 1 + int(rng.bounded(4)); e > 0; --e) {
                // Searches from a random offset for the end of a tag, then for the start of the
                // next; only the text between them is replaced. Where two tags touch, that text is
                // empty and the value is inserted. Past the last tag one of the searches gives -1
                // and nothing changes.
                const int open = bytes.indexOf('>', int(rng.bounded(bytes.size())));
                const int close = open < 0 ? -1 : bytes.indexOf('<', open);
                if (close > open)
                    bytes.replace(open + 1, close - open - 1, values.at(int(rng.bounded(values.size()))));
            }
        }
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        // Closed before the read so that the buffered bytes are in the file.
        f.close();
        MasterLibraryReader reader(nullptr);
        // Either result is fine here, as some damage leaves a readable library; the count only
        // goes into the closing message.
        read += reader.Read(path) ? 1 : 0;
        // Also checked after a failed read, since the shapes read before a fault are kept. The
        // snap rectangle is asked for only to make the shape use its data.
        for (CGVDrawShape *shape : qAsConst(reader.shapes)) {
            QVERIFY(shape);
            shape->GetSnapRect();
        }
        qDeleteAll(reader.shapes);
    }
    qInfo("%d of %d damaged libraries read whole", read, rounds);
}

// Supplies main(). The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(tst_MasterLibraryReader)
#include "tst_masterlibraryreader.moc"
