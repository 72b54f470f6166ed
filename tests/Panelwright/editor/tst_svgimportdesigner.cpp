// SVG drawings imported as an engineer imports them: File > Import Svg... on
// a real page window, the file dialog answered through the dialog runner;
// judged by a grab of the view against rsvg-convert's picture of the same
// file, by the one message the designer gives, and by the page saved and
// read back by the runtime's reader.
#include "tests/Panelwright/app/filecommands.h"
#include "tests/Panelwright/app/pagewindow.h"
#include "tests/Panelwright/editor/rsvgpicture.h"

#include "kernel/io/svgplug.h"
#include "kernel/items/gvglobal.h"
#include "kernel/shapes/gvpathshape.h"
#include "tests/peerrequired.h"

#include <QtCore/QDirIterator>
#include <QtCore/QElapsedTimer>
#include <QtCore/QRegularExpression>

#include <sys/stat.h>
#include <sys/types.h>

class tst_SvgImportDesigner : public QObject
{
    Q_OBJECT
    ProjectFixture m_fx;

private slots:
    void initTestCase();
    void init();
    void breezeGradientIcons();
    void rectPaintsAsItsPath();
    void windingRuleKept();
    void leftOutSaidOnce_data();
    void leftOutSaidOnce();
    void pictureFromAPipe();
    void textOfManySpans();
    void importsInARowDoNotStack_data();
    void importsInARowDoNotStack();
};

namespace {

const QString kBreeze = QStringLiteral("/usr/share/icons/breeze");

// The icon's text with its root sized to the side in pixels, a view box
// added from its own size where it has none.
QByteArray Sized(const QString &path, int side)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    QString text = QString::fromUtf8(f.readAll());
    const int root = text.indexOf(QLatin1String("<svg"));
    const int end = text.indexOf(QLatin1Char('>'), root);
    if (root < 0 || end < 0)
        return QByteArray();
    QString head = text.mid(root, end - root);
    auto number = [&](const char *name) {
        const QRegularExpression re(QStringLiteral("\\s%1=\"([\\d.]+)(px)?\"").arg(QLatin1String(name)));
        const QRegularExpressionMatch m = re.match(head);
        return m.hasMatch() ? m.captured(1).toDouble() : 0.0;
    };
    double w = number("width"), h = number("height");
    static const QRegularExpression box(QStringLiteral("\\sviewBox=\"\\s*([-\\d.]+)[\\s,]+([-\\d.]+)[\\s,]+([\\d.]+)[\\s,]+([\\d.]+)\\s*\""));
    const QRegularExpressionMatch b = box.match(head);
    if (b.hasMatch() && (w <= 0 || h <= 0))
        w = b.captured(3).toDouble(), h = b.captured(4).toDouble();
    if (w <= 0 || h <= 0)
        return QByteArray();
    if (!b.hasMatch())
        head += QStringLiteral(" viewBox=\"0 0 %1 %2\"").arg(w).arg(h);
    static const QRegularExpression size(QStringLiteral("\\s(width|height)=\"[^\"]*\""));
    head.remove(size);
    const double k = side / std::max(w, h);
    head += QStringLiteral(" width=\"%1px\" height=\"%2px\"").arg(qRound(w * k)).arg(qRound(h * k));
    text.replace(root, end - root, head);
    return text.toUtf8();
}

// Every eleventh icon file of the theme, in name order; links left out.
QStringList BreezeSample()
{
    QStringList all;
    QDirIterator it(kBreeze, {QStringLiteral("*.svg")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString p = it.next();
        if (!QFileInfo(p).isSymLink())
            all << p;
    }
    all.sort();
    QStringList sample;
    for (int i = 0; i < all.size(); i += 11)
        sample << all[i];
    return sample;
}

QString Read(const QString &path)
{
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// The page part the imported drawing covers: where the import's first shape
// stands against where the same file puts it on a page of its own.
QPoint PlacedBy(const CGVPage *page, unsigned long index, const QString &file)
{
    CGVPage scratch;
    scratch.SetSize(page->GetSize());
    SVGImportPlugin plugin;
    plugin.targetPage = &scratch;
    if (!plugin.loadFile(file, 0, 0) || !scratch.count())
        return QPoint();
    const GVPRect a = page->GetObj(index)->GetSnapRect(), b = scratch.GetObj(0)->GetSnapRect();
    return QPoint(a.left - b.left, a.top - b.top);
}

void Clear(PageWindow &p)
{
    while (p.page->count())
        delete p.page->RemoveObject(0);
    p.model->SetChanged(0);
    p.view->Redraw();
}

} // namespace

void tst_SvgImportDesigner::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
}

