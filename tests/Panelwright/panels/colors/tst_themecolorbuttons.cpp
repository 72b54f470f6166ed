/*
 * Drives a colour panel, and two buttons that open it in a menu, with synthetic mouse and key
 * events, then judges them by emitted signals, stored colours and grabbed pixels. Many test rows
 * carry a function instead of plain data, because positions exist only once the widget is laid out
 * and steps must run while the menu is open. whenShown takes such a step before the menu is
 * opened. Colour dialogs are answered by a hook set through SetHMIDialogHook, which cleanup
 * removes after each run.
 */
#include "Panelwright/panels/colors/cgvcolorpushbutton.h"
#include "Panelwright/panels/colors/colortoolbutton.h"
#include "Panelwright/panels/colors/colorwidget.h"
#include "kernel/geometry/gvdialogrunner.h"

#include "menusteps.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtGui/QFontDatabase>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QLayout>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>

#include <functional>

using Where = std::function<QPoint(const ColorWidget &)>;
// Lets the function type travel in a QVariant, which test data columns require. It has to stand
// before the first addColumn or QFETCH with this type.
Q_DECLARE_METATYPE(Where)

namespace {

// The grey expected for outlines, area lines and the hover frame.
const QColor kGrey(197, 197, 197);
// The darker square of the checkerboard that stands for full transparency; the other square is
// white.
const QColor kChecker(170, 170, 170);

// Building a QColor from a QRgb drops the alpha, so the result is opaque. A test that cares about
// transparency has to read the raw pixel with qAlpha.
QColor pixel(const QImage &image, const QPoint &at)
{
    return QColor(image.pixel(at));
}

// Takes the first argument of each recorded signal, in order, so a single comparison covers both
// the number of signals and their colours.
QList<QColor> colorsOf(const QSignalSpy &spy)
{
    QList<QColor> colors;
    for (const QList<QVariant> &call : spy)
        colors.append(call.at(0).value<QColor>());
    return colors;
}

// Mouse moves reach the panel as the window system hands them over.
void moveTo(QWidget *widget, const QPoint &at)
{
    // Sent, not posted: the widget has handled the move when this function returns, and hover
    // state can be read at once. No button is held.
    QMouseEvent move(QEvent::MouseMove, at, widget->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

// The theme-colour panel and the two buttons whose drop-down holds it,
// driven with the mouse and keys and checked by their pictures.
class tst_ThemeColorButtons : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each test row. Some hooks refer to local variables of the test that set them, so
    // none may stay installed once that test has returned.
    void cleanup() { SetHMIDialogHook(nullptr); }
    void colours();
    void layoutFollowsFont_data();
    void layoutFollowsFont();
    void sixteenPixelFont();
    void panelPixels();
    void hoverFrame();
    void release_data();
    void release();
    void toolButtonConstructed();
    void toolButtonBar_data();
    void toolButtonBar();
    void toolButtonSignals_data();
    void toolButtonSignals();
    void dialogOptions();
    void menuPanel();
    void pushButtonText_data();
    void pushButtonText();
    void pushButtonSwatch_data();
    void pushButtonSwatch();
    void pushButtonDrive_data();
    void pushButtonDrive();
};

// Theme colours are stored column by column, six to a column: index 6 * column is the base colour
// and the next five are its shades. So 18 is the base of column 3, 19 its first shade, and 59 the
// last shade of column 9.
void tst_ThemeColorButtons::colours()
{
    ColorWidget widget;
    QCOMPARE(widget.themeColors().size(), 60);
    QCOMPARE(widget.themeCells().size(), 60);
    QCOMPARE(widget.standardColors().size(), 10);
    QCOMPARE(widget.standardCells().size(), 10);
    QVERIFY(!widget.selectedColor().isValid());
    QVERIFY(!widget.hoveredColor().isValid());
    QVERIFY(widget.hoverRect().isNull());
    QVERIFY(widget.hasMouseTracking());
    // Column bases and last shades.
    QCOMPARE(widget.themeColors()[0], QColor(255, 255, 255));
    QCOMPARE(widget.themeColors()[6], QColor(0, 0, 0));
    QCOMPARE(widget.themeColors()[11], QColor(12, 12, 12));
    QCOMPARE(widget.themeColors()[18], QColor(31, 73, 125));
    QCOMPARE(widget.themeColors()[19], QColor(198, 217, 240));
    QCOMPARE(widget.themeColors()[54], QColor(247, 150, 70));
    QCOMPARE(widget.themeColors()[59], QColor(151, 72, 6));
    for (const QColor &c : widget.themeColors())
        QCOMPARE(c.alpha(), 255);
    // The first standard colour is fully transparent, not black; its alpha of 0 is what sets it
    // apart.
    QCOMPARE(widget.standardColors()[0], QColor(0, 0, 0, 0));
    QCOMPARE(widget.standardColors()[3], QColor(255, 128, 0));
    QCOMPARE(widget.standardColors()[9], QColor(112, 48, 160));
}

void tst_ThemeColorButtons::layoutFollowsFont_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::newRow("small font") << 9;
    QTest::newRow("usual font") << 13;
    QTest::newRow("large font") << 24;
}

// Recomputes the whole geometry from the font height alone, so a change to the panel's spacing
// must be made here as well.
void tst_ThemeColorButtons::layoutFollowsFont()
{
    QFETCH(int, pixelSize);
    ColorWidget widget;
    QFont font = widget.font();
    font.setPixelSize(pixelSize);
    widget.setFont(font);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const int h = QFontMetrics(font).height();
    // With a font height of 16: cell side s = 14, margin m = 14 / 3 = 4, step = 18, title height t
    // = 22 and width w = 10 * 18 + 4 = 184.
    const int s = h - 2, m = s / 3, step = s + m, t = step + m, w = 10 * step + m;
    // For the same font the height is 3 * 22 + 3 * 4 + 6 * 14 - 4 = 158.
    QCOMPARE(widget.size(), QSize(w, 3 * t + 3 * m + 6 * s - 4));
    // Equal minimum and maximum sizes mean that a layout cannot stretch the panel.
    QCOMPARE(widget.minimumSize(), widget.maximumSize());
    QCOMPARE(widget.themeTitleRect(), QRect(0, 0, w, t));
    // Neighbouring bands share one pixel row: with t = 22 the title ends on row 21 and the theme
    // area starts on row 21.
    QCOMPARE(widget.themeAreaRect(), QRect(QPoint(0, t - 1), QPoint(w - 1, t + 3 * m + 6 * s - 2)));
    QCOMPARE(widget.standardTitleRect(), QRect(QPoint(0, t + 3 * m + 6 * s - 2), QPoint(w - 1, 2 * t + 3 * m + 6 * s - 3)));
    QCOMPARE(widget.standardAreaRect(), QRect(QPoint(0, 2 * t + 3 * m + 6 * s - 3), QPoint(w - 1, 3 * t + 3 * m + 6 * s - 4)));
    for (int k = 0; k < 60; ++k) {
        const int row = k % 6;
        // Row 0 sits m below the area's top line, and the shades have a second m above them. For
        // the 16-pixel font the tops are 21 + 4 = 25 for the base, 21 + 8 + 14 = 43 for the first
        // shade and 57 for the next.
        const int top = row == 0 ? t - 1 + m : t - 1 + 2 * m + row * s;
        QCOMPARE(widget.themeCells()[k], QRect(m + (k / 6) * step, top, s, s));
    }
    for (int i = 0; i < 10; ++i)
        QCOMPARE(widget.standardCells()[i], QRect(m + i * step, 2 * t + 3 * m + 6 * s - 3 + m, s, s));
    // Shades touch each other; the base row stands m pixels above them.
    QCOMPARE(widget.themeCells()[2].top(), widget.themeCells()[1].bottom() + 1);
    QCOMPARE(widget.themeCells()[1].top(), widget.themeCells()[0].bottom() + 1 + m);
}

// Repeats the layout check with literal numbers, so an error shared by the panel and the formulas
// of layoutFollowsFont would still show.
void tst_ThemeColorButtons::sixteenPixelFont()
{
    ColorWidget widget;
    // A font 16 pixels high: not every family has one.
    QFont font = widget.font();
    bool found = false;
    const QStringList families = QFontDatabase().families();
    // Index -1 tries the widget's own family before the installed ones. The found flag ends both
    // loops and leaves font at the match.
    for (int f = -1; f < families.size() && !found; ++f) {
        if (f >= 0)
            font.setFamily(families[f]);
        for (int size = 10; size <= 16 && !found; ++size) {
            font.setPixelSize(size);
            // The metric height differs from the pixel size that is asked for, hence the search
            // over sizes 10 to 16.
            found = QFontMetrics(font).height() == 16;
        }
    }
    GV_REQUIRE_PEER(found, "a font 16 pixels high (fonts-dejavu-core, fonts-liberation)",
                    "the buttons with a 16-pixel font");
    widget.setFont(font);
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QCOMPARE(widget.size(), QSize(184, 158));
    QCOMPARE(widget.themeCells()[0], QRect(4, 25, 14, 14));
    QCOMPARE(widget.themeCells()[1], QRect(4, 43, 14, 14));
    QCOMPARE(widget.standardCells()[9], QRect(166, 141, 14, 14));
    // A font changed later takes effect on the next show.
    font.setPixelSize(font.pixelSize() * 2);
    widget.setFont(font);
    // The new font alone must not resize the panel; the old size holds until it is hidden and
    // shown again.
    QCOMPARE(widget.size(), QSize(184, 158));
    widget.hide();
    widget.show();
    QVERIFY(widget.width() > 184);
}

void tst_ThemeColorButtons::panelPixels()
{
    ColorWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QImage shot = widget.grab().toImage();
    // Equal sizes also show that one image pixel is one widget pixel, which the cell coordinates
    // used below depend on.
    QCOMPARE(shot.size(), widget.size());
    for (int k = 0; k < 60; ++k)
        QCOMPARE(pixel(shot, widget.themeCells()[k].center()), widget.themeColors()[k]);
    // Starts at 1 because cell 0 is transparent and has no single colour to compare.
    for (int i = 1; i < 10; ++i)
        QCOMPARE(pixel(shot, widget.standardCells()[i].center()), widget.standardColors()[i]);
    // The transparent cell is a checkerboard of 3-pixel squares.
    const QRect clear = widget.standardCells()[0];
    // The pattern starts at the cell's own corner: one square along either axis changes the
    // colour, and one along both changes it back.
    QCOMPARE(pixel(shot, clear.topLeft()), QColor(Qt::white));
    QCOMPARE(pixel(shot, clear.topLeft() + QPoint(3, 0)), kChecker);
    QCOMPARE(pixel(shot, clear.topLeft() + QPoint(3, 3)), QColor(Qt::white));
    QCOMPARE(pixel(shot, clear.topLeft() + QPoint(0, 3)), kChecker);
    // Outlines: around each base cell and each block of shades, in grey.
    const QRect base = widget.themeCells()[6];
    // The outline lies one pixel outside the cell, so the cell keeps its full area for the colour.
    QCOMPARE(pixel(shot, base.topLeft() - QPoint(1, 1)), kGrey);
    QCOMPARE(pixel(shot, base.bottomRight() + QPoint(1, 1)), kGrey);
    // The five shades of a column touch, so they share one outline around their union.
    const QRect shades = widget.themeCells()[7].united(widget.themeCells()[11]);
    QCOMPARE(pixel(shot, shades.topLeft() - QPoint(1, 1)), kGrey);
    QCOMPARE(pixel(shot, shades.bottomRight() + QPoint(1, 1)), kGrey);
    QCOMPARE(pixel(shot, QPoint(shades.left() - 1, shades.center().y())), kGrey);
    QCOMPARE(pixel(shot, clear.bottomRight() + QPoint(1, 1)), kGrey);
    // The areas' top lines; between cells the area shows the Base brush.
    const int x = widget.width() - 2;
    // Column width - 2 lies in the right margin, clear of the last cell and its outline: for the
    // 184-pixel panel that is 182, while the last cell ends at 179 and its outline at 180.
    QCOMPARE(pixel(shot, QPoint(x, widget.themeAreaRect().top())), kGrey);
    QCOMPARE(pixel(shot, QPoint(x, widget.themeAreaRect().bottom())), kGrey);
    QCOMPARE(pixel(shot, QPoint(x, widget.standardAreaRect().top())), kGrey);
    QCOMPARE(pixel(shot, QPoint(x, widget.themeCells()[0].center().y())), widget.palette().color(QPalette::Base));
    // Title bands carry the Window colour and their text in WindowText.
    const QRect title = widget.themeTitleRect();
    QCOMPARE(pixel(shot, QPoint(title.right() - 1, 1)), widget.palette().color(QPalette::Window));
    bool text = false;
    // Stops short of the title's last row, which is also the grey top line of the theme area and
    // would otherwise count as text.
    for (int y = title.top(); y < title.bottom() && !text; ++y) {
        for (int px = 0; px < title.width() / 2 && !text; ++px)
            text = pixel(shot, QPoint(px, y)) != widget.palette().color(QPalette::Window);
    }
    QVERIFY(text);
}

// The hover frame is two pixels thick and lies inside the cell, so offsets 0 and 1 from a corner
// are grey and offset 2 shows the cell's colour again.
void tst_ThemeColorButtons::hoverFrame()
{
    ColorWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    const QRect cell = widget.themeCells()[0]; // white: the grey frame shows on it
    moveTo(&widget, cell.center());
    QCOMPARE(widget.hoveredColor(), QColor(Qt::white));
    QCOMPARE(widget.hoverRect(), cell);
    QImage shot = widget.grab().toImage();
    QCOMPARE(pixel(shot, cell.topLeft()), kGrey);
    QCOMPARE(pixel(shot, cell.topLeft() + QPoint(1, 1)), kGrey);
    QCOMPARE(pixel(shot, cell.bottomRight()), kGrey);
    QCOMPARE(pixel(shot, cell.bottomRight() - QPoint(1, 1)), kGrey);
    QCOMPARE(pixel(shot, cell.topLeft() + QPoint(2, 2)), QColor(Qt::white));
    QCOMPARE(pixel(shot, cell.center()), QColor(Qt::white));

    moveTo(&widget, widget.standardCells()[4].center());
    QCOMPARE(widget.hoveredColor(), QColor(255, 255, 0));
    QCOMPARE(widget.hoverRect(), widget.standardCells()[4]);
    // A fresh grab is needed because the earlier image is a copy; it shows that the frame left the
    // first cell.
    shot = widget.grab().toImage();
    QCOMPARE(pixel(shot, cell.topLeft()), QColor(Qt::white));

    // Off every cell: no hovered colour and a null rectangle.
    moveTo(&widget, QPoint(1, 1));
    QVERIFY(!widget.hoveredColor().isValid());
    QCOMPARE(widget.hoverRect(), QRect(0, 0, 0, 0));
    // right() is left + width - 1, which gives -1 for an empty rectangle at the origin.
    QCOMPARE(widget.hoverRect().right(), -1);
}

// An empty list means that the release must emit nothing. The points include cell corners, which
// still belong to the cell, and the pixels just beside them, which do not.
void tst_ThemeColorButtons::release_data()
{
    QTest::addColumn<Where>("where");
    QTest::addColumn<QList<QColor>>("emitted");
    using W = const ColorWidget &;
    // The lambda is wrapped explicitly because the streamed value must have exactly the column's
    // type; a bare lambda has a type of its own. Cell 24 is the base of column 4.
    QTest::newRow("theme base") << std::function<QPoint(W)>([](W w) { return w.themeCells()[24].center(); })
                                << QList<QColor>{QColor(79, 129, 189)};
    // Cell 35 is the last shade of column 5, whose cells run from 30 to 35.
    QTest::newRow("theme shade corner")
        << std::function<QPoint(W)>([](W w) { return w.themeCells()[35].bottomRight(); })
        << QList<QColor>{QColor(99, 36, 35)};
    QTest::newRow("transparent standard")
        << std::function<QPoint(W)>([](W w) { return w.standardCells()[0].topLeft(); })
        << QList<QColor>{QColor(0, 0, 0, 0)};
    QTest::newRow("last standard") << std::function<QPoint(W)>([](W w) { return w.standardCells()[9].center(); })
                                   << QList<QColor>{QColor(112, 48, 160)};
    // One pixel below a base cell lies in the margin that separates it from its shades.
    QTest::newRow("gap under a base cell")
        << std::function<QPoint(W)>([](W w) { return w.themeCells()[0].bottomLeft() + QPoint(0, 1); })
        << QList<QColor>{};
    QTest::newRow("between columns")
        << std::function<QPoint(W)>([](W w) { return w.themeCells()[0].topRight() + QPoint(1, 0); })
        << QList<QColor>{};
    QTest::newRow("title band") << std::function<QPoint(W)>([](W w) { return w.standardTitleRect().center(); })
                                << QList<QColor>{};
}

void tst_ThemeColorButtons::release()
{
    QFETCH(Where, where);
    QFETCH(QList<QColor>, emitted);
    ColorWidget widget;
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    QSignalSpy spy(&widget, &ColorWidget::colorSelected);
    // Evaluated only after the panel is shown, since the cell rectangles depend on its layout.
    const QPoint at = where(widget);
    moveTo(&widget, at);
    QTest::mousePress(&widget, Qt::LeftButton, {}, at);
    QTest::mouseRelease(&widget, Qt::LeftButton, {}, at);
    QCOMPARE(colorsOf(spy), emitted);
    // Without a hit the selected colour stays invalid.
    QCOMPARE(widget.selectedColor(), emitted.isEmpty() ? QColor() : emitted.first());
    // Every release clears the hover frame.
    QVERIFY(!widget.hoveredColor().isValid());
    QVERIFY(widget.hoverRect().isNull());
}

// The menu is the button's child and the panel is the menu's child, so both are destroyed with the
// button.
void tst_ThemeColorButtons::toolButtonConstructed()
{
    QPixmap face(24, 24);
    face.fill(Qt::blue);
    ColorToolButton button(QIcon(face), QStringLiteral("Fill"));
    QCOMPARE(button.color(), QColor(Qt::black));
    QCOMPARE(button.popupMode(), QToolButton::MenuButtonPopup);
    QVERIFY(button.defaultAction());
    QCOMPARE(button.defaultAction()->text(), QStringLiteral("Fill"));
    QVERIFY(button.menu());
    QCOMPARE(button.menu()->parent(), &button);
    QCOMPARE(button.colorWidget()->parentWidget(), button.menu());
    QCOMPARE(button.moreColorsButton()->text(), QStringLiteral("More Colors..."));
    // This margin puts the panel at (1, 1) in the menu, the offset that menuPanel finds.
    QCOMPARE(button.menu()->layout()->contentsMargins(), QMargins(1, 1, 1, 1));
}

void tst_ThemeColorButtons::toolButtonBar_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("height");
    QTest::newRow("opaque orange") << QColor(255, 128, 0) << 32;
    QTest::newRow("half-transparent shows opaque") << QColor(0, 112, 192, 100) << 32;
    // Two heights, because the checker squares grow with the bar: they are 9 pixels wide at height
    // 48 and 3 at height 24.
    QTest::newRow("transparent, tall button") << QColor(0, 0, 0, 0) << 48;
    QTest::newRow("transparent, short button") << QColor(0, 0, 0, 0) << 24;
}

