/*
 * Checks which name a colour set gives to a colour, how a colour combo box reacts to calls, a key
 * press and typed text, and which pixels a pen-line sample inks. Qt Test runs initTestCase before
 * the tests, and it fills m_reference from a Python process; the keyword tests and the 48-colour
 * palette test then only read that map. The remaining tests build their own widgets or sets.
 * Functions ending in _data supply the rows that the function of the same name fetches.
 */
#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/colors/colorcombobox.h"
#include "Panelwright/panels/colors/colorgrid.h"
#include "Panelwright/panels/colors/namedcolorset.h"
#include "tests/peerrequired.h"

#include <QtTest/QtTest>
#include <QtWidgets/QLineEdit>

// The colour sets' names against an independent table of the SVG colour
// keywords (python3-webcolors), the colour combo box driven by keys and the
// pen-line sample by pixels.
class tst_NamedColorSet : public QObject
{
    Q_OBJECT

    // keyword -> "#rrggbb" from webcolors; empty when it is not there.
    QMap<QString, QString> m_reference;

private slots:
    void initTestCase();
    void keywordsMatchReference();
    void namesFollowTheLaterKeyword();
    void palette48Names();
    void basic17();
    void addNamedColor();
    void comboFillsAndSelects();
    void comboTyped_data();
    void comboTyped();
    void comboListOnly();
    void penLine_data();
    void penLine();
};

// Pipes Qt's keyword list through webcolors, so the expected values do not come from Qt itself. A
// failure here keeps the tests from running, so none of them meets a half-filled map.
void tst_NamedColorSet::initTestCase()
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import sys, webcolors\n"
                                                       "for k in sys.stdin.read().split():\n"
                                                       "    try: print(k, webcolors.name_to_hex(k, spec='css3'))\n"
                                                       "    except ValueError: print(k, '-')\n")});
    QVERIFY(python.waitForStarted(20000));
    python.write(QColor::colorNames().join(QLatin1Char('\n')).toUtf8());
    // The script reads its input to the end; with the channel left open it would keep waiting and
    // waitForFinished would time out.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(60000));
    // A failed import ends Python with a non-zero code, and its error text goes into the message.
    GV_REQUIRE_PEER(python.exitCode() == 0,
                    QStringLiteral("python3-webcolors: ") + QString::fromLocal8Bit(python.readAllStandardError()),
                    "the named colours beside webcolors");
    for (const QByteArray &line : python.readAllStandardOutput().split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        // The output ends in a newline, so the last piece is empty and splits into a single word;
        // the size test drops it. A "-" answer is stored as an empty string.
        if (words.size() == 2)
            m_reference.insert(QString::fromLatin1(words[0]), words[1] == "-" ? QString() : QString::fromLatin1(words[1]));
    }
    // A keyword that got no answer would leave the map short.
    QCOMPARE(m_reference.size(), QColor::colorNames().size());
}

void tst_NamedColorSet::keywordsMatchReference()
{
    // Every keyword but "transparent" is a CSS colour with the same value.
    int unknown = 0;
    for (auto it = m_reference.cbegin(); it != m_reference.cend(); ++it) {
        if (it.value().isEmpty()) {
            QCOMPARE(it.key(), QStringLiteral("transparent"));
            ++unknown;
            continue;
        }
        // Both sides are lower-case "#rrggbb", so a plain text comparison is enough.
        QCOMPARE(QColor(it.key()).name(), it.value());
    }
    QCOMPARE(unknown, 1);
    // Qt's "transparent" takes black's RGB value.
    QCOMPARE(QColor(QStringLiteral("transparent")).rgb(), QColor(Qt::black).rgb());
    // One colour per keyword: values shared by two keywords are not merged.
    QCOMPARE(ColorGrid::svgColors()->size(), m_reference.size());
}

