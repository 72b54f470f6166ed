// Reads DXF files written by ezdxf and compares every record with what
// ezdxf itself reads from them (dump_dxf.py).
#include "Panelwright/import/gvpdxfentities.h"
#include "Panelwright/import/gvpdxffile.h"
#include "Panelwright/import/gvpdxfhatchentity.h"
#include "Panelwright/import/gvpdxftextentities.h"

#include "dxftestutil.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QProcess>
#include <QtTest/QtTest>

#include <cmath>

// Qt Test pairs each slot with the _data slot of the same name and calls it once per row. The
// fixtures pair needs Python and ezdxf at run time, while the texts pair compares with strings
// spelled out here, so it still tells something where Python is absent.
class TestDxfEzdxf : public QObject
{
    Q_OBJECT

private slots:
    void fixtures_data();
    void fixtures();
    void texts_data();
    void texts();
};

namespace {

// Indexed by m_kind in Comparer::Entity, so the names must stand in the numeric order of the DXF_
// constants: LINE at 0, HATCH at 22. A constant put in the middle of that numbering needs its name
// put in the same place here, or every later kind is compared under a wrong name.
const char* const KindNames[] = { "LINE", "POINT", "XLINE", "CIRCLE", "ELLIPSE", "ARC", "TRACE", "SOLID",
                                  "TEXT", "MTEXT", "SHAPE", "INSERT", "ATTDEF", "ATTRIB", "POLYLINE",
                                  "VERTEX", "SEQEND", "3DFACE", "DIMENSION", "LWPOLYLINE", "SPLINE",
                                  "LEADER", "HATCH" };

// GV_TEST_DATA_DIR has to be a quoted string literal, because it is joined to the slash at compile
// time.
QString Fixture(const QString& name)
{
    return QStringLiteral(GV_TEST_DATA_DIR "/") + name;
}

// Runs dump_dxf.py on the drawing and parses its standard output as JSON. Every kind of failure
// comes back as an empty object, which fixtures() tests before it compares anything.
QJsonObject Dump(const QString& path)
{
    QProcess python;
    python.start("/usr/bin/python3", { Fixture("dump_dxf.py"), path });
    // The wait comes first because the exit code means something only once the process has ended.
    // It returns false when Python cannot be started as well as after 60,000 ms.
    if (!python.waitForFinished(60000) || python.exitCode() != 0) {
        qWarning() << python.readAllStandardError();
        return QJsonObject();
    }
    // Output that is not JSON gives a null document, whose object is empty, so it ends in the same
    // way as a failed run.
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The byte form a name takes in the records.
QByteArray Bytes(const QJsonValue& v)
{
    // Cuts to 256 characters before converting, and Latin-1 takes one byte per character, so a
    // name of 300 characters becomes 256 bytes. A missing value gives an empty array.
    return v.toString().left(256).toLatin1();
}

// The tolerance is absolute up to a size of 1 and relative above it. Around 1000 it is 1e-6, so
// 1000 and 1000.0000005 are near; around 0 it is 1e-9. A NaN on either side makes the comparison
// false.
bool Near(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * qMax(1.0, qMax(std::fabs(a), std::fabs(b)));
}

// Compares one record with ezdxf's view of it; the first difference is
// reported with the path to the field.
class Comparer
{
public:
    // Written by Fail alone and not cleared by a later success, so it is worth reading only right
    // after a comparison has returned false.
    QString failure;

    // A key missing from the dump reads as 0 here, so our field must then be 0 as well.
    bool Num(const QString& where, double ours, const QJsonValue& theirs)
    {
        if (Near(ours, theirs.toDouble()))
            return true;
        // Seventeen significant digits tell any two different doubles apart, so the message cannot
        // show two equal numbers for a failed comparison.
        return Fail(where, QString::number(ours, 'g', 17), QString::number(theirs.toDouble(), 'g', 17));
    }
    // Also takes flags and container sizes, widened to 64 bits; a bool shows as 0 or 1 in the
    // message.
    bool Int(const QString& where, qint64 ours, qint64 theirs)
    {
        return ours == theirs || Fail(where, QString::number(ours), QString::number(theirs));
    }
    bool Str(const QString& where, const QString& ours, const QString& theirs)
    {
        return ours == theirs || Fail(where, ours, theirs);
    }
    // The chain stops at the first coordinate that differs, so failure names that one. An array
    // with only two numbers has its z compared with 0, unless withZ is false.
    bool Point(const QString& where, const CGVPDXFPoint& p, const QJsonValue& v, bool withZ = true)
    {
        const QJsonArray a = v.toArray();
        return Num(where + ".x", p.x, a[0]) && Num(where + ".y", p.y, a[1])
               && (!withZ || Num(where + ".z", p.z, a[2]));
    }

    // Goes from the general to the particular: presence, kind, the shared fields, then the fields
    // of the kind. The kind has to agree before the switch, since it decides both the class our
    // record is cast to and the keys looked up in the dump.
    bool Entity(const QString& where, const CGVPDXFBasicEntity* e, const QJsonObject& d)
    {
        // List passes null once our records have run out while ezdxf still has some.
        if (!e)
            return Fail(where, "no record", d["kind"].toString());
        const QString kind = d["kind"].toString();
        if (!Str(where + ".kind", KindNames[e->m_kind], kind))
            return false;
        // A SEQEND has to stand in its place in the list, but its layer, line type, colour and
        // thickness are not compared.
        if (kind == "SEQEND")
            return true;
        // Every kind takes its layer, line type, thickness and colour.
        const double thickness = d["lineweight"].toBool() ? 0.0 : d["thickness"].toDouble(1.0);
        // The expected thickness is 0 where the dump sets lineweight, otherwise the dumped value,
        // or 1 where there is none. Names pass through Latin-1 on both sides, so they are compared
        // byte for byte and can still be printed.
        if (!Str(where + ".layer", QString::fromLatin1(e->m_layer), QString::fromLatin1(Bytes(d["layer"])))
            || !Str(where + ".linetype", QString::fromLatin1(e->m_lineType), QString::fromLatin1(Bytes(d["linetype"])))
            || !Int(where + ".color", e->m_color, d["color"].toInt())
            || !Num(where + ".thickness", e->m_thickness, thickness))
            return false;

        // The static casts below are unchecked and rely on m_kind naming the real class of the
        // record.
        switch (e->m_kind) {
        case DXF_LINE: {
            auto* l = static_cast<const CGVPDXFLineEntity*>(e);
            return Point(where + ".start", l->m_start, d["start"]) && Point(where + ".end", l->m_end, d["end"]);
        }
        case DXF_POINT:
            return Point(where + ".location", static_cast<const CGVPDXFPointEntity*>(e)->m_location, d["location"]);
        case DXF_CIRCLE:
        // An arc is first read through the circle class for its centre and radius, so the arc
        // class must go on deriving from it. Only then are the two angles compared.
        case DXF_ARC: {
            auto* c = static_cast<const CGVPDXFCircleEntity*>(e);
            if (!Point(where + ".center", c->m_center, d["center"]) || !Num(where + ".radius", c->m_radius, d["radius"]))
                return false;
            if (e->m_kind == DXF_CIRCLE)
                return true;
            auto* a = static_cast<const CGVPDXFArcEntity*>(e);
            return Num(where + ".start", a->m_startAngle, d["start_angle"])
                   && Num(where + ".end", a->m_endAngle, d["end_angle"]);
        }
        case DXF_ELLIPSE: {
            auto* el = static_cast<const CGVPDXFEllipseEntity*>(e);
            return Point(where + ".center", el->m_center, d["center"])
                   && Point(where + ".major", el->m_majorAxis, d["major_axis"]);
        }
        // All three kinds share one record class, and four corners are compared in every case; a
        // corner missing from the dump counts as the origin.
        case DXF_SOLID:
        case DXF_TRACE:
        case DXF_3DFACE: {
            auto* t = static_cast<const CGVPDXFTraceEntity*>(e);
            for (int i = 0; i < 4; ++i)
                if (!Point(where + QString(".corner%1").arg(i), t->m_corners[i], d["corners"].toArray()[i]))
                    return false;
            return true;
        }
        // The byte form and the rotation are compared for TEXT only. The bytes are expected cut to
        // 256, while m_text must match at full length.
        case DXF_TEXT:
        case DXF_MTEXT: {
            auto* t = static_cast<const CGVPDXFTextEntity*>(e);
            const QString text = d["text"].toString();
            if (e->m_kind == DXF_TEXT
                && !Str(where + ".bytes", QString::fromLatin1(t->m_textBytes), QString::fromLatin1(Bytes(text))))
                return false;
            return Point(where + ".insert", t->m_insert, d["insert"]) && Point(where + ".second", t->m_second, d["second"])
                   && Num(where + ".height", t->m_height, d["height"]) && Str(where + ".text", t->m_text, text)
                   && (e->m_kind == DXF_MTEXT || Num(where + ".rotation", t->m_rotation, d["rotation"]));
        }
        case DXF_INSERT: {
            auto* ins = static_cast<const CGVPDXFInsertEntity*>(e);
            const QJsonArray s = d["scale"].toArray();
            return Str(where + ".name", QString::fromLatin1(ins->m_blockName), QString::fromLatin1(Bytes(d["name"])))
                   && Point(where + ".insert", ins->m_insert, d["insert"]) && Num(where + ".sx", ins->m_scaleX, s[0])
                   && Num(where + ".sy", ins->m_scaleY, s[1]) && Num(where + ".sz", ins->m_scaleZ, s[2])
                   && Num(where + ".rotation", ins->m_rotation, d["rotation"]);
        }
        // The value is held twice, as decoded text and as bytes, and both must agree with the one
        // string in the dump.
        case DXF_ATTRIB: {
            auto* a = static_cast<const CGVPDXFAttribEntity*>(e);
            return Point(where + ".insert", a->m_insert, d["insert"]) && Str(where + ".text", a->m_text, d["text"].toString())
                   && Str(where + ".bytes", QString::fromLatin1(a->m_valueBytes), QString::fromLatin1(Bytes(d["text"])))
                   && Num(where + ".height", a->m_height, d["height"]) && Int(where + ".flags", a->m_flags, d["flags"].toInt());
        }
        case DXF_ATTDEF:
            return Point(where + ".insert", static_cast<const CGVPDXFAttDefEntity*>(e)->m_insert, d["insert"]);
        case DXF_POLYLINE:
            return Int(where + ".flags", static_cast<const CGVPDXFPolyLineEntity*>(e)->m_flags, d["flags"].toInt());
        case DXF_VERTEX:
            return Point(where + ".location", static_cast<const CGVPDXFVertexEntity*>(e)->m_location, d["location"]);
        // Both the stored count and the real size of the array are checked against the dump before
        // the loop, which makes the indexing of m_vertices below valid.
        case DXF_LWPOLYLINE: {
            auto* p = static_cast<const CGVPDXFLWPolyLineEntity*>(e);
            const QJsonArray v = d["vertices"].toArray();
            if (!Int(where + ".flags", p->m_flags, d["flags"].toInt()) || !Int(where + ".count", p->m_vertexCount, v.size())
                || !Int(where + ".vertices", p->m_vertices.size(), v.size()))
                return false;
            for (int i = 0; i < v.size(); ++i) {
                const QJsonArray xyb = v[i].toArray();
                const QString at = where + QString(".v%1").arg(i);
                if (!Num(at + ".x", p->m_vertices[i].x, xyb[0]) || !Num(at + ".y", p->m_vertices[i].y, xyb[1])
                    || !Num(at + ".bulge", p->m_vertices[i].bulge, xyb[2]))
                    return false;
            }
            return true;
        }
        // Control points go through Points, so their x and y are compared but not their z.
        case DXF_SPLINE: {
            auto* s = static_cast<const CGVPDXFSplineEntity*>(e);
            return Int(where + ".flags", s->m_flags, d["flags"].toInt()) && Int(where + ".degree", s->m_degree, d["degree"].toInt())
                   && Points(where + ".controls", s->m_controlPoints, d["controls"].toArray());
        }
        case DXF_LEADER:
            return Points(where + ".vertices", static_cast<const CGVPDXFLeaderEntity*>(e)->m_vertices, d["vertices"].toArray());
        // m_point13 and m_point14 answer to the dump's defpoint2 and defpoint3.
        case DXF_DIMENSION: {
            auto* dim = static_cast<const CGVPDXFDimensionEntity*>(e);
            return Int(where + ".type", dim->m_dimType, d["dimtype"].toInt())
                   && Str(where + ".name", QString::fromLatin1(dim->m_blockName), QString::fromLatin1(Bytes(d["name"])))
                   && Point(where + ".def", dim->m_defPoint, d["defpoint"]) && Point(where + ".p13", dim->m_point13, d["defpoint2"])
                   && Point(where + ".p14", dim->m_point14, d["defpoint3"]) && Str(where + ".text", dim->m_dimText, d["text"].toString());
        }
        case DXF_HATCH:
            return Hatch(where, static_cast<const CGVPDXFHatchEntity*>(e), d);
        // Reached by XLINE and SHAPE, which have names in KindNames but no case here. A fixture
        // that holds one needs a case added first.
        default:
            return Fail(where, "unexpected kind", kind);
        }
    }

    // Walks our linked list and the expected array in step, so order matters as much as content.
    // An empty array matches a null list.
    bool List(const QString& where, const CGVPDXFBasicEntity* e, const QJsonArray& expected)
    {
        // When our list is shorter, e stays null and Entity reports it: with two records against
        // three, the failure is at [2] with "no record".
        for (int i = 0; i < expected.size(); ++i, e = e ? e->m_pNext : nullptr)
            if (!Entity(where + QString("[%1]").arg(i), e, expected[i].toObject()))
                return false;
        // A record left over after the last expected one is a failure too; the message gives the
        // number ezdxf has.
        return !e || Fail(where, "more records", QString::number(expected.size()));
    }

private:
    // Returns false so that it can end an || chain. The three values go into one arg call, which
    // fills the places in a single pass, so a percent sign inside a drawing's text is not taken
    // for a place.
    bool Fail(const QString& where, const QString& ours, const QString& theirs)
    {
        failure = QString("%1: ours %2, ezdxf %3").arg(where, ours, theirs);
        return false;
    }

    // The sizes are compared first, which keeps the loop inside both arrays. Only x and y are
    // compared.
    bool Points(const QString& where, const QVector<CGVPDXFPoint>& ours, const QJsonArray& theirs)
    {
        if (!Int(where + ".size", ours.size(), theirs.size()))
            return false;
        for (int i = 0; i < ours.size(); ++i)
            if (!Point(where + QString("[%1]").arg(i), ours[i], theirs[i], false))
                return false;
        return true;
    }

    // Compares the fill and the number of paths, then each path in order, either by its vertices
    // or edge by edge.
    bool Hatch(const QString& where, const CGVPDXFHatchEntity* h, const QJsonObject& d)
    {
        const QJsonArray paths = d["paths"].toArray();
        if (!Int(where + ".solid", h->m_solidFill, d["solid"].toInt()) || !Int(where + ".paths", h->m_paths.size(), paths.size()))
            return false;
        for (int i = 0; i < paths.size(); ++i) {
            const QJsonObject p = paths[i].toObject();
            const CGVPDXFBoundaryPath* path = h->m_paths[i];
            const QString at = where + QString(".path%1").arg(i);
            if (!Int(at + ".polyline", path->m_isPolyline, p["polyline"].toBool()) || !Int(at + ".flags", path->m_flags, p["flags"].toInt()))
                return false;
            // The polyline flag has already been found equal, so both sides hold the same form of
            // path. This form has vertices and no edges, hence the continue.
            if (path->m_isPolyline) {
                if (!Points(at + ".vertices", path->m_vertices, p["vertices"].toArray()))
                    return false;
                continue;
            }
            const QJsonArray edges = p["edges"].toArray();
            if (!Int(at + ".edges", path->m_edges.size(), edges.size()))
                return false;
            for (int k = 0; k < edges.size(); ++k) {
                const QJsonObject ed = edges[k].toObject();
                const CGVPDXFEdgeType* edge = path->m_edges[k];
                const QString ea = at + QString(".edge%1").arg(k);
                // The type number is compared before the class is looked at, so a difference is
                // reported as one of type and not of some coordinate.
                if (!Int(ea + ".type", edge->m_type, ed["type"].toInt()))
                    return false;
                // The dynamic casts pick the fields by the real class of the edge. With ok true
                // from the start, an edge of none of the four classes is judged by its type number
                // alone.
                bool ok = true;
                if (auto* l = dynamic_cast<const CGVPDXFEdgeTypeLine*>(edge)) {
                    ok = Point(ea + ".start", l->m_start, ed["start"], false) && Point(ea + ".end", l->m_end, ed["end"], false);
                } else if (auto* a = dynamic_cast<const CGVPDXFEdgeTypeCircularArc*>(edge)) {
                    ok = Point(ea + ".center", a->m_center, ed["center"], false) && Num(ea + ".radius", a->m_radius, ed["radius"])
                         && Num(ea + ".start", a->m_startAngle, ed["start_angle"]) && Num(ea + ".end", a->m_endAngle, ed["end_angle"])
                         && Int(ea + ".ccw", a->m_counterClockwise, ed["ccw"].toInt());
                } else if (auto* el = dynamic_cast<const CGVPDXFEdgeTypeEllipticalArc*>(edge)) {
                    ok = Point(ea + ".center", el->m_center, ed["center"], false)
                         && Point(ea + ".major", el->m_majorAxis, ed["major_axis"], false) && Num(ea + ".ratio", el->m_ratio, ed["ratio"])
                         && Num(ea + ".start", el->m_startAngle, ed["start_angle"]) && Num(ea + ".end", el->m_endAngle, ed["end_angle"])
                         && Int(ea + ".ccw", el->m_counterClockwise, ed["ccw"].toInt());
                } else if (auto* s = dynamic_cast<const CGVPDXFEdgeTypeSpline*>(edge)) {
                    // For a spline edge the knots and control points are compared by count, not by
                    // value.
                    ok = Int(ea + ".degree", s->m_degree, ed["degree"].toInt()) && Int(ea + ".rational", s->m_rational, ed["rational"].toInt())
                         && Int(ea + ".periodic", s->m_periodic, ed["periodic"].toInt())
                         && Int(ea + ".knots", s->m_knotCount, ed["knots"].toInt())
                         && Int(ea + ".controls", s->m_controlCount, ed["controls"].toInt());
                }
                if (!ok)
                    return false;
            }
        }
        return true;
    }
};

} // namespace

// The second column lists kinds that must occur in the fixture, so that a regenerated file which
// lost, say, its HATCH fails instead of quietly testing less.
void TestDxfEzdxf::fixtures_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("kindsPresent");

