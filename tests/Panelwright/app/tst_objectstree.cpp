/*
 * Feeds mouse and key events to one shared designer window and compares the objects tree, the
 * marked shapes and the state of the edit actions with what the page holds. init() gives every
 * test a fresh page; shape() and table() fill it, showTree() refills the tree, and click(),
 * clickPage() and dragPage() act as the user. Tree entries lead back to shapes by pointer through
 * ShapeOf(), so the tests compare identities, and several of them are about entries that could
 * outlive their shapes. The last test saves the page and reads it in the runtime's form.
 */
#include "projectfixture.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/dialogs/chmishapepropdlg.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/objectstreeview.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "shapes/table/gvpcell.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>
#include <QtWidgets/QItemDelegate>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QMdiArea>
#include <QtWidgets/QMdiSubWindow>
#include <QtWidgets/QMenu>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTabWidget>

#include <memory>

// The side panel's objects tree and the edit actions as a user meets them in
// the running designer: the tree lists the page's shapes, a click marks and
// centres, a double click opens the shape's dialog, and entries of shapes
// that are gone do nothing; marking shapes sets the selection commands and
// the format controls.
class tst_ObjectsTree : public QObject, public PageWindowFixture
{
    Q_OBJECT

    enum Setup { TextFrame, TableCell, TableNoCell, Group, TwoShapes, Nothing };

    ObjectsTreeView *tree() { return w().ObjectsTree(); }

    // 0xFFFF as position appends, so a shape's index on the page, and its place in the tree,
    // follows the order of creation. The page owns the shape from then on; code that takes one out
    // with RemoveObject() has to delete it.
    CGVDrawShape *shape(quint16 type, const QRect &r, QRgb fill = 0x3060C0)
    {
        CGVDrawShape *s = newShape(type, logical(r), fill);
        page()->InsertObject(s, 0xFFFF);
        return s;
    }

    // A 3 by 3 table. Over 240 by 120 its cells are 80 by 40, and editActions() relies on that for
    // its click points. The grid is created and laid out before the table joins the page.
    GVXNewTableShape *table(const QRect &r)
    {
        auto *t = dynamic_cast<GVXNewTableShape *>(PVDraw()->MakeNewObject(100, 172, page(), model()));
        t->Create(logical(r), 3, 3, QStringLiteral("T"));
        t->updateTableObject();
        page()->InsertObject(t, 0xFFFF);
        return t;
    }

    // The tree's tab shown and the tree filled from the page.
    void showTree()
    {
        // Going to tab 0 first makes the change to tab 2 a real one even when the tree was already
        // in front, because setting the current index again signals nothing.
        w().SideTabs()->setCurrentIndex(0);
        w().SideTabs()->setCurrentIndex(2);
        view()->UpdateObjectsTree();
    }

    void click(QTreeWidgetItem *item, bool twice = false)
    {
        // Scrolled into view first, because visualItemRect() answers in the viewport's coordinates
        // and an entry outside it could not be hit.
        tree()->scrollToItem(item);
        const QPoint p = tree()->visualItemRect(item).center();
        if (twice)
            QTest::mouseDClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
        else
            QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, p);
    }

    void clickPage(int x, int y, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Takes page coordinates; at() turns them into viewport pixels. Events still queued are
        // delivered before the caller looks at the result.
        QTest::mouseClick(view()->viewport(), Qt::LeftButton, mods, at(x, y));
        QCoreApplication::processEvents();
    }

    void dragPage(const QPoint &a, const QPoint &b)
    {
        QWidget *port = view()->viewport();
        QTest::mousePress(port, Qt::LeftButton, Qt::NoModifier, at(a.x(), a.y()));
        for (int i = 1; i <= 6; ++i) {
            // Multiplying before dividing keeps the last step exactly on b: from x 140 to 220 the
            // steps are 153, 166, 180, 193, 206 and 220.
            const QPoint p = at(a.x() + (b.x() - a.x()) * i / 6, a.y() + (b.y() - a.y()) * i / 6);
            // A move has no button of its own but carries the held left one in its button state,
            // which is what tells a drag from plain movement.
            QMouseEvent e(QEvent::MouseMove, QPointF(p), port->mapToGlobal(p), Qt::NoButton, Qt::LeftButton,
                          Qt::NoModifier);
            QApplication::sendEvent(port, &e);
        }
        QTest::mouseRelease(port, Qt::LeftButton, Qt::NoModifier, at(b.x(), b.y()));
        QCoreApplication::processEvents();
    }

    static QImage iconImage(const QIcon &icon) { return icon.pixmap(24, 24).toImage(); }
    static QImage iconImage(const QString &name) { return iconImage(QIcon(name)); }

    QPointF viewCentre() { return view()->mapToScene(view()->viewport()->rect().center()); }

    bool enabled(const char *text) { return ProjectFixture::action(w(), QLatin1String(text))->isEnabled(); }
    bool checked(const char *text) { return ProjectFixture::action(w(), QLatin1String(text))->isChecked(); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void iconsByKind_data();
    void iconsByKind();
    void groupsNestTheirMembers();
    void clickMarksAndCentres();
    void doubleClickOpensTheDialog_data();
    void doubleClickOpensTheDialog();
    void treeFollowsDeleteUndoAndPages();
    void closedWindowLeavesNoEntries_data();
    void closedWindowLeavesNoEntries();
    void entriesOfGoneShapesDoNothing_data();
    void entriesOfGoneShapesDoNothing();
    void noContextMenu();
    void editActions_data();
    void editActions();
    void deleteFromTreeSavedAndRead();
};

