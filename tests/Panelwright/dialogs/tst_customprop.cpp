/*
 * Drives the custom properties dialog with synthetic keys and clicks, and compares the table, the
 * dialog's entry list and the values held by the shape. A case builds an Editor, puts a shape on
 * its page, assigns m_pShape and calls UpdateData before it reads the dialog. Add moves the typed
 * fields into the table and m_listProps, and the entries reach the shape when finish calls Save
 * after an accepted result. Nested dialogs are answered by functions queued in the shared
 * DialogDriver, and the queue has to be filled before the click that opens them. The property
 * cache is shared between shapes and cases, so init clears it each time.
 */
#include "dialogdriver.h"

#include "Panelwright/dialogs/chmicustompropdlg.h"
#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableWidget>

// The custom properties dialog as a user drives it over a shape of a page
// editor: entries typed and added, deleted, OK or Cancel, and the shape's
// custom properties after the caller's Save.
namespace {

// Sets the kind and leaves the payload to the caller, who fills the member that belongs to it:
// bVal for 0, strVal for 1, nVal for 2, fVal for 3, dVal for 4, crVal for 5, dwVal for 6.
FANY valueOf(int kind)
{
    FANY v;
    v.nKind = kind;
    return v;
}

// One property expected on the shape after Save. The value is kept as the text PropValueText
// gives, so that one loop can compare entries of different kinds.
struct Entry
{
    int id;
    int kind;
    QString value;
    QString name;
    QString desc;
};

} // namespace
// Lets a FANY travel through the test data tables, which store their cells by meta type. The macro
// has to stand at global scope, hence outside the namespace above, and before the first addColumn
// or QFETCH of the type.
Q_DECLARE_METATYPE(FANY)

