/*
 * Feeds the SVG import documents built to exhaust time, memory or stack, or to pull in content
 * from outside the drawing's folder. hostile_data pairs each document with the expected result and
 * the name the import has to report. hostile writes it into a fresh folder beside a link, a pipe
 * and a device, times the import, checks the outcome and paints the page. externalEntity plants a
 * known word in a file and looks for it in the imported texts and in the reports. The control
 * shapes are registered before any of these run.
 */
#include "svgtestkit.h"

#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvtextshape.h"
#include "shapes/controls/gvcontrolshapes.h"

#include <QtCore/QElapsedTimer>
#include <QtTest/QtTest>

#include <sys/stat.h>

#include <functional>

namespace
{

// Bitwise CRC-32 in the reflected form that PNG chunks carry. The register starts as all ones and
// is inverted at the end; leaving out either step gives sums a PNG reader rejects. The bytes
// "IEND" alone give AE426082.
quint32 Crc32(const QByteArray& data)
{
    quint32 c = 0xFFFFFFFFu;
    for (char ch : data) {
        // Without the cast a char above 0x7F could be negative, sign-extend and flip the upper 24
        // bits of the register as well.
        c ^= quint8(ch);
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    }
    return c ^ 0xFFFFFFFFu;
}

// A PNG whose header claims the given size; its pixel data is a stub.
QByteArray ClaimedPng(quint32 w, quint32 h)
{
    // PNG stores integers with the high byte first, whatever the host does. Each cast keeps the
    // low eight bits, so 100000 (0x000186A0) becomes 00 01 86 A0.
    auto be = [](quint32 v) {
        QByteArray b(4, 0);
        b[0] = char(v >> 24), b[1] = char(v >> 16), b[2] = char(v >> 8), b[3] = char(v);
        return b;
    };
    // A chunk is length, type, data, checksum. The length counts the data alone, while the
    // checksum covers type and data. A correct sum matters here: a reader would otherwise drop the
    // header as damaged and not get as far as its size.
    auto chunk = [&](const QByteArray& type, const QByteArray& data) {
        const QByteArray td = type + data;
        return be(quint32(data.size())) + td + be(Crc32(td));
    };
    // The length is passed explicitly because the literal contains zero bytes, at which a plain
    // QByteArray would stop. With the two sizes this makes the 13 bytes an IHDR must have.
    QByteArray ihdr = be(w) + be(h) + QByteArray("\x08\x02\x00\x00\x00", 5);
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + chunk("IHDR", ihdr) + chunk("IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8))
        + chunk("IEND", QByteArray());
}

// Every text a shape of the page holds, members of groups included.
QStringList AllTexts(CGVPage* page)
{
    QStringList out;
    // A std::function, captured by reference, lets the lambda call itself. Group members are
    // visited right after their group, and a shape without a sub list ends the descent.
    std::function<void(CGVDrawShape*)> walk = [&](CGVDrawShape* s) {
        if (auto* t = dynamic_cast<CGVTextShape*>(s))
            out << t->m_strCaption << t->m_strKeyId1;
        if (s->GetSubList())
            for (unsigned long i = 0; i < s->GetSubList()->count(); ++i)
                walk(s->GetSubList()->GetObj(i));
    };
    for (unsigned long i = 0; i < page->count(); ++i)
        walk(page->GetObj(i));
    return out;
}

} // namespace

// Hostile files end quickly, make what they can and say what they refused.
class tst_SvgImportHostile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GVControlsRegisterShapes(); }

    void hostile_data()
    {
        QTest::addColumn<QByteArray>("svg");
        // False also demands that the page is left without shapes.
        QTest::addColumn<bool>("imports");
        // An empty string asks for no particular report. Any other value has to equal a whole
        // entry of unsupportedNames, not just part of one.
        QTest::addColumn<QString>("reported");

        // Opening and closing tags make only about 700 kB, but a reader that recurses once per
        // level would need 100000 stack frames. The other rectangle stands ahead of the groups, so
        // the document has something to import before the limit is met.
        QByteArray nested;
        for (int i = 0; i < 100000; ++i)
            nested += "<g>";
        nested += "<rect width=\"5\" height=\"5\"/>";
        for (int i = 0; i < 100000; ++i)
            nested += "</g>";
        QTest::newRow("100000 nested groups") << SvgDoc("<rect width=\"5\" height=\"5\"/>" + nested) << true << "nesting deeper than 256";

        // Entities b to j each repeat the one before ten times. Nine such levels turn the single
        // &j; into 10^9 copies of a, so the text has to be refused before it is expanded.
        QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY a \"lollollollollollollollollollol\">\n";
        char prev = 'a';
        for (char c = 'b'; c <= 'j'; ++c) {
            laughs += QByteArray("<!ENTITY ") + c + " \"";
            for (int i = 0; i < 10; ++i)
                laughs += QByteArray("&") + prev + ";";
            laughs += "\">\n";
            prev = c;
        }
        laughs += "]>\n<svg xmlns=\"http://www.w3.org/2000/svg\"><text x=\"1\" y=\"10\">&j;</text><rect width=\"5\" height=\"5\"/></svg>\n";
        QTest::newRow("billion laughs") << laughs << false << "";

        QTest::newRow("width 1e30") << SvgDoc("<rect width=\"10\" height=\"10\"/>", "width=\"1e30\" height=\"1e30\" viewBox=\"0 0 10 10\"") << true << "";
        QTest::newRow("zero viewBox") << SvgDoc("<rect width=\"10\" height=\"10\"/>", "width=\"100\" height=\"100\" viewBox=\"0 0 0 0\"") << true << "viewBox";
        // The values fit a double by themselves but overflow once combined: a width of 1e300 under
        // scale(1e300) is 1e600, which becomes infinity.
        QTest::newRow("huge coordinates") << SvgDoc("<path d=\"M1e300 1e300 L-1e300 5 L 4 1e300 Z\"/><rect x=\"1e300\" y=\"-1e300\" width=\"1e300\" height=\"1e308\" transform=\"scale(1e300)\"/>"
                                                   "<polygon points=\"1e300,1 2,1e300 3,3\"/><circle r=\"1e300\"/><text x=\"1e300\" y=\"1e300\" font-size=\"1e300\">big</text>") << true << "";
        // Common number parsers accept nan and inf. A NaN makes ordered comparisons false, so a
        // range check of the form x > limit lets it pass.
        QTest::newRow("not a number") << SvgDoc("<path d=\"M NaN NaN L nan 5 Z\"/><rect x=\"NaN\" width=\"nan\" height=\"inf\" transform=\"rotate(nan)\"/>"
                                               "<line x1=\"NaN\" x2=\"inf\" stroke=\"red\" stroke-width=\"NaN\" opacity=\"nan\"/>") << true << "";
        // Z takes no arguments, so the 5 belongs to no command. A path reader that neither
        // consumes nor rejects it would stay at the same position for ever.
        QTest::newRow("M0 0Z5") << SvgDoc("<path d=\"M0 0Z5\"/>") << true << "";
        // Covers a cycle through two groups as well as an element that refers to itself.
        QTest::newRow("use cycle") << SvgDoc("<g id=\"a\"><use xlink:href=\"#b\"/></g><g id=\"b\"><use xlink:href=\"#a\"/><rect width=\"3\" height=\"3\"/></g>"
                                            "<use id=\"self\" xlink:href=\"#self\"/>") << true << "reference cycle";
        QTest::newRow("gradient cycle") << SvgDoc("<defs><linearGradient id=\"a\" xlink:href=\"#b\"/><linearGradient id=\"b\" xlink:href=\"#a\"/>"
                                                 "<linearGradient id=\"s\" xlink:href=\"#s\"/></defs>"
                                                 "<rect width=\"5\" height=\"5\" fill=\"url(#a)\"/><rect width=\"5\" height=\"5\" fill=\"url(#s)\"/>") << true << "reference cycle";
        // The two uses sit in defs, so their cycle is entered only while the clip outline is being
        // built.
        QTest::newRow("clip use cycle") << SvgDoc("<defs><use id=\"u1\" xlink:href=\"#u2\"/><use id=\"u2\" xlink:href=\"#u1\"/>"
                                                 "<clipPath id=\"c\"><use xlink:href=\"#u1\"/></clipPath></defs>"
                                                 "<g clip-path=\"url(#c)\"><rect width=\"5\" height=\"5\"/></g>") << true << "";
        // Pattern p is its own fill and also uses q, which leads back to p by its href and by its
        // content. The rectangle enters the cycle through q.
        QTest::newRow("pattern cycle") << SvgDoc("<defs><pattern id=\"p\" width=\"5\" height=\"5\"><rect width=\"5\" height=\"5\" fill=\"url(#p)\"/><use xlink:href=\"#q\"/></pattern>"
                                                "<pattern id=\"q\" xlink:href=\"#p\" width=\"5\" height=\"5\"><use xlink:href=\"#p\"/></pattern></defs>"
                                                "<rect width=\"5\" height=\"5\" fill=\"url(#q)\"/>") << true << "";
        // Leaves that make no shape, so the row measures the bound, not shape making.
        QByteArray fan = "<defs><desc id=\"l0\"/>";
        // Level i refers ten times to level i - 1. The single use of l12 thus stands for 10^12
        // leaves, though the document has no cycle and only 121 use elements, so cycle detection
        // alone does not stop it.
        for (int i = 1; i <= 12; ++i) {
            fan += "<g id=\"l" + QByteArray::number(i) + "\">";
            for (int k = 0; k < 10; ++k)
                fan += "<use xlink:href=\"#l" + QByteArray::number(i - 1) + "\"/>";
            fan += "</g>";
        }
        fan += "</defs><use xlink:href=\"#l12\"/><rect width=\"2\" height=\"2\"/>";
        QTest::newRow("use fan-out") << SvgDoc(fan) << true << "document too large or too deep";
        // Decoded at four bytes a pixel, the claimed size would take 40 GB, so the picture has to
        // be turned down on its header.
        QTest::newRow("png claims 100000 square") << SvgDoc("<image width=\"10\" height=\"10\" xlink:href=\"data:image/png;base64," + ClaimedPng(100000, 100000).toBase64() + "\"/>") << true << "image: data URL";
        QTest::newRow("etc hostname") << SvgDoc("<image width=\"10\" height=\"10\" xlink:href=\"/etc/hostname\"/>") << true << "image: /etc/hostname";
        QTest::newRow("parent folder") << SvgDoc("<image width=\"10\" height=\"10\" xlink:href=\"../x.png\"/>") << true << "image: ../x.png";
        // out.png has a harmless relative name; hostile makes it a link to a picture in another
        // folder, so the name alone does not show that it leads out.
        QTest::newRow("link out") << SvgDoc("<image width=\"10\" height=\"10\" xlink:href=\"out.png\"/>") << true << "image: out.png";
        QTest::newRow("http") << SvgDoc("<image width=\"10\" height=\"10\" xlink:href=\"http://127.0.0.1:9/x.png\"/>") << true << "image: http://127.0.0.1:9/x.png";
        QTest::newRow("file url") << SvgDoc("<image width=\"10\" height=\"10\" xlink:href=\"file:///etc/hostname\"/>") << true << "image: file:///etc/hostname";
        QTest::newRow("bad data url") << SvgDoc("<image width=\"10\" height=\"10\" xlink:href=\"data:image/png;base64\"/>") << true << "image: data URL";
        // A pipe beside the drawing would hold the import waiting for a writer.
        QTest::newRow("fifo") << SvgDoc("<image width=\"10\" height=\"10\" xlink:href=\"pipe.png\"/><rect width=\"5\" height=\"5\"/>") << true << "image: pipe.png";
        QTest::newRow("device") << SvgDoc("<image width=\"10\" height=\"10\" xlink:href=\"zero.png\"/>") << true << "image: zero.png";
    }
    void hostile()
    {
        QFETCH(QByteArray, svg);
        QFETCH(bool, imports);
        QFETCH(QString, reported);
        SvgImport imp;
        // Each row gets a new folder, since mkfifo fails when the name already exists.
        imp.dir.reset(new QTemporaryDir);
        // Beside the folder: a picture reachable only through a link.
        QTemporaryDir outside;
        QImage pic(2, 2, QImage::Format_RGB32);
        pic.fill(Qt::green);
        pic.save(outside.filePath(QStringLiteral("x.png")));
        QFile::link(outside.filePath(QStringLiteral("x.png")), imp.dir->filePath(QStringLiteral("out.png")));
        QVERIFY(::mkfifo(QFile::encodeName(imp.dir->filePath(QStringLiteral("pipe.png"))).constData(), 0600) == 0);
        // A name in the folder that links to a device without end.
        QFile::link(QStringLiteral("/dev/zero"), imp.dir->filePath(QStringLiteral("zero.png")));
        const QString path = imp.dir->filePath(QStringLiteral("in.svg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(svg);
        // Closing flushes the buffered bytes, so that the import reads the whole document.
        f.close();
        // The clock starts after the files are in place and is read before the checks, so the
        // 20000 ms cover the import alone.
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(imp.file(path), imports);
        QVERIFY2(clock.elapsed() < 20000, qPrintable(QString::number(clock.elapsed())));
        if (!reported.isEmpty())
            QVERIFY2(imp.plugin.unsupportedNames.contains(reported), qPrintable(imp.plugin.unsupportedNames.join(QLatin1String(", "))));
        // A refused document must not leave a half-built page behind.
        if (!imports)
            QCOMPARE(imp.count(), 0ul);
        // No picture from outside the folder.
        for (unsigned long i = 0; i < imp.count(); ++i)
            if (auto* image = dynamic_cast<CGVImageShape*>(imp.shape(i)))
                QVERIFY(image->GetGraphic().isNull());
        // Painting what came in must not fail either.
        imp.paint(50, 50);
    }

    // An external entity naming a local file: its text appears nowhere.
    void externalEntity()
    {
        QTemporaryDir dir;
        const QString secret = dir.filePath(QStringLiteral("secret.txt"));
        QFile s(secret);
        s.open(QIODevice::WriteOnly);
        s.write("TOPSECRETVALUE");
        s.close();
        // The file is named by an absolute URL and by a relative name, and x is used both as text
        // and inside an id. XML forbids external entities in attribute values, so the second use
        // also tries the error path.
        const QByteArray svg = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [<!ENTITY x SYSTEM \"file://" + secret.toUtf8()
            + "\"><!ENTITY y SYSTEM \"secret.txt\">]>\n<svg xmlns=\"http://www.w3.org/2000/svg\">"
              "<text x=\"5\" y=\"20\" font-size=\"12\">A&x;&y;</text><rect id=\"&x;\" width=\"5\" height=\"5\"/></svg>\n";
        SvgImport imp;
        // The result is not compared with anything: dropping the entities and refusing the
        // document are both acceptable, as long as the word does not come through.
        imp.text(svg);
        for (const QString& t : AllTexts(imp.page.get()))
            QVERIFY2(!t.contains(QLatin1String("TOPSECRET")), qPrintable(t));
        // Reports are searched too, because a message that quotes the input could carry the file's
        // text.
        for (const QString& n : imp.plugin.unsupportedNames)
            QVERIFY(!n.contains(QLatin1String("TOPSECRET")));
    }
};

QTEST_MAIN(tst_SvgImportHostile)
#include "tst_svgimporthostile.moc"
