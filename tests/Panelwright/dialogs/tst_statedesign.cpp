#include "dialogdriver.h"
#include "statevaluefixture.h"

#include "Panelwright/dialogs/chmifillcolorstatedlg.h"
#include "Panelwright/dialogs/chmihidesetdlg.h"
#include "Panelwright/dialogs/chmisubstatedlg.h"
#include "Panelwright/dialogs/qhmistatedesigndlg.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"

#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTableWidget>

// The state designer and the state editor as a user drives them: states
// added with New and edited with a double click, their colour and hide rows
// through the colour-state and hide dialogs, all answered through the
// dialog runner; the state text they hand back, read by the group's own
// state reader, and the group's members once its first state is applied.
namespace {

using Cells = QList<QStringList>;

// Elements of the text at the separator, empty ones skipped.
QStringList elements(const QString &text, QChar separator)
{
    QStringList out;
    int from = 0;
    while (from <= text.size()) {
        int at = text.indexOf(separator, from);
        if (at < 0)
            at = text.size();
        const QString element = text.mid(from, at - from);
        from = at + 1;
        if (!element.isEmpty())
            out << element;
    }
    return out;
}

// The states of a state text: elements at "@"; an element of exactly two
// fields at "$" is a state (name, settings).
Cells statesOf(const QString &text)
{
    Cells rows;
    for (const QString &element : elements(text, QLatin1Char('@'))) {
        if (element.count(QLatin1Char('$')) != 1)
            continue;
        const int at = element.indexOf(QLatin1Char('$'));
        rows << QStringList{element.left(at), element.mid(at + 1)};
    }
    return rows;
}

// The rows of a settings text: elements at "#"; the code before the first
// ",", the value after it; without "," the element in both cells.
Cells settingsOf(const QString &text)
{
    Cells rows;
    for (const QString &element : elements(text, QLatin1Char('#'))) {
        const int at = element.indexOf(QLatin1Char(','));
        rows << (at < 0 ? QStringList{element, element} : QStringList{element.left(at), element.mid(at + 1)});
    }
    return rows;
}

QString joined(const Cells &rows, QChar field, QChar row)
{
    QStringList out;
    for (const QStringList &r : rows)
        out << r.at(0) + field + r.at(1);
    return out.join(row);
}

QTableWidget *table(QDialog &d)
{
    return DialogDriver::child<QTableWidget>(d, "condiList");
}

Cells shownRows(QDialog &d)
{
    Cells rows;
    QTableWidget *t = table(d);
    for (int r = 0; r < t->rowCount(); ++r)
        rows << QStringList{t->item(r, 0) ? t->item(r, 0)->text() : QString(),
                            t->item(r, 1) ? t->item(r, 1)->text() : QString()};
    return rows;
}

QPushButton *button(QDialog &d, QDialogButtonBox::StandardButton which)
{
    return d.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(which);
}

bool shown(QDialog &d)
{
    d.show();
    return QTest::qWaitForWindowExposed(&d);
}

// The answer of a dialog driven by the test: shown, driven, OK or Cancel
// clicked; its result.
int press(QDialog &d, bool ok)
{
    QTest::mouseClick(button(d, ok ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel), Qt::LeftButton);
    return d.result();
}

// An in-place editor a double click left open is closed unchanged.
void closeEditor(QDialog &d)
{
    for (QLineEdit *editor : table(d)->findChildren<QLineEdit *>())
        if (editor->isVisible())
            QTest::keyClick(editor, Qt::Key_Escape);
}

void doubleClickRow(QDialog &d, int row)
{
    QTableWidget *t = table(d);
    const QPoint at = t->visualItemRect(t->item(row, 1)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
    closeEditor(d);
}

QStringList entries(QComboBox *box)
{
    QStringList list;
    for (int i = 0; i < box->count(); ++i)
        list << box->itemText(i);
    return list;
}

QStringList ticked(const QListWidget *list)
{
    QStringList t;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->checkState() == Qt::Checked)
            t << list->item(i)->text();
    return t;
}

// A click on the entry's check box.
void tick(QListWidget *list, const QString &name)
{
    const QList<QListWidgetItem *> found = list->findItems(name, Qt::MatchExactly);
    if (found.isEmpty()) {
        qWarning("no member %s", qPrintable(name));
        return;
    }
    QStyleOptionViewItem option;
    option.initFrom(list->viewport());
    option.rect = list->visualItemRect(found.first());
    option.features |= QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    const QRect box = list->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, list);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
}

