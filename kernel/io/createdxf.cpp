/*
 * Turns drawing calls into the text records of a DXF file, opening and closing that file again for
 * every entity. Each drawing call builds its records in a lambda that writeTo runs between opening
 * the file and checking the result, so no handle or buffer survives from one call to the next.
 * What the calls share is the file on disk and the two static scales, which sheetX and sheetY
 * apply to page coordinates. dxfBegin has to run first, since it empties the file and leaves the
 * ENTITIES section open for what follows, and dxfEnd last, since its EOF record ends the file.
 */
#include "kernel/io/createdxf.h"

#include "kernel/geometry/fpointarray.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QFile>
#include <QtCore/QLineF>
#include <QtCore/QPointF>
#include <QtCore/QRectF>
#include <QtCore/QString>
#include <QtCore/QTextStream>
#include <QtGui/QColor>
#include <QtGui/QPen>
#include <QtGui/QPolygonF>

#include <cmath>
#include <cstdlib>
#include <functional>

// Both scales are read at the moment of each page-coordinate call. Changing them between dxfBegin
// and dxfEnd affects later entities only; those already written keep their size and place.
double Createdxf::xScale = 1.0;
double Createdxf::yScale = 1.0;
const double Createdxf::sheetHeight = 2700.0;
const double Createdxf::sheetWidth = 4000.0;

// The index is the colour number itself, because getcolorCode returns the position of its match,
// so the order of the entries must stay. Some values occur twice, such as 0xFF0000 at 1 and at 10.
const qint64 Createdxf::RGBcodeTable[255] = {
    0x000000, 0xFF0000, 0xFFFF00, 0x00FF00, 0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF, 0x414141, 0x808080,
    0xFF0000, 0xFFAAAA, 0xBD0000, 0xBD7E7E, 0x810000, 0x815656, 0x680000, 0x684545, 0x4F0000, 0x4F3535,
    0xFF3F00, 0xFFBFAA, 0xBD2E00, 0xBD8D7E, 0x811F00, 0x816056, 0x681900, 0x684E45, 0x4F1300, 0x4F3B35,
    0xFF7F00, 0xFFD4AA, 0xBD5E00, 0xBD9D7E, 0x814000, 0x816B56, 0x683400, 0x685645, 0x4F2700, 0x4F4235,
    0xFFBF00, 0xFFEAAA, 0xBD8D00, 0xBDAD7E, 0x816000, 0x817656, 0x684E00, 0x685F45, 0x4F3B00, 0x4F4935,
    0xFFFF00, 0xFFFFAA, 0xBDBD00, 0xBDBD7E, 0x818100, 0x818156, 0x686800, 0x686845, 0x4F4F00, 0x4F4F35,
    0xBFFF00, 0xEAFFAA, 0x8DBD00, 0xADBD7E, 0x608100, 0x768156, 0x4E6800, 0x5F6845, 0x3B4F00, 0x494F35,
    0x7FFF00, 0xD4FFAA, 0x5EBD00, 0x9DBD7E, 0x408100, 0x6B8156, 0x346800, 0x566845, 0x274F00, 0x424F35,
    0x3FFF00, 0xBFFFAA, 0x2EBD00, 0x8DBD7E, 0x1F8100, 0x608156, 0x196800, 0x4E6845, 0x134F00, 0x3B4F35,
    0x00FF00, 0xAAFFAA, 0x00BD00, 0x7EBD7E, 0x008100, 0x568156, 0x006800, 0x456845, 0x004F00, 0x354F35,
    0x00FF3F, 0xAAFFBF, 0x00BD2E, 0x7EBD8D, 0x00811F, 0x568160, 0x006819, 0x45684E, 0x004F13, 0x354F3B,
    0x00FF7F, 0xAAFFD4, 0x00BD5E, 0x7EBD9D, 0x008140, 0x56816B, 0x006834, 0x456856, 0x004F27, 0x354F42,
    0x00FFBF, 0xAAFFEA, 0x00BD8D, 0x7EBDAD, 0x008160, 0x568176, 0x00684E, 0x45685F, 0x004F3B, 0x354F49,
    0x00FFFF, 0xAAFFFF, 0x00BDBD, 0x7EBDBD, 0x008181, 0x568181, 0x006868, 0x456868, 0x004F4F, 0x354F4F,
    0x00BFFF, 0xAAEAFF, 0x008DBD, 0x7EADBD, 0x006081, 0x567681, 0x004E68, 0x455F68, 0x003B4F, 0x35494F,
    0x007FFF, 0xAAD4FF, 0x005EBD, 0x7E9DBD, 0x004081, 0x566B81, 0x003468, 0x455668, 0x00274F, 0x35424F,
    0x003FFF, 0xAABFFF, 0x002EBD, 0x7E8DBD, 0x001F81, 0x566081, 0x001968, 0x454E68, 0x00134F, 0x353B4F,
    0x0000FF, 0xAAAAFF, 0x0000BD, 0x7E7EBD, 0x000081, 0x565681, 0x000068, 0x454568, 0x00004F, 0x35354F,
    0x3F00FF, 0xBFAAFF, 0x2E00BD, 0x8D7EBD, 0x1F0081, 0x605681, 0x190068, 0x4E4568, 0x13004F, 0x3B354F,
    0x7F00FF, 0xD4AAFF, 0x5E00BD, 0x9D7EBD, 0x400081, 0x6B5681, 0x340068, 0x564568, 0x27004F, 0x42354F,
    0xBF00FF, 0xEEAAFF, 0x8D00BD, 0xAD7EBD, 0x600081, 0x765681, 0x4E0068, 0x5F4568, 0x3B004F, 0x49354F,
    0xFF00FF, 0xFFAAFF, 0xBD00BD, 0xBD7EBD, 0x810081, 0x815681, 0x680068, 0x684568, 0x4F004F, 0x4F354F,
    0xFF00BF, 0xFFAAEA, 0xBD008D, 0xBD7EAD, 0x810060, 0x815676, 0x68004E, 0x68455F, 0x4F003B, 0x4F3549,
    0xFF007F, 0xFFAAD4, 0xBD005E, 0xBD7E9D, 0x810040, 0x81566B, 0x680034, 0x684556, 0x4F0027, 0x4F3542,
    0xFF003F, 0xFFAABF, 0xBD002E, 0xBD7E8D, 0x81001F, 0x815660, 0x680019, 0x68454E, 0x4F0013, 0x4F353B,
    0x333333, 0x505050, 0x696969, 0x828282, 0xBEBEBE,
};

