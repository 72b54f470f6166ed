#include "../app/projectfixture.h"
#include "realtimelinesteps.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/chmirealtimedlg.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/items/gvpropids.h"
#include "shapes/hmi/gvrealtimechartshape.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>

using namespace RealTimeSteps;

// The designer on a copy of the demo project gives the trend chart of its
// trends page two lines through the dialogs, red Level+1 and blue Setpoint,
// and saves; the page reads back byte for byte, and the runtime program,
// on that page, draws a red and a blue line.
class tst_RealTimeDlgPlay : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

    QString demoCopy() { return m_fx.copyDemo(); }

    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
        m_fx.reset();
    }
    void cleanupTestCase()
    {
        SetHMIDialogHook({});
        GVSetMessageBoxHook({});
    }
    void linesPlayed();
};

void tst_RealTimeDlgPlay::linesPlayed()
{
    const QString project = demoCopy();
    QVERIFY(!project.isEmpty());
    const QString pagePath = project + QStringLiteral("/pagefiles/page2.pvg");
    const QString lines = QStringLiteral("ffff0000$Level+1@ff0000ff$Setpoint");
    QRect chart;
    {
        MainWindow w;
        GVPageFolderProvider::Register(&w);
        w.setWindowState(Qt::WindowNoState);
        w.resize(1600, 1000);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        m_fx.chosenFile = project + QStringLiteral("/demo.dcp");
        w.OpenProj();
        m_fx.chosenFile.clear();
        QVERIFY2(w.IsProjectOpen(), qPrintable(m_fx.messages.join(';') + m_fx.shown.join(';')));
        QVERIFY(w.OpenPageFile(pagePath));
        w.MdiArea()->setActiveSubWindow(w.MdiArea()->subWindowList().last());
        MdiChild *child = w.activeMdiChild();
        QVERIFY(child);
        child->showMaximized();
        TView *view = child->GetView();
        QCOMPARE(view->PageFilePath(), pagePath);
        CGVPage *page = view->GetPage();
        CGVDrawShape *trend = nullptr;
        for (unsigned long i = 0; i < page->count(); ++i)
            if (dynamic_cast<CGVRealTimeChartShape *>(page->GetObj(i)))
                trend = page->GetObj(i);
        QVERIFY(trend);
        const GVPRect r = trend->GetSnapRect();
        chart = QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
        view->SetScale(1);
        view->centerOn(QPointF(chart.center()));
        QCoreApplication::processEvents();
        m_fx.shown.clear();

        // The dialogs as the user meets them: the line list, a line, its
        // colour, the tag picker.
        QStringList listBefore, listAfter;
        int lineCount = 0;
        QColor wanted;
        m_fx.other = [&](QDialog &d) -> int {
            const QString kind = QLatin1String(d.metaObject()->className());
            if (kind == QLatin1String("CHMIRealTimeDlg")) {
                listBefore = rows(d);
                click(d, "btnDelAll");
                click(d, "btnNew");
                click(d, "btnNew");
                listAfter = rows(d);
                return pressOk(d) ? int(QDialog::Accepted) : int(QDialog::Rejected);
            }
            if (kind == QLatin1String("CHMIRealLineSetDlg")) {
                const bool first = lineCount++ == 0;
                wanted = first ? QColor(255, 0, 0) : QColor(0, 0, 255);
                chooseColourFromMenu(d);
                if (first) {
                    typeExpression(d, QStringLiteral("Level+1"));
                } else {
                    typeExpression(d, QString());
                    click(d, "btnSelect");
                }
                return pressOk(d) ? int(QDialog::Accepted) : int(QDialog::Rejected);
            }
            if (qobject_cast<QColorDialog *>(&d))
                return answerColour(d, wanted);
            return answerPicker(d, QStringLiteral("Setpoint"));
        };
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, view->mapFromScene(QPointF(chart.center())));
        QCoreApplication::processEvents();
        QCOMPARE(m_fx.shown, (QStringList{"CHMIRealTimeDlg", "CHMIRealLineSetDlg", "QColorDialog",
                                          "CHMIRealLineSetDlg", "QColorDialog", "CGVVarManagerDlg"}));
        QCOMPARE(listBefore, (QStringList{"2e75b6|Level", "c00000|Temperature"}));
        QCOMPARE(listAfter, (QStringList{"ffff0000|Level+1", "ff0000ff|Setpoint"}));
        QString stored;
        QVERIFY(trend->GetPropStringValue(stored, P_ID_EXT_CHOICELIST));
        QCOMPARE(stored, lines);
        QVERIFY(view->GetModel()->IsModified());
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!view->GetModel()->IsModified());
        QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));
        m_fx.other = {};
        GVPageFolderProvider::Register(nullptr);
    }

    // Reopened by the designer and by the runtime's reader: the chart's
    // list as saved, and the page written back byte for byte.
    const QByteArray saved = bytesOf(pagePath);
    QVERIFY(!saved.isEmpty());
    for (const int form : {int(GV_FORM_DESIGNER), int(GV_FORM_LINUX_RUNTIME)}) {
        GV_GLOBAL::SetForm(GVKernelForm(form));
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVPage *page = back.GetPage(0);
        QString found;
        for (unsigned long i = 0; page && i < page->count(); ++i)
            if (dynamic_cast<CGVRealTimeChartShape *>(page->GetObj(i)))
                found = page->GetObj(i)->GetChoiceList();
        QCOMPARE(found, lines);
        const QString again = m_fx.dir.filePath(QStringLiteral("again%1.pvg").arg(form));
        QVERIFY(back.SaveDocument(again));
        QCOMPARE(bytesOf(again), saved);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    // The operator opens the trends page with its button at the bottom and
    // looks once the level has swung below the setpoint (after some 32 s
    // of the demo's script), so that both lines lie inside the value axis.
    const QString shot = m_fx.dir.filePath(QStringLiteral("shot"));
    QProcess process;
    QProcessEnvironment click;
    click.insert(QStringLiteral("VANTOR_SESSION_CLICK"), QStringLiteral("246 562"));
    m_fx.startRuntime(process, QStringLiteral(VANTOR_EXE),
                      {project, QStringLiteral("shot"), QString(), QStringLiteral("operator"), shot,
                       QStringLiteral("45")},
                      click);
    QVERIFY2(process.waitForFinished(150000), "the session did not end");
    const QString output = QString::fromUtf8(process.readAll());
    QVERIFY2(output.contains(QStringLiteral("exit=0")), qPrintable(output));
    const QImage image(shot + QStringLiteral("-45.png"));
    QVERIFY2(!image.isNull(), qPrintable(output));
    if (qEnvironmentVariableIsSet("GV_KEEP_SHOT"))
        image.save(QString::fromLocal8Bit(qgetenv("GV_KEEP_SHOT")));
    // In the plot's data area, left of the value axis and its value tags.
    const QRect data = chart.adjusted(0, 0, -100, 0);
    int red = 0, blue = 0, former = 0;
    for (int y = data.top(); y <= data.bottom(); ++y) {
        for (int x = data.left(); x <= data.right(); ++x) {
            const QRgb c = image.pixel(x, y);
            // Smoothed one-pixel lines over the light blue plot background.
            red += qRed(c) - qMax(qGreen(c), qBlue(c)) >= 60;
            blue += qBlue(c) - qMax(qRed(c), qGreen(c)) >= 100;
            // The demo's former line colours are gone.
            former += (c & 0xFFFFFF) == 0x2E75B6u || (c & 0xFFFFFF) == 0xC00000u;
        }
    }
    QVERIFY2(red >= 200, qPrintable(QStringLiteral("red pixels: %1").arg(red)));
    QVERIFY2(blue >= 200, qPrintable(QStringLiteral("blue pixels: %1").arg(blue)));
    QCOMPARE(former, 0);
}

QTEST_MAIN(tst_RealTimeDlgPlay)
#include "tst_realtimedlgplay.moc"
