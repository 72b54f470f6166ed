// Times the polygon cutter's union, difference and intersection, as the
// editor's commands run them, beside shapely (GEOS) on the same data in the
// same run, and beside the cutter as it first landed when that build exists.
// Usage: bench_cutter            the table
//        bench_cutter --raw      this build's figures as JSON (for a peer run)
// The aim of every case: within three times GEOS's time in the same run.

#include "bench/benchresult.h"
#include "kernel/geometry/gvpcompletewatcher.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtCore/QFileInfo>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QPoint>
#include <QtCore/QProcess>
#include <QtCore/QRandomGenerator>
#include <QtCore/QVector>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{

using Outline = QVector<QPoint>;
using Outlines = QVector<Outline>;

// Every outline is turned to face this one direction, so the outlines of an operand add up instead
// of cancelling out; combine flips only the operand it wants to take away.
const Vector3D kUp(0.0, 0.0, 1.0);
// These strings serve as the operation passed to combine and as the tail of the result keys, so
// this program and the peer must agree on them. In combine, whatever is neither union nor
// intersection runs as a difference.
const char* const kOps[] = { "union", "difference", "intersection" };

struct Case
{
    QString name;
    Outlines a;
    Outlines b;
    int reps;
};

// The ring is left open, without repeating its first corner, because closedPolygon adds the
// closing point. square(10, 20, 40) gives (10,20), (50,20), (50,60), (10,60).
Outline square(int l, int t, int side)
{
    return { { l, t }, { l + side, t }, { l + side, t + side }, { l, t + side } };
}

// n squares of side 40-80 scattered so that most overlap several others;
// the even ones form the first operand, the odd ones the second.
Case squares(int n, int reps)
{
    // The seed depends only on n, so each call of cases(), in this process or in a --raw one,
    // yields the same squares and the results can be compared.
    QRandomGenerator rng(20261217u + quint32(n));
    // The field grows with the root of n to keep the crowding alike: 100 squares get a field of
    // 450 and 400 squares one of 900, which is 2025 square units per square either way.
    const int field = int(std::sqrt(double(n)) * 45.0);
    Case c{ QStringLiteral("%1 squares").arg(n), {}, {}, reps };
    for (int i = 0; i < n; ++i) {
        const Outline s = square(int(rng.bounded(field)), int(rng.bounded(field)), int(rng.bounded(40, 81)));
        (i % 2 ? c.b : c.a) << s;
    }
    return c;
}

// A wavy closed outline of `points` points around (cx, cy), star-shaped so
// that it never crosses itself.
Outline wavy(int points, double cx, double cy, double r, double a1, int k1, double a2, int k2, double phase)
{
    Outline o;
    for (int i = 0; i < points; ++i) {
        const double t = 2.0 * M_PI * i / points;
        const double rr = r + a1 * std::sin(k1 * t + phase) + a2 * std::sin(k2 * t);
        // Only the radius is scaled by 10, not the centre. Rounding to integers may put neighbours
        // on one point, and the test below then drops the repeat.
        const QPoint p(int(std::lround(cx + 10.0 * rr * std::cos(t))), int(std::lround(cy + 10.0 * rr * std::sin(t))));
        if (o.isEmpty() || o.last() != p)
            o << p;
    }
    return o;
}

Case outlines(int reps)
{
    // The waves never use up the radius (300 - 60 - 25 = 215 and 280 - 50 - 30 = 200), so both
    // outlines stay star-shaped. With the scale of 10 they reach at least 2000 from centres less
    // than 1000 apart, so they overlap widely.
    return { QStringLiteral("two 1000-point outlines"),
             { wavy(1000, 0, 0, 300, 60, 5, 25, 13, 0.0) },
             { wavy(1000, 900, 400, 280, 50, 7, 30, 11, 0.5) },
             reps };
}

// The outline needs at least one point, and its size plus one must fit in a quint16.
YPLXPolygon closedPolygon(const Outline& outline)
{
    YPLXPolygon poly(quint16(outline.size() + 1), 4);
    for (int i = 0; i < outline.size(); ++i)
        poly[quint16(i)] = GVPPoint(outline[i].x(), outline[i].y());
    poly[quint16(outline.size())] = GVPPoint(outline[0].x(), outline[0].y());
    return poly;
}

