/*
 * Clicks through ColorPaletteDialog and CGVColorButton and compares their signals, painted pixels
 * and the recent colours kept in the settings. The stored list links the cases: storeEntries() and
 * historyEntries() reach it directly, while the dialogs fill it and show it in their recent row.
 * initTestCase() must first move the settings into a temporary directory, and init() empties the
 * list before each case. The program has a second role: started with --record-history, it only
 * makes choices and exits, which lets historySurvivesRestart() check the list across two
 * processes.
 */
#include "Panelwright/kernel/designersettings.h"
#include "Panelwright/panels/colors/cgvcolorbutton.h"
#include "Panelwright/panels/colors/colorhistory.h"
#include "Panelwright/panels/colors/colorpalettedialog.h"
#include "kernel/geometry/gvdialogrunner.h"

#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QPushButton>

#include <memory>

using model::ColorNode;

namespace {
// The palette's recent items, in their row.
QList<ColorPaletteItem *> recentItems(ColorPaletteDialog &dialog)
{
    // The box is found by its title, and the search goes down through all levels of children.
    // layout() checks that there are nine items and that list position equals id; the other cases
    // index on that basis.
    for (QGroupBox *box : dialog.findChildren<QGroupBox *>()) {
        if (box->title() == QLatin1String("Recent Colors"))
            return box->findChildren<ColorPaletteItem *>();
    }
    return {};
}

QList<ColorPaletteItem *> standardItems(ColorPaletteDialog &dialog)
{
    // Callers use an item's position in this list as its palette id, which runs row by row, nine
    // to a row: position 13 is row 1, column 4.
    for (QGroupBox *box : dialog.findChildren<QGroupBox *>()) {
        if (box->title() == QLatin1String("Standard Colors"))
            return box->findChildren<ColorPaletteItem *>();
    }
    return {};
}

QPushButton *buttonNamed(QWidget &parent, const QString &text)
{
    // Gives null when no button has this text; layout() checks both button texts that the other
    // cases look up.
    for (QPushButton *button : parent.findChildren<QPushButton *>()) {
        if (button->text() == text)
            return button;
    }
    return nullptr;
}

QStringList historyEntries()
{
    // A new store object is opened for each read, owned and deleted here. A key that is not there
    // reads as an empty list, so "nothing stored" needs no special case.
    const std::unique_ptr<QSettings> settings(DesignerSettings::NewUserStore());
    return settings->value(QStringLiteral("ColorHistory/colors")).toStringList();
}

void storeEntries(const QStringList &entries)
{
    // This writes past the dialogs, which are not told of it; historyShrunkUnderThePopup() depends
    // on that. An empty list removes the whole group, leaving the same state as a first start. The
    // store object is destroyed on return, and QSettings sees to it that the change is written.
    const std::unique_ptr<QSettings> settings(DesignerSettings::NewUserStore());
    if (entries.isEmpty())
        settings->remove(QStringLiteral("ColorHistory"));
    else
        settings->setValue(QStringLiteral("ColorHistory/colors"), entries);
}

QColor pixel(const QImage &image, int x, int y)
{
    // QColor drops the alpha of a QRgb, so this compares colour alone; where transparency matters,
    // swatchPixels() reads qAlpha() itself.
    return QColor(image.pixel(x, y));
}

QImage grabbed(QWidget &widget)
{
    // A fixed format makes pixel reads the same whatever format the platform grabs in.
    return widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Chooses standard colours by id in fresh pop-ups, as a designer run would.
int recordChoices(const QStringList &ids)
{
    // The result becomes the exit code of the child process: 2 for an id outside the palette, 3
    // when a click did not close the pop-up and so was not taken, 0 when all went through. Each id
    // gets a new dialog with the current colour (1, 2, 3), so an earlier choice never counts as
    // the current colour and an id can be given twice.
    for (const QString &id : ids) {
        ColorPaletteDialog dialog(QStringLiteral("Default"), Qt::black, QColor(1, 2, 3));
        dialog.show();
        QList<ColorPaletteItem *> items = standardItems(dialog);
        const int n = id.toInt();
        if (n < 0 || n >= items.size())
            return 2;
        QTest::mouseClick(items.at(n), Qt::LeftButton);
        if (dialog.isVisible())
            return 3;
    }
    return 0;
}
} // namespace

// The palette pop-up, its colour button and the stored recent colours, as a
// user clicks through them.
class tst_ColorPalette : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layout();
    void standardChoices_data();
    void standardChoices();
    void storedEntries_data();
    void storedEntries();
    void historyItemPicksStoredColour();
    void historyShrunkUnderThePopup();
    void defaultButton();
    void customColour_data();
    void customColour();
    void keySelected();
    void buttonShowsNode_data();
    void buttonShowsNode();
    void buttonPopsUpAndTakesChoice();
    void escapeUnchecksQuietly();
    void clickOutsideUnchecksQuietly();
    void itemPixels_data();
    void itemPixels();
    void swatchPixels();
    void popupPixels();
    void allDialogsFollowOneHistory();
    void historySurvivesRestart();

private:
    // A member, so that the directory lasts through all cases and is removed with the test object.
    QTemporaryDir m_dir;
};

