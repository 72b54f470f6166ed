/*
 * Checks how layout items are written as XML and read back. Document() sends a list of items
 * through Write() into a byte array, and the tests then examine those bytes with outside parsers
 * or with QXmlStreamReader. For reading, the test plays the caller: it moves the reader to an
 * item's start element, lets ItemFor() make an object from the element name and hands both to
 * Read(). A single item leaves the reader on its own end element while a group leaves it on its
 * start element, so the order of reader calls matters.
 */
#include "Panelwright/editor/layoutpointitems.h"

#include <QtCore/QBuffer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtCore/QXmlStreamReader>
#include <QtCore/QXmlStreamWriter>
#include <QtTest/QtTest>
#include <QtWidgets/QGraphicsScene>

// The XML form of the screen-layout items: a document of the test's own
// holding every kind, checked by xmllint and Python's xml.etree, read back
// into items, and hand-written fixtures for what the readers accept.
class tst_LayoutItemsXml : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writtenDocument();
    // QtTest pairs a slot with the slot of the same name plus "_data" and runs it once for each
    // row, so the two names have to change together.
    void readBack_data();
    void readBack();
    void groupWritesScenePositions();
    void fixtures_data();
    void fixtures();
    void groupLeavesMembersToCaller();
};

namespace {

QPolygonF Poly(std::initializer_list<QPointF> points)
{
    QPolygonF polygon;
    for (const QPointF &p : points)
        polygon << p;
    return polygon;
}

// Enters the points the way a user would. finishPoints() can drop a last point that repeats the
// one before it or lies one unit to its right, so test data that must survive in full needs a last
// point clear of both cases.
GraphicsPolygonItem *WithPoints(GraphicsPolygonItem *item, const QPolygonF &points)
{
    for (const QPointF &p : points)
        item->appendPoint(p);
    item->finishPoints();
    return item;
}

// The caller's part of reading: an item of the class the element names.
QGraphicsItem *ItemFor(const QStringRef &name)
{
    if (name == QLatin1String("rect"))
        return new GraphicsRectItem(QRect(), false);
    if (name == QLatin1String("roundrect"))
        return new GraphicsRectItem(QRect(), true);
    if (name == QLatin1String("ellipse"))
        return new GraphicsEllipseItem(QRect());
    if (name == QLatin1String("polygon"))
        return new GraphicsPolygonItem;
    if (name == QLatin1String("line"))
        return new GraphicsLineItem;
    // Both names start out with isBezier true, so reading a polyline has to turn it off.
    // readBack() and fixtures() check the flag afterwards, which shows that the reader sets it
    // from the element name and does not keep the constructor's value.
    if (name == QLatin1String("bezier") || name == QLatin1String("polyline"))
        return new GraphicsBezier(true);
    if (name == QLatin1String("group"))
        return new GraphicsItemGroup;
    // An unknown element name gives null. A non-null result has no parent and no scene, so the
    // caller owns it and holds it in a QScopedPointer.
    return nullptr;
}

// The single items and the group come from two instantiations of the same template, which are
// unrelated types to the compiler, so each has to be tried with its own cast. An item of neither
// type counts as a failed write.
bool Write(QGraphicsItem *item, QXmlStreamWriter *w)
{
    if (auto *single = dynamic_cast<AbstractShapeType<QGraphicsItem> *>(item))
        return single->writeToXml(w);
    if (auto *group = dynamic_cast<AbstractShapeType<QGraphicsItemGroup> *>(item))
        return group->writeToXml(w);
    return false;
}

bool Read(QGraphicsItem *item, QXmlStreamReader *r)
{
    if (auto *single = dynamic_cast<AbstractShapeType<QGraphicsItem> *>(item))
        return single->readFromXml(r);
    if (auto *group = dynamic_cast<AbstractShapeType<QGraphicsItemGroup> *>(item))
        return group->readFromXml(r);
    return false;
}

// Returns the whole document as bytes and reports in allTrue whether the writes succeeded. Write()
// stands on the left of the &&, so the remaining items are still written after one of them has
// failed. An empty list gives a bare layout element and true.
QByteArray Document(const QList<QGraphicsItem *> &items, bool *allTrue)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QXmlStreamWriter w(&buffer);
    // Formatting puts line breaks and indentation between elements. The Python script strips an
    // element's text before it reports TEXT, so this white space does not show up in the listing.
    w.setAutoFormatting(true);
    w.writeStartDocument();
    w.writeStartElement("layout");
    *allTrue = true;
    for (QGraphicsItem *item : items)
        *allTrue = Write(item, &w) && *allTrue;
    w.writeEndElement();
    w.writeEndDocument();
    return bytes;
}

