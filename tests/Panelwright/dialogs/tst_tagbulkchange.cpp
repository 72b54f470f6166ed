/*
 * Tests the three attribute pickers by themselves, then RunTagBulkChange, which opens one of them
 * for the rows selected in a table. Picker gives the three classes one shape, and act() turns a
 * short text such as "click:2" into mouse and key input, so a data row can spell out what the user
 * does. For a bulk change the answer is queued in m_drive.answers before the call and plays the
 * user when the dialog opens. TagTable supplies the project, the models and the view. Results are
 * compared as the text lines of stateOf(), taken from memory and again after saving and reopening
 * the project.
 */
#include "dialogdriver.h"
#include "tagrowsmodel.h"

#include "Panelwright/dialogs/chmitagsavedlg.h"
#include "Panelwright/dialogs/chmitagtypedlg.h"
#include "Panelwright/dialogs/chmivaluetypedlg.h"
#include "Panelwright/dialogs/tagbulkchange.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"

#include <QtCore/QSortFilterProxyModel>
#include <QtGui/QImage>
#include <QtTest/QtTest>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpacerItem>
#include <QtWidgets/QTableView>

#include <functional>
#include <memory>

namespace {

// The data tables carry these as int, so each use there is cast and Picker::of() takes an int.
enum Which { TypeDlg, ValueDlg, SaveDlg };

// One of the three pickers, reached without knowing its class.
struct Picker
{
    // The two functions below hold a plain pointer to this same dialog. Moving a Picker keeps them
    // valid, since the dialog itself stays where it is; they must not be called once it is gone.
    std::unique_ptr<QDialog> dialog;
    std::function<void(int)> preset;    // m_nSel, then UpdateData
    std::function<int()> sel;

    // D needs only a public m_nSel and UpdateData(), so the pickers can be handled alike without a
    // common base class that declares them.
    template <class D>
    static Picker make()
    {
        auto *d = new D;
        return {std::unique_ptr<QDialog>(d),
                [d](int n) {
                    d->m_nSel = n;
                    d->UpdateData();
                },
                [d] { return d->m_nSel; }};
    }
    static Picker of(int which)
    {
        switch (which) {
        case TypeDlg:
            return make<CHMITagTypeDlg>();
        case ValueDlg:
            return make<CHMIValueTypeDlg>();
        default:
            return make<CHMITagSaveDlg>();
        }
    }
    QListWidget *list() const { return dialog->findChild<QListWidget *>(QStringLiteral("listTag")); }
};

QListWidget *listOf(QDialog &d)
{
    return d.findChild<QListWidget *>(QStringLiteral("listTag"));
}

// Gives -1 both when there is no list and when no row is current, which is how the data tables
// write "nothing preselected".
int currentRowOf(QDialog &d)
{
    QListWidget *list = listOf(d);
    return list && list->currentIndex().isValid() ? list->currentRow() : -1;
}

// What a user does in a picker: "click:N" (row N, then OK), "dbl:N",
// "keys:Down,Up" (then Return), "ok", "cancel", "esc", "focus" (Tab into
// the list, then OK).
void act(QDialog &d, const QString &action)
{
    QListWidget *list = listOf(d);
    // "keys:Down,Up" splits into "keys" and "Down,Up"; a word without a colon, such as "ok",
    // leaves the argument empty.
    const QString verb = action.section(QLatin1Char(':'), 0, 0);
    const QString arg = action.section(QLatin1Char(':'), 1);
    // visualItemRect() answers in the viewport's coordinates, so the clicks go to the viewport and
    // not to the list. The row has to exist.
    auto rowCentre = [list](int row) { return list->visualItemRect(list->item(row)).center(); };
    if (verb == QLatin1String("click")) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(arg.toInt()));
        DialogDriver::click(d, "btnOk");
    } else if (verb == QLatin1String("dbl")) {
        // A user's double click: the click that selects, then the double-click event.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rowCentre(arg.toInt()));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, rowCentre(arg.toInt()));
    } else if (verb == QLatin1String("keys")) {
        list->setFocus();
        const QStringList keys = arg.split(QLatin1Char(','));
        // Any key name other than "Up" is taken as Down.
        for (const QString &key : keys)
            QTest::keyClick(list, key == QLatin1String("Up") ? Qt::Key_Up : Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
    } else if (verb == QLatin1String("ok")) {
        DialogDriver::click(d, "btnOk");
    } else if (verb == QLatin1String("cancel")) {
        DialogDriver::click(d, "btnCancel");
    } else if (verb == QLatin1String("esc")) {
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Escape);
    } else if (verb == QLatin1String("focus")) {
        d.activateWindow();
        // A Qt item view that gets the focus with no current item makes one current by itself. The
        // row that uses this verb expects -1 all the same.
        list->setFocus(Qt::TabFocusReason);
        DialogDriver::click(d, "btnOk");
    } else {
        QFAIL(qPrintable(QStringLiteral("unknown action ") + action));
    }
}

