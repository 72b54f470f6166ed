/*
 * Runs one scenario in which each stage feeds the next, so the order inside the single test slot
 * is fixed. Two shapes are put on an open page, a handler stored in the fixture answers the dialog
 * that a double click opens, and the result is checked first in memory. Saving with the keyboard
 * then makes the page file the only link to the later stages: a second model loads it, and the
 * runtime program plays the project folder around it. The fixture holds the main window, the
 * recorded messages and the names of the dialogs shown.
 */
#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/dialogs/chmiscalerefdlg.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvpropids.h"
#include "shapes/hmi/gvpscalerefshape.h"
#include "tests/peerrequired.h"

#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>

// A scale reference linked to a rectangle through its dialog on a copy of
// the demo project, saved; the page file read back by the runtime's page
// reader and written again byte for byte, and the page played by the
// runtime program, the rectangle where the link put it.
class tst_LinkDlgsPlay : public QObject, public PageWindowFixture
{
    Q_OBJECT

    static CGVDrawShape *keyed(CGVPage *page, const QString &key)
    {
        // A null page gives a null shape, so a page that failed to load ends at the caller's check
        // of both shapes instead of in a crash.
        return page ? page->FindShapeWithKey1(key) : nullptr;
    }

public:
    tst_LinkDlgsPlay()
        : PageWindowFixture(true)
    {
    }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void scaleLinkPlayed();
};

void tst_LinkDlgsPlay::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    showWindow(1600, 1000);
    // The test types with real key events, which need a window that holds the focus.
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

void tst_LinkDlgsPlay::cleanupTestCase()
{
    closeAll();
    m_w.reset();
}

