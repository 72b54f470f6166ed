/*
 * Checks when two colours count as equal, and how a named colour map answers with a name it
 * already holds instead of storing an equal colour twice. The main cases fill a ColorList, call
 * tryAddColor and expect the first equal colour in key order, also after the map was altered
 * through plain QMap members or copied. A random run repeats this against a straight walk of the
 * map. The remaining cases cover merging, assignment, and the creation or correction of the
 * default entries.
 */
#include "kernel/geometry/sccolor.h"
#include "kernel/geometry/vgradient.h"
#include "kernel/model/colorlist.h"
#include "kernel/model/gvpage.h"

#include <QtCore/QRandomGenerator>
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

// What tryAddColor answers, found by walking the map.
QString scanFor(const ColorList& list, const QString& name, const ScColor& color)
{
    // A held name wins even when its colour differs from the one asked for.
    if (list.contains(name))
        return name;
    // QMap iterates in ascending key order, so the first hit is the smallest name: with the same
    // blue under Alpha and Beta it is Alpha.
    for (auto it = list.constBegin(); it != list.constEnd(); ++it)
        if (it.value() == color)
            return it.key();
    // Nothing matches, so tryAddColor is expected to store the colour under the asked name and
    // answer with that.
    return name;
}

enum Change { InsertEarlier, OverwriteFirst, RemoveFirst, RemoveAll, EditByIndex, EditByIterator, Clear, AssignMap, SwapMap };

} // namespace

// QTest columns keep their values through the metatype system, so both types must be declared
// before the class uses them in addColumn and QFETCH.
Q_DECLARE_METATYPE(ScColor)
Q_DECLARE_METATYPE(Change)

class tst_ColorList : public QObject
{
    Q_OBJECT

private slots:
    void scColorModels()
    {
        // Four arguments make a CMYK colour on a scale of 0 to 255, so the last one comes back as
        // a black of 1.0.
        const ScColor k(0, 0, 0, 255);
        QCOMPARE(k.getColorModel(), ScColor::colorModelCMYK);
        double c, m, y, kk;
        k.getCMYK(&c, &m, &y, &kk);
        QCOMPARE(c + m + y, 0.0);
        QCOMPARE(kk, 1.0);
        // The RGB form of a CMYK colour goes through the plain CMYK rule.
        QCOMPARE(k.getRawRGBColor(), QColor(0, 0, 0));
        // Both stand for plain red, yet an RGB colour does not equal a CMYK one.
        QVERIFY(rgb(1, 0, 0) != cmyk(0, 1, 1, 0));
        ScColor reg = rgb(0, 0, 0);
        // The registration flag takes part in the comparison, so two blacks with the same channels
        // differ.
        reg.setRegistrationColor(true);
        QVERIFY(reg != rgb(0, 0, 0));
    }

    void gradientsCompareByStops()
    {
        VGradient a, b;
        a.clearStops();
        a.addStop(Qt::red, 1, 0.5, 1);
        a.addStop(Qt::blue, 0, 0.5, 1);
        // Blue was added last, but its position 0 puts it in front of red at position 1.
        QCOMPARE(a.colorStops().first()->position, 0.0);
        b = a;
        QVERIFY(a == b);
        // Had the assignment merely shared the stops, this call would change a as well and the two
        // would still be equal.
        b.addStop(Qt::green, 0.5, 0.5, 1);
        QVERIFY(a != b);
    }

    void tryAddColor()
    {
        ColorList list;
        QCOMPARE(list.tryAddColor("Red", rgb(1, 0, 0)), QStringLiteral("Red"));
        QCOMPARE(list.tryAddColor("Crimson", rgb(1, 0, 0)), QStringLiteral("Red"));
        QVERIFY(!list.contains("Crimson"));
        // The name is taken, so the call answers Red and leaves the stored red alone, although
        // green was asked for.
        QCOMPARE(list.tryAddColor("Red", rgb(0, 1, 0)), QStringLiteral("Red"));
        QVERIFY(list.value("Red") == rgb(1, 0, 0));
        // Equal colours under several names: the first in name order answers.
        list.insert("Alpha", rgb(0, 0, 1));
        list.insert("Beta", rgb(0, 0, 1));
        QCOMPARE(list.tryAddColor("Zulu", rgb(0, 0, 1)), QStringLiteral("Alpha"));
    }