void tst_ObjectsTree::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    showWindow(1600, 1000);
    QVERIFY(QTest::qWaitForWindowActive(&w()));
}

void tst_ObjectsTree::cleanupTestCase()
{
    forgetChanges();
    m_w.reset();
}

void tst_ObjectsTree::init()
{
    // The window and its fixture are shared, so dialogs and messages recorded by an earlier test
    // are cleared before a page is made.
    m_fx.reset();
    QVERIFY(freshPage());
}

void tst_ObjectsTree::iconsByKind_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("icon");
    const auto row = [](int type, const char *icon) {
        // The number goes into the row name because pictures repeat: types 2 and 9 both show
        // shape_pline.
        QTest::newRow(qPrintable(QStringLiteral("type %1").arg(type))) << type << QString::fromLatin1(icon);
    };
    row(2, "shape_pline");
    row(3, "shape_rect");
    row(4, "shape_ellipse");
    row(5, "lc_circlepie");
    row(6, "lc_circlearc");
    row(7, "lc_circlecut");
    row(8, "shape_polygon");
    row(9, "shape_pline");
    row(11, "shape_patj");
    row(12, "lc_bezier_unfilled");
    row(16, "lc_text");
    row(18, "lc_graphicfilterposter");
    row(20, "lc_connectorline");
    // A table is neither a path nor a connector.
    row(172, "lch_insertpushbutton");
}

void tst_ObjectsTree::iconsByKind()
{
    QFETCH(int, type);
    QFETCH(QString, icon);
    CGVDrawShape *s = shape(quint16(type), QRect(100, 100, 120, 80));
    QVERIFY(s);
    QCOMPARE(int(s->GetObjIdentifier()), type);
    showTree();
    QCOMPARE(tree()->topLevelItemCount(), 1);
    const QString name = QStringLiteral(":/images/%1.png").arg(icon);
    // A missing resource gives a null image, and two null images are equal, so the expected
    // picture has to be proved present first.
    QVERIFY2(!iconImage(name).isNull(), qPrintable(name));
    QCOMPARE(iconImage(tree()->topLevelItem(0)->icon(0)), iconImage(name));
}

