/*
 * Shows that a paragraph object's clone carries over count, mode and values in an array of its
 * own, and that a group of setters and attribute calls leaves the object as it was.
 */
#include "kernel/painter/gvxtextparaobject.h"

#include <QtCore/QScopedPointer>
#include <QtTest/QtTest>

class tst_GVXTextParaObject : public QObject
{
    Q_OBJECT

private slots:
    void cloneCopiesValuesAndMode();
    void placeholdersChangeNothing();
};

void tst_GVXTextParaObject::cloneCopiesValuesAndMode()
{
    GVXTextParaObject aObj(3);
    QCOMPARE(aObj.GetMode(), 1);
    QCOMPARE(aObj.GetParagraphCount(), quint16(3));
    // ParaValue returns a reference into the object's array, so it serves for writing as well as
    // reading.
    aObj.ParaValue(0) = 7;
    aObj.ParaValue(1) = 0xFFFF;
    aObj.ParaValue(2) = 42;
    // The caller owns the clone, and the scoped pointer deletes it.
    QScopedPointer<GVXTextParaObject> pClone(aObj.Clone());
    QCOMPARE(pClone->GetParagraphCount(), quint16(3));
    QCOMPARE(pClone->GetMode(), 1);
    QCOMPARE(pClone->ParaValue(0), quint16(7));
    QCOMPARE(pClone->ParaValue(1), quint16(0xFFFF));
    QCOMPARE(pClone->ParaValue(2), quint16(42));
    // The clone has its own array.
    pClone->ParaValue(0) = 1;
    QCOMPARE(aObj.ParaValue(0), quint16(7));

    // No paragraphs at all is a valid object, and cloning works on a const one.
    const GVXTextParaObject aEmpty(0);
    QScopedPointer<GVXTextParaObject> pEmptyClone(aEmpty.Clone());
    QCOMPARE(pEmptyClone->GetParagraphCount(), quint16(0));
}

void tst_GVXTextParaObject::placeholdersChangeNothing()
{
    GVXTextParaObject aObj(2);
    aObj.ParaValue(0) = 5;
    aObj.ParaValue(1) = 6;
    QVERIFY(aObj.IsVertical());
    QCOMPARE(aObj.GetOutlinerMode(), 0);
    // These calls return true although nothing changes, so the result is no sign of an effect.
    QVERIFY(aObj.ChangeStyleSheets(QStringLiteral("a"), 1, QStringLiteral("b"), 2));
    QVERIFY(aObj.RemoveCharAttribs(1000));
    QVERIFY(aObj.RemoveParaAttribs(1000));
    aObj.ClearPortionInfo();
    aObj.ChangeStyleSheetName(1, QStringLiteral("a"), QStringLiteral("b"));
    aObj.SetStyleSheets(0, QStringLiteral("b"), 1);
    aObj.SetOutlinerMode(3);
    aObj.SetLRSpaceItemFlags(true);
    aObj.MergeParaAttribs(1000);
    aObj.FinishStore();
    aObj.SetVertical(false);
    // Neither SetVertical(false) nor SetOutlinerMode(3) took hold: the values are those read
    // before the calls.
    QVERIFY(aObj.IsVertical());
    QCOMPARE(aObj.GetOutlinerMode(), 0);
    QCOMPARE(aObj.GetMode(), 1);
    QCOMPARE(aObj.ParaValue(0), quint16(5));
    QCOMPARE(aObj.ParaValue(1), quint16(6));
}

QTEST_MAIN(tst_GVXTextParaObject)
#include "tst_gvxtextparaobject.moc"
