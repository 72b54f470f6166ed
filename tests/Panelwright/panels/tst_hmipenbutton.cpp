/*
 * Drives a CHMIPenButton through its menu, its face and direct calls, and compares what it
 * announces and paints with fixed expectations. A style travels as an int in a menu entry's data:
 * choosing the entry makes it the button's default action and sends the choice out twice, once as
 * a QVariant and once as a Qt::PenStyle. Tests that count announcements attach a Spies object
 * after building the button, so construction is not counted. Each _data slot supplies the rows on
 * which Qt Test runs the slot of the same name.
 */
#include "Panelwright/panels/hmipenbutton.h"
#include "Panelwright/panels/colors/colorbutton.h"

#include <QtTest/QtTest>
#include <QtWidgets/QAction>
#include <QtWidgets/QMenu>

Q_DECLARE_METATYPE(Qt::PenStyle)

// The pen button as a user drives it: the six styles in its menu, the two
// announcements of a choice and the line its face shows.
class tst_HMIPenButton : public QObject
{
    Q_OBJECT

private slots:
    // QSignalSpy copies arguments through the meta-type system, so the type is registered before
    // any test builds a spy.
    void initTestCase() { qRegisterMetaType<Qt::PenStyle>(); }
    void constructed();
    void choices_data();
    void choices();
    void foreignData_data();
    void foreignData();
    void setPenStyleIsQuiet();
    void faceShowsLine_data();
    void faceShowsLine();
};

namespace {
// Both signals are called activated, the base class's with a QVariant and CHMIPenButton's with a
// Qt::PenStyle, so QOverload names the signature each spy listens to.
struct Spies
{
    QSignalSpy values;
    QSignalSpy styles;
    explicit Spies(CHMIPenButton &button)
        : values(&button, QOverload<const QVariant &>::of(&CHMISplitButton::activated))
        , styles(&button, QOverload<Qt::PenStyle>::of(&CHMIPenButton::activated))
    {
    }
};

// QImage comparison also looks at the pixel format; with both sides in one format, size and pixels
// decide.
QImage argb(const QPixmap &pixmap)
{
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}
}

void tst_HMIPenButton::constructed()
{
    CHMIPenButton button;
    const QList<QAction *> entries = button.menu()->actions();
    QStringList captions;
    QVariantList data;
    for (QAction *entry : entries) {
        captions << entry->text();
        data << entry->data();
    }
    QCOMPARE(captions, (QStringList{"None", "Solid", "Dashed", "Dotted", "Dash-Dot", "Dash-Dot-Dot"}));
    // These are the numeric values of Qt::PenStyle, NoPen at 0 to DashDotDotLine at 5. Position,
    // data and style agree, which the loop below relies on when it casts i to a style.
    QCOMPARE(data, (QVariantList{0, 1, 2, 3, 4, 5}));
    QCOMPARE(button.defaultAction(), entries[0]);
    QCOMPARE(button.menu()->defaultAction(), entries[0]);
    // Each icon is the style's line, twice the button's icon size.
    const QSize size = button.iconSize() * 2;
    for (int i = 0; i < entries.size(); ++i) {
        const QIcon icon = entries[i]->icon();
        // QIcon::pixmap() may hand back a smaller pixmap than asked for, so the size is checked
        // before the pixels.
        QVERIFY(icon.availableSizes().contains(size));
        QCOMPARE(argb(icon.pixmap(size)), argb(penLinePixmap(Qt::PenStyle(i), 2, size)));
    }
}

void tst_HMIPenButton::choices_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("style");
    QTest::newRow("None") << 0 << int(Qt::NoPen);
    QTest::newRow("Solid") << 1 << int(Qt::SolidLine);
    QTest::newRow("Dashed") << 2 << int(Qt::DashLine);
    QTest::newRow("Dotted") << 3 << int(Qt::DotLine);
    QTest::newRow("Dash-Dot") << 4 << int(Qt::DashDotLine);
    QTest::newRow("Dash-Dot-Dot") << 5 << int(Qt::DashDotDotLine);
}

void tst_HMIPenButton::choices()
{
    QFETCH(int, index);
    QFETCH(int, style);
    CHMIPenButton button;
    button.resize(60, 30);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    Spies spies(button);
    QMenu *menu = button.menu();
    // showMenu() does not return until the menu closes, so the click is queued first and runs
    // inside the menu's event loop.
    QTimer::singleShot(0, this, [&] {
        const QPoint at = menu->actionGeometry(menu->actions()[index]).center();
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at);
        if (menu->isVisible())
            menu->hide();
    });
    button.showMenu();
    QCOMPARE(button.defaultAction(), menu->actions()[index]);
    // The face repeats the choice with the same two announcements.
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(10, 15));
    // One announcement of each kind comes from the menu entry, the other from the click on the
    // face.
    QCOMPARE(spies.values.count(), 2);
    QCOMPARE(spies.styles.count(), 2);
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(spies.values.at(i).at(0), QVariant(index));
        QCOMPARE(spies.styles.at(i).at(0).value<Qt::PenStyle>(), Qt::PenStyle(style));
    }
}