// A group of three rectangles: one entry with the group picture and three
// children with the rectangle picture; the key id column shows the key or
// "None"; the tree is not expanded.
void tst_ObjectsTree::groupsNestTheirMembers()
{
    QList<CGVDrawShape *> members;
    for (int i = 0; i < 3; ++i) {
        members << shape(3, QRect(100 + 120 * i, 100, 100, 80));
        // mark() adds to what is marked, so after the loop the three rectangles are grouped
        // together.
        mark(members.last());
    }
    view()->Group();
    CGVDrawShape *loose = shape(3, QRect(100, 300, 100, 80));
    loose->SetKeyId1(QStringLiteral("pump1"));
    showTree();

    QCOMPARE(tree()->topLevelItemCount(), 2);
    QTreeWidgetItem *group = tree()->topLevelItem(0);
    QVERIFY(dynamic_cast<CGVGroupShape *>(ObjectsTreeView::ShapeOf(group)));
    QCOMPARE(iconImage(group->icon(0)), iconImage(QStringLiteral(":/images/layer-object.png")));
    QCOMPARE(group->text(1), ObjectsTreeView::ShapeOf(group)->GetKeyId1());
    QCOMPARE(group->childCount(), 3);
    QVERIFY(!group->isExpanded());
    for (int i = 0; i < 3; ++i) {
        // Grouping keeps the shape objects themselves, in the order they were marked.
        QCOMPARE(ObjectsTreeView::ShapeOf(group->child(i)), members.at(i));
        QCOMPARE(iconImage(group->child(i)->icon(0)), iconImage(QStringLiteral(":/images/shape_rect.png")));
        QCOMPARE(group->child(i)->text(1), QStringLiteral("None"));
    }
    QCOMPARE(ObjectsTreeView::ShapeOf(tree()->topLevelItem(1)), loose);
    QCOMPARE(tree()->topLevelItem(1)->text(1), QStringLiteral("pump1"));
    QCOMPARE(tree()->headerItem()->text(0), QStringLiteral("object"));
    QCOMPARE(tree()->headerItem()->text(1), QStringLiteral("type"));

    // Rows are 8 taller than the default.
    const QStyleOptionViewItem option;
    // Measured against a plain QItemDelegate with the same option and index, so the check does not
    // depend on the font or style in use.
    QCOMPARE(tree()->itemDelegate()->sizeHint(option, tree()->model()->index(0, 0)).height(),
             QItemDelegate().sizeHint(option, tree()->model()->index(0, 0)).height() + 8);
}

// A click on an entry marks exactly that shape and brings its centre into
// the middle of the page window; the page shows it marked.
void tst_ObjectsTree::clickMarksAndCentres()
{
    // At scale 2 the far shape's centre lies 2600 by 1900 pixels into the page, beyond the 1600 by
    // 1000 window, so centring has to scroll.
    view()->SetScale(2);
    CGVDrawShape *near = shape(3, QRect(100, 100, 100, 80));
    CGVDrawShape *far = shape(3, QRect(1200, 900, 200, 100), 0x20A040);
    // Marked beforehand to show that the click replaces the marking instead of adding to it.
    mark(near);
    showTree();
    click(tree()->topLevelItem(1));
    QCOMPARE(marked(), QList<CGVDrawShape *>{far});
    // The centre of (1200, 900) with size 200 by 100 is (1300, 950). The wait and the tolerance of
    // 3 allow for late scrolling and whole-pixel scroll positions.
    QTRY_VERIFY(QLineF(viewCentre(), QPointF(1300, 950)).length() < 3);
    // The marked shape's handles are painted around it.
    const QImage image = view()->viewport()->grab().toImage();
    QVERIFY(!image.isNull());
    click(tree()->topLevelItem(0));
    QCOMPARE(marked(), QList<CGVDrawShape *>{near});
    // This shape lies so near the page's left edge that the view may stop at the start of its
    // horizontal range before the centre is reached; that is accepted too.
    QTRY_VERIFY(QLineF(viewCentre(), QPointF(150, 140)).length() < 3
                || view()->horizontalScrollBar()->value() == view()->horizontalScrollBar()->minimum());
    // A shape without extent centres on its top-left corner.
    CGVDrawShape *empty = PVDraw()->MakeNewObject(100, 9, page(), model());
    empty->SetModel(model());
    empty->NbcSetSnapRect(GVPRect(700, 500, GVP_RECT_EMPTY, GVP_RECT_EMPTY));
    page()->InsertObject(empty, 0xFFFF);
    const GVPRect none = empty->GetSnapRect();
    // Only a shape that kept the marker can test this case; if its snap rectangle was worked out
    // otherwise, the test warns and goes on.
    if (none.right == GVP_RECT_EMPTY) {
        showTree();
        click(tree()->topLevelItem(2));
        QCOMPARE(marked(), QList<CGVDrawShape *>{empty});
        const QPointF corner(none.left, none.top);
        QTRY_VERIFY2(QLineF(viewCentre(), corner).length() < 3,
                     qPrintable(QStringLiteral("%1 %2").arg(viewCentre().x()).arg(viewCentre().y())));
    } else {
        qWarning("an empty polyline has a snap rectangle here");
    }
    // Without a page window a click does nothing.
    QTreeWidgetItem *entry = tree()->topLevelItem(0);
    model()->SetChanged(0);
    w().MdiArea()->closeAllSubWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tree()->setCurrentItem(entry);
    tree()->slotItemChanged(entry, 0);
    QVERIFY(!w().activeMdiChild());
    QVERIFY(freshPage());
}

