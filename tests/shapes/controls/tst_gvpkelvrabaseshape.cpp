/*
 * Exercises the input base shape directly, without the shape factory, and two of the controls, the
 * list box and the text edit, on their own. A shape keeps its text itself; DoStartEdit makes a
 * QTextEdit over the frame on a parent page, UpdateCompCaption brings typed text back, and
 * DoEndEdit destroys the widget. Properties are set before the edit starts and their effect is
 * checked on the widget.
 */
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "shapes/controls/gveditcontrol.h"
#include "shapes/controls/gvlistboxcontrol.h"
#include "shapes/controls/gvpkelvrabaseshape.h"

#include <QtTest/QtTest>
#include <QtWidgets/QTextEdit>

namespace {

FANY intValue(int n)
{
    FANY v;
    v.nKind = 2;
    v.nVal = n;
    return v;
}

FANY boolValue(bool b)
{
    FANY v;
    v.nKind = 0;
    v.bVal = b ? 1 : 0;
    return v;
}

void setProp(CGVDrawShape &shape, int id, const FANY &value)
{
    if (!shape.PutPropValue(id, value))
        shape.AddNewPropertyPtr(new CGVUserProperties(quint16(id), value));
}

} // namespace

// The input-control base shape: its current text, and the live control it
// lays over its frame while an edit lasts.
class tst_GVPKelvraBaseShape : public QObject
{
    Q_OBJECT

private slots:
    void freshShape();
    void currentValue_data();
    void currentValue();
    void curValue_data();
    void curValue();
    void startEditLaysTheControlOverTheFrame();
    void startEditWithoutParentMakesNothing();
    void disabledShapeGetsNoControl();
    void fontOfTheControl_data();
    void fontOfTheControl();
    void copyHasNoControl();
    void eightHandles();
    void emptyTextLeavesTheControl();
    void listItemsFromPromptText();
};

void tst_GVPKelvraBaseShape::freshShape()
{
    CGVPKelvraBaseShape shape;
    QCOMPARE(int(shape.GetObjIdentifier()), 101);
    QCOMPARE(shape.GetBaseName(), QStringLiteral("kelvraobj"));
    QVERIFY(!shape.GetCurControl());
    QVERIFY(shape.GetCurrentText().isEmpty());
    QCOMPARE(shape.GetCurValue(), 0);
    QVERIFY(shape.IsA(&CGVRectShape::CreateType));
    QVERIFY(CGVPKelvraBaseShape::IsOf(&CGVPKelvraBaseShape::CreateType));
    // The relation runs one way: the input shape is a rectangle, but the rectangle class is not an
    // input shape.
    QVERIFY(!CGVRectShape::IsOf(&CGVPKelvraBaseShape::CreateType));
}

void tst_GVPKelvraBaseShape::currentValue_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("shown");
    QTest::newRow("fraction") << 2.5 << "2.5" << "2.50";
    QTest::newRow("whole") << 3.0 << "3" << "3.00";
    // The current text keeps the full value and the shown text has two decimals, so -0.125 is
    // shown as -0.13 and yet reads back as -0.125.
    QTest::newRow("negative") << -0.125 << "-0.125" << "-0.13";
}

void tst_GVPKelvraBaseShape::currentValue()
{
    QFETCH(double, value);
    QFETCH(QString, current);
    QFETCH(QString, shown);
    CGVPKelvraBaseShape shape;
    shape.SetCurrentValue(value);
    QCOMPARE(shape.GetCurrentText(), current);
    QCOMPARE(shape.GetEditText(), shown);
    QCOMPARE(shape.GetCurrentValue(), value);
}

void tst_GVPKelvraBaseShape::curValue_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("negative") << "-7" << -7;
    // The whole text has to be an integer: 12ab gives 0, not 12, and 1.5 gives 0, not 1.
    QTest::newRow("digits then letters") << "12ab" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("fraction is no integer") << "1.5" << 0;
}

