#include "kernel/items/gvpropids.h"
#include "shapes/hmi/gvhmihosting.h"
#include "shapes/hmi/gvrealtimechartshape.h"

#include <qcustomplot.h>

#include <QtTest/QtTest>

namespace {

// Expressions are tag names; a tag that is not in the map does not evaluate.
class TagHost final : public GVHmiRuntimeHost
{
public:
    bool MayOperate(CGVDrawShape*) const override { return true; }
    GVHmiAlarmWidgetParts CreateAlarmWidget(QWidget*) override { return {}; }
    void RefreshAlarms() override {}
    qint64 EventCount() const override { return 0; }
    QList<GVHmiEventRow> EventsFrom(qint64) const override { return {}; }
    GVHmiEventRow EventRow(const tagEventData&) const override { return {}; }
    bool EvaluateExpression(const QString& text, double& value) override
    {
        if (!tags.contains(text))
            return false;
        value = tags.value(text);
        return true;
    }
    QHash<QString, double> tags;
};

} // namespace

class TestGVRealTimeChartShape : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void linesFromText_data();
    void linesFromText();
    void keyAxisShowsLastHundred();
    void missedSampleKeepsItsKey();
    void samplesStayBounded();
    void tagShowsLatestValue();
    void plotDiesWithItsPage();

private:
    TagHost m_host;
};

void TestGVRealTimeChartShape::init()
{
    m_host.tags = {{QStringLiteral("tag1"), 1.0}, {QStringLiteral("tag2"), 2.0}};
    GVHmiSetRuntimeHost(&m_host);
}

void TestGVRealTimeChartShape::cleanup()
{
    GVHmiSetRuntimeHost(nullptr);
}

void TestGVRealTimeChartShape::linesFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<QColor>>("colours");
    QTest::newRow("two") << QStringLiteral("ff0000$tag1@00ff00$tag2") << QList<QColor>{Qt::red, Qt::green};
    QTest::newRow("empty") << QString() << QList<QColor>{Qt::blue};
    QTest::newRow("empty expression skipped") << QStringLiteral("ff0000$@00ff00$tag2") << QList<QColor>{Qt::green};
    QTest::newRow("no dollar skipped") << QStringLiteral("ff0000@0000ff$tag1@") << QList<QColor>{Qt::blue};
    QTest::newRow("not hex is black") << QStringLiteral("red$tag1") << QList<QColor>{Qt::black};
    QTest::newRow("alpha ignored") << QStringLiteral("800000ff$tag1") << QList<QColor>{Qt::blue};
}

void TestGVRealTimeChartShape::linesFromText()
{
    QFETCH(QString, text);
    QFETCH(QList<QColor>, colours);
    QWidget page;
    CGVRealTimeChartShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, text);
    QCOMPARE(shape.DoStartEdit(&page), 1);
    QCustomPlot* plot = shape.Plot();
    QCOMPARE(plot->graphCount(), colours.size());
    for (int i = 0; i < colours.size(); ++i)
        QCOMPARE(plot->graph(i)->pen().color(), colours.at(i));
    QCOMPARE(shape.m_tags.size(), colours.size());
}

void TestGVRealTimeChartShape::keyAxisShowsLastHundred()
{
    QWidget page;
    CGVRealTimeChartShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$tag1@00ff00$tag2"));
    shape.DoStartEdit(&page);
    for (int i = 0; i < 150; ++i)
        shape.UpdateLineData();
    QCustomPlot* plot = shape.Plot();
    QCOMPARE(plot->xAxis->range().lower, 49.0);
    QCOMPARE(plot->xAxis->range().upper, 149.0);
}

void TestGVRealTimeChartShape::missedSampleKeepsItsKey()
{
    QWidget page;
    CGVRealTimeChartShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$tag1@00ff00$tag2"));
    shape.DoStartEdit(&page);
    shape.UpdateLineData();
    m_host.tags.remove(QStringLiteral("tag2"));
    shape.UpdateLineData();
    m_host.tags.insert(QStringLiteral("tag2"), 5.0);
    shape.UpdateLineData();
    QCPGraph* second = shape.Plot()->graph(1);
    QCOMPARE(second->dataCount(), 2);
    QCOMPARE((second->data()->constEnd() - 1)->key, 2.0);
    QCOMPARE((shape.Plot()->graph(0)->data()->constEnd() - 1)->key, 2.0);
}

void TestGVRealTimeChartShape::samplesStayBounded()
{
    QWidget page;
    CGVRealTimeChartShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$tag1"));
    shape.DoStartEdit(&page);
    for (int i = 0; i < 100000; ++i)
        shape.UpdateLineData();
    QCPGraph* graph = shape.Plot()->graph(0);
    QVERIFY(graph->dataCount() <= CGVRealTimeChartShape::kShownSamples + CGVRealTimeChartShape::kKeptMargin + 1);
    QCOMPARE(shape.Plot()->xAxis->range().upper, 99999.0);
}

void TestGVRealTimeChartShape::tagShowsLatestValue()
{
    QWidget page;
    CGVRealTimeChartShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$tag1@00ff00$never"));
    shape.DoStartEdit(&page);
    m_host.tags[QStringLiteral("tag1")] = 3.14159;
    shape.UpdateLineData();
    QCOMPARE(shape.m_tags.at(0)->label()->text(), QStringLiteral("3.14"));
    QCOMPARE(shape.m_tags.at(1)->label()->text(), QStringLiteral("0.00"));
}

void TestGVRealTimeChartShape::plotDiesWithItsPage()
{
    CGVRealTimeChartShape shape;
    shape.PutPropStringValue(P_ID_EXT_CHOICELIST, QStringLiteral("ff0000$tag1"));
    {
        QWidget page;
        shape.DoStartEdit(&page);
        shape.UpdateLineData();
    }
    QVERIFY(!shape.Plot());
    shape.UpdateLineData();
}

QTEST_MAIN(TestGVRealTimeChartShape)
#include "tst_gvrealtimechartshape.moc"