class tst_CustomProp : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Cases compare messages and shown with counts that start from zero, so they rely on the call
    // of next in init between them.
    DialogDriver m_driver;

    // The view is given the scene's address, so the scene is declared first: members are built in
    // this order and destroyed in reverse, and the view is gone before its scene.
    struct Editor
    {
        DiagramScene scene;
        TView view{&scene};
        // The rectangle and key are set before the shape goes into the page. The pointer is
        // borrowed: no case deletes it or uses it after its Editor.
        CGVDrawShape *add(const GVPRect &rect, const QString &key)
        {
            CGVDrawShape *shape = PVDraw()->MakeNewObject(100, 3, view.GetPage(), view.GetModel());
            shape->NbcSetLogicRect(rect);
            shape->SetKeyId1(key);
            view.GetPage()->InsertObject(shape, 0xFFFF);
            return shape;
        }
    };

    static QTableWidget *table(QDialog &d) { return DialogDriver::child<QTableWidget>(d, "condiList"); }
    static QSpinBox *spin(QDialog &d) { return DialogDriver::child<QSpinBox>(d, "spinID"); }

    // A cell without an item reads as an empty string, the same as an item with empty text, so an
    // entry without a description compares as "" in the last column.
    static QStringList row(QDialog &d, int r)
    {
        QStringList out;
        for (int c = 0; c < table(d)->columnCount(); ++c)
            out << (table(d)->item(r, c) ? table(d)->item(r, c)->text() : QString());
        return out;
    }

    // Select all and Delete clear the old digits, otherwise the new ones would mix with them. Tab
    // moves the focus away, which makes the spin box take over the typed text before Add reads it.
    static void typeId(QDialog &d, int id)
    {
        QSpinBox *box = spin(d);
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClicks(box, QString::number(id));
        QTest::keyClick(box, Qt::Key_Tab);
    }

    // The click goes to the viewport because the cells are drawn there and visualItemRect answers
    // in its coordinates. The row must have an item in column 0.
    static void clickRow(QTableWidget *t, int r)
    {
        QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualItemRect(t->item(r, 0)).center());
    }

    // Name, type, value and description typed, the id left as proposed
    // unless one is given, Add clicked.
    void add(QDialog &d, const QString &name, const QString &type, const QString &value, const QString &desc,
             int id = 0)
    {
        DialogDriver::type(d, "editName", name);
        // A failed check here leaves this helper, not the calling case: the case is marked as
        // failed but its next lines still run.
        QVERIFY(DialogDriver::choose(d, "comboType", type));
        DialogDriver::type(d, "editValue", value);
        DialogDriver::type(d, "editDesc", desc);
        if (id)
            typeId(d, id);
        DialogDriver::click(d, "btnAdd");
    }

    // Uses show instead of exec so that the case keeps control while the dialog is open. False
    // means the window was not exposed in time; callers check it before they send keys and clicks.
    static bool shown(QDialog &d)
    {
        d.show();
        return QTest::qWaitForWindowExposed(&d);
    }

    // The dialog was opened with show, so no exec returns a code and it is read from result().
    // That starts as Rejected, so an OK that fails to close the dialog does not pass for an
    // accepted one.
    static int pressOk(QDialog &d)
    {
        QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
        return d.result();
    }

    static int pressCancel(QDialog &d)
    {
        QTest::mouseClick(d.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
        return d.result();
    }

    // The caller's part: Save after OK.
    static void finish(CHMICustomPropDlg &d, int result)
    {
        // A rejected dialog is dropped without Save, which is how Cancel leaves the shape alone.
        if (result == QDialog::Accepted)
            d.Save();
    }

    // Filters the shape's ids down to the custom range and keeps the order TakeShapeValue gives,
    // without sorting. The upper bound lies one above the spin box's 9499, so an entry stored
    // under 9500 would still show up in a comparison.
    static QList<int> customIds(CGVDrawShape *shape)
    {
        QList<int> ids, out;
        shape->TakeShapeValue(ids);
        for (int id : qAsConst(ids)) {
            if (id >= 9000 && id <= 9500)
                out << id;
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        // QtTest skips the cases when initTestCase fails, so an unusable directory is reported
        // once here and not by each case.
        QVERIFY(m_dir.isValid());
        m_driver.start(m_dir);
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        GVInit();
    }
    void cleanupTestCase() { DialogDriver::stop(); }
    // Ids that earlier cases left in the shared cache would change the
    // proposals.
    void init()
    {
        // QtTest calls init before each data row too. Without the clearing, the bool row of
        // entriesSaved would leave 9001 in the cache as a BOOL, and the next row could no longer
        // count on 9001 being proposed.
        m_driver.next();
        CGVPPropertyExtCache::m_psPropertyCache->m_bDirty = 1;
        CGVPPropertyExtCache::m_psPropertyCache->ClearAll();
    }

    void kindTexts_data();
    void kindTexts();
    void freshShape();
    void entriesSaved_data();
    void entriesSaved();
    void proposedIds();
    void takenIdsRefused();
    void sameValueKeepsEachShapesNames();
    void deleteThenOkOrCancel_data();
    void deleteThenOkOrCancel();
    void cancelledColourKeepsFields();
    void cellEditTouchesOnlyTheTable();
};

// Each row starts from a new valueOf, so no member set for one kind is carried into the next.
void tst_CustomProp::kindTexts_data()
{
    QTest::addColumn<FANY>("value");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");
    FANY v = valueOf(0);
    v.bVal = 1;
    QTest::newRow("bool") << v << "BOOL" << "1";
    v = valueOf(1);
    v.strVal = QString::fromUtf8("Über 5");
    QTest::newRow("string") << v << "String" << QString::fromUtf8("Über 5");
    v = valueOf(2);
    v.nVal = -42;
    QTest::newRow("int") << v << "int" << "-42";
    v = valueOf(3);
    v.fVal = 2.5f;
    QTest::newRow("float in six decimals") << v << "float" << "2.500000";
    v = valueOf(4);
    // A third has no finite decimal form, so this row shows the text being cut to six places:
    // 0.333333.
    v.dVal = 1.0 / 3;
    QTest::newRow("double in six decimals") << v << "double" << "0.333333";
    v = valueOf(5);
    // The digits run red, green, blue from the high byte down, and the leading zero of 0a has to
    // survive: 0x0A0BCD gives 0a0bcd behind the ff.
    v.crVal = GVPColor(0x0A0BCD);
    QTest::newRow("colour, ff and six lower-case digits") << v << "Color" << "ff0a0bcd";
    v = valueOf(6);
    // All 32 bits set read as a signed number give -1, not 4294967295.
    v.dwVal = 0xFFFFFFFFu;
    QTest::newRow("double word, signed") << v << "DWORD" << "-1";
    // Kind 7 and the unknown -1 both yield an empty type name and an empty text, not an error.
    v = valueOf(7);
    QTest::newRow("a point list has no text") << v << "" << "";
    v = valueOf(-1);
    QTest::newRow("an unknown kind") << v << "" << "";
}

// Checks the two text functions without a dialog. The later cases read shape values through
// PropValueText, so a failure here explains failures there.
void tst_CustomProp::kindTexts()
{
    QFETCH(FANY, value);
    QFETCH(QString, type);
    QFETCH(QString, text);
    QCOMPARE(PropTypeName(value.nKind), type);
    QCOMPARE(PropValueText(value), text);
}

// A shape without custom properties: an empty table, 9000, "Property Name",
// "BOOL".
void tst_CustomProp::freshShape()
{
    Editor editor;
    CGVDrawShape *shape = editor.add(GVPRect(10, 10, 60, 60), QStringLiteral("Plain"));
    CHMICustomPropDlg dialog(&editor.view);
    dialog.m_pShape = shape;
    // UpdateData takes the entries from m_pShape, so the shape is assigned first. It does not need
    // a visible window: the dialogs opened again in later cases are read without being shown.
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("custom property"));
    QCOMPARE(table(dialog)->rowCount(), 0);
    QStringList headers;
    // The loop runs to the table's own column count, so an extra column fails the comparison just
    // as a missing one does.
    for (int c = 0; c < table(dialog)->columnCount(); ++c)
        headers << table(dialog)->horizontalHeaderItem(c)->text();
    QCOMPARE(headers, (QStringList{"ID", "Type", "value", "name", "description"}));
    QCOMPARE(spin(dialog)->value(), 9000);
    QCOMPARE(DialogDriver::child<QLineEdit>(dialog, "editName")->text(), QStringLiteral("Property Name"));
    QCOMPARE(DialogDriver::child<QComboBox>(dialog, "comboType")->currentText(), QStringLiteral("BOOL"));
    QVERIFY(DialogDriver::child<QLineEdit>(dialog, "editValue")->text().isEmpty());
    QVERIFY(DialogDriver::child<QLineEdit>(dialog, "editName")->hasFocus());
}