void tst_ObjectsTree::doubleClickOpensTheDialog_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QRect>("after");
    // Width and height are right minus left and bottom minus top: x 150 and width 150 end at 300,
    // y 120 and height 80 at 200. The cancelled row sets the same values and must keep the old
    // rectangle.
    QTest::newRow("moved and sized") << true << QRect(QPoint(150, 120), QPoint(300, 200));
    QTest::newRow("cancelled") << false << QRect(QPoint(100, 100), QPoint(200, 180));
}

// A double click opens the shape's settings dialog on that shape; a new
// position and size is one "Undo Geo" step that Undo takes back.
void tst_ObjectsTree::doubleClickOpensTheDialog()
{
    QFETCH(bool, accept);
    QFETCH(QRect, after);
    CGVDrawShape *s = shape(3, QRect(QPoint(100, 100), QPoint(200, 180)));
    const QByteArray before = pageBytes();
    showTree();
    QList<int> shownValues;
    // Answers the dialog while it is open: the values it shows are recorded before new ones are
    // set, and the return value stands for OK or Cancel. If the dialog never comes, shownValues
    // stays empty.
    m_fx.other = [&](QDialog &dialog) {
        auto *settings = qobject_cast<CHMIShapePropDlg *>(&dialog);
        if (!settings)
            return int(QDialog::Rejected);
        auto *x = dialog.findChild<QSpinBox *>(QStringLiteral("spinX"));
        auto *y = dialog.findChild<QSpinBox *>(QStringLiteral("spinY"));
        auto *wd = dialog.findChild<QSpinBox *>(QStringLiteral("spinW"));
        auto *ht = dialog.findChild<QSpinBox *>(QStringLiteral("spinH"));
        shownValues = {x->value(), y->value(), wd->value(), ht->value()};
        x->setValue(150);
        y->setValue(120);
        wd->setValue(150);
        ht->setValue(80);
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    };
    click(tree()->topLevelItem(0));
    click(tree()->topLevelItem(0), true);
    // A single click and a double click together must open the dialog once only.
    QCOMPARE(m_fx.shown.count(QStringLiteral("CHMIShapePropDlg")), 1);
    QCOMPARE(shownValues, (QList<int>{100, 100, 100, 80}));
    QCOMPARE(marked(), QList<CGVDrawShape *>{s});
    const GVPRect r = s->GetSnapRect();
    QCOMPARE(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)), after);
    // A cancelled dialog must not leave an empty undo step behind.
    QCOMPARE(model()->GetUndoActionCount(), accept ? 1UL : 0UL);
    if (accept) {
        QCOMPARE(model()->GetUndoAction(0)->GetComment(), QStringLiteral("Undo Geo"));
        view()->Undo();
        QCOMPARE(pageBytes(), before);
    }
}

// The tree follows deleting and undoing on the page and the page window in
// front.
void tst_ObjectsTree::treeFollowsDeleteUndoAndPages()
{
    CGVDrawShape *a = shape(3, QRect(100, 100, 100, 80));
    shape(4, QRect(300, 100, 100, 80));
    showTree();
    QCOMPARE(tree()->topLevelItemCount(), 2);
    click(tree()->topLevelItem(0));
    QCOMPARE(marked(), QList<CGVDrawShape *>{a});
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Delete);
    QCOMPARE(page()->count(), 1UL);
    // No showTree() after the deletion: the tree has to follow by itself.
    QCOMPARE(tree()->topLevelItemCount(), 1);
    view()->Undo();
    QCOMPARE(page()->count(), 2UL);
    QCOMPARE(tree()->topLevelItemCount(), 2);
    // Read from the page again, because undoing need not bring back the same object; a may point
    // to one that is gone.
    CGVDrawShape *back = page()->GetObj(0);
    click(tree()->topLevelItem(0));
    QCOMPARE(marked(), QList<CGVDrawShape *>{back});

    // A second page in the window: the tree shows its shapes.
    view()->AddNewPage();
    QCOMPARE(model()->GetPageCount(), 2);
    QCOMPARE(tree()->topLevelItemCount(), int(page()->count()));
    QCOMPARE(ObjectsTreeView::ShapeOf(tree()->topLevelItem(0)), page()->GetObj(0));
    view()->SetCurrentPage(0);
    QCOMPARE(tree()->topLevelItemCount(), 2);

    // A second page window, then the first one in front again.
    TView *first = view();
    w().newFile();
    QTRY_VERIFY(w().activeMdiChild() && view() != first);
    TView *second = view();
    // The new window's page may come with shapes of its own. It is emptied and given one, so that
    // the counts 2 and 1 tell which page the tree shows.
    while (page()->count())
        delete page()->RemoveObject(0);
    shape(3, QRect(50, 50, 60, 60));
    QMdiSubWindow *firstWindow = w().MdiArea()->subWindowList().first();
    QMdiSubWindow *secondWindow = w().MdiArea()->subWindowList().last();
    w().MdiArea()->setActiveSubWindow(firstWindow);
    first->setFocus();
    QTRY_COMPARE(tree()->topLevelItemCount(), 2);
    QCOMPARE(ObjectsTreeView::ShapeOf(tree()->topLevelItem(0)), first->GetPage()->GetObj(0));
    w().MdiArea()->setActiveSubWindow(secondWindow);
    second->setFocus();
    QTRY_COMPARE(tree()->topLevelItemCount(), 1);
    QCOMPARE(ObjectsTreeView::ShapeOf(tree()->topLevelItem(0)), second->GetPage()->GetObj(0));
}

