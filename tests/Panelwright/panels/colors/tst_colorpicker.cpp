/*
 * Drives a ColorPickerWidget with real pointer moves and synthetic keys and clicks over a window
 * of known colour blocks, and takes its expected colours mainly from ColorBlocks::at() for the
 * same screen point. The cases on geometry, read-outs, magnifier and panel build the picker
 * directly, while the pick cases go through a ColorButton's menu and runPick(), because there the
 * picker runs modally and must be driven from inside its own event loop. The blocks window lives
 * across all cases, and so does the pointer position, which is why cases place the pointer with
 * pointAt() and don't assume where it is. Coordinates are literals for a 640 x 480 screen, which
 * initTestCase() checks first.
 */
#include "colorblocks.h"

#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/colors/colorpickerwidget.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>

#include <functional>
#include <memory>

// The screen colour picker on a real (virtual) X screen showing known colour
// blocks: the pointer moved with QCursor::setPos and arrow keys, the
// read-outs and the magnifier judged against the blocks, and the picks of a
// colour button's "Pick Color" stored or not.
class tst_ColorPicker : public QObject
{
    Q_OBJECT

    std::unique_ptr<ColorBlocks> m_blocks;

    // Looks for a line edit of that name first, then for a label, so one helper serves both kinds
    // of read-out. An unknown name gives a marker text and no null access, so a renamed child
    // shows up as a readable mismatch.
    static QString text(QWidget *picker, const char *name)
    {
        if (auto *edit = picker->findChild<QLineEdit *>(QLatin1String(name)))
            return edit->text();
        if (auto *label = picker->findChild<QLabel *>(QLatin1String(name)))
            return label->text();
        return QStringLiteral("<missing %1>").arg(QLatin1String(name));
    }

    // Must match the picker's label character for character, including the space before the comma:
    // (3, 4) gives "X=3 , Y=4". pointAt() waits for this exact text, so a change of format makes
    // it time out.
    static QString location(const QPoint &p)
    {
        return QStringLiteral("X=%1 , Y=%2").arg(p.x()).arg(p.y());
    }

    // Moves the pointer and waits until the picker has read the place out.
    static bool pointAt(QWidget *picker, const QPoint &p)
    {
        // If the label already shows p, the final wait would succeed at once on old text; if the
        // pointer is already at p, setting it there again is no move. The detour goes 3 pixels
        // towards the middle of the screen, so it stays on it: (639, 479) steps to (636, 476), and
        // (0, 0) to (3, 3).
        if (QCursor::pos() == p || text(picker, "locationLabel") == location(p)) {
            // Already there: step off first, so the move is seen.
            const QPoint off = p + QPoint(p.x() > 320 ? -3 : 3, p.y() > 240 ? -3 : 3);
            QCursor::setPos(off);
            if (!QTest::qWaitFor([&] { return text(picker, "locationLabel") == location(off); }, 10000))
                return false;
        }
        QCursor::setPos(p);
        return QTest::qWaitFor([&] { return text(picker, "locationLabel") == location(p); }, 10000);
    }

    // A colour button's "Pick Color", driven by the step once the picker shows.
    static void runPick(ColorButton &button, const std::function<void(ColorPickerWidget &)> &step)
    {
        // Polls, so that it waits for the picker's own modal run.
        QTimer poll;
        // The timer is set up before the action is triggered, since trigger() does not return
        // until the picker's run is over. Its ticks are delivered by that inner event loop, and
        // the locals captured by reference outlive it.
        poll.setInterval(50);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                auto *picker = qobject_cast<ColorPickerWidget *>(w);
                if (!picker || !picker->isVisible() || !picker->isModal())
                    continue;
                // Stopped before the step runs: the step waits in event loops of its own, where
                // another tick would start it a second time.
                poll.stop();
                if (QTest::qWaitForWindowExposed(picker))
                    step(*picker);
                // Leaves the loop at once, because the step normally ends the picker and the
                // remaining list entries need no look.
                return;
            }
        });
        poll.start();
        // The pick action has to stay first in the menu. Callers check the results straight after
        // this returns.
        button.menu()->actions().first()->trigger();
    }

