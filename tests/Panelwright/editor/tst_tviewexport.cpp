// The page editor's exports and imports as a user gives them: the main
// window's File commands on a real page window, the file dialogs and the DXF
// dialog answered through the dialog runner, the files judged by their
// peers (xmllint, rsvg-convert, ezdxf) and by the symbol and page readers.
#include "tests/Panelwright/app/filecommands.h"
#include "tests/Panelwright/app/pagewindow.h"

#include "Panelwright/dialogs/chmiexportdlg.h"
#include "Panelwright/dialogs/chmiexporthtmldlg.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/io/createdxf.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/items/gvglobal.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/items/gvpropids.h"
#include "tests/peerrequired.h"

#include <QtCore/QDirIterator>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

#include <cmath>

class tst_TViewExport : public QObject
{
    Q_OBJECT
    ProjectFixture m_fx;
    // Captions of the file dialogs run, in order.
    QStringList m_captions;
    QStringList m_filters;
    // The DXF dialog's answer: accepted with these, or cancelled.
    bool m_dxfAccept = true;
    QString m_dxfFolder;
    QString m_dxfName;
    int m_dxfWidth = 1040;
    int m_dxfHeight = 740;
    // The folder the HTML export dialog is given.
    QString m_htmlFolder;

private slots:
    void initTestCase();
    void init();
    void commandsAreBuilt();
    void withoutPageNothingHappens_data();
    void withoutPageNothingHappens();
    void cancelledDialogsChangeNothing_data();
    void cancelledDialogsChangeNothing();
    void svgExportValidAndRendered();
    void svgWriteFailureIsReported();
    void svgMatchesThePicture();
    void svgShowsWidgetsAsPainted();
    void thermometerStaysInItsRectangle();
    void pdfIsThePageOnOneSheet_data();
    void pdfIsThePageOnOneSheet();
    void exportsLeaveOutNameTags_data();
    void exportsLeaveOutNameTags();
    void richTextDrawsFormatted();
    void imageExport_data();
    void imageExport();
    void dxfLinesFollowTheMapping();
    void dxfOverReadOnlyFile();
    void dxfSizes_data();
    void dxfSizes();
    void symbolFileReadsBack();
    void symbolFileWithoutMarksOrFolder();
    void svgImportReachesTheRuntime();
    void svgIconLandsInSight_data();
    void svgIconLandsInSight();
    void svgImportFailuresAreReported_data();
    void svgImportFailuresAreReported();
    void svgImportInPartIsReported();
};

namespace {

// A filled rectangle of type 3 and colour 0x00RRGGBB.
CGVDrawShape *AddFilled(PageWindow &p, const GVPRect &r, quint32 fill)
{
    CGVDrawShape *shape = p.add(3, r);
    shape->SetBkColor(GVPColor(fill));
    shape->SetBrushType(1);
    shape->SetLineColor(GVPColor(fill));
    p.view->Redraw();
    return shape;
}

// An open polyline through the points.
CGVDrawShape *AddPolyline(PageWindow &p, const QVector<QPoint> &points)
{
    auto *path = static_cast<CGVPathShape *>(PVDraw()->MakeNewObject(100, 9, p.page, p.model));
    YPLXPolygon poly(quint16(points.size()));
    for (int i = 0; i < points.size(); ++i)
        poly.Insert(quint16(i), GVPPoint(points[i].x(), points[i].y()), XPOLY_NORMAL);
    YPLXPolyPolygon outlines;
    outlines.Insert(poly);
    path->NbcSetPathPoly(outlines);
    path->SetModel(p.model);
    p.page->InsertObject(path, 0xFFFF);
    p.view->Redraw();
    return path;
}

// Every page window closed without questions.
void CloseAll(PageWindow &p)
{
    for (QMdiSubWindow *window : p.w.MdiArea()->subWindowList()) {
        if (auto *child = qobject_cast<MdiChild *>(window))
            child->GetView()->GetModel()->SetChanged(0);
    }
    p.w.MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_VERIFY(!p.w.activeMdiChild());
}

bool Near(double a, double b)
{
    return std::fabs(a - b) < 1e-6;
}

QRgb Rgb(const QImage &image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFF;
}

// Pixels whose red, green or blue differ by more than the tolerance.
int Differing(const QImage &a, const QImage &b, int tolerance)
{
    if (a.size() != b.size())
        return a.width() * a.height() + 1;
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int j = 0; j < x.height(); ++j) {
        for (int i = 0; i < x.width(); ++i) {
            const QRgb p = x.pixel(i, j), q = y.pixel(i, j);
            if (qAbs(qRed(p) - qRed(q)) > tolerance || qAbs(qGreen(p) - qGreen(q)) > tolerance
                || qAbs(qBlue(p) - qBlue(q)) > tolerance)
                ++n;
        }
    }
    return n;
}

// Pixels of the name tags' red within the rectangle.
int TagPixels(const QImage &image, const QRect &area)
{
    int n = 0;
    for (int j = area.top(); j <= area.bottom(); ++j) {
        for (int i = area.left(); i <= area.right(); ++i) {
            const QRgb p = image.pixel(i, j);
            if (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80)
                ++n;
        }
    }
    return n;
}

// The ink of a text colour (dark blue-grey) within the rectangle.
QRect Ink(const QImage &image, const QRect &area)
{
    QRect ink;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 160)
                ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

} // namespace

void tst_TViewExport::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    // File dialogs and the DXF dialog answered as a user would, captions kept.
    SetHMIDialogHook([this](QDialog &dialog) {
        m_fx.shown << QLatin1String(dialog.metaObject()->className());
        if (auto *files = qobject_cast<QFileDialog *>(&dialog)) {
            m_captions << files->windowTitle();
            m_filters << files->nameFilters().join(QLatin1Char(';'));
            if (m_fx.chosenFile.isEmpty())
                return int(QDialog::Rejected);
            files->selectFile(m_fx.chosenFile);
            return int(QDialog::Accepted);
        }
        if (auto *dxf = qobject_cast<CHMIExportDlg *>(&dialog)) {
            if (!m_dxfAccept) {
                dxf->findChild<QPushButton *>(QStringLiteral("btnCancel"))->click();
                return dxf->result();
            }
            dxf->findChild<QLineEdit *>(QStringLiteral("projName"))->setText(m_dxfName);
            dxf->findChild<QLineEdit *>(QStringLiteral("txtPath"))->setText(m_dxfFolder);
            dxf->findChild<QSpinBox *>(QStringLiteral("spinNewW"))->setValue(m_dxfWidth);
            dxf->findChild<QSpinBox *>(QStringLiteral("spinNewH"))->setValue(m_dxfHeight);
            dxf->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
            return dxf->result();
        }
        if (auto *html = qobject_cast<CHMIExportHtmlDlg *>(&dialog)) {
            html->editPath->setText(m_htmlFolder);
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    });
}

void tst_TViewExport::init()
{
    m_fx.messages.clear();
    m_fx.shown.clear();
    m_fx.chosenFile.clear();
    m_captions.clear();
    m_filters.clear();
    m_dxfAccept = true;
    m_dxfFolder = m_fx.dir.path();
    m_dxfName = QStringLiteral("page.dxf");
    m_dxfWidth = 1040;
    m_dxfHeight = 740;
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    CGVDrawShape::SetShowNames(false);
}

