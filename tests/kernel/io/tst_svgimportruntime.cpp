/*
 * Imports an SVG fixture into a page, paints it, saves the document, then loads that file into a
 * GraphPage and compares the two pictures pixel by pixel. The model and the plugin live in an
 * inner block and are gone before the runtime starts, so the saved file is the only thing that
 * carries the drawing over.
 */
#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "kernel/io/svgplug.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/view/gvxpaintinforec.h"
#include "tests/kernel/painter/paintertesthelpers.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

// An imported page, saved and opened by the runtime, paints what the
// import painted.
class tst_SvgImportRuntime : public QObject
{
    Q_OBJECT

private slots:
    void samePixels_data()
    {
        QTest::addColumn<QString>("name");
        for (const char* n : { "nested", "viewbox", "rotate", "polyline", "use", "gradientfill", "nonzero" })
            QTest::newRow(n) << QString::fromLatin1(n);
    }
    void samePixels()
    {
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("imported.pvg"));
        // Declared outside the block because the reference picture has to outlive the model it was
        // painted from.
        QImage want;
        {
            CGVDataModel model;
            CGVPage* page = model.AllocPage(0);
            page->SetSize(GVPSize(400, 300));
            model.InsertPage(page);
            SVGImportPlugin plugin;
            plugin.targetPage = page;
            QVERIFY(plugin.loadFile(QStringLiteral(GV_TEST_DATA_DIR "/svg/") + name + QStringLiteral(".svg"), 0, 0));
            want = Canvas(200, 150);
            PaintOnShapePainter(want, [&](FXPainter& painter) { page->Paint(painter, GVXPaintInfoRec()); });
            QVERIFY(model.SaveDocument(file));
        }
        MainWindow window;
        window.InitParser();
        GraphPage runtime;
        runtime.resize(400, 300);
        QVERIFY(runtime.loadFile(file));
        runtime.SwitchPage(0);
        const QImage got = runtime.grab().toImage().convertToFormat(QImage::Format_RGB32);
        int differ = 0, painted = 0;
        for (int y = 0; y < want.height(); ++y)
            for (int x = 0; x < want.width(); ++x) {
                // The mask drops the alpha byte, so only the colour decides. The loops cover the
                // top left 200 x 150 pixels of the larger runtime picture.
                const QRgb a = want.pixel(x, y) & 0xFFFFFF, b = got.pixel(x, y) & 0xFFFFFF;
                painted += a != 0xFFFFFF;
                differ += a != b;
            }
        // Keeps a blank import from passing against a blank runtime page.
        QVERIFY(painted > 100);
        // Two percent may differ: 1000 painted pixels allow 20. Stray pixels on white ground count
        // as well.
        QVERIFY2(differ <= painted / 50, qPrintable(QStringLiteral("%1 of %2 painted pixels differ").arg(differ).arg(painted)));
    }
};

QTEST_MAIN(tst_SvgImportRuntime)
#include "tst_svgimportruntime.moc"