private slots:
    // QtTest calls these slots in the order declared, with init() before each data row too. A slot
    // with the suffix _data supplies the rows for the slot of the same name.
    void initTestCase();
    // Each case starts from a screen that shows the blocks again.
    void init() { QTRY_VERIFY_WITH_TIMEOUT(ColorBlocks::onScreen(), 20000); }
    void covers();
    void readOuts_data();
    void readOuts();
    void arrowKeysMoveOnePixel_data();
    void arrowKeysMoveOnePixel();
    void magnifier_data();
    void magnifier();
    void panelDodges();
    void pickStores_data();
    void pickStores();
    void cancelKeepsEarlierPick();
};

// Runs once, before the first init(). If it fails, QtTest runs none of the cases.
void tst_ColorPicker::initTestCase()
{
    GV_REQUIRE_PEER(QGuiApplication::platformName() == QLatin1String("xcb"), "an X display (xvfb-run, xvfb)",
                    "the screen grabbed and the pointer moved");
    SetHMIDialogHook(nullptr);
    // Held by the test object, which QTEST_MAIN destroys before the application object, as a
    // window must not outlive it.
    m_blocks.reset(new ColorBlocks);
    m_blocks->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_blocks.get()));
    // An exposed window need not have its pixels on the screen yet, and the picker reads the
    // screen, so this waits for the blocks themselves.
    QTRY_VERIFY_WITH_TIMEOUT(ColorBlocks::onScreen(), 20000);
    QCOMPARE(QGuiApplication::primaryScreen()->geometry(), QRect(0, 0, 640, 480));
}