// The columns keep apart what is typed and what is shown: 2.5 typed as a float appears as
// 2.500000, and the type chosen as "color" is listed as "Color". The last column is the value the
// shape must hold after Save.
void tst_CustomProp::entriesSaved_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shownType");
    QTest::addColumn<QString>("shownValue");
    QTest::addColumn<FANY>("stored");
    FANY v = valueOf(0);
    v.bVal = 1;
    QTest::newRow("bool") << "BOOL" << "1" << "BOOL" << "1" << v;
    v = valueOf(1);
    v.strVal = QString::fromUtf8("Überdruck 3");
    QTest::newRow("string") << "String" << v.strVal << "String" << v.strVal << v;
    v = valueOf(2);
    v.nVal = 42;
    QTest::newRow("int") << "int" << "42" << "int" << "42" << v;
    v = valueOf(3);
    v.fVal = 2.5f;
    QTest::newRow("float") << "float" << "2.5" << "float" << "2.500000" << v;
    v = valueOf(4);
    // A negative power of two is exact in binary, so the value parsed from the text can be
    // compared with == and needs no tolerance. The same goes for 2.5 above.
    v.dVal = -0.125;
    QTest::newRow("double") << "double" << "-0.125" << "double" << "-0.125000" << v;
    v = valueOf(5);
    v.crVal = GVPColor(0x12ABEF);
    // Nothing is typed in this row: the value text comes from the colour dialog that the case
    // answers.
    QTest::newRow("colour from the colour dialog") << "color" << "" << "Color" << "ff12abef" << v;
    // An int entry with an empty value is accepted and becomes 0; it is not refused.
    v = valueOf(2);
    v.nVal = 0;
    QTest::newRow("int of no text") << "int" << "" << "int" << "0" << v;
}

