/*
 * Runs the page editor's CompDesign() with a prepared answer to its dialog and checks what became
 * of the page. With one group marked, the command rewrites that group's flags and range; with
 * several shapes marked, it makes a new group whose states each show one shape. A test builds the
 * shapes in a StateEditor, clears the undo buffer, queues the result of pick() in the driver and
 * only then calls the command, which returns after the dialog is answered. The row picked decides
 * the four flags, read back in the order of kFlags.
 */
#include "dialogdriver.h"
#include "statevaluefixture.h"

#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvundoaction.h"
#include "kernel/model/gvdatamodel.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

// The composite command of the page editor as a user answers its dialog:
// the behaviour of one marked group, or a new group with one state per
// marked shape; judged by the group's properties and states.
namespace {

// The order is part of the test data: every list of four flags in the tables is written and read
// by these positions, so {0, 0, 1, 0} means that only P_ID_WITH_TWO_STATUS is on.
const int kFlags[] = {P_ID_ALLOW_HIT_CHILD, P_ID_WITH_TWO_BUTTONCLICK, P_ID_WITH_TWO_STATUS,
                      P_ID_WITH_CYCLE_ANIMATE};

QList<int> flagsOf(const CGVDrawShape *shape)
{
    QList<int> out;
    for (int id : kFlags) {
        // Starts at 0 and is reduced to 0 or 1, so that any nonzero value compares equal to the
        // tables.
        int v = 0;
        shape->GetPropBoolValue(v, id);
        out << (v ? 1 : 0);
    }
    return out;
}

QPair<double, double> rangeOf(const CGVDrawShape *shape)
{
    // The expected ranges are 0 to 1 and 5 to 50, so a -1 left standing shows that a value was not
    // read.
    double low = -1, high = -1;
    shape->GetPropDoubleValue(low, P_ID_EXT_MINVALUE);
    shape->GetPropDoubleValue(high, P_ID_EXT_MAXVALUE);
    return {low, high};
}

// The row clicked in the list, then OK; -1 cancels. The row the dialog
// opened on goes into opened.
DialogDriver::Answer pick(int row, int *opened)
{
    // The answer runs later, inside CompDesign(), and writes through the pointer, so the variable
    // behind it must live until that call is over. The current row is read before the click, which
    // would change it.
    return [row, opened](QDialog &d) {
        auto *list = DialogDriver::child<QListWidget>(d, "listOpt");
        *opened = list->currentRow();
        auto *box = d.findChild<QDialogButtonBox *>();
        if (row < 0) {
            QTest::mouseClick(box->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            return d.result();
        }
        // visualItemRect() is in viewport coordinates, hence the click on the viewport and not on
        // the list itself.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        QTest::mouseClick(box->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return d.result();
    };
}

} // namespace

Q_DECLARE_METATYPE(QList<int>)

class tst_CompDesign : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_driver;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_driver.start(m_dir);
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        GVInit();
    }
    void cleanupTestCase() { DialogDriver::stop(); }
    void init() { m_driver.next(); }
    void oneGroup_data();
    void oneGroup();
    void newGroup_data();
    void newGroup();
};

void tst_CompDesign::oneGroup_data()
{
    // The group's four flags (hit children, button, two states, loop), the
    // row the dialog must open on, the row picked (-1 Cancel), the flags
    // afterwards and whether the range becomes 0 to 1.
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<int>("opens");
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<bool>("range");
    // The row picked fixes all four flags whatever they were before: row 0 gives {0, 0, 0, 0}, row
    // 1 {0, 1, 1, 0}, row 2 {0, 0, 1, 0} and row 3 {0, 0, 0, 1}.
    QTest::newRow("led opens, button picked") << QList<int>{0, 0, 1, 0} << 2 << 1 << QList<int>{0, 1, 1, 0} << true;
    QTest::newRow("button opens, led picked") << QList<int>{0, 1, 1, 0} << 1 << 2 << QList<int>{0, 0, 1, 0} << true;
    // With several flags on, the row to open on follows a precedence: the loop flag wins over all
    // others and opens row 3, while hit children without a loop opens row 0 even if two states is
    // set.
    QTest::newRow("loop whatever the rest") << QList<int>{1, 1, 1, 1} << 3 << 3 << QList<int>{0, 0, 0, 1} << true;
    QTest::newRow("hit children: none") << QList<int>{1, 0, 1, 0} << 0 << 3 << QList<int>{0, 0, 0, 1} << true;
    QTest::newRow("none keeps the range") << QList<int>{0, 1, 1, 0} << 1 << 0 << QList<int>{0, 0, 0, 0} << false;
    QTest::newRow("cancelled") << QList<int>{0, 0, 1, 0} << 2 << -1 << QList<int>{0, 0, 1, 0} << false;
}