// Every element as "name a=v b=v", in document order, indented by depth,
// as Python's parser sees it.
const char *kListing = R"(
import sys, xml.etree.ElementTree as ET
def walk(e, depth):
    print("  " * depth + " ".join([e.tag] + ["%s=%s" % kv for kv in e.attrib.items()]))
    if (e.text or "").strip():
        print("  " * depth + "TEXT")
    for c in e:
        walk(c, depth + 1)
walk(ET.parse(sys.argv[1]).getroot(), 0)
)";

// Returns one string per element. On a start failure, a timeout or a non-zero exit code the list
// is empty and error holds what the process wrote to standard error, so callers test for an empty
// list first.
QStringList PythonListing(const QString &path, QString *error)
{
    QProcess p;
    // With -c, Python puts the next argument at sys.argv[1], which is where the script looks for
    // the path.
    p.start("/usr/bin/python3", {"-c", QString::fromLatin1(kListing), path});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        *error = QString::fromLocal8Bit(p.readAllStandardError());
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

// Maps the vertices through the item's position, rotation and transform. Two items with different
// origins can thus be compared by where their vertices land, which is what must survive a commit
// or a round trip.
QPolygonF ScenePoints(const GraphicsPolygonItem *item)
{
    return item->mapToScene(item->points);
}

// Compares vertex by vertex in order, so the same outline started at another vertex does not
// match. The size check comes first because at(i) needs a valid index in both polygons.
bool Near(const QPolygonF &a, const QPolygonF &b, double eps)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (QLineF(a.at(i), b.at(i)).length() > eps)
            return false;
    return true;
}

bool NearRect(const QRectF &a, const QRectF &b, double eps)
{
    return qAbs(a.left() - b.left()) <= eps && qAbs(a.top() - b.top()) <= eps
        && qAbs(a.width() - b.width()) <= eps && qAbs(a.height() - b.height()) <= eps;
}

} // namespace

// When this check fails, QtTest runs none of the test functions, so a machine without xmllint
// gives one clear message.
void tst_LayoutItemsXml::initTestCase()
{
    QVERIFY2(!QStandardPaths::findExecutable("xmllint").isEmpty(), "xmllint is needed");
}

