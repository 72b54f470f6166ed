/*
 * Runs the array-duplicate and distribute commands of a page view from call to undo, and checks
 * the spacing dialog's widgets on their own. The two command tests build an Editor, add and mark
 * shapes, and clear the undo buffer so that only the command under test is counted. They queue a
 * lambda in m_driver.answers before calling the view, because the command opens its dialog itself
 * and returns only once it has been answered. The lambda fills in the dialog it is handed and
 * returns the dialog result. The driver and the kernel are started once in initTestCase(), which
 * has to run before an Editor is built.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/chmidupsetdlg.h"
#include "Panelwright/dialogs/chmispacesetdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>

// The duplicate-array and distribute commands of the page editor with
// their dialogs answered as a user answers them: numbers typed, colours
// given, list rows clicked, OK; judged by the shapes on the page and the
// undo step.
namespace {

// The two-point QRect constructor takes right and bottom as inclusive, so the edges survive
// unchanged while the size counts one more: 100 to 200 becomes a width of 101.
QRect ToQRect(const GVPRect &r)
{
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

// Drops the top byte, so that two colours compare by red, green and blue alone, and yields hex
// text that reads well in a failure message.
QString Hex(quint32 c)
{
    return QString::number(c & 0xFFFFFF, 16);
}

// The old text is selected and deleted first, since typed digits would otherwise join it. Tab then
// leaves the box, which makes it settle on its final value. The name must belong to a spin box
// below d, as the lookup is used directly.
void TypeInto(QDialog &d, const char *name, int value)
{
    auto *spin = d.findChild<QSpinBox *>(QLatin1String(name));
    spin->setFocus();
    spin->selectAll();
    QTest::keyClick(spin, Qt::Key_Delete);
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Tab);
}

// The click is handled before mouseClick() returns, so the result read afterwards is the one the
// button set.
int PressOk(QDialog &d)
{
    QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    return d.result();
}

// visualItemRect() answers in viewport coordinates, which is why the click goes to the viewport
// and not to the list itself.
void ClickRow(QListWidget *list, int row)
{
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

// The page's own serialised form, so that two states can be compared byte for byte, beyond the few
// properties a test reads one at a time.
QByteArray Record(CGVPage *page)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    page->WriteData(s);
    return bytes;
}

} // namespace

class tst_DupSetDlg : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_driver;

    // A page editor over a page of its own.
    struct Editor
    {
        // Declared before the view, which is built from its address; members are destroyed in
        // reverse order, so the view goes first.
        DiagramScene scene;
        TView view{&scene};
        CGVPage *page() { return view.GetPage(); }
        CGVDataModel *model() { return view.GetModel(); }
        CGVDrawView *kernel() { return view.GetDrawView(); }
        // Builds a filled shape and puts it on the page. The corners are passed on as QRect
        // reports them, so a rectangle made from two points keeps exactly those coordinates.
        CGVDrawShape *add(const QRect &r, quint32 fill)
        {
            CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 40, page(), model());
            shape->NbcSetLogicRect(GVPRect(r.left(), r.top(), r.right(), r.bottom()));
            shape->SetModel(model());
            shape->SetBkColor(GVPColor(fill));
            shape->SetBrushType(1);
            // The name is asked for before insertion, so it is unique among the shapes already
            // there; arrayWithRamp() later compares the copies' names with it.
            shape->SetKeyId1(page()->GetUniqueName(shape));
            page()->InsertObject(shape, 0xFFFF);
            return shape;
        }
        void mark(CGVDrawShape *shape) { kernel()->MarkObj(shape, kernel()->GetPageViewPvNum(0)); }
    };

private slots:
    void initTestCase();
    void cleanupTestCase() { DialogDriver::stop(); }
    // Qt Test calls this ahead of each test function and each data row.
    void init() { m_driver.next(); }
    void arrayWithRamp();
    void spacingForm();
    void spacingModes_data();
    void spacingModes();
};

void tst_DupSetDlg::initTestCase()
{
    // The driver is given this directory next, so an unusable one ends the run here.
    QVERIFY(m_dir.isValid());
    m_driver.start(m_dir);
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
    GVInit();
}

// 2 rows by 3 columns of a 100 x 50 shape, 10 between columns and 20
// between rows, red to blue: five copies stepping 110 across and 70 down,
// coloured along the ramp in the order they are laid; one "Undo Dup" step
// that takes all of it back.
void tst_DupSetDlg::arrayWithRamp()
{
    Editor e;
    // From 100 to 200 and 100 to 150: 100 x 50 as the command measures it, 101 x 51 as QRect
    // counts it.
    CGVDrawShape *shape = e.add(QRect(QPoint(100, 100), QPoint(200, 150)), 0x30A030);
    e.mark(shape);
    // Without this, whatever adding the shape left in the buffer could count towards the single
    // step expected below.
    e.model()->ClearUndoBuffer();
    const QByteArray before = Record(e.page());
    QList<QColor> opened;
    // Another dialog class, or a window that never appears, is answered with Rejected, so no array
    // is made and the comparisons after the command fail instead of the test hanging.
    m_driver.answers << [&opened](QDialog &d) {
        if (!qobject_cast<CHMIDupSetDlg *>(&d))
            return int(QDialog::Rejected);
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        auto *start = d.findChild<ColorButton *>(QStringLiteral("colorStart"));
        auto *end = d.findChild<ColorButton *>(QStringLiteral("colorEnd"));
        // Read before anything is typed, to prove that both ramp ends open on the shape's own
        // fill.
        opened = {start->color(), end->color()};
        TypeInto(d, "boxRows", 2);
        TypeInto(d, "boxCols", 3);
        TypeInto(d, "boxColSpace", 10);
        TypeInto(d, "boxRowSpace", 20);
        start->setColor(QColor(255, 0, 0));
        end->setColor(QColor(0, 0, 255));
        return PressOk(d);
    };
    e.view.DupSet();
    QCOMPARE(m_driver.shown, QStringList{QStringLiteral("CHMIDupSetDlg")});
    QCOMPARE(opened, (QList<QColor>{QColor(0x30A030), QColor(0x30A030)}));

    QCOMPARE(e.page()->count(), 6ul);
    QCOMPARE(ToQRect(shape->GetSnapRect()), QRect(QPoint(100, 100), QPoint(200, 150)));
    // The original takes the ramp's first colour too, so its fill changes from green to red along
    // with the copies being made.
    QCOMPARE(Hex(quint32(shape->GetBkColor())), Hex(0xFF0000));
    // Channel by channel, start + (end - start) * k / 6.
    const struct
    {
        // Column c and row r lie at (100 + 110c, 100 + 70r), so the last one is at (320, 170).
        QPoint topLeft;
        // For k = 1 the change is 255 / 6 = 42.5, cut to 42: red 255 - 42 = 213 (D5), blue 42
        // (2A). The divisor is the number of shapes, so the last copy, k = 5, stops short of pure
        // blue.
        quint32 fill;
    } copies[] = {{{210, 100}, 0xD5002A}, {{320, 100}, 0xAA0055}, {{100, 170}, 0x80007F},
                  {{210, 170}, 0x5500AA}, {{320, 170}, 0x2B00D4}};
    // Object 0 is the original; the copies follow it on the page row by row, which is the order of
    // the table.
    for (int i = 0; i < 5; ++i) {
        CGVDrawShape *copy = e.page()->GetObj(i + 1);
        QCOMPARE(ToQRect(copy->GetSnapRect()), QRect(copies[i].topLeft, QSize(101, 51)));
        QCOMPARE(Hex(quint32(copy->GetBkColor())), Hex(copies[i].fill));
        QVERIFY(copy->GetKeyId1() != shape->GetKeyId1());
    }

    QCOMPARE(e.model()->GetUndoActionCount(), 1ul);
    QCOMPARE(e.model()->GetUndoAction(0)->GetComment(), QStringLiteral("Undo Dup"));
    const QByteArray after = Record(e.page());
    // One call must remove five copies and restore the original's fill; the byte comparison then
    // covers whatever else the page writes.
    e.model()->Undo();
    QCOMPARE(e.page()->count(), 1ul);
    QCOMPARE(Hex(quint32(shape->GetBkColor())), Hex(0x30A030));
    QCOMPARE(Record(e.page()), before);
    e.model()->Redo();
    QCOMPARE(e.page()->count(), 6ul);
    QCOMPARE(Record(e.page()), after);
}

// The spacing dialog's own widgets: two lists over a button box.
void tst_DupSetDlg::spacingForm()
{
    CHMISpaceSetDlg dlg;
    QCOMPARE(dlg.objectName(), QStringLiteral("CHMISpaceSetDlg"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Space Setting..."));
    QCOMPARE(dlg.size(), QSize(400, 335));
    auto *grid = qobject_cast<QGridLayout *>(dlg.layout());
    QVERIFY(grid);
    QCOMPARE(grid->objectName(), QStringLiteral("gridLayout"));
    // Only for cells known to be filled: an empty one has no layout item to ask for its widget.
    const auto at = [grid](int row, int column) { return grid->itemAtPosition(row, column)->widget(); };
    QCOMPARE(at(0, 0)->objectName(), QStringLiteral("label"));
    QCOMPARE(qobject_cast<QLabel *>(at(0, 0))->text(), QStringLiteral("Horizontal Arrangement:"));
    QCOMPARE(qobject_cast<QLabel *>(at(0, 1))->text(), QStringLiteral("Vertical Distribution:"));
    QCOMPARE(at(1, 0)->objectName(), QStringLiteral("listHorz"));
    QCOMPARE(at(1, 1)->objectName(), QStringLiteral("listVert"));
    auto *box = qobject_cast<QDialogButtonBox *>(at(2, 0));
    QVERIFY(box);
    // The same widget answers for both cells of the last row, so the button box spans the two
    // columns.
    QCOMPARE(at(2, 1), static_cast<QWidget *>(box));
    QCOMPARE(box->standardButtons(), QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    const auto texts = [](QWidget *w) {
        QStringList out;
        auto *list = qobject_cast<QListWidget *>(w);
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    };
    QCOMPARE(texts(at(1, 0)), (QStringList{"None", "Left-aligned", "Center", "Interval", "Right alignment"}));
    QCOMPARE(texts(at(1, 1)), (QStringList{"None", "Align on top", "Center", "Interval", "Align Bottom"}));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    QCOMPARE(dlg.result(), int(QDialog::Rejected));
    QVERIFY(!dlg.isVisible());
}

void tst_DupSetDlg::spacingModes_data()
{
    // B's rectangle after the command; A (100, 100)-(140, 120) and
    // C (400, 400)-(420, 430) are the ends and stay.
    QTest::addColumn<int>("horz");
    // Both values are list rows: 0 none, 1 left or top, 2 centre, 3 interval, 4 right or bottom.
    QTest::addColumn<int>("vert");
    QTest::addColumn<int>("marks");
    QTest::addColumn<QPoint>("topLeft"); // (-1, -1): equal gaps, checked as such
    const QPoint gaps(-1, -1);
    // B starts at (170, 200) and is 60 wide and 40 high.
    QTest::newRow("none, none") << 0 << 0 << 3 << QPoint(170, 200);
    // Halfway between the left edges of A and C: (100 + 400) / 2 = 250.
    QTest::newRow("left edges") << 1 << 0 << 3 << QPoint(250, 200);
    // The centres of A and C are 120 and 410, the middle is 265, and half of B's width less gives
    // 235.
    QTest::newRow("horizontal centres") << 2 << 0 << 3 << QPoint(235, 200);
    QTest::newRow("equal gaps across") << 3 << 0 << 3 << gaps;
    // The right edges 140 and 420 meet at 280, so B's left edge is 280 - 60 = 220.
    QTest::newRow("right edges") << 4 << 0 << 3 << QPoint(220, 200);
    QTest::newRow("top edges") << 0 << 1 << 3 << QPoint(170, 250);
    // Centres 110 and 415 give 262.5, so the top would be 242.5, which comes out as 243.
    QTest::newRow("vertical centres") << 0 << 2 << 3 << QPoint(170, 243);
    QTest::newRow("equal gaps down") << 0 << 3 << 3 << gaps;
    QTest::newRow("bottom edges") << 0 << 4 << 3 << QPoint(170, 235);
    QTest::newRow("left edges and bottom edges") << 1 << 4 << 3 << QPoint(250, 235);
    // With only A and B marked there is nothing between two ends to spread.
    QTest::newRow("two marked: nothing moves") << 1 << 1 << 2 << QPoint(170, 200);
}

// The rows chosen in the spacing dialog are the modes the marked shapes
// are spread by; the dialog opens on "None" in both lists.
void tst_DupSetDlg::spacingModes()
{
    QFETCH(int, horz);
    QFETCH(int, vert);
    QFETCH(int, marks);
    QFETCH(QPoint, topLeft);
    Editor e;
    CGVDrawShape *a = e.add(QRect(QPoint(100, 100), QPoint(140, 120)), 0xA00000);
    CGVDrawShape *b = e.add(QRect(QPoint(170, 200), QPoint(230, 240)), 0x00A000);
    CGVDrawShape *c = e.add(QRect(QPoint(400, 400), QPoint(420, 430)), 0x0000A0);
    // B is marked before A, so the marking order differs from the order on the page; A and C must
    // still be taken as the ends.
    e.mark(b);
    e.mark(a);
    if (marks == 3)
        e.mark(c);
    e.model()->ClearUndoBuffer();
    QList<int> opened;
    m_driver.answers << [&](QDialog &d) {
        if (!qobject_cast<CHMISpaceSetDlg *>(&d))
            return int(QDialog::Rejected);
        d.show();
        if (!QTest::qWaitForWindowExposed(&d))
            return int(QDialog::Rejected);
        auto *h = d.findChild<QListWidget *>(QStringLiteral("listHorz"));
        auto *v = d.findChild<QListWidget *>(QStringLiteral("listVert"));
        // Taken before the clicks, to see the rows the dialog opened on.
        opened = {h->currentRow(), v->currentRow()};
        ClickRow(h, horz);
        ClickRow(v, vert);
        return PressOk(d);
    };
    e.view.Distribute();
    QCOMPARE(m_driver.shown, QStringList{QStringLiteral("CHMISpaceSetDlg")});
    QCOMPARE(opened, (QList<int>{0, 0}));
    QCOMPARE(ToQRect(a->GetSnapRect()), QRect(QPoint(100, 100), QPoint(140, 120)));
    QCOMPARE(ToQRect(c->GetSnapRect()), QRect(QPoint(400, 400), QPoint(420, 430)));
    const QRect got = ToQRect(b->GetSnapRect());
    QCOMPARE(got.size(), QSize(61, 41));
    if (topLeft != QPoint(-1, -1)) {
        QCOMPARE(got.topLeft(), topLeft);
    } else if (horz == 3) {
        QCOMPARE(got.top(), 200);
        // The gaps run from A's right edge to B and from B to C's left edge. With 400 - 140 - 60 =
        // 200 free, B belongs near 240 with 100 on either side; two units of difference are
        // allowed for rounding.
        const int before = got.left() - 140, after = 400 - got.right();
        QVERIFY2(qAbs(before - after) <= 2, qPrintable(QStringLiteral("%1 and %2").arg(before).arg(after)));
    } else {
        QCOMPARE(got.left(), 170);
        // Downwards 400 - 120 - 40 = 240 is free, so B's top belongs near 240 with 120 above and
        // below.
        const int before = got.top() - 120, after = 400 - got.bottom();
        QVERIFY2(qAbs(before - after) <= 2, qPrintable(QStringLiteral("%1 and %2").arg(before).arg(after)));
    }
    // A move is one step of its own; no move records nothing.
    const bool moved = got.topLeft() != QPoint(170, 200);
    // Both the row with no mode and the row with two marked shapes expect an empty undo buffer.
    QCOMPARE(e.model()->GetUndoActionCount(), moved ? 1ul : 0ul);
    if (moved) {
        e.model()->Undo();
        QCOMPARE(ToQRect(b->GetSnapRect()), QRect(QPoint(170, 200), QPoint(230, 240)));
    }
}

// The class is declared in this source file, so its moc output has to be included below it.
QTEST_MAIN(tst_DupSetDlg)
#include "tst_dupsetdlg.moc"