// The button draws its colour as a bar across the lower quarter of the icon of its default action.
// The blue face makes it visible where the bar ends.
void tst_ThemeColorButtons::toolButtonBar()
{
    QFETCH(QColor, color);
    QFETCH(int, height);
    QPixmap face(64, 64);
    face.fill(Qt::blue);
    ColorToolButton button(QIcon(face), QStringLiteral("Fill"));
    button.setFixedSize(height, height);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy spy(&button, &ColorToolButton::colorChanged);
    button.setColor(color);
    // Setting the colour from code is silent; colorChanged is left to the user's actions.
    QCOMPARE(spy.count(), 0);
    QCOMPARE(button.color(), color);

    const QImage icon = button.defaultAction()->icon().pixmap(QSize(height, height)).toImage();
    QCOMPARE(icon.size(), QSize(height, height));
    // For height 32, e = 8 and the bar runs from (1, 24) to (29, 30), so column 31 and row 31
    // still show the face.
    const int e = height / 4;
    const QRect bar(QPoint(1, height - e), QPoint(height - 3, height - 2));
    QCOMPARE(pixel(icon, bar.topLeft()), kGrey);
    QCOMPARE(pixel(icon, bar.bottomRight()), kGrey);
    QCOMPARE(pixel(icon, QPoint(bar.center().x(), bar.top())), kGrey);
    // Beside and above the bar the base icon shows.
    QCOMPARE(pixel(icon, QPoint(height - 1, height - 1)), QColor(Qt::blue));
    QCOMPARE(pixel(icon, QPoint(bar.center().x(), bar.top() - 1)), QColor(Qt::blue));
    const QRect inside = bar.adjusted(1, 1, -1, -1);
    // Alpha matters only when it is 0. Any other value is drawn opaque: (0, 112, 192, 100) appears
    // as (0, 112, 192), while color() keeps the 100.
    if (color.alpha() != 0) {
        QColor opaque = color;
        opaque.setAlpha(255);
        QCOMPARE(pixel(icon, inside.center()), opaque);
        QCOMPARE(pixel(icon, inside.topLeft()), opaque);
    } else {
        // White and grey squares alternate along the bar.
        const int side = inside.height();
        QCOMPARE(pixel(icon, inside.topLeft()), QColor(Qt::white));
        // The squares are as high as the bar's inside and form one row. At height 48 the inside
        // starts at x = 2 and is 9 high, so grey starts at 11 and white again at 20.
        QCOMPARE(pixel(icon, inside.topLeft() + QPoint(side, 0)), kChecker);
        QCOMPARE(pixel(icon, inside.topLeft() + QPoint(2 * side, 0)), QColor(Qt::white));
    }

    // The bar follows the button's height.
    button.setFixedSize(height + 16, height + 16);
    // Polls while events are processed, so the button has time to handle the resize.
    QTRY_COMPARE(button.defaultAction()->icon().pixmap(QSize(height + 16, height + 16)).toImage().size(),
                 QSize(height + 16, height + 16));
    const QImage bigger = button.defaultAction()->icon().pixmap(QSize(height + 16, height + 16)).toImage();
    // Row height + 14 is the last row of the new bar: growing from 32 to 48 puts it at 46.
    QCOMPARE(pixel(bigger, QPoint(1, height + 14)), kGrey);
}