// Pixels of the picture in the colour.
int pixelsOf(const QImage &image, const QColor &colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += QColor(image.pixel(x, y)) == colour;
    return n;
}

CGVDrawShape *member(CGVGroupShape *group, const QString &key)
{
    for (unsigned long i = 0; i < group->GetCompCount(); ++i)
        if (group->GetObj(i)->GetKeyId1() == key)
            return group->GetObj(i);
    return nullptr;
}

const QStringList kMembers{QStringLiteral("Lamp"), QStringLiteral("Pump"), QStringLiteral("Label1")};

} // namespace

Q_DECLARE_METATYPE(Cells)

class tst_StateDesign : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_driver;
    // What an answer found wrong; answers cannot fail the test themselves.
    QStringList m_problems;

    void problem(const QString &what) { m_problems << what; }

    // The colour-state dialog: its title and list checked, the member
    // chosen and, with a valid colour, the colour picked through "Color...".
    void queueColourRow(const QString &title, const QString &shownValue, const QString &choose,
                        const QColor &colour, bool ok = true)
    {
        m_driver.answers << [this, title, shownValue, choose, colour, ok](QDialog &d) {
            auto *dlg = qobject_cast<CHMIFillColorStateDlg *>(&d);
            if (!dlg || !shown(d)) {
                problem(QStringLiteral("no colour-state dialog"));
                return int(QDialog::Rejected);
            }
            auto *shapes = DialogDriver::child<QComboBox>(d, "comboShapes");
            if (d.windowTitle() != title)
                problem(QStringLiteral("colour title %1").arg(d.windowTitle()));
            if (entries(shapes) != kMembers)
                problem(QStringLiteral("members %1").arg(entries(shapes).join(QLatin1Char(','))));
            const QString now = shapes->currentText() + QLatin1Char(',')
                                + DialogDriver::child<QLineEdit>(d, "editColor")->text();
            if (now != shownValue)
                problem(QStringLiteral("colour row shown as %1").arg(now));
            if (!choose.isEmpty() && !DialogDriver::choose(d, "comboShapes", choose))
                problem(QStringLiteral("cannot choose %1").arg(choose));
            if (colour.isValid()) {
                m_driver.answers.prepend([colour](QDialog &c) {
                    auto *colours = qobject_cast<QColorDialog *>(&c);
                    if (!colours)
                        return int(QDialog::Rejected);
                    colours->setCurrentColor(colour);
                    return int(QDialog::Accepted);
                });
                DialogDriver::click(d, "btnColor");
            }
            return press(d, ok);
        };
    }

    // The hide dialog: the members listed with the ticks of the row, the
    // names clicked, OK.
    void queueHideRow(const QStringList &shownTicked, const QStringList &clicks, bool ok = true)
    {
        m_driver.answers << [this, shownTicked, clicks, ok](QDialog &d) {
            auto *dlg = qobject_cast<CHMIHideSetDlg *>(&d);
            if (!dlg || !shown(d)) {
                problem(QStringLiteral("no hide dialog"));
                return int(QDialog::Rejected);
            }
            QStringList listed;
            for (int i = 0; i < dlg->listShapes->count(); ++i)
                listed << dlg->listShapes->item(i)->text();
            if (listed != kMembers)
                problem(QStringLiteral("hide list %1").arg(listed.join(QLatin1Char(','))));
            if (ticked(dlg->listShapes) != shownTicked)
                problem(QStringLiteral("ticked %1").arg(ticked(dlg->listShapes).join(QLatin1Char(','))));
            for (const QString &name : clicks)
                tick(dlg->listShapes, name);
            return press(d, ok);
        };
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_driver.start(m_dir);
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        GVInit();
    }
    void cleanupTestCase() { DialogDriver::stop(); }
    void init()
    {
        m_driver.next();
        m_problems.clear();
    }
    void cleanup()
    {
        QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(QLatin1String("; "))));
        QVERIFY2(m_driver.answers.isEmpty(), "answers left over");
    }

    void forms();
    void texts_data();
    void texts();
    void keptAndRefused_data();
    void keptAndRefused();
    void proposals_data();
    void proposals();
    void groupDesignedByUser();
    void cancelDiscards_data();
    void cancelDiscards();
    void emptiedKeepsTheState();
    void settingsRows();
    void refusedNames_data();
    void refusedNames();
    void refusedCells_data();
    void refusedCells();
    void movedAndDeleted();
};

