/*
 * Checks that the button keeps two fonts apart: currentFont() is the one chosen and sent out,
 * font() is a copy for the caption whose size is capped at 20 points. The early tests set fonts
 * directly and look at the tooltip, the caption font and the drawn pixels; the later ones click
 * and type. Opening the drop-down blocks in the menu's own event loop, so the user's answer is
 * queued with a zero timer first and runs from inside that loop. A spy on activated() shows which
 * actions send the font and that setCurrentFont() does not.
 */
#include "Panelwright/panels/hmifontbutton.h"

#include <QtTest/QtTest>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFontDialog>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QWidgetAction>

// The font button as a user drives it: its face, its tooltip, a click that
// sends the font again and the font dialog in its drop-down.
class tst_HMIFontButton : public QObject
{
    Q_OBJECT

private slots:
    void constructed();
    void describe_data();
    void describe();
    void shownFont_data();
    void shownFont();
    void captionCappedInPixels();
    void faceResends();
    void dialogChoice_data();
    void dialogChoice();
};

namespace {
// The dialog is the default widget of the menu's first action. An empty menu or an action of
// another type gives null, but the button must have a menu.
QFontDialog *dialogOf(CHMIFontButton &button)
{
    auto *entry = qobject_cast<QWidgetAction *>(button.menu()->actions().value(0));
    return entry ? qobject_cast<QFontDialog *>(entry->defaultWidget()) : nullptr;
}

// The weight uses Qt 5's scale from 0 to 99, where Normal is 50 and Bold is 75.
QFont font(int points, int weight = QFont::Normal, bool italic = false, bool underline = false)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(points);
    f.setWeight(weight);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

// Height of the dark caption on the grabbed face.
int inkHeight(QWidget &widget)
{
    // grab() renders the widget into a pixmap, and the fixed 32 bit format gives the pixel reads
    // below the same layout on every platform.
    const QImage image = widget.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // Rows are scanned downwards: the first dark one sets top, and each later one moves bottom.
    // With dark rows 30 to 44 the height is 44 - 30 + 1 = 15; with none it is 0.
    int top = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width() - 16; ++x) // the drop-down arrow stays out
            if (qGray(image.pixel(x, y)) < 100) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    return top < 0 ? 0 : bottom - top + 1;
}
}

void tst_HMIFontButton::constructed()
{
    CHMIFontButton button;
    QCOMPARE(button.text(), QStringLiteral("Aa"));
    QCOMPARE(button.toolButtonStyle(), Qt::ToolButtonTextOnly);
    QCOMPARE(button.popupMode(), QToolButton::MenuButtonPopup);
    QCOMPARE(button.menu()->actions().size(), 1);
    QFontDialog *dialog = dialogOf(button);
    QVERIFY(dialog);
    QVERIFY(!dialog->isSizeGripEnabled());
    // A native dialog would not be made of widgets, so it could neither sit in the menu nor be
    // searched for its fields by dialogChoice().
    QVERIFY(dialog->testOption(QFontDialog::DontUseNativeDialog));
    QCOMPARE(button.currentFont(), QFont());
    QCOMPARE(button.toolTip(), describeFont(QFont()));
}

void tst_HMIFontButton::describe_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("text");
    QTest::newRow("bold underlined") << font(10, QFont::Bold, false, true) << "Arial,10pt,Bold,Underline";
    QTest::newRow("plain") << font(12) << "Arial,12pt";
    QTest::newRow("all marks") << font(12, QFont::Bold, true, true) << "Arial,12pt,Bold,Italic,Underline";
    // Medium is 57 in Qt 5, and a font counts as bold only above that, so 57 and 58 are the two
    // sides of the limit.
    QTest::newRow("weight 57 is not bold") << font(12, 57) << "Arial,12pt";
    QTest::newRow("weight 58 is bold") << font(12, 58) << "Arial,12pt,Bold";
    QTest::newRow("demi bold") << font(12, QFont::DemiBold) << "Arial,12pt,Bold";
    QTest::newRow("italic") << font(9, QFont::Normal, true) << "Arial,9pt,Italic";
    // The description gives the real size, although the caption is drawn at no more than 20
    // points.
    QTest::newRow("large keeps its size") << font(24) << "Arial,24pt";
    QFont half = font(10);
    half.setPointSizeF(10.5);
    QTest::newRow("half point") << half << "Arial,10.5pt";
    QFont oblique = font(11);
    // QFont::italic() is true for any style other than normal, oblique included.
    oblique.setStyle(QFont::StyleOblique);
    QTest::newRow("oblique reads italic") << oblique << "Arial,11pt,Italic";
    QFont pixels = font(10);
    // Setting a pixel size clears the point size, so the text has to switch its unit to px.
    pixels.setPixelSize(14);
    QTest::newRow("pixel size") << pixels << "Arial,14px";
    QFont family(QStringLiteral("DejaVu Sans Mono"));
    family.setPointSize(8);
    QTest::newRow("family with spaces") << family << "DejaVu Sans Mono,8pt";
}