// Compares the complete listing, so the order of elements and attributes is part of the
// expectation as well as the values. Adding, renaming or moving an attribute in a writer means
// changing the expected strings here.
void tst_LayoutItemsXml::writtenDocument()
{
    QGraphicsScene scene;
    auto *rect = new GraphicsRectItem(QRect(0, 0, 100, 50), false);
    auto *round = new GraphicsRectItem(QRect(0, 0, 800, 480), true);
    round->setPos(120, 80);
    auto *ellipse = new GraphicsEllipseItem(QRect(0, 0, 60, 40));
    // The values are chosen to show the number format of six significant digits: 1234567 comes out
    // as 1.23457e+06 and a rotation of 100/3 as 33.3333, while -7.25 is short enough to stay
    // exact.
    ellipse->setPos(-7.25, 1234567);
    ellipse->setRotation(100.0 / 3);
    ellipse->setZValue(2);
    auto *polygon = WithPoints(new GraphicsPolygonItem, Poly({{0, 0}, {10.5, 0}, {10.5, 1.0 / 3}}));
    auto *line = WithPoints(new GraphicsLineItem, Poly({{1, 2}, {3, 4}}));
    auto *bezier = WithPoints(new GraphicsBezier(true), Poly({{0, 0}, {1, 1}, {2, 1}, {3, 0}}));
    auto *polyline = WithPoints(new GraphicsBezier(false), Poly({{5, 5}, {6, 6}}));
    auto *member = new GraphicsRectItem(QRect(0, 0, 20, 10), false);
    for (QGraphicsItem *item : QList<QGraphicsItem *>{rect, round, ellipse, polygon, line, bezier,
                                                        polyline, member})
        scene.addItem(item);
    GraphicsItemGroup *group = GraphicsItemGroup::createGroupFrom({member});
    scene.addItem(group);
    // The member keeps its place within the group, so its 20 by 10 rectangle now starts at scene
    // (30, 40) and its centre is (30 + 10, 40 + 5) = (40, 45), the position expected in its
    // element.
    group->setPos(30, 40);

    bool allTrue = false;
    const QByteArray bytes = Document({rect, round, ellipse, polygon, line, bezier, polyline, group},
                                      &allTrue);
    QVERIFY(allTrue);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath("items.xml");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    // Closing flushes the bytes to disk before the other processes open the file.
    file.close();

    QProcess lint;
    lint.start("xmllint", {"--noout", path});
    QVERIFY(lint.waitForFinished(60000));
    QCOMPARE(lint.exitCode(), 0);
    // A parser can print a warning and still exit with 0, so the error output has to be empty too.
    // On failure the message is the document itself.
    QVERIFY2(lint.readAllStandardError().isEmpty(), bytes.constData());

    QString error;
    const QStringList listing = PythonListing(path, &error);
    QVERIFY2(!listing.isEmpty(), qPrintable(error));
    // The radius ratios and the ellipse angles are not set above, so the numbers here are what
    // freshly made items carry. The point items are finished but not committed, which is why their
    // width and height are 0.
    const QStringList expected = {
        "layout",
        "  rect rotate=0 x=0 y=0 z=0 width=100 height=50",
        "  roundrect rx=0.1 ry=0.333333 rotate=0 x=120 y=80 z=0 width=800 height=480",
        "  ellipse startAngle=40 spanAngle=400 rotate=33.3333 x=-7.25 y=1.23457e+06 z=2 width=60 "
        "height=40",
        "  polygon rotate=0 x=0 y=0 z=0 width=0 height=0",
        "    point x=0 y=0",
        "    point x=10.5 y=0",
        "    point x=10.5 y=0.333333",
        "  line rotate=0 x=0 y=0 z=0 width=0 height=0",
        "    point x=1 y=2",
        "    point x=3 y=4",
        "  bezier rotate=0 x=0 y=0 z=0 width=0 height=0",
        "    point x=0 y=0",
        "    point x=1 y=1",
        "    point x=2 y=1",
        "    point x=3 y=0",
        "  polyline rotate=0 x=0 y=0 z=0 width=0 height=0",
        "    point x=5 y=5",
        "    point x=6 y=6",
        "  group x=30 y=40 rotate=0",
        // The member, committed, at its scene centre.
        "    rect rotate=0 x=40 y=45 z=0 width=20 height=10",
    };
    QCOMPARE(listing, expected);
}

void tst_LayoutItemsXml::readBack_data()
{
    // The numbers are used again in readBack(): 1 selects the radius checks, 4 the handle layout
    // of a line and 5 the curve flag. Renumbering a row means changing those tests as well.
    QTest::addColumn<int>("kind");
    QTest::newRow("rect") << 0;
    QTest::newRow("roundrect") << 1;
    QTest::newRow("ellipse") << 2;
    QTest::newRow("polygon") << 3;
    QTest::newRow("line") << 4;
    QTest::newRow("bezier") << 5;
    QTest::newRow("polyline") << 6;
}

