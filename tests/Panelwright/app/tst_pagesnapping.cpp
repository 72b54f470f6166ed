#include "pagewindow.h"
#include "projectfixture.h"

#include "Panelwright/app/mainwindow.h"
#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "kernel/view/gvphelpline.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QPushButton>

// Snapping as the engineer sets it: the page settings or "Close all
// snapping..." switch it off, and a gesture, whatever keys it holds, lands
// where it was dropped and leaves every switch as it found it.
class tst_PageSnapping : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

private slots:
    void initTestCase();
    void init();
    void gestureKeepsTheSwitches_data();
    void gestureKeepsTheSwitches();
    void pageOrthoAndAngleStay();
    void closeAllSnappingCommand();
};

namespace {

// Every switch a gesture's keys or the kernel's own mouse road touch.
QString switches(const CGVDrawView *v)
{
    return QStringLiteral("snap %1 grid %2 border %3 helpline %4 frame %5 point %6 connector %7 angle %8 ortho %9 "
                          "centre %10 %11")
        .arg(v->IsSnapEnabled())
        .arg(v->IsGridSnap())
        .arg(v->IsBordSnap())
        .arg(v->IsHlplSnap())
        .arg(v->IsOFrmSnap())
        .arg(v->IsOPntSnap())
        .arg(v->IsOConSnap())
        .arg(v->IsAngleSnapEnabled())
        .arg(v->IsOrtho())
        .arg(v->IsCreate1stPointAsCenter())
        .arg(v->IsResizeAtCenter());
}

// Unticks every snap box of the page settings dialog and presses its OK.
int SnappingOffInPageSettings(QDialog &dialog)
{
    for (const char *name : {"gridSnap", "BorderSnap", "AngleSnap", "checkCenterSnap", "checkHelpLine", "checkSpot"}) {
        auto *box = dialog.findChild<QCheckBox *>(QLatin1String(name));
        if (!box)
            return int(QDialog::Rejected);
        if (box->isChecked())
            QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
    }
    auto *ok = dialog.findChild<QPushButton *>(QStringLiteral("btnOK"));
    if (!ok)
        return int(QDialog::Rejected);
    QTest::mouseClick(ok, Qt::LeftButton);
    return dialog.result();
}

} // namespace

void tst_PageSnapping::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
}

void tst_PageSnapping::init()
{
    m_fx.reset();
}

void tst_PageSnapping::gestureKeepsTheSwitches_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("tool");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("keys");
    // The left edge of the shape the gesture leaves: it lies 4 units off
    // the neighbour's right edge (400) or off the help line (600), where
    // snapping would have pulled it.
    QTest::addColumn<int>("left");

    const int none = int(Qt::NoModifier);
    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("page settings, rectangle drawn beside a frame")
        << "page settings" << 40 << QPoint(404, 200) << QPoint(480, 260) << none << 404;
    QTest::newRow("page settings, rectangle drawn with Ctrl")
        << "page settings" << 40 << QPoint(404, 200) << QPoint(480, 260) << ctrl << 404;
    QTest::newRow("page settings, shape moved onto a help line")
        << "page settings" << 0 << QPoint(100, 550) << QPoint(654, 550) << none << 604;
    QTest::newRow("page settings, polyline drawn beside a frame")
        << "page settings" << 9 << QPoint(404, 200) << QPoint(480, 260) << none << 404;
    QTest::newRow("command, rectangle drawn beside a frame")
        << "command" << 40 << QPoint(404, 200) << QPoint(480, 260) << none << 404;
    QTest::newRow("command, shape moved onto a help line")
        << "command" << 0 << QPoint(100, 550) << QPoint(654, 550) << none << 604;
    QTest::newRow("snapping on, rectangle drawn beside a frame")
        << "on" << 40 << QPoint(404, 200) << QPoint(480, 260) << none << 400;
    QTest::newRow("snapping on, polyline drawn beside a frame")
        << "on" << 9 << QPoint(404, 200) << QPoint(480, 260) << none << 400;
    QTest::newRow("snapping on, shape moved onto a help line")
        << "on" << 0 << QPoint(100, 550) << QPoint(654, 550) << none << 600;
}

// Snapping switched off stays off through hovering, presses, drags and
// their keys, and the gesture lands where the pointer let go.
void tst_PageSnapping::gestureKeepsTheSwitches()
{
    QFETCH(QString, how);
    QFETCH(int, tool);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, keys);
    QFETCH(int, left);

    PageWindow pw(m_fx);
    CGVDrawView *kernel = pw.kernel;
    // A neighbour whose right edge is at 400 and a vertical help line at 600.
    pw.add(40, GVPRect(300, 100, 400, 300));
    kernel->SetHlplVisible(1);
    kernel->GetPageViewPvNum(0)->InsertHelpLine(GVPHelpLine(GVPPoint(600, 0), GVPHELPLINE_VERTICAL));
    // The shape a move drags: 100 x 100 from (50, 500).
    CGVDrawShape *moved = tool == 0 ? pw.add(40, GVPRect(50, 500, 150, 600)) : nullptr;

    if (how == QLatin1String("page settings")) {
        m_fx.other = SnappingOffInPageSettings;
        pw.child->PageSet();
        QCOMPARE(m_fx.shown.count(QStringLiteral("CGVPageSetDlg")), 1);
        QVERIFY(!kernel->IsSnapEnabled());
    } else if (how == QLatin1String("command")) {
        QAction *command = pw.w.Command(QStringLiteral("Close all snapping..."));
        QVERIFY(command->isEnabled());
        command->trigger();
        QVERIFY(!kernel->IsSnapEnabled());
    } else {
        QVERIFY(kernel->IsSnapEnabled());
    }
    const QString before = switches(kernel);

    if (tool == 0) {
        pw.view->DrawSelect();
        pw.mark(moved);
    } else {
        pw.view->setShapeCreateType(tool);
    }
    const Qt::KeyboardModifiers mods(keys);
    // Hovering first, as the pointer comes to the press.
    pw.moveTo(from.x() - 30, from.y() - 30, mods);
    pw.moveTo(from.x() - 10, from.y(), mods);
    QCOMPARE(switches(kernel), before);
    pw.press(from.x(), from.y(), mods);
    for (int i = 1; i <= 6; ++i)
        pw.moveTo(from.x() + (to.x() - from.x()) * i / 6, from.y() + (to.y() - from.y()) * i / 6, mods);
    pw.release(to.x(), to.y(), mods);
    if (tool == 9)
        pw.doubleClick(to.x(), to.y());
    pw.moveTo(to.x() + 40, to.y() + 40);
    QCOMPARE(switches(kernel), before);

    CGVDrawShape *shape = tool == 0 ? moved : pw.page->GetObj(pw.page->count() - 1);
    QVERIFY(shape);
    QCOMPARE(shape->GetSnapRect().left, left);
}

