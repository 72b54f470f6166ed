#include "pagewindow.h"
#include "projectfixture.h"

#include "kernel/items/gvglobal.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvportshape.h"

#include <QtTest/QtTest>

// A connector drawn with the mouse from a shape's side port to another
// shape's side port attaches both ends to those ports through the shapes'
// glue-point hit; undo gives back the page's bytes, and the runtime's page
// reader finds the connector attached in the page the designer saved.
class tst_ConnectorPorts : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

private slots:
    void initTestCase();
    void drawnFromSidePort_data();
    void drawnFromSidePort();
};

void tst_ConnectorPorts::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
    m_fx.other = [](QDialog &) { return int(QDialog::Rejected); };
}

void tst_ConnectorPorts::drawnFromSidePort_data()
{
    QTest::addColumn<int>("tool");
    QTest::newRow("connector") << 20;
    QTest::newRow("corner connector") << 30;
    QTest::newRow("simple connector") << 31;
}

void tst_ConnectorPorts::drawnFromSidePort()
{
    QFETCH(int, tool);
    PageWindow pw(m_fx);
    CGVDrawShape *a = pw.add(40, GVPRect(200, 200, 400, 300));
    CGVDrawShape *b = pw.add(40, GVPRect(600, 200, 800, 320));
    // Side ports off the edge middles, so the vertex glue points are not what is hit.
    CGVPortShape *from = a->GetPortAt(a->CreateDefaultPort(1, 0.3, 2));
    CGVPortShape *to = b->GetPortAt(b->CreateDefaultPort(0, 0.75, 1));
    const GVPPoint fromAt = from->GetAbsolutePos(a);
    const GVPPoint toAt = to->GetAbsolutePos(b);
    QCOMPARE(fromAt.x, 400);
    QCOMPARE(toAt.x, 600);
    QList<CGVPortShape *> right;
    a->GetSidePorts(right, 3);
    QCOMPARE(right, QList<CGVPortShape *>{from});

    pw.view->setShapeCreateType(tool);
    pw.view->Redraw();
    QCoreApplication::processEvents();
    const QByteArray before = pw.bytes();
    const unsigned long undoBefore = pw.model->GetUndoActionCount();
    pw.drag(QPoint(fromAt.x + 2, fromAt.y + 1), QPoint(toAt.x - 2, toAt.y - 1));
    QTRY_COMPARE(pw.page->count(), 3ul);
    QVERIFY(m_fx.messages.isEmpty());

    auto *link = dynamic_cast<CGVLinkShape *>(pw.page->GetObj(2));
    QVERIFY(link);
    QCOMPARE(link->GetConnectedNode(1), a);
    QCOMPARE(link->GetConnectedNode(0), b);
    CGVPortShape got;
    QVERIFY(link->FromPort(got));
    QCOMPARE(a->FindPortIndex(got), 0);
    QVERIFY(link->ToPort(got));
    QCOMPARE(b->FindPortIndex(got), 0);
    QCOMPARE(link->getGluePointIndex(1), int(from->m_nPortId) + 4);
    QCOMPARE(link->getGluePointIndex(0), int(to->m_nPortId) + 4);
    QCOMPARE(from->GetLinkCount(a), 1);
    // A port with a connector is no longer offered as a free side port.
    right.clear();
    a->GetSidePorts(right, 3);
    QVERIFY(right.isEmpty());

    const QByteArray after = pw.bytes();
    QCOMPARE(pw.model->GetUndoActionCount(), undoBefore + 1);
    QTest::keySequence(&pw.w, pw.w.UndoAction()->shortcut());
    QCOMPARE(pw.bytes(), before);
    QTest::keySequence(&pw.w, pw.w.RedoAction()->shortcut());
    QCOMPARE(pw.bytes(), after);

    const QString path = m_fx.dir.filePath(QStringLiteral("ports%1.pvg").arg(tool));
    QVERIFY(pw.child->WriteModel(path));

    // The runtime's reader finds the connector attached to both ports.
    GV_GLOBAL::SetForm(GV_FORM_LINUX_RUNTIME);
    {
        CGVDataModel back;
        QVERIFY2(back.OpenDocument(path), qPrintable(back.LoadError()));
        CGVPage *read = back.GetPage(0);
        QCOMPARE(read->count(), 3ul);
        auto *readLink = dynamic_cast<CGVLinkShape *>(read->GetObj(2));
        QVERIFY(readLink);
        QCOMPARE(readLink->GetConnectedNode(1), read->GetObj(0));
        QCOMPARE(readLink->GetConnectedNode(0), read->GetObj(1));
        QCOMPARE(readLink->getGluePointIndex(1), int(from->m_nPortId) + 4);
        QCOMPARE(readLink->getGluePointIndex(0), int(to->m_nPortId) + 4);
        CGVPortShape port;
        QVERIFY(readLink->FromPort(port));
        QCOMPARE(port.GetAbsolutePos(read->GetObj(0)), fromAt);
        QVERIFY(readLink->ToPort(port));
        QCOMPARE(port.GetAbsolutePos(read->GetObj(1)), toAt);
    }
    GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
}

QTEST_MAIN(tst_ConnectorPorts)
#include "tst_connectorports.moc"