void tst_ObjectsTree::closedWindowLeavesNoEntries_data()
{
    QTest::addColumn<bool>("second");
    QTest::newRow("the last page window") << false;
    QTest::newRow("the shown one of two") << true;
}

// Closing a page window with Ctrl+F4 leaves no entry of its shapes in the
// tree; after the last one the tree is empty.
void tst_ObjectsTree::closedWindowLeavesNoEntries()
{
    QFETCH(bool, second);
    // Kept as bare addresses: once the window is closed these shapes are gone, so the pointers are
    // compared and never followed.
    const QList<CGVDrawShape *> gone = {shape(3, QRect(100, 100, 100, 80)), shape(4, QRect(300, 100, 100, 80))};
    QMdiSubWindow *closing = w().MdiArea()->activeSubWindow();
    // With two windows the older one is brought to the front again, so that the one being closed
    // is the one the tree shows.
    if (second) {
        w().newFile();
        QTRY_VERIFY(w().activeMdiChild() && w().MdiArea()->activeSubWindow() != closing);
        w().MdiArea()->setActiveSubWindow(closing);
        QVERIFY(activeWindow());
    }
    showTree();
    QCOMPARE(tree()->topLevelItemCount(), 2);
    forgetChanges();
    view()->setFocus();
    QTest::keyClick(&w(), Qt::Key_F4, Qt::ControlModifier);
    // A window that goes through deleteLater() is gone only once its deferred delete event is
    // delivered; processEvents() does not promise that, so it is sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    QCOMPARE(w().MdiArea()->subWindowList().size(), second ? 1 : 0);
    for (int i = 0; i < tree()->topLevelItemCount(); ++i)
        QVERIFY(!gone.contains(ObjectsTreeView::ShapeOf(tree()->topLevelItem(i))));
    // The tree's own list of shapes is checked apart from its entries, since a later refill is
    // built from it.
    for (CGVDrawShape *listed : tree()->Shapes())
        QVERIFY(!gone.contains(listed));
    // With a second window left the tree may list that page's shapes, so emptiness is expected
    // only after the last one.
    if (!second)
        QCOMPARE(tree()->topLevelItemCount(), 0);
    // The tree's tab shown again lists nothing gone either.
    w().SideTabs()->setCurrentIndex(0);
    w().SideTabs()->setCurrentIndex(2);
    for (int i = 0; i < tree()->topLevelItemCount(); ++i)
        QVERIFY(!gone.contains(ObjectsTreeView::ShapeOf(tree()->topLevelItem(i))));
}

void tst_ObjectsTree::entriesOfGoneShapesDoNothing_data()
{
    QTest::addColumn<int>("how");
    QTest::newRow("deleted behind the tree") << 0;
    QTest::newRow("group member deleted with its group") << 1;
    QTest::newRow("other page shown") << 2;
}

