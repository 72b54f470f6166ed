/*
 * Compares imported SVG files with what rsvg-convert draws from the same bytes. Rsvg renders a
 * file, SvgImport paints its own picture at that size, and Compare reduces the pair to an overlap
 * and a colour distance, with Covered telling drawing from white ground. Fixtures have to meet a
 * bar one by one, while icon themes are sampled, enlarged and held to a share of agreeing icons.
 * Text runs and gradient data are checked on the values the shapes hold.
 */
#include "svgtestkit.h"

#include "kernel/shape/gvsvgpresentation.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "tests/peerrequired.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtTest/QtTest>

#include <functional>

namespace
{

const QString kFixtures = QStringLiteral(GV_TEST_DATA_DIR "/svg");
// How many of the sampled icons the import may refuse: it refuses none
// of them today.
constexpr int kMaxRefusedAdwaita = 0;
// With a limit of 0 a single refused icon fails its test.
constexpr int kMaxRefusedBreeze = 0;

// What rsvg-convert makes of the file at zoom 0.8 (lengths are points
// here), on white.
QImage Rsvg(const QString& svg, const QString& png)
{
    QProcess p;
    p.start(QStringLiteral("rsvg-convert"), { QStringLiteral("-z"), QStringLiteral("0.8"), QStringLiteral("-b"),
                                              QStringLiteral("white"), QStringLiteral("-o"), png, svg });
    // A program that cannot start, runs past 60 seconds or exits with an error yields a null
    // image, and so does an unreadable PNG. Callers have to test isNull before they use the size.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QImage();
    return QImage(png).convertToFormat(QImage::Format_RGB32);
}

// Decides whether a pixel belongs to the drawing on a white ground: it is dark enough, or its
// channels differ enough to be a colour. Pure yellow has a grey value of 215 and would pass for
// ground, but green and blue differ by 255. A neutral grey of 200 or lighter counts as ground,
// which also drops faint anti-aliased rims.
bool Covered(QRgb c)
{
    return qGray(c) < 200 || qAbs(qRed(c) - qGreen(c)) > 40 || qAbs(qGreen(c) - qBlue(c)) > 40 || qAbs(qRed(c) - qBlue(c)) > 40;
}

// The result of one comparison. iou runs from 0 to 1, colourDistance is a mean channel difference
// from 0 to 255, and inner is the number of pixels that mean was taken over.
struct Agreement
{
    double iou = 0;
    double colourDistance = 0;
    int inner = 0;
};

// Coverage as intersection over union; colours compared inside both
// coverages, one pixel in from every edge.
Agreement Compare(const QImage& a, const QImage& b)
{
    Agreement r;
    // Only the area both images have is compared; pixels beyond the smaller width or height count
    // neither for nor against.
    const int w = qMin(a.width(), b.width()), h = qMin(a.height(), b.height());
    long both = 0, either = 0;
    double dist = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const bool ca = Covered(a.pixel(x, y)), cb = Covered(b.pixel(x, y));
            both += ca && cb;
            either += ca || cb;
        }
    // The window below reaches two pixels each way, so the loop keeps that far from the border. An
    // image under five pixels wide or high has no inner pixels.
    for (int y = 2; y < h - 2; ++y)
        for (int x = 2; x < w - 2; ++x) {
            // A pixel counts for colour only if all 25 pixels around it are covered in both images
            // and have one colour in a. Edges, where anti-aliasing mixes colours, and gradients in
            // a are thereby left out. The order of the arguments matters: b need not be flat, and
            // the callers pass the import's picture as a.
            bool inside = true;
            for (int dy = -2; dy <= 2 && inside; ++dy)
                for (int dx = -2; dx <= 2 && inside; ++dx)
                    inside = Covered(a.pixel(x + dx, y + dy)) && Covered(b.pixel(x + dx, y + dy))
                        && a.pixel(x + dx, y + dy) == a.pixel(x, y);
            if (!inside)
                continue;
            const QRgb pa = a.pixel(x, y), pb = b.pixel(x, y);
            // The mean over the three channels: (255, 0, 0) against (240, 0, 3) adds (15 + 0 + 3)
            // / 3 = 6.
            dist += (qAbs(qRed(pa) - qRed(pb)) + qAbs(qGreen(pa) - qGreen(pb)) + qAbs(qBlue(pa) - qBlue(pb))) / 3.0;
            ++r.inner;
        }
    // Two blank images agree fully instead of dividing by zero. Otherwise 90 shared pixels out of
    // 100 covered in either image give 0.9. Without inner pixels the distance is 0, so such a pair
    // is judged on coverage alone.
    r.iou = either ? double(both) / double(either) : 1.0;
    r.colourDistance = r.inner ? dist / r.inner : 0;
    return r;
}