// Titles, headers and widths of the two tables.
void tst_StateDesign::forms()
{
    QHMIStateDesignDlg design;
    CHMISubStateDlg sub;
    QCOMPARE(design.windowTitle(), QStringLiteral("Status setting"));
    QCOMPARE(sub.windowTitle(), QStringLiteral("Substate"));
    QCOMPARE(sub.m_sTitle, QStringLiteral("Substate"));
    QVERIFY(!sub.m_bEdit);
    const struct
    {
        QDialog *d;
        const char *first;
        const char *second;
        int width;
    } tables[] = {{&design, "name", "status parameter", 120}, {&sub, "name", "settings", 80}};
    for (const auto &t : tables) {
        QTableWidget *w = table(*t.d);
        QCOMPARE(w->columnCount(), 2);
        QCOMPARE(w->horizontalHeaderItem(0)->text(), QLatin1String(t.first));
        QCOMPARE(w->horizontalHeaderItem(1)->text(), QLatin1String(t.second));
        QCOMPARE(w->columnWidth(0), t.width);
        QCOMPARE(w->columnWidth(1), 450);
        QCOMPARE(w->selectionBehavior(), QAbstractItemView::SelectRows);
        QCOMPARE(w->selectionMode(), QAbstractItemView::SingleSelection);
    }
    sub.m_sTitle = QStringLiteral("Mine");
    sub.UpdateData();
    QCOMPARE(sub.windowTitle(), QStringLiteral("Mine"));
    auto *name = DialogDriver::child<QLineEdit>(sub, "nameEdit");
    QCOMPARE(name->font().pointSize(), 13);
    QVERIFY(shown(sub));
    QTRY_VERIFY(name->hasFocus());
}

void tst_StateDesign::texts_data()
{
    QTest::addColumn<QString>("states");
    QTest::newRow("two states, colour and hide rows")
        << "STATE_0$C_C,Lamp,ffff0000#H_H,Pump,Label1@STATE_1$L_F,Label1,ff00ff00";
    QTest::newRow("three states, several hide lists")
        << "Run$H_H,Pump#L_C,Lamp,ff00ff00@Stop$H_H,Lamp,Pump,Label1#C_C,Pump,ff0000ff@Idle$L_F,Label1,ffffffff#"
           "H_H,Lamp";
    QTest::newRow("a state emptied, one of one row") << "Off$@On$H_H,Lamp";
    QTest::newRow("empty elements between") << "@@A$H_H,Pump@@B$C_C,Lamp,ff123456##@";
    QTest::newRow("nothing") << "";
}