// Each kind typed and added shows in the table; after OK and Save the
// shape holds it, name and description included, beside an entry it had.
void tst_CustomProp::entriesSaved()
{
    QFETCH(QString, type);
    QFETCH(QString, typed);
    QFETCH(QString, shownType);
    QFETCH(QString, shownValue);
    QFETCH(FANY, stored);
    Editor editor;
    CGVDrawShape *shape = editor.add(GVPRect(10, 10, 60, 60), QStringLiteral("Pump"));
    // This entry is there before the dialog opens. It pushes the proposed id from 9000 to 9001 and
    // later shows that Save keeps what the user did not touch.
    shape->AddStringUserProperty(9000, QStringLiteral("kept"), QStringLiteral("Old"));
    CHMICustomPropDlg dialog(&editor.view);
    dialog.m_pShape = shape;
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    QCOMPARE(row(dialog, 0), (QStringList{"9000", "String", "kept", "Old", ""}));
    QCOMPARE(spin(dialog)->value(), 9001);

    // The colour row fills the fields here and does not go through add, which would type the row's
    // empty value over the text the colour dialog has just left.
    if (stored.nKind == 5) {
        // Queued before the click, because the colour dialog runs inside it and the next line is
        // not reached until the dialog has closed.
        m_driver.answers << [](QDialog &d) {
            auto *colours = qobject_cast<QColorDialog *>(&d);
            // Another dialog, or another title, is rejected. The value field then stays without
            // the colour and the comparison after the click fails.
            if (!colours || d.windowTitle() != QLatin1String("Color"))
                return int(QDialog::Rejected);
            colours->setCurrentColor(QColor(0x12, 0xAB, 0xEF));
            return int(QDialog::Accepted);
        };
        DialogDriver::click(dialog, "btnColor");
        QCOMPARE(DialogDriver::child<QLineEdit>(dialog, "editValue")->text(), QStringLiteral("ff12abef"));
        // The colour button shows the colour chosen.
        auto *button = DialogDriver::child<ColorButton>(dialog, "btnColor_2");
        QCOMPARE(button->color(), QColor(0x12, 0xAB, 0xEF));
        // A fixed 32-bit format gives the pixels one layout whatever the grab delivers; the mask
        // below drops the top byte and leaves red, green and blue.
        const QImage face = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // Counts pixels of exactly the chosen colour. More than ten are asked for, which leaves
        // room for a frame or other drawing on the button.
        int swatch = 0;
        for (int y = 0; y < face.height(); ++y)
            for (int x = 0; x < face.width(); ++x)
                swatch += (face.pixel(x, y) & 0xFFFFFFu) == 0x12ABEFu;
        QVERIFY2(swatch > 10, qPrintable(QString::number(swatch)));
        DialogDriver::type(dialog, "editName", QStringLiteral("Lamp colour"));
        QVERIFY(DialogDriver::choose(dialog, "comboType", type));
        DialogDriver::type(dialog, "editDesc", QStringLiteral("the lamp's colour"));
        DialogDriver::click(dialog, "btnAdd");
    } else {
        add(dialog, QStringLiteral("Lamp colour"), type, typed, QStringLiteral("the lamp's colour"));
    }
    QCOMPARE(table(dialog)->rowCount(), 2);
    QCOMPARE(row(dialog, 1),
             (QStringList{"9001", shownType, shownValue, QStringLiteral("Lamp colour"), "the lamp's colour"}));
    // The fields start again for the next entry.
    QCOMPARE(spin(dialog)->value(), 9002);
    QCOMPARE(DialogDriver::child<QLineEdit>(dialog, "editName")->text(), QStringLiteral("Property Name"));
    QCOMPARE(DialogDriver::child<QComboBox>(dialog, "comboType")->currentIndex(), 0);
    QVERIFY(DialogDriver::child<QLineEdit>(dialog, "editValue")->text().isEmpty());
    QVERIFY(DialogDriver::child<QLineEdit>(dialog, "editDesc")->text().isEmpty());
    // Nothing reaches the shape before Save.
    QCOMPARE(customIds(shape), QList<int>{9000});

    const int result = pressOk(dialog);
    QCOMPARE(result, int(QDialog::Accepted));
    finish(dialog, result);
    QCOMPARE(customIds(shape), (QList<int>{9000, 9001}));
    // The new entry is compared by its shown text, since the table and the loop use the same
    // format: a float typed as 2.5 is expected as 2.500000 in both.
    const Entry expected[] = {{9000, 1, QStringLiteral("kept"), QStringLiteral("Old"), QString()},
                              {9001, stored.nKind, shownValue, QStringLiteral("Lamp colour"),
                               QStringLiteral("the lamp's colour")}};
    for (const Entry &e : expected) {
        FANY value;
        QVERIFY(shape->GetPropValue(value, e.id));
        QCOMPARE(value.nKind, e.kind);
        QCOMPARE(PropValueText(value), e.value);
        QString name, desc;
        shape->TakePropertyItemName(e.id, name, desc);
        QCOMPARE(name, e.name);
        QCOMPARE(desc, e.desc);
    }
    // The text stops at six decimals, so the stored value is compared directly as well.
    FANY value;
    shape->GetPropValue(value, 9001);
    QVERIFY(value == stored);

    // Opened again, the dialog lists what was saved.
    CHMICustomPropDlg again(&editor.view);
    // A second dialog object shares no entry list with the first, so its rows can come only from
    // the shape.
    again.m_pShape = shape;
    again.UpdateData();
    QCOMPARE(row(again, 1),
             (QStringList{"9001", shownType, shownValue, QStringLiteral("Lamp colour"), "the lamp's colour"}));
}

