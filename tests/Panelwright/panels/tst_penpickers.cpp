/*
 * Tests three pickers that share the PenPickerCombo base, and the sample widgets that draw their
 * entries. The combo tests set a value list, pick or set values and check that a user's pick emits
 * SelectedItemChanged while a setter does not. The drawing tests give a sample a size, a flag and
 * a value through paint(), then probe the grabbed image at fixed points with black() and
 * blackCount(). Those points depend on the sizes passed in, so a size and its coordinates have to
 * change together.
 */
#include "Panelwright/panels/qarrowstylecombox.h"
#include "Panelwright/panels/qpencombobox.h"
#include "Panelwright/panels/qpenstylecombox.h"

#include <QtTest/QtTest>
#include <QtWidgets/QListWidget>

// The line-width, line-style and arrow-style pickers: offered values, a
// click on an entry, values shown without a signal, and the samples drawn.
namespace {

// Black pixels of a sample painted at the given size.
QImage paint(PenSampleLabel &sample, int value, int flag, QSize size)
{
    sample.resize(size);
    // SetSample() takes the flag first, the reverse of this helper's order. Both are ints, so a
    // swap would compile.
    sample.SetSample(flag, value);
    return sample.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

bool black(const QImage &image, int x, int y)
{
    // A point outside the image reads as not black, so probes near an edge need no check of their
    // own. Grey values of 64 and above are left out, which drops light antialiased pixels.
    return x >= 0 && y >= 0 && x < image.width() && y < image.height() && qGray(image.pixel(x, y)) < 64;
}

int blackCount(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += black(image, x, y);
    }
    return n;
}

} // namespace

class tst_PenPickers : public QObject
{
    Q_OBJECT

private slots:
    void clickPicksEntry_data();
    void clickPicksEntry();
    void setterShowsWithoutSignal();
    void emptyListOffersNothing();
    void arrowPoints();
    void arrowSamples_data();
    void arrowSamples();
    void styleSamples();
    void widthSamples();
};

void tst_PenPickers::clickPicksEntry_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("width") << 0;
    QTest::newRow("style") << 1;
    QTest::newRow("arrow") << 2;
}

