/*
 * Opens the property editor through the view's EditProp command and checks what reaches the shape,
 * using a rectangle that logs the id of each PutPropValue call. A test builds an Editor and passes
 * its steps to editProp, which queues them as an answer for the driver to run while the dialog is
 * up. Steps that open a further dialog queue its answer first and then click the button. Once the
 * command has returned, the write log, the stored values and the model's modified flag show what
 * the dialog did.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/chmicustompropdlg.h"
#include "Panelwright/dialogs/chmipropeditdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/view/gvdrawview.h"

#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QTextEdit>

#include <functional>

// The user data editor opened by the page editor's edit-properties command
// on a marked shape, driven as a user does: properties clicked or typed by
// id, values typed and applied by Enter, by moving on or by OK. The shape
// counts what is written into it.
namespace {

// A rectangle that records every value written into it.
class CountingRect : public CGVRectShape
{
public:
    // Holds the property ids in call order, not the values, so one list comparison checks which
    // property was written, how often and in what order.
    QList<int> writes;
    int PutPropValue(const int &id, const FANY &value) override
    {
        // Logged before the base class handles the value, so an attempt counts whatever the base
        // class returns.
        writes << id;
        return CGVRectShape::PutPropValue(id, value);
    }
};

// The ids must stay consecutive: one test loops from kBoolId to kDWordId, and another expects the
// next property added to get 9007, one past the last.
enum { kBoolId = 9000, kStringId, kIntId, kFloatId, kDoubleId, kColourId, kDWordId };

} // namespace

class tst_PropEdit : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    DialogDriver m_driver;

    // The scene is declared before the view because the view is constructed with its address, and
    // members are built in declaration order. The shape is a plain pointer handed to the page by
    // InsertObject, and tests go on reading it after the dialog has closed.
    struct Editor
    {
        DiagramScene scene;
        TView view{&scene};
        CountingRect *shape = new CountingRect;

        // A rectangle with a custom property of every kind, marked alone.
        Editor()
        {
            shape->NbcSetLogicRect(GVPRect(10, 10, 60, 60));
            shape->SetModel(view.GetModel());
            shape->SetKeyId1(QStringLiteral("Pump1"));
            shape->SetBkColor(GVPColor(0x112233));
            shape->AddBoolUserProperty(kBoolId, 1, QStringLiteral("Running"));
            shape->AddStringUserProperty(kStringId, QStringLiteral("north"), QStringLiteral("Side"));
            shape->AddIntUserProperty(kIntId, 5, QStringLiteral("Count"));
            shape->AddFloatUserProperty(kFloatId, 0.1f, QStringLiteral("Ratio"));
            shape->AddDoubleUserProperty(kDoubleId, 1.0 / 3, QStringLiteral("Third"));
            shape->AddColorUserProperty(kColourId, GVPColor(0x4080C0), QStringLiteral("Tint"));
            shape->AddDWordUserProperty(kDWordId, -5, QStringLiteral("Mask"));
            view.GetPage()->InsertObject(shape, 0xFFFF);
            CGVDrawView *kernel = view.GetDrawView();
            // EditProp works on the marked shape, so other marks are cleared first and this shape
            // is then marked alone in the first page view.
            kernel->UnmarkAll();
            kernel->MarkObj(shape, kernel->GetPageViewPvNum(0));
            // Comes last so that nothing done during the setup counts. From here on, a set flag or
            // a logged id is due to the dialog.
            view.GetModel()->SetModifiedFlag(0);
            shape->writes.clear();
        }
    };

    static QListWidget *list(QDialog &d) { return DialogDriver::child<QListWidget>(d, "listProp"); }
    static QLineEdit *edit(QDialog &d, const char *name) { return DialogDriver::child<QLineEdit>(d, name); }

    // Finds a row by the property id kept in the item's user data, since the list displays names.
    // Returns -1 when the id is not listed.
    static int rowOf(QDialog &d, int id)
    {
        for (int i = 0; i < list(d)->count(); ++i) {
            if (list(d)->item(i)->data(Qt::UserRole).toInt() == id)
                return i;
        }
        return -1;
    }

    // Item rectangles are in viewport coordinates, so the click goes to the viewport and not to
    // the list widget. A failed QVERIFY marks the test as failed but returns from this helper
    // alone; the calling steps carry on.
    static void clickId(QDialog &d, int id)
    {
        QListWidget *l = list(d);
        const int row = rowOf(d, id);
        QVERIFY(row >= 0);
        QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(row)).center());
    }

    static bool shown(QDialog &d)
    {
        d.show();
        return QTest::qWaitForWindowExposed(&d);
    }

    // The edit-properties command with the dialog answered by the steps;
    // the result is what the dialog returned.
    void editProp(Editor &editor, const std::function<void(QDialog &)> &steps)
    {
        // The steps are copied into the stored answer. What they capture by reference stays valid
        // because EditProp runs them before the test function goes on.
        m_driver.answers << [steps](QDialog &d) {
            // A dialog of another class, or one that does not appear, is rejected without running
            // the steps.
            if (!qobject_cast<CHMIPropEditDlg *>(&d) || !shown(d))
                return int(QDialog::Rejected);
            steps(d);
            // A failed check returns from the steps early, before they reach OK or Cancel. Hiding
            // the dialog here closes it in that case too.
            d.hide();
            return d.result();
        };
        editor.view.EditProp();
        // value(0) gives an empty string when no dialog was opened, so a command that did nothing
        // fails here instead of passing with its steps never run.
        QCOMPARE(m_driver.shown.value(0), QStringLiteral("CHMIPropEditDlg"));
    }

    static FANY value(CGVDrawShape *shape, int id)
    {
        FANY v;
        shape->GetPropValue(v, id);
        return v;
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
    void init() { m_driver.next(); }

    void walkingThroughWritesNothing();
    void appliedOnce_data();
    void appliedOnce();
    void lettersInNumbersRefused_data();
    void lettersInNumbersRefused();
    void unknownIdKeepsFields();
    void colourChosenOrCancelled();
    void newPropertyListedAtOnce();
};

// Every property clicked, by the list and by its id, then OK: nothing is
// written and the page stays unchanged.
void tst_PropEdit::walkingThroughWritesNothing()
{
    Editor editor;
    QMap<int, QString> values;
    editProp(editor, [&](QDialog &d) {
        QList<int> ids;
        for (int i = 0; i < list(d)->count(); ++i)
            ids << list(d)->item(i)->data(Qt::UserRole).toInt();
        // The shape's own, then those always listed that it lacks.
        QCOMPARE(ids.mid(ids.size() - 3), (QList<int>{1003, 1004, 1100}));
        // These nine ids and the three above make up the twelve entries counted below, so an extra
        // or doubled entry is noticed.
        for (int id : {1002, 1712, 9000, 9001, 9002, 9003, 9004, 9005, 9006})
            QCOMPARE(ids.count(id), 1);
        QCOMPARE(ids.size(), 12);
        // qAsConst keeps the range loop from detaching the list.
        for (int id : qAsConst(ids)) {
            clickId(d, id);
            values[id] = edit(d, "editValue")->text();
        }
        // Selecting by typed id is a second way in and must also write nothing. Float and double
        // are the delicate kinds: 0.1f and 1.0 / 3 have no exact decimal text, so merely reading
        // the field back could look like a change.
        for (int id : {int(kFloatId), int(kDoubleId), int(kColourId), 1712}) {
            DialogDriver::type(d, "editID", QString::number(id));
            QTest::keyClick(edit(d, "editID"), Qt::Key_Return);
        }
        DialogDriver::click(d, "btnOK");
    });
    // Read from the value field, which shows 0.1f as "0.1", a third with sixteen digits, the
    // colour 0x4080C0 with ff in front, and the double word -5 with its sign.
    QStringList custom;
    for (int id = kBoolId; id <= kDWordId; ++id)
        custom << values.value(id);
    QCOMPARE(custom, (QStringList{"1", "north", "5", "0.1", "0.3333333333333333", "ff4080c0", "-5"}));
    QCOMPARE(values.value(1002), QStringLiteral("Pump1"));
    QCOMPARE(editor.shape->writes, QList<int>());
    QVERIFY(!editor.view.GetModel()->IsModified());
}

void tst_PropEdit::appliedOnce_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("stored");
    struct Row
    {
        const char *name;
        int id;
        const char *typed;
        // Given in the form of PropValueText, which writes floating values with six decimals: 2.5
        // is expected as "2.500000", although the dialog's field shows short forms such as "0.1".
        const char *stored;
    };
    const Row rows[] = {{"bool", kBoolId, "0", "0"},       {"string", kStringId, "south", "south"},
                        {"int", kIntId, "12", "12"},       {"float", kFloatId, "2.5", "2.500000"},
                        {"double", kDoubleId, "-0.75", "-0.750000"}, {"double word", kDWordId, "70000", "70000"},
                        {"key id", 1002, "Pump9", "Pump9"}};
    // Seven properties times three ways of applying give 21 rows, and the way is part of the row
    // name so that a failure tells which one broke.
    for (const Row &r : rows) {
        for (const char *how : {"Enter", "moving on", "OK"})
            QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(QLatin1String(r.name), QLatin1String(how))))
                << r.id << QString::fromLatin1(r.typed) << QString::fromLatin1(how) << QString::fromLatin1(r.stored);
    }
}

// A typed value goes in once, by Enter, by clicking another property or by
// OK; the page is then changed.
void tst_PropEdit::appliedOnce()
{
    QFETCH(int, id);
    QFETCH(QString, typed);
    QFETCH(QString, how);
    QFETCH(QString, stored);
    Editor editor;
    editProp(editor, [&](QDialog &d) {
        clickId(d, id);
        QCOMPARE(edit(d, "editID")->text(), QString::number(id));
        DialogDriver::type(d, "editValue", typed);
        if (how == QLatin1String("Enter")) {
            QTest::keyClick(edit(d, "editValue"), Qt::Key_Return);
            QCOMPARE(editor.shape->writes, QList<int>{id});
        } else if (how == QLatin1String("moving on")) {
            // The click has to land on a different property to count as moving on, so the int row
            // goes to the string and the other rows go to the int.
            clickId(d, kIntId == id ? kStringId : kIntId);
            QCOMPARE(editor.shape->writes, QList<int>{id});
        } else {
            // Typing alone writes nothing; in this case the value is still pending until OK is
            // clicked.
            QCOMPARE(editor.shape->writes, QList<int>());
        }
        DialogDriver::click(d, "btnOK");
    });
    // Checked again after OK, because a value already applied by Enter or by moving on must not be
    // written a second time.
    QCOMPARE(editor.shape->writes, QList<int>{id});
    // The key id belongs to the shape itself and has its own getter; the custom properties are
    // read back by id.
    if (id == 1002)
        QCOMPARE(editor.shape->GetKeyId1(), stored);
    else
        QCOMPARE(PropValueText(value(editor.shape, id)), stored);
    QVERIFY(editor.view.GetModel()->IsModified());
}

void tst_PropEdit::lettersInNumbersRefused_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("typed");
    QTest::newRow("int") << int(kIntId) << "abc";
    // A number followed by a letter must be refused whole, not taken as 12. In the same way "0xff"
    // is refused, as hexadecimal input is not accepted for a double word.
    QTest::newRow("int with a letter after digits") << int(kIntId) << "12x";
    QTest::newRow("empty int") << int(kIntId) << "";
    QTest::newRow("float") << int(kFloatId) << "two";
    QTest::newRow("double") << int(kDoubleId) << "1,5e";
    QTest::newRow("double word") << int(kDWordId) << "0xff";
}

// Letters in a number: a message, nothing written, the value as it was,
// and Cancel leaves the page unchanged.
void tst_PropEdit::lettersInNumbersRefused()
{
    QFETCH(int, id);
    QFETCH(QString, typed);
    Editor editor;
    // Taken before the dialog opens, so the comparison at the end covers everything the dialog
    // did.
    const QString before = PropValueText(value(editor.shape, id));
    editProp(editor, [&](QDialog &d) {
        clickId(d, id);
        DialogDriver::type(d, "editValue", typed);
        QTest::keyClick(edit(d, "editValue"), Qt::Key_Return);
        QCOMPARE(m_driver.messages.size(), 1);
        QVERIFY2(m_driver.messages.first().contains(QStringLiteral("not a number")),
                 qPrintable(m_driver.messages.first()));
        // Moving on after the refusal applies nothing more.
        clickId(d, kStringId);
        // Still one message: the refused text is no longer pending, otherwise leaving the property
        // would try to apply it again and complain twice.
        QCOMPARE(m_driver.messages.size(), 1);
        DialogDriver::click(d, "btnCancel");
    });
    QCOMPARE(editor.shape->writes, QList<int>());
    QCOMPARE(PropValueText(value(editor.shape, id)), before);
    QVERIFY(!editor.view.GetModel()->IsModified());
}

// An id the shape has no value for keeps the fields of the property shown
// before, and a later apply writes nothing.
void tst_PropEdit::unknownIdKeepsFields()
{
    Editor editor;
    editProp(editor, [&](QDialog &d) {
        clickId(d, kIntId);
        DialogDriver::type(d, "editID", QStringLiteral("4242"));
        DialogDriver::click(d, "btnEdit");
        // The id field keeps the typed 4242 while the name and value still belong to Count. The 99
        // typed next therefore has no property to go to, and Count must stay 5.
        QCOMPARE(edit(d, "editID")->text(), QStringLiteral("4242"));
        QCOMPARE(edit(d, "editName")->text(), QStringLiteral("Count"));
        QCOMPARE(edit(d, "editValue")->text(), QStringLiteral("5"));
        DialogDriver::type(d, "editValue", QStringLiteral("99"));
        QTest::keyClick(edit(d, "editValue"), Qt::Key_Return);
        DialogDriver::click(d, "btnOK");
    });
    QCOMPARE(editor.shape->writes, QList<int>());
    QCOMPARE(value(editor.shape, kIntId).nVal, 5);
    QVERIFY(m_driver.messages.isEmpty());
}

// A colour property turns both colour buttons on and shows its colour; a
// cancelled colour dialog changes nothing, a chosen colour is written once
// by OK and shows on the button.
void tst_PropEdit::colourChosenOrCancelled()
{
    Editor editor;
    editProp(editor, [&](QDialog &d) {
        auto *button = DialogDriver::child<ColorButton>(d, "btnColor");
        auto *select = DialogDriver::child<QPushButton>(d, "btnSelect");
        QVERIFY(!select->isEnabled());
        // By its id, as by a click.
        DialogDriver::type(d, "editID", QString::number(kColourId));
        QTest::keyClick(edit(d, "editID"), Qt::Key_Return);
        QVERIFY(select->isEnabled());
        QVERIFY(button->isEnabled());
        QCOMPARE(edit(d, "editValue")->text(), QStringLiteral("ff4080c0"));
        QCOMPARE(button->color(), QColor(0x40, 0x80, 0xC0));

        // Queued before the click, because the colour dialog opens and is answered within it.
        m_driver.answers << [](QDialog &) { return int(QDialog::Rejected); };
        DialogDriver::click(d, "btnSelect");
        QCOMPARE(edit(d, "editValue")->text(), QStringLiteral("ff4080c0"));
        QCOMPARE(button->color(), QColor(0x40, 0x80, 0xC0));
        // Leaving the colour property is a chance to apply, so this shows that the cancelled
        // choice left nothing pending. An int property also turns both buttons off again.
        clickId(d, kIntId);
        QCOMPARE(editor.shape->writes, QList<int>());
        QVERIFY(!select->isEnabled());
        QVERIFY(!button->isEnabled());

        clickId(d, kColourId);
        QColor offered;
        m_driver.answers << [&offered](QDialog &c) {
            auto *colours = qobject_cast<QColorDialog *>(&c);
            // With a wrong dialog or title the answer is Rejected and "offered" stays an invalid
            // colour, so the comparison after the click fails.
            if (!colours || c.windowTitle() != QLatin1String("Color"))
                return int(QDialog::Rejected);
            offered = colours->currentColor();
            colours->setCurrentColor(QColor(0xAA, 0x10, 0x20));
            return int(QDialog::Accepted);
        };
        DialogDriver::click(d, "btnSelect");
        QCOMPARE(offered, QColor(0x40, 0x80, 0xC0));
        QCOMPARE(edit(d, "editValue")->text(), QStringLiteral("ffaa1020"));
        // The button is rendered and its pixels compared without the alpha byte. More than ten
        // exact matches are required, so a few stray pixels of that colour would not pass for a
        // swatch.
        const QImage face = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        int swatch = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                swatch += (face.pixel(x, y) & 0xFFFFFFu) == 0xAA1020u;
        QVERIFY2(swatch > 10, qPrintable(QString::number(swatch)));
        // The chosen colour is in the field but still pending; OK below makes the single write.
        QCOMPARE(editor.shape->writes, QList<int>());
        DialogDriver::click(d, "btnOK");
    });
    QCOMPARE(editor.shape->writes, QList<int>{int(kColourId)});
    // The field text starts with ff, but the stored value is the plain 0xAA1020 without it.
    QCOMPARE(quint32(value(editor.shape, kColourId).crVal), 0xAA1020u);
}

// "New property..." opens the custom properties of the same shape; after
// OK the list holds the new property at once, and a change typed before
// stays pending until it is applied.
void tst_PropEdit::newPropertyListedAtOnce()
{
    Editor editor;
    editProp(editor, [&](QDialog &d) {
        clickId(d, kIntId);
        DialogDriver::type(d, "editValue", QStringLiteral("8"));
        CGVDrawShape *edited = nullptr;
        // "edited" records which shape the second dialog was given. It stays null if another
        // dialog turns up.
        m_driver.answers << [&edited](QDialog &c) {
            auto *custom = qobject_cast<CHMICustomPropDlg *>(&c);
            if (!custom)
                return int(QDialog::Rejected);
            edited = custom->m_pShape;
            DialogDriver::type(c, "editName", QStringLiteral("Speed"));
            DialogDriver::choose(c, "comboType", QStringLiteral("double"));
            DialogDriver::type(c, "editValue", QStringLiteral("1.25"));
            DialogDriver::click(c, "btnAdd");
            QTest::mouseClick(c.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            return c.result();
        };
        DialogDriver::click(d, "btnNew");
        // Index 0 is the property editor itself, so the dialog opened by the button is at index 1.
        QCOMPARE(m_driver.shown.value(1), QStringLiteral("CHMICustomPropDlg"));
        // The cast gives both sides the same pointer type, which QCOMPARE needs.
        QCOMPARE(edited, static_cast<CGVDrawShape *>(editor.shape));
        const int row = rowOf(d, 9007);
        QVERIFY(row >= 0);
        QCOMPARE(list(d)->item(row)->text(), QStringLiteral("Speed"));
        // The 8 typed earlier is still pending, so the shape keeps 5 even though a new property
        // has been added to it meanwhile.
        QCOMPARE(value(editor.shape, kIntId).nVal, 5);
        // Clicking the new entry also leaves Count, which applies the pending 8 checked at the
        // end.
        clickId(d, 9007);
        QCOMPARE(edit(d, "editValue")->text(), QStringLiteral("1.25"));
        DialogDriver::click(d, "btnOK");
    });
    QCOMPARE(value(editor.shape, kIntId).nVal, 8);
    QCOMPARE(value(editor.shape, 9007).dVal, 1.25);
    QVERIFY(editor.view.GetModel()->IsModified());
}

QTEST_MAIN(tst_PropEdit)
#include "tst_propedit.moc"