// The box proposes the id after the last entry, past ids that the shared
// cache holds with another kind than String, and never past 9499.
void tst_CustomProp::proposedIds()
{
    Editor editor;
    CGVDrawShape *other = editor.add(GVPRect(100, 10, 160, 60), QStringLiteral("Other"));
    // In the shared cache: 9205 as an int, 9206 as a string.
    other->AddIntUserProperty(9205, 7, QStringLiteral("Count"));
    other->AddStringUserProperty(9206, QStringLiteral("s"), QStringLiteral("Text"));
    // This shape has no custom property of its own. The other shape can influence its ids only
    // through the cache, so a skipped 9205 below proves that the cache was asked.
    CGVDrawShape *shape = editor.add(GVPRect(10, 10, 60, 60), QStringLiteral("Pump"));
    CHMICustomPropDlg dialog(&editor.view);
    dialog.m_pShape = shape;
    dialog.UpdateData();
    QVERIFY(shown(dialog));

    add(dialog, QStringLiteral("Third"), QStringLiteral("int"), QStringLiteral("3"), QString(), 9003);
    QCOMPARE(row(dialog, 0).first(), QStringLiteral("9003"));
    // The cache does not hold 9004, so the proposal is simply the last id plus one.
    QCOMPARE(spin(dialog)->value(), 9004);

    add(dialog, QStringLiteral("Before"), QStringLiteral("int"), QStringLiteral("4"), QString(), 9204);
    // 9205 is an int elsewhere, 9206 a string: a String entry may take 9206.
    QCOMPARE(spin(dialog)->value(), 9206);
    // The first argument is the kind wanted. An int may share 9205, which the cache holds as an
    // int; a String may not and moves on to 9206, which is held as a string.
    QCOMPARE(dialog.NextFreeId(2, 9205), 9205);
    QCOMPARE(dialog.NextFreeId(1, 9205), 9206);
    // Ids in the list are skipped too.
    QCOMPARE(dialog.NextFreeId(2, 9204), 9205);
    // 9204 is in the list and 9205 is an int in the cache, so the search for a String passes both.
    QCOMPARE(dialog.NextFreeId(1, 9204), 9206);

    // Add moves a BOOL entry typed on 9205 on to the next id free for it:
    // 9206 is a string elsewhere.
    add(dialog, QStringLiteral("Flag"), QStringLiteral("BOOL"), QStringLiteral("1"), QString(), 9205);
    QCOMPARE(row(dialog, 2), (QStringList{"9207", "BOOL", "1", "Flag", ""}));
    // Counts on from the id the entry really got, 9207, and not from the 9205 that was typed.
    QCOMPARE(spin(dialog)->value(), 9208);

    // The box ends at 9499.
    typeId(dialog, 9500);
    // How the box handles a number above its range while it is being typed is left open here; only
    // the bound is checked.
    QVERIFY(spin(dialog)->value() <= 9499);
    typeId(dialog, 9499);
    // At the maximum the Up key must neither go on to 9500 nor wrap round to the lowest id.
    QTest::keyClick(spin(dialog), Qt::Key_Up);
    QCOMPARE(spin(dialog)->value(), 9499);
    add(dialog, QStringLiteral("Last"), QStringLiteral("int"), QStringLiteral("9"), QString(), 9499);
    QCOMPARE(row(dialog, 3).first(), QStringLiteral("9499"));
    // There is no id after 9499, so the box stays on the one just used. Adding under it again is
    // the refusal tested in takenIdsRefused.
    QCOMPARE(spin(dialog)->value(), 9499);
    QVERIFY(m_driver.messages.isEmpty());

    const int result = pressOk(dialog);
    finish(dialog, result);
    QCOMPARE(customIds(shape), (QList<int>{9003, 9204, 9207, 9499}));
    CHMICustomPropDlg again(&editor.view);
    again.m_pShape = shape;
    again.UpdateData();
    // Four entries and not six: 9205 and 9206 belong to the other shape and must not appear here,
    // although the cache knows them.
    QCOMPARE(again.m_listProps.size(), 4);
    QCOMPARE(again.m_listProps.last()->nId, 9499);
}