// The five commands are connected: none waits for its operation any more;
// the exports and the symbol file are always on, the SVG import and the
// picture export follow the page window.
void tst_TViewExport::commandsAreBuilt()
{
    PageWindow p(m_fx);
    const QStringList texts = {QStringLiteral("Save metafile..."), QStringLiteral("Import Svg..."),
                               QStringLiteral("Export as SVG..."), QStringLiteral("Export as image..."),
                               QStringLiteral("Export as DXF...")};
    for (const QString &text : texts) {
        QAction *action = p.w.Command(text);
        QVERIFY2(action, qPrintable(text));
        QVERIFY2(!p.w.PendingCommands().contains(action), qPrintable(text));
        QVERIFY2(action->isEnabled(), qPrintable(text));
    }
    CloseAll(p);
    QVERIFY(!p.w.activeMdiChild());
    QVERIFY(!p.w.Command(QStringLiteral("Import Svg..."))->isEnabled());
    QVERIFY(!p.w.Command(QStringLiteral("Export as image..."))->isEnabled());
    QVERIFY(p.w.Command(QStringLiteral("Export as SVG..."))->isEnabled());
    QVERIFY(p.w.Command(QStringLiteral("Export as DXF..."))->isEnabled());
    QVERIFY(p.w.Command(QStringLiteral("Save metafile..."))->isEnabled());
}

void tst_TViewExport::withoutPageNothingHappens_data()
{
    QTest::addColumn<QString>("command");
    for (const char *c : {"Save metafile...", "Open metafile...", "Export as SVG...", "Export as DXF..."})
        QTest::newRow(c) << QString::fromLatin1(c);
}

// An always-enabled command without a page window asks nothing, writes nothing.
void tst_TViewExport::withoutPageNothingHappens()
{
    QFETCH(QString, command);
    PageWindow p(m_fx);
    CloseAll(p);
    QVERIFY(!p.w.activeMdiChild());
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("nopage.out"));
    QVERIFY(Choose(p.w, command));
    QVERIFY(m_fx.shown.isEmpty());
    QVERIFY(m_fx.messages.isEmpty());
    QVERIFY(!QFileInfo::exists(m_fx.chosenFile));
    QVERIFY(!QFileInfo::exists(m_fx.dir.filePath(QStringLiteral("page.dxf"))));
}

void tst_TViewExport::cancelledDialogsChangeNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("filter");
    QTest::newRow("svg") << "Export as SVG..." << "QFileDialog" << "Export To SVG" << "SVG File(*.svg)";
    QTest::newRow("image") << "Export as image..." << "QFileDialog" << "Export To Image" << "Image File(*.png)";
    QTest::newRow("symbol") << "Save metafile..." << "QFileDialog" << "Save Symbol File" << "Symbol File(*.sym)";
    QTest::newRow("open symbol") << "Open metafile..." << "QFileDialog" << "Open File" << "Symbol File(*.sym)";
    QTest::newRow("import") << "Import Svg..." << "QFileDialog" << "Open File" << "Svg File(*.svg)";
    QTest::newRow("dxf") << "Export as DXF..." << "CHMIExportDlg" << "" << "";
}

// Each command asks through its dialog; cancelled, the page, its undo list
// and the folder stay as they were.
void tst_TViewExport::cancelledDialogsChangeNothing()
{
    QFETCH(QString, command);
    QFETCH(QString, dialog);
    QFETCH(QString, caption);
    QFETCH(QString, filter);
    PageWindow p(m_fx);
    p.mark(AddFilled(p, GVPRect(100, 100, 300, 200), 0x00C000));
    p.model->SetChanged(0);
    const QByteArray before = p.bytes();
    m_dxfAccept = false;
    const QStringList files = QDir(m_fx.dir.path()).entryList(QDir::Files);
    QVERIFY(Choose(p.w, command));
    QCOMPARE(m_fx.shown, QStringList{dialog});
    if (!caption.isEmpty()) {
        QCOMPARE(m_captions, QStringList{caption});
        QCOMPARE(m_filters, QStringList{filter});
    }
    QCOMPARE(p.bytes(), before);
    QCOMPARE(p.model->GetUndoActionCount(), 0u);
    QVERIFY(!p.model->IsModified());
    QVERIFY(m_fx.messages.isEmpty());
    QCOMPARE(QDir(m_fx.dir.path()).entryList(QDir::Files), files);
}

// The SVG of the page passes xmllint and renders in rsvg-convert: the
// filled shape in its colour, and where no shape is, the page's background.
void tst_TViewExport::svgExportValidAndRendered()
{
    GV_REQUIRE_PROGRAMS("the SVG read by xmllint and rsvg", "xmllint", "rsvg-convert");
    PageWindow p(m_fx);
    p.page->SetBackColor(GVPColor(0xFFF0C0));
    AddFilled(p, GVPRect(100, 100, 300, 200), 0x00C000);
    AddFilled(p, GVPRect(500, 400, 700, 600), 0x2040E0);
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("page.svg"));
    QVERIFY(p.w.Command(QStringLiteral("Export as SVG..."))->isEnabled());
    QVERIFY(Choose(p.w, QStringLiteral("Export as SVG...")));
    QVERIFY(m_fx.messages.isEmpty());
    QVERIFY(QFileInfo::exists(m_fx.chosenFile));

    QByteArray out, err;
    QVERIFY2(Run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), m_fx.chosenFile}, &out, &err),
             err.constData());
    QVERIFY2(out.isEmpty() && err.isEmpty(), (out + err).constData());

    const QString png = m_fx.dir.filePath(QStringLiteral("page-svg.png"));
    QVERIFY2(Run(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), png, m_fx.chosenFile}, &out, &err),
             err.constData());
    QImage image(png);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(1000, 800));
    image = image.convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.pixel(200, 150), qRgba(0x00, 0xC0, 0x00, 0xFF));
    QCOMPARE(image.pixel(600, 500), qRgba(0x20, 0x40, 0xE0, 0xFF));
    for (const QPoint &empty : {QPoint(5, 5), QPoint(400, 300), QPoint(900, 100), QPoint(995, 795)})
        QCOMPARE(image.pixel(empty), qRgba(0xFF, 0xF0, 0xC0, 0xFF));
}

// A page of a background colour with a filled frame, a text frame and a
// button: the SVG export, drawn by rsvg-convert, shows what the picture
// export shows, the background, the text inside its frame without a border
// and the button's caption in its middle, within what two text renderers
// differ by.
void tst_TViewExport::svgMatchesThePicture()
{
    GV_REQUIRE_PROGRAMS("the SVG drawn by rsvg", "rsvg-convert");
    PageWindow p(m_fx);
    p.page->SetSize(GVPSize(400, 300));
    p.page->SetBackColor(GVPColor(0xF0E0A0));
    AddFilled(p, GVPRect(20, 20, 120, 80), 0x2040E0);
    CGVDrawShape *text = p.add(16, GVPRect(160, 30, 360, 70));
    text->SetEditText(QStringLiteral("Tank level"));
    text->SetPointSize(14);
    CGVDrawShape *left = p.add(16, GVPRect(20, 120, 140, 150));
    left->SetEditText(QStringLiteral("Pump 2"));
    left->SetPointSize(14);
    left->SetTextHorzAlignment(0);
    CGVDrawShape *button = p.add(28, GVPRect(160, 160, 300, 240));
    button->SetEditText(QStringLiteral("Start"));
    button->SetPointSize(14);
    p.view->Redraw();

    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("page.png"));
    QVERIFY(Choose(p.w, QStringLiteral("Export as image...")));
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("page.svg"));
    QVERIFY(Choose(p.w, QStringLiteral("Export as SVG...")));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(QLatin1Char('\n'))));
    const QString drawn = m_fx.dir.filePath(QStringLiteral("page-svg.png"));
    QByteArray out, err;
    QVERIFY2(Run(QStringLiteral("rsvg-convert"), {QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"),
                                                  drawn, m_fx.chosenFile},
                 &out, &err),
             err.constData());
    const QImage picture = QImage(m_fx.dir.filePath(QStringLiteral("page.png"))).convertToFormat(QImage::Format_RGB32);
    const QImage svg = QImage(drawn).convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("GV_KEEP_IMAGES")) {
        picture.save(QStringLiteral("/tmp/h7-picture.png"));
        svg.save(QStringLiteral("/tmp/h7-svg.png"));
        QFile::copy(m_fx.chosenFile, QStringLiteral("/tmp/h7-page.svg"));
    }
    QCOMPARE(svg.size(), picture.size());
    // Region by region; the widget frame of the button is drawn in its own
    // way by each and is left out.
    const struct
    {
        const char *what;
        QRect area;
    } regions[] = {
        {"page background", QRect(0, 160, 150, 140)},
        {"text frame aligned left", QRect(10, 110, 140, 50)},
        {"filled frame", QRect(16, 16, 108, 68)},
        {"text frame and around it", QRect(150, 20, 220, 60)},
        {"button caption", QRect(166, 166, 128, 68)},
    };
    for (const auto &region : regions) {
        const int differing = Differing(svg.copy(region.area), picture.copy(region.area), 64);
        QVERIFY2(differing <= region.area.width() * region.area.height() / 40,
                 qPrintable(QStringLiteral("%1: %2 pixels").arg(QLatin1String(region.what)).arg(differing)));
    }
}