using Drive = std::function<void(ColorToolButton &)>;
// Needed before Drive can be used as a column type.
Q_DECLARE_METATYPE(Drive)

void tst_ThemeColorButtons::toolButtonSignals_data()
{
    QTest::addColumn<Drive>("drive");
    QTest::addColumn<QList<QColor>>("emitted");
    QTest::addColumn<QColor>("after");

    // Opens the drop-down by pressing its arrow and runs the step in it.
    const auto inMenu = [](std::function<void(ColorToolButton &)> step) {
        // Rows run after this data function has returned, so step is captured by value.
        return Drive([step](ColorToolButton &b) {
            // Registered before the click, because opening the drop-down blocks until the menu is
            // closed again.
            whenShown(b.menu(), [&b, step]() { step(b); });
            // Three pixels from the right edge hits the arrow part; a click further left would
            // trigger the button's action instead.
            QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(b.width() - 3, b.height() / 2));
            // Should this check fail, it leaves only the lambda; the test goes on to its own
            // comparisons.
            QTRY_VERIFY(!b.menu()->isVisible());
        });
    };
    // Moves first, so that the cell is hovered before it is pressed, as with a real mouse.
    const auto clickCell = [](ColorWidget *w, const QPoint &at) {
        moveTo(w, at);
        QTest::mouseClick(w, Qt::LeftButton, {}, at);
    };

    // Cell 42 is the base of column 7.
    QTest::newRow("theme pick") << inMenu([clickCell](ColorToolButton &b) {
        clickCell(b.colorWidget(), b.colorWidget()->themeCells()[42].center());
    }) << QList<QColor>{QColor(128, 100, 162)} << QColor(128, 100, 162);
    QTest::newRow("transparent pick") << inMenu([clickCell](ColorToolButton &b) {
        clickCell(b.colorWidget(), b.colorWidget()->standardCells()[0].center());
    }) << QList<QColor>{QColor(0, 0, 0, 0)} << QColor(0, 0, 0, 0);
    QTest::newRow("release outside the cells")
        << inMenu([clickCell](ColorToolButton &b) {
               clickCell(b.colorWidget(), b.colorWidget()->themeTitleRect().center());
               QVERIFY(b.menu()->isVisible()); // nothing chosen: the drop-down stays
           })
        << QList<QColor>{} << QColor(Qt::black);
    QTest::newRow("escape closes quietly") << inMenu([](ColorToolButton &b) {
        QTest::keyClick(b.menu(), Qt::Key_Escape);
    }) << QList<QColor>{} << QColor(Qt::black);
    // A click on the face emits the current colour again although nothing has changed, so the user
    // can apply it to another object.
    QTest::newRow("face click re-applies") << Drive([](ColorToolButton &b) {
        QTest::mouseClick(&b, Qt::LeftButton, {}, QPoint(4, b.height() / 2));
    }) << QList<QColor>{QColor(Qt::black)} << QColor(Qt::black);
    QTest::newRow("space key re-applies") << Drive([](ColorToolButton &b) {
        b.setFocus();
        QTest::keyClick(&b, Qt::Key_Space);
    }) << QList<QColor>{QColor(Qt::black)} << QColor(Qt::black);
    // setColor adds no signal, and each trigger adds one, so the same colour appears twice.
    QTest::newRow("setColor then face click") << Drive([](ColorToolButton &b) {
        b.setColor(QColor(0, 176, 240));
        b.buttonTriggered();
        b.buttonTriggered();
    }) << QList<QColor>{QColor(0, 176, 240), QColor(0, 176, 240)} << QColor(0, 176, 240);
    // The hook must be in place before the click, because the click runs the dialog. The hook's
    // return value stands for the user's answer, and the alpha of 40 must survive.
    QTest::newRow("more colors accepted") << inMenu([](ColorToolButton &b) {
        SetHMIDialogHook([](QDialog &d) {
            static_cast<QColorDialog &>(d).setCurrentColor(QColor(10, 20, 30, 40));
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(b.moreColorsButton(), Qt::LeftButton);
    }) << QList<QColor>{QColor(10, 20, 30, 40)} << QColor(10, 20, 30, 40);
    // The colour set in the dialog must be dropped when the dialog is rejected.
    QTest::newRow("more colors cancelled") << inMenu([](ColorToolButton &b) {
        SetHMIDialogHook([](QDialog &d) {
            static_cast<QColorDialog &>(d).setCurrentColor(QColor(10, 20, 30));
            return int(QDialog::Rejected);
        });
        QTest::mouseClick(b.moreColorsButton(), Qt::LeftButton);
    }) << QList<QColor>{} << QColor(Qt::black);
}

// A single body serves all rows: the drive acts on the button, then the signals, the stored colour
// and the picture are compared.
void tst_ThemeColorButtons::toolButtonSignals()
{
    QFETCH(Drive, drive);
    QFETCH(QList<QColor>, emitted);
    QFETCH(QColor, after);
    QPixmap face(16, 16);
    face.fill(Qt::white);
    ColorToolButton button(QIcon(face), QStringLiteral("Line"));
    button.resize(48, 28);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy spy(&button, &ColorToolButton::colorChanged);
    drive(button);
    QCOMPARE(colorsOf(spy), emitted);
    QCOMPARE(button.color(), after);
    // What the button shows is the colour it holds.
    QColor shown = after;
    const QImage icon = button.defaultAction()->icon().pixmap(button.size()).toImage();
    const int h = button.height();
    // For the 28-pixel height this is (13, 22): the middle of a bar that spans x = 1 to 25, one
    // row below its top line at 21.
    const QPoint barMiddle((h - 2) / 2, h - h / 4 + 1);
    // A transparent colour is skipped, as its checkerboard has no single colour to compare.
    if (shown.alpha() != 0) {
        shown.setAlpha(255);
        QCOMPARE(pixel(icon, barMiddle), shown);
    }
}

void tst_ThemeColorButtons::dialogOptions()
{
    ColorToolButton button(QIcon(), QStringLiteral("Fill"));
    button.setColor(QColor(1, 2, 3, 4));
    bool alpha = false;
    QColor initial;
    // Records what the dialog was given and rejects it, so the button's colour stays as it was.
    // The captured locals live until the checks are done.
    SetHMIDialogHook([&](QDialog &d) {
        auto &dialog = static_cast<QColorDialog &>(d);
        alpha = dialog.testOption(QColorDialog::ShowAlphaChannel);
        initial = dialog.currentColor();
        return int(QDialog::Rejected);
    });
    button.runColorDialog();
    // Without the alpha option the dialog could not offer the transparency that the button's
    // colours carry.
    QVERIFY(alpha);
    QCOMPARE(initial, QColor(1, 2, 3, 4));
    // A button without a picture still draws its bar.
    button.setFixedSize(30, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    const QImage icon = button.defaultAction()->icon().pixmap(QSize(30, 30)).toImage();
    // 30 / 4 is 7 in integer division, so the bar's top-left corner is at (1, 23).
    QCOMPARE(pixel(icon, QPoint(1, 30 - 30 / 4)), kGrey);
}

// Collects a picture and the geometry while the menu is open and compares them after it has
// closed, so a failed check cannot leave the function with the menu still open.
void tst_ThemeColorButtons::menuPanel()
{
    ColorToolButton button(QIcon(), QStringLiteral("Fill"));
    button.resize(48, 28);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QImage shot;
    QRect panel;
    QRect more;
    QColor hovered;
    whenShown(button.menu(), [&]() {
        ColorWidget *w = button.colorWidget();
        moveTo(w, w->themeCells()[30].center());
        hovered = w->hoveredColor();
        // Gives the hover frame time to be painted before the grab.
        QTest::qWait(50);
        shot = button.menu()->grab().toImage();
        panel = w->geometry();
        more = button.moreColorsButton()->geometry();
    });
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(button.width() - 3, button.height() / 2));
    QTRY_VERIFY(!button.menu()->isVisible());
    // A null image would mean that the step never ran.
    QVERIFY(!shot.isNull());
    // The panel sits 1 pixel in, the "More Colors..." button below it.
    QCOMPARE(panel.topLeft(), QPoint(1, 1));
    QVERIFY(more.top() > panel.bottom());
    // The 2 stands for the menu's one-pixel margin on the left and right.
    QVERIFY(shot.width() >= panel.width() + 2);
    QVERIFY(shot.height() >= more.bottom() + 1);
    ColorWidget *w = button.colorWidget();
    QCOMPARE(hovered, QColor(192, 80, 77));
    // Cell rectangles are relative to the panel, so the panel's offset in the menu is added. Cell
    // 30 is hovered, but its two-pixel frame does not reach the centre.
    for (int k : {0, 13, 30, 59})
        QCOMPARE(pixel(shot, panel.topLeft() + w->themeCells()[k].center()), w->themeColors()[k]);
    QCOMPARE(pixel(shot, panel.topLeft() + w->themeCells()[30].topLeft()), kGrey); // the hover frame
    QCOMPARE(pixel(shot, panel.topLeft() + w->standardCells()[6].center()), QColor(0, 128, 0));
    QCOMPARE(pixel(shot, panel.topLeft() + w->standardCells()[0].topLeft()), QColor(Qt::white));
}

// The text is "#RRGGBB" in upper case, and alpha follows as two more digits only when it is not
// 255. So 128 gives "80" at the end of "#FF800080", and (1, 10, 15, 254) gives 01, 0A, 0F, FE.
void tst_ThemeColorButtons::pushButtonText_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("black") << QColor(0, 0, 0) << "#000000";
    QTest::newRow("transparent black") << QColor(0, 0, 0, 0) << "#00000000";
    QTest::newRow("orange") << QColor(255, 128, 0) << "#FF8000";
    QTest::newRow("half orange") << QColor(255, 128, 0, 128) << "#FF800080";
    QTest::newRow("small digits padded") << QColor(1, 10, 15, 254) << "#010A0FFE";
}