// An id already in the list, or none free up to 9499: Add says so and adds
// nothing, so one id never has two entries.
void tst_CustomProp::takenIdsRefused()
{
    Editor editor;
    CGVDrawShape *shape = editor.add(GVPRect(10, 10, 60, 60), QStringLiteral("Pump"));
    shape->AddIntUserProperty(9001, 1, QStringLiteral("First"));
    // Takes the highest id, so that a search from 9499 upwards has nothing left to find.
    shape->AddIntUserProperty(9499, 2, QStringLiteral("Top"));
    CHMICustomPropDlg dialog(&editor.view);
    dialog.m_pShape = shape;
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    QCOMPARE(table(dialog)->rowCount(), 2);

    add(dialog, QStringLiteral("Second"), QStringLiteral("int"), QStringLiteral("5"), QStringLiteral("d"), 9001);
    // An id in the dialog's own list is refused with a message, unlike an id held only in the
    // cache, where Add moves on to the next free one without a word.
    QCOMPARE(m_driver.messages.size(), 1);
    QVERIFY2(m_driver.messages.first().contains(QStringLiteral("9001")), qPrintable(m_driver.messages.first()));
    QCOMPARE(table(dialog)->rowCount(), 2);
    QCOMPARE(dialog.m_listProps.size(), 2);
    // The typed fields stay for another try.
    QCOMPARE(DialogDriver::child<QLineEdit>(dialog, "editName")->text(), QStringLiteral("Second"));

    // 9499 is taken and nothing follows it, so this Add has no id to move to and reports that with
    // a second message.
    add(dialog, QStringLiteral("Second"), QStringLiteral("int"), QStringLiteral("5"), QStringLiteral("d"), 9499);
    QCOMPARE(m_driver.messages.size(), 2);
    QCOMPARE(dialog.m_listProps.size(), 2);

    // A free id is taken as typed.
    add(dialog, QStringLiteral("Second"), QStringLiteral("int"), QStringLiteral("5"), QStringLiteral("d"), 9002);
    // Still two messages: the third Add went through without one.
    QCOMPARE(m_driver.messages.size(), 2);
    const int result = pressOk(dialog);
    finish(dialog, result);
    // The new entry stands behind 9499, so the order is that of adding and not of the numbers.
    QCOMPARE(customIds(shape), (QList<int>{9001, 9499, 9002}));
    FANY value;
    // The refused entry carried 5 and the name Second. The first entry must still have its 1 and
    // its own name, so the refusal has not overwritten it.
    QVERIFY(shape->GetPropValue(value, 9001));
    QCOMPARE(value.nVal, 1);
    QString name, desc;
    shape->TakePropertyItemName(9001, name, desc);
    QCOMPARE(name, QStringLiteral("First"));
}