void tst_SvgImportDesigner::init()
{
    m_fx.reset();
    m_fx.chosenFile.clear();
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    CGVDrawShape::SetShowNames(false);
}

// Breeze icons that fill with gradients, imported through the menu: the
// view shows them as rsvg-convert draws them, by coverage and colour, and
// the page saved and read by the runtime's reader paints them so again.
void tst_SvgImportDesigner::breezeGradientIcons()
{
    GV_REQUIRE_PEER(QDir(kBreeze).exists(), QString(kBreeze) + QStringLiteral(" (breeze-icon-theme)"),
                    "the Breeze icons with gradients");
    GV_REQUIRE_PROGRAMS("the Breeze icons with gradients", "rsvg-convert");
    // Those that fill with gradients and draw nothing the import leaves
    // out (style sheets, masks, filters), which would change what is seen.
    static const QRegularExpression gradientFill(QStringLiteral("fill[=:]\\s*\"?url\\(#"));
    static const QRegularExpression other(QStringLiteral("<style|mask=|mask:|filter=\"url|filter:url"));
    QStringList icons;
    for (const QString &path : BreezeSample()) {
        const QString text = Read(path);
        if (gradientFill.match(text).hasMatch() && !other.match(text).hasMatch())
            icons << path;
    }
    QVERIFY2(icons.size() >= 40, qPrintable(QString::number(icons.size())));
    PageWindow p(m_fx);
    int tried = 0, agreed = 0, kept = 0;
    QStringList faint;
    for (const QString &icon : qAsConst(icons)) {
        Clear(p);
        m_fx.messages.clear();
        const QString svg = m_fx.dir.filePath(QStringLiteral("icon.svg"));
        Write(svg, Sized(icon, 320));
        const QImage want = Rsvg(svg, m_fx.dir.filePath(QStringLiteral("icon.png")));
        QVERIFY2(!want.isNull(), qPrintable(icon));
        m_fx.chosenFile = svg;
        QVERIFY(Choose(p.w, QStringLiteral("Import Svg...")));
        QVERIFY2(p.page->count() == 1, qPrintable(icon));
        QVERIFY(m_fx.messages.size() <= 1);
        const QPoint by = PlacedBy(p.page, 0, svg);
        p.view->Redraw();
        const QImage shot = p.grab().convertToFormat(QImage::Format_RGB32);
        const Agreement seen = Compare(shot, want, [&](int x, int y) { return p.at(x + by.x(), y + by.y()); });
        if (qEnvironmentVariableIsSet("GV_SVG_DUMP")) {
            const QString base = QString::fromLocal8Bit(qgetenv("GV_SVG_DUMP")) + QFileInfo(icon).completeBaseName();
            shot.copy(QRect(p.at(by.x(), by.y()), want.size())).save(base + QStringLiteral("-view.png"));
            want.save(base + QStringLiteral("-rsvg.png"));
        }
        ++tried;
        if (seen.coverage < 0.5 || seen.coverage > 2)
            faint << QStringLiteral("%1 (%2 of rsvg's coverage)").arg(icon.mid(kBreeze.size() + 1)).arg(seen.coverage, 0, 'f', 2);
        if (seen.iou >= 0.8 && seen.colour <= 24)
            ++agreed;
        else
            qInfo("%s: IoU %.3f, colour %.1f, coverage %.2f", qPrintable(icon.mid(kBreeze.size() + 1)), seen.iou,
                  seen.colour, seen.coverage);
        // Saved and read back by the runtime: the same paint.
        const QString file = m_fx.dir.filePath(QStringLiteral("icon.pvg"));
        QVERIFY(p.model->SaveDocument(file));
        const QSize size(by.x() + want.width(), by.y() + want.height());
        const Agreement back = Compare(RuntimePaint(file, size), want, [&](int x, int y) { return QPoint(x + by.x(), y + by.y()); });
        if (back.iou >= 0.8 && back.colour <= 24)
            ++kept;
        else
            qInfo("%s after a save: IoU %.3f, colour %.1f, coverage %.2f", qPrintable(icon.mid(kBreeze.size() + 1)),
                  back.iou, back.colour, back.coverage);
    }
    qInfo("gradient icons: %d of %d agree with rsvg-convert in the view, %d after a save", agreed, tried, kept);
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QLatin1String(", "))));
    QVERIFY2(agreed * 10 >= tried * 9, qPrintable(QStringLiteral("%1 of %2").arg(agreed).arg(tried)));
    QVERIFY2(kept * 10 >= tried * 9, qPrintable(QStringLiteral("%1 of %2").arg(kept).arg(tried)));
}

