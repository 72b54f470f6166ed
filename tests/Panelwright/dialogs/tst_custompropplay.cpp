/*
 * Takes an option list and a custom property from the editor's dialogs through a saved page file
 * to a working combo box, within one program. The first half runs under the designer form in a
 * block of its own, so the view and scene are gone before the form changes to the runtime's. The
 * saved file is the only link between the halves: a new model reads it first, then the runtime
 * page. Dialogs are answered by functions queued before the call that opens them, and one of these
 * queues a further answer for the dialog nested inside.
 */
#include "tests/Panelwright/democopy.h"
#include "dialogdriver.h"

#include "Panelwright/dialogs/chmicustompropdlg.h"
#include "Panelwright/dialogs/chmilistchoicedlg.h"
#include "Panelwright/dialogs/chmipropeditdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "Vantor/app/graphpage.h"
#include "Vantor/app/mainwindow.h"
#include "tests/Vantor/app/runtimepagereader.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/controls/gvcontrolbase.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/controls/gvpkelvrabaseshape.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAbstractItemView>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextEdit>

// On a copy of the demo project the page editor gives the setpoint page's
// combo box the options Low, Mid and High through the option list, and a
// new rectangle the custom property 9001 (int 42) through the user data
// editor's custom properties; the page is saved. Read back, it is written
// again byte for byte, and on the runtime's page a click on the combo box
// opens it with the three options.
class tst_CustomPropPlay : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_driver;

    // The demo's project file, its panel file and page files (the designer's
    // project fixture brings the designer's main window, which cannot live
    // beside the runtime's in one program).
    QString demoCopy() { return CopyDemoProject(m_dir.filePath(QStringLiteral("project")), false); }

    // A file that cannot be opened gives an empty array and no error.
    static QByteArray bytes(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static int pressOk(QDialog &d)
    {
        QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return d.result();
    }

    // The old marks are cleared first, so that the ChangeImage or EditProp that follows finds
    // exactly this shape marked.
    static void mark(TView &view, CGVDrawShape *shape)
    {
        CGVDrawView *kernel = view.GetDrawView();
        kernel->UnmarkAll();
        kernel->MarkObj(shape, kernel->GetPageViewPvNum(0));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_driver.start(m_dir);
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        GVInit();
        // The shape sets are registered before the case loads a page, which contains a control
        // shape.
        GVHmiRegisterShapes();
        GVControlsRegisterShapes();
        GVTableRegisterShapes();
    }
    void cleanupTestCase()
    {
        DialogDriver::stop();
        // The case returns early if a check in its editor half fails, and the form would then
        // still be the designer's; setting it here covers that path too.
        GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    }
    void optionsAndCustomPropertyPlayed();
};

