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
        double c, m, y, kk;
        k.getCMYK(&c, &m, &y, &kk);
        QCOMPARE(c + m + y, 0.0);
        QCOMPARE(kk, 1.0);
        // The RGB form of a CMYK colour goes through the plain CMYK rule.
        QCOMPARE(k.getRawRGBColor(), QColor(0, 0, 0));
        QVERIFY(rgb(1, 0, 0) != cmyk(0, 1, 1, 0));
        ScColor reg = rgb(0, 0, 0);
        reg.setRegistrationColor(true);
        QVERIFY(reg != rgb(0, 0, 0));
    }

    void gradientsCompareByStops()
    {
        VGradient a, b;
        a.clearStops();
        a.addStop(Qt::red, 1, 0.5, 1);
        a.addStop(Qt::blue, 0, 0.5, 1);
        QCOMPARE(a.colorStops().first()->position, 0.0);
        b = a;
        QVERIFY(a == b);
        b.addStop(Qt::green, 0.5, 0.5, 1);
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
        const ScColor got = list.value(name);
        if (after.getColorModel() == ScColor::colorModelLab) {
            double l1, a1, b1, l2, a2, b2;
            got.getLab(&l1, &a1, &b1);
            after.getLab(&l2, &a2, &b2);
            QCOMPARE(got.getColorModel(), ScColor::colorModelLab);
            QVERIFY(l1 == l2 && a1 == a2 && b1 == b2);
        } else {
            QVERIFY(got == after);
        }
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