// Two shapes given 9001 = 42 under their own names and descriptions keep
// them, after Save and in the page file read back.
void tst_CustomProp::sameValueKeepsEachShapesNames()
{
    Editor editor;
    CGVDrawShape *belt = editor.add(GVPRect(10, 10, 60, 60), QStringLiteral("Belt"));
    CGVDrawShape *tank = editor.add(GVPRect(80, 10, 130, 60), QStringLiteral("Tank"));
    // Opens a new dialog for the shape, adds one entry, presses OK and saves. Each shape goes
    // through the whole path on its own, with the page and the cache as the only things in common.
    const auto enter = [&](CGVDrawShape *shape, const QString &name, const QString &desc) {
        CHMICustomPropDlg dialog(&editor.view);
        dialog.m_pShape = shape;
        dialog.UpdateData();
        QVERIFY(shown(dialog));
        // The id is typed because an empty shape is offered 9000. For the second shape the cache
        // already holds 9001, but as an int, so an int entry may take it.
        add(dialog, name, QStringLiteral("int"), QStringLiteral("42"), desc, 9001);
        finish(dialog, pressOk(dialog));
    };
    // Both shapes get the same id, kind and value. If the names were kept with the shared value,
    // the second call would rename the first shape's property too.
    enter(belt, QStringLiteral("Speed"), QStringLiteral("of the belt"));
    enter(tank, QStringLiteral("Level"), QStringLiteral("of the tank"));
    // Gives name, description and value text in that order, so one comparison covers all three for
    // live shapes and for those read back.
    const auto names = [](CGVDrawShape *shape) {
        QString name, desc;
        shape->TakePropertyItemName(9001, name, desc);
        FANY value;
        shape->GetPropValue(value, 9001);
        return QStringList{name, desc, PropValueText(value)};
    };
    const QStringList speed{"Speed", "of the belt", "42"}, level{"Level", "of the tank", "42"};
    QCOMPARE(names(belt), speed);
    QCOMPARE(names(tank), level);
    // Opened again over the first shape, the dialog lists its own.
    CHMICustomPropDlg again(&editor.view);
    again.m_pShape = belt;
    again.UpdateData();
    QCOMPARE(row(again, 0), (QStringList{"9001", "int", "42", "Speed", "of the belt"}));

    const QString path = m_dir.filePath(QStringLiteral("names.pvg"));
    QVERIFY(editor.view.GetModel()->SaveDocument(path));
    // A separate model reads the file while the editor's model still exists, so the shapes are
    // looked up again by key and are not the ones edited above.
    CGVDataModel back;
    QVERIFY(back.OpenDocument(path));
    CGVPage *page = back.GetPage(0);
    QVERIFY(page);
    CGVDrawShape *readBelt = page->FindShapeWithKey1(QStringLiteral("Belt"));
    CGVDrawShape *readTank = page->FindShapeWithKey1(QStringLiteral("Tank"));
    QVERIFY(readBelt && readTank);
    QCOMPARE(names(readBelt), speed);
    QCOMPARE(names(readTank), level);
}

// Both rows run the same steps and differ in the last button, so a different outcome can come only
// from OK or Cancel.
void tst_CustomProp::deleteThenOkOrCancel_data()
{
    QTest::addColumn<bool>("ok");
    QTest::newRow("OK removes the property") << true;
    QTest::newRow("Cancel keeps it") << false;
}

// A row clicked and deleted; OK and Save take the property off the shape,
// Cancel leaves the shape as it was.
void tst_CustomProp::deleteThenOkOrCancel()
{
    QFETCH(bool, ok);
    Editor editor;
    CGVDrawShape *shape = editor.add(GVPRect(10, 10, 60, 60), QStringLiteral("Pump"));
    shape->AddIntUserProperty(9000, 1, QStringLiteral("A"));
    // The middle of three entries is the one deleted below, so a wrong row index would show up in
    // either neighbour.
    shape->AddFloatUserProperty(9001, 0.5f, QStringLiteral("B"));
    shape->AddStringUserProperty(9002, QStringLiteral("c"), QStringLiteral("C"));
    CHMICustomPropDlg dialog(&editor.view);
    dialog.m_pShape = shape;
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    // Without a row clicked Delete does nothing.
    DialogDriver::click(dialog, "btnDelete");
    QCOMPARE(table(dialog)->rowCount(), 3);
    clickRow(table(dialog), 1);
    DialogDriver::click(dialog, "btnDelete");
    QCOMPARE(table(dialog)->rowCount(), 2);
    QCOMPARE(row(dialog, 0).first(), QStringLiteral("9000"));
    QCOMPARE(row(dialog, 1).first(), QStringLiteral("9002"));
    QCOMPARE(dialog.m_listProps.size(), 2);
    QCOMPARE(dialog.m_listProps.at(1)->nId, 9002);
    // The proposal follows the last remaining entry, 9002; the freed 9001 is not offered again.
    QCOMPARE(spin(dialog)->value(), 9003);
    QVERIFY(m_driver.messages.isEmpty());
    // The deletion has so far changed the list and the table; the shape still has all three until
    // Save.
    QCOMPARE(customIds(shape), (QList<int>{9000, 9001, 9002}));

    const int result = ok ? pressOk(dialog) : pressCancel(dialog);
    QCOMPARE(result, ok ? int(QDialog::Accepted) : int(QDialog::Rejected));
    finish(dialog, result);
    FANY value;
    // The cast gives QCOMPARE two operands of one type. The property must be gone after OK and
    // still be there after Cancel.
    QCOMPARE(bool(shape->GetPropValue(value, 9001)), !ok);
    QCOMPARE(customIds(shape), ok ? (QList<int>{9000, 9002}) : (QList<int>{9000, 9001, 9002}));
    // The entry behind the deleted one keeps its own value in both rows.
    QVERIFY(shape->GetPropValue(value, 9002));
    QCOMPARE(value.strVal, QStringLiteral("c"));
}