// A rectangle and the same square as a path paint the same pixels in the
// designer, and so they do in the runtime after a save.
void tst_SvgImportDesigner::rectPaintsAsItsPath()
{
    PageWindow p(m_fx);
    const QString svg = m_fx.dir.filePath(QStringLiteral("squares.svg"));
    Write(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" height=\"30\">"
               "<rect x=\"10\" y=\"10\" width=\"8\" height=\"8\" fill=\"#c00000\"/>"
               "<path d=\"M40 10h8v8h-8z\" fill=\"#0000c0\"/></svg>");
    m_fx.chosenFile = svg;
    QVERIFY(Choose(p.w, QStringLiteral("Import Svg...")));
    QCOMPARE(p.page->count(), 1ul);
    QVERIFY(m_fx.messages.isEmpty());
    const QPoint by = PlacedBy(p.page, 0, svg);
    p.view->Redraw();
    const QImage shot = p.grab();
    auto box = [](const QImage &image, QRgb colour) {
        QRect r;
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) & 0xFFFFFF) == colour) {
                    r |= QRect(x, y, 1, 1);
                    ++n;
                }
        return qMakePair(r, n);
    };
    const auto rect = box(shot, 0xC00000), path = box(shot, 0x0000C0);
    QCOMPARE(rect.second, 64);
    QCOMPARE(path.second, 64);
    QCOMPARE(rect.first.size(), QSize(8, 8));
    QCOMPARE(rect.first.topLeft(), p.at(10 + by.x(), 10 + by.y()));
    const QString file = m_fx.dir.filePath(QStringLiteral("squares.pvg"));
    QVERIFY(p.model->SaveDocument(file));
    const QImage runtime = RuntimePaint(file, QSize(by.x() + 60, by.y() + 30));
    QCOMPARE(box(runtime, 0xC00000).second, 64);
    QCOMPARE(box(runtime, 0x0000C0).second, 64);
}

// Two overlapping outlines of one path drawn the same way round: filled
// where they overlap by the file's nonzero rule, a hole where it says
// evenodd; kept so through a save into the runtime.
void tst_SvgImportDesigner::windingRuleKept()
{
    PageWindow p(m_fx);
    const QString svg = m_fx.dir.filePath(QStringLiteral("rules.svg"));
    Write(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
               "<path d=\"M10 10h60v60h-60z M40 40h50v50h-50z\" fill=\"#3060c0\"/>"
               "<path fill-rule=\"evenodd\" d=\"M110 10h60v60h-60z M140 40h50v50h-50z\" fill=\"#3060c0\"/></svg>");
    m_fx.chosenFile = svg;
    QVERIFY(Choose(p.w, QStringLiteral("Import Svg...")));
    QCOMPARE(p.page->count(), 1ul);
    const QPoint by = PlacedBy(p.page, 0, svg);
    p.view->Redraw();
    const QImage shot = p.grab();
    auto shows = [&](int x, int y) { const QPoint s = p.at(x + by.x(), y + by.y()); return shot.pixel(s) & 0xFFFFFF; };
    QCOMPARE(shows(55, 55), QRgb(0x3060C0));
    QCOMPARE(shows(155, 55), QRgb(0xFFFFFF));
    QCOMPARE(shows(20, 20), QRgb(0x3060C0));
    QCOMPARE(shows(180, 80), QRgb(0x3060C0));
    const QString file = m_fx.dir.filePath(QStringLiteral("rules.pvg"));
    QVERIFY(p.model->SaveDocument(file));
    const QImage runtime = RuntimePaint(file, QSize(by.x() + 200, by.y() + 100));
    QCOMPARE(runtime.pixel(55 + by.x(), 55 + by.y()) & 0xFFFFFF, QRgb(0x3060C0));
    QCOMPARE(runtime.pixel(155 + by.x(), 55 + by.y()) & 0xFFFFFF, QRgb(0xFFFFFF));
}

