/*
 * Opens three dialogs inside one another from a context menu and answers them in one callback,
 * which tells them apart by their type. The fixture records the class names of the dialogs shown,
 * and the callback collects the title and the member names for checking afterwards. A marked page
 * group with differently named members acts as the decoy: if the dialogs took the page's selection
 * instead of the symbol, the listed names and the group's state string would both give it away.
 */
#include "tests/Panelwright/app/pagewindow.h"

#include "Panelwright/dialogs/chmifillcolorstatedlg.h"
#include "Panelwright/dialogs/chmisubstatedlg.h"
#include "Panelwright/dialogs/qhmistatedesigndlg.h"
#include "Panelwright/panels/cgvtoolboxitem.h"
#include "Panelwright/panels/cgvtoolboxwnd.h"
#include "Panelwright/panels/drawer.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTabWidget>

// The state designer of a toolbox symbol, run from the toolbox's menu in
// the designer while a different group is marked on the page: the colour
// rows offer the symbol's members, and the symbol's group takes the states.
namespace {

// Page and model stay null for the symbol's members, which belong to no page. The starting colour
// differs from magenta, so magenta found later must come from the state.
CGVDrawShape *member(const QString &key, const GVPRect &r, CGVPage *page = nullptr, CGVDataModel *model = nullptr)
{
    CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 40, page, model);
    shape->NbcSetLogicRect(r);
    shape->SetBrushType(1);
    shape->SetBkColor(GVPColor(0x0000FF));
    shape->SetKeyId1(key);
    return shape;
}

// The result is read from the dialog after the click, so the caller gets what the dialog decided.
int press(QDialog &d, bool ok)
{
    QTest::mouseClick(d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))
                          ->button(ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel),
                      Qt::LeftButton);
    return d.result();
}

} // namespace

class tst_StateDesignToolBox : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

private slots:
    void initTestCase()
    {
        QVERIFY(m_fx.dir.isValid());
        m_fx.setUp();
    }
    void colourRowsListTheSymbolsGroup();
};

