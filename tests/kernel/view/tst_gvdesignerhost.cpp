/*
 * Checks the colour, pen width and snap distance used while dragging, first through the static
 * rules, then through the global functions that ask the registered host. A host stays registered
 * for as long as it lives, so withoutHost counts on no earlier test leaving one behind.
 */
#include "designerhostdouble.h"
#include "kernel/view/gvdesignerhost.h"

#include <QtGui/QColor>
#include <QtTest/QtTest>

// The kernel's view of the designer: feedback look and snap distance, with
// and without a registered host.
class tst_GVDesignerHost : public QObject
{
    Q_OBJECT

private slots:
    void feedbackColor_data();
    void feedbackColor();
    void feedbackPenWidth_data();
    void feedbackPenWidth();
    void withoutHost();
    void registeredHostAnswers();
};

void tst_GVDesignerHost::feedbackColor_data()
{
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("feedback");
    QTest::newRow("white page") << QColor(255, 255, 255) << QColor(0, 79, 255);
    QTest::newRow("black page") << QColor(0, 0, 0) << QColor(255, 255, 0);
    // Red is inverted and blue kept. Green is inverted up to 122 (255 - 122 = 133) and fixed at 79
    // from 123 on.
    QTest::newRow("green 122 inverts") << QColor(10, 122, 30) << QColor(245, 133, 30);
    QTest::newRow("green 123 fixed") << QColor(10, 123, 30) << QColor(245, 79, 30);
}

void tst_GVDesignerHost::feedbackColor()
{
    QFETCH(QColor, background);
    QFETCH(QColor, feedback);
    const QColor c = GVDesignerHost::FeedbackColorFor(background);
    QCOMPARE(c, feedback);
    QCOMPARE(c.alpha(), 255);
}

void tst_GVDesignerHost::feedbackPenWidth_data()
{
    QTest::addColumn<int>("snapDistance");
    QTest::addColumn<int>("width");
    QTest::newRow("zoomed in") << 5 << 2;
    QTest::newRow("29") << 29 << 2;
    QTest::newRow("30") << 30 << 3;
    // The rows fit snapDistance / 10 in whole numbers, held to 2..6: 59 gives 5, and 400 stops at
    // 6.
    QTest::newRow("59") << 59 << 5;
    QTest::newRow("60") << 60 << 6;
    QTest::newRow("zoomed out") << 400 << 6;
}

void tst_GVDesignerHost::feedbackPenWidth()
{
    QFETCH(int, snapDistance);
    QFETCH(int, width);
    QCOMPARE(GVDesignerHost::FeedbackPenWidthFor(snapDistance), width);
}

void tst_GVDesignerHost::withoutHost()
{
    QVERIFY(!GVDesignerHost::Get());
    QCOMPARE(gvFeedbackColor(), QColor(0, 79, 255));
    QCOMPARE(gvFeedbackPenWidth(), 2);
    QCOMPARE(gvSnapDistance(nullptr), 20);
}

void tst_GVDesignerHost::registeredHostAnswers()
{
    {
        DesignerHostDouble host;
        host.zoom = 2.0;
        host.feedbackColor = QColor(1, 2, 3);
        host.feedbackPenWidth = 5;
        QCOMPARE(GVDesignerHost::Get(), &host);
        QCOMPARE(gvFeedbackColor(), QColor(1, 2, 3));
        QCOMPARE(gvFeedbackPenWidth(), 5);
        // The hostless distance 20 divided by zoom 2.0 gives 10.
        QCOMPARE(gvSnapDistance(nullptr), 10);
    }
    // Leaving the block destroys the host, which must end its registration.
    QVERIFY(!GVDesignerHost::Get());
}

QTEST_MAIN(tst_GVDesignerHost)
#include "tst_gvdesignerhost.moc"