// What an import leaves out is said once, in one message naming the file,
// and the rest of the drawing comes in.
void tst_SvgImportDesigner::leftOutSaidOnce_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("said");
    QTest::newRow("style sheet and class")
        << QByteArray("<defs><style>.ink{color:#232629}</style></defs><path class=\"ink\" d=\"M2 2h20v20h-20z\" fill=\"currentColor\"/>")
        << QStringList{QStringLiteral("style sheets")};
    QTest::newRow("mask, filter and clip path")
        << QByteArray("<defs><mask id=\"m\"><rect width=\"9\" height=\"9\" fill=\"#fff\"/></mask>"
                      "<filter id=\"f\"><feGaussianBlur stdDeviation=\"2\"/></filter>"
                      "<clipPath id=\"c\"><rect width=\"5\" height=\"5\"/></clipPath></defs>"
                      "<g clip-path=\"url(#c)\"><rect width=\"20\" height=\"20\"/><rect x=\"30\" width=\"20\" height=\"20\"/></g>"
                      "<rect y=\"30\" width=\"20\" height=\"20\" mask=\"url(#m)\" filter=\"url(#f)\"/>")
        << QStringList{QStringLiteral("masks"), QStringLiteral("filters"), QStringLiteral("clip paths")};
    QTest::newRow("properties and elements not read")
        << QByteArray("<rect width=\"20\" height=\"20\" style=\"fill:#102030;mix-blend-mode:multiply;shape-rendering:crispEdges\" "
                      "visibility=\"hidden\"/><foreignObject width=\"9\" height=\"9\"/>")
        << QStringList{QStringLiteral("the property mix-blend-mode"), QStringLiteral("the property visibility"),
                       QStringLiteral("the element <foreignObject>")};
    QTest::newRow("pattern fill") << QByteArray("<defs><pattern id=\"p\" width=\"4\" height=\"4\"><rect width=\"2\" height=\"2\"/></pattern></defs>"
                                                "<rect width=\"20\" height=\"20\" fill=\"url(#p)\"/><rect x=\"30\" width=\"9\" height=\"9\"/>")
                                  << QStringList{QStringLiteral("pattern fills")};
    QTest::newRow("pictures refused, what and why")
        << QByteArray("<image width=\"9\" height=\"9\" xlink:href=\"big.png\"/><image width=\"9\" height=\"9\" xlink:href=\"../x.png\"/>"
                      "<image width=\"9\" height=\"9\" xlink:href=\"none.png\"/><rect width=\"20\" height=\"20\"/>")
        << QStringList{QStringLiteral("the picture big.png (larger than 64 MB)"),
                       QStringLiteral("the picture ../x.png (outside the drawing's folder)"),
                       QStringLiteral("the picture none.png (not found)")};
}