// The smallest rectangle around the covered pixels, or a null one for a blank image. Uniting with
// a null QRect returns the other operand, so the first hit needs no special case. right() and
// bottom() are the last covered column and row.
QRect Coverage(const QImage& image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Covered(image.pixel(x, y)))
                r |= QRect(x, y, 1, 1);
    return r;
}

// An icon drawn 16 times its size, so that whole points do not blur it.
QByteArray Enlarged(const QString& path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(f.readAll());
    // Without a viewBox the old size becomes one, so that the drawing scales.
    static const QRegularExpression box(QStringLiteral("<svg[^>]*viewBox"));
    // Either order of the two attributes is accepted, and only whole numbers with an optional px
    // match. The blank before each name keeps stroke-width from being taken for width, and [^>]
    // keeps the match inside the opening tag.
    static const QRegularExpression wh(QStringLiteral("<svg[^>]*?\\swidth=\"(\\d+)(px)?\"[^>]*?\\sheight=\"(\\d+)(px)?\""));
    static const QRegularExpression hw(QStringLiteral("<svg[^>]*?\\sheight=\"(\\d+)(px)?\"[^>]*?\\swidth=\"(\\d+)(px)?\""));
    // This has to come before the scaling, as it needs the old size: width 16 and height 16 give
    // the view box 0 0 16 16. With the size enlarged first, the view box would grow along and the
    // drawing would stay small.
    if (!box.match(text).hasMatch()) {
        QRegularExpressionMatch m = wh.match(text);
        QString w = m.captured(1), h = m.captured(3);
        if (!m.hasMatch()) {
            m = hw.match(text);
            // The groups swap places here, because height comes first in this pattern.
            w = m.captured(3), h = m.captured(1);
        }
        if (m.hasMatch())
            text.replace(text.indexOf(QLatin1String("<svg")), 4, QStringLiteral("<svg viewBox=\"0 0 %1 %2\"").arg(w, h));
    }
    // Without a size the view box gives it, as a viewer takes it.
    static const QRegularExpression sized(QStringLiteral("<svg[^>]*?\\s(width|height)="));
    static const QRegularExpression boxSize(QStringLiteral("<svg[^>]*?\\sviewBox=\"\\s*[-\\d.]+[\\s,]+[-\\d.]+[\\s,]+([\\d.]+)[\\s,]+([\\d.]+)\\s*\""));
    // The loop below scales only sizes that are written out, so a missing one is filled in first:
    // a view box of 0 0 22 22 gives width 22 and height 22. The first two numbers are the origin
    // and are not captured.
    if (!sized.match(text).hasMatch()) {
        const QRegularExpressionMatch m = boxSize.match(text);
        if (m.hasMatch())
            text.replace(text.indexOf(QLatin1String("<svg")), 4,
                         QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble())));
    }
    static const QRegularExpression size(QStringLiteral("(<svg[^>]*?\\s)(width|height)=\"(\\d+)(px)?\""));
    // One attribute is rewritten per pass, for instance width="16" to widthX="256px". The added X
    // keeps the second pass from matching the same attribute again and multiplying it twice. A
    // size in another form, such as a percentage, matches nothing and stays as it is.
    for (int i = 0; i < 2; ++i) {
        const QRegularExpressionMatch m = size.match(text);
        if (!m.hasMatch())
            break;
        // The args apply to the short literal alone, so a percent sign in the captured start of
        // the tag is not taken for a place marker.
        text.replace(m.capturedStart(), m.capturedLength(),
                     m.captured(1) + QStringLiteral("%1X=\"%2px\"").arg(m.captured(2)).arg(m.captured(3).toInt() * 16));
    }
    // Gives the attributes their real names back once both passes are over.
    text.replace(QStringLiteral("widthX="), QStringLiteral("width=")).replace(QStringLiteral("heightX="), QStringLiteral("height="));
    return text.toUtf8();
}

} // namespace