void tst_GVPKelvraBaseShape::curValue()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    CGVPKelvraBaseShape shape;
    shape.SetCurrentTextValue(text);
    QCOMPARE(shape.GetCurValue(), value);
    shape.SetCurValue(value);
    // Writing the number replaces the old text, so after 12ab the text becomes 0.
    QCOMPARE(shape.GetCurrentText(), QString::number(value));
}

void tst_GVPKelvraBaseShape::startEditLaysTheControlOverTheFrame()
{
    QWidget page;
    page.resize(300, 200);
    // A child widget is visible only if its parent is shown, so the isVisible check below needs
    // this.
    page.show();
    CGVPKelvraBaseShape shape;
    shape.NbcSetSnapRect(GVPRect(20, 30, 120, 60));
    shape.SetCurrentText(QStringLiteral("hello"));
    QCOMPARE(shape.DoStartEdit(&page, GVPPoint(25, 35)), 1);
    CGVControlBase *control = shape.GetCurControl();
    QVERIFY(control);
    auto *edit = qobject_cast<QTextEdit *>(control->GetWndPtr());
    QVERIFY(edit);
    QCOMPARE(edit->parentWidget(), &page);
    // The snap rectangle holds edges, the geometry a size: 120 - 20 = 100 wide and 60 - 30 = 30
    // high.
    QCOMPARE(edit->geometry(), QRect(20, 30, 100, 30));
    QVERIFY(edit->isVisible());
    QCOMPARE(edit->toPlainText(), QStringLiteral("hello"));
    QCOMPARE(shape.GetParentWnd(), &page);

    // A second start keeps the control and refreshes it.
    QCOMPARE(shape.DoStartEdit(&page, GVPPoint(25, 35)), 1);
    QCOMPARE(shape.GetCurControl(), control);

    edit->setPlainText(QStringLiteral("typed"));
    QString text;
    control->GetCurrentText(text);
    QCOMPARE(text, QStringLiteral("typed"));
    // Typing changes the widget alone. This call copies the text into the shape and has to come
    // before DoEndEdit, which removes the control.
    shape.UpdateCompCaption();
    QCOMPARE(shape.GetCurrentText(), QStringLiteral("typed"));

    // QPointer turns null when its object is deleted, so the widget must be gone as soon as
    // DoEndEdit returns.
    QPointer<QTextEdit> guard(edit);
    shape.DoEndEdit(&page);
    QVERIFY(!shape.GetCurControl());
    QVERIFY(guard.isNull());
    QVERIFY(page.findChildren<QTextEdit *>().isEmpty());
}

void tst_GVPKelvraBaseShape::startEditWithoutParentMakesNothing()
{
    CGVPKelvraBaseShape shape;
    QCOMPARE(shape.DoStartEdit(nullptr, GVPPoint(0, 0)), 0);
    QVERIFY(!shape.GetCurControl());
    // With no control, these calls must return without touching one.
    shape.DoEndEdit(nullptr);
    shape.UpdateEdit(nullptr);
    shape.SetEditText(QStringLiteral("x"));
}

void tst_GVPKelvraBaseShape::disabledShapeGetsNoControl()
{
    QWidget page;
    CGVPKelvraBaseShape shape;
    shape.NbcSetSnapRect(GVPRect(0, 0, 50, 20));
    setProp(shape, P_ID_DISABLED, boolValue(true));
    // The result is 1 although no control is made, unlike the 0 for a missing parent, so callers
    // have to check GetCurControl before using it.
    QCOMPARE(shape.DoStartEdit(&page, GVPPoint(1, 1)), 1);
    QVERIFY(!shape.GetCurControl());
    QVERIFY(page.findChildren<QWidget *>().isEmpty());
}

void tst_GVPKelvraBaseShape::fontOfTheControl_data()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("weight");
    QTest::addColumn<int>("shownSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("small size raised to 6") << 3 << 400 << 6 << false;
    // 500 and 501 pin the threshold: only weights above 500 turn bold.
    QTest::newRow("weight 500 is not bold") << 12 << 500 << 12 << false;
    QTest::newRow("weight 501 is bold") << 12 << 501 << 12 << true;
}