// A page reopened from its file with widgets, an edit box, a value text, a
// text frame and a button: the SVG export draws each as the picture export
// does, region by region (a widget as the picture it paints, the text
// frame's and the button's own texts), within what two text renderers
// differ by.
void tst_TViewExport::svgShowsWidgetsAsPainted()
{
    GV_REQUIRE_PROGRAMS("the SVG drawn by rsvg", "rsvg-convert");
    const QString page = m_fx.dir.filePath(QStringLiteral("widgets.pvg"));
    const struct
    {
        const char *what;
        quint16 type;
        QRect area;
    } shapes[] = {
        {"simple gauge", 134, QRect(20, 20, 200, 200)},
        {"panel gauge", 133, QRect(240, 20, 200, 200)},
        {"thermometer", 129, QRect(460, 20, 130, 280)},
        {"switch", 100, QRect(620, 20, 120, 60)},
        {"trend", 173, QRect(20, 320, 300, 160)},
        {"alarm list", 182, QRect(340, 320, 300, 160)},
        {"edit box", 102, QRect(620, 120, 160, 40)},
        {"image button", 121, QRect(620, 200, 160, 60)},
        {"value text", 27, QRect(660, 340, 120, 40)},
        {"text frame", 16, QRect(20, 520, 240, 50)},
        {"button", 28, QRect(300, 520, 160, 60)},
    };
    {
        PageWindow p(m_fx);
        p.page->SetSize(GVPSize(800, 600));
        p.page->SetBackColor(GVPColor(0xF0F0E0));
        for (const auto &s : shapes) {
            CGVDrawShape *shape =
                p.add(s.type, GVPRect(s.area.left(), s.area.top(), s.area.right() + 1, s.area.bottom() + 1));
            QVERIFY2(shape, s.what);
            shape->DoInit();
            shape->SetKeyId1(QString::fromLatin1(s.what).replace(QLatin1Char(' '), QLatin1Char('_')));
            shape->SetPointSize(14);
        }
        p.page->GetObj(9)->SetEditText(QStringLiteral("Tank level"));
        p.page->GetObj(10)->SetEditText(QStringLiteral("Start"));
        QVERIFY2(p.model->SaveDocument(page), qPrintable(p.model->SaveError()));
        CloseAll(p);
    }
    PageWindow p(m_fx);
    CloseAll(p);
    QVERIFY(p.w.OpenPageFile(page));
    QTRY_VERIFY(p.w.activeMdiChild());
    p.w.activeMdiChild()->showMaximized();
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("widgets.png"));
    QVERIFY(Choose(p.w, QStringLiteral("Export as image...")));
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("widgets.svg"));
    QVERIFY(Choose(p.w, QStringLiteral("Export as SVG...")));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(QLatin1Char('\n'))));
    QFile svgFile(m_fx.chosenFile);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    const QByteArray svgText = svgFile.readAll();
    // Each widget and control is one embedded picture of its own.
    QCOMPARE(svgText.count("<image "), 9);
    QVERIFY(svgText.contains("data:image/png;base64,"));
    QVERIFY(svgText.contains(">Tank level</text>"));
    QVERIFY(svgText.contains(">Start</text>"));
    const QString drawn = m_fx.dir.filePath(QStringLiteral("widgets-svg.png"));
    QByteArray out, err;
    QVERIFY2(Run(QStringLiteral("rsvg-convert"), {QStringLiteral("-b"), QStringLiteral("white"), QStringLiteral("-o"),
                                                  drawn, m_fx.chosenFile},
                 &out, &err),
             err.constData());
    const QImage picture = QImage(m_fx.dir.filePath(QStringLiteral("widgets.png"))).convertToFormat(QImage::Format_RGB32);
    const QImage svg = QImage(drawn).convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("GV_KEEP_IMAGES")) {
        picture.save(QStringLiteral("/tmp/h8-widgets.png"));
        svg.save(QStringLiteral("/tmp/h8-widgets-svg.png"));
    }
    QCOMPARE(svg.size(), picture.size());
    for (const auto &s : shapes) {
        // Texts of the kernel's shapes are drawn by two renderers; pictures alike.
        const bool text = s.type == 16 || s.type == 28;
        const QRect area = s.area.adjusted(-4, -4, 4, 4);
        const int differing = Differing(svg.copy(area), picture.copy(area), text ? 64 : 8);
        QVERIFY2(differing <= area.width() * area.height() / (text ? 40 : 200),
                 qPrintable(QStringLiteral("%1: %2 pixels").arg(QLatin1String(s.what)).arg(differing)));
    }
    // Between the shapes, the page.
    QCOMPARE(Rgb(svg, 790, 590), QRgb(0xF0F0E0));
    QCOMPARE(Rgb(svg, 600, 500), QRgb(0xF0F0E0));
}