    QTest::newRow("R12") << "fixture_r12.dxf"
                         << QStringList({ "POLYLINE", "VERTEX", "SEQEND", "INSERT", "ATTRIB", "TEXT", "SOLID", "3DFACE" });
    QTest::newRow("R2000") << "fixture_r2000.dxf"
                           << QStringList({ "LWPOLYLINE", "HATCH", "MTEXT", "SPLINE", "LEADER", "DIMENSION", "ELLIPSE" });
    QTest::newRow("R2010") << "fixture_r2010.dxf"
                           << QStringList({ "LWPOLYLINE", "HATCH", "MTEXT", "SPLINE", "LEADER", "DIMENSION", "ELLIPSE" });
}

void TestDxfEzdxf::fixtures()
{
    QFETCH(QString, name);
    QFETCH(QStringList, kindsPresent);

    // The dump comes first, so that a failure of Python or ezdxf is reported as such and not as a
    // difference in our records.
    const QJsonObject dump = Dump(Fixture(name));
    QVERIFY2(!dump.isEmpty(), "ezdxf could not read the fixture");

    QFile f(Fixture(name));
    QVERIFY(f.open(QIODevice::ReadOnly));
    CGVPDXFFile file;
    // A result of 1 means the drawing was read through to its EOF pair.
    QCOMPARE(file.Read(&f, 0, 60), 1);

    Comparer cmp;
    QVERIFY2(cmp.List("entities", file.m_pEntities, dump["entities"].toArray()), qPrintable(cmp.failure));
    // The kinds are gathered from the dump; the list comparison above has shown that ours are the
    // same.
    QStringList kinds;
    for (const QJsonValue& e : dump["entities"].toArray())
        kinds << e.toObject()["kind"].toString();
    for (const QString& k : kindsPresent)
        QVERIFY2(kinds.contains(k), qPrintable(k));

    // Header extents; ezdxf's unset 1e20 pair says nothing, and the box
    // around the entities is taken instead, here as ezdxf measures it.
    const bool blank = dump["extmin"].toArray()[0].toDouble() >= 1e20;
    // In bbox the first point is the lower corner and the second the upper one. The choice rests
    // on the x of extmin alone.
    const QJsonArray lo = blank ? dump["bbox"].toArray()[0].toArray() : dump["extmin"].toArray();
    const QJsonArray hi = blank ? dump["bbox"].toArray()[1].toArray() : dump["extmax"].toArray();
    QVERIFY(!file.m_extents.m_empty);
    // Both arrays run through the lower corner and then the upper, so "extents 4" in a message
    // means the upper y.
    const double want[6] = { lo[0].toDouble(), lo[1].toDouble(), lo[2].toDouble(),
                             hi[0].toDouble(), hi[1].toDouble(), hi[2].toDouble() };
    const double got[6] = { file.m_extents.m_min.x, file.m_extents.m_min.y, file.m_extents.m_min.z,
                            file.m_extents.m_max.x, file.m_extents.m_max.y, file.m_extents.m_max.z };
    for (int i = 0; i < 6; ++i)
        QVERIFY2(Near(got[i], want[i]), qPrintable(QString("extents %1: %2 vs %3").arg(i).arg(got[i]).arg(want[i])));

    // Looked up by name, so the order of line types in the file does not matter.
    for (const QJsonValue& v : dump["ltypes"].toArray()) {
        const QJsonObject lt = v.toObject();
        const CGVPDXFLTypeRecord* r = file.m_tables.FindLType(Bytes(lt["name"]));
        QVERIFY2(r, qPrintable(lt["name"].toString()));
        QCOMPARE(r->m_elementCount, lt["count"].toInt());
        QVERIFY(Near(r->m_patternLength, lt["length"].toDouble()));
        const QJsonArray el = lt["elements"].toArray();
        for (int i = 0; i < el.size(); ++i)
            QVERIFY(Near(r->m_elements[i], el[i].toDouble()));
    }

    // The lookups prove that each of ezdxf's layers is among ours. Counting both sides then
    // catches a layer that only we have.
    int layers = 0;
    for (const QJsonValue& v : dump["layers"].toArray()) {
        const QJsonObject l = v.toObject();
        const CGVPDXFLayerRecord* r = file.m_tables.FindLayer(Bytes(l["name"]));
        QVERIFY2(r, qPrintable(l["name"].toString()));
        QCOMPARE(r->m_color, l["color"].toInt());
        QCOMPARE(r->m_lineType, Bytes(l["linetype"]));
        ++layers;
    }
    int ours = 0;
    for (const CGVPDXFLayerRecord* r = file.m_tables.m_pLayers; r; r = r->m_pNext)
        ++ours;
    QCOMPARE(ours, layers);

    // The same comparer serves the blocks, with the block's name at the head of the path, so a
    // failure tells which block it lies in.
    for (const QJsonValue& v : dump["blocks"].toArray()) {
        const QJsonObject b = v.toObject();
        const CGVPDXFBlock* block = file.m_blocks.FindBlock(Bytes(b["name"]));
        QVERIFY2(block, qPrintable(b["name"].toString()));
        QVERIFY2(cmp.Point(b["name"].toString() + ".base", block->m_base, b["base"]), qPrintable(cmp.failure));
        QVERIFY2(cmp.List(b["name"].toString(), block->m_pEntities, b["entities"].toArray()), qPrintable(cmp.failure));
    }
    // Either spelling of the active viewport's name is accepted.
    QVERIFY(file.m_tables.FindVPort("*Active") || file.m_tables.FindVPort("*ACTIVE"));
}