void tst_GVPKelvraBaseShape::fontOfTheControl()
{
    QFETCH(int, pointSize);
    QFETCH(int, weight);
    QFETCH(int, shownSize);
    QFETCH(bool, bold);
    QWidget page;
    CGVPKelvraBaseShape shape;
    shape.NbcSetSnapRect(GVPRect(0, 0, 80, 20));
    setProp(shape, P_ID_FONT_POINTSIZE, intValue(pointSize));
    setProp(shape, P_ID_FONT_WEIGHT, intValue(weight));
    QVERIFY(shape.DoStartEdit(&page, GVPPoint(1, 1)));
    QWidget *w = shape.GetCurControl()->GetWndPtr();
    QCOMPARE(w->font().pointSize(), shownSize);
    QCOMPARE(w->font().bold(), bold);
}

void tst_GVPKelvraBaseShape::copyHasNoControl()
{
    QWidget page;
    auto *shape = new CGVPKelvraBaseShape;
    shape->NbcSetSnapRect(GVPRect(0, 0, 80, 20));
    shape->SetCurrentText(QStringLiteral("kept"));
    QVERIFY(shape->DoStartEdit(&page, GVPPoint(1, 1)));
    CGVPKelvraBaseShape copy;
    copy = *shape;
    QCOMPARE(copy.GetCurrentText(), QStringLiteral("kept"));
    // If the pointer were copied, both shapes would delete the same control.
    QVERIFY(!copy.GetCurControl());
    // Destroying the original releases its control and only that.
    delete shape;
    QVERIFY(page.findChildren<QTextEdit *>().isEmpty());
}

void tst_GVPKelvraBaseShape::eightHandles()
{
    CGVPKelvraBaseShape shape;
    shape.NbcSetSnapRect(GVPRect(0, 0, 80, 20));
    QCOMPARE(int(shape.GetHdlCount()), 8);
}

void tst_GVPKelvraBaseShape::emptyTextLeavesTheControl()
{
    // The page is declared first so that the controls, which are locals parented to it, are
    // destroyed before it and not deleted by it.
    QWidget page;
    CGVListBoxControl list(&page, nullptr);
    list.SetPromptText(QStringLiteral("a\nb\nc"));
    // The text of a list is a row index, so the items must exist before 2 can select the third
    // row.
    list.SetCurrentText(QStringLiteral("2"));
    QCOMPARE(list.currentRow(), 2);
    list.SetCurrentText(QString());
    QCOMPARE(list.currentRow(), 2);
    // A leading null character counts as empty too: the 1 after it must not move the selection to
    // row 1.
    list.SetCurrentText(QString(QChar(0)) + QStringLiteral("1"));
    QCOMPARE(list.currentRow(), 2);
    CGVEditControl edit(&page, nullptr);
    edit.SetCurrentText(QStringLiteral("x"));
    edit.SetCurrentText(QString());
    QString text;
    edit.GetCurrentText(text);
    QCOMPARE(text, QStringLiteral("x"));
}

void tst_GVPKelvraBaseShape::listItemsFromPromptText()
{
    QWidget page;
    CGVListBoxControl list(&page, nullptr);
    // Both | and line ends separate items, and empty pieces are dropped, so this text leaves A, B
    // and C.
    list.SetPromptText(QStringLiteral("A|B\r\nC||\n"));
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.item(0)->text(), QStringLiteral("A"));
    QCOMPARE(list.item(1)->text(), QStringLiteral("B"));
    QCOMPARE(list.item(2)->text(), QStringLiteral("C"));
    list.SetCurrentText(QStringLiteral("x"));
    QString text;
    list.GetCurrentText(text);
    // x is no index, and the list then reports 0.
    QCOMPARE(text, QStringLiteral("0"));
}

QTEST_MAIN(tst_GVPKelvraBaseShape)
#include "tst_gvpkelvrabaseshape.moc"
