// What real drawings hold and the SVG import once lost: thin lines, places
// off the whole unit, stroke opacity apart from fill opacity, line ends and
// corners, gradients, the import's message and the size of a drawing
// without a view box. Each drawing is brought in through File > Import
// Svg... on a real page window and the view is compared with rsvg-convert's
// picture of the same file by ink masks and colour; where the page file must
// keep what is painted, the page saved is painted again by the runtime.
#include "tests/Panelwright/app/filecommands.h"
#include "tests/Panelwright/app/pagewindow.h"
#include "tests/Panelwright/editor/rsvgpicture.h"

#include "kernel/io/svgplug.h"
#include "kernel/items/gvglobal.h"

class tst_SvgFidelity : public QObject
{
    Q_OBJECT
    ProjectFixture m_fx;

private slots:
    void initTestCase();
    void init();
    void thinStrokes_data();
    void thinStrokes();
    void placesRounded_data();
    void placesRounded();
    void strokeAndFillOpacity_data();
    void strokeAndFillOpacity();
    void lineEndsAndCorners_data();
    void lineEndsAndCorners();
    void gradients_data();
    void gradients();
    void textsPlacedAreNotTold();
    void messageNamesWhatIsSeen_data();
    void messageNamesWhatIsSeen();
    void sizeWithoutViewBox_data();
    void sizeWithoutViewBox();
    void variedDrawings();
};

namespace {

// A drawing of w x h page units: its pixels are 0.8 units, and its view box
// makes a unit of its own one page unit.
QByteArray Doc(const QByteArray &body, int w = 200, int h = 160)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" width=\""
        + QByteArray::number(w / 0.8) + "px\" height=\"" + QByteArray::number(h / 0.8) + "px\" viewBox=\"0 0 "
        + QByteArray::number(w) + " " + QByteArray::number(h) + "\">" + body + "</svg>";
}

bool HaveRsvg()
{
    return !QStandardPaths::findExecutable(QStringLiteral("rsvg-convert")).isEmpty();
}

// One drawing through the menu: what the view shows against rsvg-convert,
// what the runtime paints of the page saved, and the message said.
struct Imported
{
    Agreement seen;
    Agreement saved;
    QString message;
    QRectF canvas;
    bool ok = false;
};

Imported ImportThroughMenu(ProjectFixture &fx, const QByteArray &svg, const QSize &rsvgSize = QSize(),
                           const QString &dumpName = QString())
{
    Imported r;
    PageWindow p(fx);
    fx.messages.clear();
    const QString file = fx.dir.filePath(QStringLiteral("drawing.svg"));
    Write(file, svg);
    const QImage want = Rsvg(file, fx.dir.filePath(QStringLiteral("drawing.png")), rsvgSize);
    if (want.isNull())
        return r;
    fx.chosenFile = file;
    if (!Choose(p.w, QStringLiteral("Import Svg...")) || p.page->count() != 1)
        return r;
    r.message = fx.messages.join(QLatin1Char('\n'));
    // Where the drawing's own sheet stands on the page.
    {
        CGVPage scratch;
        scratch.SetSize(p.page->GetSize());
        SVGImportPlugin plugin;
        plugin.targetPage = &scratch;
        if (!plugin.loadFile(file, 0, 0) || !scratch.count())
            return r;
        r.canvas = plugin.canvas;
        const GVPRect a = p.page->GetObj(0)->GetSnapRect(), b = scratch.GetObj(0)->GetSnapRect();
        const QPoint by(a.left - b.left, a.top - b.top);
        p.view->Redraw();
        const QImage shot = p.grab().convertToFormat(QImage::Format_RGB32);
        r.seen = Compare(shot, want, [&](int x, int y) { return p.at(x + by.x(), y + by.y()); });
        if (qEnvironmentVariableIsSet("GV_SVG_DUMP") && !dumpName.isEmpty()) {
            const QString base = QString::fromLocal8Bit(qgetenv("GV_SVG_DUMP")) + dumpName;
            shot.copy(QRect(p.at(by.x(), by.y()), want.size())).save(base + QStringLiteral("-view.png"));
            want.save(base + QStringLiteral("-rsvg.png"));
        }
        const QString page = fx.dir.filePath(QStringLiteral("drawing.pvg"));
        if (!p.model->SaveDocument(page))
            return r;
        const QSize size(by.x() + want.width(), by.y() + want.height());
        const QImage runtime = RuntimePaint(page, size);
        r.saved = Compare(runtime, want, [&](int x, int y) { return QPoint(x + by.x(), y + by.y()); });
        if (qEnvironmentVariableIsSet("GV_SVG_DUMP") && !dumpName.isEmpty())
            runtime.copy(QRect(by, want.size())).save(QString::fromLocal8Bit(qgetenv("GV_SVG_DUMP")) + dumpName + QStringLiteral("-runtime.png"));
    }
    r.ok = true;
    return r;
}