void tst_HMIFontButton::describe()
{
    // This local variable hides the helper font() for the rest of the function.
    QFETCH(QFont, font);
    QFETCH(QString, text);
    QCOMPARE(describeFont(font), text);
    CHMIFontButton button;
    button.setCurrentFont(font);
    QCOMPARE(button.toolTip(), text);
}

void tst_HMIFontButton::shownFont_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<qreal>("points");
    // A font carries its size in one unit, and the other reads as -1; each row therefore gives
    // both values.
    QTest::addColumn<int>("pixels");
    QFont px30 = font(10, QFont::Bold);
    px30.setPixelSize(30);
    QFont px20 = font(10);
    px20.setPixelSize(20);
    QTest::newRow("24pt shown at 20pt") << font(24, QFont::Bold) << qreal(20) << -1;
    QTest::newRow("20pt unchanged") << font(20) << qreal(20) << -1;
    QTest::newRow("12pt unchanged") << font(12) << qreal(12) << -1;
    // Capping changes the unit as well: the 30 pixel font is shown with 20 points and no pixel
    // size.
    QTest::newRow("30px shown at 20pt") << px30 << qreal(20) << -1;
    QTest::newRow("20px unchanged") << px20 << qreal(-1) << 20;
}

void tst_HMIFontButton::shownFont()
{
    QFETCH(QFont, font);
    QFETCH(qreal, points);
    QFETCH(int, pixels);
    CHMIFontButton button;
    QSignalSpy activated(&button, &CHMIFontButton::activated);
    button.setCurrentFont(font);
    // The chosen font is kept as given, whatever happens to the caption.
    QCOMPARE(button.currentFont(), font);
    QCOMPARE(button.font().pointSizeF(), points);
    QCOMPARE(button.font().pixelSize(), pixels);
    // The copy keeps everything but the size.
    QCOMPARE(button.font().weight(), font.weight());
    QCOMPARE(button.font().family(), font.family());
    QCOMPARE(activated.count(), 0);
}

void tst_HMIFontButton::captionCappedInPixels()
{
    CHMIFontButton button;
    // Fixed and roomy, so that the button's own height does not cut the caption and pass for the
    // cap.
    button.setFixedSize(140, 80);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    button.setCurrentFont(font(12));
    const int small = inkHeight(button);
    button.setCurrentFont(font(20));
    const int capped = inkHeight(button);
    button.setCurrentFont(font(36));
    const int large = inkHeight(button);
    // Shows that dark pixels were found at all; two heights of 0 would satisfy the final
    // comparison.
    QVERIFY2(small > 4, qPrintable(QString::number(small)));
    QVERIFY2(small < capped, qPrintable(QStringLiteral("%1 %2").arg(small).arg(capped)));
    // 36 points must draw exactly as tall as 20.
    QCOMPARE(large, capped);
}

void tst_HMIFontButton::faceResends()
{
    CHMIFontButton button;
    button.setCurrentFont(font(14, QFont::Bold));
    button.resize(90, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy activated(&button, &CHMIFontButton::activated);
    // Well to the left of the arrow part, which opens the menu instead of sending the font.
    const QPoint face(15, 20);
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, face);
    QCOMPARE(activated.count(), 1);
    // takeFirst() also empties the spy, so the next count starts at zero again.
    QCOMPARE(activated.takeFirst().at(0).value<QFont>(), font(14, QFont::Bold));
    // Pressed on the face, released outside: nothing.
    QTest::mousePress(&button, Qt::LeftButton, Qt::NoModifier, face);
    QTest::mouseMove(&button, QPoint(200, 200));
    QTest::mouseRelease(&button, Qt::LeftButton, Qt::NoModifier, QPoint(200, 200));
    QCOMPARE(activated.count(), 0);
    QVERIFY(!button.isDown());
    button.setFocus();
    // The keyboard has to do the same as a click on the face.
    QTest::keyClick(&button, Qt::Key_Space);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.takeFirst().at(0).value<QFont>(), font(14, QFont::Bold));
}