void tst_ThemeColorButtons::pushButtonText()
{
    QFETCH(QColor, color);
    QFETCH(QString, text);
    CGVColorPushButton button;
    QCOMPARE(button.color(), QColor(Qt::black));
    QCOMPARE(button.text(), QStringLiteral("#000000"));
    QSignalSpy spy(&button, &CGVColorPushButton::colorChanged);
    // Called directly, in place of a choice in the panel. Unlike the tool button's setColor, it
    // announces the colour.
    button.widgetColorChanged(color);
    QCOMPARE(button.text(), text);
    QCOMPARE(button.color(), color);
    QCOMPARE(colorsOf(spy), QList<QColor>{color});
}

void tst_ThemeColorButtons::pushButtonSwatch_data()
{
    QTest::addColumn<QColor>("color");
    QTest::newRow("opaque") << QColor(0, 176, 240);
    QTest::newRow("half-transparent shows opaque") << QColor(192, 0, 0, 60);
    QTest::newRow("transparent") << QColor(0, 0, 0, 0);
}

// The swatch is a 32-pixel icon with a one-pixel black frame from (0, 0) to (30, 30), which leaves
// 1 to 29 for the colour and row and column 31 empty.
void tst_ThemeColorButtons::pushButtonSwatch()
{
    QFETCH(QColor, color);
    CGVColorPushButton button;
    button.widgetColorChanged(color);
    const QImage icon = button.icon().pixmap(QSize(32, 32)).toImage();
    QCOMPARE(icon.size(), QSize(32, 32));
    const QColor black(Qt::black);
    QCOMPARE(pixel(icon, QPoint(0, 0)), black);
    QCOMPARE(pixel(icon, QPoint(30, 30)), black);
    QCOMPARE(pixel(icon, QPoint(30, 0)), black);
    QCOMPARE(pixel(icon, QPoint(0, 15)), black);
    if (color.alpha() != 0) {
        QColor opaque = color;
        opaque.setAlpha(255);
        QCOMPARE(pixel(icon, QPoint(15, 15)), opaque);
        QCOMPARE(pixel(icon, QPoint(1, 1)), opaque);
    } else {
        QCOMPARE(pixel(icon, QPoint(1, 1)), QColor(Qt::white));
        QCOMPARE(pixel(icon, QPoint(7, 1)), kChecker);
        QCOMPARE(pixel(icon, QPoint(7, 7)), QColor(Qt::white));
        // Equal offsets on both axes stay on the board's diagonal, which is white.
        QCOMPARE(pixel(icon, QPoint(29, 29)), QColor(Qt::white));
        // Reads the raw pixel, since pixel() would drop the alpha that is checked here.
        QCOMPARE(qAlpha(icon.pixel(31, 31)), 0);
    }
}