// Every outline is a shape of its own, oriented on its own as the editor
// does with each marked shape; as one path, an outline starting inside
// another would be a hole, which is not what unary_union is given.
GVPCompleteWatcher operand(const Outlines& outlines)
{
    GVPCompleteWatcher all;
    for (const Outline& o : outlines) {
        YPLXPolyPolygon polys;
        polys.Insert(closedPolygon(o));
        GVPCompleteWatcher list(polys, 1.0);
        // The directions are set while the list holds just this outline, before it joins the
        // others.
        list.SetDirections(kUp);
        all.Insert(list);
    }
    return all;
}

// The editor's three commands on two operands.
GVPCompleteWatcher combine(const Outlines& a, const Outlines& b, const QString& op)
{
    // The operands are built afresh for each call because Merge and FlipDirections change them in
    // place.
    GVPCompleteWatcher first = operand(a);
    GVPCompleteWatcher second = operand(b);
    if (op == QLatin1String("union")) {
        first.Insert(second);
        first.Merge(false, false);
    } else if (op == QLatin1String("intersection")) {
        // Each operand is first merged by itself, since its own squares overlap one another and
        // would otherwise pass for area common to both operands.
        first.Merge(false, false);
        second.Merge(false, false);
        first.Insert(second);
        first.Merge(false, true);
    } else {
        first.Merge(false, false);
        second.Merge(false, false);
        // Turned the other way, the second operand counts against the first, so merging the two
        // lists removes it.
        second.FlipDirections();
        first.Insert(second);
        first.Merge(false, false);
        first.Merge(false, false);
    }
    return first;
}

// Sums the rings by the shoelace formula with the sign reversed, so a hole, running against its
// outer ring, is subtracted. A ring through (0,0), (40,0), (40,40), (0,40) has twice = 3200 and
// adds -1600; run backwards it adds 1600.
double areaOf(const GVPCompleteWatcher& list)
{
    double area = 0.0;
    for (quint16 i = 0; i < list.Count(); ++i) {
        const GVPSmallWatcher& poly = list.GetObject(i);
        const quint16 n = poly.GetPointCount();
        double twice = 0.0;
        for (quint16 k = 0; k < n; ++k) {
            const Vector3D& p = poly[k];
            // The index wraps to join the last point to the first. If a ring already repeats its
            // first point at the end, that extra step contributes zero.
            const Vector3D& q = poly[quint16((k + 1) % n)];
            twice += p.x * q.y - q.x * p.y;
        }
        area -= twice / 2.0;
    }
    return area;
}

QJsonArray toJson(const Outlines& outlines)
{
    QJsonArray rings;
    for (const Outline& o : outlines) {
        QJsonArray ring;
        for (const QPoint& p : o)
            ring.append(QJsonArray{ p.x(), p.y() });
        rings.append(ring);
    }
    return rings;
}

QVector<Case> cases()
{
    return { squares(100, 5), squares(400, 3), outlines(5) };
}

// Best time of the case's repetitions, with the area and ring count.
QJsonObject measure()
{
    QJsonObject out;
    for (const Case& c : cases()) {
        for (const char* op : kOps) {
            double best = -1;
            GVPCompleteWatcher result;
            for (int r = 0; r < c.reps; ++r) {
                QElapsedTimer clock;
                clock.start();
                // The timed span covers building both operands as well as the merges.
                result = combine(c.a, c.b, QLatin1String(op));
                const double ms = clock.nsecsElapsed() / 1e6;
                best = best < 0 ? ms : std::min(best, ms);
            }
            out.insert(c.name + ": " + op,
                       QJsonObject{ { "ms", best }, { "area", areaOf(result) }, { "rings", int(result.Count()) } });
        }
    }
    return out;
}

