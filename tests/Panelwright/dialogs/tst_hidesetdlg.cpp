/*
 * Checks the hide dialog against a real group shape built in memory, without a page or a file. A
 * test fills a CGVGroupShape through member(), hands the group and a comma-separated name list to
 * the dialog, and calls UpdateData() to fill the list. After real mouse clicks on the check boxes
 * and a press of OK it calls Save(), and only then reads m_sShapes and the members' names. The
 * group is declared before the dialog in each test, so the dialog, which holds a plain pointer to
 * it, is destroyed first.
 */
#include "Panelwright/dialogs/chmihidesetdlg.h"

#include "kernel/items/gvglobal.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionViewItem>

// The hide dialog over a group shape as a user drives it: members listed
// with check boxes, ticks clicked, OK or Cancel, and the group's members'
// names afterwards.
namespace {

// Adds a rectangle to the group; an empty key makes an unnamed member. Insertion order is the row
// order the tests expect in the list. The pointer is returned for later checks, and nothing here
// deletes the shape.
CGVRectShape *member(CGVGroupShape &group, const QString &key)
{
    auto *shape = new CGVRectShape;
    shape->SetKeyId1(key);
    group.GetSubList()->InsertObject(shape);
    return shape;
}

QStringList texts(const QListWidget *list)
{
    QStringList t;
    for (int i = 0; i < list->count(); ++i)
        t << list->item(i)->text();
    return t;
}

QStringList ticked(const QListWidget *list)
{
    QStringList t;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            t << list->item(i)->text();
    }
    return t;
}

// A click on the entry's check box.
void tick(QListWidget *list, int row)
{
    // A click on the label would not do, so the style is asked where it draws the check box of
    // this row. The two feature flags matter: they tell the style that the entry has a check box
    // and a text, and the rectangle is laid out from that.
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(list->item(row));
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    // visualItemRect works in viewport coordinates, so the click goes to the viewport and not to
    // the list widget itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

bool shown(QDialog &d)
{
    d.show();
    return QTest::qWaitForWindowExposed(&d);
}

int press(QDialog &d, QDialogButtonBox::StandardButton which)
{
    auto *box = d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QTest::mouseClick(box->button(which), Qt::LeftButton);
    return d.result();
}

} // namespace

class tst_HideSetDlg : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the tests, so the form is chosen and the library initialised before any
    // shape is created.
    void initTestCase()
    {
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        GVInit();
    }
    void layout();
    void ticks_data();
    void ticks();
    void unnamedMembers_data();
    void unnamedMembers();
    void noGroup();
};