// The text through the real dialogs: the designer shows the states as the
// rules read them; each state opened by a double click shows its name and
// its rows; each row opened by a double click shows its member and colour
// or its ticks; OK everywhere without changes gives the text back, and the
// group's own reader of the text finds the same states.
void tst_StateDesign::texts()
{
    QFETCH(QString, states);
    const Cells rows = statesOf(states);
    StateEditor editor;
    CGVGroupShape *group = editor.group(kMembers, 10);
    QVERIFY(group);

    QHMIStateDesignDlg dialog(&editor.view);
    dialog.m_pShape = group;
    dialog.m_sTitle = QStringLiteral("Shape State Designer");
    dialog.m_sStates = states;
    dialog.UpdateData();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Shape State Designer"));
    QCOMPARE(shownRows(dialog), rows);
    QVERIFY(shown(dialog));
    for (int r = 0; r < rows.size(); ++r) {
        const Cells settings = settingsOf(rows.at(r).at(1));
        m_driver.answers << [this, r, rows, settings](QDialog &d) {
            auto *sub = qobject_cast<CHMISubStateDlg *>(&d);
            if (!sub || !shown(d)) {
                problem(QStringLiteral("no state editor"));
                return int(QDialog::Rejected);
            }
            if (DialogDriver::child<QLineEdit>(d, "nameEdit")->text() != rows.at(r).at(0))
                problem(QStringLiteral("state %1 shown as %2").arg(r).arg(sub->m_sName));
            if (shownRows(d) != settings)
                problem(QStringLiteral("state %1 rows differ").arg(r));
            for (int s = 0; s < settings.size(); ++s) {
                const QString code = settings.at(s).at(0);
                const QString value = settings.at(s).at(1);
                if (code == QLatin1String("H_H"))
                    queueHideRow(value.split(QLatin1Char(',')), {});
                else
                    queueColourRow(code == QLatin1String("C_C")   ? QStringLiteral("Back Color State Setting")
                                   : code == QLatin1String("L_C") ? QStringLiteral("Line Color State Setting")
                                                                  : QStringLiteral("Text Color State Setting"),
                                   value, QString(), QColor());
                doubleClickRow(d, s);
            }
            if (shownRows(d) != settings)
                problem(QStringLiteral("state %1 rows changed by OK").arg(r));
            return press(d, true);
        };
        doubleClickRow(dialog, r);
        QCOMPARE(m_driver.shown.count(QStringLiteral("CHMISubStateDlg")), r + 1);
    }
    // A state editor's OK writes its rows anew: empty rows are gone.
    Cells written = rows;
    for (QStringList &row : written)
        row[1] = joined(settingsOf(row.at(1)), QLatin1Char(','), QLatin1Char('#'));
    QCOMPARE(shownRows(dialog), written);
    QCOMPARE(press(dialog, true), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_sStates, joined(written, QLatin1Char('$'), QLatin1Char('@')));
    QCOMPARE(dialog.GetStatesText(), dialog.m_sStates);
    QCOMPARE(m_driver.messages, QStringList());

    // The group reads the stored text into the same states.
    group->SetStateString(dialog.m_sStates);
    QList<tagGVP_STATE> read;
    group->GetStateListEx(&read);
    Cells readRows;
    for (const tagGVP_STATE &s : qAsConst(read))
        readRows << QStringList{s.strCondition, s.strCommand};
    // The reader takes the empty text as one state that sets nothing.
    const Cells expectedRead = written.isEmpty() ? Cells{{"", ""}} : written;
    QCOMPARE(readRows, expectedRead);
}

void tst_StateDesign::keptAndRefused_data()
{
    QTest::addColumn<QString>("states");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<int>("messages");
    // A state that does not split into two at "$" is kept as read, with a
    // word, instead of being lost on OK.
    QTest::newRow("three fields kept") << "A$x$y@B$H_H,Pump" << Cells{{"A", "x$y"}, {"B", "H_H,Pump"}} << 1;
    QTest::newRow("no field kept") << "Lone@B$H_H,Pump" << Cells{{"Lone", ""}, {"B", "H_H,Pump"}} << 1;
    QTest::newRow("a row with more commas is one value") << "B$H_H,Lamp,Pump,Label1"
                                                      << Cells{{"B", "H_H,Lamp,Pump,Label1"}} << 0;
}

// Rows the reader cannot split are written back as they were read; the
// row the user did not touch is not altered.
void tst_StateDesign::keptAndRefused()
{
    QFETCH(QString, states);
    QFETCH(Cells, cells);
    QFETCH(int, messages);
    QHMIStateDesignDlg dialog;
    dialog.m_sStates = states;
    dialog.UpdateData();
    QCOMPARE(shownRows(dialog), cells);
    QCOMPARE(m_driver.messages.size(), messages);
    QVERIFY(shown(dialog));
    QCOMPARE(press(dialog, true), int(QDialog::Accepted));
    QCOMPARE(dialog.m_sStates, states);
}

void tst_StateDesign::proposals_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("empty list") << QStringList() << "STATE_0";
    QTest::newRow("STATE_0 and state_1 with a blank") << QStringList{"STATE_0", "state_1 "} << "STATE_2";
    QTest::newRow("only STATE_1") << QStringList{"STATE_1"} << "STATE_0";
    QTest::newRow("gap after 0 and 1") << QStringList{" state_0", "STATE_1", "STATE_3", "Other"} << "STATE_2";
}