    void tryAddColorByValue_data()
    {
        QTest::addColumn<ScColor>("held");
        QTest::addColumn<ScColor>("asked");
        QTest::addColumn<bool>("equal");
        // Begins as CMYK black so that a black of 255 is already set when the colour turns into
        // RGB. The row that uses it expects this leftover not to count.
        ScColor leftoverK(0, 0, 0, 255);
        leftoverK.setRgbColorF(0.2, 0.4, 0.6);
        ScColor spot = rgb(0.2, 0.4, 0.6), reg = rgb(0.2, 0.4, 0.6);
        spot.setSpotColor(true);
        reg.setRegistrationColor(true);
        QTest::newRow("same rgb") << rgb(0.2, 0.4, 0.6) << rgb(0.2, 0.4, 0.6) << true;
        // 51/255 is 0.2, 102/255 is 0.4 and 153/255 is 0.6, and both ways of setting them must end
        // in equal values.
        QTest::newRow("rgb from integers") << ScColor(51, 102, 153) << rgb(0.2, 0.4, 0.6) << true;
        QTest::newRow("rgb keeps an old black") << leftoverK << rgb(0.2, 0.4, 0.6) << true;
        // nextafter gives the next double above 0.6, so this row demands an exact comparison
        // without tolerance.
        QTest::newRow("rgb one step off") << rgb(0.2, 0.4, 0.6) << rgb(0.2, 0.4, std::nextafter(0.6, 1.0)) << false;
        QTest::newRow("same cmyk") << cmyk(0.1, 0.2, 0.3, 0.4) << cmyk(0.1, 0.2, 0.3, 0.4) << true;
        QTest::newRow("cmyk other black") << cmyk(0.1, 0.2, 0.3, 0.4) << cmyk(0.1, 0.2, 0.3, 0.5) << false;
        QTest::newRow("rgb against cmyk") << rgb(0.2, 0.4, 0.6) << cmyk(0.2, 0.4, 0.6, 0) << false;
        QTest::newRow("spot") << spot << rgb(0.2, 0.4, 0.6) << false;
        QTest::newRow("both spot") << spot << spot << true;
        QTest::newRow("registration") << reg << rgb(0.2, 0.4, 0.6) << false;
        // Lab colours with the same values do not compare equal, so the second one is stored under
        // its own name and the list ends with two entries.
        QTest::newRow("lab") << lab(50, 10, 10) << lab(50, 10, 10) << false;
    }
    void tryAddColorByValue()
    {
        QFETCH(ScColor, held);
        QFETCH(ScColor, asked);
        QFETCH(bool, equal);
        QCOMPARE(held == asked, equal);
        const QString answer = equal ? QStringLiteral("Held") : QStringLiteral("Asked");
        // Held before the first call, and added by a call.
        ColorList before;
        before.insert("Held", held);
        QCOMPARE(before.tryAddColor("Asked", asked), answer);
        ColorList added;
        QCOMPARE(added.tryAddColor("Held", held), QStringLiteral("Held"));
        QCOMPARE(added.tryAddColor("Asked", asked), answer);
        // An equal colour adds nothing, while an unequal one becomes a second entry.
        QCOMPARE(added.size(), equal ? 1 : 2);
    }

    void tryAddColorNameOrder()
    {
        ColorList list;
        QCOMPARE(list.tryAddColor("Navy", rgb(0, 0, 1)), QStringLiteral("Navy"));
        // A name sorting first finds the colour held under a later one.
        QCOMPARE(list.tryAddColor("Blue", rgb(0, 0, 1)), QStringLiteral("Navy"));
        // Three names now hold the same blue. Cobalt is the smallest of them and becomes the
        // answer, also for Azure, which sorts earlier but is not held.
        list.insert("Cobalt", rgb(0, 0, 1));
        list.insert("Ultramarine", rgb(0, 0, 1));
        QCOMPARE(list.tryAddColor("Azure", rgb(0, 0, 1)), QStringLiteral("Cobalt"));
        QCOMPARE(list.tryAddColor("Zaffre", rgb(0, 0, 1)), QStringLiteral("Cobalt"));
        // Blue, Azure and Zaffre were answered with another name and so were not stored.
        QCOMPARE(list.keys(), QStringList({ "Cobalt", "Navy", "Ultramarine" }));
    }