using PushDrive = std::function<void(CGVColorPushButton &)>;
// Needed before PushDrive can be used as a column type.
Q_DECLARE_METATYPE(PushDrive)

void tst_ThemeColorButtons::pushButtonDrive_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<PushDrive>("step");
    QTest::addColumn<QList<QColor>>("emitted");
    QTest::addColumn<QString>("text");
    // Numbers the cells in one range: 0 to 59 are theme cells and 60 to 69 standard cells, so 60
    // means standard cell 0, the transparent one.
    const auto pick = [](int cell) {
        return PushDrive([cell](CGVColorPushButton &b) {
            ColorWidget *w = b.colorWidget();
            const QPoint at = cell < 60 ? w->themeCells()[cell].center() : w->standardCells()[cell - 60].center();
            moveTo(w, at);
            QTest::mouseClick(w, Qt::LeftButton, {}, at);
        });
    };
    // 27 = 4 * 6 + 3, the third shade of column 4.
    QTest::newRow("click, theme shade") << false << pick(27) << QList<QColor>{QColor(149, 179, 215)} << "#95B3D7";
    QTest::newRow("space key, transparent") << true << pick(60) << QList<QColor>{QColor(0, 0, 0, 0)} << "#00000000";
    QTest::newRow("hover then release off the cells")
        << false << PushDrive([](CGVColorPushButton &b) {
               ColorWidget *w = b.colorWidget();
               moveTo(w, w->themeCells()[3].center());
               QCOMPARE(w->hoveredColor(), QColor(191, 191, 191));
               // The bottom-left corner lies in the panel's margin, so this move takes the hover
               // off cell 3 before the release.
               moveTo(w, QPoint(1, w->height() - 1));
               QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(1, w->height() - 1));
               QVERIFY(w->hoverRect().isNull());
           })
        << QList<QColor>{} << "#000000";
    QTest::newRow("more colors, alpha kept") << false << PushDrive([](CGVColorPushButton &b) {
        SetHMIDialogHook([](QDialog &d) {
            auto &dialog = static_cast<QColorDialog &>(d);
            // Rejecting makes the row fail through its missing signal if the dialog was opened
            // without the alpha option.
            if (!dialog.testOption(QColorDialog::ShowAlphaChannel))
                return int(QDialog::Rejected);
            dialog.setCurrentColor(QColor(255, 128, 0, 128));
            return int(QDialog::Accepted);
        });
        QTest::mouseClick(b.moreColorsButton(), Qt::LeftButton);
    }) << QList<QColor>{QColor(255, 128, 0, 128)} << "#FF800080";
}

