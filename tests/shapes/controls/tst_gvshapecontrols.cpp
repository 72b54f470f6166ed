/*
 * Tests the widget controls through their common base type: a row names a kind, make() builds that
 * control on a page, SetCurrentText puts a text in and GetCurrentText reads it back. What comes
 * back can differ from what went in, since a control may pick an item, truncate a number or ignore
 * the text. Further tests cover item lists, clearing, the clipboard, deletion through the base
 * pointer, placing and number limits. The page is declared before its control in each test, so the
 * control is destroyed first.
 */
#include "shapes/controls/gvcombocontrol.h"
#include "shapes/controls/gvdatetimecontrols.h"
#include "shapes/controls/gveditcontrol.h"
#include "shapes/controls/gvlineeditcontrol.h"
#include "shapes/controls/gvlistboxcontrol.h"
#include "shapes/controls/gvspineditcontrol.h"

#include <QtGui/QClipboard>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

#include <memory>

namespace {

// Combo and ComboIndex are one class in its two modes. deletedThroughBaseTakesItsWidget walks from
// Line to Edit, so these two must stay the first and the last.
enum Kind { Line, Combo, ComboIndex, List, Spin, Time, Date, DateTime, Edit };

// The caller must delete the result before the parent goes: the control is also a child widget of
// the parent, which would otherwise delete it too.
CGVControlBase* make(int kind, QWidget* parent)
{
    switch (kind) {
    case Line: return new CGVLineEditControl(parent, nullptr);
    case Combo:
    case ComboIndex: {
        auto* c = new CGVComboControl(parent, nullptr);
        c->m_bIndexMode = kind == ComboIndex;
        c->SetPromptText(QStringLiteral("A|B\r\nC"));
        return c;
    }
    case List: {
        auto* c = new CGVListBoxControl(parent, nullptr);
        c->SetPromptText(QStringLiteral("A|B\r\nC"));
        return c;
    }
    case Spin: {
        auto* c = new CGVSpinEditControl(parent, nullptr);
        // The wide range lets 1234567 through; a value outside the range is clamped, as spinRange
        // shows.
        c->SetRange(-10000000.0f, 10000000.0f);
        return c;
    }
    case Time: return new CGVTimeEditControl(parent, nullptr);
    case Date: return new CGVDateEditControl(parent, nullptr);
    case DateTime: return new CGVDateTimeEditControl(parent, nullptr);
    default: return new CGVEditControl(parent, nullptr);
    }
}

QString textOf(CGVControlBase* c)
{
    QString text;
    c->GetCurrentText(text);
    return text;
}

} // namespace

// The eight live controls: the text each takes and gives back, the texts
// they ignore, and what their clipboard and clear operations do.
class tst_GVShapeControls : public QObject
{
    Q_OBJECT

private slots:
    void textGivenAndReadBack_data();
    void textGivenAndReadBack();
    void emptyOrNulTextChangesNothing_data();
    void emptyOrNulTextChangesNothing();
    void promptTextItems();
    void clearRemovesItems_data();
    void clearRemovesItems();
    void clipboardUntouched();
    void deletedThroughBaseTakesItsWidget();
    void placingAndShowing();
    void spinRange();
};