// A colour dialog cancelled leaves the value text and the colour button.
void tst_CustomProp::cancelledColourKeepsFields()
{
    Editor editor;
    CGVDrawShape *shape = editor.add(GVPRect(10, 10, 60, 60), QStringLiteral("Pump"));
    CHMICustomPropDlg dialog(&editor.view);
    dialog.m_pShape = shape;
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    DialogDriver::type(dialog, "editValue", QStringLiteral("ff336699"));
    auto *button = DialogDriver::child<ColorButton>(dialog, "btnColor_2");
    // The button is set by hand to the colour of the text, 33 66 99 behind the ff, so that a
    // change to either would be noticed after the cancel.
    button->setColor(QColor(0x33, 0x66, 0x99));
    // Filled by the answer while the click below runs. If some other dialog appears, it stays an
    // invalid colour and the comparison fails.
    QColor offered;
    m_driver.answers << [&offered](QDialog &d) {
        if (auto *colours = qobject_cast<QColorDialog *>(&d))
            offered = colours->currentColor();
        return int(QDialog::Rejected);
    };
    DialogDriver::click(dialog, "btnColor");
    QCOMPARE(m_driver.shown, QStringList{QStringLiteral("QColorDialog")});
    // The dialog started from the typed colour.
    QCOMPARE(offered, QColor(0x33, 0x66, 0x99));
    QCOMPARE(DialogDriver::child<QLineEdit>(dialog, "editValue")->text(), QStringLiteral("ff336699"));
    QCOMPARE(button->color(), QColor(0x33, 0x66, 0x99));
    // The text left in place must still be usable: it is added as a colour entry under 9000, with
    // the default name because none was typed.
    QVERIFY(DialogDriver::choose(dialog, "comboType", QStringLiteral("color")));
    DialogDriver::click(dialog, "btnAdd");
    QCOMPARE(row(dialog, 0), (QStringList{"9000", "Color", "ff336699", "Property Name", ""}));
}

// A cell edited in place changes the table only: Save writes the entries.
void tst_CustomProp::cellEditTouchesOnlyTheTable()
{
    Editor editor;
    CGVDrawShape *shape = editor.add(GVPRect(10, 10, 60, 60), QStringLiteral("Pump"));
    shape->AddIntUserProperty(9000, 1, QStringLiteral("A"));
    CHMICustomPropDlg dialog(&editor.view);
    dialog.m_pShape = shape;
    dialog.UpdateData();
    QVERIFY(shown(dialog));
    QTableWidget *t = table(dialog);
    // Column 2 holds the value.
    const QPoint cell = t->visualItemRect(t->item(0, 2)).center();
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(t->viewport(), Qt::LeftButton, {}, cell);
    QLineEdit *editorWidget = nullptr;
    // The cell editor is a child of the viewport and may appear a little after the double click,
    // so the search is repeated until it is visible.
    QTRY_VERIFY((editorWidget = t->viewport()->findChild<QLineEdit *>()) && editorWidget->isVisible());
    // Without the selection the digits would be typed next to the old 1 and not replace it.
    editorWidget->selectAll();
    QTest::keyClicks(editorWidget, QStringLiteral("77"));
    QTest::keyClick(editorWidget, Qt::Key_Return);
    // The editor's text is taken after the key, from the event loop.
    QTRY_COMPARE(t->item(0, 2)->text(), QStringLiteral("77"));
    // The table now shows 77 while the entry behind the row keeps its 1. Save works from the
    // entries, so the shape has 1 at the end as well.
    QCOMPARE(dialog.m_listProps.first()->value.nVal, 1);
    const int result = pressOk(dialog);
    finish(dialog, result);
    FANY value;
    QVERIFY(shape->GetPropValue(value, 9000));
    QCOMPARE(value.nVal, 1);
}

// The class is defined in this source file, so its moc output has to be included here, after the
// class.
QTEST_MAIN(tst_CustomProp)
#include "tst_customprop.moc"
