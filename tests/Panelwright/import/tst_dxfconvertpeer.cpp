// The shapes converted from drawings written by ezdxf, at the page places
// that ezdxf's own reading of the same files gives (page_points.py; curves
// along ezdxf's flattening of them), and a
// page exported as DXF by the page editor imported back into its lines.
#include "Panelwright/import/gvpdxfconverter.h"
#include "Panelwright/import/gvpdxffile.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvtextshape.h"

#include "dxfpeerpoints.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <cmath>

// Both tests take their reference from a Python process started while they run, so
// /usr/bin/python3 must have the modules the scripts import. There are no stored results to fall
// back on: a process that cannot start or exits with an error fails the test.
class TestDxfConvertPeer : public QObject
{
    Q_OBJECT

private slots:
    void fixtures_data();
    void fixtures();
    void flattenedCurvesOnTheCircle();
};

namespace {

// Strings the polygons of a path shape into one list in stored order, without marking where one
// ends. A null pointer or a shape of another class fails the cast and gives an empty list.
QVector<GVPPoint> Points(const CGVDrawShape* shape)
{
    QVector<GVPPoint> out;
    const auto* path = dynamic_cast<const CGVPathShape*>(shape);
    if (!path)
        return out;
    for (quint16 k = 0; k < path->GetPathPoly().Count(); ++k) {
        const YPLXPolygon* poly = path->GetPathPoly().GetObject(k);
        for (quint16 i = 0; i < poly->GetPointCount(); ++i)
            out.append((*poly)[i]);
    }
    return out;
}

// toInt() gives 0 for a missing or fractional number, so the peer has to print page coordinates as
// whole numbers.
GVPPoint Pt(const QJsonValue& v)
{
    return GVPPoint(v.toArray().at(0).toInt(), v.toArray().at(1).toInt());
}

// The expected points appear in this order among the shape's points.
bool HasInOrder(const QVector<GVPPoint>& points, const QJsonArray& expected)
{
    // Moves on by at most one per shape point. Expected A, C is found in A, B, C, so extra points
    // on the shape do no harm, while C, A is not found. An empty expected list matches any shape.
    int at = 0;
    for (const GVPPoint& p : points) {
        if (at < expected.size() && p == Pt(expected.at(at)))
            ++at;
    }
    return at == expected.size();
}

bool Matches(const CGVDrawShape* shape, const QJsonObject& item)
{
    const QString kind = item.value("kind").toString();
    const QVector<GVPPoint> points = Points(shape);
    if (kind == QLatin1String("line")) {
        const QJsonArray e = item.value("points").toArray();
        // The two ends may come in either order. The size is tested first because it guards the
        // index accesses after it.
        return shape->GetObjIdentifier() == 2 && points.size() == 2
               && ((points[0] == Pt(e[0]) && points[1] == Pt(e[1])) || (points[0] == Pt(e[1]) && points[1] == Pt(e[0])));
    }
    if (kind == QLatin1String("circle")) {
        if (!dynamic_cast<const CGVArcCircShape*>(shape))
            return false;
        // The circle is judged by its snap rectangle: with centre 100 and radius 40, left 60 and
        // right 140 give a middle of 100 and a width of 80, twice the radius. Each comparison
        // leaves one unit for rounding.
        const GVPRect r = shape->GetSnapRect();
        const QJsonArray c = item.value("centre").toArray();
        const double radius = item.value("radius").toDouble();
        return std::fabs((r.left + r.right) / 2.0 - c.at(0).toDouble()) <= 1.0
               && std::fabs((r.top + r.bottom) / 2.0 - c.at(1).toDouble()) <= 1.0
               && std::fabs((r.right - r.left) - 2.0 * radius) <= 1.0;
    }
    if (kind == QLatin1String("poly"))
        return HasInOrder(points, item.value("points").toArray());
    if (kind == QLatin1String("ellipse"))
        return FollowsPeerOutline(points, item.value("points").toArray(), 1.5);
    if (kind == QLatin1String("text")) {
        if (!dynamic_cast<const CGVTextShape*>(shape))
            return false;
        // A left-aligned text's frame starts its text margin before the
        // insertion point, so that the first letter stands on it.
        const GVPPoint p = Pt(item.value("insert"));
        const auto* text = static_cast<const CGVTextShape*>(shape);
        // With a margin of 5 and an insertion x of 100, the frame must start at 95. For any other
        // alignment value the margin is 0 and the left edge itself must be at the insertion x.
        const int margin = shape->GetTextHorzAlignment() == 0 ? int(text->GetTextLeftDistance()) : 0;
        return shape->GetSnapRect().left + margin == p.x && shape->GetSnapRect().bottom == p.y;
    }
    return false;
}

} // namespace

void TestDxfConvertPeer::fixtures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");

    // The number is how many items the peer must report. Without it an empty answer would pass,
    // since the loop over the items would have nothing to check.
    QTest::newRow("R12") << QStringLiteral("fixture_r12.dxf") << 3;
    QTest::newRow("R2000") << QStringLiteral("fixture_r2000.dxf") << 5;
    QTest::newRow("R2010") << QStringLiteral("fixture_r2010.dxf") << 5;
}