void tst_HideSetDlg::layout()
{
    CHMIHideSetDlg dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("CHMIHideSetDlg"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Hide Setting"));
    QCOMPARE(dialog.size(), QSize(386, 286));
    QCOMPARE(dialog.listShapes->selectionMode(), QAbstractItemView::MultiSelection);
    QVERIFY(dialog.buttonBox->button(QDialogButtonBox::Ok));
    QVERIFY(dialog.buttonBox->button(QDialogButtonBox::Cancel));
}

void tst_HideSetDlg::ticks_data()
{
    QTest::addColumn<QString>("given");
    QTest::addColumn<QStringList>("shownTicked");
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QString>("result");
    // Traced: " lamp2" ticks Lamp2 in spite of the blank and the small letter; clicking row 1
    // unticks it and row 0 ticks Lamp1, which alone remains.
    QTest::newRow("names matched ignoring case and blanks")
        << " lamp2" << QStringList{"Lamp2"} << QList<int>{1, 0} << "Lamp1";
    QTest::newRow("a second tick") << "Lamp1" << QStringList{"Lamp1"} << QList<int>{2} << "Lamp1,Pump";
    // "Gone" names no member. Unticking Lamp2 leaves no tick, so the whole text stays, the unknown
    // name included.
    QTest::newRow("nothing ticked keeps the text") << "Lamp2,Gone" << QStringList{"Lamp2"} << QList<int>{1}
                                                   << "Lamp2,Gone";
    // Pump is clicked before Lamp1, yet the result follows the list and not the clicks.
    QTest::newRow("a new row") << "" << QStringList() << QList<int>{2, 0} << "Lamp1,Pump";
}

// The members' names, ticked when the text names them; OK gives the ticked
// names in list order, or the text as it was when none is ticked.
void tst_HideSetDlg::ticks()
{
    QFETCH(QString, given);
    QFETCH(QStringList, shownTicked);
    QFETCH(QList<int>, clicks);
    QFETCH(QString, result);
    CGVGroupShape group;
    member(group, QStringLiteral("Lamp1"));
    member(group, QStringLiteral("Lamp2"));
    member(group, QStringLiteral("Pump"));
    CHMIHideSetDlg dialog;
    // Both members have to be set before UpdateData(), which builds the rows from the group and
    // the ticks from the text.
    dialog.m_pShape = &group;
    dialog.m_sShapes = given;
    dialog.UpdateData();
    QCOMPARE(texts(dialog.listShapes), (QStringList{"Lamp1", "Lamp2", "Pump"}));
    QCOMPARE(ticked(dialog.listShapes), shownTicked);
    for (int i = 0; i < dialog.listShapes->count(); ++i)
        QVERIFY(!dialog.listShapes->item(i)->icon().isNull());
    QVERIFY(shown(dialog));
    for (int row : clicks)
        tick(dialog.listShapes, row);
    QCOMPARE(press(dialog, QDialogButtonBox::Ok), int(QDialog::Accepted));
    // OK only closes the dialog with Accepted; the test, like an opener, calls Save() before it
    // reads the result.
    dialog.Save();
    QCOMPARE(dialog.m_sShapes, result);
}

void tst_HideSetDlg::unnamedMembers_data()
{
    QTest::addColumn<bool>("accept");
    QTest::newRow("OK names them") << true;
    QTest::newRow("Cancel leaves them unnamed") << false;
}

// Unnamed members are listed under names that collide with no other member
// nor with each other; the names are given to the members only on OK.
void tst_HideSetDlg::unnamedMembers()
{
    QFETCH(bool, accept);
    CGVGroupShape group;
    // Never joins the group; it only supplies the base name that proposed names must start with.
    CGVRectShape probe;
    const QString base = probe.GetBaseName();
    CGVRectShape *a = member(group, QString());
    // Takes a numbered name in advance: proposals counted plainly 1, 2, 3 for the three unnamed
    // members would collide with it.
    member(group, base + QStringLiteral("3"));
    CGVRectShape *b = member(group, QString());
    member(group, QStringLiteral("Lamp"));
    CGVRectShape *c = member(group, QString());
    CHMIHideSetDlg dialog;
    dialog.m_pShape = &group;
    dialog.UpdateData();
    // Nothing is renamed while the dialog is open.
    for (const CGVRectShape *shape : {a, b, c})
        QVERIFY(shape->GetKeyId1().isEmpty());
    const QStringList listed = texts(dialog.listShapes);
    QCOMPARE(listed.size(), 5);
    QCOMPARE(listed.at(1), base + QStringLiteral("3"));
    QCOMPARE(listed.at(3), QStringLiteral("Lamp"));
    // Compared in lower case because names are matched ignoring case, so two that differ only in
    // case would count as the same member. removeDuplicates() returns how many it removed, hence
    // 0.
    QStringList lowered;
    for (const QString &name : listed) {
        QVERIFY2(!name.isEmpty(), qPrintable(listed.join(QLatin1Char(','))));
        lowered << name.toLower();
    }
    QCOMPARE(lowered.removeDuplicates(), 0);
    for (int i : {0, 2, 4})
        QVERIFY2(listed.at(i).startsWith(base), qPrintable(listed.at(i)));
    QVERIFY(shown(dialog));
    // Ticks the row of b only, which separates being named from being chosen below.
    tick(dialog.listShapes, 2);
    if (!accept) {
        QCOMPARE(press(dialog, QDialogButtonBox::Cancel), int(QDialog::Rejected));
        for (const CGVRectShape *shape : {a, b, c})
            QVERIFY(shape->GetKeyId1().isEmpty());
        return;
    }
    QCOMPARE(press(dialog, QDialogButtonBox::Ok), int(QDialog::Accepted));
    dialog.Save();
    // All three get the name their row showed, ticked or not, while m_sShapes holds only the
    // ticked one.
    QCOMPARE(a->GetKeyId1(), listed.at(0));
    QCOMPARE(b->GetKeyId1(), listed.at(2));
    QCOMPARE(c->GetKeyId1(), listed.at(4));
    QCOMPARE(dialog.m_sShapes, listed.at(2));
    // The next opening finds them named and proposes nothing new.
    CHMIHideSetDlg again;
    // Fed with the first dialog's result, so a name just given has to be found again and ticked.
    again.m_pShape = &group;
    again.m_sShapes = dialog.m_sShapes;
    again.UpdateData();
    QCOMPARE(texts(again.listShapes), listed);
    QCOMPARE(ticked(again.listShapes), QStringList{listed.at(2)});
}

// Without a group the list is empty and OK keeps the text.
void tst_HideSetDlg::noGroup()
{
    // m_pShape is left as constructed, and the dialog is never shown: filling and saving have to
    // work without either.
    CHMIHideSetDlg dialog;
    dialog.m_sShapes = QStringLiteral("Lamp1");
    dialog.UpdateData();
    QCOMPARE(dialog.listShapes->count(), 0);
    dialog.Save();
    QCOMPARE(dialog.m_sShapes, QStringLiteral("Lamp1"));
}

QTEST_MAIN(tst_HideSetDlg)
#include "tst_hidesetdlg.moc"