// New proposes the lowest free STATE_n; a name typed over it is stored as
// typed; a double click shows the state's own name.
void tst_StateDesign::proposals()
{
    QFETCH(QStringList, names);
    QFETCH(QString, proposed);
    StateEditor editor;
    CGVGroupShape *group = editor.group(kMembers, 10);
    QStringList parts;
    for (const QString &n : names)
        parts << n + QStringLiteral("$H_H,Lamp");
    QHMIStateDesignDlg dialog(&editor.view);
    dialog.m_pShape = group;
    dialog.m_sStates = parts.join(QLatin1Char('@'));
    dialog.UpdateData();
    QVERIFY(shown(dialog));

    QString offered;
    QStringList given;
    m_driver.answers << [&](QDialog &d) {
        auto *sub = qobject_cast<CHMISubStateDlg *>(&d);
        if (!sub || !shown(d))
            return int(QDialog::Rejected);
        offered = DialogDriver::child<QLineEdit>(d, "nameEdit")->text();
        given = sub->m_names;
        queueHideRow({}, {QStringLiteral("Pump")});
        DialogDriver::click(d, "btnNew");
        return press(d, true);
    };
    DialogDriver::click(dialog, "btnNew");
    QCOMPARE(offered, proposed);
    QCOMPARE(given, names);
    Cells expected;
    for (const QString &n : names)
        expected << QStringList{n, QStringLiteral("H_H,Lamp")};
    expected << QStringList{proposed, QStringLiteral("H_H,Pump")};
    QCOMPARE(shownRows(dialog), expected);
    QCOMPARE(table(dialog)->currentRow(), names.size());

    // Editing shows the state's own name; a typed name replaces it.
    m_driver.answers << [&](QDialog &d) {
        if (!shown(d))
            return int(QDialog::Rejected);
        offered = DialogDriver::child<QLineEdit>(d, "nameEdit")->text();
        DialogDriver::type(d, "nameEdit", QStringLiteral(" Running "));
        return press(d, true);
    };
    doubleClickRow(dialog, 0);
    QCOMPARE(offered, expected.at(0).at(0));
    expected[0][0] = QStringLiteral(" Running ");
    QCOMPARE(shownRows(dialog), expected);
    QCOMPARE(press(dialog, true), int(QDialog::Accepted));
    QCOMPARE(dialog.m_sStates, joined(expected, QLatin1Char('$'), QLatin1Char('@')));
}

// A group of three members given two states through the page editor's
// command: the first with a back colour and a hide row, the second with a
// text colour. After OK the group holds the text, is in its first state,
// and its members show it: the lamp red, the pump hidden, on the page too.
void tst_StateDesign::groupDesignedByUser()
{
    StateEditor editor;
    editor.view.resize(400, 200);
    CGVGroupShape *group = editor.group(kMembers, 10);
    QVERIFY(group);
    CGVDrawShape *lamp = member(group, QStringLiteral("Lamp"));
    CGVDrawShape *pump = member(group, QStringLiteral("Pump"));
    CGVDrawShape *label = member(group, QStringLiteral("Label1"));
    QVERIFY(lamp && pump && label);
    for (CGVDrawShape *m : {lamp, pump, label})
        m->SetBrushType(1);
    lamp->SetBkColor(GVPColor(0x00FF00));
    editor.mark(group);

    // The outer designer: two states added with New, the first edited
    // again to add its hide row, then Up and Down once.
    m_driver.answers << [this](QDialog &d) {
        auto *design = qobject_cast<QHMIStateDesignDlg *>(&d);
        if (!design || !shown(d) || d.windowTitle() != QLatin1String("Shape State Designer")) {
            problem(QStringLiteral("no state designer"));
            return int(QDialog::Rejected);
        }
        // State one: "Alarm" with the lamp's back colour red.
        m_driver.answers << [this](QDialog &s) {
            if (!shown(s))
                return int(QDialog::Rejected);
            DialogDriver::type(s, "nameEdit", QStringLiteral("Alarm"));
            queueColourRow(QStringLiteral("Back Color State Setting"), QStringLiteral(",ffff00ff"),
                           QStringLiteral("Lamp"), QColor(Qt::red));
            DialogDriver::click(s, "btnBack");
            return press(s, true);
        };
        DialogDriver::click(d, "btnNew");
        // State two, under its proposed name: the label's text colour.
        m_driver.answers << [this](QDialog &s) {
            if (!shown(s))
                return int(QDialog::Rejected);
            queueColourRow(QStringLiteral("Text Color State Setting"), QStringLiteral(",ffff00ff"),
                           QStringLiteral("Label1"), QColor(Qt::blue));
            DialogDriver::click(s, "btnFont");
            return press(s, true);
        };
        DialogDriver::click(d, "btnNew");
        // State one again: the pump hidden.
        m_driver.answers << [this](QDialog &s) {
            if (!shown(s))
                return int(QDialog::Rejected);
            queueHideRow({}, {QStringLiteral("Pump")});
            DialogDriver::click(s, "btnNew");
            return press(s, true);
        };
        doubleClickRow(d, 0);
        return press(d, true);
    };
    editor.view.StateDesign();
    QCOMPARE(m_driver.shown,
             (QStringList{"QHMIStateDesignDlg", "CHMISubStateDlg", "CHMIFillColorStateDlg", "QColorDialog",
                          "CHMISubStateDlg", "CHMIFillColorStateDlg", "QColorDialog", "CHMISubStateDlg",
                          "CHMIHideSetDlg"}));
    const QString text = QStringLiteral("Alarm$C_C,Lamp,ffff0000#H_H,Pump@STATE_0$L_F,Label1,ff0000ff");
    QCOMPARE(group->GetStateString(), text);
    QString stored;
    group->GetPropStringValue(stored, P_ID_STATE_STRING);
    QCOMPARE(stored, text);
    QCOMPARE(group->GetStateType(), QStringLiteral("Alarm"));
    QCOMPARE(UToCr(lamp->GetBkColor()), QColor(Qt::red));
    QVERIFY(!pump->IsVisible());
    QVERIFY(lamp->IsVisible() && label->IsVisible());

    // On the page: red where the lamp stands, nothing of the pump.
    editor.view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor.view));
    editor.page()->SetSize(GVPSize(400, 200));
    editor.view.GetScene()->SetSize(GVPSize(400, 200));
    editor.view.UpdateSceneRect();
    editor.view.SetScale(1);
    editor.view.centerOn(QPointF(150, 80));
    editor.kernel()->UnmarkAll();
    QCoreApplication::processEvents();
    const QImage page = editor.view.viewport()->grab().toImage();
    const QRect lampAt(editor.view.mapFromScene(QPointF(15, 15)), editor.view.mapFromScene(QPointF(55, 55)));
    const QRect pumpAt(editor.view.mapFromScene(QPointF(75, 15)), editor.view.mapFromScene(QPointF(115, 55)));
    QVERIFY2(pixelsOf(page.copy(lampAt), QColor(Qt::red)) > lampAt.width() * lampAt.height() / 2,
             "the lamp is not red");
    QCOMPARE(pixelsOf(page.copy(pumpAt), UToCr(pump->GetBkColor())), 0);

    // The second state applied: the label's text colour.
    group->SetStateType(QStringLiteral("STATE_0"));
    QCOMPARE(UToCr(label->GetFontColor()), QColor(Qt::blue));
}

