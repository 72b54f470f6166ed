#include "kernel/geometry/vgradient.h"
#include "kernel/model/gvpage.h"

#include <QtTest/QtTest>

// The page's gradient table hands back the name of an equal gradient
// instead of storing a second one: gradients that differ only in their
// colours must stay two entries, or the second shape would name the
// first one's ramp.
class tst_PageGradients : public QObject
{
    Q_OBJECT

private slots:
    void differentColoursStayApart()
    {
        CGVPage page;
        VGradient a;
        a.clearStops();
        a.addStop(QColor(10, 20, 30), 0, 0.5, 1, QStringLiteral("FromSVG0a141e"));
        a.addStop(Qt::white, 1, 0.5, 1, QStringLiteral("White"));
        VGradient b(a);
        const_cast<VColorStop*>(b.colorStops().first())->color = QColor(200, 20, 30);
        QString first = QStringLiteral("grad");
        QString second = QStringLiteral("grad");
        QVERIFY(page.addGradient(first, a));
        QVERIFY(page.addGradient(second, b));
        QVERIFY(first != second);
        QCOMPARE(page.m_aGradients.size(), 2);
        QCOMPARE(page.m_aGradients.value(second).colorStops().first()->color, QColor(200, 20, 30));

        // An equal gradient, midpoints and kind aside, reuses the entry.
        VGradient c(b);
        const_cast<VColorStop*>(c.colorStops().first())->midPoint = 0.1;
        QString third = QStringLiteral("other");
        QVERIFY(!page.addGradient(third, c));
        QCOMPARE(third, second);
        QCOMPARE(page.m_aGradients.size(), 2);
    }

    void storedCopyIsIndependent()
    {
        CGVPage page;
        VGradient g;
        QString name = QStringLiteral("g");
        page.addGradient(name, g);
        g.clearStops();
        QCOMPARE(page.m_aGradients.value(name).colorStops().size(), 2);
        // Entries made by a lookup are default ramps.
        QCOMPARE(page.m_aGradients[QStringLiteral("missing")].colorStops().size(), 2);
    }
};

QTEST_MAIN(tst_PageGradients)
#include "tst_pagegradients.moc"