void tst_GVShapeControls::textGivenAndReadBack_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("given");
    QTest::addColumn<QString>("read");
    QTest::newRow("line edit") << int(Line) << "hello" << "hello";
    QTest::newRow("text edit") << int(Edit) << "two\nlines" << "two\nlines";
    QTest::newRow("combo text mode picks the item") << int(Combo) << "B" << "B";
    QTest::newRow("combo text mode ignores an unknown text") << int(Combo) << "Z" << "A";
    QTest::newRow("combo index mode") << int(ComboIndex) << "2" << "2";
    // Only a plain integer counts as an index: 2 picks index 2, while 2.00 does not parse as one
    // and falls back to 0.
    QTest::newRow("combo index mode: 2.00 is index 0") << int(ComboIndex) << "2.00" << "0";
    QTest::newRow("list row") << int(List) << "1" << "1";
    QTest::newRow("list: no integer is row 0") << int(List) << "x" << "0";
    // Six significant digits come back, so 1234567 reads as 1.23457e+06 and the text read is not
    // always the exact number held.
    QTest::newRow("spin six digits") << int(Spin) << "1234567" << "1.23457e+06";
    QTest::newRow("spin whole") << int(Spin) << "42" << "42";
    // The fraction is cut towards zero: -7.9 gives -7 where rounding down would give -8.
    QTest::newRow("spin truncates up") << int(Spin) << "7.9" << "7";
    QTest::newRow("spin truncates down") << int(Spin) << "-7.9" << "-7";
    QTest::newRow("spin: no number is 0") << int(Spin) << "abc" << "0";
    QTest::newRow("time") << int(Time) << "08:05:30" << "08:05:30";
    // Time and date need the full form; other text leaves the starting value, here 00:00:00 and
    // below 2000-01-01.
    QTest::newRow("time without seconds keeps its value") << int(Time) << "08:05" << "00:00:00";
    QTest::newRow("date") << int(Date) << "2024-05-01" << "2024-05-01";
    QTest::newRow("date in another form keeps its value") << int(Date) << "1.5.2024" << "2000-01-01";
    QTest::newRow("date-time") << int(DateTime) << "2024-05-01 08:05:30" << "2024-05-01 08:05:30";
}

void tst_GVShapeControls::textGivenAndReadBack()
{
    QFETCH(int, kind);
    QFETCH(QString, given);
    QFETCH(QString, read);
    QWidget page;
    std::unique_ptr<CGVControlBase> control(make(kind, &page));
    control->SetCurrentText(given);
    QCOMPARE(textOf(control.get()), read);
}

void tst_GVShapeControls::emptyOrNulTextChangesNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("first");
    for (auto row : { std::make_pair(int(Line), "x"), std::make_pair(int(Edit), "x"), std::make_pair(int(Combo), "C"),
                      std::make_pair(int(ComboIndex), "1"), std::make_pair(int(List), "2"),
                      std::make_pair(int(Spin), "5"), std::make_pair(int(Time), "01:02:03"),
                      std::make_pair(int(Date), "2024-01-02"), std::make_pair(int(DateTime), "2024-01-02 01:02:03") })
        QTest::addRow("kind %d", row.first) << row.first << QString::fromLatin1(row.second);
}

void tst_GVShapeControls::emptyOrNulTextChangesNothing()
{
    QFETCH(int, kind);
    QFETCH(QString, first);
    QWidget page;
    std::unique_ptr<CGVControlBase> control(make(kind, &page));
    control->SetCurrentText(first);
    const QString before = textOf(control.get());
    control->SetCurrentText(QString());
    QCOMPARE(textOf(control.get()), before);
    // This string has length 2, so isEmpty() is false; its first character is NUL, and the 0
    // behind it must not be taken as a number or an index.
    control->SetCurrentText(QString(QChar(0)) + QStringLiteral("0"));
    QCOMPARE(textOf(control.get()), before);
}

void tst_GVShapeControls::promptTextItems()
{
    QWidget page;
    CGVComboControl combo(&page, nullptr);
    // Empty pieces make no item: the doubled bar and the last line break add nothing to A, B and
    // C.
    combo.SetPromptText(QStringLiteral("A|B\r\nC||\n"));
    QCOMPARE(combo.count(), 3);
    QCOMPARE(combo.itemText(0), QStringLiteral("A"));
    QCOMPARE(combo.itemText(2), QStringLiteral("C"));
    QVERIFY(!combo.itemData(0).isValid());
    QCOMPARE(combo.m_strPromptText, QStringLiteral("A|B\r\nC||\n"));
    // Separators alone give an empty list, and the three earlier items are gone, so a second call
    // replaces and does not append.
    combo.SetPromptText(QStringLiteral("||\r\n"));
    QCOMPARE(combo.count(), 0);
    CGVSpinEditControl spin(&page, nullptr);
    spin.SetPromptText(QStringLiteral("p"));
    QCOMPARE(spin.m_strPromptText, QStringLiteral("p"));
}