void tst_CustomPropPlay::optionsAndCustomPropertyPlayed()
{
    const QString project = demoCopy();
    const QString pageFile = project + QStringLiteral("/pagefiles/input.pvg");
    const GVPRect tankRect(560, 100, 660, 160);
    {
        // The scene is declared before the view that points to it and so outlives it. The block
        // ends both before the runtime part begins.
        DiagramScene scene;
        TView view(&scene);
        QVERIFY2(view.LoadFile(pageFile), qPrintable(view.GetModel()->LoadError()));
        CGVPage *page = view.GetPage();
        CGVDrawShape *combo = page->FindShapeWithKey1(QStringLiteral("LimitCombo"));
        QVERIFY(combo);

        // The options typed over the old ones.
        mark(view, combo);
        // ChangeImage does not return before its dialog has closed, so the answer is queued first.
        m_driver.answers << [](QDialog &d) {
            // An unexpected dialog is rejected, and the check of the shown names below then tells
            // which one it was. The cast makes this return an int like the pressOk at the end, as
            // a lambda without a stated return type needs.
            if (!qobject_cast<CHMIListChoiceDlg *>(&d))
                return int(QDialog::Rejected);
            d.show();
            QTest::qWaitForWindowExposed(&d);
            auto *text = d.findChild<QTextEdit *>(QStringLiteral("textChoice"));
            text->setFocus();
            text->selectAll();
            QTest::keyClick(text, Qt::Key_Delete);
            QTest::keyClicks(text, QStringLiteral("Low"));
            // Return separates the options. None is typed after High, so the list ends there
            // without an empty fourth entry.
            QTest::keyClick(text, Qt::Key_Return);
            QTest::keyClicks(text, QStringLiteral("Mid"));
            QTest::keyClick(text, Qt::Key_Return);
            QTest::keyClicks(text, QStringLiteral("High"));
            return pressOk(d);
        };
        view.ChangeImage();
        QCOMPARE(m_driver.shown, QStringList{QStringLiteral("CHMIListChoiceDlg")});
        QCOMPARE(combo->GetChoiceList(), QStringLiteral("Low\nMid\nHigh"));

        // A new rectangle, its custom property added through the user data
        // editor's "New property...".
        CGVDrawShape *tank = PVDraw()->MakeNewObject(100, 3, page, view.GetModel());
        tank->NbcSetLogicRect(tankRect);
        tank->SetKeyId1(QStringLiteral("Tank9001"));
        page->InsertObject(tank, 0xFFFF);
        mark(view, tank);
        // Captures this because the answer itself adds to the queue while it runs.
        m_driver.answers << [this](QDialog &d) {
            if (!qobject_cast<CHMIPropEditDlg *>(&d))
                return int(QDialog::Rejected);
            d.show();
            QTest::qWaitForWindowExposed(&d);
            // Queued before btnNew is clicked, since the custom properties dialog opens inside
            // that click.
            m_driver.answers << [](QDialog &c) {
                if (!qobject_cast<CHMICustomPropDlg *>(&c))
                    return int(QDialog::Rejected);
                DialogDriver::type(c, "editName", QStringLiteral("Batch"));
                DialogDriver::choose(c, "comboType", QStringLiteral("int"));
                DialogDriver::type(c, "editValue", QStringLiteral("42"));
                DialogDriver::type(c, "editDesc", QStringLiteral("batch number"));
                auto *spin = c.findChild<QSpinBox *>(QStringLiteral("spinID"));
                spin->setFocus();
                spin->selectAll();
                QTest::keyClicks(spin, QStringLiteral("9001"));
                // Tab makes the spin box take over 9001 before Add reads it.
                QTest::keyClick(spin, Qt::Key_Tab);
                DialogDriver::click(c, "btnAdd");
                return pressOk(c);
            };
            // No Save is called by the test here: that is the part of the property editor, and the
            // value read from the shape below shows that it was done.
            DialogDriver::click(d, "btnNew");
            DialogDriver::click(d, "btnOK");
            return d.result();
        };
        view.EditProp();
        // The first name belongs to the option list dialog and was checked above, so it is
        // skipped.
        QCOMPARE(m_driver.shown.mid(1), (QStringList{"CHMIPropEditDlg", "CHMICustomPropDlg"}));
        FANY value;
        QVERIFY(tank->GetPropValue(value, 9001));
        QCOMPARE(value.nKind, 2);
        QCOMPARE(value.nVal, 42);
        QVERIFY(view.GetModel()->IsModified());
        // Written over the page file in the project copy, so the runtime part below opens the
        // edited page from its usual place.
        QVERIFY(view.GetModel()->SaveDocument(pageFile));
    }

    // Changed only after the editor's view and scene are destroyed; everything below runs under
    // the runtime form.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    // Taken before the second save, which goes to another file, so the two can be compared.
    const QByteArray saved = bytes(pageFile);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pageFile), qPrintable(back.LoadError()));
        CGVPage *page = back.GetPage(0);
        CGVDrawShape *tank = page->FindShapeWithKey1(QStringLiteral("Tank9001"));
        CGVDrawShape *combo = page->FindShapeWithKey1(QStringLiteral("LimitCombo"));
        QVERIFY(tank && combo);
        FANY value;
        QVERIFY(tank->GetPropValue(value, 9001));
        QCOMPARE(value.nKind, 2);
        QCOMPARE(value.nVal, 42);
        QString name, desc;
        tank->TakePropertyItemName(9001, name, desc);
        QCOMPARE(name, QStringLiteral("Batch"));
        QCOMPARE(combo->GetChoiceList(), QStringLiteral("Low\nMid\nHigh"));
        const QString again = m_dir.filePath(QStringLiteral("again.pvg"));
        QVERIFY(back.SaveDocument(again));
        // Equal bytes show that reading lost nothing the writer puts out, including parts of the
        // page that no check here names.
        QVERIFY(bytes(again) == saved);
    }

    RuntimePageReader reader;
    QVERIFY(reader.open(pageFile, project + QStringLiteral("/demo.dcp")));
    GraphPage &page = reader.page();
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    // The cast gives null when the key is missing and also when the shape found is not a control,
    // so one check covers both.
    auto *combo = dynamic_cast<CGVPKelvraBaseShape *>(page.GetCurPage()->FindShapeWithKey1(QStringLiteral("LimitCombo")));
    QVERIFY(combo);
    const GVPRect r = combo->GetSnapRect();
    // The centre is used directly as a position in the page widget, so page units and widget
    // pixels must agree. A rectangle from 560, 100 to 660, 160 would be clicked at 610, 130.
    const QPoint centre((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    QTest::mousePress(&page, Qt::LeftButton, Qt::NoModifier, centre);
    QTest::mouseRelease(&page, Qt::LeftButton, Qt::NoModifier, centre);
    // The combo box widget is expected as a result of the click and may take a moment, so the
    // check is repeated until there is one.
    QTRY_VERIFY(combo->GetCurControl() && combo->GetCurControl()->GetWndPtr());
    auto *box = qobject_cast<QComboBox *>(combo->GetCurControl()->GetWndPtr());
    QVERIFY(box);
    // The first click brought up the widget; this one opens its list.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(box->width() / 2, box->height() / 2));
    QAbstractItemView *popup = box->view();
    QTRY_VERIFY(popup->isVisible());
    QCOMPARE(popup->model()->rowCount(), 3);
    QStringList options;
    for (int i = 0; i < 3; ++i)
        options << popup->model()->index(i, 0).data().toString();
    QCOMPARE(options, (QStringList{"Low", "Mid", "High"}));

    // The open list shows three rows, each with its text drawn.
    const QImage shot = popup->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    for (int i = 0; i < 3; ++i) {
        // Cut to the grabbed picture, because reading a pixel outside it is not valid. An empty
        // result means that the row is not visible.
        const QRect row = popup->visualRect(popup->model()->index(i, 0)).intersected(shot.rect());
        QVERIFY2(!row.isEmpty(), qPrintable(QString::number(i)));
        // The background is sampled near the right edge of each row, away from text that starts at
        // the left. A highlighted row is therefore measured against its own colour.
        const QRgb ground = shot.pixel(row.right() - 1, row.center().y());
        int ink = 0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                ink += shot.pixel(x, y) != ground;
        // A few stray pixels, such as a border, must not count as text, so more than 20 have to
        // differ from the background.
        QVERIFY2(ink > 20, qPrintable(QStringLiteral("row %1: %2").arg(i).arg(ink)));
    }
    // Closes the list before the reader and its page go out of scope.
    box->hidePopup();
}

QTEST_MAIN(tst_CustomPropPlay)
#include "tst_custompropplay.moc"
