#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/lindreltime.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/controls/gvinputboxshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "tests/filebytes.h"
#include "tests/kernel/view/designerpagekit.h"

#include <QtTest/QtTest>
#include <QtWidgets/QMessageBox>

#include <memory>

// What the designer draws of the widget shapes the runtime reads and plays:
// a page holding one shape of every widget kind, drawn with the mouse in
// the designer's form of the kernel and saved, is read by the runtime's
// page reader and written back byte for byte, and the runtime's page widget
// shows every shape in its place.
class tst_DesignerWidgetPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void everyWidgetKindReadsBackAndPlays();
};

namespace {

const int kWidgetIds[] = { 100, 101, 102, 103, 104, 105, 106, 107, 108, 120, 121, 122, 123, 124, 125, 126,
                           127, 128, 129, 130, 131, 132, 133, 134, 135, 136, 137, 138, 139, 140, 141, 160,
                           161, 171, 173, 174, 175, 176, 177, 178, 179, 180, 181, 182, 183, 184, 185, 186,
                           187, 188, 189, 190, 191, 192, 193, 194, 195, 196, 197, 198, 199, 200 };

// What the runtime never shows: the move path and the two references.
bool Invisible(int id)
{
    return id == 123 || id == 184 || id == 186;
}

QRect Cell(int i)
{
    return QRect(20 + (i % 8) * 122, 20 + (i / 8) * 108, 100, 80);
}

} // namespace

void tst_DesignerWidgetPage::initTestCase()
{
    GVSetMessageBoxHook([](const QString&, int) { return int(QMessageBox::Yes); });
    GVInit();
    GVHmiRegisterShapes();
    GVControlsRegisterShapes();
}

void tst_DesignerWidgetPage::cleanupTestCase()
{
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    GVSetMessageBoxHook({});
    LindrelTime::m_sProjectPath.clear();
}

void tst_DesignerWidgetPage::everyWidgetKindReadsBackAndPlays()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("widgets.pvg"));
    const QString rewritten = dir.filePath(QStringLiteral("rewritten.pvg"));
    const QString rewrittenAgain = dir.filePath(QStringLiteral("again.pvg"));
    const QString noReport = dir.filePath(QStringLiteral("noreport.pvg"));
    const QString noReportBack = dir.filePath(QStringLiteral("noreportback.pvg"));
    const int n = int(sizeof kWidgetIds / sizeof kWidgetIds[0]);

    // ---- the designer draws and saves the page ----
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    {
        // The designer's page editor on a white page of 1000 x 900.
        DesignerDrawing designer(1000, 900, QStringLiteral("Widgets"));
        for (int i = 0; i < n; ++i) {
            CGVDrawShape* shape = designer.draw(kWidgetIds[i], Cell(i));
            QVERIFY2(shape, qPrintable(QString::number(kWidgetIds[i])));
            QCOMPARE(int(shape->GetObjIdentifier()), kWidgetIds[i]);
            shape->SetKeyId1(designer.page->GetUniqueName(shape));
            if (kWidgetIds[i] == 199 || kWidgetIds[i] == 200) {
                // The designer's picture and media shapes offer the combo flag,
                // true until the engineer changes it; a change is recorded.
                int flag = 0;
                QVERIFY(shape->GetPropBoolValue(flag, ID_PROP_COMBOTYPE));
                QCOMPARE(flag, 1);
                QVERIFY(shape->PutPropBoolValue(ID_PROP_COMBOTYPE, 0));
            }
        }
        QVERIFY(designer.model.SaveDocument(file));
        // The same page without its report, which the reader marks (below).
        for (unsigned long i = 0; i < designer.page->count(); ++i)
            if (designer.page->GetObj(i)->GetObjIdentifier() == 198) {
                delete designer.page->RemoveObject(i);
                break;
            }
        QVERIFY(designer.model.SaveDocument(noReport));
    }

    // ---- the runtime's page reader takes it and writes it back ----
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(file), qPrintable(back.LoadError()));
        CGVPage* page = back.GetPage(0);
        QCOMPARE(int(page->count()), n);
        for (int i = 0; i < n; ++i)
            QCOMPARE(int(page->GetObj(i)->GetObjIdentifier()), kWidgetIds[i]);
        // The runtime reads the flag the designer recorded, and ignores it.
        for (int i = 0; i < n; ++i) {
            if (kWidgetIds[i] != 199 && kWidgetIds[i] != 200)
                continue;
            FANY flag;
            QVERIFY2(page->GetObj(i)->GetPropValueExt(flag, ID_PROP_COMBOTYPE), "1951 in the record");
            QCOMPARE(flag.bVal != 0, false);
        }
        // Reading a report with columns marks it value-animated; the
        // designer's new report has its three columns but not the mark.
        for (int i = 0; i < n; ++i)
            if (kWidgetIds[i] == 198) {
                int animated = 0;
                QVERIFY(page->GetObj(i)->GetPropBoolValue(animated, P_ID_WITH_VALUE_SET));
                QCOMPARE(animated, 1);
            }
        QVERIFY(back.SaveDocument(rewritten));
    }
    {
        CGVDataModel again;
        QVERIFY(again.OpenDocument(rewritten));
        QVERIFY(again.SaveDocument(rewrittenAgain));
        CGVDataModel plain;
        QVERIFY(plain.OpenDocument(noReport));
        QCOMPARE(int(plain.GetPage(0)->count()), n - 1);
        QVERIFY(plain.SaveDocument(noReportBack));
    }
    // Byte for byte: the page without the report at once, with it from the
    // first reading on.
    QVERIFY(!FileBytes(noReport).isEmpty());
    QCOMPARE(FileBytes(noReportBack), FileBytes(noReport));
    QCOMPARE(FileBytes(rewrittenAgain), FileBytes(rewritten));

    // ---- the runtime plays it ----
    auto* window = new MainWindow;
    auto* runtime = new GraphPage(QRectF(), nullptr);
    runtime->resize(1000, 900);
    QVERIFY(runtime->loadFile(file));
    QVERIFY(runtime->SwitchPage(0));
    runtime->show();
    QVERIFY(QTest::qWaitForWindowExposed(runtime));
    // Hosted widgets start on the first paint, some a turn of the loop later.
    runtime->grab();
    QTest::qWait(50);
    const QImage shot = runtime->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        shot.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
    auto inked = [&](const QRect& r) {
        int count = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                count += (shot.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
        return count;
    };
    QStringList failures;
    for (int i = 0; i < n; ++i) {
        const int id = kWidgetIds[i];
        const int ink = inked(Cell(i));
        // The animated picture and the media player show their live widget,
        // empty without a media file.
        if (id == 199 || id == 200) {
            if (!runtime->childAt(Cell(i).center()))
                failures << QStringLiteral("%1: no live widget").arg(id);
            continue;
        }
        if (Invisible(id) ? ink != 0 : ink < 30)
            failures << QStringLiteral("%1: %2").arg(id).arg(ink);
    }
    QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QStringLiteral("; "))));
    // Gaps between the cells stay empty (the flow texts' rows, a gauge's
    // captions and the water line's thick ends run a little past their
    // cells elsewhere).
    QCOMPARE(inked(QRect(854, 5, 18, 870)), 0);
    QCOMPARE(inked(QRect(5, 102, 990, 18)), 0);
    delete runtime;
    delete window;
}

QTEST_MAIN(tst_DesignerWidgetPage)
#include "tst_designerwidgetpage.moc"
