/*
 * Plays one style through the whole chain: made in the designer, applied to a drawn shape, cloned,
 * saved, read back from disk and finally seen in a screenshot of the runtime program. The stages
 * depend on each other, and the rectangles recorded in the designer are the measure for both the
 * file and the picture. Dialogs open from real menu clicks and are answered by the handler in
 * m_fx.other, which must therefore be set before the click. The designer window lives in a block
 * of its own, so it is gone before the saved page is read.
 */
#include "tests/Panelwright/app/projectfixture.h"

#include "Panelwright/dialogs/chmicolorthemedlg.h"
#include "Panelwright/dialogs/chmidupsetdlg.h"
#include "Panelwright/dialogs/chmistyledefdlg.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/penpickerbase.h"
#include "kernel/items/gvpshapedefaultstyle.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

// On a copy of the demo project the designer makes a style "Style2" (line
// width 4, green fill) in the colour theme editor, picks it as the page's
// style for new shapes, draws a rectangle, duplicates it 1 x 3 from red to
// blue and saves. The runtime's page reader finds the three rectangles,
// and the runtime program shows them in the ramp's colours with outlines 4
// pixels wide.
namespace {

bool Similar(QRgb a, QRgb b, int tolerance)
{
    return PageWindowFixture::similar(a, b, tolerance);
}

QString Hex(QRgb c)
{
    // The alpha byte is dropped, so colours from different sources compare equal as text:
    // 0xFFFF0000 and 0xFF0000 both give "ff0000".
    return QString::number(c & 0xFFFFFF, 16);
}

bool FromMenu(MainWindow &w, const QString &text)
{
    QAction *action = w.Command(text);
    QMenu *menu = nullptr;
    // A menu has to be found as well as the action, because the mouse needs a title in the menu
    // bar to click. Only actions placed directly in one of the listed menus are found.
    for (QMenu *m : w.Menus()) {
        if (action && m->actions().contains(action))
            menu = m;
    }
    // A disabled action would swallow the click without a trace, so it is turned into a plain
    // false here.
    if (!menu || !action->isEnabled())
        return false;
    QMenuBar *bar = w.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(menu->menuAction()).center());
    if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000))
        return false;
    // The click triggers the command itself, so a dialog that the command runs modally is opened
    // and answered before the next statement.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
    if (menu->isVisible())
        menu->close();
    // The menu or a dialog may have taken the activation; later key presses such as Ctrl+S need
    // the main window active again.
    w.activateWindow();
    return QTest::qWaitForWindowActive(&w);
}

// Picks the entry of that value in one of the pen pickers with the mouse.
bool PickValue(PenPickerCombo *combo, int value)
{
    // The position in the value list is also the row of the list widget; an unlisted value gives
    // false before the popup opens.
    const int row = combo->ValueList().indexOf(value);
    if (row < 0)
        return false;
    combo->showPopup();
    if (!QTest::qWaitFor([combo] { return combo->view()->isVisible(); }, 5000))
        return false;
    QListWidget *list = combo->ListWidget();
    list->scrollToItem(list->item(row));
    QWidget *entry = list->itemWidget(list->item(row));
    QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, entry->rect().center());
    return QTest::qWaitFor([combo] { return !combo->view()->isVisible(); }, 5000);
}

void TypeInto(QDialog &d, const char *name, int value)
{
    auto *spin = d.findChild<QSpinBox *>(QLatin1String(name));
    spin->setFocus();
    // The old text is removed first so that the new digits do not join it, and Tab ends the edit
    // before the next box is filled.
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Tab);
}

// Pixels of the line colour on a row through a vertical edge at x.
int EdgeWidth(const QImage &image, int x, int y, QRgb line)
{
    // Looks at 17 pixels, from x - 8 to x + 8, so x must lie at least 8 pixels inside the image.
    // The window is wide enough for a 4 pixel outline wherever it sits about the edge, and too
    // narrow to reach the neighbour's outline across the gap of 30.
    int n = 0;
    for (int dx = -8; dx <= 8; ++dx) {
        if (Similar(image.pixel(x + dx, y), line, 40))
            ++n;
    }
    return n;
}

} // namespace

class tst_ColorThemeDlgPlay : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

private slots:
    void initTestCase();
    void styledRampPlays();
};

void tst_ColorThemeDlgPlay::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
}