namespace {

// One DXF record: the group code and its value, each on its own line.
class Records
{
public:
    explicit Records(QTextStream& s) : m_s(s) {}

    template <typename T>
    Records& operator()(int code, const T& value)
    {
        // The line ends are written in full, and the file is opened without QIODevice::Text, which
        // on Windows would add a second carriage return to each line.
        m_s << code << "\r\n" << value << "\r\n";
        return *this;
    }

    // The last record of a file: no line break after its value.
    void last(int code, const char* value) { m_s << code << "\r\n" << value; }

private:
    QTextStream& m_s;
};

void writeFailed(const QString& file)
{
    GVWarningBox(QStringLiteral("Error: File ") + file + QStringLiteral(" was not written correctly."),
                 QStringLiteral("Close all Files and Re-Run"));
}

// Opens the file, lets write add its records and closes it; one message
// when the file cannot be opened or written.
bool writeTo(const QString& file, QIODevice::OpenMode mode, const std::function<void(Records&)>& write)
{
    if (file.isEmpty())
        return false;
    QFile f(file);
    if (!f.open(mode)) {
        // A failed append is reported as an incomplete file, because the records of earlier calls
        // are normally in it already. A failed start only says that the file could not be opened.
        if (mode & QIODevice::Append)
            writeFailed(file);
        else
            GVWarningBox(QStringLiteral("Error: ") + file + QStringLiteral(" Could Not be Opened."),
                         QStringLiteral("Close all Files and Try Again."));
        return false;
    }
    {
        // The inner scope ends the text stream before the file itself is flushed, so the stream
        // holds back nothing when the outcome is judged.
        QTextStream s(&f);
        Records r(s);
        write(r);
        // Until here the text may still sit in the stream's buffer, so status() can tell of a
        // failed write only after this flush.
        s.flush();
        if (s.status() != QTextStream::Ok) {
            f.close();
            writeFailed(file);
            return false;
        }
    }
    // QFile buffers as well, and a full disk may show only now. The error state is asked once more
    // after the close, since closing can fail too.
    const bool flushed = f.flush();
    f.close();
    if (!flushed || f.error() != QFileDevice::NoError) {
        writeFailed(file);
        return false;
    }
    return true;
}

// Append mode creates a missing file, so an entity drawn before dxfBegin lands in a file without a
// header, and dxfBegin then wipes it.
bool append(const QString& file, const std::function<void(Records&)>& write)
{
    return writeTo(file, QIODevice::WriteOnly | QIODevice::Append, write);
}

// Control characters would end the value line early and break the pairs.
QString printable(const QString& text)
{
    // Control characters are dropped, not replaced by a space: an A, a tab and a B become AB.
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c.unicode() >= 0x20)
            out += c;
    }
    return out;
}

