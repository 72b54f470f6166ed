/*
 * Opens real colour and fill pickers, clicks entries in their popup menus and compares what a
 * recording owner was told. Two lookups find the button to click by its text or its grid cell, and
 * clickInMenu opens the menu, clicks while it is up and reports whether the menu shut itself. The
 * owner window has to be exposed before a menu is opened. The colour dialog is answered by a hook
 * that a test installs and cleanup removes again.
 */
#include "Panelwright/panels/cgvfillimagebox.h"
#include "Panelwright/panels/cgvfillstylecombox.h"
#include "Panelwright/panels/colorcombox.h"
#include "Panelwright/panels/pickerowner.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtTest/QtTest>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QVBoxLayout>

// The colour board picker and the owner it hands its choices to: the board
// and its buttons, a swatch, "None" and "Other" chosen with and without an
// owner, the colour dialog answered or cancelled.
namespace {

// Stands in for the designer's main window.
class RecordingOwner : public QWidget, public PickerOwner
{
public:
    // The lists keep calls in order of arrival, so a test can tell a missing call from a repeated
    // one and see which kind was passed along.
    QList<QPair<int, QColor>> colours;
    QList<QPair<int, int>> fillStyles;
    QList<QPair<int, int>> fillImages;
    void OnColorComboChanged(int kind, const QColor &colour) override { colours << qMakePair(kind, colour); }
    void OnFillStyleChanged(int kind, int style) override { fillStyles << qMakePair(kind, style); }
    void OnFillImageChanged(int kind, int index) override { fillImages << qMakePair(kind, index); }
};

// Gives nullptr when no button has exactly this text. The search is recursive, so buttons nested
// inside the board widget are compared as well.
QToolButton *buttonOf(QToolButton &picker, const QString &text)
{
    for (QToolButton *b : picker.menu()->findChildren<QToolButton *>()) {
        if (b->text() == text)
            return b;
    }
    return nullptr;
}

QToolButton *swatchAt(QToolButton &picker, int row, int column)
{
    for (QToolButton *b : picker.menu()->findChildren<QToolButton *>()) {
        auto *grid = qobject_cast<QGridLayout *>(b->parentWidget()->layout());
        // The cast is null for buttons in another kind of layout, such as None and Other in the
        // menu's vertical one. An index of -1 must not reach getItemPosition, which would leave r
        // and c unset.
        if (!grid || grid->indexOf(b) < 0)
            continue;
        int r, c, rs, cs;
        grid->getItemPosition(grid->indexOf(b), &r, &c, &rs, &cs);
        if (r == row && c == column)
            return b;
    }
    return nullptr;
}

// Opens the picker's menu and clicks the button while it is up; whether the
// menu closed by itself.
bool clickInMenu(QObject *context, QToolButton &picker, QToolButton *button)
{
    bool closed = false;
    // showMenu does not return until the menu has closed, so the click is queued beforehand and
    // runs in the menu's own event loop. The captured locals are still alive then, because this
    // function is waiting in showMenu.
    QTimer::singleShot(0, context, [&] {
        QMenu *menu = picker.menu();
        if (!QTest::qWaitFor([menu] { return menu->isVisible(); }, 5000))
            return;
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
        // Read straight after the click: the picker has to close its menu while handling the
        // click, not at some later turn of the event loop.
        closed = !menu->isVisible();
        // A menu left open would keep showMenu from returning and the test would hang instead of
        // failing.
        if (!closed)
            menu->close();
    });
    picker.showMenu();
    return closed;
}

} // namespace

class tst_ColorCombox : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test function and each data row. The hook set in otherColour refers to that
    // function's locals, so it must not outlast them.
    void cleanup() { SetHMIDialogHook({}); }
    void board();
    void choice_data();
    void choice();
    void otherColour_data();
    void otherColour();
    void fillPickersWithoutOwner();
};

void tst_ColorCombox::board()
{
    ColorCombox picker;
    QCOMPARE(picker.m_pOwner, nullptr);
    QCOMPARE(picker.m_nKind, -1);
    QCOMPARE(picker.popupMode(), QToolButton::MenuButtonPopup);
    QVERIFY(picker.autoFillBackground());
    // The buttons are widgets laid out in the menu, not menu actions, which is why the lookups
    // search child widgets.
    QVERIFY(picker.menu()->actions().isEmpty());
    QToolButton *none = buttonOf(picker, QStringLiteral("None"));
    QToolButton *other = buttonOf(picker, QStringLiteral("Other"));
    QVERIFY(none && other);
    QCOMPARE(none->size(), QSize(192, 20));
    // Alpha 0 is what tells None apart from the opaque black of board entry 0.
    QCOMPARE(none->defaultAction()->data().value<QColor>(), QColor(0, 0, 0, 0));
    QCOMPARE(other->size(), QSize(192, 22));
    QVERIFY(other->autoRaise());
    QCOMPARE(other->toolTip(), QStringLiteral("other_color_set"));
    // None above the board, Other below it.
    auto *layout = qobject_cast<QVBoxLayout *>(picker.menu()->layout());
    QVERIFY(layout);
    QCOMPARE(layout->count(), 3);
    QCOMPARE(layout->itemAt(0)->widget(), none);
    QCOMPARE(layout->itemAt(2)->widget(), other);
    auto *grid = qobject_cast<QGridLayout *>(layout->itemAt(1)->widget()->layout());
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(grid->columnCount(), 8);
    QCOMPARE(grid->spacing(), 2);
    // Entries run row by row, eight to a row: entry 12 is row 1, column 4, and entry 47 is row 5,
    // column 7.
    for (int k = 0; k < 48; ++k) {
        QToolButton *swatch = swatchAt(picker, k / 8, k % 8);
        QVERIFY(swatch);
        QCOMPARE(swatch->size(), QSize(24, 24));
        QVERIFY(swatch->autoRaise());
        QCOMPARE(swatch->toolTip(), QStringLiteral("white"));
        QCOMPARE(swatch->defaultAction()->data().value<QColor>(), ColorCombox::BoardColor(k));
        // The actions belong to the picker itself, not to the button or the menu that shows them.
        QCOMPARE(swatch->defaultAction()->parent(), &picker);
    }
}