void tst_StateDesign::cancelDiscards_data()
{
    QTest::addColumn<int>("where");
    QTest::newRow("outer cancelled after a new state") << 0;
    QTest::newRow("state editor cancelled") << 1;
    QTest::newRow("colour row cancelled") << 2;
}

// Cancel anywhere leaves what it was opened on: the state editor's rows
// are not added, and the group keeps its text, its state and its members.
void tst_StateDesign::cancelDiscards()
{
    QFETCH(int, where);
    StateEditor editor;
    const QString before = QStringLiteral("On$H_H,Lamp@Off$C_C,Pump,ff00ff00");
    CGVGroupShape *group = editor.group(kMembers, 10, before);
    QVERIFY(group);
    group->SetStateType(QStringLiteral("Off"));
    CGVDrawShape *lamp = member(group, QStringLiteral("Lamp"));
    const GVPColor lampColour = lamp->GetBkColor();
    editor.mark(group);
    Cells inside;
    m_driver.answers << [&, this](QDialog &d) {
        if (!shown(d))
            return int(QDialog::Rejected);
        m_driver.answers << [&, this](QDialog &s) {
            if (!shown(s))
                return int(QDialog::Rejected);
            queueColourRow(QStringLiteral("Line Color State Setting"), QStringLiteral(",ffff00ff"),
                           QStringLiteral("Lamp"), QColor(Qt::red), where != 2);
            DialogDriver::click(s, "btnLine");
            inside = shownRows(s);
            return press(s, where != 1);
        };
        DialogDriver::click(d, "btnNew");
        inside << shownRows(d);
        return press(d, false);
    };
    editor.view.StateDesign();
    const Cells outer{{"On", "H_H,Lamp"}, {"Off", "C_C,Pump,ff00ff00"}};
    const Cells added{{"STATE_0", "L_C,Lamp,ffff0000"}};
    // What the dialogs held before the cancel that ended them.
    Cells expected = where == 2 ? Cells() : Cells{{"L_C", "Lamp,ffff0000"}};
    expected << outer;
    if (where == 0)
        expected << added;
    QCOMPARE(inside, expected);
    QCOMPARE(group->GetStateString(), before);
    QCOMPARE(group->GetStateType(), QStringLiteral("Off"));
    QCOMPARE(lamp->GetBkColor(), lampColour);
    QVERIFY(lamp->IsVisible());
}

