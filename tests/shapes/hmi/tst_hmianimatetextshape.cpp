/*
 * Sets lines of text and a value on an animated text shape and checks which line comes up, where
 * it is painted and in which colour. The line is picked from the value when asked for, and
 * painting places it about the shape's centre. The painting tests set the list and the rectangle
 * and then look for pixels of the font colour, or for a page left blank.
 */
#include "shapes/hmi/hmianimatetextshape.h"

#include "kernel/items/gvpropids.h"
#include "hmipanelfixture.h"

#include <QtTest/QtTest>

#include <cmath>

namespace {

QRect boxOf(const QImage& image, quint32 colour)
{
    // A null rectangle united with another gives the other, so the box starts at the first match
    // and stays null when there is none.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (Rgb(image, x, y) == colour)
                box |= QRect(x, y, 1, 1);
    return box;
}

} // namespace

// The animated text: the line its value picks, drawn around the centre.
class tst_HmiAnimateTextShape : public QObject
{
    Q_OBJECT

private slots:
    void valuePicksALine_data();
    void valuePicksALine();
    void drawnAroundTheCentre();
    void hiddenLabelDrawsNothing_data();
    void hiddenLabelDrawsNothing();
    void markedTextColours();
};

void tst_HmiAnimateTextShape::valuePicksALine_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("line");
    QTest::newRow("empty lines do not count") << 1.0 << "One";
    QTest::newRow("1.7 is line 1") << 1.7 << "One";
    QTest::newRow("negative is line 0") << -3.0 << "Zero";
    QTest::newRow("past the last line") << 3.0 << "";
    // NaN and 1e12 lie outside the range of int, where a plain conversion is undefined behaviour,
    // so both must come back as an empty line.
    QTest::newRow("NaN") << std::nan("") << "";
    QTest::newRow("huge") << 1e12 << "";
}

void tst_HmiAnimateTextShape::valuePicksALine()
{
    QFETCH(double, value);
    QFETCH(QString, line);
    CHMIAnimateTextShape text;
    // Counts as Zero 0, One 1 and Two 2: the empty line takes no number, and the carriage return
    // is not part of One.
    text.SetChoiceList(QStringLiteral("Zero\n\nOne\r\nTwo"));
    text.m_dCurrentValue = value;
    QCOMPARE(text.CurrentLine(), line);
}

void tst_HmiAnimateTextShape::drawnAroundTheCentre()
{
    CHMIAnimateTextShape text;
    QCOMPARE(text.m_szPreferred, GVPSize(200, 80));
    text.SetChoiceList(QStringLiteral("IIII"));
    text.SetFontColor(0xFF0000);
    text.NbcSetLogicRect(GVPRect(0, 0, 200, 80));
    int result = 0;
    text.DoPreProp();
    QImage image = Canvas(200, 80);
    // Called directly, Paint also hands back its result, which must be 1 once the line is drawn.
    PaintOnShapePainter(image, [&](FXPainter& painter) { result = text.Paint(painter, GVXPaintInfoRec()); });
    QCOMPARE(result, 1);
    const QRect box = boxOf(image, 0xFF0000);
    QVERIFY(!box.isEmpty());
    // Inside the 80 x 30 box centred on (100, 40).
    QVERIFY(box.left() >= 60 && box.right() < 140);
    QVERIFY(box.top() >= 25 && box.bottom() < 55);
}

void tst_HmiAnimateTextShape::hiddenLabelDrawsNothing_data()
{
    QTest::addColumn<int>("labelShow");
    QTest::addColumn<int>("visible");
    QTest::newRow("label hidden") << 0 << 1;
    QTest::newRow("shape hidden") << 1 << 0;
}

void tst_HmiAnimateTextShape::hiddenLabelDrawsNothing()
{
    QFETCH(int, labelShow);
    QFETCH(int, visible);
    CHMIAnimateTextShape text;
    text.SetChoiceList(QStringLiteral("Shown"));
    text.SetWithLabelShow(labelShow);
    text.SetVisible(visible);
    text.NbcSetLogicRect(GVPRect(0, 0, 200, 80));
    QVERIFY(IsBlank(PaintShape(text, 200, 80)));
}

void tst_HmiAnimateTextShape::markedTextColours()
{
    CHMIAnimateTextShape text;
    text.SetFontColor(0x123456);
    QCOMPARE(CHMIAnimateTextShape::TextPen(text), QColor(0x12, 0x34, 0x56));
    text.m_bSelected = 1;
    QCOMPARE(CHMIAnimateTextShape::TextPen(text), QColor(255, 14, 242));
    // Both flags are set now, and the primary one wins.
    text.m_bPrimarySelection = 1;
    QCOMPARE(CHMIAnimateTextShape::TextPen(text), QColor(255, 0, 0));
}

QTEST_MAIN(tst_HmiAnimateTextShape)
#include "tst_hmianimatetextshape.moc"
