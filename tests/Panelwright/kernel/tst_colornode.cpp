/*
 * Checks a colour value made of a by-name flag, a colour and a name: how each constructor fills
 * the three parts, that equality weighs all of them, and that the packed number holds red, green,
 * blue and alpha from the top byte down. Table-driven tests take their rows from the function of
 * the same name with _data added. The last test sends a node through a signal and a QVariant,
 * where Qt copies it by its registered type.
 */
#include "Panelwright/kernel/colornode.h"

#include <QtTest/QtTest>

// The colour value of the designer's colour palette and buttons.
class tst_ColorNode : public QObject
{
    Q_OBJECT

private slots:
    void constructors();
    void equality_data();
    void equality();
    void packedRoundTrip_data();
    void packedRoundTrip();
    void setters();
    void passedThroughSignals();
};

using model::ColorNode;

void tst_ColorNode::constructors()
{
    const ColorNode none;
    QVERIFY(!none.isByName());
    // fromRgba(0) is a valid, fully transparent black. A default QColor is invalid and compares
    // unequal to it, so an unset node has to hold the valid one.
    QCOMPARE(none.color(), QColor::fromRgba(0));
    QVERIFY(none.name().isEmpty());
    const ColorNode literal(QColor(10, 20, 30, 40));
    QVERIFY(!literal.isByName());
    QCOMPARE(literal.color(), QColor(10, 20, 30, 40));
    QVERIFY(literal.name().isEmpty());
    const ColorNode named(QStringLiteral("Alarm"));
    QVERIFY(named.isByName());
    QCOMPARE(named.color(), QColor::fromRgba(0));
    QCOMPARE(named.name(), QStringLiteral("Alarm"));
    const ColorNode all(true, QColor(Qt::red), QStringLiteral("Red"));
    QVERIFY(all.isByName());
    QCOMPARE(all.color(), QColor(Qt::red));
    QCOMPARE(all.name(), QStringLiteral("Red"));
}

void tst_ColorNode::equality_data()
{
    QTest::addColumn<ColorNode>("a");
    QTest::addColumn<ColorNode>("b");
    QTest::addColumn<bool>("equal");
    // Colour and name agree in these two nodes; the string constructor sets the flag even when the
    // name is empty.
    QTest::newRow("default and empty name differ by the flag") << ColorNode() << ColorNode(QString()) << false;
    QTest::newRow("same colour, other names") << ColorNode(false, QColor(Qt::red), QStringLiteral("a"))
                                              << ColorNode(false, QColor(Qt::red), QStringLiteral("b")) << false;
    QTest::newRow("same name, other colours") << ColorNode(true, QColor(Qt::red), QStringLiteral("a"))
                                              << ColorNode(true, QColor(Qt::blue), QStringLiteral("a")) << false;
    QTest::newRow("by name") << ColorNode(QStringLiteral("Alarm")) << ColorNode(QStringLiteral("Alarm")) << true;
    // 0x010203FF unpacks to red 1, green 2, blue 3 and alpha 255, and QColor(1, 2, 3) is opaque by
    // default, so both nodes hold the same colour.
    QTest::newRow("by value") << ColorNode(QColor(1, 2, 3)) << ColorNode(false, 0x010203FFu, QString()) << true;
    QTest::newRow("alpha counts") << ColorNode(QColor(1, 2, 3, 254)) << ColorNode(QColor(1, 2, 3)) << false;
    QTest::newRow("name case counts") << ColorNode(QStringLiteral("alarm")) << ColorNode(QStringLiteral("Alarm"))
                                      << false;
}

void tst_ColorNode::equality()
{
    QFETCH(ColorNode, a);
    QFETCH(ColorNode, b);
    QFETCH(bool, equal);
    QCOMPARE(a == b, equal);
    QCOMPARE(b == a, equal);
    QCOMPARE(a != b, !equal);
    const ColorNode copy = a;
    QVERIFY(copy == a);
    ColorNode assigned;
    assigned = b;
    QVERIFY(assigned == b);
}

void tst_ColorNode::packedRoundTrip_data()
{
    QTest::addColumn<uint>("packed");
    QTest::addColumn<QColor>("color");
    // Four different bytes reveal any swapped channel. Qt's own QRgb has alpha in the top byte, so
    // reading this number as a QRgb would give alpha 0x11 instead of red 0x11.
    QTest::newRow("0x11223344") << 0x11223344u << QColor(0x11, 0x22, 0x33, 0x44);
    QTest::newRow("opaque white") << 0xFFFFFFFFu << QColor(255, 255, 255, 255);
    QTest::newRow("transparent black") << 0x00000000u << QColor(0, 0, 0, 0);
    QTest::newRow("top byte alone") << 0x80000000u << QColor(0x80, 0, 0, 0);
    QTest::newRow("low byte alone") << 0x000000FFu << QColor(0, 0, 0, 255);
}

void tst_ColorNode::packedRoundTrip()
{
    QFETCH(uint, packed);
    QFETCH(QColor, color);
    const ColorNode node(true, packed, QStringLiteral("n"));
    QCOMPARE(node.color(), color);
    QCOMPARE(node.rgba(), packed);
    QCOMPARE(ColorNode(color).rgba(), packed);
    QVERIFY(node.isByName());
    QCOMPARE(node.name(), QStringLiteral("n"));
}

void tst_ColorNode::setters()
{
    ColorNode node;
    node.setByName(true);
    node.setName(QStringLiteral("Tank"));
    node.setColor(QColor(9, 8, 7, 6));
    QVERIFY(node == ColorNode(true, QColor(9, 8, 7, 6), QStringLiteral("Tank")));
    QCOMPARE(node.rgba(), 0x09080706u);
    // Clearing the flag alone has to make the nodes differ, with colour and name still equal.
    node.setByName(false);
    QVERIFY(node != ColorNode(true, QColor(9, 8, 7, 6), QStringLiteral("Tank")));
}

// The palette's signal carries the node; queued connections copy it.
class NodeSender : public QObject
{
    Q_OBJECT
signals:
    // The type is written with its namespace because moc records the parameter type as text, and
    // that text must match the registered name.
    void colorChanged(model::ColorNode node, bool apply);
};

void tst_ColorNode::passedThroughSignals()
{
    // Registration comes before the spy, which looks up the argument types when it is constructed.
    qRegisterMetaType<model::ColorNode>("model::ColorNode");
    NodeSender sender;
    QSignalSpy spy(&sender, &NodeSender::colorChanged);
    const ColorNode named(QStringLiteral("Alarm"));
    emit sender.colorChanged(named, true);
    QCOMPARE(spy.size(), 1);
    QVERIFY(qvariant_cast<ColorNode>(spy[0][0]) == named);
    const QVariant v = QVariant::fromValue(ColorNode(QColor(Qt::green)));
    QVERIFY(v.value<ColorNode>() == ColorNode(QColor(Qt::green)));
}

QTEST_MAIN(tst_ColorNode)
#include "tst_colornode.moc"