// Redirects the settings before any case opens them. If a check here fails, Qt Test runs none of
// the cases, so they never write to the user's own settings.
void tst_ColorPalette::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The child process started in historySurvivesRestart() inherits this variable and so finds
    // the same store.
    qputenv("XDG_CONFIG_HOME", m_dir.filePath(QStringLiteral("config")).toUtf8());
    QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
    QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
    // Signal spies keep arguments as QVariant, which needs the node type to be known to the
    // meta-type system.
    qRegisterMetaType<model::ColorNode>("model::ColorNode");
    QVERIFY(DesignerSettings::UserStorePath().startsWith(m_dir.path()));
}

// Runs before every case and every data row, so each starts with an empty history.
void tst_ColorPalette::init()
{
    storeEntries({});
}

// The hook in customColour() refers to locals of that function and must be gone once it ends, even
// after a failed check.
void tst_ColorPalette::cleanup()
{
    SetHMIDialogHook(nullptr);
}

// Looks at the pop-up as built, with nothing stored: four rows of nine standard colours, nine
// empty recent places and two buttons.
void tst_ColorPalette::layout()
{
    ColorPaletteDialog dialog(QStringLiteral("Automatic"), Qt::black, Qt::white);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.windowFlags() & Qt::Popup);
    QVERIFY(dialog.windowFlags() & Qt::FramelessWindowHint);
    const QList<ColorPaletteItem *> standard = standardItems(dialog);
    QCOMPARE(standard.size(), 36);
    auto *grid = qobject_cast<QGridLayout *>(standard.first()->parentWidget()->layout());
    QVERIFY(grid);
    struct Expect { int row, column; const char *color, *name; };
    const Expect expected[] = {{0, 0, "#ef2929", "Light Scarlet Red"}, {0, 8, "#eeeeec", "Light Aluminum 2"},
                               {1, 4, "#3465a4", "Sky Blue"},         {2, 7, "#2e3436", "Dark Aluminum 1"},
                               {3, 1, "#2e3436", "Very Dark Gray"},   {3, 7, "#f3f3f3", "Very Light Gray"},
                               {3, 8, "#ffffff", "White"}};
    for (const Expect &e : expected) {
        auto *item = qobject_cast<ColorPaletteItem *>(grid->itemAtPosition(e.row, e.column)->widget());
        QVERIFY(item);
        // The id counts along the rows, so Sky Blue at row 1, column 4 is 13 and White at row 3,
        // column 8 is 35.
        QCOMPARE(item->id(), e.row * 9 + e.column);
        QCOMPARE(item->color(), QColor(e.color));
        QCOMPARE(item->toolTip(), QString::fromLatin1(e.name));
        QCOMPARE(item->size(), QSize(34, 34));
        QCOMPARE(item->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    }
    const QList<ColorPaletteItem *> recent = recentItems(dialog);
    QCOMPARE(recent.size(), 9);
    for (int i = 0; i < recent.size(); ++i) {
        QCOMPARE(recent[i]->id(), i);
        QVERIFY(!recent[i]->isEnabled());
        // An empty place is disabled and holds a fully transparent colour, not an invalid one.
        QCOMPARE(recent[i]->color(), QColor(0, 0, 0, 0));
    }
    QPushButton *automatic = buttonNamed(dialog, QStringLiteral("Automatic"));
    QPushButton *custom = buttonNamed(dialog, QStringLiteral("Custom color..."));
    QVERIFY(automatic && custom);
    // In a QDialog, Return presses the default button, and an autoDefault button can become it.
    // Neither may be set here, or Return would choose a colour unasked.
    QVERIFY(!automatic->autoDefault() && !automatic->isDefault());
    QVERIFY(!custom->autoDefault() && !custom->isDefault());
}