void tst_NamedColorSet::namesFollowTheLaterKeyword()
{
    // The reference rule: in the keyword list's order, a later keyword
    // renames a shared value; black's value is named "black" at the end.
    QMap<QString, QString> nameOf;
    // Plain assignment lets the later keyword win: "aqua" and then "cyan" both write "#00ffff",
    // which leaves "cyan". "transparent" has no reference value and counts as "#000000", so
    // black's name has to be put back after the loop.
    for (const QString &keyword : QColor::colorNames()) {
        const QString hex = m_reference.value(keyword).isEmpty() ? QStringLiteral("#000000") : m_reference.value(keyword);
        nameOf[hex] = keyword;
    }
    nameOf[QStringLiteral("#000000")] = QStringLiteral("black");
    const NamedColorSet &svg = NamedColorSet::svgNames();
    QCOMPARE(svg.width(), 0);
    QCOMPARE(svg.colors().size(), QColor::colorNames().size());
    int shared = 0;
    for (auto it = nameOf.cbegin(); it != nameOf.cend(); ++it)
        QCOMPARE(svg.colorName(QColor(it.key())), it.value());
    // Counts the keywords whose own value comes back under another name: one of aqua/cyan, one of
    // fuchsia/magenta, seven grey spellings and transparent make 10.
    for (const QString &keyword : QColor::colorNames())
        shared += svg.colorName(QColor(keyword)) != keyword;
    QVERIFY(shared >= 8); // aqua/cyan, fuchsia/magenta, the grey/gray pairs, transparent
    QCOMPARE(svg.colorName(QColor(QStringLiteral("cyan"))), nameOf.value(QStringLiteral("#00ffff")));
    // A value without a name comes back as its hex text.
    QCOMPARE(svg.colorName(QColor(0x12, 0x34, 0x56)), QStringLiteral("#123456"));
}

void tst_NamedColorSet::palette48Names()
{
    const NamedColorSet &palette = NamedColorSet::palette48();
    QCOMPARE(palette.width(), 12);
    QCOMPARE(palette.colors().size(), 48);
    QMap<QString, QString> nameOf;
    for (const QString &keyword : QColor::colorNames()) {
        // Here "transparent" is left out instead of being mapped to black.
        if (!m_reference.value(keyword).isEmpty())
            nameOf[m_reference.value(keyword)] = keyword;
    }
    nameOf[QStringLiteral("#000000")] = QStringLiteral("black");
    // The second argument of value() is the fallback: a palette colour without a keyword is
    // expected under its own hex text.
    for (const QColor &c : palette.colors())
        QCOMPARE(palette.colorName(c), nameOf.value(c.name(), c.name()));
    QCOMPARE(palette.colorName(QColor(QStringLiteral("#ff9"))), QStringLiteral("#ffff99"));
}

void tst_NamedColorSet::basic17()
{
    const NamedColorSet &basic = NamedColorSet::basic17();
    // With 5 cells in a row, 17 colours fill three rows and put two in a fourth.
    QCOMPARE(basic.width(), 5);
    QCOMPARE(basic.colors().size(), 17);
    QCOMPARE(basic.colors().first(), QColor(Qt::black));
    // This set brings its own names, with capitals and spaces, not the SVG keywords.
    QCOMPARE(basic.colorName(QColor(Qt::darkYellow)), QStringLiteral("Dark Yellow"));
    QCOMPARE(basic.colorName(QColor(Qt::lightGray)), QStringLiteral("Light Gray"));
}

void tst_NamedColorSet::addNamedColor()
{
    NamedColorSet set(3);
    set.addNamedColor(QColor(1, 2, 3), QStringLiteral("first"));
    // Both entries stay in the list, but a name is looked up without regard to alpha, so the
    // second name replaces the first.
    set.addNamedColor(QColor(1, 2, 3, 10), QStringLiteral("second")); // same RGB value
    QCOMPARE(set.colors().size(), 2);
    QCOMPARE(set.colorName(QColor(1, 2, 3)), QStringLiteral("second"));
    QCOMPARE(set.colorName(QColor(3, 2, 1)), QStringLiteral("#030201"));
    // A button with this set names and lays out its grid from it.
    ColorButton button;
    button.setColorSet(&set);
    auto *grid = button.findChild<ColorGrid *>();
    QCOMPARE(grid->widthInCells(), 3);
    // Compares addresses, not contents: the grid refers to the set's own list, so the set must
    // outlive its use by the button. Here it is declared before the button and destroyed after it.
    QCOMPARE(grid->colors(), &set.colors());
    button.setColor(QColor(1, 2, 3));
    QCOMPARE(button.text(), QStringLiteral("second"));
    QCOMPARE(button.toolTip(), QStringLiteral("second (#010203)"));
    button.setColorSet(&NamedColorSet::svgNames()); // width 0: automatic
    QVERIFY(grid->autoSize());
    QCOMPARE(grid->widthInCells(), 12); // int(sqrt(148))
}

