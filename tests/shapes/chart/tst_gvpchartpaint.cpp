#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/view/gvxpaintinforec.h"
#include "shapes/chart/gvpchartshape.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kWall = qRgb(0xEE, 0xEF, 0xFF);

QRgb at(const QImage& image, int x, int y)
{
    return image.pixel(x, y) | 0xFF000000u;
}

// Pixels of a text's box other than its fill and frame: the letters.
int inkIn(const QImage& image, const GVPRect& box)
{
    const QRgb fill = at(image, box.left + 2, box.top + 2);
    int n = 0;
    for (int y = box.top + 2; y <= box.bottom - 2; ++y)
        for (int x = box.left + 2; x <= box.right - 2; ++x)
            if (at(image, x, y) != fill)
                ++n;
    return n;
}

// The boxes of every text in the shape tree.
void textBoxes(const CGVDrawShape& shape, QList<GVPRect>& boxes)
{
    if (shape.GetObjIdentifier() == 27)
        boxes << shape.GetSnapRect();
    if (const auto* group = dynamic_cast<const CGVGroupShape*>(&shape))
        for (unsigned long i = 0; i < group->GetCompCount(); ++i)
            textBoxes(*group->GetObj(i), boxes);
}

// Columns on the default table with every title shown, laid out with its
// backplane as a chart kind would start.
CGVPChartShape* laidOutChart()
{
    auto* chart = new CGVPChartShape;
    chart->InitChartData(1);
    *chart->ShowXAxisTitle() = 1;
    *chart->ShowYAxisTitle() = 1;
    *chart->ShowYGridMain() = 1;
    // Each axis title takes 200 units more from the plot; a short y title
    // leaves it room beside the legend.
    chart->SetTitle(16, QStringLiteral("Categories"));
    chart->SetTitle(17, QStringLiteral("Val"));
    chart->GetChartRect() = GVPRect(0, 0, 550, 550);
    chart->CreateRectsAndTitles(0);
    GVPRect plot = chart->GetChartRect();
    CGVGroupShape* group = nullptr;
    GVPObjList* list = nullptr;
    GVPCreateChartGroup(group, list, plot);
    chart->Create2DBackplane(plot, *list, 1, 0);
    chart->AddShape(group);
    return chart;
}

QImage paint(CGVDrawShape& shape)
{
    shape.DoPreProp();
    QImage image = Canvas(600, 600);
    PaintOnShapePainter(image, [&](FXPainter& painter) { shape.Paint(painter, GVXPaintInfoRec()); });
    return image;
}

} // namespace