// Opens the menu by click or by the space key, lets the row's step act in it, and then compares
// what was emitted with the button's text.
void tst_ThemeColorButtons::pushButtonDrive()
{
    QFETCH(bool, byKey);
    QFETCH(PushDrive, step);
    QFETCH(QList<QColor>, emitted);
    QFETCH(QString, text);
    CGVColorPushButton button;
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy spy(&button, &CGVColorPushButton::colorChanged);
    // Registered before the menu is opened, since opening it blocks until it closes.
    whenShown(button.menu(), [&button, step]() { step(button); });
    if (byKey) {
        button.setFocus();
        QTest::keyClick(&button, Qt::Key_Space);
    } else {
        QTest::mouseClick(&button, Qt::LeftButton);
    }
    QTRY_VERIFY(!button.menu()->isVisible());
    QCOMPARE(colorsOf(spy), emitted);
    QCOMPARE(button.text(), text);
    // The menu's picture: the panel above the "More Colors..." button.
    const QImage panel = button.colorWidget()->grab().toImage();
    // grab() renders the panel even though its menu is closed by now; cell 6 is the black base of
    // column 1.
    QCOMPARE(pixel(panel, button.colorWidget()->themeCells()[6].center()), QColor(0, 0, 0));
}

// The moc output has to follow the class, because it defines members of a class that no header
// declares.
QTEST_MAIN(tst_ThemeColorButtons)
#include "tst_themecolorbuttons.moc"