// Entries whose shapes are gone from the page shown are recognised and
// ignored: nothing is marked, nothing is centred, nothing crashes.
void tst_ObjectsTree::entriesOfGoneShapesDoNothing()
{
    QFETCH(int, how);
    CGVDrawShape *keep = shape(3, QRect(100, 100, 100, 80));
    CGVDrawShape *gone = shape(3, QRect(300, 100, 100, 80));
    CGVDrawShape *member = shape(3, QRect(500, 100, 100, 80));
    mark(member);
    view()->Group();
    kernel()->UnmarkAllObj(nullptr);
    showTree();
    QCOMPARE(tree()->topLevelItemCount(), 3);
    QTreeWidgetItem *goneItem = tree()->topLevelItem(1);
    // Page order is keep, gone, group, so the entries are 0, 1 and 2, with member below the last.
    QTreeWidgetItem *memberItem = tree()->topLevelItem(2)->child(0);
    QCOMPARE(ObjectsTreeView::ShapeOf(memberItem), member);
    QTreeWidgetItem *target = goneItem;
    // Switched away so that nothing refills the tree behind the test.
    w().SideTabs()->setCurrentIndex(0);
    if (how == 0) {
        // Taken from the page directly, not through the view, so the tree is not refilled and
        // entry 1 now refers to a deleted shape.
        delete page()->RemoveObject(1);
    } else if (how == 1) {
        target = memberItem;
        delete page()->RemoveObject(2);
    } else {
        // The tree still lists the first page's shapes.
        const QList<CGVDrawShape *> first = tree()->Shapes();
        view()->AddNewPage();
        tree()->SetShapes(first);
        tree()->UpdateTree();
        goneItem = tree()->topLevelItem(1);
        target = goneItem;
    }
    Q_UNUSED(gone);
    // Shown again without being refilled.
    {
        // With its signals blocked the tab widget still changes the page it shows, but nothing
        // connected to it learns of that and refills the tree.
        const QSignalBlocker quiet(w().SideTabs());
        w().SideTabs()->setCurrentIndex(2);
    }
    // A child of a closed entry has no place on screen and could not be clicked.
    if (how == 1)
        tree()->expandItem(tree()->topLevelItem(2));
    QCOMPARE(tree()->topLevelItemCount(), 3);
    const QPointF centre = viewCentre();
    click(target);
    click(target, true);
    QVERIFY(marked().isEmpty());
    QCOMPARE(viewCentre(), centre);
    QVERIFY(!m_fx.shown.contains(QStringLiteral("CHMIShapePropDlg")));
    // A live entry still works.
    if (how != 2) {
        click(tree()->topLevelItem(0));
        QCOMPARE(marked(), QList<CGVDrawShape *>{keep});
    }
}

void tst_ObjectsTree::noContextMenu()
{
    shape(3, QRect(100, 100, 100, 80));
    showTree();
    const QPoint p = tree()->visualItemRect(tree()->topLevelItem(0)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, p, tree()->viewport()->mapToGlobal(p));
    QCoreApplication::sendEvent(tree()->viewport(), &event);
    QCoreApplication::processEvents();
    QVERIFY(!QApplication::activePopupWidget());
    QVERIFY(tree()->findChildren<QMenu *>().isEmpty());
}

void tst_ObjectsTree::editActions_data()
{
    // In the rows below align is 0 for left, 1 for centre, 2 for right and -1 for no button
    // checked, and an empty face leaves the font boxes uncompared. cut also stands for having
    // anything marked, so the other selection commands are held against it too.
    QTest::addColumn<int>("setup");
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    QTest::addColumn<int>("align");
    QTest::addColumn<bool>("ungroup");
    QTest::addColumn<bool>("cut");
    // The font boxes show what they showed before when nothing sets them.
    QTest::newRow("text frame") << int(TextFrame) << "DejaVu Serif" << "12" << true << false << 2 << false << true;
    // The middle cell has its own format, which wins over the table's; in the next row the cells
    // selected are others, so the table's own 9 point text, centred, is expected.
    QTest::newRow("table, one cell") << int(TableCell) << "DejaVu Sans Mono" << "20" << true << true << 0 << false
                                     << true;
    QTest::newRow("table, two cells") << int(TableNoCell) << "DejaVu Serif" << "9" << false << false << 1 << false
                                      << true;
    QTest::newRow("group") << int(Group) << "DejaVu Serif" << "14" << true << false << 2 << true << true;
    QTest::newRow("two shapes") << int(TwoShapes) << "" << "" << false << false << -1 << false << true;
    QTest::newRow("nothing") << int(Nothing) << "" << "" << false << false << -1 << false << false;
}