// A laid-out chart painted into an image and judged by its pixels; then
// saved in a page, read back as a plain group and painted by the runtime.
class tst_GVPChartPaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { GVControlsRegisterShapes(); }

    void layoutPixels()
    {
        std::unique_ptr<CGVPChartShape> chart(laidOutChart());
        const QImage image = paint(*chart);
        const GVPRect plot = chart->GetAxis(20)->m_rcArea;

        // The frame: its border on the build space's edges, its fill inside.
        const QRgb fill = 0xFF000000u | quint32(chart->GetObj(0)->GetBkColor());
        QCOMPARE(at(image, 5, 300), fill);
        QVERIFY(at(image, 0, 300) != fill && at(image, 0, 300) != kWhite);
        QVERIFY(at(image, 549, 300) != fill && at(image, 549, 300) != kWhite);
        QCOMPARE(at(image, 550, 300), kWhite);

        // The main title is written in its box at the top.
        CGVDrawShape* title = chart->GetChartObj(11);
        QVERIFY(title);
        QVERIFY(inkIn(image, title->GetSnapRect()) > 20);

        // Legend keys in the column colours.
        auto* legend = dynamic_cast<CGVGroupShape*>(chart->GetChartObj(34));
        QVERIFY(legend);
        // The third key of this narrow plot lies under the long category
        // texts, which the chart group draws after the legend.
        for (int i = 0; i < 3; ++i) {
            CGVDrawShape* key = legend->GetObj(unsigned(2 * i));
            const GVPRect& r = key->GetSnapRect();
            QCOMPARE(quint32(key->GetBkColor()), chart->GetDefaultColor(i));
            if (i < 2)
                QCOMPARE(at(image, (r.left + r.right) / 2, (r.top + r.bottom) / 2),
                         0xFF000000u | chart->GetDefaultColor(i));
        }
        QVERIFY(legend->GetSnapRect().left > plot.right);

        // The wall fills the plot; the y axis's main grid lines cross it
        // where the axis puts its main values.
        CGVPChartAxis* y = chart->GetAxis(20);
        CGVPChartAxis* x = chart->GetAxis(19);
        // The middle of the first category: x has no values of its own, 0 to 1.
        const int midX = x->GetPos(0.125);
        QCOMPARE(at(image, midX, (y->GetPos(0) + y->GetPos(y->m_dMainStep)) / 2), kWall);
        int lines = 0;
        for (double v = y->m_dMin + y->m_dMainStep; v < y->m_dMax; v += y->m_dMainStep, ++lines) {
            const int p = y->GetPos(v);
            QVERIFY2(at(image, midX, p) != kWall, qPrintable(QString::number(v)));
            QCOMPARE(at(image, midX, p + 3), kWall);
        }
        QVERIFY(lines >= 3);

        // The axis titles are written inside the chart, beside and under the plot.
        CGVDrawShape* xTitle = chart->GetChartObj(16);
        CGVDrawShape* yTitle = chart->GetChartObj(17);
        QVERIFY(xTitle && yTitle);
        const GVPRect xr = xTitle->GetSnapRect();
        const GVPRect yr = yTitle->GetSnapRect();
        QVERIFY(xr.top > plot.bottom && xr.bottom < 549);
        QVERIFY(yr.right < plot.left && yr.left > 0);
        QVERIFY(inkIn(image, xr) > 10);
        QVERIFY(inkIn(image, yr) > 10);
    }

    // What the page file keeps is the group with its drawing; the runtime
    // plays it and shows the same pixels.
    void runtimePaintsTheSavedChart()
    {
        std::unique_ptr<CGVPChartShape> chart(laidOutChart());
        const QImage direct = paint(*chart);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("chart.pvg"));
        {
            CGVDataModel model;
            CGVPage* page = model.AllocPage(0);
            model.InsertPage(page);
            page->SetSize(GVPSize(600, 600));
            page->InsertObject(laidOutChart());
            QVERIFY(model.SaveDocument(path));
        }

        auto* window = new MainWindow;
        auto* page = new GraphPage;
        page->resize(600, 600);
        QVERIFY(page->loadFile(path));
        QVERIFY(page->SwitchPage(0));
        CGVPage* sheet = page->GetCurrentModel()->GetPage(0);
        QCOMPARE(sheet->count(), 1ul);
        CGVDrawShape* shape = sheet->GetObj(0);
        QVERIFY(dynamic_cast<CGVGroupShape*>(shape));
        QVERIFY(!dynamic_cast<CGVPChartShape*>(shape));
        QCOMPARE(shape->GetObjIdentifier(), quint16(1));
        QCOMPARE(static_cast<CGVGroupShape*>(shape)->GetCompCount(), chart->GetCompCount());

        const QImage shown = page->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Letters may sit a pixel or two apart on the widget, and a text
        // measured at 10 units a letter may run past its box; everything
        // else is the same, and every text is written in both.
        QList<GVPRect> boxes;
        textBoxes(*chart, boxes);
        QVERIFY(boxes.size() > 20);
        auto inText = [&boxes](int x, int y) {
            for (const GVPRect& r : boxes)
                if (x >= r.left - 8 && x <= r.right + 8 && y >= r.top + 1 && y <= r.bottom - 1)
                    return true;
            return false;
        };
        int differ = 0;
        int compared = 0;
        for (int yy = 0; yy < 550; ++yy)
            for (int xx = 0; xx < 550; ++xx)
                if (!inText(xx, yy)) {
                    ++compared;
                    if (at(shown, xx, yy) != at(direct, xx, yy))
                        ++differ;
                }
        QVERIFY(compared > 200000);
        QCOMPARE(differ, 0);
        for (const GVPRect& r : boxes) {
            if (r.right > 549 || r.bottom > 549)
                continue;
            QVERIFY(inkIn(direct, r) > 0);
            QVERIFY(inkIn(shown, r) > 0);
        }
        delete page;
        delete window;
    }
};

QTEST_MAIN(tst_GVPChartPaint)
#include "tst_gvpchartpaint.moc"