// Puts the kind before the payload, so that the number 5 and the text "5" read differently:
// "int:5" and "text:5".
QString valueText(const FANY &v)
{
    switch (v.nKind) {
    case 0:
        return QStringLiteral("bool:") + QString::number(v.bVal);
    case 1:
        return QStringLiteral("text:") + v.strVal;
    case 2:
        return QStringLiteral("int:") + QString::number(v.nVal);
    case 3:
        // Seven digits hide what widening a float to double adds: 0.1 would otherwise show as
        // 0.100000001490116.
        return QStringLiteral("float:") + QString::number(double(v.fVal), 'g', 7);
    case 4:
        return QStringLiteral("double:") + QString::number(v.dVal, 'g', 15);
    default:
        // Kinds outside 0 to 4 have no payload to show; kind 7 reads "k7".
        return QStringLiteral("k") + QString::number(v.nKind);
    }
}

// "name variable-type kind:payload S|-"
QString stateOf(const CGVParamObj *tag)
{
    // The value and the flag go in with one arg() call, so a "%4" inside a tag's text is not
    // mistaken for a place marker. Tag A of bulk() reads "A 0 int:5 -".
    return QStringLiteral("%1 %2 %3 %4")
        .arg(tag->m_strName)
        .arg(tag->m_nKind)
        .arg(valueText(tag->m_Value), tag->m_bSaveData ? QStringLiteral("S") : QStringLiteral("-"));
}

QStringList statesOf(const QList<CGVParamObj *> &tags)
{
    QStringList states;
    for (const CGVParamObj *tag : tags)
        states << stateOf(tag);
    return states;
}

// The tags of a project in a table view behind a sorting filter, as the
// variable manager shows them: the filter hides names starting with "H",
// the rows show in descending name order, and a last row holds no tag.
struct TagTable
{
    // Members are destroyed from last to first: the view before the proxy, the proxy before its
    // source model, and the project, whose tags the model's rows point to, at the end. Keep this
    // order when adding members.
    CWorkSpaceObj project;
    std::unique_ptr<TagRowsModel> model;
    QSortFilterProxyModel proxy;
    QTableView view;

    // varType and kind are separate codes: varType goes to the tag's own m_nKind, kind to that of
    // its value. The payload is text, read according to kind; a kind outside 0 to 4, such as 7,
    // leaves the value fields as constructed.
    CGVParamObj *add(const QString &name, int varType, int kind, const QString &payload, bool save)
    {
        auto *tag = new CGVParamObj;
        tag->m_strName = name;
        tag->m_strTagName = name;
        tag->m_nKind = varType;
        tag->m_Value.nKind = kind;
        switch (kind) {
        case 0:
            tag->m_Value.bVal = payload.toInt();
            break;
        case 1:
            tag->m_Value.strVal = payload;
            break;
        case 2:
            tag->m_Value.nVal = payload.toInt();
            break;
        case 3:
            tag->m_Value.fVal = payload.toFloat();
            break;
        case 4:
            tag->m_Value.dVal = payload.toDouble();
            break;
        default:
            break;
        }
        tag->m_bSaveData = save;
        project.AddParam(tag);
        return tag;
    }