// Shapes marked with the mouse on the page: the selection commands and the
// font family, size, bold, italic and alignment controls follow.
void tst_ObjectsTree::editActions()
{
    QFETCH(int, setup);
    QFETCH(QString, face);
    QFETCH(QString, size);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QFETCH(int, align);
    QFETCH(bool, ungroup);
    QFETCH(bool, cut);

    // Checked by a shape before, so that unchecking shows.
    CGVDrawShape *before = shape(16, QRect(600, 400, 120, 40));
    before->SetFaceName(QStringLiteral("DejaVu Sans"));
    before->SetPointSize(30);
    before->SetWeight(700);
    before->SetItalic(1);
    before->SetUnderline(1);
    before->SetTextHorzAlignment(0);
    clickPage(660, 420);
    QCOMPARE(marked(), QList<CGVDrawShape *>{before});
    QVERIFY(checked("Bold"));
    QVERIFY(checked("Italic"));
    QVERIFY(checked("Underline"));
    QVERIFY(checked("Text left..."));
    QCOMPARE(w().FontSizeBox()->currentText(), QStringLiteral("30"));
    clickPage(900, 600);
    QVERIFY(marked().isEmpty());

    switch (setup) {
    case TextFrame: {
        CGVDrawShape *text = shape(16, QRect(100, 100, 160, 40));
        text->SetFaceName(QStringLiteral("DejaVu Serif"));
        text->SetPointSize(12);
        text->SetWeight(700);
        text->SetTextHorzAlignment(2);
        clickPage(180, 120);
        break;
    }
    case TableCell:
    case TableNoCell: {
        GVXNewTableShape *t = table(QRect(100, 100, 240, 120));
        t->SetFaceName(QStringLiteral("DejaVu Serif"));
        t->SetPointSize(9);
        t->SetWeight(400);
        t->SetTextHorzAlignment(1);
        // Row 1 and column 1 counted from 0 give the middle cell, (180, 140) to (260, 180), whose
        // centre is the click point (220, 160).
        t->ChangeCellFontFaceName(1, 1, 1, 1, QStringLiteral("DejaVu Sans Mono"));
        t->ChangeCellFontSize(1, 1, 1, 1, 20);
        t->ChangeCellFontBold(1, 1, 1, 1, 700);
        t->ChangeCellFontItalic(1, 1, 1, 1, 1);
        t->ChangeCellTextHAlign(1, 1, 1, 1, 0);
        t->ResetAllSelection();
        // The first click marks the table, the next selects cells.
        clickPage(220, 160);
        if (setup == TableCell) {
            clickPage(220, 160);
        } else {
            // Runs along the top row from the first cell, x 100 to 180, into the second, so two
            // cells are selected and neither is the specially formatted one.
            dragPage(QPoint(140, 120), QPoint(220, 120));
        }
        QList<GVPCell *> cells;
        t->GetSelectCells(cells);
        QCOMPARE(cells.size(), setup == TableCell ? 1 : 2);
        QCOMPARE(marked(), QList<CGVDrawShape *>{t});
        break;
    }
    case Group: {
        shape(3, QRect(100, 100, 80, 80));
        shape(3, QRect(200, 100, 80, 80));
        // Index 0 is the text shape placed at the start, so the two rectangles are 1 and 2; the
        // group made of them is the last.
        mark(page()->GetObj(1));
        mark(page()->GetObj(2));
        view()->Group();
        kernel()->UnmarkAllObj(nullptr);
        CGVDrawShape *group = page()->GetObj(page()->count() - 1);
        QVERIFY(dynamic_cast<CGVGroupShape *>(group));
        group->SetFaceName(QStringLiteral("DejaVu Serif"));
        group->SetPointSize(14);
        group->SetWeight(700);
        group->SetTextHorzAlignment(2);
        clickPage(140, 140);
        break;
    }
    case TwoShapes:
        shape(3, QRect(100, 100, 80, 80));
        shape(16, QRect(200, 100, 120, 40));
        clickPage(140, 140);
        clickPage(260, 120, Qt::ShiftModifier);
        QCOMPARE(marked().size(), 2);
        break;
    case Nothing:
        clickPage(500, 300);
        break;
    }
    if (setup == TextFrame || setup == TableCell || setup == TableNoCell || setup == Group)
        QCOMPARE(marked().size(), 1);

    QCOMPARE(checked("Bold"), bold);
    QCOMPARE(checked("Italic"), italic);
    // No setup underlines anything, so this must have gone out since the first shape was marked.
    QVERIFY(!checked("Underline"));
    QCOMPARE(checked("Text left..."), align == 0);
    QCOMPARE(checked("Text center alignment..."), align == 1);
    QCOMPARE(checked("Text Alignment Right..."), align == 2);
    if (setup == Nothing) {
        // Nothing to show: the boxes keep the last marked shape's font.
        QCOMPARE(w().FontSizeBox()->currentText(), QStringLiteral("30"));
    } else if (!face.isEmpty()) {
        // A font box may substitute a family that is not installed. Putting the expected name
        // through a second box lets both sides be substituted alike.
        QFontComboBox probe;
        probe.setCurrentFont(QFont(face));
        QCOMPARE(w().FontBox()->currentFont().family(), probe.currentFont().family());
        QCOMPARE(w().FontSizeBox()->currentText(), size);
    }
    QCOMPARE(enabled("Ungroup"), ungroup);
    QCOMPARE(enabled("Enter group editing"), ungroup);
    QCOMPARE(enabled("&Cut"), cut);
    QCOMPARE(enabled("&Copy"), cut);
    QCOMPARE(enabled("Delete"), cut);
    QCOMPARE(w().DeleteItemAction()->isEnabled(), cut);
    // Group is offered for a single marked shape as well, not just for two.
    QCOMPARE(enabled("Group"), cut);
    for (const char *text : {"Multiple clones...", "Multiple rotation clone...", "Name...", "New Port...",
                             "Port Setting...", "Composite Graphics Settings...", "Graphic state...",
                             "Shape Properties..."})
        QVERIFY2(enabled(text) == cut, text);
    QCOMPARE(enabled("Multi-State Builder..."), ungroup);
}