void tst_GVShapeControls::clearRemovesItems_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("combo") << int(Combo);
    QTest::newRow("list") << int(List);
    QTest::newRow("line") << int(Line);
}

void tst_GVShapeControls::clearRemovesItems()
{
    QFETCH(int, kind);
    QWidget page;
    std::unique_ptr<CGVControlBase> control(make(kind, &page));
    control->SetCurrentText(QStringLiteral("1"));
    QCOMPARE(control->Clear(), 1);
    // For each row one of the three casts succeeds; the others give null and their checks are
    // skipped.
    if (auto* combo = qobject_cast<QComboBox*>(control->GetWndPtr()))
        QCOMPARE(combo->count(), 0);
    if (auto* list = qobject_cast<QListWidget*>(control->GetWndPtr()))
        QCOMPARE(list->count(), 0);
    if (auto* line = qobject_cast<QLineEdit*>(control->GetWndPtr()))
        QVERIFY(line->text().isEmpty());
}

void tst_GVShapeControls::clipboardUntouched()
{
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    QWidget page;
    CGVLineEditControl line(&page, nullptr);
    line.SetCurrentText(QStringLiteral("typed"));
    // With the text selected, a real copy would put typed on the clipboard and a real cut would
    // empty the line.
    line.selectAll();
    QCOMPARE(line.Copy(), 1);
    QCOMPARE(line.Cut(), 0);
    QCOMPARE(line.Paste(), 0);
    QCOMPARE(line.text(), QStringLiteral("typed"));
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
    // The plain base answers the other way round from the line edit: 1 for Paste and Cut, 0 for
    // Clear. GetSelectedText still empties the string it is given.
    CGVControlBase base(&page, nullptr);
    QCOMPARE(base.Paste(), 1);
    QCOMPARE(base.Cut(), 1);
    QCOMPARE(base.Clear(), 0);
    QString text = QStringLiteral("x");
    QCOMPARE(base.GetSelectedText(text), 0);
    QVERIFY(text.isEmpty());
}

void tst_GVShapeControls::deletedThroughBaseTakesItsWidget()
{
    QWidget page;
    for (int kind = Line; kind <= Edit; ++kind) {
        CGVControlBase* control = make(kind, &page);
        // QPointer turns null when its widget is destroyed, so it can be asked after the delete
        // without touching freed memory.
        QPointer<QWidget> widget(control->GetWndPtr());
        QCOMPARE(widget->parentWidget(), &page);
        delete control;
        QVERIFY2(widget.isNull(), qPrintable(QString::number(kind)));
    }
    QVERIFY(page.findChildren<QWidget*>().isEmpty());
}

void tst_GVShapeControls::placingAndShowing()
{
    QWidget page;
    page.resize(300, 200);
    // A child is visible in Qt only if its parents are, so the page is shown first.
    page.show();
    CGVDateTimeEditControl control(&page, nullptr);
    control.Postion(GVPPoint(10, 20), GVPSize(120, 30));
    control.Show();
    QCOMPARE(control.geometry(), QRect(10, 20, 120, 30));
    QVERIFY(control.isVisible());
    QVERIFY(control.isEnabled());
    control.Hide();
    QVERIFY(!control.isVisible());
    QFont font(QStringLiteral("Sans"), 13);
    control.SetFont(font);
    QCOMPARE(control.font().pointSize(), 13);
}

void tst_GVShapeControls::spinRange()
{
    QWidget page;
    CGVSpinEditControl spin(&page, nullptr);
    // The limits are cut to whole numbers, 5.9 to 5 and 20.7 to 20.
    spin.SetRange(5.9f, 20.7f);
    QCOMPARE(spin.minimum(), 5);
    QCOMPARE(spin.maximum(), 20);
    spin.SetCurrentText(QStringLiteral("50"));
    QCOMPARE(spin.value(), 20);
    // A text that is no number counts as 0, which is then raised to the minimum, 5.
    spin.SetCurrentText(QStringLiteral("abc"));
    QCOMPARE(spin.value(), 5);
}

QTEST_MAIN(tst_GVShapeControls)
#include "tst_gvshapecontrols.moc"