// Imports compared with rsvg-convert's rendering of the same files.
class tst_SvgImportPeers : public QObject
{
    Q_OBJECT

private:
    // Writes content to a file of its own, so that both renderers read the same bytes; svgPath
    // serves only for messages and dump names. A failing QVERIFY returns from this function and
    // not from its caller, so a caller should have nothing left to do after it.
    void compareWithRsvg(const QString& svgPath, const QByteArray& content, double minIou = 0.95)
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("in.svg"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        const QImage want = Rsvg(path, dir.filePath(QStringLiteral("out.png")));
        QVERIFY2(!want.isNull(), qPrintable(svgPath));
        SvgImport imp;
        QVERIFY2(imp.file(path), qPrintable(svgPath));
        // Painting at the size of the reference puts both pictures on the same pixel grid, which
        // the pixel-by-pixel comparison needs.
        const QImage got = imp.paint(want.width(), want.height());
        const Agreement a = Compare(got, want);
        if (qEnvironmentVariableIsSet("GV_SVG_DUMP")) {
            // The variable's value is a plain prefix: out/ writes out/rect-import.png, while out
            // without the slash writes outrect-import.png.
            const QString base = QString::fromLocal8Bit(qgetenv("GV_SVG_DUMP")) + QFileInfo(svgPath).baseName();
            got.save(base + QStringLiteral("-import.png"));
            want.save(base + QStringLiteral("-rsvg.png"));
        }
        QVERIFY2(a.iou >= minIou, qPrintable(QStringLiteral("%1: IoU %2").arg(svgPath).arg(a.iou)));
        QVERIFY2(a.colourDistance <= 12, qPrintable(QStringLiteral("%1: colour %2").arg(svgPath).arg(a.colourDistance)));
    }

private slots:
    void initTestCase()
    {
        GVControlsRegisterShapes();
        GV_REQUIRE_PROGRAMS("the import beside rsvg-convert and xmllint", "rsvg-convert", "xmllint");
    }