    // Call it after the last add(): the rows are a list taken here, so tags added later are not in
    // it. It returns false if the window is not exposed in time.
    bool show()
    {
        QList<CGVParamObj *> rows = project.Params();
        rows << nullptr;
        model.reset(new TagRowsModel(rows));
        proxy.setSourceModel(model.get());
        proxy.setFilterKeyColumn(0);
        // The lookahead accepts whatever does not begin with H, the empty name included, so the
        // row without a tag passes the filter.
        proxy.setFilterRegularExpression(QRegularExpression(QStringLiteral("^(?!H)")));
        // For the tags of bulk() the view starts E, D, C, B, A, although A was added first. A view
        // row used as a source row would therefore reach the wrong tag.
        proxy.sort(0, Qt::DescendingOrder);
        view.setModel(&proxy);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        // Cells are selected one by one, not whole rows, so one tag can be in the selection
        // several times; the "A0 A3" row is about that.
        view.setSelectionBehavior(QAbstractItemView::SelectItems);
        view.resize(640, 400);
        view.show();
        return QTest::qWaitForWindowExposed(&view);
    }

    // Finds the row by its shown name, so the index belongs to the proxy. A name the filter hides,
    // such as "H", gives an invalid index, and an empty name finds the row without a tag.
    QModelIndex cell(const QString &name, int column) const
    {
        for (int row = 0; row < proxy.rowCount(); ++row) {
            const QModelIndex index = proxy.index(row, column);
            if (proxy.index(row, 0).data().toString() == name)
                return index;
        }
        return QModelIndex();
    }

    // "A0 B3": the cell of tag A in column 0 clicked, then B's column 3
    // added with Ctrl; "_" is the row without a tag, "*" is Ctrl+A.
    void select(const QString &cells)
    {
        if (cells == QLatin1String("*")) {
            view.setFocus();
            QTest::keyClick(&view, Qt::Key_A, Qt::ControlModifier);
            return;
        }
        const QStringList list = cells.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // The first click has no modifier and starts a new selection; the later ones add to it
        // with Ctrl. The order of the cells counts, because the bulk rows expect the picker to
        // open on the first tag's value.
        Qt::KeyboardModifiers modifiers = Qt::NoModifier;
        for (const QString &spec : list) {
            // Names are one letter and the rest is the column: "B3" is tag B, column 3, and "_1"
            // is the empty name, column 1.
            const QString name = spec.left(1) == QLatin1String("_") ? QString() : spec.left(1);
            const QModelIndex index = cell(name, spec.mid(1).toInt());
            QVERIFY2(index.isValid(), qPrintable(spec));
            QTest::mouseClick(view.viewport(), Qt::LeftButton, modifiers, view.visualRect(index).center());
            modifiers = Qt::ControlModifier;
        }
    }
};

} // namespace

// Lets QTest::addColumn and QFETCH carry the enum in the data table of bulk().
Q_DECLARE_METATYPE(TagField)