void tst_ColorPicker::covers()
{
    // There is no show() call: the picker is expected to put itself on the screen when built.
    ColorPickerWidget picker;
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    // Covering the screen from its origin makes picker coordinates equal screen coordinates. The
    // pixel checks below and the clicks in pickStores() rely on that.
    QCOMPARE(picker.geometry(), QRect(0, 0, 640, 480));
    QVERIFY(picker.windowFlags() & Qt::FramelessWindowHint);
    QVERIFY(picker.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(picker.windowFlags() & Qt::BypassWindowManagerHint);
    QVERIFY(picker.hasMouseTracking());
    QCOMPARE(picker.windowTitle(), QStringLiteral("Color Picker"));
    // The panel starts in the bottom-right corner.
    auto *panel = picker.findChild<QGroupBox *>(QStringLiteral("groupBox"));
    QVERIFY(panel);
    // A panel of 200 x 150, for example, would have to sit at (440, 330).
    QCOMPARE(panel->pos(), QPoint(640 - panel->width(), 480 - panel->height()));
    auto *where = picker.findChild<QLabel *>(QStringLiteral("locationLabel"));
    QCOMPARE(where->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(Qt::yellow));
    // It shows the frozen screen: the blocks, where the panel leaves them free.
    const QImage shown = picker.grab().toImage();
    for (const QPoint p : {QPoint(10, 10), QPoint(250, 200), QPoint(400, 40), QPoint(100, 400)})
        QCOMPARE(QColor(shown.pixel(p)), ColorBlocks::at(p.x(), p.y()));
    // Entering it sets the pipette cursor, its tip at (0, 20).
    QEvent enter(QEvent::Enter);
    // sendEvent() delivers at once, so the cursor can be checked on the next line wherever the
    // real pointer is.
    QApplication::sendEvent(&picker, &enter);
    QCOMPARE(picker.cursor().shape(), Qt::BitmapCursor);
    QVERIFY(!picker.cursor().pixmap().isNull());
    QCOMPARE(picker.cursor().hotSpot(), QPoint(0, 20));
}

void tst_ColorPicker::readOuts_data()
{
    // Name and type here must agree with the QFETCH in the case, which looks the column up by its
    // variable name.
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("dec");
    QTest::addColumn<QString>("hex");
    // The decimal value is red * 65536 + green * 256 + blue, and the hex text is the same number.
    // Black is the exception to the rule of no leading zeros: its hex text has six digits.
    QTest::newRow("black") << QPoint(200, 200) << "0" << "000000";
    QTest::newRow("pure blue") << QPoint(170, 20) << "255" << "FF";
    // Only green is set, to 16, so 16 * 256 = 4096, written "1000" and not "001000".
    QTest::newRow("no leading zeros") << QPoint(500, 20) << "4096" << "1000";
    QTest::newRow("all digits") << QPoint(330, 150) << "1193046" << "123456";
    QTest::newRow("white") << QPoint(400, 300) << "16777215" << "FFFFFF";
    // Red 200, green 100, blue 50: 13107200 + 25600 + 50 = 13132850. With three different
    // components, a swapped byte order would show.
    QTest::newRow("top-left pixel") << QPoint(0, 0) << "13132850" << "C86432";
    QTest::newRow("bottom-right pixel") << QPoint(639, 479) << "1122867" << "112233";
}

void tst_ColorPicker::readOuts()
{
    QFETCH(QPoint, at);
    QFETCH(QString, dec);
    QFETCH(QString, hex);
    ColorPickerWidget picker;
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QVERIFY(pointAt(&picker, at));
    const QColor c = ColorBlocks::at(at.x(), at.y());
    // Compared without another wait: the picker must have written all its read-outs by the time
    // the location label is seen to change.
    QCOMPARE(text(&picker, "redLineEdit"), QString::number(c.red()));
    QCOMPARE(text(&picker, "greenLineEdit"), QString::number(c.green()));
    QCOMPARE(text(&picker, "blueLineEdit"), QString::number(c.blue()));
    QCOMPARE(text(&picker, "decLineEdit"), dec);
    QCOMPARE(text(&picker, "hexLineEdit"), hex);
    auto *swatch = picker.findChild<QLabel *>(QStringLiteral("colorLabel"));
    // An exact text comparison, so even a different spacing in the picker's style sheet fails
    // here.
    QCOMPARE(swatch->styleSheet(),
             QStringLiteral("QLabel{background:rgb(%1,%2,%3);}").arg(c.red()).arg(c.green()).arg(c.blue()));
    // The swatch shows the colour once the panel has repainted.
    QTRY_COMPARE(QColor(swatch->grab().toImage().pixel(swatch->width() / 2, swatch->height() / 2)), c);
}

void tst_ColorPicker::arrowKeysMoveOnePixel_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<QPoint>("to");
    // Each step crosses a block edge, so the colour changes with the pixel.
    QTest::newRow("right") << QPoint(159, 40) << int(Qt::Key_Right) << QPoint(160, 40);
    // The block edge lies between 159 and 160, so a step that is missed or goes the wrong way
    // leaves the old colour.
    QTest::newRow("left") << QPoint(160, 40) << int(Qt::Key_Left) << QPoint(159, 40);
    QTest::newRow("down") << QPoint(40, 159) << int(Qt::Key_Down) << QPoint(40, 160);
    QTest::newRow("up") << QPoint(40, 160) << int(Qt::Key_Up) << QPoint(40, 159);
}

void tst_ColorPicker::arrowKeysMoveOnePixel()
{
    QFETCH(QPoint, from);
    QFETCH(int, key);
    QFETCH(QPoint, to);
    ColorPickerWidget picker;
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QVERIFY(pointAt(&picker, from));
    const QColor before = ColorBlocks::at(from.x(), from.y());
    QCOMPARE(text(&picker, "redLineEdit"), QString::number(before.red()));
    QTest::keyClick(&picker, Qt::Key(key));
    QTRY_COMPARE(text(&picker, "locationLabel"), location(to));
    // The key must move the real pointer, not just the text of the label.
    QCOMPARE(QCursor::pos(), to);
    const QColor after = ColorBlocks::at(to.x(), to.y());
    // Guards the test data: if both points had one colour, the read-outs below would pass even
    // when left unchanged.
    QVERIFY(after != before);
    QCOMPARE(text(&picker, "redLineEdit"), QString::number(after.red()));
    QCOMPARE(text(&picker, "greenLineEdit"), QString::number(after.green()));
    QCOMPARE(text(&picker, "blueLineEdit"), QString::number(after.blue()));
    QVERIFY(picker.isVisible()); // moving stores nothing and ends nothing
}