// Each row lists ids clicked in turn in one dialog, then the entries stored, the number of
// signals, and whether the last click left the pop-up open. An entry is "name:colour".
void tst_ColorPalette::standardChoices_data()
{
    QTest::addColumn<QList<int>>("clicks");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("announced");
    QTest::addColumn<bool>("lastStaysOpen");

    QTest::newRow("one choice") << QList<int>{5} << QStringList{"Light Plum:#ad7fa8"} << 1 << false;
    QTest::newRow("current colour again does nothing")
        << QList<int>{3, 3} << QStringList{"Light Chameleon:#8ae234"} << 1 << true;
    // Id 35 is white, the colour that the dialog was opened with.
    QTest::newRow("starting colour does nothing") << QList<int>{35} << QStringList{} << 0 << true;
    QTest::newRow("repeat moves to the end")
        << QList<int>{0, 1, 0} << QStringList{"Light Orange:#fcaf3e", "Light Scarlet Red:#ef2929"} << 3 << false;
    // Two names share #2e3436: the second is the current colour already.
    QTest::newRow("same colour under another name does nothing")
        << QList<int>{25, 28} << QStringList{"Dark Aluminum 1:#2e3436"} << 1 << true;
    // Id 0 in between changes the current colour, so 28 is a new choice. The list tells entries
    // apart by name and colour together, so #2e3436 stands in it twice.
    QTest::newRow("same colour, other name, is its own entry")
        << QList<int>{25, 0, 28}
        << QStringList{"Dark Aluminum 1:#2e3436", "Light Scarlet Red:#ef2929", "Very Dark Gray:#2e3436"} << 3 << false;
    QStringList lastNine;
    // Ids 1 to 9 remain; the first click, id 0, is the oldest and drops out.
    for (int id = 1; id < 10; ++id)
        lastNine << QString::fromLatin1(ColorPaletteDialog::paletteName(id)) + ':'
                        + ColorPaletteDialog::paletteColor(id).name();
    QTest::newRow("ten choices keep the last nine")
        << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9} << lastNine << 10 << false;
}

void tst_ColorPalette::standardChoices()
{
    QFETCH(QList<int>, clicks);
    QFETCH(QStringList, stored);
    QFETCH(int, announced);
    QFETCH(bool, lastStaysOpen);

    // One dialog serves all clicks, so its current colour carries over from each click to the
    // next, which is what the repeated ids test.
    ColorPaletteDialog dialog(QStringLiteral("Automatic"), Qt::black, Qt::white);
    QSignalSpy changed(&dialog, &ColorPaletteDialog::colorChanged);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    const QList<ColorPaletteItem *> items = standardItems(dialog);
    bool open = false;
    for (int id : clicks) {
        // A choice that is taken closes the pop-up, so it is shown again before every click.
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::mouseClick(items.at(id), Qt::LeftButton, {}, QPoint(17, 17));
        open = dialog.isVisible();
    }
    QCOMPARE(open, lastStaysOpen);
    QCOMPARE(changed.count(), announced);
    QCOMPARE(accepted.count(), announced);
    // The row without any signal has no last entry in the spy to look at.
    if (announced) {
        const int last = clicks.last();
        // This also holds when the last click did nothing, since it was ignored because its colour
        // was already current: ids 25 and 28 are both #2e3436.
        QCOMPARE(qvariant_cast<ColorNode>(changed.last().at(0)), ColorNode(ColorPaletteDialog::paletteColor(last)));
        QCOMPARE(changed.last().at(1).toBool(), false);
    }
    QCOMPARE(historyEntries(), stored);
    // The recent row shows the stored list, oldest first.
    const QList<ColorPaletteItem *> recent = recentItems(dialog);
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(recent[i]->isEnabled(), i < stored.size());
        if (i < stored.size()) {
            // The part after the first colon is the colour, the part before it the name.
            QCOMPARE(recent[i]->color(), QColor(stored[i].section(':', 1)));
            QCOMPARE(recent[i]->toolTip(), stored[i].section(':', 0, 0));
        }
    }
}

// Entries are written to the settings by hand to see how odd ones are read. The column "invalid"
// counts those that are skipped.
void tst_ColorPalette::storedEntries_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("invalid");
    QTest::addColumn<QList<QColor>>("colors");
    QTest::addColumn<QStringList>("tips");

    QTest::newRow("nothing stored") << QStringList{} << 0 << QList<QColor>{} << QStringList{};
    // Without a colon the whole entry is the colour, and a name is made from it. With a colon the
    // name counts as given, even when it is empty, as in the next row.
    QTest::newRow("entry without a name") << QStringList{"#ff0000"} << 0 << QList<QColor>{QColor(255, 0, 0)}
                                          << QStringList{"color #ff0000"};
    QTest::newRow("empty name is kept") << QStringList{":#00ff00"} << 0 << QList<QColor>{QColor(0, 255, 0)}
                                        << QStringList{""};
    QTest::newRow("three parts are skipped")
        << QStringList{"a:b:#010203", "Plum:#75507b"} << 1 << QList<QColor>{QColor("#75507b")} << QStringList{"Plum"};
    QTest::newRow("a colour that does not parse is skipped")
        << QStringList{"Bad:#zzzzzz", "nonsense", "Plum:#75507b"} << 2 << QList<QColor>{QColor("#75507b")}
        << QStringList{"Plum"};
    QStringList eleven;
    QList<QColor> lastNine;
    QStringList lastNineTips;
    for (int i = 0; i < 11; ++i) {
        const QColor c(i * 10, 0, 0);
        eleven << QStringLiteral("C%1:%2").arg(i).arg(c.name());
        // Of C0 to C10, the first two are over the limit of nine, leaving C2 to C10.
        if (i >= 2) {
            lastNine << c;
            lastNineTips << QStringLiteral("C%1").arg(i);
        }
    }
    QTest::newRow("more than nine stored: the oldest drop") << eleven << 0 << lastNine << lastNineTips;
}