// The three attribute pickers driven with the mouse and keys, and the bulk
// change run on the selected rows of a filtered, sorted tag table; judged by
// the tags and by the project file the runtime reads back.
class tst_TagBulkChange : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_drive;

    // The runtime's reading of the project as saved.
    QStringList readBack(CWorkSpaceObj &project)
    {
        // Every row writes to the same path, so each save has to replace the file of the row
        // before.
        const QString path = m_dir.filePath(QStringLiteral("bulk.dcp"));
        // A failure comes back as a list of one phrase, so the caller's comparison fails and
        // prints which step went wrong.
        if (!project.SaveDocument(path))
            return {QStringLiteral("not saved")};
        // A second project object reads the file, so the states come from what was stored and not
        // from the tags in memory.
        CWorkSpaceObj runtime;
        if (!runtime.OpenDocument(path))
            return {QStringLiteral("not read")};
        return statesOf(runtime.Params());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_drive.start(m_dir);
    }
    // Runs before each data row, so the driver moves on for every row.
    void init() { m_drive.next(); }
    void cleanupTestCase() { DialogDriver::stop(); }

    // The order of the texts matters: a row's number is the code that the picker hands back. For
    // value types, bool is 0 and double is 4, the same codes that valueText() reads.
    void forms_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("variable type") << int(TypeDlg) << "CHMITagTypeDlg" << "Edit"
                                       << QStringList{"Real Time", "Global", "System"};
        QTest::newRow("value type") << int(ValueDlg) << "CHMIValueTypeDlg" << "Modify"
                                    << QStringList{"bool", "Text", "int", "float", "double"};
        QTest::newRow("save") << int(SaveDlg) << "CHMITagSaveDlg" << "Edit" << QStringList{"Do not save", "Save"};
    }
    void forms()
    {
        QFETCH(int, which);
        QFETCH(QString, className);
        QFETCH(QString, title);
        QFETCH(QStringList, rows);
        Picker p = Picker::of(which);
        QCOMPARE(p.dialog->objectName(), className);
        QCOMPARE(p.dialog->windowTitle(), title);
        QCOMPARE(p.sel(), 0);
        QListWidget *list = p.list();
        QVERIFY(list);
        // Sorting would put the texts in another order and so attach them to other codes.
        QVERIFY(!list->isSortingEnabled());
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        QCOMPARE(texts, rows);
        auto *ok = p.dialog->findChild<QPushButton *>(QStringLiteral("btnOk"));
        auto *cancel = p.dialog->findChild<QPushButton *>(QStringLiteral("btnCancel"));
        // Checked before the texts are read, as findChild() gives null for a name it does not
        // find.
        QVERIFY(ok && cancel);
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    }

    // The save picker has no form file: its constructor lays it out.
    void saveDialogLayout()
    {
        CHMITagSaveDlg d;
        QCOMPARE(d.size(), QSize(463, 234));
        auto *list = d.findChild<QListWidget *>(QStringLiteral("listTag"));
        QVERIFY(list);
        QCOMPARE(list->geometry(), QRect(20, 10, 431, 161));
        QCOMPARE(list->font().pointSize(), 11);
        QVERIFY(list->font().bold());
        auto *buttons = d.findChild<QWidget *>(QStringLiteral("layoutWidget"));
        QVERIFY(buttons);
        QCOMPARE(buttons->geometry(), QRect(170, 180, 284, 36));
        auto *row = buttons->findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout_7"));
        QVERIFY(row);
        QCOMPARE(row->contentsMargins(), QMargins(0, 0, 0, 0));
        QCOMPARE(row->count(), 3);
        // The expanding spacer comes first in the row and takes the spare width, which keeps OK
        // and Cancel at the right.
        QSpacerItem *spacer = row->itemAt(0)->spacerItem();
        QVERIFY(spacer);
        QCOMPARE(spacer->sizeHint(), QSize(40, 20));
        QCOMPARE(spacer->sizePolicy().horizontalPolicy(), QSizePolicy::Expanding);
        QCOMPARE(row->itemAt(1)->widget()->objectName(), QStringLiteral("btnOk"));
        QCOMPARE(row->itemAt(2)->widget()->objectName(), QStringLiteral("btnCancel"));
    }

    // preset is the value set before showing, shownRow the row expected for it, and sel the value
    // after closing. A preset without a row shows -1, and OK then stores -1 in its place, while
    // Cancel and Escape leave the preset as it was.
    void drive_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("preset");
        QTest::addColumn<int>("shownRow");
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<int>("sel");
        QTest::newRow("type: click System, OK") << int(TypeDlg) << 1 << 1 << "click:2" << true << 2;
        QTest::newRow("type: double click Global") << int(TypeDlg) << 0 << 0 << "dbl:1" << true << 1;
        QTest::newRow("type: Down Down Return") << int(TypeDlg) << 0 << 0 << "keys:Down,Down" << true << 2;
        QTest::newRow("type: Cancel keeps the preset") << int(TypeDlg) << 2 << 2 << "cancel" << false << 2;
        QTest::newRow("type: Escape") << int(TypeDlg) << 1 << 1 << "esc" << false << 1;
        // The list has rows 0 to 2, so 3 selects nothing and OK reads "no row" as -1.
        QTest::newRow("type: preset beyond, OK gives -1") << int(TypeDlg) << 3 << -1 << "ok" << true << -1;
        QTest::newRow("value: Up Return from double") << int(ValueDlg) << 4 << 4 << "keys:Up" << true << 3;
        // A picker opened without a current row can still be answered: the click makes row 0
        // current, and OK returns 0.
        QTest::newRow("value: code 7 shows none, click bool") << int(ValueDlg) << 7 << -1 << "click:0" << true << 0;
        QTest::newRow("value: preset -1, OK gives -1") << int(ValueDlg) << -1 << -1 << "ok" << true << -1;
        QTest::newRow("value: double click double") << int(ValueDlg) << 1 << 1 << "dbl:4" << true << 4;
        QTest::newRow("value: OK on the preset") << int(ValueDlg) << 2 << 2 << "ok" << true << 2;
        QTest::newRow("save: double click Do not save") << int(SaveDlg) << 1 << 1 << "dbl:0" << true << 0;
        QTest::newRow("save: Down Return") << int(SaveDlg) << 0 << 0 << "keys:Down" << true << 1;
        QTest::newRow("save: Cancel") << int(SaveDlg) << 1 << 1 << "cancel" << false << 1;
        QTest::newRow("save: preset beyond, OK gives -1") << int(SaveDlg) << 2 << -1 << "ok" << true << -1;
        QTest::newRow("save: focus makes no row current") << int(SaveDlg) << -1 << -1 << "focus" << true << -1;
    }
    void drive()
    {
        QFETCH(int, which);
        QFETCH(int, preset);
        QFETCH(int, shownRow);
        QFETCH(QString, action);
        QFETCH(bool, accepted);
        QFETCH(int, sel);
        Picker p = Picker::of(which);
        p.preset(preset);
        // Tested before show(), so the row has to come from UpdateData() and not from the list
        // getting the focus.
        QCOMPARE(currentRowOf(*p.dialog), shownRow);
        p.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.dialog.get()));
        act(*p.dialog, action);
        // Waits for the closing instead of testing once, as the dialog need not be hidden the
        // moment act() returns.
        QTRY_VERIFY(!p.dialog->isVisible());
        QCOMPARE(p.dialog->result(), accepted ? int(QDialog::Accepted) : int(QDialog::Rejected));
        QCOMPARE(p.sel(), sel);
    }

    // The preselected row is drawn highlighted; a preset beyond the list
    // highlights none.
    void preselectionPicture_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<int>("preset");
        QTest::newRow("type Global") << int(TypeDlg) << 1;
        QTest::newRow("value double") << int(ValueDlg) << 4;
        QTest::newRow("value code 7") << int(ValueDlg) << 7;
        QTest::newRow("save Save") << int(SaveDlg) << 1;
        QTest::newRow("save -1") << int(SaveDlg) << -1;
    }
    // Counts, for each row, the pixels close to the highlight colour. The preset row needs more
    // than 30 percent, as its text covers part of the fill; the others must stay under 5 percent.
    void preselectionPicture()
    {
        QFETCH(int, which);
        QFETCH(int, preset);
        Picker p = Picker::of(which);
        p.preset(preset);
        p.dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(p.dialog.get()));
        QListWidget *list = p.list();
        const QImage image = list->viewport()->grab().toImage();
        const QColor active = list->palette().color(QPalette::Active, QPalette::Highlight);
        // The window may or may not be active when the picture is taken, and the palette can hold
        // a different highlight for each state, so either colour counts.
        const QColor inactive = list->palette().color(QPalette::Inactive, QPalette::Highlight);
        // Styles shade the highlight a little.
        auto near = [](const QColor &a, const QColor &b) {
            return qAbs(a.red() - b.red()) <= 12 && qAbs(a.green() - b.green()) <= 12 &&
                   qAbs(a.blue() - b.blue()) <= 12;
        };
        for (int row = 0; row < list->count(); ++row) {
            // Each row has to lie at least partly inside the grabbed picture, or there would be no
            // pixels to count and the share would divide by zero.
            const QRect r = list->visualItemRect(list->item(row)) & image.rect();
            QVERIFY(!r.isEmpty());
            int lit = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    lit += (near(c, active) || near(c, inactive)) ? 1 : 0;
                }
            const double share = double(lit) / double(r.width() * r.height());
            // The presets 7 and -1 equal no row number, so there every row must be unlit.
            if (row == preset)
                QVERIFY2(share > 0.3, qPrintable(QStringLiteral("row %1 lit %2").arg(row).arg(share)));
            else
                QVERIFY2(share < 0.05, qPrintable(QStringLiteral("row %1 lit %2").arg(row).arg(share)));
        }
    }

    void bulk_data()
    {
        QTest::addColumn<TagField>("field");
        QTest::addColumn<QString>("cells");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<int>("presetRow");
        QTest::addColumn<bool>("changed");
        // A tag that the change should have touched but that already had the new value is left out
        // as well.
        QTest::addColumn<QStringList>("after");   // the tags that differ afterwards

        // A comes first and has variable type 0, so the picker opens on row 0; B's type 1 plays no
        // part in that.
        QTest::newRow("A then B open on Real Time; System makes both System")
            << TagField::VarType << "A0 B0" << "click:2" << "CHMITagTypeDlg" << 0 << true
            << QStringList{"A 2 int:5 -", "B 2 text:12 S"};
        // The same two tags in the other order open on B's type 1. OK writes 1 to both, but B has
        // it already, so only A differs.
        QTest::newRow("B then A open on Global; OK makes A Global")
            << TagField::VarType << "B0 A0" << "ok" << "CHMITagTypeDlg" << 1 << true << QStringList{"A 1 int:5 -"};
        QTest::newRow("variable type by keys")
            << TagField::VarType << "A2" << "keys:Down" << "CHMITagTypeDlg" << 0 << true << QStringList{"A 1 int:5 -"};
        QTest::newRow("Cancel changes nothing")
            << TagField::VarType << "A0 C0" << "cancel" << "CHMITagTypeDlg" << 0 << false << QStringList{};
        QTest::newRow("Escape changes nothing")
            << TagField::VarType << "C2" << "esc" << "CHMITagTypeDlg" << 2 << false << QStringList{};
        // The picker is accepted but its value is -1, which is no type, so nothing is written and
        // the call returns false.
        QTest::newRow("value type 7 preselects none; OK without a row is a Cancel")
            << TagField::ValueType << "E0 A0" << "ok" << "CHMIValueTypeDlg" << -1 << false << QStringList{};
        QTest::newRow("value type 7 made int holds 0")
            << TagField::ValueType << "E1" << "click:2" << "CHMIValueTypeDlg" << -1 << true
            << QStringList{"E 0 int:0 -"};
        // B saves, so row 1 is preselected and a plain OK turns the flag on for A and C too.
        QTest::newRow("the first one saving opens on Save; OK saves all three")
            << TagField::Save << "B3 A0 C1" << "ok" << "CHMITagSaveDlg" << 1 << true
            << QStringList{"A 0 int:5 S", "C 2 double:2.5 S"};
        QTest::newRow("double click on Do not save clears every flag")
            << TagField::Save << "D0 B0 A0" << "dbl:0" << "CHMITagSaveDlg" << 1 << true
            << QStringList{"B 1 text:12 -", "D 1 text:abc -"};
        // Ctrl+A takes what the filter shows, so H keeps its value. E is the top row and its kind
        // 7 has no entry, hence -1. C is double already and is not listed; the text "abc" of D
        // becomes 0.
        QTest::newRow("the whole table made double; the hidden tag stays")
            << TagField::ValueType << "*" << "click:4" << "CHMIValueTypeDlg" << -1 << true
            << QStringList{"A 0 double:5 -", "B 1 double:12 S", "D 1 double:0 S", "E 0 double:0 -"};
        QTest::newRow("no selection opens nothing")
            << TagField::VarType << "" << "" << "" << -1 << false << QStringList{};
        QTest::newRow("the row without a tag alone opens nothing")
            << TagField::Save << "_0" << "" << "" << -1 << false << QStringList{};
        // The clicked row without a tag comes first, yet the picker opens on A's value: the first
        // row with a tag decides.
        QTest::newRow("the row without a tag is skipped")
            << TagField::VarType << "_1 A0" << "click:1" << "CHMITagTypeDlg" << 0 << true
            << QStringList{"A 1 int:5 -"};
        QTest::newRow("two cells of one row count once")
            << TagField::Save << "A0 A3" << "click:1" << "CHMITagSaveDlg" << 0 << true
            << QStringList{"A 0 int:5 S"};
        // Both tags save already, so OK writes nothing new and the call returns false even though
        // the dialog was accepted.
        QTest::newRow("the value it already has changes nothing")
            << TagField::Save << "B0 D2" << "ok" << "CHMITagSaveDlg" << 1 << false << QStringList{};
    }
    void bulk()
    {
        QFETCH(TagField, field);
        QFETCH(QString, cells);
        QFETCH(QString, action);
        QFETCH(QString, shown);
        QFETCH(int, presetRow);
        QFETCH(bool, changed);
        QFETCH(QStringList, after);

        TagTable t;
        t.add(QStringLiteral("A"), 0, 2, QStringLiteral("5"), false);
        t.add(QStringLiteral("B"), 1, 1, QStringLiteral("12"), true);
        t.add(QStringLiteral("C"), 2, 4, QStringLiteral("2.5"), false);
        t.add(QStringLiteral("D"), 1, 1, QStringLiteral("abc"), true);
        // Kind 7 is outside the five that the picker offers, so it stands for a value type the
        // list cannot show.
        t.add(QStringLiteral("E"), 0, 7, QString(), false);
        t.add(QStringLiteral("H"), 1, 0, QStringLiteral("1"), false);
        QVERIFY(t.show());
        // Taken before the change, in the project's order; the expected list is built from it.
        const QStringList before = statesOf(t.project.Params());
        t.select(cells);

        // currentRowOf() gives -1 at the lowest, so -2 can only mean that the handler did not run.
        int openedOn = -2;
        QString title;
        // Runs while RunTagBulkChange has its picker open, so the locals it refers to are still
        // alive. In the rows where nothing opens it goes unused.
        m_drive.answers << [&](QDialog &d) {
            openedOn = currentRowOf(d);
            title = d.windowTitle();
            act(d, action);
            // A dialog that the action did not close is reported as rejected.
            return d.isVisible() ? int(QDialog::Rejected) : d.result();
        };
        QCOMPARE(RunTagBulkChange(field, t.view.selectionModel(), &t.view), changed);
        QCOMPARE(m_drive.shown, shown.isEmpty() ? QStringList() : QStringList{shown});
        if (!shown.isEmpty()) {
            QCOMPARE(openedOn, presetRow);
            QCOMPARE(title, field == TagField::ValueType ? QStringLiteral("Modify") : QStringLiteral("Edit"));
        }

        QStringList expected = before;
        for (const QString &state : qAsConst(after)) {
            // With a regular expression, indexOf() wants the whole string to match, hence the
            // ".*". The first two characters, a letter and a space, pick the tag: "A " finds "A 0
            // int:5 -". That works because the names are one letter long.
            const int at = expected.indexOf(QRegularExpression(QRegularExpression::escape(state.left(2)) + ".*"));
            QVERIFY2(at >= 0, qPrintable(state));
            expected[at] = state;
        }
        // The whole list is compared, so a change to an unselected tag or to the hidden H fails as
        // well.
        QCOMPARE(statesOf(t.project.Params()), expected);
        // Done for unchanged rows too, so the file has to keep even E's kind 7 as it is.
        QCOMPARE(readBack(t.project), expected);
    }

    // The value follows its new type, so that the type and the stored value
    // agree in the project file.
    void convert_data()
    {
        // kind and to are the value codes 0 to 4, plus 7 for one outside the list. value is the
        // payload part that valueText() gives after the change.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("value");
        QTest::newRow("text 12 to int") << 1 << "12" << 2 << "int:12";
        QTest::newRow("text not a number to int") << 1 << "abc" << 2 << "int:0";
        // The text has to be a number from end to end: "12abc" gives 0 and not the leading 12.
        // Blanks around a number are allowed, as the " 3.75 " row shows.
        QTest::newRow("text number with a tail to double") << 1 << "12abc" << 4 << "double:0";
        QTest::newRow("empty text to int") << 1 << "" << 2 << "int:0";
        QTest::newRow("text with blanks to float") << 1 << " 3.75 " << 3 << "float:3.75";
        QTest::newRow("text fraction to int cuts toward 0") << 1 << "-7.9" << 2 << "int:-7";
        // 1e12 does not fit an int and ends at the largest one, 2147483647, instead of wrapping
        // round.
        QTest::newRow("text beyond int to int") << 1 << "1e12" << 2 << "int:2147483647";
        QTest::newRow("text nan to double") << 1 << "nan" << 4 << "double:0";
        // A number as text counts as true when it is not 0; the word "True" is accepted too,
        // whatever its capital.
        QTest::newRow("text 2 to bool") << 1 << "2" << 0 << "bool:1";
        QTest::newRow("text 0 to bool") << 1 << "0" << 0 << "bool:0";
        QTest::newRow("text true to bool") << 1 << "True" << 0 << "bool:1";
        QTest::newRow("int to text") << 2 << "-42" << 1 << "text:-42";
        QTest::newRow("int 0 to bool") << 2 << "0" << 0 << "bool:0";
        QTest::newRow("int 5 to bool") << 2 << "5" << 0 << "bool:1";
        QTest::newRow("int to float") << 2 << "7" << 3 << "float:7";
        QTest::newRow("bool to text") << 0 << "1" << 1 << "text:1";
        QTest::newRow("bool to double") << 0 << "1" << 4 << "double:1";
        QTest::newRow("double to text") << 4 << "2.5" << 1 << "text:2.5";
        QTest::newRow("double to int cuts toward 0") << 4 << "-3.99" << 2 << "int:-3";
        // 1e300 becomes the largest finite float and not infinity.
        QTest::newRow("double beyond float to float") << 4 << "1e300" << 3 << "float:3.402823e+38";
        // The text is the shortest that stands for the float; going through double would give
        // 0.100000001490116.
        QTest::newRow("float to text, shortest") << 3 << "0.1" << 1 << "text:0.1";
        QTest::newRow("float to double") << 3 << "0.5" << 4 << "double:0.5";
        QTest::newRow("code 7 to text") << 7 << "" << 1 << "text:";
        QTest::newRow("code 7 to float") << 7 << "" << 3 << "float:0";
    }
    void convert()
    {
        QFETCH(int, kind);
        QFETCH(QString, payload);
        QFETCH(int, to);
        QFETCH(QString, value);
        TagTable t;
        const CGVParamObj *tag = t.add(QStringLiteral("T"), 1, kind, payload, false);
        QVERIFY(t.show());
        t.select(QStringLiteral("T1"));
        m_drive.answers << [to](QDialog &d) {
            // A row's number is its type code, so the target code can be clicked directly.
            act(d, QStringLiteral("click:%1").arg(to));
            return d.result();
        };
        // No row asks for the type the tag already has, so the call must report a change each
        // time. The parent widget is left out here.
        QVERIFY(RunTagBulkChange(TagField::ValueType, t.view.selectionModel()));
        // The 1 is the variable type given to add(); changing the value type has to leave it
        // alone.
        const QString state = QStringLiteral("T 1 ") + value + QStringLiteral(" -");
        QCOMPARE(stateOf(tag), state);
        QCOMPARE(readBack(t.project), QStringList{state});
    }

    // A selection model without a proxy: the cells are the table model's.
    void plainModel()
    {
        // Declared before the model and the selection so that it is destroyed after them, as the
        // model's rows point to its tag.
        CWorkSpaceObj project;
        auto *tag = new CGVParamObj;
        tag->m_strName = QStringLiteral("P");
        tag->m_nKind = 0;
        project.AddParam(tag);
        TagRowsModel model(project.Params());
        QItemSelectionModel selection(&model);
        // Column 2 of row 0 is selected in code, without a view; the cell stands for its whole
        // row.
        selection.select(model.index(0, 2), QItemSelectionModel::Select);
        m_drive.answers << [](QDialog &d) {
            act(d, QStringLiteral("dbl:2"));
            return d.result();
        };
        QVERIFY(RunTagBulkChange(TagField::VarType, &selection));
        QCOMPARE(tag->m_nKind, 2);
        // No selection model is treated like an empty selection: nothing changes and the call
        // returns false.
        QVERIFY(!RunTagBulkChange(TagField::VarType, nullptr));
    }
};

QTEST_MAIN(tst_TagBulkChange)
#include "tst_tagbulkchange.moc"