void tst_ColorPicker::magnifier_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::newRow("top-left corner") << QPoint(0, 0);
    QTest::newRow("near the top-left") << QPoint(5, 5);
    // 13 - 13.25 is -0.25, which truncates to row 0, while rounding down would give -1. At y = 0
    // the top is -13, so the first 13 rows must be black.
    QTest::newRow("y at 13: top still truncated") << QPoint(300, 13);
    QTest::newRow("across block edges") << QPoint(160, 160);
    QTest::newRow("bottom-right corner") << QPoint(639, 479);
    QTest::newRow("right edge") << QPoint(632, 240);
}

void tst_ColorPicker::magnifier()
{
    QFETCH(QPoint, at);
    ColorPickerWidget picker;
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QVERIFY(pointAt(&picker, at));
    auto *preview = picker.findChild<QLabel *>(QStringLiteral("previewlabel"));
    QVERIFY(preview && preview->pixmap());
    const QImage zoom = preview->pixmap()->toImage();
    QCOMPARE(zoom.size(), preview->size());
    // 30 x 26 source pixels: left x - 15, top y - 13.25 truncated toward zero;
    // places off the screen are black.
    const int left = at.x() - 15;
    // The cast truncates toward zero, as the expected picture needs; for y = 160 it gives 146.
    const int top = int(at.y() - 13.25);
    for (int j = 0; j < 26; ++j) {
        for (int i = 0; i < 30; ++i) {
            // Samples the middle of the enlarged cell, away from its edges, where scaling may
            // round either way. In a preview 300 wide, source column 0 is read at x = 5 and column
            // 29 at x = 295.
            const QPoint sample(int((i + 0.5) * zoom.width() / 30), int((j + 0.5) * zoom.height() / 26));
            const QColor want = ColorBlocks::at(left + i, top + j);
            // Building a QColor from the pixel drops its alpha, so just red, green and blue are
            // compared.
            if (QColor(zoom.pixel(sample)).rgb() != want.rgb())
                QFAIL(qPrintable(QStringLiteral("source (%1, %2): %3, expected %4")
                                     .arg(left + i)
                                     .arg(top + j)
                                     .arg(QColor(zoom.pixel(sample)).name(), want.name())));
        }
    }
}

// The steps form one sequence: each check depends on where the previous move left the panel. With
// a 200 x 150 panel the home corner is (440, 330), and the last two points are (430, 320) and
// (210, 160).
void tst_ColorPicker::panelDodges()
{
    ColorPickerWidget picker;
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    auto *panel = picker.findChild<QGroupBox *>(QStringLiteral("groupBox"));
    const QSize size = panel->size();
    const QPoint corner(640 - size.width(), 480 - size.height());
    QVERIFY(pointAt(&picker, QPoint(300, 40))); // neither corner: stays
    QCOMPARE(panel->pos(), corner);
    QVERIFY(pointAt(&picker, QPoint(639, 479)));
    QCOMPARE(panel->pos(), QPoint(0, 0));
    // The panel is already at the top left, so this checks that it stays there while the pointer
    // is 10 pixels outside the home corner, a distance that still counts as inside the zone.
    QVERIFY(pointAt(&picker, QPoint(corner.x() - 10, corner.y() - 10))); // the edge of the corner zone
    QCOMPARE(panel->pos(), QPoint(0, 0));
    // Ten pixels beyond the far corner of the panel, now at the top left, must send it back home.
    QVERIFY(pointAt(&picker, QPoint(size.width() + 10, size.height() + 10)));
    QCOMPARE(panel->pos(), corner);
    QCOMPARE(panel->size(), size);
}