void TestDxfConvertPeer::fixtures()
{
    QFETCH(QString, name);
    QFETCH(int, expected);
    const QString path = QStringLiteral(GV_TEST_DATA_DIR "/") + name;
    QProcess python;
    // The scale 2.0 must be the one given to Convert() below, or the two sets of page points
    // cannot agree.
    python.start(QStringLiteral("/usr/bin/python3"),
                 { QStringLiteral(GV_TEST_DATA_DIR "/page_points.py"), path, QStringLiteral("2.0") });
    // This is also false when the interpreter could not be started, so no separate start check is
    // needed here.
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    const QJsonArray items = QJsonDocument::fromJson(python.readAllStandardOutput()).object().value("items").toArray();
    QCOMPARE(items.size(), expected);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    CGVPDXFFile drawing;
    QCOMPARE(drawing.Read(&file, 0, 60), 1);
    CGVPDXFConverter converter;
    QCOMPARE(converter.Convert(&drawing, 2.0), 1);
    // The test deletes the converted shapes. The guard does it on the early return of a failing
    // check too, and runs before the converter is destroyed.
    auto cleanup = qScopeGuard([&] { qDeleteAll(converter.m_shapes); });
    // A shape is taken out once it has matched, so two equal items need two shapes. Shapes left
    // over at the end are not an error.
    QList<const CGVDrawShape*> unused;
    for (const CGVDrawShape* s : converter.m_shapes)
        unused << s;
    for (const QJsonValue& v : items) {
        const QJsonObject item = v.toObject();
        const auto found = std::find_if(unused.begin(), unused.end(), [&](const CGVDrawShape* s) { return Matches(s, item); });
        QVERIFY2(found != unused.end(), QJsonDocument(item).toJson(QJsonDocument::Compact).constData());
        unused.erase(found);
    }
}

// Arcs the converter flattens itself (a short ARC, a bulged polyline
// segment) lie on their circle within one unit, as shapely measures it.
void TestDxfConvertPeer::flattenedCurvesOnTheCircle()
{
    // The page is 100 by 50. The ARC has centre (50, 25) and radius 20 and runs from 10 to 14
    // degrees; the polyline is one segment from (30, 25) to (70, 25) with bulge 0.6.
    const QByteArray bytes = "0\nSECTION\n2\nHEADER\n9\n$EXTMIN\n10\n0\n20\n0\n30\n0\n9\n$EXTMAX\n10\n100\n20\n50\n30\n0\n"
                             "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
                             "0\nARC\n10\n50\n20\n25\n40\n20\n50\n10\n51\n14\n"
                             "0\nLWPOLYLINE\n90\n2\n70\n0\n10\n30\n20\n25\n42\n0.6\n10\n70\n20\n25\n"
                             "0\nENDSEC\n0\nEOF\n";
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    CGVPDXFFile drawing;
    QCOMPARE(drawing.Read(&buffer, 0, 60), 1);
    CGVPDXFConverter converter;
    QCOMPARE(converter.Convert(&drawing, 2.0), 1);
    auto cleanup = qScopeGuard([&] { qDeleteAll(converter.m_shapes); });
    QCOMPARE(converter.m_shapes.size(), 2);
    const double s = 2.0;
    // The bulge 0.6 over the chord 40: radius 40 / (2 sin(2 atan 0.6)).
    const double included = 4.0 * std::atan(0.6);
    // In numbers: half the included angle is about 1.081, its sine 0.882, so the radius is 22.667.
    // The centre lies (1 - b²) / (4b) times the chord above it, 10.667, and 20² + 10.667² gives
    // 22.667² again.
    const double radius = 40.0 / (2.0 * std::sin(included / 2.0));
    const double offset = (1.0 - 0.36) / (4.0 * 0.6) * 40.0;
    const struct
    {
        double cx, cy, r;
    } circles[2] = { { 50, 25, 20 }, { 50, 25 + offset, radius } };
    QByteArray input;
    for (int i = 0; i < 2; ++i) {
        // Page y runs downwards, so y is taken from the drawing's top edge, 50, before scaling.
        // The first line starts "100 50 40", the second about "100 28.667 45.333".
        input += QByteArray::number(s * circles[i].cx, 'g', 12) + ' '
                 + QByteArray::number(s * (50 - circles[i].cy), 'g', 12) + ' '
                 + QByteArray::number(s * circles[i].r, 'g', 12);
        for (const GVPPoint& p : Points(converter.m_shapes.at(i)))
            input += ' ' + QByteArray::number(p.x) + ' ' + QByteArray::number(p.y);
        input += '\n';
    }
    QProcess python;
    // For each input line the script prints the number of points and the largest distance to the
    // circle. max() raises an error on an empty list, so a shape without points ends in a non-zero
    // exit code.
    python.start(QStringLiteral("/usr/bin/python3"),
                 { QStringLiteral("-c"),
                   QStringLiteral("import sys\n"
                                  "from shapely.geometry import Point\n"
                                  "for line in sys.stdin:\n"
                                  "    v = [float(t) for t in line.split()]\n"
                                  "    ring = Point(v[0], v[1]).buffer(v[2], 4096).exterior\n"
                                  "    pts = list(zip(v[3::2], v[4::2]))\n"
                                  "    print(len(pts), max(ring.distance(Point(p)) for p in pts))\n") });
    QVERIFY(python.waitForStarted());
    python.write(input);
    // The script reads until end of input; with the channel left open it would not finish and the
    // wait below would time out.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(60000));
    QVERIFY2(python.exitCode() == 0, python.readAllStandardError().constData());
    // trimmed() takes off the last newline, which would otherwise give a third, empty line.
    const QList<QByteArray> lines = python.readAllStandardOutput().trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    for (const QByteArray& line : lines) {
        const QList<QByteArray> v = line.split(' ');
        QVERIFY2(v.at(0).toInt() >= 2, line.constData());
        QVERIFY2(v.at(1).toDouble() <= 1.0, line.constData());
    }
}

QTEST_MAIN(TestDxfConvertPeer)
#include "tst_dxfconvertpeer.moc"
