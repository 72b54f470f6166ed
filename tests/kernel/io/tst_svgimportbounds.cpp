#include "svgtestkit.h"

#include "kernel/geometry/vgradient.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/shape/gvsvgpresentation.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "tests/boundedrun.h"

#include <QtCore/QBuffer>
#include <QtTest/QtTest>

#include <functional>

namespace
{

// Every shape of the page, members of groups included.
void Walk(CGVPage* page, const std::function<void(CGVDrawShape*)>& visit)
{
    std::function<void(CGVDrawShape*)> walk = [&](CGVDrawShape* s) {
        visit(s);
        if (s->GetSubList())
            for (unsigned long i = 0; i < s->GetSubList()->count(); ++i)
                walk(s->GetSubList()->GetObj(i));
    };
    for (unsigned long i = 0; i < page->count(); ++i)
        walk(page->GetObj(i));
}

QByteArray Png(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A PNG whose header claims the given size; its pixel data is a stub. The
// text chunk tells stubs apart.
QByteArray ClaimedPng(quint32 w, quint32 h, const QByteArray& note)
{
    auto be = [](quint32 v) {
        QByteArray b(4, 0);
        b[0] = char(v >> 24), b[1] = char(v >> 16), b[2] = char(v >> 8), b[3] = char(v);
        return b;
    };
    auto crc = [](const QByteArray& data) {
        quint32 c = 0xFFFFFFFFu;
        for (char ch : data) {
            c ^= quint8(ch);
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        }
        return c ^ 0xFFFFFFFFu;
    };
    auto chunk = [&](const QByteArray& type, const QByteArray& data) {
        const QByteArray td = type + data;
        return be(quint32(data.size())) + td + be(crc(td));
    };
    const QByteArray ihdr = be(w) + be(h) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("tEXt", "note" + QByteArray(1, '\0') + note)
        + chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) + chunk("IEND", QByteArray());
}

QByteArray Entity(const QByteArray& name, const QByteArray& value)
{
    return "<!ENTITY " + name + " \"" + value + "\">\n";
}

QByteArray WithDtd(const QByteArray& entities, const QByteArray& body)
{
    return "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n" + entities + "]>\n"
           "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"200\" "
           "height=\"150\">"
        + body + "</svg>\n";
}

// One path of the given number of line segments.
QByteArray LongPath(int segments)
{
    QByteArray d = "M0 0";
    for (int i = 1; i <= segments; ++i)
        d += " L" + QByteArray::number(i % 97) + ' ' + QByteArray::number((i * 7) % 89);
    return d;
}

long PathPoints(CGVPage* page)
{
    long n = 0;
    Walk(page, [&](CGVDrawShape* s) {
        if (auto* path = dynamic_cast<CGVPathShape*>(s))
            for (quint16 k = 0; k < path->GetPathPoly().Count(); ++k)
                n += path->GetPathPoly().GetObject(k)->GetPointCount();
    });
    return n;
}

} // namespace

// Bounds on the work of a whole document, not of one item: entity
// expansion, pictures, shapes, gradient stops and what use references copy.
// Each hostile input first runs in a child under time and memory bounds
// that the unbounded growth would break; then its outcome is judged.
class tst_SvgImportBounds : public QObject
{
    Q_OBJECT

    static void importBounded(const QByteArray& svg, unsigned seconds, long long bytes)
    {
        const BoundedOutcome run = BoundedRun([&] {
            SvgImport imp;
            imp.text(svg);
        }, seconds, bytes);
        QVERIFY2(run.finished, qPrintable(QStringLiteral("stopped by signal %1").arg(run.signal)));
    }

private slots:
    void initTestCase() { GVControlsRegisterShapes(); }