void tst_LayoutItemsXml::readBack()
{
    QFETCH(int, kind);
    QGraphicsScene scene;
    QGraphicsItem *source = nullptr;
    const QPolygonF vertices = Poly({{100, 60}, {180.25, 70}, {160, 140.5}, {90, 120}});
    switch (kind) {
    case 0:
    case 1: {
        auto *r = new GraphicsRectItem(QRect(10, 20, 150, 90), kind == 1);
        r->radiusRatioX = 0.25;
        r->radiusRatioY = 0.125;
        source = r;
        break;
    }
    case 2: {
        auto *e = new GraphicsEllipseItem(QRect(10, 20, 150, 90));
        e->startAngle = -30;
        e->spanAngle = 200;
        source = e;
        break;
    }
    case 3: source = WithPoints(new GraphicsPolygonItem, vertices); break;
    case 4: source = WithPoints(new GraphicsLineItem, vertices); break;
    case 5: source = WithPoints(new GraphicsBezier(true), vertices); break;
    default: source = WithPoints(new GraphicsBezier(false), vertices); break;
    }
    scene.addItem(source);
    source->setPos(35, 45);
    source->setRotation(20);
    source->setZValue(4);
    auto *shape = dynamic_cast<AbstractShapeType<QGraphicsItem> *>(source);
    // Committing sets the width and height that are compared after reading. It comes after the
    // position and rotation are set, so that the written geometry is the settled one.
    shape->commitGeometry();

    bool allTrue = false;
    const QByteArray bytes = Document({source}, &allTrue);
    QVERIFY(allTrue);
    QXmlStreamReader reader(bytes);
    QVERIFY(reader.readNextStartElement());
    // The first call enters the layout element, the second stops at the item, where reader.name()
    // tells ItemFor() what to make.
    QVERIFY(reader.readNextStartElement());
    QScopedPointer<QGraphicsItem> copy(ItemFor(reader.name()));
    QVERIFY(copy);
    QVERIFY(Read(copy.data(), &reader));
    QVERIFY(reader.isEndElement());
    // The reader stands on the item's end element, so the next call meets the end of layout and
    // returns false. A true here would mean that some of the item's children were left unread.
    QVERIFY(!reader.readNextStartElement());
    QVERIFY(!reader.hasError());

    QCOMPARE(copy->rotation(), 20.0);
    QCOMPARE(copy->zValue(), 4.0);
    auto *read = dynamic_cast<AbstractShapeType<QGraphicsItem> *>(copy.data());
    // Six significant digits round a value between 100 and 999 by at most 0.0005, so an exact
    // comparison would fail while 1e-3 leaves room for it.
    QVERIFY(NearRect(copy->sceneBoundingRect(), source->sceneBoundingRect(), 1e-3));
    QVERIFY(qAbs(read->width - shape->width) < 1e-3);
    QVERIFY(qAbs(read->height - shape->height) < 1e-3);
    if (auto *r = dynamic_cast<GraphicsRectItem *>(copy.data())) {
        auto *s = static_cast<GraphicsRectItem *>(source);
        QCOMPARE(r->isRound, s->isRound);
        QCOMPARE(r->handles.size(), s->handles.size());
        // A plain rect element carries no rx or ry, so the ratios can be compared for the
        // roundrect alone.
        if (kind == 1) {
            QCOMPARE(r->radiusRatioX, 0.25);
            QCOMPARE(r->radiusRatioY, 0.125);
        }
        QCOMPARE(r->initialRect, r->localRect);
    }
    if (auto *e = dynamic_cast<GraphicsEllipseItem *>(copy.data())) {
        QCOMPARE(e->startAngle, -30);
        QCOMPARE(e->spanAngle, 200);
    }
    if (auto *p = dynamic_cast<GraphicsPolygonItem *>(copy.data())) {
        auto *s = static_cast<GraphicsPolygonItem *>(source);
        // Six significant digits of the written vertices.
        QVERIFY(Near(ScenePoints(p), ScenePoints(s), 1e-3));
        QCOMPARE(p->handles.size(), s->handles.size());
        for (int i = 0; i < p->handles.size(); ++i) {
            QCOMPARE(p->handles.at(i)->handleNumber, s->handles.at(i)->handleNumber);
            QCOMPARE(p->handles.at(i)->isControlPoint, s->handles.at(i)->isControlPoint);
            // Reading must leave the handles hidden, unlike appendPoint(), which shows a vertex
            // handle at once.
            QVERIFY(!p->handles.at(i)->isVisible());
        }
        // Index of the first vertex handle. Polygons and beziers hold eight size handles ahead of
        // them; a line has none, so its list starts with the vertices.
        const int first = kind == 4 ? 0 : 8;
        for (int i = 0; i < p->points.size(); ++i)
            QCOMPARE(p->handles.at(first + i)->pos(), p->points.at(i));
        QCOMPARE(p->initialPoints, p->points);
        // The read vertices are the reference of the next resize.
        const QPolygonF before = ScenePoints(p);
        // A resize scales from initialPoints. Factors of 1 leave the vertices in place only if
        // that reference holds the vertices just read, so a stale one would show up as a jump.
        p->resizeByHandle(5, 1, 1, QPointF(0, 0));
        QVERIFY(Near(ScenePoints(p), before, 1e-9));
    }
    if (auto *b = dynamic_cast<GraphicsBezier *>(copy.data()))
        QCOMPARE(b->isBezier, kind == 5);
}