double sheetX(double x)
{
    return x * Createdxf::xScale;
}

// Turns the downward page axis upward. With yScale 1 the page top at y 0 lands at 2700 and y 200
// at 2500; with yScale 2 the same 200 lands at 2300.
double sheetY(double y)
{
    return Createdxf::sheetHeight - y * Createdxf::yScale;
}

// Two non-zero numbers are compared relative to the smaller one: at 1000 a difference of 1e-10 is
// equal and one of 1e-8 is not. Next to a zero a relative test could never succeed, so the
// absolute bound 1e-12 takes over.
bool fuzzyEqual(double a, double b)
{
    if (a != 0 && b != 0)
        return std::fabs(a - b) * 1e12 <= std::min(std::fabs(a), std::fabs(b));
    return std::fabs(a - b) <= 1e-12;
}

} // namespace

bool Createdxf::dxfBegin(const QString& file)
{
    return writeTo(file, QIODevice::WriteOnly | QIODevice::Truncate, [](Records& r) {
        r(999, "Orvane");
        r(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1006");
        r(9, "$INSBASE")(10, "0.0")(20, "0.0")(30, "0.0");
        r(9, "$EXTMIN")(10, "0.0")(20, "0.0");
        r(9, "$EXTMAX")(10, "4000.0")(20, "4000.0");
        r(9, "$LIMMIN")(10, "0.0")(20, "0.0");
        r(9, "$LIMMAX")(10, "4000.0")(20, "4000.0");
        r(0, "ENDSEC");
        r(0, "SECTION")(2, "TABLES");
        r(0, "TABLE")(2, "VPORT")(70, 1);
        r(0, "VPORT")(2, "*ACTIVE")(70, 0);
        // The view centre, 2000 and 1350, is half of sheetWidth and half of sheetHeight. It has to
        // follow when the sheet size changes.
        r(10, 0.0)(20, 0.0)(11, 1.0)(21, 1.0)(12, 2000)(22, 1350)(13, 0.0)(23, 0.0)(14, 1.0)(24, 1.0);
        r(15, 0.0)(25, 0.0)(16, 0.0)(26, 0.0)(36, 1.0)(17, 0.0)(27, 0.0)(37, 0.0);
        r(40, 2732.5)(41, 2.558)(42, 50.0)(43, 0.0)(44, 0.0)(50, 0.0)(51, 0.0);
        r(71, 0)(72, 100)(73, 1)(74, 1)(75, 0)(76, 0)(77, 0)(78, 0);
        r(0, "ENDTAB");
        r(0, "TABLE")(2, "LTYPE")(70, 1);
        r(0, "LTYPE")(2, "CONTINUOUS")(70, 64)(3, "Solid Line")(72, 65)(73, 0)(40, 0.0);
        r(0, "ENDTAB");
        r(0, "ENDSEC");
        r(0, "SECTION")(2, "BLOCKS")(0, "ENDSEC");
        // Left without its ENDSEC on purpose of order: entities are appended here, and dxfEnd
        // writes the closing record.
        r(0, "SECTION")(2, "ENTITIES");
    });
}

bool Createdxf::dxfEnd(const QString& file)
{
    return append(file, [](Records& r) {
        r(0, "ENDSEC");
        r.last(0, "EOF");
    });
}

bool Createdxf::drawCircle(const QString& file, double radius, double x, double y, int colour)
{
    // Capturing by reference works because append runs the lambda before it returns. Group 8 puts
    // the entity on layer 0 and group 62 carries the colour number, as for the lines, arcs and
    // texts below.
    return append(file, [&](Records& r) {
        r(0, "CIRCLE")(8, 0)(62, colour)(10, x)(20, y)(30, 0.0)(40, radius);
    });
}

bool Createdxf::drawLine(const QString& file, double x1, double y1, double x2, double y2, int colour)
{
    return append(file, [&](Records& r) {
        r(0, "LINE")(8, 0)(62, colour)(10, x1)(20, y1)(30, 0.0)(11, x2)(21, y2)(31, 0.0);
    });
}

bool Createdxf::drawArc(const QString& file, double x, double y, double radius, double startAngle,
                        double endAngle, int colour)
{
    return append(file, [&](Records& r) {
        r(0, "ARC")(8, 0)(62, colour)(10, x)(20, y)(30, 0.0)(40, radius)(50, startAngle)(51, endAngle);
    });
}

bool Createdxf::drawText(const QString& file, const QString& text, double x, double y, double height,
                         double rotation, int colour, double widthFactor)
{
    const QString value = printable(text);
    return append(file, [&](Records& r) {
        r(0, "TEXT")(8, 0)(62, colour)(10, x)(20, y)(30, 0.0)(40, height)(41, widthFactor)(1, value)(50, rotation);
    });
}

bool Createdxf::drawTextAligned(const QString& file, const QString& text, double x, double y, double height,
                                double rotation, double oblique, int horizontal, int vertical, double alignX,
                                double widthFactor, int colour)
{
    const QString value = printable(text);
    return append(file, [&](Records& r) {
        r(0, "TEXT")(8, 0)(62, colour)(10, x)(20, y)(30, 0.0)(40, height)(41, widthFactor)(1, value);
        // Groups 11 and 21 are the alignment point, which DXF readers use once 72 or 73 is not
        // zero. It shares its y with the insertion point, so only the horizontal place can differ.
        r(50, rotation)(51, oblique)(72, horizontal)(73, vertical)(11, alignX)(21, y)(31, 0.0);
    });
}

bool Createdxf::drawPolyline(const QString& file, const QPolygonF& points, int colour, bool preScaled)
{
    return append(file, [&](Records& r) {
        // Group 66 announces that VERTEX records follow, and SEQEND has to end them. The flags do
        // not ask for a closed curve, so an outline closes only if the points repeat the first
        // one. An empty list still writes the frame without vertices.
        r(0, "POLYLINE")(8, 0)(62, colour)(66, 1)(70, 8)(10, 0.0)(20, 0.0)(30, 0.0);
        for (const QPointF& p : points) {
            const double x = preScaled ? p.x() : sheetX(p.x());
            const double y = preScaled ? p.y() : sheetY(p.y());
            r(0, "VERTEX")(8, 0)(70, 32)(10, x)(20, y)(30, 0.0);
        }
        r(0, "SEQEND")(8, 0);
    });
}

bool Createdxf::drawRectangle(const QString& file, double x, double y, double width, double height, int colour)
{
    // QPolygonF built from a rectangle has five points, the first repeated at the end, so the
    // outline comes out closed.
    return drawPolyline(file, QPolygonF(QRectF(x, y, width, height)), colour, true);
}

bool Createdxf::drawCircle(const QString& file, const QPointF& centre, double radius, int colour)
{
    // The radius follows xScale alone, since a CIRCLE entity has a single radius.
    return drawCircle(file, radius * xScale, sheetX(centre.x()), sheetY(centre.y()), colour);
}

bool Createdxf::drawLine(const QString& file, const QLineF& line, int colour)
{
    return drawLine(file, sheetX(line.x1()), sheetY(line.y1()), sheetX(line.x2()), sheetY(line.y2()), colour);
}

bool Createdxf::drawText(const QString& file, const QString& text, const QPointF& position, double height,
                         double rotation, int colour, double widthFactor)
{
    // The height is a vertical length and takes yScale; the rotation and the width factor go
    // through unchanged.
    return drawText(file, text, sheetX(position.x()), sheetY(position.y()), height * yScale, rotation, colour,
                    widthFactor);
}

bool Createdxf::drawRectangle(const QString& file, const QRectF& rect, int colour)
{
    return drawPolyline(file, QPolygonF(rect), colour, false);
}

bool Createdxf::drawPolygon(const QString& file, const QPolygonF& points, int colour)
{
    if (file.isEmpty())
        return false;
    if (points.isEmpty())
        return true;
    // Closing works on a copy, so the caller's points stay as they are. Three corners of a
    // triangle become four vertices, while an outline that already ends at its start keeps its
    // count.
    QPolygonF closed = points;
    const QPointF& a = closed.first();
    const QPointF& b = closed.last();
    if (!fuzzyEqual(a.x(), b.x()) || !fuzzyEqual(a.y(), b.y()))
        closed.append(a);
    return drawPolyline(file, closed, colour, false);
}

bool Createdxf::drawEllipse(const QString& file, const QRectF& rect, int colour)
{
    // The y handed over is the upper edge on the sheet, from which the callee measures the height
    // downward.
    return drawArcEllipse(file, sheetX(rect.left()), sheetY(rect.top()), rect.width() * xScale,
                          rect.height() * yScale, 0, 360, 0, 0, 0, colour);
}

bool Createdxf::drawArcEllipse(const QString& file, const QRectF& rect, double start, double span,
                               const QPointF& hotspot, double rotation, int colour)
{
    return drawArcEllipse(file, sheetX(rect.left()), sheetY(rect.top()), rect.width() * xScale,
                          rect.height() * yScale, start, span, sheetX(hotspot.x()), sheetY(hotspot.y()), rotation,
                          colour);
}

namespace {

// Three numbers hang together: 6.284 in angleOf is twice this value, and toDegrees further down is
// 180 divided by it. Changing one means changing all.
const double kPi = 3.142;

// Angle of p about the centre (ux, uy), in radians with the rounded pi.
double angleOf(double px, double py, double ux, double uy, double r)
{
    // Rounding can put the sine a hair beyond 1.
    const double d = std::clamp((py - uy) / r, -1.0, 1.0);
    // A point level with the centre on its right is at angle 0, not half
    // a turn.
    if (px > ux && d >= 0)
        return std::asin(d);
    // Right of the centre and below it the angle is counted from the full turn, which keeps it
    // positive: a sine of -0.5 gives 6.284 - 0.524 = 5.76, about 330 degrees.
    if (px > ux && d < 0)
        return 6.284 - std::asin(-d);
    if (px < ux && d < 0)
        return kPi + std::asin(-d);
    // Also takes a point exactly above or below the centre, where px equals ux: a sine of 1 gives
    // about 1.571 and a sine of -1 about 4.713.
    return kPi - std::asin(d);
}

} // namespace

bool Createdxf::drawArcEllipse(const QString& file, double x, double y, double width, double height, double start,
                               double span, double hotspotX, double hotspotY, double rotation, int colour)
{
    if (file.isEmpty())
        return false;
    // Angles that are not finite would walk for ever.
    if (!std::isfinite(start) || !std::isfinite(span))
        return true;
    // Pieces end at the quarter points and at the first whole degree at or
    // beyond the end.
    QVector<QPair<double, double>> pieces;
    const double end = start + span;
    // i walks in whole degrees while t marks where the current piece began. Start 30 and span 100
    // give the piece from 30 to 90 at the quarter point, and the remaining 40 degrees from 90 to
    // 130 after the loop.
    double i = std::trunc(start);
    double t = start;
    const auto quarter = [](double a) {
        const double m = std::fabs(a);
        return m == 0 || m == 90 || m == 180 || m == 270 || m == 360;
    };
    if (span > 0) {
        for (; i < end; i += 1) {
            if (quarter(i)) {
                pieces.append({ t, i - t });
                t = i;
            }
        }
    } else {
        // A negative span walks downward and records negative lengths: start 45 and span -90 give
        // 45 to 0, then 0 to -45. The sign later decides which end the arc starts from.
        for (; i > end; i -= 1) {
            if (quarter(i)) {
                pieces.append({ t, i - t });
                t = i;
            }
        }
    }
    if (t != i)
        pieces.append({ t, i - t });

    const double rad = kPi / 180;
    const double rx = width / 2, ry = height / 2;
    // y is the upper edge and the sheet's y grows upward, so the centre lies half a height below
    // it.
    const double cx = x + rx, cy = y - ry;
    for (const auto& piece : pieces) {
        const double a = piece.first * rad, v = piece.second * rad;
        // A start on a quarter point, such as 0, records a first piece of length 0; it has no
        // chord to lay a circle through.
        if (v == 0)
            continue;
        const double p1x = cx + rx * std::cos(a), p1y = cy + ry * std::sin(a);
        const double p3x = cx + rx * std::cos(a + v), p3y = cy + ry * std::sin(a + v);
        // The circle runs through the piece's middle point on the ellipse:
        // halfway between it and the chord, a circle came out as four
        // flat arcs of nearly twice its radius.
        const double mx = cx + rx * std::cos(a + v / 2), my = cy + ry * std::sin(a + v / 2);
        // The centre is equally far from all three points, which gives two linear equations in ux
        // and uy, solved here by determinants. For a circle of radius 100 about (100, 100) the
        // first quarter runs from (200, 100) to about (100, 200), and the result is that centre
        // again.
        const double H = 2 * (p3y - p1y), K = 2 * (p3x - p1x), E = 2 * (mx - p1x), G = 2 * (my - p1y);
        const double J = p1x * p1x + p1y * p1y - (mx * mx + my * my);
        const double I = p1x * p1x + p1y * p1y - (p3x * p3x + p3y * p3y);
        const double ux = (H * J - G * I) / (K * G - H * E);
        const double uy = (J * K - E * I) / (H * E - K * G);
        const double r = std::hypot(p1x - ux, p1y - uy);
        // A flat ellipse has no circle through its points.
        if (!std::isfinite(ux) || !std::isfinite(uy) || !(r > 0) || !std::isfinite(r))
            continue;
        // DXF arcs run counter-clockwise from start to end: a piece that
        // runs forward starts at its first point, one that runs backward at
        // its last. Taking the smaller angle first would turn a piece
        // across 0 degrees into the rest of the circle.
        const double a1 = angleOf(p1x, p1y, ux, uy, r);
        const double a3 = angleOf(p3x, p3y, ux, uy, r);
        const double from = v > 0 ? a1 : a3, to = v > 0 ? a3 : a1;
        const FPoint c = xrotation_transformed(ux, uy, hotspotX, hotspotY, rotation);
        const double toDegrees = 57.28835136855506;
        // The rotation is taken off both angles, so a quarter from 0 to 90 with rotation 30 is
        // written as about -30 to 60. The first arc that fails ends the loop, which keeps it to
        // one message; arcs written before it stay in the file.
        if (!drawArc(file, c.x(), c.y(), r, toDegrees * from - rotation, toDegrees * to - rotation, colour))
            return false;
    }
    return true;
}

// Picks the entry with the smallest sum of the red, green and blue differences. For (250, 5, 0)
// the entry 0xFF0000 is 5 + 5 + 0 = 10 away. Only a strictly smaller distance replaces the best,
// so of two equal entries the lower number wins: pure red gives 1, not 10.
int Createdxf::getcolorCode(qint64 red, qint64 green, qint64 blue)
{
    int best = 0;
    qint64 bestDistance = -1;
    for (int i = 0; i < 254; ++i) {
        const qint64 e = RGBcodeTable[i];
        const qint64 d = std::llabs(e / 65536 - red) + std::llabs((e / 256) % 256 - green) + std::llabs(e % 256 - blue);
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

int Createdxf::dxfColor(const QColor& colour)
{
    return getcolorCode(colour.red(), colour.green(), colour.blue());
}

int Createdxf::dxfColor(const QPen& pen)
{
    return dxfColor(pen.color());
}