// The text and attrib columns must equal a whole record, mtext only has to occur within one, and
// an empty mtext leaves that check out.
void TestDxfEzdxf::texts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("mtext");
    QTest::addColumn<QString>("attrib");
    QTest::addColumn<QString>("layer");

    // Written as UTF-8 bytes so that the source stays plain ASCII. The first is U+00DC, which
    // Latin-1 can hold; the second is a three-byte sequence and lies outside Latin-1, so it tests
    // decoding that a byte-wise reader would get wrong.
    const QString ue = QString::fromUtf8("\xC3\x9C");
    const QString pump = QString::fromUtf8("\xE6\xB3\xB5");
    QTest::newRow("R12") << "fixture_r12.dxf" << (ue + "berdruck Pumpe") << QString() << (ue + "berdruck")
                         << ("Pumpen" + ue);
    // The doubled backslash is one backslash in the string: the paragraph code \P is expected to
    // remain in m_text as it stands in the drawing.
    QTest::newRow("R2000") << "fixture_r2000.dxf" << (ue + "berdruck") << ("\\PZeile " + ue) << ("P-" + ue)
                           << ("Pumpen" + ue);
    QTest::newRow("R2010") << "fixture_r2010.dxf" << (ue + " " + pump) << ("\\PZeile " + pump) << ("P-" + pump)
                           << ("Pumpen" + ue);
}