void tst_HMIFontButton::dialogChoice_data()
{
    // The first word says what is changed in the dialog, the last how it is left. dialogChoice()
    // tests the two ends of the string separately.
    QTest::addColumn<QString>("answer");
    QTest::addColumn<int>("announced");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<qreal>("points");
    QTest::addColumn<qreal>("shownPoints");
    QTest::newRow("underline, OK") << "underline ok" << 1 << true << qreal(14) << qreal(14);
    // The chosen font keeps the 24 points while the caption stops at 20.
    QTest::newRow("size typed, Return") << "size return" << 1 << false << qreal(24) << qreal(20);
    QTest::newRow("underline, Cancel") << "underline cancel" << 0 << false << qreal(14) << qreal(14);
    QTest::newRow("underline, Escape") << "underline escape" << 0 << false << qreal(14) << qreal(14);
    QTest::newRow("press outside") << "outside" << 0 << false << qreal(14) << qreal(14);
}

void tst_HMIFontButton::dialogChoice()
{
    QFETCH(QString, answer);
    QFETCH(int, announced);
    QFETCH(bool, underline);
    QFETCH(qreal, points);
    QFETCH(qreal, shownPoints);
    CHMIFontButton button;
    const QFont start = font(14);
    button.setCurrentFont(start);
    button.resize(90, 40);
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QSignalSpy activated(&button, &CHMIFontButton::activated);
    QFontDialog *dialog = dialogOf(button);
    bool shown = false;
    QFont offered;
    // Has to be queued before the click below, because that click does not return until the menu
    // closes. The lambda writes to locals of this function, which are still alive for that reason.
    QTimer::singleShot(0, this, [&] {
        QMenu *menu = button.menu();
        shown = menu->isVisible() && dialog->isVisible();
        offered = dialog->currentFont();
        auto *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        auto *cancel = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Cancel);
        QLineEdit *size = nullptr;
        for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
            if (edit->validator()) // the size field; the sample is free text
                size = edit;
        // Found by its label once the shortcut mark "&" is removed, so the dialog has to be in
        // English.
        QCheckBox *underlineBox = nullptr;
        for (QCheckBox *box : dialog->findChildren<QCheckBox *>())
            if (box->text().remove(QLatin1Char('&')) == QLatin1String("Underline"))
                underlineBox = box;
        // Clicks near the left edge, where the box itself is drawn, since the widget may be wider
        // than its label.
        if (answer.startsWith(QLatin1String("underline")) && underlineBox)
            QTest::mouseClick(underlineBox, Qt::LeftButton, Qt::NoModifier, QPoint(5, underlineBox->height() / 2));
        if (answer.endsWith(QLatin1String(" ok")))
            QTest::mouseClick(ok, Qt::LeftButton);
        else if (answer.endsWith(QLatin1String(" cancel")))
            QTest::mouseClick(cancel, Qt::LeftButton);
        else if (answer.endsWith(QLatin1String(" escape")))
            QTest::keyClick(underlineBox, Qt::Key_Escape);
        else if (answer == QLatin1String("size return") && size) {
            size->setFocus();
            // Selects the old size first, so that typing replaces it; otherwise "24" could be
            // added to the 14 already there.
            QTest::keyClick(size, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(size, QStringLiteral("24"));
            QTest::keyClick(size, Qt::Key_Return);
        } else if (answer == QLatin1String("outside")) {
            // The point is given relative to the menu, so negative coordinates lie above and to
            // the left of it.
            QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, QPoint(-30, -30));
        }
        // Ends the menu's event loop if the answer did not. Without it the test would hang instead
        // of failing.
        if (menu->isVisible())
            menu->hide();
    });
    // The arrow part at the right edge opens the drop-down.
    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(button.width() - 4, button.height() / 2));
    // Also proves that the queued answer ran while the drop-down was open.
    QVERIFY(shown);
    QCOMPARE(offered.pointSize(), 14);
    QTRY_VERIFY(!button.menu()->isVisible());
    QCOMPARE(activated.count(), announced);
    QCOMPARE(button.currentFont().underline(), underline);
    QCOMPARE(button.currentFont().pointSizeF(), points);
    QCOMPARE(button.font().pointSizeF(), shownPoints);
    if (announced) {
        // The signal must carry the font that the button now holds, and the tooltip must follow
        // it.
        QCOMPARE(activated.at(0).at(0).value<QFont>(), button.currentFont());
        QCOMPARE(button.toolTip(), describeFont(button.currentFont()));
    } else {
        QCOMPARE(button.currentFont(), start);
    }
    // A second drop-down shows the dialog again, holding the current font.
    bool again = false;
    // After Cancel or Escape the dialog must be back at 14 points, although Underline had been
    // ticked; after an accepted size it must offer 24, not the capped 20.
    QTimer::singleShot(0, this, [&] {
        again = dialog->isVisible() && dialog->currentFont().pointSizeF() == points;
        button.menu()->hide();
    });
    // Blocks like the click above, until the timer hides the menu.
    button.showMenu();
    QVERIFY(again);
}

QTEST_MAIN(tst_HMIFontButton)
#include "tst_hmifontbutton.moc"
