/*
 * Exercises the picker from the outside by locating the buttons inside its menu, checking how they
 * are laid out, clicking them and reading pixels from the static samples. Buttons are recognised
 * by exact size, so the two lookup helpers carry every test that touches the menu. Each cell's
 * number comes from its default action's data, which links grid position, click target and emitted
 * value. The click test queues its work before opening the menu, because opening it blocks.
 */
#include "Panelwright/panels/cgvfillstylecombox.h"

#include <QtTest/QtTest>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QMenu>

// The fill-style picker as a user drives it: the "None" button and the board
// of 48 styles in its drop-down, and the samples the board shows.
class tst_FillStyleCombox : public QObject
{
    Q_OBJECT

private slots:
    void board();
    // QtTest calls pick() once for each row added here.
    void pick_data();
    void pick();
    void samples();
};

namespace {

// Callers identify a cell by its action's data, not by its index in this list.
QList<QToolButton *> swatches(CGVFillStyleCombox &picker)
{
    QList<QToolButton *> out;
    for (QToolButton *b : picker.menu()->findChildren<QToolButton *>()) {
        if (b->size() == QSize(32, 32))
            out << b;
    }
    return out;
}

// Null when no button is exactly 256 by 20; board() checks for that before using the result.
QToolButton *noneButton(CGVFillStyleCombox &picker)
{
    for (QToolButton *b : picker.menu()->findChildren<QToolButton *>()) {
        if (b->size() == QSize(256, 20))
            return b;
    }
    return nullptr;
}

// Includes alpha: qRgb() yields alpha 255, so comparing with it also demands an opaque pixel.
QRgb at(const QPixmap &p, int x, int y)
{
    return p.toImage().convertToFormat(QImage::Format_ARGB32).pixel(x, y);
}

} // namespace

void tst_FillStyleCombox::board()
{
    CGVFillStyleCombox picker;
    QCOMPARE(picker.popupMode(), QToolButton::MenuButtonPopup);
    QVERIFY(picker.autoFillBackground());
    // The board consists of widgets inside the menu, so the menu's own action list stays empty.
    QVERIFY(picker.menu()->actions().isEmpty());
    QToolButton *none = noneButton(picker);
    QVERIFY(none);
    QCOMPARE(none->text(), QStringLiteral("None"));
    const QList<QToolButton *> cells = swatches(picker);
    QCOMPARE(cells.size(), 48);
    auto *grid = qobject_cast<QGridLayout *>(cells.first()->parentWidget()->layout());
    QVERIFY(grid);
    QCOMPARE(grid->rowCount(), 6);
    QCOMPARE(grid->columnCount(), 8);
    QCOMPARE(grid->spacing(), 2);
    for (QToolButton *cell : cells) {
        QVERIFY(cell->autoRaise());
        QCOMPARE(cell->toolTip(), QStringLiteral("white"));
        int r, c, rs, cs;
        grid->getItemPosition(grid->indexOf(cell), &r, &c, &rs, &cs);
        // Numbers run row by row: the cell in row 2, column 3 must carry 2 * 8 + 3 = 19, and the
        // last one 5 * 8 + 7 = 47.
        QCOMPARE(cell->defaultAction()->data().toInt(), r * 8 + c);
    }
}

void tst_FillStyleCombox::pick_data()
{
    QTest::addColumn<int>("style");
    // No cell carries -1, so the click stays on the "None" button and qMax(-1, 0) gives the
    // expected 0.
    QTest::newRow("None gives 0") << -1;
    QTest::newRow("solid") << 1;
    QTest::newRow("hatch") << 12;
    QTest::newRow("last") << 47;
}

void tst_FillStyleCombox::pick()
{
    QFETCH(int, style);
    CGVFillStyleCombox picker;
    picker.resize(60, 30);
    picker.show();
    QVERIFY(QTest::qWaitForWindowExposed(&picker));
    QSignalSpy picked(&picker, &CGVFillStyleCombox::SelectedItemChanged);
    bool shown = false;
    // showMenu() returns only after the menu closes, so the click has to be queued first and runs
    // inside the menu's event loop. The captured locals outlive it for the same reason.
    QTimer::singleShot(0, this, [&] {
        shown = picker.menu()->isVisible();
        QToolButton *target = noneButton(picker);
        if (style >= 0) {
            for (QToolButton *cell : swatches(picker)) {
                if (cell->defaultAction()->data().toInt() == style)
                    target = cell;
            }
        }
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
        // Without this, a click that left the menu open would keep showMenu() from returning and
        // hang the test.
        if (picker.menu()->isVisible())
            picker.menu()->close();
    });
    picker.showMenu();
    QVERIFY(shown);
    QVERIFY(!picker.menu()->isVisible());
    QCOMPARE(picked.count(), 1);
    QCOMPARE(picked.first().first().toInt(), qMax(style, 0));
}

void tst_FillStyleCombox::samples()
{
    QCOMPARE(qAlpha(at(CGVFillStyleCombox::FillStyleSample(0), 16, 16)), 0);
    QCOMPARE(at(CGVFillStyleCombox::FillStyleSample(1), 0, 0), qRgb(255, 0, 0));
    QCOMPARE(at(CGVFillStyleCombox::FillStyleSample(1), 31, 31), qRgb(255, 0, 0));
    QCOMPARE(at(CGVFillStyleCombox::FillStyleSample(2), 16, 16), qRgb(0, 0, 255));
    // A number beyond the 48 styles gives the red of style 1 at the centre.
    QCOMPARE(at(CGVFillStyleCombox::FillStyleSample(99), 16, 16), qRgb(255, 0, 0));
    QCOMPARE(CGVFillStyleCombox::FillStyleSample(9).toImage(), CGVFillStyleCombox::FillStyleSample(10).toImage());
    // Horizontal lines: some rows red, others clear.
    const QImage hor = CGVFillStyleCombox::FillStyleSample(9).toImage().convertToFormat(QImage::Format_ARGB32);
    int redRows = 0;
    // Each comparison adds 0 or 1, so this counts red rows down column 5; 3 to 15 of the 32 may be
    // red.
    for (int y = 0; y < 32; ++y)
        redRows += hor.pixel(5, y) == qRgb(255, 0, 0);
    QVERIFY(redRows > 2 && redRows < 16);
    // Style 16: blue at the top, red at the bottom.
    const QPixmap vertical = CGVFillStyleCombox::FillStyleSample(16);
    // Thresholds rather than exact colours, since a gradient's edge pixels need not hit its end
    // colours exactly.
    QVERIFY(qBlue(at(vertical, 16, 0)) > 240 && qRed(at(vertical, 16, 0)) < 16);
    QVERIFY(qRed(at(vertical, 16, 31)) > 240 && qBlue(at(vertical, 16, 31)) < 16);
    // Style 30: red centre, black rim.
    const QPixmap radial = CGVFillStyleCombox::FillStyleSample(30);
    QVERIFY(qRed(at(radial, 15, 15)) > 200 && qBlue(at(radial, 15, 15)) < 60);
    QVERIFY(qRed(at(radial, 0, 0)) < 16 && qBlue(at(radial, 0, 0)) < 16);
}

QTEST_MAIN(tst_FillStyleCombox)
#include "tst_fillstylecombox.moc"