    void entityTotal_data()
    {
        QTest::addColumn<QByteArray>("svg");
        QTest::addColumn<bool>("imports");

        const QByteArray big(60000, 'x');
        QTest::newRow("60,000 characters used 5,000 times in a text")
            << WithDtd(Entity("e", big), "<text x=\"1\" y=\"10\">" + QByteArray("&e;").repeated(5000) + "</text>")
            << false;
        QTest::newRow("60,000 characters used 20,000 times in an attribute")
            << WithDtd(Entity("e", big), "<rect width=\"5\" height=\"5\" id=\"" + QByteArray("&e;").repeated(20000) + "\"/>")
            << false;
        // Nested: each use of b is 10,000 characters, under the bound of one
        // entity, over the total 200 times.
        QTest::newRow("nested, 2,000,000 in all")
            << WithDtd(Entity("a", QByteArray(1000, 'y')) + Entity("b", QByteArray("&a;").repeated(10)),
                       "<text x=\"1\" y=\"10\">" + QByteArray("&b;").repeated(200) + "</text>")
            << false;
        // Names and short texts, as drawing programs write them.
        QTest::newRow("short entities used a few times")
            << WithDtd(Entity("ns", "http://www.w3.org/2000/svg") + Entity("w", "40"),
                       "<g xmlns:x=\"&ns;\"><rect width=\"&w;\" height=\"&w;\"/><rect x=\"50\" width=\"&w;\" height=\"5\"/></g>")
            << true;
    }
    void entityTotal()
    {
        QFETCH(QByteArray, svg);
        QFETCH(bool, imports);
        importBounded(svg, 20, 512ll << 20);

        SvgImport imp;
        QCOMPARE(imp.text(svg), imports);
        if (imports) {
            QVERIFY(imp.plugin.errorText.isEmpty());
            long wide = 0;
            Walk(imp.page.get(), [&](CGVDrawShape* s) { wide += !s->GetSubList() && s->GetSnapRect().right - s->GetSnapRect().left >= 39; });
            QCOMPARE(wide, 2L);
            return;
        }
        QCOMPARE(imp.count(), 0ul);
        QVERIFY2(imp.plugin.errorText.contains(QString::number(SVGPlug::kMaxEntityTotal)), qPrintable(imp.plugin.errorText));
        QVERIFY(imp.plugin.errorText.contains(QLatin1String("in.svg")));
    }

    // One picture shown by 200 uses is decoded once: every image shape
    // holds the same pixels, and memory stays near one copy.
    void onePictureManyUses()
    {
        QByteArray uses;
        for (int i = 0; i < 200; ++i)
            uses += "<use xlink:href=\"#p\" x=\"" + QByteArray::number(i) + "\"/>";
        const QByteArray svg = SvgDoc("<defs><image id=\"p\" width=\"10\" height=\"10\" xlink:href=\"data:image/png;base64,"
                                      + Png(1024, 1024).toBase64() + "\"/></defs>" + uses);
        // 200 decoded copies would take 800 MB.
        importBounded(svg, 30, 256ll << 20);

        SvgImport imp;
        QVERIFY(imp.text(svg));
        QSet<qint64> pixels;
        int images = 0;
        Walk(imp.page.get(), [&](CGVDrawShape* s) {
            if (auto* image = dynamic_cast<CGVImageShape*>(s)) {
                ++images;
                QCOMPARE(image->GetGraphic().size(), QSize(1024, 1024));
                pixels.insert(image->GetGraphic().cacheKey());
            }
        });
        QCOMPARE(images, 200);
        QCOMPARE(pixels.size(), 1);
        QVERIFY2(imp.plugin.errorText.isEmpty(), qPrintable(imp.plugin.errorText));
    }

    // Different pictures count together: past two of the largest a record
    // holds, the rest are left out and said so.
    void picturesInTotal()
    {
        QByteArray body;
        for (int i = 0; i < 3; ++i)
            body += "<image width=\"10\" height=\"10\" xlink:href=\"data:image/png;base64,"
                    + ClaimedPng(8192, 8192, QByteArray::number(i)).toBase64() + "\"/>";
        SvgImport imp;
        QVERIFY(imp.text(SvgDoc(body + "<rect width=\"5\" height=\"5\"/>")));
        QVERIFY2(imp.plugin.errorText.contains(QLatin1String("only in part")), qPrintable(imp.plugin.errorText));
        QVERIFY2(imp.plugin.unsupportedNames.contains(QStringLiteral("pictures beyond %1 pixels in all").arg(SVGPlug::kMaxPicturePixels)),
                 qPrintable(imp.plugin.unsupportedNames.join(QLatin1String(", "))));
    }

    // More shapes than an import makes: it stops at the bound, keeps what
    // it made and says the document was too large. (A million of them took
    // gigabytes and aborted.)
    void shapeTotal()
    {
        QByteArray rects;
        rects.reserve(int(SVGPlug::kMaxShapes + 10) * 30);
        for (long i = 0; i < SVGPlug::kMaxShapes + 10; ++i)
            rects += "<rect width=\"3\" height=\"3\"/>";
        const QByteArray svg = SvgDoc(rects);
        SvgImport imp;
        imp.text(svg);
        long shapes = 0;
        Walk(imp.page.get(), [&](CGVDrawShape* s) { shapes += s->GetSubList() ? 0 : 1; });
        QCOMPARE(shapes, SVGPlug::kMaxShapes);
        QVERIFY(imp.plugin.unsupportedNames.contains(QStringLiteral("document too large or too deep")));
        QVERIFY2(imp.plugin.errorText.contains(QLatin1String("only in part")), qPrintable(imp.plugin.errorText));
    }