// Orthogonal and angle snapping ticked in the page settings outlast the
// pointer's hovering and gestures; Shift inverts the orthogonal switch only
// while its gesture runs.
void tst_PageSnapping::pageOrthoAndAngleStay()
{
    PageWindow pw(m_fx);
    CGVDrawView *kernel = pw.kernel;
    m_fx.other = [](QDialog &dialog) {
        for (const char *name : {"Ortho", "AngleSnap"}) {
            auto *box = dialog.findChild<QCheckBox *>(QLatin1String(name));
            if (box && !box->isChecked())
                QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(5, box->height() / 2));
        }
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
        return dialog.result();
    };
    pw.child->PageSet();
    QVERIFY(kernel->IsOrtho());
    QVERIFY(kernel->IsAngleSnapEnabled());
    const QString before = switches(kernel);

    pw.view->setShapeCreateType(40);
    pw.moveTo(150, 150);
    pw.moveTo(180, 170, Qt::ShiftModifier);
    QCOMPARE(switches(kernel), before);
    pw.drag(QPoint(200, 200), QPoint(300, 260));
    QCOMPARE(switches(kernel), before);

    pw.view->setShapeCreateType(40);
    pw.press(500, 500, Qt::ShiftModifier);
    pw.moveTo(540, 530, Qt::ShiftModifier);
    QVERIFY2(!kernel->IsOrtho(), "Shift inverts the page's orthogonal switch for its gesture");
    pw.release(560, 540, Qt::ShiftModifier);
    pw.moveTo(600, 600);
    QCOMPARE(switches(kernel), before);
}

// The command switches the active page window's snapping off and on; its
// check mark shows the snapping of whichever page window is in front.
void tst_PageSnapping::closeAllSnappingCommand()
{
    PageWindow pw(m_fx);
    QAction *command = pw.w.Command(QStringLiteral("Close all snapping..."));
    QVERIFY(command);
    QVERIFY(command->isEnabled());
    QVERIFY(command->isCheckable());
    QVERIFY(pw.kernel->IsSnapEnabled());
    QVERIFY(!command->isChecked());

    command->trigger();
    QVERIFY(!pw.kernel->IsSnapEnabled());
    QVERIFY(pw.view->GetDrawView() == pw.kernel);
    QVERIFY(command->isChecked());

    // A second page window snaps: the mark follows the window in front.
    QMdiSubWindow *first = pw.w.MdiArea()->activeSubWindow();
    pw.w.newFile();
    QTRY_VERIFY(pw.w.MdiArea()->activeSubWindow() != first);
    MdiChild *second = pw.w.activeMdiChild();
    QVERIFY(second && second != pw.child);
    QVERIFY(second->GetView()->GetDrawView()->IsSnapEnabled());
    QVERIFY(!command->isChecked());
    pw.w.MdiArea()->setActiveSubWindow(first);
    QTRY_VERIFY(command->isChecked());

    // Page settings that snap again clear the mark.
    m_fx.other = [](QDialog &dialog) {
        auto *grid = dialog.findChild<QCheckBox *>(QStringLiteral("gridSnap"));
        if (grid && !grid->isChecked())
            QTest::mouseClick(grid, Qt::LeftButton, Qt::NoModifier, QPoint(5, grid->height() / 2));
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("btnOK")), Qt::LeftButton);
        return dialog.result();
    };
    pw.w.PageSet();
    QVERIFY(pw.kernel->IsSnapEnabled());
    QVERIFY(!command->isChecked());

    // Toggled back on by the command itself.
    command->trigger();
    QVERIFY(command->isChecked());
    command->trigger();
    QVERIFY(pw.kernel->IsSnapEnabled());
    QVERIFY(!command->isChecked());

    // Without a page window there is nothing to close.
    for (QMdiSubWindow *window : pw.w.MdiArea()->subWindowList()) {
        if (auto *c = qobject_cast<MdiChild *>(window))
            c->GetView()->GetModel()->SetChanged(0);
    }
    pw.w.MdiArea()->closeAllSubWindows();
    QTRY_VERIFY(!pw.w.activeMdiChild());
    command->trigger();
    QVERIFY(!command->isChecked());
}

QTEST_MAIN(tst_PageSnapping)
#include "tst_pagesnapping.moc"