void tst_LayoutItemsXml::groupWritesScenePositions()
{
    QGraphicsScene scene;
    auto *a = new GraphicsRectItem(QRect(0, 0, 40, 20), false);
    a->setPos(100, 100);
    auto *p = WithPoints(new GraphicsPolygonItem, Poly({{200, 100}, {240, 100}, {220, 150}}));
    scene.addItem(a);
    scene.addItem(p);
    GraphicsItemGroup *group = GraphicsItemGroup::createGroupFrom({a, p});
    scene.addItem(group);
    // Selecting makes the group work out its rectangle, so the write is tested on a group that has
    // been in use and has moved since.
    group->setSelected(true);
    group->moveBy(15, -5);
    // A member moved within the group.
    a->moveBy(7, 3);
    const QRectF aScene = a->sceneBoundingRect();
    const QPolygonF pScene = ScenePoints(p);
    const QList<QGraphicsItem *> before = group->childItems();

    bool allTrue = false;
    const QByteArray bytes = Document({group}, &allTrue);
    QVERIFY(allTrue);
    // Members stay in the group, in the same order, where they were.
    QCOMPARE(group->childItems(), before);
    QCOMPARE(a->parentItem(), group);
    QVERIFY(NearRect(a->sceneBoundingRect(), aScene, 1e-9));
    QVERIFY(Near(ScenePoints(p), pScene, 1e-9));

    // The members' elements, read as the caller reads them, are at the
    // members' scene places.
    QXmlStreamReader reader(bytes);
    QVERIFY(reader.readNextStartElement());
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name().toString(), QString("group"));
    // The group's own position is written too, but the members' positions are not relative to it:
    // a reader that added the two would shift the members twice.
    QCOMPARE(reader.attributes().value("x").toString(), QString("%1").arg(group->pos().x()));
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name().toString(), QString("rect"));
    // The rectangle's centre starts at (100 + 20, 100 + 10) = (120, 110). Moving the group by (15,
    // -5) gives (135, 105), and moving the member by (7, 3) gives (142, 108).
    QCOMPARE(reader.attributes().value("x").toString(), QString("142"));
    QCOMPARE(reader.attributes().value("y").toString(), QString("108"));
    QScopedPointer<QGraphicsItem> readRect(ItemFor(reader.name()));
    QVERIFY(Read(readRect.data(), &reader));
    QVERIFY(NearRect(readRect->sceneBoundingRect(), aScene, 1e-3));
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name().toString(), QString("polygon"));
    QScopedPointer<QGraphicsItem> readPolygon(ItemFor(reader.name()));
    QVERIFY(Read(readPolygon.data(), &reader));
    QVERIFY(Near(ScenePoints(static_cast<GraphicsPolygonItem *>(readPolygon.data())), pScene, 1e-3));
    // Reading the polygon ended on its end element, so the next call reaches the end of the group
    // and returns false.
    QVERIFY(!reader.readNextStartElement());
    QCOMPARE(reader.name().toString(), QString("group"));
}