void tst_CompDesign::oneGroup()
{
    QFETCH(QList<int>, flags);
    QFETCH(int, opens);
    QFETCH(int, row);
    QFETCH(QList<int>, after);
    QFETCH(bool, range);
    StateEditor editor;
    CGVGroupShape *group = editor.group({QStringLiteral("A"), QStringLiteral("B")}, 100);
    QVERIFY(group);
    for (int i = 0; i < 4; ++i)
        group->PutPropBoolValue(kFlags[i], flags.at(i));
    // A range other than 0 to 1, so that a rewritten range can be told from one left alone.
    group->PutPropDoubleValue(P_ID_EXT_MINVALUE, 5.0);
    group->PutPropDoubleValue(P_ID_EXT_MAXVALUE, 50.0);
    // Building the group may leave undo steps and a modified mark; both are cleared so that the
    // checks see the command's effect alone.
    editor.view.GetModel()->ClearUndoBuffer();
    editor.view.GetModel()->SetChanged(0);
    int opened = -1;
    m_driver.answers << pick(row, &opened);
    editor.view.CompDesign();
    QCOMPARE(m_driver.shown, QStringList{QStringLiteral("CHMICompDesignDlg")});
    QCOMPARE(opened, opens);
    QCOMPARE(flagsOf(group), after);
    QCOMPARE(rangeOf(group), range ? qMakePair(0.0, 1.0) : qMakePair(5.0, 50.0));
    // Changing an existing group records no undo step, yet OK marks the page modified, even for
    // row 0. Cancel leaves it unmodified.
    QCOMPARE(editor.view.GetModel()->GetUndoActionCount(), 0UL);
    QCOMPARE(bool(editor.view.GetModel()->IsModified()), row >= 0);
    QCOMPARE(int(editor.page()->count()), 1);
}

void tst_CompDesign::newGroup_data()
{
    // The key names in marking order, the row picked; the state list.
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("row");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<QString>("states");
    // States are parted by @ and each lists after H_H the shapes it hides, last marked first. With
    // A, B, C marked, STATE_0 hides C and B and so shows A.
    QTest::newRow("A, B, C as they are") << QStringList{"A", "B", "C"} << 0 << QList<int>{0, 0, 0, 0}
                                         << "STATE_0$H_H,C,B@STATE_1$H_H,C,A@STATE_2$H_H,B,A";
    QTest::newRow("A, B as a button") << QStringList{"A", "B"} << 1 << QList<int>{0, 1, 1, 0}
                                      << "STATE_0$H_H,B@STATE_1$H_H,A";
    // The marking order, not the alphabet, numbers the states: C was marked first, so STATE_0
    // hides B and A and shows C.
    QTest::newRow("marked C, A, B as a led") << QStringList{"C", "A", "B"} << 2 << QList<int>{0, 0, 1, 0}
                                             << "STATE_0$H_H,B,A@STATE_1$H_H,B,C@STATE_2$H_H,A,C";
    QTest::newRow("A, B looping") << QStringList{"A", "B"} << 3 << QList<int>{0, 0, 0, 1}
                                  << "STATE_0$H_H,B@STATE_1$H_H,A";
}

// The marked shapes become one group in one "Make Group" step: a state per
// shape that hides the others, the first state current, the row's
// behaviour written; Undo gives the shapes back.
void tst_CompDesign::newGroup()
{
    QFETCH(QStringList, keys);
    QFETCH(int, row);
    QFETCH(QList<int>, after);
    QFETCH(QString, states);
    StateEditor editor;
    QHash<QString, CGVDrawShape *> byKey;
    // All three shapes are made in every row, side by side without touching: A spans 10 to 60
    // across, B 70 to 120 and C 130 to 180.
    for (const char *key : {"A", "B", "C"})
        byKey.insert(QLatin1String(key), editor.add(GVPRect(10 + 60 * (key[0] - 'A'), 10, 60 + 60 * (key[0] - 'A'), 60),
                                                    QLatin1String(key)));
    // Marks left from adding the shapes would join the group or upset its order, so marking starts
    // from nothing and follows the keys.
    editor.kernel()->UnmarkAll();
    for (const QString &key : keys)
        editor.kernel()->MarkObj(byKey.value(key), editor.kernel()->GetPageViewPvNum(0));
    CGVDataModel *model = editor.view.GetModel();
    model->ClearUndoBuffer();
    int opened = -1;
    m_driver.answers << pick(row, &opened);
    editor.view.CompDesign();
    QCOMPARE(opened, 0);
    // Of three shapes the marked ones give way to one group, hence 3 - n + 1: two marked leave the
    // group and C, three leave the group alone.
    QCOMPARE(int(editor.page()->count()), 4 - keys.size());
    CGVGroupShape *group = nullptr;
    for (unsigned long i = 0; i < editor.page()->count(); ++i)
        if (auto *g = dynamic_cast<CGVGroupShape *>(editor.page()->GetObj(i)))
            group = g;
    QVERIFY(group);
    QCOMPARE(int(group->GetCompCount()), keys.size());
    QCOMPARE(group->GetStateString(), states);
    QCOMPARE(group->GetStateType(), QStringLiteral("STATE_0"));
    QCOMPARE(flagsOf(group), after);
    // Row 0 is left out because it sets no range.
    if (row > 0)
        QCOMPARE(rangeOf(group), qMakePair(0.0, 1.0));
    // Unlike the change to an existing group, making one is a single undo step, so one Undo() is
    // enough.
    QCOMPARE(model->GetUndoActionCount(), 1UL);
    QCOMPARE(model->GetUndoAction(0)->GetComment(), QStringLiteral("Make Group"));
    editor.view.Undo();
    QCOMPARE(int(editor.page()->count()), 3);
    // The pointers taken before grouping are used again, so Undo has to give back the same shape
    // objects, no longer inside a group.
    QVERIFY(!dynamic_cast<CGVGroupShape *>(byKey.value(keys.first())->GetUpGroup()));
}

QTEST_MAIN(tst_CompDesign)
#include "tst_compdesign.moc"