// Delete all and OK: the group has no states and stays in the one it was.
void tst_StateDesign::emptiedKeepsTheState()
{
    StateEditor editor;
    CGVGroupShape *group = editor.group(kMembers, 10, QStringLiteral("On$H_H,Lamp@Off$H_H,Pump"));
    QVERIFY(group);
    group->SetStateType(QStringLiteral("Off"));
    editor.mark(group);
    Cells before;
    m_driver.answers << [&](QDialog &d) {
        if (!shown(d))
            return int(QDialog::Rejected);
        before = shownRows(d);
        DialogDriver::click(d, "btnDelAll");
        return press(d, true);
    };
    editor.view.StateDesign();
    QCOMPARE(before, (Cells{{"On", "H_H,Lamp"}, {"Off", "H_H,Pump"}}));
    QCOMPARE(group->GetStateString(), QString());
    QCOMPARE(group->GetStateType(), QStringLiteral("Off"));
    QVERIFY(!member(group, QStringLiteral("Pump"))->IsVisible());
}

// The state editor's own rows: a row of an unknown code is kept and a
// double click on it opens nothing; a colour row edited keeps its code;
// Up, Delete and OK write the rows in their new order.
void tst_StateDesign::settingsRows()
{
    StateEditor editor;
    CGVGroupShape *group = editor.group(kMembers, 10);
    CHMISubStateDlg dialog(&editor.view);
    dialog.m_pShape = group;
    dialog.m_bEdit = true;
    dialog.m_sName = QStringLiteral("Run");
    dialog.m_sSettings = QStringLiteral("C_C,Lamp,ffff0000#X_X,odd,more#H_H,Pump");
    dialog.m_names = QStringList{QStringLiteral("Run")};
    dialog.UpdateData();
    QCOMPARE(DialogDriver::child<QLineEdit>(dialog, "nameEdit")->text(), QStringLiteral("Run"));
    QCOMPARE(shownRows(dialog), (Cells{{"C_C", "Lamp,ffff0000"}, {"X_X", "odd,more"}, {"H_H", "Pump"}}));
    QVERIFY(shown(dialog));
    doubleClickRow(dialog, 1);
    QCOMPARE(m_driver.shown, QStringList());
    queueColourRow(QStringLiteral("Back Color State Setting"), QStringLiteral("Lamp,ffff0000"),
                   QStringLiteral("Label1"), QColor(Qt::yellow));
    doubleClickRow(dialog, 0);
    queueHideRow({QStringLiteral("Pump")}, {QStringLiteral("Lamp")});
    doubleClickRow(dialog, 2);
    QCOMPARE(shownRows(dialog), (Cells{{"C_C", "Label1,ffffff00"}, {"X_X", "odd,more"}, {"H_H", "Lamp,Pump"}}));
    DialogDriver::click(dialog, "btnUp");
    QCOMPARE(table(dialog)->currentRow(), 1);
    QTest::mouseClick(table(dialog)->viewport(), Qt::LeftButton, {},
                      table(dialog)->visualItemRect(table(dialog)->item(2, 0)).center());
    DialogDriver::click(dialog, "btnDel");
    QCOMPARE(press(dialog, true), int(QDialog::Accepted));
    dialog.Save();
    QCOMPARE(dialog.m_sSettings, QStringLiteral("C_C,Label1,ffffff00#H_H,Lamp,Pump"));
    QCOMPARE(dialog.m_sName, QStringLiteral("Run"));
}

void tst_StateDesign::refusedNames_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a dollar") << "Run$1" << true;
    QTest::newRow("an at sign") << "a@b" << true;
    QTest::newRow("blanks and commas kept as typed") << " Run, fast " << false;
}