void tst_LayoutItemsXml::fixtures_data()
{
    QTest::addColumn<QString>("xml");
    QTest::addColumn<QPolygonF>("points");
    QTest::addColumn<QList<double>>("common");  // x, y, z, rotate, width, height
    QTest::addColumn<QString>("next");

    QTest::newRow("rect without attributes")
        << "<rect/><ellipse/>" << QPolygonF() << QList<double>{0, 0, 0, 0, 0, 0} << "ellipse";
    // Text that is not a number reads as 0, including "1,5" with a comma and an empty string. The
    // well-formed y and height next to them still count, so one bad attribute does not spoil the
    // rest.
    QTest::newRow("rect with malformed numbers")
        << "<rect x='abc' y='5' width='1,5' height='7' z=''/><line/>" << QPolygonF()
        << QList<double>{0, 5, 0, 0, 0, 7} << "line";
    // An unknown child is skipped together with its end tag, so the reader still finishes on
    // roundrect and finds rect next.
    QTest::newRow("roundrect without ratios")
        << "<roundrect x='3'><junk/></roundrect><rect/>" << QPolygonF()
        << QList<double>{3, 0, 0, 0, 0, 0} << "rect";
    QTest::newRow("ellipse without angles")
        << "<ellipse rotate='45' width='10' height='20'>text</ellipse><polygon/>" << QPolygonF()
        << QList<double>{0, 0, 0, 45, 10, 20} << "polygon";
    // Two vertices result. The bare point gives (0, 0) and the last direct child gives (4, 5), its
    // extra attribute ignored. The point inside junk, the capitalised Point and the point nested
    // in another point add nothing.
    QTest::newRow("line: bare point, a point in another child, wrong case skipped")
        << "<line x='2' y='3'><point/><junk><point x='9' y='9'/></junk><Point x='1' y='1'/>"
           "<point x='4' y='5' extra='1'><point x='8' y='8'/></point></line><bezier/>"
        << Poly({{0, 0}, {4, 5}}) << QList<double>{2, 3, 0, 0, 0, 0} << "bezier";
    QTest::newRow("polyline without points")
        << "<polyline z='2'></polyline><group/>" << QPolygonF()
        << QList<double>{0, 0, 2, 0, 0, 0} << "group";
    // Reading has to stop at the end of bezier: running on would take (7, 7) from the polygon as a
    // second vertex.
    QTest::newRow("bezier, then a sibling with points of its own")
        << "<bezier><point x='1' y='1'/></bezier><polygon><point x='7' y='7'/></polygon>"
        << Poly({{1, 1}}) << QList<double>{0, 0, 0, 0, 0, 0} << "polygon";
}

