/*
 * Checks that a new value on the scale reference reaches both the host view and the shape linked
 * by name. Scale wires a reference to a recording host and a counting box, so a test sets a value
 * and compares the two records with the value the reference keeps. Passing a value on and storing
 * it differ: the stored one is clamped.
 */
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/hmi/gvpscalerefshape.h"
#include "tests/kernel/shape/testhostview.h"

#include <QtTest/QtTest>

namespace {

// A shape that counts the values handed to it.
class Box : public CGVRectShape
{
public:
    void SetCurrentValue(const double& v) override
    {
        // Recorded before the base class handles it, so the list holds the value exactly as it was
        // passed.
        values << v;
        CGVRectShape::SetCurrentValue(v);
    }
    QList<double> values;
};

struct Scale
{
    Scale()
    {
        page = model.AllocPage(0);
        model.InsertPage(page);
        ref = new CGVPScaleRefShape;
        // The spaces and the lower case differ from the key "Box", so a found link proves that
        // both are ignored.
        ref->SetLinkPathShape(QStringLiteral(" box "));
        ref->SetParentWnd(&host);
        ref->m_strName = QStringLiteral("ref");
        page->InsertObject(ref);
        box = new Box;
        box->SetKeyId1(QStringLiteral("Box"));
        page->InsertObject(box);
    }
    // Declared before the model so that it is destroyed after it: the reference holds the host's
    // address.
    TestHostView host;
    CGVDataModel model;
    CGVPage* page = nullptr;
    CGVPScaleRefShape* ref = nullptr;
    Box* box = nullptr;
};

} // namespace

// The scale reference: its value, handed to the page and to the linked shape.
class tst_GVPScaleRefShape : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void valueGoesOnUnclamped();
    void equalValueDoesNothing();
    void deletedLinkedShapeIsDropped();
};

void tst_GVPScaleRefShape::defaults()
{
    CGVPScaleRefShape ref;
    // Starting at -1 exposes a getter that reports success without writing.
    int v = -1;
    QVERIFY(ref.GetPropIntValue(v, P_ID_SCALE_TYPE));
    QCOMPARE(v, 1);
    QVERIFY(ref.GetPropIntValue(v, P_ID_SCALE_ORIGIN));
    QCOMPARE(v, 0);
    QCOMPARE(ref.m_szPreferred, GVPSize(200, 80));
    QCOMPARE(ref.GetLinkPathShape(), QString());
}

void tst_GVPScaleRefShape::valueGoesOnUnclamped()
{
    Scale s;
    s.ref->SetCurrentValue(150);
    // Kept as 100, but the text, the box and the host all get the raw 150.
    QCOMPARE(s.ref->GetCurrentValue(), 100.0);
    QCOMPARE(s.ref->GetEditText(), QStringLiteral("150.00"));
    QCOMPARE(s.box->values, QList<double>{ 150.0 });
    QCOMPARE(s.host.log, QStringList{ QStringLiteral("DoCurrentValueChange ref 150") });
    QCOMPARE(s.ref->m_pLinkShape, static_cast<CGVDrawShape*>(s.box));
}

void tst_GVPScaleRefShape::equalValueDoesNothing()
{
    Scale s;
    s.ref->SetCurrentValue(30);
    // The second 30 equals the current value, so neither the box nor the host hears of it again.
    s.ref->SetCurrentValue(30);
    QCOMPARE(s.box->values.size(), 1);
    QCOMPARE(s.host.log.size(), 1);
}

void tst_GVPScaleRefShape::deletedLinkedShapeIsDropped()
{
    Scale s;
    s.ref->SetCurrentValue(30);
    for (unsigned long i = 0; i < s.page->count(); ++i)
        if (s.page->GetObj(i) == s.box)
            delete s.page->RemoveObject(i);
    QCOMPARE(s.ref->m_pLinkShape, nullptr);
    s.ref->SetCurrentValue(40);
    QCOMPARE(s.ref->GetCurrentValue(), 40.0);
    auto* again = new Box;
    again->SetKeyId1(QStringLiteral("BOX"));
    s.page->InsertObject(again);
    s.ref->SetCurrentValue(50);
    // The new box receives 50 alone; the 40 set while no shape was linked is not sent later.
    QCOMPARE(again->values, QList<double>{ 50.0 });
}

QTEST_MAIN(tst_GVPScaleRefShape)
#include "tst_gvpscalerefshape.moc"