void tst_PenPickers::clickPicksEntry()
{
    QFETCH(int, kind);
    QWidget window;
    // The casts give the branches of the conditional one common type; three unrelated subclass
    // pointers would not compile.
    PenPickerCombo *combo = kind == 0 ? static_cast<PenPickerCombo *>(new QPenCombobox(&window))
                          : kind == 1 ? static_cast<PenPickerCombo *>(new QPenStyleCombox(&window))
                                      : new QArrowStyleCombox(&window);
    combo->setGeometry(10, 10, 150, 24);
    // The value 2 stands at rows 1 and 2, so a picker that reported rows would be found out.
    combo->SetValueList({4, 2, 2, 6});
    // The list does not contain 1; the picker shows it all the same, and no entry starts out as
    // the current one.
    combo->SetValue(1);
    QCOMPARE(combo->ValueList(), QList<int>({4, 2, 2, 6}));
    QCOMPARE(combo->ListWidget()->count(), 4);
    QCOMPARE(combo->Value(), 1);
    window.resize(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy picked(combo, &PenPickerCombo::SelectedItemChanged);
    for (int row : {0, 2, 1}) {
        combo->showPopup();
        // The popup may appear only after events are processed, so the test waits for it before
        // clicking.
        QTRY_VERIFY(combo->view()->isVisible());
        QWidget *entry = combo->ListWidget()->itemWidget(combo->ListWidget()->item(row));
        QVERIFY(entry);
        QTest::mouseClick(entry, Qt::LeftButton, Qt::NoModifier, entry->rect().center());
        // The pick itself closes the popup, and it has to be gone before the next round opens it
        // again.
        QTRY_VERIFY(!combo->view()->isVisible());
    }
    // The value, not the row: both entries of 2 give 2; the current one again too.
    QCOMPARE(picked.count(), 3);
    QCOMPARE(picked[0].first().toInt(), 4);
    QCOMPARE(picked[1].first().toInt(), 2);
    QCOMPARE(picked[2].first().toInt(), 2);
    QCOMPARE(combo->Value(), 2);
    QCOMPARE(combo->DisplayWidget()->NumberLabel()->text(), QStringLiteral("2 )"));
    // Pressing the shown entry itself changes nothing.
    QTest::mouseClick(combo->DisplayWidget(), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    QCOMPARE(picked.count(), 3);
}

void tst_PenPickers::setterShowsWithoutSignal()
{
    QPenCombobox widths;
    QList<int> range;
    for (int i = 0; i < 30; ++i)
        range << i;
    widths.SetWidthList(range);
    QSignalSpy picked(&widths, &QPenCombobox::SelectedItemChanged);
    // The list ends at 29, yet 40 is kept, labelled and passed to the sample: a setter is not
    // bound to the offered values.
    widths.SetPenWidth(40);
    QCOMPARE(widths.GetPenWidth(), 40);
    QCOMPARE(widths.DisplayWidget()->NumberLabel()->text(), QStringLiteral("40 )"));
    QCOMPARE(widths.DisplayWidget()->Sample()->Value(), 40);
    QCOMPARE(picked.count(), 0);
    QVERIFY(widths.DisplayWidget()->isReadOnly());
    QCOMPARE(widths.contextMenuPolicy(), Qt::NoContextMenu);
    QCOMPARE(widths.ListWidget()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QArrowStyleCombox arrows;
    arrows.SetArrowStyle(7);
    QCOMPARE(arrows.GetArrowStyle(), 7);
    QPenStyleCombox styles;
    styles.SetStyleList({0, 1, 2});
    // A new list replaces the old one, leaving one entry and not four.
    styles.SetStyleList({5});
    QCOMPARE(styles.ListWidget()->count(), 1);
    QCOMPARE(styles.GetStyleList(), QList<int>({5}));
}

void tst_PenPickers::emptyListOffersNothing()
{
    // No list is set, and the picker brings no default entries of its own.
    QPenStyleCombox styles;
    QCOMPARE(styles.ListWidget()->count(), 0);
    QCOMPARE(styles.count(), 0);
}

void tst_PenPickers::arrowPoints()
{
    const int y = 10;
    // The first argument is the tip, the second a point the shaft runs towards. The result is tip,
    // barb, notch, barb: barbs 16 along the shaft and 5 to either side, the notch 8 along it.
    const auto start = QArrowStyleEditor::CalcArrowPoints(QPoint(0, y), QPoint(100, y));
    QCOMPARE(start[0], QPoint(0, y));
    QCOMPARE(start[1], QPoint(16, y - 5));
    QCOMPARE(start[2], QPoint(8, y));
    QCOMPARE(start[3], QPoint(16, y + 5));
    const auto end = QArrowStyleEditor::CalcArrowPoints(QPoint(100, y), QPoint(0, y));
    // With the direction reversed, 100 - 16 gives 84 and the barbs change sides, so the order
    // around the head stays the same.
    QCOMPARE(end[1], QPoint(84, y + 5));
    QCOMPARE(end[2], QPoint(92, y));
    QCOMPARE(end[3], QPoint(84, y - 5));
    // A head pointing down: notch and barbs lie above the tip.
    const auto down = QArrowStyleEditor::CalcArrowPoints(QPoint(0, 0), QPoint(0, -100));
    QCOMPARE(down[2], QPoint(0, -8));
    QCOMPARE(down[1], QPoint(-5, -16));
    QCOMPARE(down[3], QPoint(5, -16));
}

void tst_PenPickers::arrowSamples_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("shaft");
    QTest::addColumn<bool>("headAtStart");
    QTest::addColumn<bool>("headAtEnd");
    QTest::addColumn<bool>("filled");
    QTest::newRow("bare shaft") << 0 << true << false << false << false;
    QTest::newRow("open at start") << 1 << true << true << false << false;
    QTest::newRow("open at end") << 2 << true << false << true << false;
    QTest::newRow("notched both") << 6 << true << true << true << true;
    QTest::newRow("triangle at end") << 8 << true << false << true << true;
    QTest::newRow("nothing") << 10 << false << false << false << false;
}

void tst_PenPickers::arrowSamples()
{
    QFETCH(int, value);
    QFETCH(bool, shaft);
    QFETCH(bool, headAtStart);
    QFETCH(bool, headAtEnd);
    QFETCH(bool, filled);
    QArrowStyleEditor sample;
    const QImage image = paint(sample, value, 0, QSize(110, 20));
    const int y = 10;
    QCOMPARE(black(image, 50, y), shaft);
    // The upper barb of each head, off the shaft's row.
    auto barb = [&](int x) { return black(image, x, y - 5) || black(image, x, y - 4) || black(image, x, y - 3); };
    // For tips at 0 and 100, both probes lie 12 from a tip. An edge from the tip to a barb at (16,
    // 5) is 5 * 12 / 16 = 3.75 off the shaft there, which the three probed rows cover.
    QCOMPARE(barb(12), headAtStart);
    QCOMPARE(barb(88), headAtEnd);
    // Inside a filled head, off the shaft.
    if (headAtEnd)
        QCOMPARE(black(image, 90, y - 2), filled);
    // The shaft and barb probes touch a few pixels; this makes sure the rest of the image is blank
    // too.
    if (!shaft)
        QCOMPARE(blackCount(image), 0);
}

void tst_PenPickers::styleSamples()
{
    QPenStyleEditor sample;
    QCOMPARE(blackCount(paint(sample, 0, 0, QSize(70, 12))), 0);
    const QImage solid = paint(sample, 1, 0, QSize(70, 12));
    // Two on and two off over the 63 columns scanned gives 15 full periods with 30 dark columns,
    // plus 2 more, so 32; the bounds 28 and 36 leave 4 either way.
    const QImage dashed = paint(sample, 6, 0, QSize(70, 12));
    int solidRun = 0, dashedRun = 0;
    for (int x = 0; x <= 62; ++x) {
        solidRun += black(solid, x, 6);
        dashedRun += black(dashed, x, 6);
    }
    QCOMPARE(solidRun, 63);
    // Two on, two off.
    QVERIFY(dashedRun >= 28 && dashedRun <= 36);
    // The pattern has to start with a dash at x 0, which the count alone would not show.
    QVERIFY(black(dashed, 0, 6) && black(dashed, 1, 6) && !black(dashed, 2, 6) && !black(dashed, 3, 6));
}

void tst_PenPickers::widthSamples()
{
    QPenCssEditor sample;
    const QImage thick = paint(sample, 8, 1, QSize(60, 20));
    int column = 0;
    for (int y = 0; y < thick.height(); ++y)
        column += black(thick, 20, y);
    // With flag 1 the value is the line's thickness, so a column crossing the line holds 8 black
    // pixels.
    QCOMPARE(column, 8);
    QVERIFY(!black(thick, 50, 10));
    // Flag 0: a single dot at x 22.
    const QImage dot = paint(sample, 1, 0, QSize(60, 20));
    // The count rules out any other mark, and the next check fixes where the dot is.
    QCOMPARE(blackCount(dot), 1);
    QVERIFY(black(dot, 22, 10));
}

QTEST_MAIN(tst_PenPickers)
#include "tst_penpickers.moc"