void tst_StateDesignToolBox::colourRowsListTheSymbolsGroup()
{
    PageWindow pw(m_fx);
    // On the page a group of other members, marked alone.
    QList<CGVDrawShape *> others;
    for (int i = 0; i < 2; ++i) {
        CGVDrawShape *s = member(QStringLiteral("Other%1").arg(i + 1), GVPRect(100 + 60 * i, 100, 150 + 60 * i, 150),
                                 pw.page, pw.model);
        s->SetModel(pw.model);
        pw.page->InsertObject(s, 0xFFFF);
        others << s;
    }
    // GroupMarked works on the current marks, so older ones are cleared first and the group holds
    // exactly these two shapes.
    pw.kernel->UnmarkAll();
    for (CGVDrawShape *s : qAsConst(others))
        pw.mark(s);
    pw.kernel->GroupMarked();
    CGVDrawShape *pageGroup = others.first()->GetUpGroup();
    QVERIFY(pageGroup);
    pw.kernel->UnmarkAll();
    pw.mark(pageGroup);
    // The decoy is in place only if the view reports this group as its single selection.
    QCOMPARE(pw.view->GetSingleSelectedShape(), pageGroup);

    // In the toolbox a symbol of three named members.
    QWidget *up = pw.w.ToolBox();
    // Climbs from the toolbox to the tab widget around it and brings its tab to the front, so that
    // the box can be seen and clicked.
    while (up && !qobject_cast<QTabWidget *>(up))
        up = up->parentWidget();
    if (auto *tabs = qobject_cast<QTabWidget *>(up))
        tabs->setCurrentIndex(tabs->indexOf(pw.w.ToolBox()));
    CGVToolBoxWnd *box = pw.w.ToolBox()->CurrentPage();
    QVERIFY(box);
    box->resize(280, 500);
    box->AddBlankSymbol();
    // The blank symbol just added is taken to be the last row.
    const int row = box->count() - 1;
    auto *symbol = dynamic_cast<CGVToolBoxItem *>(box->item(row));
    QVERIFY(symbol);
    CGVGroupShape *group = symbol->GetGroupShape();
    const QStringList keys{QStringLiteral("Lamp"), QStringLiteral("Pump"), QStringLiteral("Label1")};
    for (int i = 0; i < keys.size(); ++i)
        group->AddShape(member(keys.at(i), GVPRect(50 * i, 0, 50 * i + 40, 40)));
    QCoreApplication::processEvents();

    QStringList listed;
    QString title;
    m_fx.shown.clear();
    // Called anew for each dialog, and nested: the click on btnNew opens the CHMISubStateDlg,
    // whose btnBack click opens the CHMIFillColorStateDlg. Each press therefore runs after the
    // inner dialog has closed.
    m_fx.other = [&](QDialog &d) -> int {
        d.show();
        QTest::qWaitForWindowExposed(&d);
        if (qobject_cast<QHMIStateDesignDlg *>(&d)) {
            title = d.windowTitle();
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnNew")), Qt::LeftButton);
            return press(d, true);
        }
        if (qobject_cast<CHMISubStateDlg *>(&d)) {
            QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("btnBack")), Qt::LeftButton);
            return press(d, true);
        }
        if (qobject_cast<CHMIFillColorStateDlg *>(&d)) {
            auto *shapes = d.findChild<QComboBox *>(QStringLiteral("comboShapes"));
            for (int i = 0; i < shapes->count(); ++i)
                listed << shapes->itemText(i);
            // Home picks the first entry, Lamp, explicitly instead of relying on what a new row
            // preselects. The colour is left as the dialog offers it.
            shapes->setFocus();
            QTest::keyClick(shapes, Qt::Key_Home);
            return press(d, true);
        }
        // A dialog of another type is turned away, and its name in the fixture's list then fails
        // the comparison below.
        return int(QDialog::Rejected);
    };

    // "State Designer..." from the symbol's context menu.
    const QPoint at = box->visualItemRect(box->item(row)).center();
    QTest::mousePress(box->viewport(), Qt::RightButton, {}, at);
    QTest::mouseRelease(box->viewport(), Qt::RightButton, {}, at);
    QMenu *menu = nullptr;
    // The menu must stay open without blocking the release above, or this line would not be
    // reached while it is up.
    QTRY_VERIFY((menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) != nullptr);
    QAction *states = nullptr;
    for (QAction *action : menu->actions())
        if (action->text() == QLatin1String("State Designer..."))
            states = action;
    QVERIFY(states && states->isEnabled());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(states).center());
    QTRY_VERIFY(m_fx.shown.contains(QStringLiteral("CHMIFillColorStateDlg")));
    // The callback holds references to locals of this function, so it is removed before they go
    // out of scope.
    m_fx.other = nullptr;

    // Names are in opening order, outermost dialog first.
    QCOMPARE(m_fx.shown,
             (QStringList{"QHMIStateDesignDlg", "CHMISubStateDlg", "CHMIFillColorStateDlg"}));
    QCOMPARE(title, QStringLiteral("State Design"));
    QCOMPARE(listed, keys);
    // One state with one row: the generated name STATE_0, then Lamp with the untouched colour
    // ffff00ff.
    QCOMPARE(group->GetStateString(), QStringLiteral("STATE_0$C_C,Lamp,ffff00ff"));
    QCOMPARE(group->GetStateType(), QStringLiteral("STATE_0"));
    CGVDrawShape *lamp = group->GetObj(0);
    // Designing the state also applies it: the member itself now has the row's magenta.
    QCOMPARE(UToCr(lamp->GetBkColor()), QColor(Qt::magenta));
    // The page's group is untouched.
    QCOMPARE(pageGroup->GetStateString(), QString());
}

QTEST_MAIN(tst_StateDesignToolBox)
#include "tst_statedesigntoolbox.moc"