void tst_LinkDlgsPlay::scaleLinkPlayed()
{
    m_fx.reset();
    const QString project = m_fx.copyDemo();
    QVERIFY(!project.isEmpty());
    m_fx.chosenFile = project + QStringLiteral("/demo.dcp");
    w().OpenProj();
    m_fx.chosenFile.clear();
    QVERIFY2(w().IsProjectOpen(), qPrintable(m_fx.messages.join(';')));
    const QString pagePath = project + QStringLiteral("/pagefiles/main.pvg");
    QVERIFY(w().OpenPageFile(pagePath));
    // The list is in creation order by default, so its last entry is the page window just opened.
    w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
    QVERIFY(activePage());

    // On free places of the tank page, low on the right: the bar, and the
    // reference's frame beside it.
    const QRgb orange = 0xE08000;
    CGVDrawShape *bar = newShape(40, GVPRect(460, 470, 520, 510), orange);
    // Outline and fill share one colour, so pixels sampled close to the edge still read as orange.
    bar->SetLineColor(GVPColor(orange));
    bar->SetKeyId1(QStringLiteral("Bar"));
    bar->SetObjectCaption(QStringLiteral("Bar"));
    bar->SetBoundRectDirty();
    page()->InsertObject(bar, 0xFFFF);
    auto *gauge = new CGVPScaleRefShape();
    gauge->NbcSetLogicRect(GVPRect(560, 440, 720, 520));
    gauge->SetModel(model());
    gauge->SetKeyId1(QStringLiteral("Gauge"));
    gauge->SetObjectCaption(QStringLiteral("Gauge"));
    page()->InsertObject(gauge, 0xFFFF);
    view()->Redraw();

    m_fx.other = [](QDialog &d) -> int {
        if (!qobject_cast<CHMIScaleRefDlg *>(&d))
            return int(QDialog::Rejected);
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        // Home goes to the first entry and Down steps on until the text matches. The count bounds
        // the loop, so a missing entry ends in a rejected dialog and not in endless key presses.
        for (const auto &choice : {std::pair<const char *, QString>{"comboShapes", QStringLiteral("Bar")},
                                   std::pair<const char *, QString>{"comboType", QStringLiteral("Height Only")},
                                   std::pair<const char *, QString>{"comboOrigin", QStringLiteral("Center")}}) {
            auto *box = d.findChild<QComboBox *>(QLatin1String(choice.first));
            box->setFocus();
            QTest::keyClick(box, Qt::Key_Home);
            for (int i = 0; i <= box->count() && box->currentText() != choice.second; ++i)
                QTest::keyClick(box, Qt::Key_Down);
            if (box->currentText() != choice.second)
                return int(QDialog::Rejected);
        }
        return press(d, QDialogButtonBox::Ok);
    };
    // Emptied so that the comparison below sees only what the double click opens.
    m_fx.shown.clear();
    // The frame's centre: (560 + 720) / 2 = 640 and (440 + 520) / 2 = 480. The bar still ends at x
    // = 520, so the click cannot land on it.
    QTest::mouseDClick(port(), Qt::LeftButton, Qt::NoModifier, at(640, 480));
    QTRY_COMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIScaleRefDlg")});
    QCOMPARE(gauge->GetLinkPathShape(), QStringLiteral("Bar"));
    QCOMPARE(bar->GetSnapRect().Center(), GVPPoint(640, 480));
    kernel()->UnmarkAllObj(nullptr);
    // The page window active again after the dialog, then saved by its keys.
    QVERIFY(activeWindow());
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY2(!model()->IsModified(), qPrintable(m_fx.messages.join(';') + m_fx.shown.join(';')));
    QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));

    // The form is global state, so it is switched back once the block has destroyed the second
    // model.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVPage *read = back.GetPage(0);
        CGVDrawShape *readBar = keyed(read, QStringLiteral("Bar"));
        auto *readGauge = dynamic_cast<CGVPScaleRefShape *>(keyed(read, QStringLiteral("Gauge")));
        QVERIFY(readBar && readGauge);
        QCOMPARE(readGauge->GetLinkPathShape(), QStringLiteral("Bar"));
        QString owner;
        QVERIFY(readBar->GetPropStringValue(owner, P_ID_LINK_MOVE_PATH_SHAPE));
        QCOMPARE(owner, QStringLiteral("Gauge"));
        // Starting at -1 keeps a property that was not read from passing as the expected 0.
        int type = -1, origin = -1;
        readGauge->GetPropIntValue(type, P_ID_SCALE_TYPE);
        readGauge->GetPropIntValue(origin, P_ID_SCALE_ORIGIN);
        QCOMPARE(type, 0);
        QCOMPARE(origin, 2);
        // The bar keeps its size of 60 by 40 around the centre (640, 480): 640 - 30 = 610 and 480
        // - 20 = 460.
        QVERIFY(readBar->GetSnapRect() == GVPRect(610, 460, 670, 500));
        QFile file(pagePath);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray saved = file.readAll();
        const QString again = m_fx.dir.filePath(QStringLiteral("again.pvg"));
        QVERIFY(back.SaveDocument(again));
        QFile second(again);
        QVERIFY(second.open(QIODevice::ReadOnly));
        QVERIFY(second.readAll() == saved);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

    // Comes after the file checks, so those have run whatever programs the machine has.
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QString output;
    const QImage image = m_fx.operatorShot(QStringLiteral(VANTOR_EXE), project, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    // The bar stands on the reference's centre (its caption written across
    // its middle), its old place is empty.
    for (const QPoint &p : {QPoint(616, 466), QPoint(664, 494)})
        QVERIFY2(similar(image.pixel(p), orange, 40), qPrintable(QString::number(image.pixel(p), 16)));
    // The centre of the bar's first rectangle. The wider tolerance makes this check stricter,
    // since the colour must now differ from orange by more.
    const QRgb atOld = image.pixel(490, 490);
    QVERIFY2(!similar(atOld, orange, 60), qPrintable(QString::number(atOld, 16)));
}

QTEST_MAIN(tst_LinkDlgsPlay)
#include "tst_linkdlgsplay.moc"