QString Describe(const Agreement &a)
{
    return QStringLiteral("IoU %1, colour %2, coverage %3").arg(a.iou, 0, 'f', 3).arg(a.colour, 0, 'f', 1).arg(a.coverage, 0, 'f', 2);
}

const QByteArray kStar = "M100 10 L121 75 L190 75 L134 115 L155 150 L100 128 L45 150 L66 115 L10 75 L79 75 Z";

} // namespace

void tst_SvgFidelity::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    if (!HaveRsvg()) {
        if (qgetenv("CI") == "true")
            QFAIL("rsvg-convert (librsvg2-bin) is missing");
        QSKIP("rsvg-convert is missing");
    }
}

void tst_SvgFidelity::init()
{
    m_fx.reset();
    m_fx.chosenFile.clear();
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    CGVDrawShape::SetShowNames(false);
}

// Lines thinner than a page unit come in as the kernel's thinnest line, not
// as nothing; a px of a width is the drawing's own unit.
void tst_SvgFidelity::thinStrokes_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<double>("minIou");
    for (const char *width : {"0.5", "0.9", "0.99", "1.2"})
        QTest::newRow(QByteArray("star at ") + width)
            << Doc("<path d=\"" + kStar + "\" fill=\"none\" stroke=\"#000\" stroke-width=\"" + width + "\"/>") << 0.3;
    // 16 pixels drawn as 12.8 units: a line of one pixel is 0.8 units.
    QTest::newRow("icon line of 1px")
        << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"160px\" height=\"160px\" viewBox=\"0 0 160 160\">"
                      "<path d=\"M20 20 L140 20 L140 140 L20 140 Z M20 80 H140\" fill=\"none\" stroke=\"#202020\" "
                      "style=\"stroke-width:1px\"/></svg>")
        << 0.5;
}