// The entries must be stored before the dialog is made, since it fills the recent row when
// constructed. ignoreMessage() takes one message per call and fails the test if that message does
// not come, so the number of warnings is checked as well.
void tst_ColorPalette::storedEntries()
{
    QFETCH(QStringList, stored);
    QFETCH(int, invalid);
    QFETCH(QList<QColor>, colors);
    QFETCH(QStringList, tips);

    storeEntries(stored);
    // The pop-up reads colours and names once each when it is made.
    for (int i = 0; i < 2 * invalid; ++i)
        QTest::ignoreMessage(QtWarningMsg, "Invalid color history.");
    ColorPaletteDialog dialog(QStringLiteral("Automatic"), Qt::black, Qt::white);
    const QList<ColorPaletteItem *> recent = recentItems(dialog);
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(recent[i]->isEnabled(), i < colors.size());
        if (i < colors.size()) {
            QCOMPARE(recent[i]->color(), colors[i]);
            QCOMPARE(recent[i]->toolTip(), tips[i]);
        }
    }
}

// The dialog starts with #123456, the same colour as the second entry, to show that recent
// colours, unlike standard ones, are announced even when they are current.
void tst_ColorPalette::historyItemPicksStoredColour()
{
    storeEntries({"Plum:#75507b", "#123456"});
    ColorPaletteDialog dialog(QStringLiteral("Automatic"), Qt::black, QColor("#123456"));
    QSignalSpy changed(&dialog, &ColorPaletteDialog::colorChanged);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<ColorPaletteItem *> recent = recentItems(dialog);
    // No equality test: the current colour picked again is announced.
    QTest::mouseClick(recent[1], Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(qvariant_cast<ColorNode>(changed[0][0]), ColorNode(QColor("#123456")));
    QVERIFY(!dialog.isVisible());
    dialog.show();
    QTest::mouseClick(recent[0], Qt::LeftButton);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(qvariant_cast<ColorNode>(changed[1][0]), ColorNode(QColor("#75507b")));
    QCOMPARE(changed[1][1].toBool(), false);
    // A disabled item takes no press.
    dialog.show();
    QTest::mouseClick(recent[2], Qt::LeftButton);
    QCOMPARE(changed.count(), 2);
    // Picking from the history leaves it as it was.
    QCOMPARE(historyEntries(), (QStringList{"Plum:#75507b", "#123456"}));
}

// The recent row still shows two enabled items when the store holds just one. The click looks the
// entry up in the store again, finds no second one, and must neither announce a colour nor close
// the pop-up.
void tst_ColorPalette::historyShrunkUnderThePopup()
{
    storeEntries({"Plum:#75507b", "Orange:#f57900"});
    ColorPaletteDialog dialog(QStringLiteral("Automatic"), Qt::black, Qt::white);
    QSignalSpy changed(&dialog, &ColorPaletteDialog::colorChanged);
    dialog.show();
    const QList<ColorPaletteItem *> recent = recentItems(dialog);
    QVERIFY(recent[1]->isEnabled());
    // Another designer run rewrote the settings with one entry.
    storeEntries({"Plum:#75507b"});
    QTest::mouseClick(recent[1], Qt::LeftButton);
    QCOMPARE(changed.count(), 0);
    QVERIFY(dialog.isVisible());
}

// The default colour, the starting colour and the history are kept apart: pressing the default
// button gives (10, 20, 30), not the starting red, and stores nothing.
void tst_ColorPalette::defaultButton()
{
    CGVColorButton button;
    button.init(QStringLiteral("Automatic"), QColor(10, 20, 30), QColor(200, 0, 0));
    QSignalSpy changed(&button, &CGVColorButton::colorChanged);
    QTest::mouseClick(&button, Qt::LeftButton);
    ColorPaletteDialog *dialog = button.paletteDialog();
    // The pop-up may open only after the click has been handled, hence the wait.
    QTRY_VERIFY(dialog->isVisible());
    QTest::mouseClick(buttonNamed(*dialog, QStringLiteral("Automatic")), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!button.isChecked());
    QCOMPARE(changed.count(), 1);
    QVERIFY(button.isDefault());
    QCOMPARE(button.colorNode(), ColorNode(QColor(10, 20, 30)));
    QVERIFY(historyEntries().isEmpty());
    // Any later colour is no longer the default one.
    button.setColor(QColor(10, 20, 30));
    // Being the default is a state of its own and not a comparison of colours: the very same
    // colour set through setColor() clears it, and setToDefault() brings it back.
    QVERIFY(!button.isDefault());
    button.setToDefault();
    QVERIFY(button.isDefault());
    QCOMPARE(button.color(), QColor(10, 20, 30));
}

// The entry's name is made from the colour, "Custom Color #123456". Accepting the dialog with the
// current colour unchanged counts as no choice, just as cancelling does.
void tst_ColorPalette::customColour_data()
{
    QTest::addColumn<QColor>("chosen");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("announced");
    QTest::addColumn<QStringList>("stored");

    QTest::newRow("new colour") << QColor("#123456") << true << true
                                << QStringList{"Custom Color #123456:#123456"};
    QTest::newRow("cancelled") << QColor("#123456") << false << false << QStringList{};
    QTest::newRow("unchanged colour") << QColor("#c17d11") << true << false << QStringList{};
}

// The hook answers the colour dialog during the click on the button, so the results can be checked
// as soon as mouseClick() returns.
void tst_ColorPalette::customColour()
{
    QFETCH(QColor, chosen);
    QFETCH(bool, accept);
    QFETCH(bool, announced);
    QFETCH(QStringList, stored);

    ColorPaletteDialog dialog(QStringLiteral("Automatic"), Qt::black, QColor("#c17d11"));
    QSignalSpy changed(&dialog, &ColorPaletteDialog::colorChanged);
    QSignalSpy accepted(&dialog, &QDialog::accepted);
    QColor shown;
    QString title;
    SetHMIDialogHook([&](QDialog &d) {
        auto *colors = qobject_cast<QColorDialog *>(&d);
        // Any other kind of dialog is turned down, which leaves "shown" invalid and fails the
        // comparison below. The int casts give all returns of the lambda one type.
        if (!colors)
            return int(QDialog::Rejected);
        // Read before the row's colour is set, to see that the dialog opens with the current
        // colour.
        shown = colors->currentColor();
        title = colors->windowTitle();
        colors->setCurrentColor(chosen);
        return int(accept ? QDialog::Accepted : QDialog::Rejected);
    });
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(buttonNamed(dialog, QStringLiteral("Custom color...")), Qt::LeftButton);
    QCOMPARE(shown, QColor("#c17d11"));
    QCOMPARE(title, QStringLiteral("Custom Color"));
    QCOMPARE(changed.count(), announced ? 1 : 0);
    // Qt closes the pop-up as the colour dialog opens, rejecting it; the
    // choice still reaches the listeners.
    QCOMPARE(accepted.count(), announced ? 1 : 0);
    if (announced)
        QCOMPARE(qvariant_cast<ColorNode>(changed[0][0]), ColorNode(chosen));
    QCOMPARE(historyEntries(), stored);
    QCOMPARE(recentItems(dialog)[0]->isEnabled(), announced);
}

// Choosing a key makes a field node: the key is shown as "${Tank}" instead of a swatch, the colour
// is a fixed light grey (238, 238, 236), and the history is left alone.
void tst_ColorPalette::keySelected()
{
    CGVColorButton button;
    button.init(QStringLiteral("Automatic"), Qt::black, Qt::white);
    QSignalSpy changed(&button, &CGVColorButton::colorChanged);
    button.paletteDialog()->onKeySelected(QStringLiteral("Tank"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(button.colorNode(), ColorNode(true, QColor(238, 238, 236), QStringLiteral("Tank")));
    QCOMPARE(button.text(), QStringLiteral("${Tank}"));
    QVERIFY(button.icon().isNull());
    QVERIFY(historyEntries().isEmpty());
}

void tst_ColorPalette::buttonShowsNode_data()
{
    QTest::addColumn<ColorNode>("node");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("swatch");

    QTest::newRow("plain colour") << ColorNode(QColor(0, 128, 255)) << QString() << true;
    QTest::newRow("field node") << ColorNode(true, QColor(0, 128, 255), QStringLiteral("Level")) << "${Level}" << false;
    // The key is wrapped as it is, so an empty one still marks the button as showing a field.
    QTest::newRow("field node, empty key") << ColorNode(true, QColor(), QString()) << "${}" << false;
}

// setColorNode() passes the node on to the pop-up and sends no signal, while setColor() changes
// the button alone.
void tst_ColorPalette::buttonShowsNode()
{
    QFETCH(ColorNode, node);
    QFETCH(QString, text);
    QFETCH(bool, swatch);

    CGVColorButton button;
    button.init(QStringLiteral("Automatic"), Qt::black, Qt::white);
    QCOMPARE(button.minimumSize(), QSize(85, 34));
    QCOMPARE(button.iconSize(), QSize(64, 24));
    QVERIFY(button.isCheckable());
    QSignalSpy changed(&button, &CGVColorButton::colorChanged);
    button.setColorNode(node);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(button.colorNode(), node);
    QCOMPARE(button.paletteDialog()->colorNode(), node);
    QCOMPARE(button.text(), text);
    // The icon must be there for a plain colour and absent for a field node, whose text takes its
    // place.
    QCOMPARE(!button.icon().isNull(), swatch);
    if (swatch) {
        const QImage icon = button.icon().pixmap(64, 24).toImage();
        // (32, 12) is the middle of the 64 x 24 swatch, clear of its black outline.
        QCOMPARE(pixel(icon, 32, 12), node.color());
    }
    // A plain colour afterwards brings the swatch back; the pop-up keeps
    // the node it was given.
    button.setColor(QColor(255, 0, 0));
    QCOMPARE(button.text(), QString());
    QVERIFY(!button.icon().isNull());
    QCOMPARE(pixel(button.icon().pixmap(64, 24).toImage(), 32, 12), QColor(255, 0, 0));
    QCOMPARE(button.paletteDialog()->colorNode(), node);
}

// The full way of a choice: the click checks the button, the pop-up opens, an item is clicked, the
// pop-up closes, and the button is unchecked and takes the colour.
void tst_ColorPalette::buttonPopsUpAndTakesChoice()
{
    QWidget window;
    window.resize(200, 100);
    // Declared after its parent window, so it is destroyed first and the window does not delete an
    // object on the stack.
    CGVColorButton button(&window);
    button.init(QStringLiteral("Automatic"), Qt::black, Qt::white);
    button.move(20, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changed(&button, &CGVColorButton::colorChanged);
    QTest::mouseClick(&button, Qt::LeftButton);
    QVERIFY(button.isChecked());
    ColorPaletteDialog *dialog = button.paletteDialog();
    QTRY_VERIFY(dialog->isVisible());
    // The pop-up's top left corner sits on the button's lower left corner, in screen coordinates.
    QCOMPARE(dialog->pos(), button.mapToGlobal(QPoint(0, button.height())));
    // Item 13 is row 1, column 4: Sky Blue, #3465a4.
    QTest::mouseClick(standardItems(*dialog)[13], Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QVERIFY(!button.isChecked());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(button.colorNode(), ColorNode(QColor("#3465a4")));
    QVERIFY(!button.isDefault());
    // The face shows the swatch of the choice.
    const QImage face = grabbed(button);
    const QPoint centre = button.rect().center();
    QCOMPARE(pixel(face, centre.x(), centre.y()), QColor("#3465a4"));
    QCOMPARE(historyEntries(), QStringList{"Sky Blue:#3465a4"});
}

// Closing without a choice must uncheck the button, so that the next click opens the pop-up again,
// and must keep the colour.
void tst_ColorPalette::escapeUnchecksQuietly()
{
    CGVColorButton button;
    button.init(QStringLiteral("Automatic"), Qt::black, Qt::white);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy changed(&button, &CGVColorButton::colorChanged);
    // Checking the button from code opens the pop-up just as a click does.
    button.setChecked(true);
    ColorPaletteDialog *dialog = button.paletteDialog();
    QTRY_VERIFY(dialog->isVisible());
    QTest::keyClick(dialog, Qt::Key_Escape);
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(!button.isChecked());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(button.colorNode(), ColorNode(QColor(Qt::white)));
}

// As escapeUnchecksQuietly(), but the pop-up is closed by a press elsewhere in the window.
void tst_ColorPalette::clickOutsideUnchecksQuietly()
{
    QWidget window;
    window.resize(300, 120);
    CGVColorButton button(&window);
    button.init(QStringLiteral("Automatic"), Qt::black, Qt::white);
    button.move(10, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy changed(&button, &CGVColorButton::colorChanged);
    QTest::mouseClick(&button, Qt::LeftButton);
    ColorPaletteDialog *dialog = button.paletteDialog();
    QTRY_VERIFY(dialog->isVisible());
    // Qt sends mouse presses to the active pop-up first, which is how it learns of a press outside
    // itself. The click below therefore goes to the QWindow: sent to a widget, it would be
    // delivered there directly and pass the pop-up by.
    QCOMPARE(QApplication::activePopupWidget(), dialog);
    // A press on the window beside the button, through the window system.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(250, 20));
    QTRY_VERIFY(!dialog->isVisible());
    QVERIFY(!button.isChecked());
    QCOMPARE(changed.count(), 0);
    QVERIFY(historyEntries().isEmpty());
}

void tst_ColorPalette::itemPixels_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("hover");

    QTest::newRow("enabled") << true << false;
    QTest::newRow("hovered") << true << true;
    QTest::newRow("disabled") << false << false;
}

// Compares the item's frame in its states: hovered, it runs along pixel 1, near the edge;
// otherwise it lies further in, at 4 and 28, with the colour filling 5 to 27.
void tst_ColorPalette::itemPixels()
{
    QFETCH(bool, enabled);
    QFETCH(bool, hover);

    QWidget window;
    // The window owns the item and deletes it.
    auto *item = new ColorPaletteItem(3, QColor(0, 200, 0), QStringLiteral("Green"), &window);
    item->setEnabled(enabled);
    item->move(10, 10);
    window.resize(60, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Parks the pointer outside the item, which covers 10 to 43, so that a pointer left there by
    // an earlier row does not count as hovering.
    QTest::mouseMove(&window, QPoint(55, 55));
    if (hover) {
        QTest::mouseMove(item, QPoint(17, 17));
        QTRY_VERIFY(item->isHovered());
    }
    const QImage image = grabbed(*item);
    QCOMPARE(image.size(), QSize(34, 34));
    // The frame uses the palette's text colour, which has its own value for disabled widgets.
    const QColor text = item->palette().color(enabled ? QPalette::Active : QPalette::Disabled, QPalette::Text);
    QCOMPARE(pixel(image, 17, 17), QColor(0, 200, 0));
    if (hover) {
        QCOMPARE(pixel(image, 1, 17), text);
        QCOMPARE(pixel(image, 17, 1), text);
        QCOMPARE(pixel(image, 5, 5), QColor(0, 200, 0));
    } else {
        QCOMPARE(pixel(image, 4, 17), text);
        QCOMPARE(pixel(image, 28, 17), text);
        QCOMPARE(pixel(image, 17, 4), text);
        QCOMPARE(pixel(image, 17, 28), text);
        QCOMPARE(pixel(image, 5, 5), QColor(0, 200, 0));
        QCOMPARE(pixel(image, 27, 27), QColor(0, 200, 0));
        // Without hover the outer frame must not be there, at either side.
        QVERIFY(pixel(image, 1, 17) != text);
        QVERIFY(pixel(image, 29, 17) != text);
    }
    // A press reports the id; leaving clears the hover.
    QSignalSpy activated(item, &ColorPaletteItem::activated);
    QTest::mouseClick(item, Qt::LeftButton);
    QCOMPARE(activated.count(), enabled ? 1 : 0);
    // A disabled item has sent nothing, so there is no argument to read.
    if (enabled)
        QCOMPARE(activated[0][0].toInt(), 3);
    QTest::mouseMove(&window, QPoint(55, 55));
    QTRY_VERIFY(!item->isHovered());
}

// From outside in, the swatch has one transparent pixel, a black line at 1 and 62 across and at 1
// and 22 down, then the colour from (2, 2) to (61, 21).
void tst_ColorPalette::swatchPixels()
{
    const QImage image = ColorSwatch(QColor(250, 100, 0), 64, 24).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), QSize(64, 24));
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(63, 23)), 0);
    QCOMPARE(qAlpha(image.pixel(30, 0)), 0);
    for (const QPoint &p : {QPoint(1, 1), QPoint(62, 22), QPoint(30, 1), QPoint(1, 12), QPoint(62, 12)})
        QCOMPARE(pixel(image, p.x(), p.y()), QColor(Qt::black));
    QCOMPARE(pixel(image, 2, 2), QColor(250, 100, 0));
    QCOMPARE(pixel(image, 61, 21), QColor(250, 100, 0));
}

// Grabs the whole pop-up with one stored colour to see that border, boxes and items are painted
// over each other as intended.
void tst_ColorPalette::popupPixels()
{
    storeEntries({"Plum:#75507b"});
    ColorPaletteDialog dialog(QStringLiteral("Automatic"), Qt::black, Qt::white);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QImage image = grabbed(dialog);
    // The border shows where the group boxes, laid edge to edge, leave it.
    QCOMPARE(pixel(image, 0, 3), QColor(Qt::black));
    QCOMPARE(pixel(image, image.width() - 1, 3), QColor(Qt::black));
    QCOMPARE(pixel(image, image.width() / 2, 0), QColor(Qt::black));
    // The border is one pixel wide: the very next pixel is already white.
    QCOMPARE(pixel(image, 1, 3), QColor(Qt::white));
    // Every standard swatch and the one recent colour show where their item is.
    for (ColorPaletteItem *item : standardItems(dialog) + recentItems(dialog).mid(0, 1)) {
        // Item positions are relative to their group box, so they are mapped to the dialog, whose
        // picture is read.
        const QPoint c = item->mapTo(&dialog, item->rect().center());
        QCOMPARE(pixel(image, c.x(), c.y()), item->color());
    }
    const QList<ColorPaletteItem *> recent = recentItems(dialog);
    QCOMPARE(recent[0]->color(), QColor("#75507b"));
    // Around a swatch lies the light face of its group box, not the colour.
    ColorPaletteItem *first = standardItems(dialog).first();
    // (1, 1) in the item lies outside its frame, which starts at pixel 4 while the pointer is
    // elsewhere.
    const QPoint margin = first->mapTo(&dialog, QPoint(1, 1));
    QVERIFY(pixel(image, margin.x(), margin.y()).lightness() > 240);
}

// A choice in one dialog must reach the recent row of another that already exists, even though
// that one was never shown. Item 10 is row 1, column 1: Orange.
void tst_ColorPalette::allDialogsFollowOneHistory()
{
    ColorPaletteDialog first(QStringLiteral("Automatic"), Qt::black, Qt::white);
    ColorPaletteDialog second(QStringLiteral("Automatic"), Qt::black, Qt::white);
    first.show();
    QTest::mouseClick(standardItems(first)[10], Qt::LeftButton);
    const QList<ColorPaletteItem *> recent = recentItems(second);
    QVERIFY(recent[0]->isEnabled());
    QCOMPARE(recent[0]->color(), QColor("#f57900"));
    QCOMPARE(recent[0]->toolTip(), QStringLiteral("Orange"));
    QVERIFY(!recent[1]->isEnabled());
}

// Three steps: a child process stores choices, a Python script reads the file without Qt, and a
// dialog in this process shows the result. init() has emptied the list, so it holds just what the
// child stored.
void tst_ColorPalette::historySurvivesRestart()
{
    // A run of its own records the choices and ends.
    QProcess run;
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    // The test starts its own executable, and main() turns the flag into recordChoices(). The
    // second 0 moves Light Scarlet Red behind Sky Blue, and 35 adds White, which leaves four
    // entries from five clicks.
    run.start(QCoreApplication::applicationFilePath(),
              {QStringLiteral("--record-history"), "0", "1", "13", "0", "35"});
    QVERIFY(run.waitForFinished(60000));
    // A crash shows in the exit status; an exit code of 2 or 3 comes from recordChoices() and
    // tells which step failed.
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
    QCOMPARE(run.exitCode(), 0);

    const QString path = DesignerSettings::UserStorePath();
    QVERIFY(path.startsWith(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)));
    // The organisation name and the application name are the same here, so the directory appears
    // twice in the path.
    QVERIFY(path.contains(QLatin1String("/OrvaneDraw/OrvaneDraw/")));
    QProcess python;
    // The script reads the settings as a plain INI file. Interpolation is off so that percent
    // signs stay as they are, and the csv reader splits the list at its commas, dropping the space
    // after each.
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QStringLiteral(R"(
import configparser, csv, sys
c = configparser.ConfigParser(interpolation=None)
c.read(sys.argv[1], encoding='utf-8')
raw = c['ColorHistory']['colors']
for entry in next(csv.reader([raw], skipinitialspace=True)):
    print(entry)
)"), path});
    QVERIFY(python.waitForFinished(20000));
    // Error output is added so that a Python traceback appears in the failed comparison instead of
    // being lost.
    const QString printed = QString::fromUtf8(python.readAllStandardOutput() + python.readAllStandardError());
    QCOMPARE(printed.split('\n', Qt::SkipEmptyParts),
             (QStringList{"Light Orange:#fcaf3e", "Sky Blue:#3465a4", "Light Scarlet Red:#ef2929", "White:#ffffff"}));

    // This run, started before, shows what the other one stored.
    ColorPaletteDialog dialog(QStringLiteral("Automatic"), Qt::black, Qt::white);
    // Shown and grabbed so that the colours are checked as painted and not just as stored.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const QList<ColorPaletteItem *> recent = recentItems(dialog);
    const QStringList tips{"Light Orange", "Sky Blue", "Light Scarlet Red", "White"};
    const QList<QColor> colors{QColor("#fcaf3e"), QColor("#3465a4"), QColor("#ef2929"), QColor("#ffffff")};
    const QImage image = grabbed(dialog);
    for (int i = 0; i < 9; ++i) {
        QCOMPARE(recent[i]->isEnabled(), i < 4);
        if (i < 4) {
            QCOMPARE(recent[i]->toolTip(), tips[i]);
            const QPoint c = recent[i]->mapTo(&dialog, recent[i]->rect().center());
            QCOMPARE(pixel(image, c.x(), c.y()), colors[i]);
        }
    }
}

// Written out instead of using QTEST_MAIN because the program has a second way to run.
int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Looked at before Qt Test sees the arguments, as qExec() would not know this option.
    if (argc > 1 && qstrcmp(argv[1], "--record-history") == 0) {
        // The child does not pass through initTestCase(), so it sets the names itself. They must
        // match the ones there, or the two processes would use different settings files.
        QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
        QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
        // Leaves out the program path and the flag, so only the ids remain; the result becomes the
        // exit code.
        return recordChoices(QCoreApplication::arguments().mid(2));
    }
    // Font sizes then rest on a fixed 96 dots per inch and not on the screen, which keeps layouts
    // alike from one machine to the next.
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_ColorPalette test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_colorpalette.moc"
