#include "kernel/geometry/sccolor.h"
#include "kernel/geometry/vgradient.h"
#include "kernel/model/colorlist.h"
#include "kernel/model/gvpage.h"

#include <QtTest/QtTest>

namespace {

ScColor rgb(double r, double g, double b)
{
    ScColor c;
    c.setRgbColorF(r, g, b);
    return c;
}

ScColor lab(double L, double a, double b)
{
    ScColor c;
    c.setLabColor(L, a, b);
    return c;
}

ScColor cmyk(double c, double m, double y, double k)
{
    ScColor s;
    s.setCmykColorF(c, m, y, k);
    return s;
}

} // namespace

Q_DECLARE_METATYPE(ScColor)

class tst_ColorList : public QObject
{
    Q_OBJECT

private slots:
    void scColorModels()
    {
        const ScColor k(0, 0, 0, 255);
        QCOMPARE(k.getColorModel(), ScColor::colorModelCMYK);
        double r, g, b;
        k.getRGB(r, g, b);
        QCOMPARE(r + g + b, 0.0);
        ScColor white = rgb(1, 1, 1);
        double L, A, B;
        white.getLab(L, A, B);
        QVERIFY(qAbs(L - 100) < 0.01 && qAbs(A) < 0.01 && qAbs(B) < 0.01);
        lab(100, 0, 0).getRGB(r, g, b);
        QVERIFY(qAbs(r - 1) < 0.001 && qAbs(g - 1) < 0.001 && qAbs(b - 1) < 0.001);
        QVERIFY(rgb(1, 0, 0) != cmyk(0, 1, 1, 0));
        ScColor reg = rgb(0, 0, 0);
        reg.setRegistrationColor(true);
        QVERIFY(reg != rgb(0, 0, 0));
    }

    void gradientsCompareByStops()
    {
        VGradient a, b;
        a.addStop(VColorStop{ 1, Qt::red, 1, QString() });
        a.addStop(VColorStop{ 0, Qt::blue, 1, QString() });
        QCOMPARE(a.colorStops().first().rampPoint, 0.0);
        b = a;
        QVERIFY(a == b);
        b.addStop(VColorStop{ 0.5, Qt::green, 1, QString() });
        QVERIFY(a != b);
    }

    void tryAddColor()
    {
        ColorList list;
        QCOMPARE(list.tryAddColor("Red", rgb(1, 0, 0)), QStringLiteral("Red"));
        QCOMPARE(list.tryAddColor("Crimson", rgb(1, 0, 0)), QStringLiteral("Red"));
        QVERIFY(!list.contains("Crimson"));
        QCOMPARE(list.tryAddColor("Red", rgb(0, 1, 0)), QStringLiteral("Red"));
        QVERIFY(list.value("Red") == rgb(1, 0, 0));
        // Equal colours under several names: the first in name order answers.
        list.insert("Alpha", rgb(0, 0, 1));
        list.insert("Beta", rgb(0, 0, 1));
        QCOMPARE(list.tryAddColor("Zulu", rgb(0, 0, 1)), QStringLiteral("Alpha"));
    }

    void addAndCopyColors()
    {
        ColorList a, b;
        a.insert("One", rgb(1, 0, 0));
        b.insert("One", rgb(0, 1, 0));
        b.insert("Two", rgb(0, 0, 1));
        a.addColors(b, false);
        QVERIFY(a.value("One") == rgb(1, 0, 0));
        QVERIFY(a.contains("Two"));
        a.addColors(b, true);
        QVERIFY(a.value("One") == rgb(0, 1, 0));
        a.insert("Three", rgb(1, 1, 1));
        a.copyColors(b);
        QCOMPARE(a.keys(), QStringList({ "One", "Two" }));
    }

    void assignmentKeepsRetainedDocument()
    {
        CGVPage p1, p2;
        ColorList mine(&p1, true), theirs(&p2, false), plain(nullptr, false);
        theirs.insert("X", rgb(0, 0, 0));
        mine = theirs;
        QCOMPARE(mine.document(), &p1);
        QCOMPARE(mine.size(), 1);
        plain = theirs;
        QCOMPARE(plain.document(), &p2);
    }

    void ensureBlackAndWhite_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<ScColor>("before");
        QTest::addColumn<ScColor>("after");
        QTest::newRow("black missing") << "Black" << ScColor() << ScColor(0, 0, 0, 255);
        QTest::newRow("black rgb") << "Black" << rgb(0.1, 0, 0) << rgb(0, 0, 0);
        QTest::newRow("black cmyk") << "Black" << cmyk(0.2, 0, 0, 0.9) << cmyk(0, 0, 0, 1);
        QTest::newRow("black lab") << "Black" << lab(3, 0, 0) << lab(0, 0, 0);
        QTest::newRow("white missing") << "White" << ScColor() << ScColor(0, 0, 0, 0);
        QTest::newRow("white rgb") << "White" << rgb(1, 0.9, 1) << rgb(1, 1, 1);
        QTest::newRow("white cmyk") << "White" << cmyk(0, 0, 0, 0.1) << cmyk(0, 0, 0, 0);
        QTest::newRow("white lab") << "White" << lab(90, 0, 0) << lab(100, 0, 0);
    }
    void ensureBlackAndWhite()
    {
        QFETCH(QString, name);
        QFETCH(ScColor, before);
        QFETCH(ScColor, after);
        ColorList list;
        if (QTest::currentDataTag() != QByteArray("black missing") && QTest::currentDataTag() != QByteArray("white missing"))
            list.insert(name, before);
        if (name == "Black")
            list.ensureBlack();
        else
            list.ensureWhite();
        QVERIFY(list.value(name) == after);
    }

    void ensureRegistrationReplaces()
    {
        ColorList list;
        list.insert("Registration", rgb(1, 0, 0));
        list.ensureDefaultColors();
        ScColor reg(255, 255, 255, 255);
        reg.setRegistrationColor(true);
        QVERIFY(list.value("Registration") == reg);
        QCOMPARE(list.size(), 3);
    }
};

QTEST_MAIN(tst_ColorList)
#include "tst_colorlist.moc"