    // One text of a million spans (23 MB): each span and each run counts
    // against the bounds like an element, the glyph outlines of all runs
    // against a total of points. (It took 164 s and 6.7 GB.)
    void textSpansCount()
    {
        QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\"><text x=\"5\" y=\"20\">";
        svg.reserve(24 << 20);
        for (int i = 0; i < 1000000; ++i)
            svg += "<tspan dx=\"1\">ab</tspan>";
        svg += "</text></svg>";
        importBounded(svg, 60, 3ll << 30);
        SvgImport imp;
        imp.text(svg);
        long runs = 0;
        qint64 points = 0, largest = 0;
        Walk(imp.page.get(), [&](CGVDrawShape* s) {
            if (s->GetSubList())
                return;
            ++runs;
            const qint64 n = s->SvgPresentation().auxOutline.GetPointCount();
            points += n;
            largest = std::max(largest, n);
        });
        QVERIFY(runs > 1000);
        QVERIFY(runs <= SVGPlug::kMaxShapes);
        QVERIFY2(points <= SVGPlug::kMaxTextPoints + largest, qPrintable(QString::number(points)));
        QVERIFY(imp.plugin.unsupportedNames.contains(QStringLiteral("document too large or too deep")));
        QVERIFY2(imp.plugin.errorText.contains(QLatin1String("only in part")), qPrintable(imp.plugin.errorText));
    }

    // 30,000 stops in one gradient: sorted once, and read in order.
    void manyGradientStops()
    {
        QByteArray stops;
        for (int i = 0; i < 30000; ++i) {
            // Offsets out of order, so that no scan from one end is cheap.
            const int at = (i * 7919) % 30000;
            stops += "<stop offset=\"" + QByteArray::number(at / 30000.0, 'f', 6) + "\" stop-color=\"#"
                     + QByteArray::number(0x100000 + at, 16) + "\"/>";
        }
        const QByteArray svg = SvgDoc("<defs><linearGradient id=\"g\">" + stops + "</linearGradient></defs>"
                                      "<rect width=\"50\" height=\"50\" fill=\"url(#g)\"/>");
        importBounded(svg, 10, 1ll << 30);

        SvgImport imp;
        QVERIFY(imp.text(svg));
        const VGradient* gradient = nullptr;
        for (auto it = imp.page->m_aGradients.constBegin(); it != imp.page->m_aGradients.constEnd(); ++it)
            if (it.value().colorStops().size() > 1000)
                gradient = &it.value();
        QVERIFY(gradient);
        const QList<VColorStop*>& list = gradient->colorStops();
        QCOMPARE(list.size(), 30000);
        for (int i = 1; i < list.size(); ++i)
            QVERIFY(list.at(i - 1)->position <= list.at(i)->position);
    }

    // One 4,000-segment path copied by use 10,000 times: the copies stop
    // once their points pass the bound, not after 10,000 elements.
    void useFanOutCountsPoints()
    {
        QByteArray uses;
        for (int i = 0; i < 10000; ++i)
            uses += "<use xlink:href=\"#p\"/>";
        const QByteArray svg =
            SvgDoc("<defs><path id=\"p\" fill=\"none\" stroke=\"black\" d=\"" + LongPath(4000) + "\"/></defs>" + uses
                   + "<rect width=\"5\" height=\"5\"/>");
        importBounded(svg, 30, 1ll << 30);

        SvgImport imp;
        QVERIFY(imp.text(svg));
        QVERIFY(imp.plugin.unsupportedNames.contains(QStringLiteral("document too large or too deep")));
        QVERIFY2(imp.plugin.errorText.contains(QLatin1String("only in part")), qPrintable(imp.plugin.errorText));
        const long points = PathPoints(imp.page.get());
        QVERIFY2(points > 4000 && points <= SVGPlug::kMaxUsePoints + 2 * 4001, qPrintable(QString::number(points)));
        // The rectangle after the uses still came in.
        bool rect = false;
        Walk(imp.page.get(), [&](CGVDrawShape* s) { rect |= s->GetSnapRect().right - s->GetSnapRect().left == 5; });
        QVERIFY(rect);
    }
};

QTEST_MAIN(tst_SvgImportBounds)
#include "tst_svgimportbounds.moc"