    // The map changed through QMap's own members after tryAddColor.
    void tryAddColorAfterChangeBehind_data()
    {
        // The two strings are the answers to a blue and then a green request, both made as Zed. An
        // answer of Zed means that the colour was no longer held and has been added.
        QTest::addColumn<Change>("change");
        QTest::addColumn<QString>("blue");
        QTest::addColumn<QString>("green");
        QTest::newRow("insert earlier name") << InsertEarlier << "Azure" << "Green";
        // The entry Blue now holds green. That leaves Navy for blue, and Blue answers for green
        // because it sorts before Green.
        QTest::newRow("insert over first") << OverwriteFirst << "Navy" << "Blue";
        QTest::newRow("remove first") << RemoveFirst << "Navy" << "Green";
        QTest::newRow("remove all") << RemoveAll << "Zed" << "Green";
        QTest::newRow("edit by operator[]") << EditByIndex << "Navy" << "Blue";
        QTest::newRow("edit by iterator") << EditByIterator << "Navy" << "Blue";
        QTest::newRow("clear") << Clear << "Zed" << "Zed";
        // Cobalt is all that is left, so blue is found there, while green went with the old
        // content and is added as Zed.
        QTest::newRow("assign a map") << AssignMap << "Cobalt" << "Zed";
        QTest::newRow("swap a map") << SwapMap << "Cobalt" << "Zed";
    }
    void tryAddColorAfterChangeBehind()
    {
        QFETCH(Change, change);
        QFETCH(QString, blue);
        QFETCH(QString, green);
        ColorList list;
        list.insert("Blue", rgb(0, 0, 1));
        list.insert("Navy", rgb(0, 0, 1));
        list.insert("Red", rgb(1, 0, 0));
        // These two calls make the list answer once before the change, so that anything remembered
        // from them would be out of date afterwards. Sky is not stored, Green is.
        QCOMPARE(list.tryAddColor("Sky", rgb(0, 0, 1)), QStringLiteral("Blue"));
        QCOMPARE(list.tryAddColor("Green", rgb(0, 1, 0)), QStringLiteral("Green"));
        // QMap's members are not virtual, so ColorList cannot take notice of changes made through
        // this reference.
        QMap<QString, ScColor>& map = list;
        QMap<QString, ScColor> other;
        other.insert("Cobalt", rgb(0, 0, 1));
        switch (change) {
        case InsertEarlier: map.insert("Azure", rgb(0, 0, 1)); break;
        case OverwriteFirst: map.insert("Blue", rgb(0, 1, 0)); break;
        case RemoveFirst: map.remove("Blue"); break;
        case RemoveAll: map.remove("Blue"), map.remove("Navy"); break;
        case EditByIndex: map["Blue"] = rgb(0, 1, 0); break;
        // begin() is Blue, the smallest key. Its colour changes in place, without the map being
        // handed a new value.
        case EditByIterator: map.begin().value().setRgbColorF(0, 1, 0); break;
        case Clear: map.clear(); break;
        case AssignMap: map = other; break;
        case SwapMap: map.swap(other); break;
        }
        QCOMPARE(list.tryAddColor("Zed", rgb(0, 0, 1)), blue);
        // The call above may have stored Zed as blue. Left in the list, the name would be found
        // first and Zed answered for green in every row.
        list.remove("Zed");
        QCOMPARE(list.tryAddColor("Zed", rgb(0, 1, 0)), green);
    }

    void tryAddColorOnCopies()
    {
        ColorList list;
        QCOMPARE(list.tryAddColor("Navy", rgb(0, 0, 1)), QStringLiteral("Navy"));
        ColorList copy(list);
        // QMap shares its data until one side writes. The two inserts below must therefore detach,
        // and each of the three objects goes on with its own content.
        QMap<QString, ScColor> shared = list;
        list.insert("Azure", rgb(0, 0, 1));
        shared.insert("Aqua", rgb(0, 0, 1));
        // The copy holds Navy alone, so neither Azure from the list nor Aqua from the plain map
        // may turn up.
        QCOMPARE(copy.tryAddColor("Zed", rgb(0, 0, 1)), QStringLiteral("Navy"));
        // Copies of a list changed behind its last call.
        ColorList later(list);
        QCOMPARE(later.tryAddColor("Zed", rgb(0, 0, 1)), QStringLiteral("Azure"));
        copy = list;
        QCOMPARE(copy.tryAddColor("Zed", rgb(0, 0, 1)), QStringLiteral("Azure"));
        QCOMPARE(list.tryAddColor("Zed", rgb(0, 0, 1)), QStringLiteral("Azure"));
        // Aqua was inserted into the plain map only. In the list the name is free and red is not
        // held, so it is stored as asked.
        QCOMPARE(list.tryAddColor("Aqua", rgb(1, 0, 0)), QStringLiteral("Aqua"));
        QCOMPARE(shared.size(), 2);
    }

