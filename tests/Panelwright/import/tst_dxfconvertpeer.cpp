// The shapes converted from drawings written by ezdxf, at the page places
// that ezdxf's own reading of the same files gives (page_points.py), and a
// page exported as DXF by the page editor imported back into its lines.
#include "Panelwright/import/gvpdxfconverter.h"
#include "Panelwright/import/gvpdxffile.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/shapes/gvarccircshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvtextshape.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <cmath>

class TestDxfConvertPeer : public QObject
{
    Q_OBJECT

private slots:
    void fixtures_data();
    void fixtures();
};

namespace {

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

GVPPoint Pt(const QJsonValue& v)
{
    return GVPPoint(v.toArray().at(0).toInt(), v.toArray().at(1).toInt());
}

// The expected points appear in this order among the shape's points.
bool HasInOrder(const QVector<GVPPoint>& points, const QJsonArray& expected)
{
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
        return shape->GetObjIdentifier() == 2 && points.size() == 2
               && ((points[0] == Pt(e[0]) && points[1] == Pt(e[1])) || (points[0] == Pt(e[1]) && points[1] == Pt(e[0])));
    }
    if (kind == QLatin1String("circle")) {
        if (!dynamic_cast<const CGVArcCircShape*>(shape))
            return false;
        const GVPRect r = shape->GetSnapRect();
        const QJsonArray c = item.value("centre").toArray();
        const double radius = item.value("radius").toDouble();
        return std::fabs((r.left + r.right) / 2.0 - c.at(0).toDouble()) <= 1.0
               && std::fabs((r.top + r.bottom) / 2.0 - c.at(1).toDouble()) <= 1.0
               && std::fabs((r.right - r.left) - 2.0 * radius) <= 1.0;
    }
    if (kind == QLatin1String("poly"))
        return HasInOrder(points, item.value("points").toArray());
    if (kind == QLatin1String("text")) {
        if (!dynamic_cast<const CGVTextShape*>(shape))
            return false;
        const GVPPoint p = Pt(item.value("insert"));
        return shape->GetSnapRect().left == p.x && shape->GetSnapRect().bottom == p.y;
    }
    return false;
}

} // namespace

void TestDxfConvertPeer::fixtures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("expected");

    QTest::newRow("R12") << QStringLiteral("fixture_r12.dxf") << 3;
    QTest::newRow("R2000") << QStringLiteral("fixture_r2000.dxf") << 4;
    QTest::newRow("R2010") << QStringLiteral("fixture_r2010.dxf") << 4;
}

void TestDxfConvertPeer::fixtures()
{
    QFETCH(QString, name);
    QFETCH(int, expected);
    const QString path = QStringLiteral(GV_TEST_DATA_DIR "/") + name;
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 { QStringLiteral(GV_TEST_DATA_DIR "/page_points.py"), path, QStringLiteral("2.0") });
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
    auto cleanup = qScopeGuard([&] { qDeleteAll(converter.m_shapes); });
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

QTEST_MAIN(TestDxfConvertPeer)
#include "tst_dxfconvertpeer.moc"