// A thermometer of the rectangle 320,40-400,300 is seen where it is marked
// and hit: the picture export and the SVG export show it inside its
// rectangle, a click beside it marks nothing and one on its bulb marks it.
void tst_TViewExport::thermometerStaysInItsRectangle()
{
    PageWindow p(m_fx);
    p.page->SetSize(GVPSize(600, 400));
    p.page->SetBackColor(GVPColor(0xFFFFFF));
    CGVDrawShape *thermometer = p.add(129, GVPRect(320, 40, 400, 300));
    thermometer->SetKeyId1(QStringLiteral("Temp"));
    thermometer->SetLineColor(GVPColor(0x2050C0));
    p.view->Redraw();
    const QRect inside(320, 40, 80, 260);
    const auto outside = [&](const QImage &image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += !inside.contains(x, y) && Rgb(image, x, y) != 0xFFFFFF;
        return n;
    };
    const auto column = [&](const QImage &image) {
        int n = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                n += Rgb(image, x, y) == 0x2050C0;
        return n;
    };
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("thermometer.png"));
    QVERIFY(Choose(p.w, QStringLiteral("Export as image...")));
    const QImage picture(m_fx.chosenFile);
    QCOMPARE(picture.size(), QSize(600, 400));
    QCOMPARE(outside(picture), 0);
    QVERIFY(column(picture) > 500);
    // Where the bulb stood outside the rectangle, a click marks nothing.
    p.kernel->UnmarkAllObj(nullptr);
    p.click(430, 270);
    QCOMPARE(int(p.kernel->GetMarkedObjCount()), 0);
    p.click(370, 270);
    QCOMPARE(int(p.kernel->GetMarkedObjCount()), 1);
    // The designer's own view shows nothing beside it either.
    p.kernel->UnmarkAllObj(nullptr);
    p.view->Redraw();
    const QImage shown = p.grab();
    int beside = 0;
    for (int y = 60; y < 290; ++y)
        for (int x = 404; x < 440; ++x)
            beside += (shown.pixel(p.at(x, y)) & 0xFFFFFF) != 0xFFFFFF;
    QCOMPARE(beside, 0);

    GV_REQUIRE_PROGRAMS("the thermometer's SVG drawn by rsvg", "rsvg-convert");
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("thermometer.svg"));
    QVERIFY(Choose(p.w, QStringLiteral("Export as SVG...")));
    const QString drawn = m_fx.dir.filePath(QStringLiteral("thermometer-svg.png"));
    QVERIFY(Run(QStringLiteral("rsvg-convert"), {QStringLiteral("-o"), drawn, m_fx.chosenFile}));
    const QImage svg = QImage(drawn).convertToFormat(QImage::Format_RGB32);
    QCOMPARE(outside(svg), 0);
    QVERIFY(column(svg) > 500);
}

void tst_TViewExport::pdfIsThePageOnOneSheet_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("1600 x 1000: landscape") << QSize(1600, 1000) << true;
    QTest::newRow("600 x 900: portrait") << QSize(600, 900) << false;
    QTest::newRow("400 x 300: smaller than the sheet") << QSize(400, 300) << true;
}

// Export to PDF puts the page on one sheet, turned to landscape when it is
// wider than high, scaled to fill the sheet and centred: the sheet drawn by
// pdftoppm is the picture export, scaled, region by region; the gauge's
// dial shows whole, and the page's corners are on the sheet.
void tst_TViewExport::pdfIsThePageOnOneSheet()
{
    QFETCH(QSize, size);
    QFETCH(bool, landscape);
    GV_REQUIRE_PROGRAMS("the PDF's sheet and picture", "pdfinfo", "pdftoppm");
    PageWindow p(m_fx);
    p.page->SetSize(GVPSize(size.width(), size.height()));
    p.view->GetScene()->SetSize(GVPSize(size.width(), size.height()));
    p.page->SetBackColor(GVPColor(0xF0E0A0));
    const int side = std::min(size.width(), size.height()) / 2;
    CGVDrawShape *gauge = p.add(134, GVPRect(20, 20, 20 + side, 20 + side));
    gauge->DoInit();
    gauge->SetCurrentValue(60);
    const QRect corner(size.width() - 60, size.height() - 60, 60, 60);
    AddFilled(p, GVPRect(corner.left(), corner.top(), size.width(), size.height()), 0x2040E0);
    p.view->Redraw();
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("sheet.png"));
    QVERIFY(Choose(p.w, QStringLiteral("Export as image...")));
    const QImage picture = QImage(m_fx.chosenFile).convertToFormat(QImage::Format_RGB32);
    const QString pdf = m_fx.dir.filePath(QStringLiteral("sheet.pdf"));
    QFile::remove(pdf);
    m_fx.chosenFile = pdf;
    QVERIFY(Choose(p.w, QStringLiteral("Export to PDF...")));
    QVERIFY(QFileInfo::exists(pdf));
    QByteArray info;
    QVERIFY(Run(QStringLiteral("pdfinfo"), {pdf}, &info));
    const QRegularExpressionMatch pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(QString::fromLatin1(info));
    QVERIFY2(pages.hasMatch(), info.constData());
    QCOMPARE(pages.captured(1).toInt(), 1);
    const PdfSheet sheet(pdf, m_fx.dir.filePath(QStringLiteral("sheet-pdf")), size);
    QVERIFY2(!sheet.image.isNull(), "pdftoppm drew no sheet");
    QCOMPARE(sheet.image.width() > sheet.image.height(), landscape);
    // The page fills the sheet one way and is centred the other.
    const QSize fitted = sheet.fitted;
    QVERIFY(fitted.width() >= sheet.image.width() - 2 || fitted.height() >= sheet.image.height() - 2);
    const QImage expected = picture.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage shown = sheet.page();
    if (qEnvironmentVariableIsSet("GV_KEEP_IMAGES")) {
        sheet.image.save(QStringLiteral("/tmp/h8-sheet.png"));
        expected.save(QStringLiteral("/tmp/h8-sheet-expected.png"));
    }
    const struct
    {
        const char *what;
        QRect area;
    } regions[] = {
        {"gauge dial", QRect(20, 20, side, side)},
        {"page", QRect(side + 40, 20, size.width() - side - 120, size.height() / 2)},
        {"far corner", corner},
    };
    for (const auto &region : regions) {
        const QRect area = sheet.scaled(region.area).intersected(shown.rect());
        // The sheet is painted at its own resolution, the picture scaled to
        // it: edges differ, faces do not.
        const int differing = Differing(shown.copy(area), expected.copy(area), 64);
        QVERIFY2(differing <= area.width() * area.height() / 12,
                 qPrintable(QStringLiteral("%1: %2 of %3 pixels").arg(QLatin1String(region.what)).arg(differing)
                                .arg(area.width() * area.height())));
    }
    // The far corner is the sheet's (or the centred page's) last pixels.
    const QPoint last = sheet.at + QPoint(fitted.width() - 3, fitted.height() - 3);
    QCOMPARE(Rgb(sheet.image, last.x(), last.y()), QRgb(0x2040E0));
}

void tst_TViewExport::exportsLeaveOutNameTags_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("picture") << "Export as image..." << "png";
    QTest::newRow("pdf") << "Export to PDF..." << "pdf";
    QTest::newRow("html site") << "Export as Html..." << "html";
}