void tst_ColorCombox::choice_data()
{
    QTest::addColumn<bool>("owned");
    QTest::addColumn<int>("entry"); // -1 the None button
    QTest::addColumn<QColor>("colour");
    QTest::newRow("first") << true << 0 << QColor(0, 0, 0);
    QTest::newRow("the duller one") << true << 7 << QColor(170, 250, 0);
    QTest::newRow("last") << true << 47 << QColor(255, 255, 255);
    QTest::newRow("None is clear black") << true << -1 << QColor(0, 0, 0, 0);
    // The colour column is not read in this row, since choice() returns once it has seen that
    // nothing was recorded.
    QTest::newRow("no owner") << false << 12 << QColor();
}

void tst_ColorCombox::choice()
{
    QFETCH(bool, owned);
    QFETCH(int, entry);
    QFETCH(QColor, colour);
    RecordingOwner owner;
    // The owner is the parent widget in every row, but only m_pOwner makes it the receiver. In the
    // "no owner" row a picker that fell back on its parent would be caught.
    ColorCombox picker(&owner);
    // Differs from the initial -1, so the recorded kind must have come from this field.
    picker.m_nKind = 4;
    if (owned)
        picker.m_pOwner = &owner;
    owner.resize(100, 60);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QToolButton *target = entry < 0 ? buttonOf(picker, QStringLiteral("None")) : swatchAt(picker, entry / 8, entry % 8);
    QVERIFY(target);
    QVERIFY(clickInMenu(this, picker, target));
    if (!owned) {
        QVERIFY(owner.colours.isEmpty());
        return;
    }
    QCOMPARE(owner.colours.size(), 1);
    QCOMPARE(owner.colours.first().first, 4);
    QCOMPARE(owner.colours.first().second, colour);
    QCOMPARE(owner.colours.first().second.alpha(), colour.alpha());
    // A colour choice must not also arrive through one of the other two callbacks.
    QVERIFY(owner.fillStyles.isEmpty() && owner.fillImages.isEmpty());
}

void tst_ColorCombox::otherColour_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("owned");
    QTest::newRow("accepted") << true << true;
    QTest::newRow("cancelled") << false << true;
    QTest::newRow("accepted without owner") << true << false;
}

// "Other" closes the menu, then the colour dialog starts at black with no
// title; an accepted colour goes to the owner, a cancelled one nowhere.
void tst_ColorCombox::otherColour()
{
    QFETCH(bool, accept);
    QFETCH(bool, owned);
    RecordingOwner owner;
    ColorCombox picker(&owner);
    picker.m_nKind = 2;
    if (owned)
        picker.m_pOwner = &owner;
    owner.resize(100, 60);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QStringList seen;
    SetHMIDialogHook([&](QDialog &dialog) {
        auto *chooser = qobject_cast<QColorDialog *>(&dialog);
        // Any other dialog is turned down without a record, so the comparison of seen below fails.
        if (!chooser)
            return int(QDialog::Rejected);
        // Packs start colour, title and parent check into one string: "#000000 '' 1" means black,
        // an empty title and the picker as parent.
        seen << QStringLiteral("%1 '%2' %3")
                    .arg(chooser->currentColor().name(), chooser->windowTitle())
                    .arg(chooser->parentWidget() == &picker);
        // Set even when the answer will be a rejection, so the cancelled row shows that a colour
        // picked before cancelling is not delivered.
        chooser->setCurrentColor(QColor(0x33, 0x66, 0x99));
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    QVERIFY(clickInMenu(this, picker, buttonOf(picker, QStringLiteral("Other"))));
    // Retries because the dialog may open only after the menu has closed. The one-element list
    // also demands that it opened exactly once.
    QTRY_COMPARE(seen, QStringList{QStringLiteral("#000000 '' 1")});
    if (accept && owned) {
        QCOMPARE(owner.colours.size(), 1);
        QCOMPARE(owner.colours.first().first, 2);
        QCOMPARE(owner.colours.first().second, QColor(0x33, 0x66, 0x99));
    } else {
        QVERIFY(owner.colours.isEmpty());
    }
}

// Without an owner a fill choice closes the menu and reaches nobody; the
// fill-style picker still tells its value.
void tst_ColorCombox::fillPickersWithoutOwner()
{
    QWidget window;
    CGVFillStyleCombox styles(&window);
    window.resize(100, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy told(&styles, &CGVFillStyleCombox::SelectedItemChanged);
    QVERIFY(clickInMenu(this, styles, swatchAt(styles, 2, 3)));
    QCOMPARE(told.count(), 1);
    // The click on row 2, column 3 tells 19, which is 2 * 8 + 3.
    QCOMPARE(told.first().first().toInt(), 19);

    RecordingOwner owner;
    CGVFillStyleCombox owned(&owner);
    owned.m_pOwner = &owner;
    owned.m_nKind = 1;
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    QVERIFY(clickInMenu(this, owned, buttonOf(owned, QStringLiteral("None"))));
    // None in the style picker is reported as style 0, here with kind 1.
    QCOMPARE(owner.fillStyles, (QList<QPair<int, int>>{qMakePair(1, 0)}));
    QVERIFY(owner.colours.isEmpty());
}

// The test class is declared in this source file, so the moc output included below must follow it.
QTEST_MAIN(tst_ColorCombox)
#include "tst_colorcombox.moc"