void tst_NamedColorSet::comboFillsAndSelects()
{
    ColorComboBox combo;
    QCOMPARE(combo.count(), QColor::colorNames().size());
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(combo.itemText(0), QColor::colorNames().first());
    QCOMPARE(combo.currentColor(), QColor(QColor::colorNames().first()));
    QCOMPARE(combo.insertPolicy(), QComboBox::NoInsert);
    QVERIFY(!combo.duplicatesEnabled());
    // The item's icon: the colour with a black frame.
    const QImage icon = combo.itemIcon(combo.findText(QStringLiteral("red"))).pixmap(14, 14).toImage();
    QCOMPARE(QColor(icon.pixel(0, 0)), QColor(Qt::black));
    // The frame runs from 0 to 12 in the 14-pixel icon, so row and column 13 lie outside it and
    // keep the fill colour.
    QCOMPARE(QColor(icon.pixel(12, 5)), QColor(Qt::black));
    QCOMPARE(QColor(icon.pixel(6, 6)), QColor(Qt::red));
    QCOMPARE(QColor(icon.pixel(13, 13)), QColor(Qt::red));
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    // Created after the initial selection, so the counts below start with setColor.
    QSignalSpy changed(&combo, &ColorComboBox::currentColorChanged);
    combo.setColor(QColor(Qt::red));
    QCOMPARE(combo.currentText(), QStringLiteral("red"));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().first().value<QColor>(), QColor(Qt::red));
    QTest::keyClick(&combo, Qt::Key_Down);
    QCOMPARE(changed.count(), 2);
    // Reading the expected colour from the item's text avoids assuming which keyword follows
    // "red".
    QCOMPARE(changed.last().first().value<QColor>(), QColor(combo.itemText(combo.currentIndex())));
    QCOMPARE(combo.colorName(QColor(Qt::red)), QStringLiteral("red"));
    QCOMPARE(combo.colorName(QColor(1, 2, 3)), QStringLiteral("#010203"));
    // A colour list keeps the current colour where the list has it.
    combo.setColor(QColor(Qt::blue));
    combo.setColorList({QColor(Qt::green), QColor(Qt::blue)});
    QCOMPARE(combo.count(), 2);
    // Entries that come from a colour list are labelled by value, even where a keyword such as
    // "blue" exists.
    QCOMPARE(combo.currentText(), QStringLiteral("#0000ff"));
    QCOMPARE(combo.currentColor(), QColor(Qt::blue));
}

void tst_NamedColorSet::comboTyped_data()
{
    QTest::addColumn<bool>("listOnly");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QColor>("expected");
    // The number of currentColorChanged signals that the typed text causes.
    QTest::addColumn<int>("announced");
    // The combo box itself selects a typed item text first, then the typed
    // colour is announced once more.
    QTest::newRow("a colour of the list") << false << "#ff0000" << QColor(Qt::red) << 2;
    QTest::newRow("a colour off the list") << false << "#123456" << QColor(0x12, 0x34, 0x56) << 1;
    QTest::newRow("off the list, list only: the first") << true << "#123456" << QColor(Qt::green) << 2;
    QTest::newRow("not a colour: nothing") << false << "nocolour" << QColor(Qt::blue) << 0;
}