// With "Display variable..." on, the editor names a group and a value text
// on the page; the picture, the PDF and the HTML site show the page as the
// runtime does: the same as with the names off, no tag drawn, none in the
// HTML text.
void tst_TViewExport::exportsLeaveOutNameTags()
{
    QFETCH(QString, command);
    QFETCH(QString, suffix);
    if (suffix == QLatin1String("pdf"))
        GV_REQUIRE_PROGRAMS("the PDF's picture", "pdftoppm");
    if (suffix == QLatin1String("html"))
        GV_REQUIRE_PEER(QFileInfo::exists(TView::HtmlScriptLibrary()), TView::HtmlScriptLibrary() + QStringLiteral(" (libjs-jquery)"),
                        "the site's script library");
    PageWindow p(m_fx);
    p.page->SetSize(GVPSize(400, 300));
    p.page->SetBackColor(GVPColor(0xFFFFFF));
    CGVDrawShape *a = AddFilled(p, GVPRect(20, 20, 160, 100), 0xC0C0C0);
    CGVDrawShape *b = AddFilled(p, GVPRect(20, 120, 160, 200), 0xC0C0C0);
    a->SetKeyId3(QStringLiteral("member1"));
    p.mark(a);
    p.mark(b);
    p.kernel->GroupMarked(nullptr);
    CGVDrawShape *group = nullptr;
    for (unsigned long i = 0; i < p.page->count(); ++i) {
        if (dynamic_cast<CGVGroupShape *>(p.page->GetObj(i)))
            group = p.page->GetObj(i);
    }
    QVERIFY(group);
    group->SetKeyId3(QStringLiteral("group1"));
    CGVDrawShape *value = AddFilled(p, GVPRect(220, 20, 380, 100), 0xC0C0C0);
    value->SetKeyId3(QStringLiteral("valuetext1"));
    p.kernel->UnmarkAllObj();
    p.view->Redraw();

    // The export as a picture of the page, and the HTML text beside it.
    QStringList texts;
    const auto exported = [&](const QString &name) {
        const QString path = m_fx.dir.filePath(name + QLatin1Char('.') + suffix);
        m_fx.chosenFile = path;
        m_htmlFolder = m_fx.dir.filePath(name);
        if (!Choose(p.w, command))
            return QImage();
        if (suffix == QLatin1String("png"))
            return QImage(path);
        if (suffix == QLatin1String("pdf")) {
            const QString base = m_fx.dir.filePath(name + QStringLiteral("-pdf"));
            if (!Run(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                                  QStringLiteral("-singlefile"), path, base}))
                return QImage();
            return QImage(base + QStringLiteral(".png"));
        }
        QDirIterator it(m_htmlFolder, {QStringLiteral("*.html")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile f(it.next());
            if (f.open(QIODevice::ReadOnly))
                texts << QString::fromLatin1(f.readAll());
        }
        return QImage(m_htmlFolder + QStringLiteral("/ORVVisio1/ORVVisio1_Page-1.png"));
    };
    const QImage plain = exported(QStringLiteral("plain"));
    QVERIFY(!plain.isNull());

    QAction *names = p.w.Command(QStringLiteral("Display variable..."));
    QVERIFY(names && names->isEnabled());
    names->trigger();
    QVERIFY(CGVDrawShape::IsShowNames());
    // The editor itself names them.
    const QImage shown = p.grab();
    QVERIFY(TagPixels(shown, QRect(p.at(20, 20), p.at(380, 100))) > 20);
    texts.clear();
    const QImage named = exported(QStringLiteral("named"));
    QVERIFY(!named.isNull());
    QCOMPARE(named.size(), plain.size());
    QCOMPARE(TagPixels(named, named.rect()), 0);
    QCOMPARE(Differing(named, plain, 0), 0);
    for (const QString &text : qAsConst(texts)) {
        for (const char *tag : {"group1", "member1", "valuetext1"})
            QVERIFY2(!text.contains(QLatin1String(tag)), tag);
    }
    if (suffix == QLatin1String("html"))
        QVERIFY(!texts.isEmpty());
}

// Texts typed with the inline tags, a formula's subscript and superscript
// and the four emphases, are drawn formatted in the picture of the page:
// no tag shows as characters, the subscript sits below the line and the
// superscript above it; a text without tags, or with an unknown one, is
// drawn as typed.
void tst_TViewExport::richTextDrawsFormatted()
{
    PageWindow p(m_fx);
    p.page->SetSize(GVPSize(600, 400));
    p.page->SetBackColor(GVPColor(0xFFFFFF));
    const QStringList texts = {QStringLiteral("H<sub>2</sub>O"), QStringLiteral("H2O"),
                               QStringLiteral("x<sup>2</sup>"),  QStringLiteral("x2"),
                               QStringLiteral("<b>B</b><i>I</i><u>U</u><s>S</s>"), QStringLiteral("BIUS"),
                               QStringLiteral("a<q>b")};
    QList<QRect> frames;
    for (int i = 0; i < texts.size(); ++i) {
        const QRect frame(20 + (i % 2) * 300, 20 + (i / 2) * 90, 260, 70);
        CGVDrawShape *text = p.add(16, GVPRect(frame.left(), frame.top(), frame.right() + 1, frame.bottom() + 1));
        text->SetEditText(texts.at(i));
        text->SetFontColor(GVPColor(0x000000));
        text->SetPointSize(20);
        text->SetTextHorzAlignment(0);
        frames << frame;
    }
    p.view->Redraw();
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("rich.png"));
    QVERIFY(Choose(p.w, QStringLiteral("Export as image...")));
    const QImage image(m_fx.chosenFile);
    QVERIFY(!image.isNull());
    if (qEnvironmentVariableIsSet("GV_KEEP_IMAGES"))
        image.save(QStringLiteral("/tmp/h7-rich.png"));
    QList<QRect> ink;
    for (const QRect &frame : qAsConst(frames))
        ink << Ink(image, frame);
    for (int i = 0; i < ink.size(); ++i)
        QVERIFY2(!ink.at(i).isEmpty(), qPrintable(texts.at(i)));
    // As wide as the text without its tags, give or take the smaller digit.
    QVERIFY2(qAbs(ink.at(0).width() - ink.at(1).width()) <= 8,
             qPrintable(QStringLiteral("%1 for %2").arg(ink.at(0).width()).arg(ink.at(1).width())));
    QVERIFY(qAbs(ink.at(2).width() - ink.at(3).width()) <= 8);
    QVERIFY(qAbs(ink.at(4).width() - ink.at(5).width()) <= 12);
    // The subscript reaches below the line the first letter stands on; the
    // superscript, the last quarter of the ink, ends above it. Typed
    // without tags, both stand on the line.
    const auto part = [&](int i, double from, double to) {
        const QRect &all = ink.at(i);
        const int left = all.left() + int(all.width() * from), right = all.left() + int(all.width() * to);
        return Ink(image, QRect(QPoint(left, frames.at(i).top()), QPoint(right, frames.at(i).bottom())));
    };
    QVERIFY2(ink.at(0).bottom() >= part(0, 0, 0.2).bottom() + 2,
             qPrintable(QStringLiteral("%1 %2").arg(ink.at(0).bottom()).arg(part(0, 0, 0.2).bottom())));
    QVERIFY(qAbs(ink.at(1).bottom() - part(1, 0, 0.2).bottom()) <= 1);
    QVERIFY2(part(2, 0.75, 1).bottom() <= part(2, 0, 0.25).bottom() - 2,
             qPrintable(QStringLiteral("%1 %2").arg(part(2, 0.75, 1).bottom()).arg(part(2, 0, 0.25).bottom())));
    QVERIFY(qAbs(part(3, 0.75, 1).bottom() - part(3, 0, 0.25).bottom()) <= 1);
    // An unknown tag stays as typed: wider than the three letters alone.
    QVERIFY(ink.at(6).width() > 40);
}

// A file that cannot be written is reported, not passed over.
void tst_TViewExport::svgWriteFailureIsReported()
{
    PageWindow p(m_fx);
    AddFilled(p, GVPRect(100, 100, 300, 200), 0x00C000);
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("no-such-folder/page.svg"));
    QVERIFY(Choose(p.w, QStringLiteral("Export as SVG...")));
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY2(m_fx.messages.first().startsWith(QStringLiteral("Failed to write ")), qPrintable(m_fx.messages.first()));
    QVERIFY(m_fx.messages.first().contains(QStringLiteral("page.svg")));
    QVERIFY(!QFileInfo::exists(m_fx.chosenFile));
}

void tst_TViewExport::imageExport_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("message");
    QTest::newRow("png") << "page.png" << true << "";
    QTest::newRow("upper-case suffix") << "PAGE.PNG" << true << "";
    QTest::newRow("bmp by its suffix") << "page.bmp" << true << "";
    QTest::newRow("suffix no writer knows") << "page.xyz" << false << "No picture format is known";
    QTest::newRow("no suffix") << "page" << false << "No picture format is known";
    QTest::newRow("missing folder") << "no-such-folder/page.png" << false << "Failed to write ";
}