void tst_SvgFidelity::thinStrokes()
{
    QFETCH(QByteArray, svg);
    QFETCH(double, minIou);
    const Imported r = ImportThroughMenu(m_fx, svg, QSize(), QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(r.ok);
    QVERIFY2(r.seen.coverage >= 0.5, qPrintable(Describe(r.seen)));
    QVERIFY2(r.seen.iou >= minIou, qPrintable(Describe(r.seen)));
    QVERIFY2(r.saved.iou >= minIou, qPrintable(Describe(r.saved)));
    QVERIFY2(r.message.isEmpty(), qPrintable(r.message));
}

// Shapes off the whole unit stand on the nearest unit, as a viewer's
// anti-aliased edges show them, not on the unit toward zero.
void tst_SvgFidelity::placesRounded_data()
{
    QTest::addColumn<QByteArray>("svg");
    // Edges 0.85 past a unit: a viewer shades the unit before them too
    // faintly to count as ink, so the shape stands from the next unit on.
    QByteArray squares, paths, polygons, circles;
    for (int i = 0; i < 8; ++i) {
        const double left = 8 + i * 22 + 0.85;
        const QByteArray x = QByteArray::number(left), y = QByteArray::number(10.85);
        squares += "<rect x=\"" + x + "\" y=\"" + y + "\" width=\"6\" height=\"6\" fill=\"#1040a0\"/>";
        paths += "<path d=\"M" + x + " " + y + "h6v6h-6z\" fill=\"#a01040\"/>";
        polygons += "<polygon points=\"" + x + "," + y + " " + QByteArray::number(left + 8) + "," + y + " "
            + QByteArray::number(left + 8) + ",18.85 " + x + ",18.85\" fill=\"#10a040\"/>";
        circles += "<circle cx=\"" + QByteArray::number(left + 4) + "\" cy=\"14.85\" r=\"4\" fill=\"#404040\"/>";
    }
    QTest::newRow("squares") << Doc(squares, 200, 40);
    QTest::newRow("paths") << Doc(paths, 200, 40);
    QTest::newRow("polygons") << Doc(polygons, 200, 40);
    QTest::newRow("circles") << Doc(circles, 200, 40);
    QTest::newRow("moved by a fraction") << Doc("<g transform=\"translate(-0.6,0.4)\">" + squares + "</g>", 200, 40);
}

void tst_SvgFidelity::placesRounded()
{
    QFETCH(QByteArray, svg);
    const Imported r = ImportThroughMenu(m_fx, svg, QSize(), QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(r.ok);
    QVERIFY2(r.seen.iou >= 0.85, qPrintable(Describe(r.seen)));
    QVERIFY2(r.saved.iou >= 0.85, qPrintable(Describe(r.saved)));
}

// The line takes stroke-opacity times opacity, the fill fill-opacity times
// opacity.
void tst_SvgFidelity::strokeAndFillOpacity_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::newRow("a ring of a transparent fill")
        << Doc("<circle cx=\"100\" cy=\"80\" r=\"50\" fill=\"#3070d0\" fill-opacity=\"0\" stroke=\"#333\" stroke-width=\"12\"/>");
    QTest::newRow("a dark line round a faint fill")
        << Doc("<rect x=\"30\" y=\"30\" width=\"140\" height=\"100\" fill=\"#3070d0\" fill-opacity=\"0.5\" stroke=\"#333\" "
               "stroke-width=\"10\"/>");
    QTest::newRow("a faint line")
        << Doc("<path d=\"M20 20 L180 140 M20 140 L180 20\" fill=\"none\" stroke=\"#000\" stroke-width=\"14\" "
               "stroke-opacity=\"0.3\"/>");
    QTest::newRow("a faint line round a full fill")
        << Doc("<rect x=\"30\" y=\"30\" width=\"140\" height=\"100\" fill=\"#d07030\" stroke=\"#000\" stroke-width=\"12\" "
               "style=\"stroke-opacity:0.4\"/>");
    QTest::newRow("both under the element's opacity")
        << Doc("<rect x=\"30\" y=\"30\" width=\"140\" height=\"100\" fill=\"#3070d0\" stroke=\"#000\" stroke-width=\"12\" "
               "opacity=\"0.5\" fill-opacity=\"0.6\"/>");
}

void tst_SvgFidelity::strokeAndFillOpacity()
{
    QFETCH(QByteArray, svg);
    const Imported r = ImportThroughMenu(m_fx, svg, QSize(), QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(r.ok);
    QVERIFY2(r.seen.iou >= 0.9 && r.seen.colour <= 12, qPrintable(Describe(r.seen)));
    // The Linux runtime strokes a rectangle's edge with its fill and again as
    // its outline, so a see-through line comes out somewhat darker there.
    QVERIFY2(r.saved.iou >= 0.9 && r.saved.colour <= 24, qPrintable(Describe(r.saved)));
}

// Wide lines end and turn as the drawing says, butt and mitred where it says
// nothing; the page saved keeps them.
void tst_SvgFidelity::lineEndsAndCorners_data()
{
    QTest::addColumn<QByteArray>("svg");
    const QByteArray zigzag = "d=\"M30 130 L70 40 L110 130 L150 40\" fill=\"none\" stroke=\"#202020\" stroke-width=\"18\"";
    QTest::newRow("defaults: butt and miter") << Doc("<path " + zigzag + "/>");
    QTest::newRow("round caps and joins") << Doc("<path " + zigzag + " stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
    QTest::newRow("square caps, bevelled joins")
        << Doc("<path " + zigzag + " style=\"stroke-linecap:square;stroke-linejoin:bevel\"/>");
    QTest::newRow("butt lines")
        << Doc("<line x1=\"40\" y1=\"40\" x2=\"160\" y2=\"40\" stroke=\"#202020\" stroke-width=\"24\"/>"
               "<polyline points=\"40,90 100,140 160,90\" fill=\"none\" stroke=\"#202020\" stroke-width=\"16\"/>");
}

void tst_SvgFidelity::lineEndsAndCorners()
{
    QFETCH(QByteArray, svg);
    const Imported r = ImportThroughMenu(m_fx, svg, QSize(), QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(r.ok);
    QVERIFY2(r.seen.iou >= 0.95, qPrintable(Describe(r.seen)));
    QVERIFY2(r.saved.iou >= 0.95, qPrintable(Describe(r.saved)));
}

// Two-stop gradients keep their direction, their centre and their colours;
// one the kernel's fill cannot hold is drawn simplified and the message
// says so.
void tst_SvgFidelity::gradients_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<double>("maxColour");
    QTest::addColumn<QString>("said");
    const QByteArray box = "<rect x=\"20\" y=\"20\" width=\"160\" height=\"120\" fill=\"url(#g)\"/>";
    const QByteArray stops = "<stop offset=\"0\" stop-color=\"#e02020\"/><stop offset=\"1\" stop-color=\"#2020e0\"/>";
    QTest::newRow("across") << Doc("<defs><linearGradient id=\"g\">" + stops + "</linearGradient></defs>" + box) << 8.0
                            << QString();
    QTest::newRow("at 30 degrees")
        << Doc("<defs><linearGradient id=\"g\" gradientTransform=\"rotate(30 0.5 0.5)\">" + stops + "</linearGradient></defs>"
               + box)
        << 10.0 << QStringLiteral("gradients padded at both ends (drawn simplified)");
    QTest::newRow("in user space, from inside the box")
        << Doc("<defs><linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" x1=\"60\" y1=\"20\" x2=\"180\" y2=\"20\">"
               + stops + "</linearGradient></defs>" + box)
        << 8.0 << QString();
    // Padded at both ends: the kernel pads one, and the message says so.
    QTest::newRow("in user space, inside both ends, told")
        << Doc("<defs><linearGradient id=\"g\" gradientUnits=\"userSpaceOnUse\" x1=\"60\" y1=\"30\" x2=\"140\" y2=\"130\">"
               + stops + "</linearGradient></defs>" + box)
        << 24.0 << QStringLiteral("gradients padded at both ends (drawn simplified)");
    QTest::newRow("radial off the centre")
        << Doc("<defs><radialGradient id=\"g\" cx=\"0.2\" cy=\"0.2\" r=\"0.8\">" + stops + "</radialGradient></defs>"
               "<rect x=\"20\" y=\"20\" width=\"140\" height=\"140\" fill=\"url(#g)\"/>", 200, 180)
        << 10.0 << QString();
    QTest::newRow("four stops, simplified and told")
        << Doc("<defs><linearGradient id=\"g\"><stop offset=\"0\" stop-color=\"#e02020\"/><stop offset=\"0.33\" "
               "stop-color=\"#20c020\"/><stop offset=\"0.66\" stop-color=\"#2020e0\"/><stop offset=\"1\" "
               "stop-color=\"#e0e020\"/></linearGradient></defs>" + box)
        << 441.0 << QStringLiteral("gradients of more than two colours");
}

void tst_SvgFidelity::gradients()
{
    QFETCH(QByteArray, svg);
    QFETCH(double, maxColour);
    QFETCH(QString, said);
    const Imported r = ImportThroughMenu(m_fx, svg, QSize(), QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(r.ok);
    QVERIFY2(r.seen.iou >= 0.95 && r.seen.colour <= maxColour, qPrintable(Describe(r.seen)));
    QVERIFY2(r.saved.iou >= 0.95 && r.saved.colour <= maxColour, qPrintable(Describe(r.saved)));
    if (said.isEmpty())
        QVERIFY2(r.message.isEmpty(), qPrintable(r.message));
    else
        QVERIFY2(r.message.contains(said), qPrintable(r.message));
}

// Texts that are placed are not told as placed beyond the page's range.
void tst_SvgFidelity::textsPlacedAreNotTold()
{
    const Imported r = ImportThroughMenu(
        m_fx, Doc("<text x=\"20\" y=\"60\" font-size=\"30\" fill=\"#202020\">Level</text>"
                  "<rect x=\"20\" y=\"90\" width=\"160\" height=\"40\" fill=\"#2060c0\"/>"));
    QVERIFY(r.ok);
    QVERIFY2(!r.message.contains(QStringLiteral("beyond")), qPrintable(r.message));
    QVERIFY2(r.message.isEmpty(), qPrintable(r.message));
}

// The message names what the import left out or changed that the picture
// shows, and nothing that changes nothing.
void tst_SvgFidelity::messageNamesWhatIsSeen_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<QStringList>("said");
    QTest::addColumn<QStringList>("unsaid");
    // As drawing programs write the style of every path.
    QTest::newRow("text properties on a path")
        << Doc("<path d=\"M20 20h160v120h-160z\" style=\"fill:#2060c0;font-size:12px;line-height:1.25;"
               "font-family:sans-serif;letter-spacing:0px;word-spacing:0px;writing-mode:lr-tb\"/>")
        << QStringList() << QStringList{QStringLiteral("letter-spacing"), QStringLiteral("word-spacing"), QStringLiteral("writing-mode")};
    QTest::newRow("spacing and writing mode that change nothing on a text")
        << Doc("<text x=\"20\" y=\"60\" style=\"font-size:30px;letter-spacing:0px;word-spacing:0;writing-mode:horizontal-tb\">"
               "Pump</text>")
        << QStringList() << QStringList{QStringLiteral("letter-spacing"), QStringLiteral("word-spacing"), QStringLiteral("writing-mode")};
    QTest::newRow("spacing that is seen")
        << Doc("<text x=\"20\" y=\"60\" style=\"font-size:30px;letter-spacing:6px\">Pump</text>")
        << QStringList{QStringLiteral("letter-spacing")} << QStringList();
    QTest::newRow("dashed lines drawn solid")
        << Doc("<path d=\"M20 80H180\" stroke=\"#000\" stroke-width=\"6\" stroke-dasharray=\"12 6\"/>")
        << QStringList{QStringLiteral("dashes")} << QStringList();
    QTest::newRow("a line width the import does not read")
        << Doc("<path d=\"M20 80H180\" stroke=\"#000\" stroke-width=\"2%\"/>")
        << QStringList{QStringLiteral("line widths")} << QStringList();
}

void tst_SvgFidelity::messageNamesWhatIsSeen()
{
    QFETCH(QByteArray, svg);
    QFETCH(QStringList, said);
    QFETCH(QStringList, unsaid);
    const Imported r = ImportThroughMenu(m_fx, svg);
    QVERIFY(r.ok);
    if (said.isEmpty())
        QVERIFY2(r.message.isEmpty(), qPrintable(r.message));
    for (const QString &s : said)
        QVERIFY2(r.message.contains(s), qPrintable(r.message));
    for (const QString &s : unsaid)
        QVERIFY2(!r.message.contains(s), qPrintable(r.message));
}

// A drawing sized in a unit without a view box fills its sheet as the same
// drawing with one does, and as rsvg-convert draws it at the sheet's size.
void tst_SvgFidelity::sizeWithoutViewBox_data()
{
    QTest::addColumn<QByteArray>("size");
    QTest::addColumn<QByteArray>("box");
    QTest::newRow("pixels") << QByteArray("width=\"250px\" height=\"150px\"") << QByteArray("0 0 250 150");
    QTest::newRow("points") << QByteArray("width=\"180pt\" height=\"108pt\"") << QByteArray("0 0 240 144");
    QTest::newRow("millimetres") << QByteArray("width=\"60mm\" height=\"40mm\"") << QByteArray("0 0 226.77165 151.1811");
}

void tst_SvgFidelity::sizeWithoutViewBox()
{
    QFETCH(QByteArray, size);
    QFETCH(QByteArray, box);
    const QByteArray body = "<rect x=\"10\" y=\"10\" width=\"100\" height=\"60\" fill=\"#c03020\"/>"
                            "<circle cx=\"170\" cy=\"80\" r=\"50\" fill=\"#2050c0\"/>";
    const QByteArray head = "<svg xmlns=\"http://www.w3.org/2000/svg\" ";
    // Without and with the view box of the same size: one sheet, one place.
    QRectF canvas;
    {
        SVGImportPlugin plain, boxed;
        CGVPage a, b;
        a.SetSize(GVPSize(4000, 4000));
        b.SetSize(GVPSize(4000, 4000));
        plain.targetPage = &a;
        boxed.targetPage = &b;
        QTemporaryDir dir;
        Write(dir.filePath(QStringLiteral("a.svg")), head + size + ">" + body + "</svg>");
        Write(dir.filePath(QStringLiteral("b.svg")), head + size + " viewBox=\"" + box + "\">" + body + "</svg>");
        QVERIFY(plain.loadFile(dir.filePath(QStringLiteral("a.svg")), 0, 0));
        QVERIFY(boxed.loadFile(dir.filePath(QStringLiteral("b.svg")), 0, 0));
        QCOMPARE(plain.canvas, boxed.canvas);
        QCOMPARE(a.GetObj(0)->GetSubList()->GetObj(0)->GetSnapRect(), b.GetObj(0)->GetSubList()->GetObj(0)->GetSnapRect());
        QCOMPARE(a.GetObj(0)->GetSubList()->GetObj(1)->GetSnapRect(), b.GetObj(0)->GetSubList()->GetObj(1)->GetSnapRect());
        canvas = plain.canvas;
    }
    // rsvg-convert drawing the file onto the import's sheet.
    const QSize sheet(qRound(canvas.width()), qRound(canvas.height()));
    const Imported r = ImportThroughMenu(m_fx, head + size + ">" + body + "</svg>", sheet,
                                         QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(r.ok);
    QVERIFY2(r.seen.iou >= 0.95 && r.seen.colour <= 12, qPrintable(Describe(r.seen)));
    QVERIFY2(r.saved.iou >= 0.95, qPrintable(Describe(r.saved)));
}

// A batch of drawings of this program's own, each mixing what symbols
// hold (thin and wide lines, fractional places, opacities, line ends,
// gradients): most come in faithful, and none comes in nearly empty
// unless the message names what was left out.
void tst_SvgFidelity::variedDrawings()
{
    const QByteArray widths[] = {"0.4", "0.8", "1", "1.6", "3", "7"};
    const QByteArray caps[] = {"butt", "round", "square"};
    const QByteArray joins[] = {"miter", "round", "bevel"};
    const QByteArray colours[] = {"#202020", "#c03020", "#2050c0", "#30a050"};
    int tried = 0, faithful = 0;
    QStringList empty, misses;
    for (int i = 0; i < 36; ++i) {
        const double dx = (i % 5) * 0.23 + 0.1, dy = (i % 7) * 0.17;
        const QByteArray w = widths[i % 6], cap = caps[i % 3], join = joins[(i / 3) % 3];
        const QByteArray ink = colours[i % 4], other = colours[(i + 1) % 4];
        QByteArray body = "<defs><linearGradient id=\"lg\" gradientTransform=\"rotate(" + QByteArray::number(i * 10)
            + " 0.5 0.5)\"><stop offset=\"0\" stop-color=\"" + ink + "\"/><stop offset=\"1\" stop-color=\"#f0f0f0\"/>"
            "</linearGradient><radialGradient id=\"rg\" cx=\"" + QByteArray::number(0.3 + (i % 4) * 0.1)
            + "\" cy=\"0.4\" r=\"0.6\"><stop offset=\"0\" stop-color=\"#ffffff\"/><stop offset=\"1\" stop-color=\""
            + other + "\"/></radialGradient></defs>";
        body += "<g transform=\"translate(" + QByteArray::number(dx) + "," + QByteArray::number(dy) + ")\">";
        const QByteArray stroke = " stroke=\"" + ink + "\" stroke-width=\"" + w + "\" stroke-linecap=\"" + cap
            + "\" stroke-linejoin=\"" + join + "\"";
        switch (i % 4) {
        case 0: // a pump: a ring, a body and pipes
            body += "<circle cx=\"70.5\" cy=\"80.5\" r=\"40.3\" fill=\"url(#rg)\"" + stroke + "/>"
                    "<path d=\"M110.7 80.5 H180.2 M20 80.5 H30.2\" fill=\"none\"" + stroke + "/>";
            break;
        case 1: // a tank: a gradient body, level marks and a faint frame
            body += "<rect x=\"40.6\" y=\"20.4\" width=\"120.3\" height=\"120.6\" rx=\"8\" fill=\"url(#lg)\"" + stroke + "/>"
                    "<path d=\"M50 50.5h20 M50 80.5h20 M50 110.5h20\" fill=\"none\"" + stroke + "/>"
                    "<rect x=\"30.5\" y=\"10.5\" width=\"140\" height=\"140\" fill=\"none\" stroke=\"#000\" "
                    "stroke-width=\"4\" stroke-opacity=\"0.35\"/>";
            break;
        case 2: // a valve: two triangles and a stem, half-transparent fill
            body += "<path d=\"M30.3 40.7 L100.2 80.4 L30.3 120.1 Z M170.6 40.7 L100.2 80.4 L170.6 120.1 Z\" fill=\""
                    + other + "\" fill-opacity=\"0.5\"" + stroke + "/>"
                    "<polyline points=\"100.2,80.4 100.2,20.6 80.4,20.6 120.3,20.6\" fill=\"none\"" + stroke + "/>";
            break;
        default: // a lamp: a star of thin lines in a ring
            body += "<path d=\"" + kStar + "\" fill=\"none\"" + stroke + "/>"
                    "<ellipse cx=\"100.5\" cy=\"80.5\" rx=\"90.2\" ry=\"75.3\" fill=\"" + other
                    + "\" fill-opacity=\"0\" stroke=\"" + other + "\" stroke-width=\"5\"/>";
            break;
        }
        body += "</g>";
        const Imported r = ImportThroughMenu(m_fx, Doc(body), QSize(), QStringLiteral("varied-%1").arg(i));
        QVERIFY2(r.ok, qPrintable(QString::number(i)));
        ++tried;
        if (r.seen.iou >= 0.9 && r.seen.colour <= 24)
            ++faithful;
        else
            misses << QStringLiteral("%1 (%2)").arg(i).arg(Describe(r.seen));
        if (r.seen.coverage < 0.1 && r.message.isEmpty())
            empty << QString::number(i);
    }
    qInfo("varied drawings: %d of %d faithful", faithful, tried);
    for (const QString &m : qAsConst(misses))
        qInfo("  %s", qPrintable(m));
    QVERIFY2(empty.isEmpty(), qPrintable(empty.join(QLatin1String(", "))));
    QVERIFY2(faithful * 10 >= tried * 7, qPrintable(QStringLiteral("%1 of %2").arg(faithful).arg(tried)));
}

QTEST_MAIN(tst_SvgFidelity)
#include "tst_svgfidelity.moc"