    // Each row's name is also the base name of its file, so a new row needs an SVG of that name in
    // the fixture folder.
    void fixtures_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("minIou");
        // Patterns, markers, clip outlines and text are compared on their
        // values below and in the import test: shapes paint none of them.
        for (const char* n : { "rect", "circle", "ellipse", "path", "pathcurve", "polygon", "transform", "rotate",
                               "viewbox", "nested", "use", "switch", "styles", "image", "nonzero" })
            QTest::newRow(n) << QString::fromLatin1(n) << 0.95;
        // Gradient fills paint as the kernel's gradient rows nearest to them.
        QTest::newRow("gradientfill") << QStringLiteral("gradientfill") << 0.95;
        // Shapes draw lines with square caps and without dashes, so wide
        // strokes cover a little more than the SVG's butt-capped dashes.
        for (const char* n : { "line", "polyline", "dashes" })
            QTest::newRow(n) << QString::fromLatin1(n) << 0.8;
    }
    void fixtures()
    {
        QFETCH(QString, name);
        QFETCH(double, minIou);
        const QString path = kFixtures + QLatin1Char('/') + name + QStringLiteral(".svg");
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        compareWithRsvg(path, f.readAll(), minIou);
    }

    void fixturesAreWellFormed()
    {
        const QStringList files = QDir(kFixtures).entryList({ QStringLiteral("*.svg") });
        // Catches a wrong or emptied fixture folder, which would otherwise leave xmllint with
        // nothing to read.
        QVERIFY(files.size() >= 20);
        QProcess p;
        QStringList args{ QStringLiteral("--noout") };
        for (const QString& f : files)
            args << kFixtures + QLatin1Char('/') + f;
        // One run takes all the files, and its exit code is 0 only if each of them parses.
        p.start(QStringLiteral("xmllint"), args);
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 0);
    }

    // Every 25th scalable icon of adwaita-icon-theme, enlarged 16 times.
    // Shapes paint without anti-aliasing, so a share of icons is held to
    // the bar.
    void adwaitaIcons()
    {
        const QString root = QStringLiteral("/usr/share/icons/Adwaita/scalable");
        GV_REQUIRE_PEER(QDir(root).exists(), root + QStringLiteral(" (adwaita-icon-theme)"), "the Adwaita icons");
        GV_REQUIRE_PROGRAMS("the Adwaita icons", "rsvg-convert");
        QStringList all;
        QDirIterator it(root, { QStringLiteral("*.svg") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            all << it.next();
        // QDirIterator promises no order. Sorting makes the step of 25 pick the same icons on each
        // run over the same theme.
        all.sort();
        int tried = 0, agreed = 0;
        QStringList misses, refused;
        for (int i = 0; i < all.size(); i += 25) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("in.svg"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(Enlarged(all[i]));
            f.close();
            const QImage want = Rsvg(path, dir.filePath(QStringLiteral("out.png")));
            QVERIFY2(!want.isNull(), qPrintable(all[i] + QStringLiteral(": rsvg-convert drew nothing")));
            SvgImport imp;
            // Counted before the import, so a refused icon lowers the share of agreeing ones too.
            ++tried;
            // A refused icon is a result: counted, named and bounded below.
            if (!imp.file(path)) {
                refused << all[i].mid(root.size() + 1);
                misses << refused.last() + QStringLiteral(" (refused)");
                continue;
            }
            const Agreement a = Compare(imp.paint(want.width(), want.height()), want);
            if (a.iou >= 0.95 && a.colourDistance <= 12)
                ++agreed;
            else
                misses << QStringLiteral("%1 (IoU %2, colour %3)").arg(all[i].mid(root.size() + 1)).arg(a.iou, 0, 'f', 3).arg(a.colourDistance, 0, 'f', 1);
        }
        // Printed ahead of the checks, because the first failing one returns and the list of
        // misses would be lost.
        qInfo("icons: %d of %d agree with rsvg-convert, %d refused by the import", agreed, tried, int(refused.size()));
        for (const QString& m : qAsConst(misses))
            qInfo("  %s", qPrintable(m));
        // Without this an empty folder would pass the share below, as 0 >= 0.
        QVERIFY(tried > 0);
        QVERIFY2(refused.size() <= kMaxRefusedAdwaita, qPrintable(refused.join(QLatin1String(", "))));
        // Whole numbers avoid rounding at the limit: of 20 icons 13 are enough (1300 >= 1300) and
        // 12 are not.
        QVERIFY2(agreed * 100 >= tried * 65, qPrintable(QStringLiteral("%1 of %2").arg(agreed).arg(tried)));
    }

    // Every eleventh icon file of breeze-icon-theme, enlarged 16 times:
    // none paints almost nothing of what rsvg-convert draws (gradient fills
    // painted nothing once), and most agree by coverage and colour.
    void breezeIcons()
    {
        const QString root = QStringLiteral("/usr/share/icons/breeze");
        GV_REQUIRE_PEER(QDir(root).exists(), root + QStringLiteral(" (breeze-icon-theme)"), "the Breeze icons");
        GV_REQUIRE_PROGRAMS("the Breeze icons", "rsvg-convert");
        QStringList all;
        QDirIterator it(root, { QStringLiteral("*.svg") }, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString p = it.next();
            // Icon themes give one drawing many names through links. Skipping them keeps a drawing
            // from being counted once per name.
            if (!QFileInfo(p).isSymLink())
                all << p;
        }
        all.sort();
        int tried = 0, agreed = 0;
        QStringList faint, refused;
        for (int i = 0; i < all.size(); i += 11) {
            QTemporaryDir dir;
            const QString path = dir.filePath(QStringLiteral("in.svg"));
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(Enlarged(all[i]));
            f.close();
            const QImage want = Rsvg(path, dir.filePath(QStringLiteral("out.png")));
            QVERIFY2(!want.isNull(), qPrintable(all[i] + QStringLiteral(": rsvg-convert drew nothing")));
            SvgImport imp;
            // A refused icon is a result: counted, named and bounded below.
            if (!imp.file(path)) {
                refused << all[i].mid(root.size() + 1);
                continue;
            }
            // Unlike in adwaitaIcons, refused icons are not part of tried here; only the limit on
            // refusals holds them.
            ++tried;
            const QImage got = imp.paint(want.width(), want.height());
            long mine = 0, theirs = 0;
            for (int y = 0; y < want.height(); ++y)
                for (int x = 0; x < want.width(); ++x) {
                    mine += Covered(got.pixel(x, y));
                    theirs += Covered(want.pixel(x, y));
                }
            // Less than a tenth of the reference's covered pixels is faint: against 5000 pixels
            // 499 fail and 500 pass. An icon the reference leaves blank is skipped, which also
            // keeps the percentage from dividing by zero.
            if (theirs && mine * 10 < theirs)
                faint << QStringLiteral("%1 (%2 %)").arg(all[i].mid(root.size() + 1)).arg(100.0 * mine / theirs, 0, 'f', 1);
            const Agreement a = Compare(got, want);
            // Coverage alone decides here, with a lower bar than for the Adwaita icons.
            if (a.iou >= 0.9)
                ++agreed;
        }
        qInfo("icons: %d of %d cover as rsvg-convert does, %d refused by the import", agreed, tried,
              int(refused.size()));
        for (const QString& r : qAsConst(refused))
            qInfo("  %s (refused)", qPrintable(r));
        // With every 11th file taken and none refused, 400 samples need at least 4390 icon files,
        // so a partly installed theme fails here. The share below then asks for at least 340 of
        // 400.
        QVERIFY(tried >= 400);
        QVERIFY2(refused.size() <= kMaxRefusedBreeze, qPrintable(refused.join(QLatin1String(", "))));
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1String(", "))));
        QVERIFY2(agreed * 100 >= tried * 85, qPrintable(QStringLiteral("%1 of %2").arg(agreed).arg(tried)));
    }

    // Text: where each run stands and how tall it is, not the glyphs.
    void textPositions()
    {
        const QString path = kFixtures + QStringLiteral("/text.svg");
        QTemporaryDir dir;
        const QImage want = Rsvg(path, dir.filePath(QStringLiteral("t.png")));
        QVERIFY(!want.isNull());
        SvgImport imp;
        QVERIFY(imp.file(path));
        QRect got;
        int runs = 0;
        // Collects the outlines of the leaves. A shape with a sub list only passes the walk on and
        // returns, so a group is neither counted as a run nor added to the rectangle.
        std::function<void(CGVDrawShape*)> walk = [&](CGVDrawShape* s) {
            if (s->GetSubList()) {
                for (unsigned long i = 0; i < s->GetSubList()->count(); ++i)
                    walk(s->GetSubList()->GetObj(i));
                return;
            }
            const GVPRect b = s->SvgPresentation().auxOutline.boundingRect();
            // Built from two corner points, which QRect treats as inclusive, the same convention
            // as in Coverage.
            got |= QRect(QPoint(b.left, b.top), QPoint(b.right, b.bottom));
            ++runs;
            // The run's frame is its outline's bounds.
            QCOMPARE(s->GetSnapRect(), b);
        };
        walk(imp.shape());
        // A failed comparison inside walk only leaves that call, after its run was counted, so the
        // total still tells whether the import split the text as expected.
        QCOMPARE(runs, 4);
        // Page units are held against reference pixels one to one, which relies on the zoom Rsvg
        // passes. Each side may be off by three, as the two programs may rasterise glyph edges
        // differently.
        const QRect cover = Coverage(want);
        QVERIFY2(qAbs(got.left() - cover.left()) <= 3 && qAbs(got.top() - cover.top()) <= 3
                     && qAbs(got.right() - cover.right()) <= 3 && qAbs(got.bottom() - cover.bottom()) <= 3,
                 qPrintable(QStringLiteral("%1,%2 %3x%4 against %5,%6 %7x%8")
                                .arg(got.x()).arg(got.y()).arg(got.width()).arg(got.height())
                                .arg(cover.x()).arg(cover.y()).arg(cover.width()).arg(cover.height())));
    }

    // Gradient rows: the stops, points and spread the shapes carry.
    void gradientMembers()
    {
        SvgImport imp;
        QVERIFY(imp.file(kFixtures + QStringLiteral("/lineargradient.svg")));
        const GVSvgPresentation& p = imp.shape()->SvgPresentation();
        // These tests expect kind 6 for the linear gradient, 7 for the radial ones and 8 for the
        // pattern; other code that reads fillPaintKind has to keep to the same numbers.
        QCOMPARE(p.fillPaintKind, 6);
        QCOMPARE(p.fillGradient.repeatMethod(), 1u);
        QCOMPARE(p.fillGradient.colorStops().size(), 3);
        QCOMPARE(p.fillGradient.colorStops()[0]->color, QColor(255, 0, 0));
        // The middle stop has its position and opacity checked apart from its colour, so an
        // opacity folded into the colour would show up here.
        QCOMPARE(p.fillGradient.colorStops()[1]->position, 0.5);
        QCOMPARE(p.fillGradient.colorStops()[1]->opacity, 0.5);
        QCOMPARE(p.fillGradient.colorStops()[2]->color, QColor(0, 0, 255));
        // 160 x 80 points: (0, 0) to (1, 1) turned back to 45 degrees.
        QCOMPARE(p.fillGradientPoints[0], 17.0);
        QCOMPARE(p.fillGradientPoints[1], -23.0);

        SvgImport radial;
        QVERIFY(radial.file(kFixtures + QStringLiteral("/radialgradient.svg")));
        CGVDrawShape* first = radial.member(0);
        CGVDrawShape* second = radial.member(1);
        QCOMPARE(first->SvgPresentation().fillPaintKind, 7);
        QCOMPARE(first->SvgPresentation().fillGradient.repeatMethod(), 2u);
        QCOMPARE(second->SvgPresentation().fillPaintKind, 7);
        QCOMPARE(second->SvgPresentation().gradientScale, 0.5);

        // A new SvgImport for each fixture keeps the shapes of one file from mixing with those of
        // another.
        SvgImport pattern;
        QVERIFY(pattern.file(kFixtures + QStringLiteral("/pattern.svg")));
        QCOMPARE(pattern.shape()->SvgPresentation().fillPaintKind, 8);
        // The pattern is looked up on the page under its SVG id, while the shape itself is only
        // asked for its kind.
        QCOMPARE(pattern.page->m_aPatterns.value(QStringLiteral("p")).xoffset, -4.0);
    }
};

QTEST_MAIN(tst_SvgImportPeers)
#include "tst_svgimportpeers.moc"