// An 800 x 600 page gives an 800 x 600 picture: the page's background where
// nothing is drawn, the shape's fill where it is. A name no picture writer
// takes is said so, and nothing is written.
void tst_TViewExport::imageExport()
{
    QFETCH(QString, name);
    QFETCH(bool, written);
    QFETCH(QString, message);
    PageWindow p(m_fx);
    p.page->SetSize(GVPSize(800, 600));
    p.page->SetBackColor(GVPColor(0xFFF0C0));
    AddFilled(p, GVPRect(100, 100, 300, 200), 0x00C000);
    AddFilled(p, GVPRect(700, 500, 800, 600), 0x2040E0);
    m_fx.chosenFile = m_fx.dir.filePath(name);
    QFile::remove(m_fx.chosenFile);
    QVERIFY(Choose(p.w, QStringLiteral("Export as image...")));
    QCOMPARE(m_captions, QStringList{QStringLiteral("Export To Image")});
    QCOMPARE(QFileInfo::exists(m_fx.chosenFile), written);
    if (!written) {
        QCOMPARE(m_fx.messages.size(), 1);
        QVERIFY2(m_fx.messages.first().startsWith(message), qPrintable(m_fx.messages.first()));
        return;
    }
    QVERIFY(m_fx.messages.isEmpty());
    const QImage image(m_fx.chosenFile);
    QCOMPARE(image.size(), QSize(800, 600));
    for (const QPoint &empty : {QPoint(0, 0), QPoint(400, 300), QPoint(799, 0), QPoint(0, 599), QPoint(650, 450)})
        QCOMPARE(Rgb(image, empty.x(), empty.y()), QRgb(0xFFF0C0));
    QCOMPARE(Rgb(image, 200, 150), QRgb(0x00C000));
    QCOMPARE(Rgb(image, 750, 550), QRgb(0x2040E0));
    QCOMPARE(Rgb(image, 799, 599), QRgb(0x2040E0));
}

// Width 1040 and height 740 map the page line (0, 0)-(1000, 700) onto the
// drawing line (0, 2700)-(4000, 0); ezdxf reads the file without error, the
// frame is the one closed polyline, every outline is LINEs, and a closed
// outline's four sides are written once each.
void tst_TViewExport::dxfLinesFollowTheMapping()
{
    GV_REQUIRE_PEER(PeerRequired::PythonHas("ezdxf"), "python3-ezdxf", "the DXF read back by ezdxf");
    PageWindow p(m_fx);
    p.page->SetSize(GVPSize(1000, 700));
    AddPolyline(p, {QPoint(0, 0), QPoint(1000, 700)});
    AddFilled(p, GVPRect(100, 140, 300, 280), 0x00C000);
    AddPolyline(p, {QPoint(500, 70), QPoint(750, 70), QPoint(750, 350)});
    QVERIFY(Choose(p.w, QStringLiteral("Export as DXF...")));
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIExportDlg")});
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(QLatin1Char('\n'))));
    const QString path = m_fx.dir.filePath(QStringLiteral("page.dxf"));
    QVERIFY(QFileInfo::exists(path));

    QByteArray out, err;
    QVERIFY2(Run(QStringLiteral("/usr/bin/python3"), {QStringLiteral(GV_SOURCE_DIR "/tests/kernel/io/dxf_reader.py"), path},
                 &out, &err),
             err.constData());
    const QJsonObject dxf = QJsonDocument::fromJson(out).object();
    QCOMPARE(dxf.value(QStringLiteral("errors")).toArray().size(), 0);
    const QJsonArray entities = dxf.value(QStringLiteral("entities")).toArray();
    QVERIFY(entities.size() >= 2);

    // The frame first, in drawing units as the rectangle gives them.
    const QJsonObject frame = entities.first().toObject();
    QCOMPARE(frame.value(QStringLiteral("type")).toString(), QStringLiteral("POLYLINE"));
    QCOMPARE(frame.value(QStringLiteral("color")).toInt(), 0);
    QList<QPointF> corners;
    for (const QJsonValue &v : frame.value(QStringLiteral("points")).toArray())
        corners << QPointF(v.toArray().at(0).toDouble(), v.toArray().at(1).toDouble());
    QCOMPARE(corners, (QList<QPointF>{QPointF(20, 20), QPointF(1000, 20), QPointF(1000, 700), QPointF(20, 700),
                                      QPointF(20, 20)}));

    const double sx = 4000.0 / 1000.0, sy = 2700.0 / 700.0;
    const auto mapped = [&](double x, double y) { return QPointF(x * sx, 2700 - y * sy); };
    QList<QLineF> lines;
    for (int i = 1; i < entities.size(); ++i) {
        const QJsonObject e = entities.at(i).toObject();
        QCOMPARE(e.value(QStringLiteral("type")).toString(), QStringLiteral("LINE"));
        QCOMPARE(e.value(QStringLiteral("color")).toInt(), 0);
        const QJsonArray pts = e.value(QStringLiteral("points")).toArray();
        lines << QLineF(pts.at(0).toArray().at(0).toDouble(), pts.at(0).toArray().at(1).toDouble(),
                        pts.at(1).toArray().at(0).toDouble(), pts.at(1).toArray().at(1).toDouble());
    }
    const auto count = [&](QPointF a, QPointF b) {
        int n = 0;
        for (const QLineF &l : lines) {
            if ((Near(l.x1(), a.x()) && Near(l.y1(), a.y()) && Near(l.x2(), b.x()) && Near(l.y2(), b.y()))
                || (Near(l.x1(), b.x()) && Near(l.y1(), b.y()) && Near(l.x2(), a.x()) && Near(l.y2(), a.y())))
                ++n;
        }
        return n;
    };
    // The diagonal from corner to corner of the drawing.
    QCOMPARE(count(QPointF(0, 2700), QPointF(4000, 0)), 1);
    // The open polyline: its two segments, not closed.
    QCOMPARE(count(mapped(500, 70), mapped(750, 70)), 1);
    QCOMPARE(count(mapped(750, 70), mapped(750, 350)), 1);
    QCOMPARE(count(mapped(750, 350), mapped(500, 70)), 0);
    // The rectangle: its outline's pieces in a chain that ends where it
    // began, round the four sides once, without a closing piece of its own.
    const QList<QLineF> rect = lines.mid(1, lines.size() - 3);
    QVERIFY(rect.size() >= 4);
    const QRectF sides(mapped(100, 280), mapped(300, 140));
    double length = 0;
    for (int i = 0; i < rect.size(); ++i) {
        const QLineF &l = rect[i];
        QVERIFY2(l.length() > 1e-6, "a piece of no length");
        QVERIFY(Near(l.x1(), l.x2()) || Near(l.y1(), l.y2()));
        for (const QPointF &end : {l.p1(), l.p2()}) {
            QVERIFY(Near(end.x(), sides.left()) || Near(end.x(), sides.right()) || Near(end.y(), sides.top())
                    || Near(end.y(), sides.bottom()));
        }
        const QPointF next = rect[(i + 1) % rect.size()].p1();
        QVERIFY(Near(l.x2(), next.x()) && Near(l.y2(), next.y()));
        length += l.length();
    }
    QVERIFY(Near(length, 2 * (sides.width() + sides.height())));
    QCOMPARE(lines.size(), 1 + rect.size() + 2);
}