void tst_NamedColorSet::comboTyped()
{
    QFETCH(bool, listOnly);
    QFETCH(QString, typed);
    QFETCH(QColor, expected);
    QFETCH(int, announced);
    ColorComboBox combo;
    combo.setColorList({QColor(Qt::green), QColor(Qt::red), QColor(Qt::blue)});
    // Blue is the expected colour only in the row where nothing may happen, so an ignored entry
    // cannot pass for a handled one.
    combo.setColor(QColor(Qt::blue));
    combo.setAllowListColorsOnly(listOnly);
    combo.setEditable(true);
    // Doubled connections would raise the signal counts checked below.
    combo.setEditable(true); // no second set of connections
    combo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&combo));
    QSignalSpy changed(&combo, &ColorComboBox::currentColorChanged);
    // With the old text selected, the typed keys replace it instead of adding to it.
    combo.lineEdit()->selectAll();
    QTest::keyClicks(combo.lineEdit(), typed);
    // Emits the line edit's signal directly, without Return or a change of focus.
    QMetaObject::invokeMethod(combo.lineEdit(), "editingFinished");
    QCOMPARE(combo.currentColor(), expected);
    QCOMPARE(changed.count(), announced);
    // With no signal expected the spy is empty, and last() must not be called on it.
    if (announced)
        QCOMPARE(changed.last().first().value<QColor>(), expected);
    combo.setEditable(false);
    QVERIFY(!combo.lineEdit());
}

void tst_NamedColorSet::comboListOnly()
{
    ColorComboBox combo;
    combo.setColorList({QColor(Qt::green), QColor(Qt::red)});
    combo.setEditable(true);
    combo.setColor(QColor(1, 2, 3)); // off the list: deselected, its text shown
    QCOMPARE(combo.currentIndex(), -1);
    QCOMPARE(combo.currentText(), QStringLiteral("#010203"));
    QCOMPARE(combo.currentColor(), QColor(1, 2, 3));
    // Turning the restriction on also acts on the present state: the colour off the list gives way
    // to the first entry.
    combo.setAllowListColorsOnly(true);
    QCOMPARE(combo.currentIndex(), 0);
    combo.setColor(QColor(1, 2, 3));
    QCOMPARE(combo.currentIndex(), 0);
    QCOMPARE(combo.currentColor(), QColor(Qt::green));
}

void tst_NamedColorSet::penLine_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("size");
    QTest::newRow("solid 2") << int(Qt::SolidLine) << 2 << QSize(60, 16);
    QTest::newRow("dash 2") << int(Qt::DashLine) << 2 << QSize(60, 16);
    QTest::newRow("dot 1, odd height") << int(Qt::DotLine) << 1 << QSize(40, 11);
    QTest::newRow("no pen") << int(Qt::NoPen) << 2 << QSize(30, 10);
}

void tst_NamedColorSet::penLine()
{
    QFETCH(int, style);
    QFETCH(int, width);
    QFETCH(QSize, size);
    const QImage image = penLinePixmap(Qt::PenStyle(style), width, size).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(image.size(), size);
    // Height 16 gives row 8; height 11 gives row 5, which has five rows on either side.
    const int mid = size.height() / 2;
    // Black on the line's rows only, transparent everywhere else.
    QVector<int> inked(size.height());
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            // Partly transparent pixels count as ink too, but their colour must still be pure
            // black.
            QCOMPARE(qRgb(qRed(p), qGreen(p), qBlue(p)), qRgb(0, 0, 0));
            ++inked[y];
        }
    }
    for (int y = 0; y < size.height(); ++y) {
        // Leaves a tolerance of the pen width on each side: for width 2 and height 16, ink may
        // appear on rows 6 to 10 only.
        if (style == Qt::NoPen || qAbs(y - mid) > width)
            QCOMPARE(inked[y], 0);
    }
    if (style == Qt::NoPen)
        return;
    QVERIFY(inked[mid] > 0);
    // A solid line must reach both edges. In a 60-pixel sample a dashed one may ink at most 55
    // pixels of the middle row.
    if (style == Qt::SolidLine)
        QCOMPARE(inked[mid], size.width());
    else
        QVERIFY(inked[mid] < size.width() - 4); // broken by gaps
}

// Supplies main() with the application object that widgets need. The moc output is included
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(tst_NamedColorSet)
#include "tst_namedcolorset.moc"