void tst_HMIPenButton::foreignData_data()
{
    QTest::addColumn<QVariant>("data");
    QTest::addColumn<int>("style");
    // CustomDashLine is 6, one past the last style offered, so the typed signal falls back to
    // NoPen.
    QTest::newRow("custom dash value") << QVariant(int(Qt::CustomDashLine)) << int(Qt::NoPen);
    QTest::newRow("negative") << QVariant(-1) << int(Qt::NoPen);
    QTest::newRow("text") << QVariant(QStringLiteral("dash")) << int(Qt::NoPen);
    // QVariant converts this text to the int 3, which is DotLine.
    QTest::newRow("number as text") << QVariant(QStringLiteral("3")) << int(Qt::DotLine);
}

void tst_HMIPenButton::foreignData()
{
    QFETCH(QVariant, data);
    QFETCH(int, style);
    CHMIPenButton button;
    QAction *odd = button.addAction(QStringLiteral("Odd"), data);
    Spies spies(button);
    button.onAction(odd);
    QCOMPARE(button.defaultAction(), odd);
    QCOMPARE(spies.values.count(), 1);
    // The QVariant signal passes the data on unchanged, even where the typed signal falls back.
    QCOMPARE(spies.values.at(0).at(0), data);
    QCOMPARE(spies.styles.count(), 1);
    QCOMPARE(spies.styles.at(0).at(0).value<Qt::PenStyle>(), Qt::PenStyle(style));
    // No choice, no announcement.
    button.onAction(nullptr);
    QCOMPARE(spies.values.count(), 1);
    QCOMPARE(spies.styles.count(), 1);
}

void tst_HMIPenButton::setPenStyleIsQuiet()
{
    CHMIPenButton button;
    Spies spies(button);
    button.setPenStyle(Qt::DotLine);
    QCOMPARE(button.defaultAction()->text(), QStringLiteral("Dotted"));
    // No entry carries this style, so the call leaves the current entry in place.
    button.setPenStyle(Qt::CustomDashLine);
    QCOMPARE(button.defaultAction()->text(), QStringLiteral("Dotted"));
    // Entry 5 is Dash-Dot-Dot; while disabled it cannot become current, and Dotted stays again.
    button.menu()->actions()[5]->setEnabled(false);
    button.setPenStyle(Qt::DashDotDotLine);
    QCOMPARE(button.defaultAction()->text(), QStringLiteral("Dotted"));
    button.setPenStyle(Qt::NoPen);
    QCOMPARE(button.defaultAction()->text(), QStringLiteral("None"));
    QCOMPARE(spies.values.count(), 0);
    QCOMPARE(spies.styles.count(), 0);
}

void tst_HMIPenButton::faceShowsLine_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");
    // Share of the icon's columns that the line darkens, in percent.
    QTest::newRow("None: no line") << int(Qt::NoPen) << 0 << 0;
    QTest::newRow("Solid: unbroken") << int(Qt::SolidLine) << 95 << 105;
    QTest::newRow("Dashed: short gaps") << int(Qt::DashLine) << 80 << 93;
    QTest::newRow("Dotted: half gaps") << int(Qt::DotLine) << 55 << 76;
    QTest::newRow("Dash-Dot: broken") << int(Qt::DashDotLine) << 70 << 88;
    QTest::newRow("Dash-Dot-Dot: broken") << int(Qt::DashDotDotLine) << 70 << 88;
}

void tst_HMIPenButton::faceShowsLine()
{
    QFETCH(int, style);
    QFETCH(int, least);
    QFETCH(int, most);
    QWidget host;
    host.resize(120, 60);
    auto *button = new CHMIPenButton(&host);
    // At twice the default size the face shows the icon's own pixels.
    button->setIconSize(button->iconSize() * 2);
    button->setGeometry(10, 10, 80, 48);
    button->setPenStyle(Qt::PenStyle(style));
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    const QImage face = argb(button->grab());
    // Columns the line darkens, the frame and the drop-down mark left out.
    const int width = button->iconSize().width();
    // On a face 80 pixels wide x runs from 3 to 63. That stretch is not tied to the icon's width,
    // so a share above 100 is possible, and the solid row allows up to 105.
    int dark = 0;
    for (int x = 3; x < face.width() - 16; ++x) {
        bool hit = false;
        for (int y = 3; y < face.height() - 3; ++y)
            hit = hit || qGray(face.pixel(x, y)) < 110;
        // A column counts once however many of its pixels are dark, so the line's thickness does
        // not matter.
        dark += hit;
    }
    // Integer division rounds down: 30 dark columns over an icon 32 wide give 93, still inside the
    // Dashed bounds.
    const int share = dark * 100 / width;
    QVERIFY2(share >= least && share <= most, qPrintable(QString::number(share)));
}

QTEST_MAIN(tst_HMIPenButton)
#include "tst_hmipenbutton.moc"