// Over an existing file the user may not write: "File is not writable!" and
// the file stays as it was.
void tst_TViewExport::dxfOverReadOnlyFile()
{
    PageWindow p(m_fx);
    AddFilled(p, GVPRect(100, 100, 300, 200), 0x00C000);
    const QString path = m_fx.dir.filePath(QStringLiteral("locked.dxf"));
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("kept");
    }
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    // Under root only an immutable file is not writable; it is made
    // mutable again whatever the outcome, so that the folder can go.
    struct Unlock
    {
        QString path;
        bool locked = false;
        ~Unlock()
        {
            if (locked)
                Run(QStringLiteral("chattr"), {QStringLiteral("-i"), path});
            QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        }
    } unlock{path};
    if (QFileInfo(path).isWritable())
        unlock.locked = Run(QStringLiteral("chattr"), {QStringLiteral("+i"), path});
    GV_REQUIRE_PEER(!QFileInfo(path).isWritable(), "chattr (e2fsprogs) on a file system that keeps immutable files",
                    "the export over a file root may not write");
    m_dxfName = QStringLiteral("locked.dxf");
    QVERIFY(Choose(p.w, QStringLiteral("Export as DXF...")));
    QCOMPARE(m_fx.messages, QStringList{QStringLiteral("File is not writable!")});
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("kept"));
}

void tst_TViewExport::dxfSizes_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("written");
    QTest::newRow("width 40") << 40 << 500 << false;
    QTest::newRow("height 40") << 500 << 40 << false;
    QTest::newRow("both 0") << 0 << 0 << false;
    QTest::newRow("negative") << -100 << 500 << false;
    QTest::newRow("41 by 41") << 41 << 41 << true;
}

// The drawing's scales divide by the size less 40: a size of 40 or less is
// refused with a message and writes no file.
void tst_TViewExport::dxfSizes()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, written);
    PageWindow p(m_fx);
    AddPolyline(p, {QPoint(0, 0), QPoint(10, 10)});
    const QString path = m_fx.dir.filePath(QStringLiteral("size-%1-%2.dxf").arg(width).arg(height));
    QCOMPARE(p.view->writePageDxf(width, height, path), written);
    QCOMPARE(QFileInfo::exists(path), written);
    QCOMPARE(m_fx.messages.size(), written ? 0 : 1);
    if (written) {
        QVERIFY(std::isfinite(Createdxf::xScale) && std::isfinite(Createdxf::yScale));
        QCOMPARE(Createdxf::xScale, 4000.0);
        QCOMPARE(Createdxf::yScale, 2700.0);
    } else {
        QVERIFY2(m_fx.messages.first().contains(QStringLiteral("40")), qPrintable(m_fx.messages.first()));
    }
}

// The marked shapes, written as a symbol file, load again as the same
// shapes, last marked first; the page itself is not changed.
void tst_TViewExport::symbolFileReadsBack()
{
    PageWindow p(m_fx);
    CGVDrawShape *a = AddFilled(p, GVPRect(100, 100, 300, 200), 0x00C000);
    CGVDrawShape *b = AddPolyline(p, {QPoint(400, 400), QPoint(600, 420), QPoint(650, 500)});
    AddFilled(p, GVPRect(700, 100, 800, 200), 0x2040E0);
    p.mark(a);
    p.mark(b);
    p.model->SetChanged(0);
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("two.sym"));
    QVERIFY(Choose(p.w, QStringLiteral("Save metafile...")));
    QCOMPARE(m_captions, QStringList{QStringLiteral("Save Symbol File")});
    QVERIFY(m_fx.messages.isEmpty());
    QCOMPARE(p.page->count(), 3u);
    QCOMPARE(p.model->GetUndoActionCount(), 0u);
    QVERIFY(!p.model->IsModified());

    CGVDataModel other;
    CGVPage *page = other.AllocPage(0);
    other.InsertPage(page);
    QList<CGVDrawShape *> shapes;
    QString error;
    QVERIFY2(CGVDataModel::LoadSymbol(m_fx.chosenFile, shapes, page, &error), qPrintable(error));
    QCOMPARE(shapes.size(), 2);
    const QList<CGVDrawShape *> marked = {b, a};
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(shapes[i]->GetObjIdentifier(), marked[i]->GetObjIdentifier());
        QCOMPARE(shapes[i]->GetSnapRect(), marked[i]->GetSnapRect());
        QCOMPARE(quint32(shapes[i]->GetBkColor()), quint32(marked[i]->GetBkColor()));
    }
    qDeleteAll(shapes);
}

// Without a mark nothing is asked or written; a file that cannot be
// written is said so, with the reason.
void tst_TViewExport::symbolFileWithoutMarksOrFolder()
{
    PageWindow p(m_fx);
    CGVDrawShape *a = AddFilled(p, GVPRect(100, 100, 300, 200), 0x00C000);
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("none.sym"));
    QVERIFY(Choose(p.w, QStringLiteral("Save metafile...")));
    QVERIFY(m_fx.shown.isEmpty());
    QVERIFY(!QFileInfo::exists(m_fx.chosenFile));

    p.mark(a);
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("no-such-folder/one.sym"));
    QVERIFY(Choose(p.w, QStringLiteral("Save metafile...")));
    QCOMPARE(m_fx.shown, QStringList{QStringLiteral("QFileDialog")});
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY2(m_fx.messages.first().startsWith(QStringLiteral("Failed to write ")), qPrintable(m_fx.messages.first()));
    QVERIFY(!QFileInfo::exists(m_fx.chosenFile));
}

// An SVG drawing made here imports into the page as its shapes, shows in
// the view, records no undo step and marks the file changed; the page saved
// opens in the runtime's page reader with the imported shapes, and the
// runtime writes it back byte for byte.
void tst_TViewExport::svgImportReachesTheRuntime()
{
    GV_REQUIRE_PROGRAMS("the drawing checked by xmllint", "xmllint");
    PageWindow p(m_fx);
    const QString svg = m_fx.dir.filePath(QStringLiteral("drawing.svg"));
    {
        QFile f(svg);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"600\" height=\"400\">\n"
                "  <rect x=\"100\" y=\"100\" width=\"200\" height=\"100\" fill=\"#00c000\"/>\n"
                "  <circle cx=\"450\" cy=\"250\" r=\"50\" fill=\"#2040e0\"/>\n"
                "</svg>\n");
    }
    QVERIFY(Run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), svg}));
    p.model->SetChanged(0);
    m_fx.chosenFile = svg;
    QAction *import = p.w.Command(QStringLiteral("Import Svg..."));
    QVERIFY(import->isEnabled());
    QVERIFY(Choose(p.w, import->text()));
    QCOMPARE(m_captions, QStringList{QStringLiteral("Open File")});
    QVERIFY(m_fx.messages.isEmpty());
    QVERIFY(p.page->count() >= 1);
    QCOMPARE(p.model->GetUndoActionCount(), 0u);
    QVERIFY(!p.w.UndoAction()->isEnabled());
    QVERIFY(p.model->IsModified());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);

    // What the view shows: both shapes in their colours, the drawing's
    // middle (300, 200) in the middle of the page part in sight.
    const QPointF mid = (p.view->GetVisibleSceneRect() & QRectF(0, 0, 1000, 800)).center();
    const int dx = qRound(mid.x() - 300), dy = qRound(mid.y() - 200);
    const QImage shot = p.grab();
    const auto shows = [&](int x, int y) { return Rgb(shot, p.at(x + dx, y + dy).x(), p.at(x + dx, y + dy).y()); };
    QCOMPARE(shows(200, 150), QRgb(0x00C000));
    QCOMPARE(shows(450, 250), QRgb(0x2040E0));

    const QString file = m_fx.dir.filePath(QStringLiteral("imported.pvg"));
    QVERIFY(p.model->SaveDocument(file));

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    CGVDataModel back;
    QVERIFY2(back.OpenDocument(file), qPrintable(back.LoadError()));
    CGVPage *page = back.GetPage(0);
    QVERIFY(page);
    QCOMPARE(page->count(), p.page->count());
    for (unsigned long i = 0; i < page->count(); ++i) {
        QCOMPARE(page->GetObj(i)->GetObjIdentifier(), p.page->GetObj(i)->GetObjIdentifier());
        QCOMPARE(page->GetObj(i)->GetSnapRect(), p.page->GetObj(i)->GetSnapRect());
    }
    // Written back by the runtime, the page file is the one the designer saved.
    const QString again = m_fx.dir.filePath(QStringLiteral("imported-again.pvg"));
    QVERIFY(back.SaveDocument(again));
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    QFile saved(file), resaved(again);
    QVERIFY(saved.open(QIODevice::ReadOnly) && resaved.open(QIODevice::ReadOnly));
    const QByteArray want = saved.readAll();
    QVERIFY(!want.isEmpty());
    QCOMPARE(resaved.readAll(), want);
}