// Runs a program to its end and parses its standard output as a JSON object. A failed start, a
// timeout, a non-zero exit or unreadable output all give an empty object, which the table shows as
// a missing peer.
QJsonObject runPeer(const QString& program, const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted(10000))
        return {};
    p.write(input);
    // Closing the channel gives the peer the end of its input, without which a program reading to
    // the end would wait on.
    p.closeWriteChannel();
    if (!p.waitForFinished(600000) || p.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(program), p.readAllStandardError().constData());
        return {};
    }
    return QJsonDocument::fromJson(p.readAllStandardOutput()).object();
}

// Areas may differ by a millionth of the second one, 0.1 for an area of 100000, but the ring
// counts must be equal.
bool sameArea(const QJsonObject& x, const QJsonObject& y)
{
    const double a = x.value("area").toDouble(), b = y.value("area").toDouble();
    return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(b)) && x.value("rings") == y.value("rings");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--raw"))) {
        std::fputs(QJsonDocument(measure()).toJson(QJsonDocument::Compact).constData(), stdout);
        return 0;
    }

    QJsonArray peerCases;
    for (const Case& c : cases())
        for (const char* op : kOps)
            peerCases.append(QJsonObject{ { "id", c.name + ": " + op },
                                          { "op", op },
                                          { "a", toJson(c.a) },
                                          { "b", toJson(c.b) },
                                          { "reps", c.reps } });
    const QString dir = QCoreApplication::applicationDirPath();
    const QJsonObject geos = runPeer(QStringLiteral("/usr/bin/python3"),
                                     { QDir(dir).filePath(QStringLiteral("cutter_peer.py")) },
                                     QJsonDocument(peerCases).toJson(QJsonDocument::Compact));
    const QString beforeExe = QDir(dir).filePath(QStringLiteral("bench_cutter_before"));
    const QJsonObject before = QFileInfo::exists(beforeExe) ? runPeer(beforeExe, { "--raw" }, QByteArray()) : QJsonObject();
    // Runs only after both peers have exited, so the timings don't compete for the machine.
    const QJsonObject now = measure();

    std::printf("%-40s %10s %12s %10s %9s  %s\n", "case (best of repetitions)", "cutter ms", "first cut ms",
                "GEOS ms", "vs GEOS", "result");
    // QJsonObject keeps its keys sorted, so the rows come in key order, not in the order of
    // cases().
    for (auto it = now.constBegin(); it != now.constEnd(); ++it) {
        const QJsonObject n = it.value().toObject();
        const QJsonObject g = geos.value(it.key()).toObject();
        const QJsonObject b = before.value(it.key()).toObject();
        const double ms = n.value("ms").toDouble();
        const QString beforeMs = b.isEmpty() ? QStringLiteral("-") : QString::number(b.value("ms").toDouble(), 'f', 2);
        const QString geosMs = g.isEmpty() ? QStringLiteral("-") : QString::number(g.value("ms").toDouble(), 'f', 2);
        const QString ratio = g.isEmpty() ? QStringLiteral("-")
                                          : QString::number(ms / g.value("ms").toDouble(), 'f', 1) + "x";
        QString verdict = g.isEmpty() ? QStringLiteral("no peer") : sameArea(n, g) ? QStringLiteral("as GEOS")
                                                                                 : QStringLiteral("DIFFERS from GEOS");
        if (!b.isEmpty() && !sameArea(b, g))
            verdict += QStringLiteral(" (first cut differs)");
        std::printf("%-40s %10.2f %12s %10s %9s  %s\n", qPrintable(it.key()), ms, qPrintable(beforeMs),
                    qPrintable(geosMs), qPrintable(ratio), qPrintable(verdict));
        // The aim is GEOS time over cutter time: 1/3 means at most three times as slow. Without a
        // peer the figure is NaN.
        BenchResult(qPrintable(it.key()), ms, g.isEmpty() ? std::nan("") : g.value("ms").toDouble(), "ratio", 1.0 / 3);
        if (!g.isEmpty() && !sameArea(n, g))
            std::printf("%40s area %.1f in %d rings, GEOS %.1f in %d\n", "", n.value("area").toDouble(),
                        n.value("rings").toInt(), g.value("area").toDouble(), g.value("rings").toInt());
    }
    return 0;
}