// A name that would split the state text is refused at OK with a word,
// the editor stays open; another name then goes through.
void tst_StateDesign::refusedNames()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    StateEditor editor;
    CGVGroupShape *group = editor.group(kMembers, 10);
    QHMIStateDesignDlg dialog(&editor.view);
    dialog.m_pShape = group;
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    int firstOk = -1;
    bool stillOpen = false;
    m_driver.answers << [&, this](QDialog &d) {
        if (!shown(d))
            return int(QDialog::Rejected);
        queueHideRow({}, {QStringLiteral("Label1")});
        DialogDriver::click(d, "btnNew");
        DialogDriver::type(d, "nameEdit", typed);
        firstOk = press(d, true);
        stillOpen = d.isVisible();
        if (!refused)
            return firstOk;
        DialogDriver::type(d, "nameEdit", QStringLiteral("Plain"));
        return press(d, true);
    };
    DialogDriver::click(dialog, "btnNew");
    QCOMPARE(firstOk, int(refused ? QDialog::Rejected : QDialog::Accepted));
    QCOMPARE(stillOpen, refused);
    QCOMPARE(m_driver.messages.size(), refused ? 1 : 0);
    if (refused)
        QVERIFY(m_driver.messages.first().contains(QLatin1String("State Name:")));
    QCOMPARE(shownRows(dialog), (Cells{{refused ? QStringLiteral("Plain") : typed, QStringLiteral("H_H,Label1")}}));
}

void tst_StateDesign::refusedCells_data()
{
    QTest::addColumn<int>("dialog");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("state name with a dollar") << 0 << 0 << "A$B" << true;
    QTest::newRow("state settings with an at sign") << 0 << 1 << "H_H,Lamp@x" << true;
    QTest::newRow("state settings with rows") << 0 << 1 << "H_H,Lamp#L_F,Pump,ff000000" << false;
    QTest::newRow("code with a comma") << 1 << 0 << "H_H,x" << true;
    QTest::newRow("value with commas") << 1 << 1 << "Lamp,Pump" << false;
    QTest::newRow("value with a row separator") << 1 << 1 << "Lamp#C_C" << true;
    QTest::newRow("value with a dollar") << 1 << 1 << "Lamp$x" << true;
}

// Typed in place, a cell takes what the text can carry and refuses the
// characters that would split it, with a word.
void tst_StateDesign::refusedCells()
{
    QFETCH(int, dialog);
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    QHMIStateDesignDlg design;
    design.m_sStates = QStringLiteral("On$H_H,Lamp");
    CHMISubStateDlg sub;
    sub.m_bEdit = true;
    sub.m_sName = QStringLiteral("On");
    sub.m_sSettings = QStringLiteral("H_H,Lamp");
    QDialog &d = dialog == 0 ? static_cast<QDialog &>(design) : sub;
    if (dialog == 0)
        design.UpdateData();
    else
        sub.UpdateData();
    QVERIFY(shown(d));
    d.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d));
    const Cells before = shownRows(d);
    QTableWidget *t = table(d);
    const QPoint at = t->visualItemRect(t->item(0, column)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, at);
    // A double click opens the row's dialog (answered with Cancel) and the cell.
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, at);
    QLineEdit *editor = nullptr;
    QTRY_VERIFY((editor = t->findChild<QLineEdit *>()) != nullptr && editor->isVisible());
    DialogDriver::retype(editor, typed);
    QTest::keyClick(editor, Qt::Key_Tab);
    QTRY_COMPARE(m_driver.messages.size(), refused ? 1 : 0);
    Cells after = before;
    if (!refused)
        after[0][column] = typed;
    QCOMPARE(shownRows(d), after);
}

// Up, Down and Delete on the states; the text follows the table.
void tst_StateDesign::movedAndDeleted()
{
    QHMIStateDesignDlg dialog;
    dialog.m_sStates = QStringLiteral("A$H_H,x@B$H_H,y@C$H_H,z");
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    QTableWidget *t = table(dialog);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(2, 0)).center());
    DialogDriver::click(dialog, "btnUp");
    DialogDriver::click(dialog, "btnUp");
    DialogDriver::click(dialog, "btnUp");
    QCOMPARE(t->currentRow(), 0);
    DialogDriver::click(dialog, "btnDown");
    DialogDriver::click(dialog, "btnDel");
    QCOMPARE(m_driver.messages, QStringList());
    QCOMPARE(press(dialog, true), int(QDialog::Accepted));
    QCOMPARE(dialog.m_sStates, QStringLiteral("A$H_H,x@B$H_H,y"));
    t->setCurrentCell(-1, -1);
    DialogDriver::click(dialog, "btnUp");
    QCOMPARE(m_driver.messages, QStringList{"No data selected!"});
}

QTEST_MAIN(tst_StateDesign)
#include "tst_statedesign.moc"