    // Random calls and changes behind them against a walk of the map.
    void tryAddColorAgainstScan()
    {
        // The fixed seed gives the same sequence in each run, so a failure can be repeated.
        QRandomGenerator rng(31);
        ColorList list;
        const auto colour = [&rng] {
            // v runs from 0 to 5, which leaves just 24 different draws and makes equal colours
            // frequent.
            const int v = int(rng.bounded(6));
            switch (rng.bounded(4)) {
            case 0: return rgb(v / 5.0, 0, 1);
            case 1: return cmyk(v / 5.0, 0, 1, 0);
            case 2: return cmyk(v / 5.0, 0, 1, 1);
            default: return lab(v, 0, 0);
            }
        };
        for (int i = 0; i < 4000; ++i) {
            // With 60 names over 4000 rounds, names that are already held come up again and again.
            const QString name = QString::number(rng.bounded(60));
            const int what = int(rng.bounded(10));
            if (what == 0)
                list.insert(name, colour());
            else if (what == 1)
                list.remove(name);
            else if (what == 2 && !list.isEmpty())
                (list.begin() + int(rng.bounded(list.size()))).value() = colour();
            else {
                const ScColor c = colour();
                // Worked out before the call, since tryAddColor may itself add the colour and
                // change what the walk finds.
                const QString want = scanFor(list, name, c);
                QCOMPARE(list.tryAddColor(name, c), want);
                QVERIFY(list.contains(want));
            }
        }
    }

    void addAndCopyColors()
    {
        ColorList a, b;
        a.insert("One", rgb(1, 0, 0));
        b.insert("One", rgb(0, 1, 0));
        b.insert("Two", rgb(0, 0, 1));
        // With false, One keeps its red and just the missing Two comes in. With true, One takes
        // the green of b.
        a.addColors(b, false);
        QVERIFY(a.value("One") == rgb(1, 0, 0));
        QVERIFY(a.contains("Two"));
        a.addColors(b, true);
        QVERIFY(a.value("One") == rgb(0, 1, 0));
        a.insert("Three", rgb(1, 1, 1));
        // This replaces the whole content, so Three, which b lacks, disappears.
        a.copyColors(b);
        QCOMPARE(a.keys(), QStringList({ "One", "Two" }));
    }

    void assignmentKeepsRetainedDocument()
    {
        CGVPage p1, p2;
        ColorList mine(&p1, true), theirs(&p2, false), plain(nullptr, false);
        theirs.insert("X", rgb(0, 0, 0));
        // The colours are copied in both assignments, but the document depends on the target's
        // second constructor argument: with true, mine stays at p1, and with false, plain takes p2
        // from the source.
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
        // A missing entry is created in CMYK. One that exists keeps its colour model and gets the
        // pure black or white of that model, which for Lab is a lightness of 0 or 100.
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
        // These two rows need an empty list. Inserting their default ScColor would test a wrong
        // entry instead of an absent one.
        if (QTest::currentDataTag() != QByteArray("black missing") && QTest::currentDataTag() != QByteArray("white missing"))
            list.insert(name, before);
        if (name == "Black")
            list.ensureBlack();
        else
            list.ensureWhite();
        const ScColor got = list.value(name);
        // Lab colours fail == even with the same values, so the channels are compared one by one.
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
        // The old Registration was overwritten under its key, and the call added two more entries.
        QCOMPARE(list.size(), 3);
    }
};

// The Q_OBJECT class is defined in this .cpp, so its moc code is included after it, where the
// class is complete.
QTEST_MAIN(tst_ColorList)
#include "tst_colorlist.moc"