void tst_ColorThemeDlgPlay::styledRampPlays()
{
    const QString project = m_fx.copyDemo();
    QVERIFY(!project.isEmpty());
    const QString pagePath = project + QStringLiteral("/pagefiles/main.pvg");
    // The editor's line colour is left alone in this test, so the default style's colour is the
    // one to look for in the outlines of the screenshot.
    const QColor line = CGVPShapeDefaultStyle().m_crLine;
    // Three steps of 0x55 away from red: FF, AA, 55 in the red channel and 00, 55, AA in the blue
    // one. The end colour 0x0000FF itself is not reached by the third clone.
    const QList<QRgb> ramp{0xFF0000, 0xAA0055, 0x5500AA};
    QList<QRect> placed;
    {
        MainWindow w;
        w.setWindowState(Qt::WindowNoState);
        w.resize(1600, 1000);
        w.show();
        w.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        // The path is there for OpenProj() alone and is cleared straight after, so that it cannot
        // answer a later request for a file.
        m_fx.chosenFile = project + QStringLiteral("/demo.dcp");
        w.OpenProj();
        m_fx.chosenFile.clear();
        QVERIFY(w.IsProjectOpen());
        QVERIFY(w.OpenPageFile(pagePath));
        w.MdiArea()->setActiveSubWindow(w.MdiArea()->subWindowList().last());
        QTRY_VERIFY(w.activeMdiChild());
        w.activeMdiChild()->showMaximized();
        TView *view = w.activeMdiChild()->GetView();
        QCOMPARE(view->PageFilePath(), pagePath);
        CGVPage *page = view->GetPage();
        // RemoveObject() hands the object over and the caller deletes it. The page must be empty,
        // since the counts of 1 and 3 and the objects at index 0 to 2 below rely on it.
        while (page->count())
            delete page->RemoveObject(0);
        view->SetScale(1);
        view->centerOn(QPointF(350, 250));
        QCoreApplication::processEvents();

        // "Color Configuration": Add makes the style in the editor, its
        // entry is clicked and OK takes it for the page.
        bool edited = false;
        // Emptied so that the list checked afterwards names just the dialogs of this one command.
        m_fx.shown.clear();
        // One handler answers both dialogs and is entered twice: the style list comes first, and
        // its Add button opens the editor while that first call is still running. A dialog of
        // another kind is rejected.
        m_fx.other = [&edited](QDialog &d) -> int {
            if (auto *editor = qobject_cast<CHMIColorThemeDlg *>(&d)) {
                d.show();
                if (!QTest::qWaitForWindowExposed(&d))
                    return int(QDialog::Rejected);
                auto *name = d.findChild<QLineEdit *>(QStringLiteral("editName"));
                name->selectAll();
                QTest::keyClick(name, Qt::Key_Delete);
                QTest::keyClicks(name, QStringLiteral("Style2"));
                if (!PickValue(d.findChild<PenPickerCombo *>(QStringLiteral("comboLineWidth")), 4))
                    return int(QDialog::Rejected);
                // The colour is set on the button directly, without going through a colour
                // chooser.
                d.findChild<ColorButton *>(QStringLiteral("btnBackColor"))->setColor(QColor(0x00, 0xC0, 0x00));
                // Picking a width has to reach the spin box next to the picker. The flag also
                // proves to the code outside that the editor was really opened and filled in.
                edited = editor->findChild<QSpinBox *>(QStringLiteral("spinLineWidth"))->value() == 4;
                QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
                return d.result();
            }
            if (!qobject_cast<CHMIStyleDefDlg *>(&d))
                return int(QDialog::Rejected);
            d.show();
            if (!QTest::qWaitForWindowExposed(&d))
                return int(QDialog::Rejected);
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnAdd")), Qt::LeftButton);
            auto *list = d.findChild<QListWidget *>(QStringLiteral("listStyle"));
            // The click on Add returns after the editor has closed, so the new style should now be
            // the last row. Another name there means it was not added, and the dialog is rejected.
            const int row = list->count() - 1;
            if (row < 0 || list->item(row)->text() != QLatin1String("Style2"))
                return int(QDialog::Rejected);
            list->scrollToItem(list->item(row));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
            return d.result();
        };
        QVERIFY(FromMenu(w, QStringLiteral("Color Configuration")));
        QVERIFY(edited);
        QCOMPARE(m_fx.shown, (QStringList{QStringLiteral("CHMIStyleDefDlg"), QStringLiteral("CHMIColorThemeDlg")}));
        QCOMPARE(page->GetDefaultStyle().m_strStyleName, QStringLiteral("Style2"));
        QCOMPARE(page->GetDefaultStyle().m_nLineWidth, 4);

        // A rectangle drawn with the mouse takes the style.
        w.ToolGroup()->button(3)->click();
        QWidget *port = view->viewport();
        // The corners are given in scene units, 120 by 80, and mapped to the viewport where the
        // mouse events go.
        const QPoint a = view->mapFromScene(QPointF(100, 150)), b = view->mapFromScene(QPointF(220, 230));
        QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, a);
        for (int i = 1; i <= 6; ++i) {
            const QPoint p = a + (b - a) * i / 6;
            // Each move carries the left button as held down, as a drag needs. The six steps end
            // exactly on b, where the button is released.
            QMouseEvent e(QEvent::MouseMove, QPointF(p), port->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(port, &e);
        }
        QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, b);
        QCOMPARE(page->count(), 1ul);
        CGVDrawShape *shape = page->GetObj(0);
        QCOMPARE(shape->GetLineWidth(), 4);
        QCOMPARE(quint32(shape->GetBkColor()) & 0xFFFFFF, 0x00C000u);
        // The new rectangle must be the single marked object, since the clones below start from
        // it.
        QCOMPARE(view->GetDrawView()->GetMarkedObjCount(), 1ul);

        // "Multiple clones...": one row of three, 30 apart, red to blue.
        m_fx.shown.clear();
        m_fx.other = [](QDialog &d) -> int {
            if (!qobject_cast<CHMIDupSetDlg *>(&d))
                return int(QDialog::Rejected);
            d.show();
            if (!QTest::qWaitForWindowExposed(&d))
                return int(QDialog::Rejected);
            // With one row, only the column spacing matters, so the row spacing is left as the
            // dialog has it.
            TypeInto(d, "boxRows", 1);
            TypeInto(d, "boxCols", 3);
            TypeInto(d, "boxColSpace", 30);
            d.findChild<ColorButton *>(QStringLiteral("colorStart"))->setColor(QColor(0xFF, 0, 0));
            d.findChild<ColorButton *>(QStringLiteral("colorEnd"))->setColor(QColor(0, 0, 0xFF));
            QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return d.result();
        };
        QVERIFY(FromMenu(w, QStringLiteral("Multiple clones...")));
        QCOMPARE(m_fx.shown, QStringList{QStringLiteral("CHMIDupSetDlg")});
        // The drawn rectangle counts as the first of the three; one row of three adds two objects.
        QCOMPARE(page->count(), 3ul);
        for (unsigned long i = 0; i < 3; ++i) {
            const GVPRect &r = page->GetObj(i)->GetSnapRect();
            // Built from two corner points, so right() and bottom() give back the very numbers of
            // the snap rectangle. A size would shift them by one and spoil the gap of 30 checked
            // next.
            placed << QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
        }
        QCOMPARE(placed.at(1).left() - placed.at(0).right(), 30);
        QCOMPARE(placed.at(2).left() - placed.at(1).right(), 30);
        view->GetDrawView()->UnmarkAllObj(nullptr);
        QTest::keyClick(&w, Qt::Key_S, Qt::ControlModifier);
        // The modified flag going off is the sign that the save has finished.
        QTRY_VERIFY(!view->GetModel()->IsModified());
        QVERIFY2(m_fx.messages.isEmpty(), qPrintable(m_fx.messages.join(';')));
        w.SaveProj();
        view->GetModel()->SetChanged(0);
    }

    // The form is global state: it is switched to the runtime for reading the page and put back to
    // the designer afterwards.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        // A fresh model reads from disk, so what is compared is the saved file and not anything
        // left in the designer's memory.
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVPage *read = back.GetPage(0);
        QCOMPARE(read->count(), 3ul);
        for (int i = 0; i < 3; ++i) {
            CGVDrawShape *shape = read->GetObj(i);
            QCOMPARE(Hex(quint32(shape->GetBkColor())), Hex(ramp.at(i)));
            QCOMPARE(shape->GetLineWidth(), 4);
            const GVPRect &r = shape->GetSnapRect();
            QCOMPARE(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)), placed.at(i));
        }
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);

    // Stands after the checks on the file, so these have run even on a machine without the
    // programs for the screenshot.
    GV_REQUIRE_PROGRAMS("the run on an X display", "xvfb-run", "xdotool", "import");
    QString output;
    const QImage image = m_fx.operatorShot(QStringLiteral(VANTOR_EXE), project, output);
    QVERIFY2(!image.isNull(), qPrintable(output));
    for (int i = 0; i < 3; ++i) {
        // The page's coordinates serve as pixel positions in the picture, so the runtime has to
        // show the page unscaled with its origin in the top left corner.
        const QRect r = placed.at(i);
        const QPoint c = r.center();
        QVERIFY2(Similar(image.pixel(c), ramp.at(i), 10),
                 qPrintable(QStringLiteral("%1: %2").arg(i).arg(Hex(image.pixel(c)))));
        // Both edges are measured halfway down the rectangle, away from its corners, where the
        // horizontal outlines would add to the count.
        const int left = EdgeWidth(image, r.left(), c.y(), line.rgb());
        const int right = EdgeWidth(image, r.right(), c.y(), line.rgb());
        QVERIFY2(left == 4 && right == 4,
                 qPrintable(QStringLiteral("%1: outline %2 and %3").arg(i).arg(left).arg(right)));
    }
}

QTEST_MAIN(tst_ColorThemeDlgPlay)
#include "tst_colorthemedlgplay.moc"