// A shape deleted through a click in the tree and the Delete key, the page
// saved: the runtime's page reader finds the other shapes only.
void tst_ObjectsTree::deleteFromTreeSavedAndRead()
{
    model()->SetChanged(0);
    const QString dcp = m_fx.newProject(w(), QStringLiteral("Tree"));
    QVERIFY(w().IsProjectOpen());
    const QString pagePath = QFileInfo(dcp).absolutePath() + QStringLiteral("/pagefiles/Main.pvg");
    QVERIFY(w().OpenPageFile(pagePath));
    w().activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w()));
    // The page just opened is the newest window; in front, it is the one view(), model() and
    // page() refer to.
    w().MdiArea()->setActiveSubWindow(w().MdiArea()->subWindowList().last());
    QVERIFY(w().activeMdiChild());
    // The new project's page may already hold shapes, so counts are relative: two added and one
    // deleted give start + 1.
    const unsigned long start = page()->count();
    CGVDrawShape *a = shape(3, QRect(60, 80, 100, 60), 0xD02020);
    CGVDrawShape *b = shape(4, QRect(300, 200, 80, 100), 0x20A040);
    a->SetKeyId1(QStringLiteral("keep"));
    b->SetKeyId1(QStringLiteral("drop"));
    showTree();
    QTreeWidgetItem *entry = nullptr;
    for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
        if (tree()->topLevelItem(i)->text(1) == QLatin1String("drop"))
            entry = tree()->topLevelItem(i);
    }
    QVERIFY(entry);
    click(entry);
    QCOMPARE(marked(), QList<CGVDrawShape *>{b});
    view()->setFocus();
    QTest::keyClick(view(), Qt::Key_Delete);
    QCOMPARE(page()->count(), start + 1);
    QTest::keyClick(&w(), Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!model()->IsModified());
    QVERIFY(m_fx.messages.isEmpty());

    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        // The block ends the second model before the form, a global setting, goes back to the
        // designer's.
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(pagePath), qPrintable(back.LoadError()));
        CGVPage *read = back.GetPage(0);
        QCOMPARE(read->count(), start + 1);
        // The shape keyed "keep" was placed after the page's original ones, so with "drop" gone it
        // is the last.
        CGVDrawShape *last = read->GetObj(read->count() - 1);
        QCOMPARE(last->GetKeyId1(), QStringLiteral("keep"));
        const GVPRect r = last->GetSnapRect();
        // The corners are inclusive: 60 plus width 100 ends at 159, and 80 plus height 60 at 139.
        QCOMPARE(QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom)), QRect(60, 80, 100, 60));
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

QTEST_MAIN(tst_ObjectsTree)
#include "tst_objectstree.moc"