void tst_ColorPicker::pickStores_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<bool>("stored");
    QTest::newRow("Return") << "return" << QPoint(330, 150) << true;
    QTest::newRow("left click") << "click" << QPoint(100, 300) << true;
    QTest::newRow("right click") << "right" << QPoint(600, 420) << true;
    // Qt reports the main Return key and the keypad's Enter as different keys, and the picker is
    // expected to act on the first alone.
    QTest::newRow("keypad Enter: nothing") << "enter" << QPoint(100, 300) << false;
    QTest::newRow("Escape: nothing") << "escape" << QPoint(100, 300) << false;
}

void tst_ColorPicker::pickStores()
{
    QFETCH(QString, how);
    QFETCH(QPoint, at);
    QFETCH(bool, stored);
    ColorButton button;
    // The picker reads the frozen screen, so this window must not lie over a point that is picked
    // below.
    button.move(400, 50);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    // Results are carried out of the step and checked after the run. A failing QVERIFY inside the
    // lambda would return from the lambda alone, before the key that ends the modal run. As read
    // starts false, a step that never ran fails too.
    bool ended = false;
    bool read = false;
    runPick(button, [&](ColorPickerWidget &picker) {
        read = pointAt(&picker, at);
        if (how == QLatin1String("return")) {
            QTest::keyClick(&picker, Qt::Key_Return);
        } else if (how == QLatin1String("click")) {
            QTest::mouseClick(&picker, Qt::LeftButton, Qt::NoModifier, at);
        } else if (how == QLatin1String("right")) {
            QTest::mouseClick(&picker, Qt::RightButton, Qt::NoModifier, at);
        } else if (how == QLatin1String("enter")) {
            QTest::keyClick(&picker, Qt::Key_Enter);
            // Enter should have left the picker open; the Escape that follows is then needed to
            // end the run, or trigger() would not return.
            ended = !picker.isVisible();
            QTest::keyClick(&picker, Qt::Key_Escape);
        } else {
            QTest::keyClick(&picker, Qt::Key_Escape);
        }
    });
    QVERIFY(read);
    QVERIFY(!ended);
    const QColor block = ColorBlocks::at(at.x(), at.y());
    // Read after the picker has gone, so the static holds the outcome of the run: the block's
    // colour, or an invalid QColor when nothing was picked.
    QCOMPARE(ColorPickerWidget::PickedColorTarget(), stored ? block : QColor());
    QCOMPARE(changed.count(), stored ? 1 : 0);
    // White is the colour of a new button, so a cancelled pick must leave both it and its text
    // alone.
    QCOMPARE(button.color(), stored ? block : QColor(Qt::white));
    QCOMPARE(button.text(), stored ? button.colorText(TextName, block) : QStringLiteral("white"));
    for (QWidget *w : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<ColorPickerWidget *>(w)); // the run's picker is gone
}

void tst_ColorPicker::cancelKeepsEarlierPick()
{
    // An earlier pick is not applied again by a cancelled one.
    ColorButton button;
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    runPick(button, [&](ColorPickerWidget &picker) {
        pointAt(&picker, QPoint(250, 400));
        QTest::keyClick(&picker, Qt::Key_Return);
    });
    QCOMPARE(button.color(), QColor(255, 255, 0));
    // Red differs from the yellow just picked and from the block pointed at next, so a wrongly
    // applied colour would show whichever it was. It is set before the spies exist, so they do not
    // count it.
    button.setColor(QColor(Qt::red));
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    QSignalSpy activated(&button, &ColorButton::activated);
    runPick(button, [&](ColorPickerWidget &picker) {
        pointAt(&picker, QPoint(330, 150));
        QTest::keyClick(&picker, Qt::Key_Escape);
    });
    QCOMPARE(button.color(), QColor(Qt::red));
    QCOMPARE(changed.count(), 0);
    QCOMPARE(activated.count(), 0);
    // The first run left yellow here, so the cancelled run must have cleared it, not merely left
    // it unused.
    QVERIFY(!ColorPickerWidget::PickedColorTarget().isValid());
}

// Supplies main() with an application object. The moc output is included below because the
// Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(tst_ColorPicker)
#include "tst_colorpicker.moc"