void TestDxfEzdxf::texts()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, mtext);
    QFETCH(QString, attrib);
    QFETCH(QString, layer);

    QFile f(Fixture(name));
    QVERIFY(f.open(QIODevice::ReadOnly));
    CGVPDXFFile file;
    QCOMPARE(file.Read(&f, 0, 60), 1);
    QStringList texts, mtexts, attribs;
    // Walks the drawing's own entities only; texts inside blocks are not gathered.
    for (const CGVPDXFBasicEntity* e = file.m_pEntities; e; e = e->m_pNext) {
        if (e->m_kind == DXF_TEXT)
            texts << e->m_text;
        else if (e->m_kind == DXF_MTEXT)
            mtexts << e->m_text;
        else if (e->m_kind == DXF_ATTRIB)
            attribs << e->m_text;
    }
    QVERIFY2(texts.contains(text), qPrintable(texts.join('|')));
    QVERIFY2(attribs.contains(attrib), qPrintable(attribs.join('|')));
    // filter keeps the strings that contain the fragment, since an MTEXT holds more than the part
    // looked for.
    if (!mtext.isEmpty())
        QVERIFY2(!mtexts.filter(mtext).isEmpty(), qPrintable(mtexts.join('|')));
    // Layer names are looked up in their byte form, which is why every row names a layer that fits
    // in Latin-1.
    QVERIFY(file.m_tables.FindLayer(layer.toLatin1()));
}

// Builds a main without a GUI application, so no display is needed. The moc file has to be
// included below because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestDxfEzdxf)
#include "tst_dxfezdxf.moc"