void tst_SvgImportDesigner::leftOutSaidOnce()
{
    QFETCH(QByteArray, body);
    QFETCH(QStringList, said);
    PageWindow p(m_fx);
    QTemporaryDir folder;
    // A picture file of 65 MB that holds nothing.
    {
        QFile big(folder.filePath(QStringLiteral("big.png")));
        QVERIFY(big.open(QIODevice::WriteOnly));
        QVERIFY(big.resize(qint64(65) << 20));
    }
    const QString svg = folder.filePath(QStringLiteral("drawing.svg"));
    Write(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" "
               "height=\"60\">" + body + "</svg>");
    m_fx.chosenFile = svg;
    QVERIFY(Choose(p.w, QStringLiteral("Import Svg...")));
    QCOMPARE(p.page->count(), 1ul);
    QCOMPARE(m_fx.messages.size(), 1);
    const QString message = m_fx.messages.first();
    QVERIFY2(message.contains(QStringLiteral("drawing.svg")), qPrintable(message));
    for (const QString &s : said)
        QVERIFY2(message.contains(s), qPrintable(message));
    // Each is said once.
    for (const QString &s : said)
        QCOMPARE(message.count(s), 1);
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

// A picture named after a pipe beside the drawing: the import does not wait
// for a writer, brings the rest and says why the picture stayed out.
void tst_SvgImportDesigner::pictureFromAPipe()
{
    PageWindow p(m_fx);
    QTemporaryDir folder;
    QVERIFY(::mkfifo(QFile::encodeName(folder.filePath(QStringLiteral("pipe.png"))).constData(), 0600) == 0);
    const QString svg = folder.filePath(QStringLiteral("drawing.svg"));
    Write(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\"100\" "
               "height=\"60\"><image width=\"40\" height=\"40\" xlink:href=\"pipe.png\"/>"
               "<rect x=\"50\" width=\"20\" height=\"20\" fill=\"#00c000\"/></svg>");
    m_fx.chosenFile = svg;
    QVERIFY(Choose(p.w, QStringLiteral("Import Svg...")));
    QCOMPARE(p.page->count(), 1ul);
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY2(m_fx.messages.first().contains(QStringLiteral("the picture pipe.png (not a regular file)")),
             qPrintable(m_fx.messages.first()));
    const QPoint by = PlacedBy(p.page, 0, svg);
    p.view->Redraw();
    const QImage shot = p.grab();
    const QPoint at = p.at(60 + by.x(), 10 + by.y());
    QCOMPARE(shot.pixel(at) & 0xFFFFFF, QRgb(0x00C000));
}

// One text of many spans counts each span against the import's bounds:
// the import ends, brings what the bounds hold and says it was cut.
void tst_SvgImportDesigner::textOfManySpans()
{
    PageWindow p(m_fx);
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"400\" height=\"300\"><text x=\"5\" y=\"20\">";
    svg.reserve(5 << 20);
    for (int i = 0; i < 200000; ++i)
        svg += "<tspan dx=\"1\">ab</tspan>";
    svg += "</text></svg>";
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("spans.svg"));
    Write(m_fx.chosenFile, svg);
    QVERIFY(Choose(p.w, QStringLiteral("Import Svg...")));
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY2(m_fx.messages.first().contains(QStringLiteral("only in part")), qPrintable(m_fx.messages.first()));
    QCOMPARE(p.page->count(), 1ul);
    const CGVDrawShape *group = p.page->GetObj(0);
    QVERIFY(group->GetSubList());
    QVERIFY(group->GetSubList()->count() <= unsigned(SVGPlug::kMaxShapes));
}

void tst_SvgImportDesigner::importsInARowDoNotStack_data()
{
    QTest::addColumn<bool>("background");
    QTest::newRow("empty page") << false;
    QTest::newRow("under a background") << true;
}

// The same icon imported three times in a row: three drawings in sight,
// none over another, each seen in the view; a background under them is no
// obstacle, and the first still lands in the middle.
void tst_SvgImportDesigner::importsInARowDoNotStack()
{
    QFETCH(bool, background);
    PageWindow p(m_fx);
    if (background)
        p.add(3, GVPRect(0, 0, 1000, 800))->SetBkColor(GVPColor(0xF0F0F0));
    const unsigned long first = p.page->count();
    const QString svg = m_fx.dir.filePath(QStringLiteral("icon.svg"));
    Write(svg, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"40\">"
               "<rect width=\"40\" height=\"40\" fill=\"#c02020\"/></svg>");
    m_fx.chosenFile = svg;
    for (int i = 0; i < 3; ++i)
        QVERIFY(Choose(p.w, QStringLiteral("Import Svg...")));
    QVERIFY(m_fx.messages.isEmpty());
    QCOMPARE(p.page->count(), first + 3);
    const QRectF seen = p.view->GetVisibleSceneRect() & QRectF(0, 0, 1000, 800);
    QList<QRect> placed;
    for (unsigned long i = first; i < p.page->count(); ++i) {
        GVPRect r = p.page->GetObj(i)->GetSnapRect();
        r.Justify();
        placed << QRect(QPoint(r.left, r.top), QPoint(r.right - 1, r.bottom - 1));
        QVERIFY2(seen.contains(QRectF(placed.last())), qPrintable(QStringLiteral("%1,%2").arg(r.left).arg(r.top)));
    }
    const QPointF middle = placed.first().center();
    QVERIFY(qAbs(middle.x() - seen.center().x()) <= 1 && qAbs(middle.y() - seen.center().y()) <= 1);
    for (int i = 0; i < placed.size(); ++i)
        for (int j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!placed[i].intersects(placed[j]), qPrintable(QStringLiteral("%1 and %2").arg(i).arg(j)));
    p.view->Redraw();
    const QImage shot = p.grab();
    for (const QRect &r : qAsConst(placed)) {
        const QPoint c = p.at(r.center().x(), r.center().y());
        QCOMPARE(shot.pixel(c) & 0xFFFFFF, QRgb(0xC02020));
    }
}

QTEST_MAIN(tst_SvgImportDesigner)
#include "tst_svgimportdesigner.moc"