void tst_LayoutItemsXml::fixtures()
{
    QFETCH(QString, xml);
    QFETCH(QPolygonF, points);
    QFETCH(QList<double>, common);
    QFETCH(QString, next);
    // The fixtures hold two sibling elements, and XML allows one root, so they are wrapped in one.
    QXmlStreamReader reader("<root>" + xml + "</root>");
    QVERIFY(reader.readNextStartElement());
    QVERIFY(reader.readNextStartElement());
    // Copied to a QString because name() refers to the reader's current element, and the reader is
    // about to move on.
    const QString name = reader.name().toString();
    QScopedPointer<QGraphicsItem> item(ItemFor(reader.name()));
    QVERIFY(item);
    QVERIFY(Read(item.data(), &reader));
    // Left on the item's own end element; the sibling is the caller's.
    QVERIFY(reader.isEndElement());
    QCOMPARE(reader.name().toString(), name);
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name().toString(), next);
    QVERIFY(!reader.hasError());

    auto *shape = dynamic_cast<AbstractShapeType<QGraphicsItem> *>(item.data());
    QCOMPARE(item->zValue(), common.at(2));
    QCOMPARE(item->rotation(), common.at(3));
    if (auto *r = dynamic_cast<GraphicsRectItem *>(item.data())) {
        QCOMPARE(item->pos(), QPointF(common.at(0), common.at(1)));
        QCOMPARE(shape->width, common.at(4));
        QCOMPARE(shape->height, common.at(5));
        // The local rectangle is centred on the item's origin: width 10 and height 20 give (-5,
        // -10, 10, 20).
        QCOMPARE(r->localRect, QRectF(-common.at(4) / 2, -common.at(5) / 2, common.at(4), common.at(5)));
        if (name == "roundrect") {
            QVERIFY(r->isRound);
            // In writtenDocument() a new round rectangle has non-zero ratios, so 0 shows that a
            // missing attribute overwrites the constructor's value. The ellipse angles below
            // follow the same rule.
            QCOMPARE(r->radiusRatioX, 0.0);
            QCOMPARE(r->radiusRatioY, 0.0);
        }
        if (auto *e = dynamic_cast<GraphicsEllipseItem *>(r)) {
            QCOMPARE(e->startAngle, 0);
            QCOMPARE(e->spanAngle, 0);
        }
    }
    if (auto *p = dynamic_cast<GraphicsPolygonItem *>(item.data())) {
        QCOMPARE(p->points.size(), points.size());
        // Moving the expected points by x and y is enough because the point fixtures have no
        // rotation.
        QVERIFY(Near(ScenePoints(p), points.translated(common.at(0), common.at(1)), 1e-9));
        // A line keeps its vertices exactly as read. The other kinds may shift their origin, so
        // for them the scene position is what counts.
        if (name == "line")
            QCOMPARE(p->points, points);
        if (auto *b = dynamic_cast<GraphicsBezier *>(p))
            QCOMPARE(b->isBezier, name == "bezier");
    }
}

// A group's readFromXml() returns true without taking its attributes or moving the reader. The
// caller therefore still has the start element at hand, can read x, y and rotate from it and can
// walk on to the members.
void tst_LayoutItemsXml::groupLeavesMembersToCaller()
{
    QXmlStreamReader reader(QStringLiteral("<root><group x='5' y='6' rotate='7'><rect x='1'/></group></root>"));
    QVERIFY(reader.readNextStartElement());
    QVERIFY(reader.readNextStartElement());
    GraphicsItemGroup group;
    QVERIFY(group.readFromXml(&reader));
    // Nothing read, nothing consumed.
    QCOMPARE(group.pos(), QPointF());
    QCOMPARE(group.rotation(), 0.0);
    QVERIFY(reader.isStartElement());
    QCOMPARE(reader.name().toString(), QString("group"));
    QVERIFY(reader.readNextStartElement());
    QCOMPARE(reader.name().toString(), QString("rect"));
}

// The Q_OBJECT class is declared in a .cpp file, so its moc file has to be included here for the
// slots to be found.
QTEST_MAIN(tst_LayoutItemsXml)
#include "tst_layoutitemsxml.moc"