void tst_TViewExport::svgIconLandsInSight_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("centre"); // where the view looks
    QTest::newRow("100 %, page corner in sight") << 1.0 << QPointF(350, 250);
    QTest::newRow("400 %, the page's middle") << 4.0 << QPointF(500, 400);
    QTest::newRow("50 %, the whole page") << 0.5 << QPointF(500, 400);
}

// A 16-unit icon drawn at its own origin lands in the middle of the page
// part the user sees, whole, not on the page corner.
void tst_TViewExport::svgIconLandsInSight()
{
    QFETCH(double, scale);
    QFETCH(QPointF, centre);
    PageWindow p(m_fx);
    const QString svg = m_fx.dir.filePath(QStringLiteral("icon.svg"));
    {
        QFile f(svg);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<?xml version=\"1.0\"?>\n"
                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\" height=\"16\">\n"
                "  <rect x=\"0\" y=\"0\" width=\"16\" height=\"16\" fill=\"#c02020\"/>\n"
                "</svg>\n");
    }
    p.view->SetScale(scale);
    p.view->centerOn(centre);
    QCoreApplication::processEvents();
    m_fx.chosenFile = svg;
    QVERIFY(Choose(p.w, QStringLiteral("Import Svg...")));
    QVERIFY(m_fx.messages.isEmpty());
    QCOMPARE(p.page->count(), 1ul);
    const QRectF seen = p.view->GetVisibleSceneRect() & QRectF(0, 0, 1000, 800);
    GVPRect r = p.page->GetObj(0)->GetSnapRect();
    r.Justify();
    QVERIFY2(qAbs((r.left + r.right) / 2.0 - seen.center().x()) <= 1
                 && qAbs((r.top + r.bottom) / 2.0 - seen.center().y()) <= 1,
             qPrintable(QStringLiteral("%1,%2-%3,%4").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom)));
    QVERIFY(r.right - r.left >= 15 && r.right - r.left <= 17);
    // On the screen: its colour in the middle of the page part in sight.
    p.view->Redraw();
    QCoreApplication::processEvents();
    const QImage shot = p.grab();
    const QPoint middle = p.at(qRound(seen.center().x()), qRound(seen.center().y()));
    QCOMPARE(Rgb(shot, middle.x(), middle.y()), QRgb(0xC02020));
    // Saved, the page holds it there.
    const QString file = m_fx.dir.filePath(QStringLiteral("icon.pvg"));
    QVERIFY(p.model->SaveDocument(file));
    CGVDataModel back;
    QVERIFY2(back.OpenDocument(file), qPrintable(back.LoadError()));
    QCOMPARE(back.GetPage(0)->GetObj(0)->GetSnapRect(), p.page->GetObj(0)->GetSnapRect());
}

// Files the SVG reader refuses, or that hold nothing to import, say why
// through the message hook and leave the page and its file as they were.
void tst_TViewExport::svgImportFailuresAreReported_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("said");

    QByteArray laughs = "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY a \"lollollollollollollollollollol\">\n";
    char prev = 'a';
    for (char c = 'b'; c <= 'j'; ++c) {
        laughs += QByteArray("<!ENTITY ") + c + " \"" + QByteArray("&").append(prev).append(';').repeated(10) + "\">\n";
        prev = c;
    }
    laughs += "]>\n<svg xmlns=\"http://www.w3.org/2000/svg\"><text x=\"1\" y=\"10\">&j;</text></svg>\n";
    QTest::newRow("billion laughs") << laughs << QStringLiteral("expands its entities");
    const QByteArray whole = "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"60\" "
                             "height=\"40\"><rect width=\"20\" height=\"20\"/></svg>\n";
    QTest::newRow("cut short") << whole.left(whole.size() - 12) << QStringLiteral("not a well-formed drawing");
    QTest::newRow("garbage") << QByteArray("\x89PNG\r\n\x1a\n not an SVG at all") << QStringLiteral("not a well-formed drawing");
    QByteArray nested = "<svg xmlns=\"http://www.w3.org/2000/svg\">" + QByteArray("<g>").repeated(100000)
                        + "<rect width=\"5\" height=\"5\"/>" + QByteArray("</g>").repeated(100000) + "</svg>\n";
    QTest::newRow("100,000 nested groups") << nested << QStringLiteral("nesting deeper than 256");
    QTest::newRow("nothing to import")
        << QByteArray("<svg xmlns=\"http://www.w3.org/2000/svg\"><desc>empty</desc></svg>") << QStringLiteral("nothing");
}

void tst_TViewExport::svgImportFailuresAreReported()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, said);
    PageWindow p(m_fx);
    p.add(3, GVPRect(10, 10, 60, 60));
    p.model->SetChanged(0);
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("bad.svg"));
    {
        QFile f(m_fx.chosenFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    QVERIFY(Choose(p.w, QStringLiteral("Import Svg...")));
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY2(m_fx.messages.first().contains(said), qPrintable(m_fx.messages.first()));
    QVERIFY2(m_fx.messages.first().contains(QStringLiteral("bad.svg")), qPrintable(m_fx.messages.first()));
    QCOMPARE(int(p.page->count()), 1);
    QVERIFY(!p.model->IsModified());
    QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

// A drawing the reader takes only in part comes in as far as it goes and
// says what was left out.
void tst_TViewExport::svgImportInPartIsReported()
{
    PageWindow p(m_fx);
    m_fx.chosenFile = m_fx.dir.filePath(QStringLiteral("deep.svg"));
    {
        QFile f(m_fx.chosenFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"200\" height=\"100\">"
                "<rect x=\"10\" y=\"10\" width=\"50\" height=\"30\" fill=\"#00c000\"/>"
                + QByteArray("<g>").repeated(300) + "<rect width=\"5\" height=\"5\"/>" + QByteArray("</g>").repeated(300)
                + "</svg>\n");
    }
    QVERIFY(Choose(p.w, QStringLiteral("Import Svg...")));
    QCOMPARE(m_fx.messages.size(), 1);
    QVERIFY2(m_fx.messages.first().contains(QStringLiteral("only in part")), qPrintable(m_fx.messages.first()));
    QVERIFY2(m_fx.messages.first().contains(QStringLiteral("nesting deeper than 256")), qPrintable(m_fx.messages.first()));
    QCOMPARE(int(p.page->count()), 1);
    QVERIFY(p.model->IsModified());
}

QTEST_MAIN(tst_TViewExport)
#include "tst_tviewexport.moc"
