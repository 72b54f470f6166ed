/*
 * Exercises the undo actions that remember one shape property, and the composite action that
 * gathers them for many shapes. An action is built by actionFor while the shape still holds its
 * old value; then the shape is changed, and undo and redo are checked through valueText. fanyOf,
 * valueText and actionFor share one numbering of value kinds, so a test row can carry its values
 * as plain text. PropShape reports writes through g_pLog and nSnapWrites, which lets tests check
 * call order and re-layout as well as values.
 */
#include "kernel/items/fany.h"
#include "kernel/items/gvmultishapepropaction.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvshapepropaction.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shape/gvpobjusercall.h"

#include "tests/kernel/shape/sublistgroup.h"

#include <QtTest/QtTest>

#include <memory>

namespace {

// The first two ids are the custom properties that PropShape registers. ID_NONE is registered
// nowhere here, so looking it up finds neither a stored value nor a default.
enum { ID_FLOAT = 2600, ID_DWORD = 2601, ID_NONE = 2999 };

// Shared by all PropShape objects and null unless a test is logging. It points at a list on that
// test's stack; cleanup() resets it after every test function, even when a failed QCOMPARE leaves
// early.
QStringList* g_pLog = nullptr;

// A shape with a float and a double-word custom property; logs its name on
// every property change and counts snap-rectangle writes.
class PropShape : public CGVDrawShape
{
public:
    explicit PropShape(const QString& tag = QString())
        : m_strTag(tag)
    {
        // Runs this class's own override, since a constructor body does not dispatch to further
        // derived classes. nSnapWrites is therefore 1 after construction, and a test that counts
        // writes has to zero it first.
        NbcSetSnapRect(GVPRect(0, 0, 40, 20));
    }
    // These defaults, 1.5 for kind 3 and 7 for kind 6, are the old values that the float and
    // double-word rows expect, although no test stores them beforehand.
    void DoAddCustProp() override
    {
        GVP_CUST_PROP f;
        f.nId = ID_FLOAT;
        f.defValue.nKind = 3;
        f.defValue.fVal = 1.5f;
        m_lstCustProps << f;
        GVP_CUST_PROP d;
        d.nId = ID_DWORD;
        d.defValue.nKind = 6;
        d.defValue.dwVal = 7;
        m_lstCustProps << d;
    }
    int PutPropValue(const int& id, const FANY& value) override
    {
        // Logged before the base class acts, so the log gives the order of the calls whatever they
        // return.
        if (g_pLog)
            *g_pLog << m_strTag;
        return CGVDrawShape::PutPropValue(id, value);
    }
    void NbcSetSnapRect(const GVPRect& rect) override
    {
        ++nSnapWrites;
        CGVDrawShape::NbcSetSnapRect(rect);
    }
    QString m_strTag;
    int nSnapWrites = 0;
};

// The tag is passed on to SubListGroup, so that actions recorded for the group itself show up as
// "group" beside those of its children.
class GroupShape : public SubListGroup<PropShape>
{
public:
    GroupShape()
        : SubListGroup(QStringLiteral("group"))
    {
    }
};

class KindRecorder : public GVPObjUserCall
{
public:
    void Changed(const CGVDrawShape&, GVPUserCallType kind, const GVPRect&) override { kinds << int(kind); }
    QList<int> kinds;
};

// Stands in where GetRepeatComment() and CanRepeat() need some target to refer to.
class Target : public CGVRepeatTarget
{
};

// The shape's value of the id as text, read as the given kind.
QString valueText(const CGVDrawShape& s, int id, int kind)
{
    FANY v;
    // The kind goes in before the call, because v and the id are all that GetPropValue is given to
    // tell which member is wanted.
    v.nKind = kind;
    s.GetPropValue(v, id);
    switch (kind) {
    case 0: return QString::number(v.bVal);
    case 1: return v.strVal;
    case 2: return QString::number(v.nVal);
    // QString::number keeps six significant digits by default. Rows use short values such as 1.5
    // and 2.25, which a float holds exactly, so the text comparison meets no rounding.
    case 3: return QString::number(double(v.fVal));
    case 4: return QString::number(v.dVal);
    // Hex without prefix or padding, matching the base 16 that fanyOf parses: "112233" comes back
    // as "112233", and a zero colour would read "0".
    case 5: return QString::number(quint32(v.crVal), 16);
    default: return QString::number(v.dwVal);
    }
}

// The inverse of valueText. Parse errors are not reported: Qt's conversions give 0 for text they
// cannot read, so a mistyped row tests the value 0.
FANY fanyOf(int kind, const QString& text)
{
    FANY v;
    v.nKind = kind;
    switch (kind) {
    case 0: v.bVal = text.toInt(); break;
    case 1: v.strVal = text; break;
    case 2: v.nVal = text.toInt(); break;
    case 3: v.fVal = text.toFloat(); break;
    case 4: v.dVal = text.toDouble(); break;
    case 5: v.crVal = GVPColor(text.toUInt(nullptr, 16)); break;
    default: v.dwVal = text.toULongLong(); break;
    }
    return v;
}

// Each action receives only the new value and takes the old one from the shape while it is being
// constructed, so call this before changing the property. relayout reaches just the bool and int
// actions and is ignored for the other kinds. The result is a raw pointer that the caller must
// keep in a unique_ptr or pass to AddUndo.
CGVUndoObj* actionFor(CGVDrawShape* s, int kind, int id, const QString& text, int relayout = 1)
{
    const FANY v = fanyOf(kind, text);
    switch (kind) {
    case 0: return new CGVShapeBoolAction(s, id, v.bVal, relayout);
    case 1: return new CGVShapeStringAction(s, id, v.strVal);
    case 2: return new CGVShapeIntAction(s, id, v.nVal, relayout);
    case 3: return new CGVShapeFloatAction(s, id, v.fVal);
    case 4: return new CGVShapeDoubleAction(s, id, v.dVal);
    case 5: return new CGVShapeColorAction(s, id, v.crVal);
    default: return new CGVShapeDWordAction(s, id, v.dwVal);
    }
}

} // namespace

class tst_GVShapePropAction : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { g_pLog = nullptr; }

    void singleShape_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("oldText");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("title");
        // The old text has to match what a fresh PropShape reports, such as a line width of 2,
        // because the test compares it before changing anything.
        QTest::newRow("bool") << 0 << int(P_ID_VISIBLE) << "1" << "0" << "Property Bool";
        QTest::newRow("int") << 2 << int(P_ID_LINE_WIDTH) << "2" << "5" << "Property int";
        QTest::newRow("string") << 1 << int(P_ID_FONT_FACENAME) << "Arial" << "Courier" << "Property CString";
        QTest::newRow("float") << 3 << int(ID_FLOAT) << "1.5" << "2.25" << "Property float";
        QTest::newRow("double") << 4 << int(P_ID_EXT_MINVALUE) << "0" << "3.5" << "Property double";
        QTest::newRow("colour") << 5 << int(P_ID_LINE_COLOR) << "2f75b5" << "112233" << "Property GVPColor";
        // 4000000000 lies above 2147483647, so this row would fail if the value passed through a
        // signed 32-bit int on its way.
        QTest::newRow("double word") << 6 << int(ID_DWORD) << "7" << "4000000000" << "Property DWORD";
    }
    void singleShape()
    {
        QFETCH(int, kind);
        QFETCH(int, id);
        QFETCH(QString, oldText);
        QFETCH(QString, newText);
        QFETCH(QString, title);
        CGVDataModel model;
        CGVPage page(&model);
        auto* s = new PropShape;
        page.InsertObject(s);
        QCOMPARE(valueText(*s, id, kind), oldText);
        model.BegUndo(QStringLiteral("Change"));
        // Order matters: the action captures the old value here, the write follows, and EndUndo
        // closes the group that one Undo() takes back.
        CGVUndoObj* a = actionFor(s, kind, id, newText);
        model.AddUndo(a);
        s->PutPropValue(id, fanyOf(kind, newText));
        model.EndUndo();
        QCOMPARE(a->GetComment(), title);
        QCOMPARE(valueText(*s, id, kind), newText);
        // The second round shows that an action can be replayed with both of its values intact.
        for (int round = 0; round < 2; ++round) {
            model.Undo();
            QCOMPARE(valueText(*s, id, kind), oldText);
            model.Redo();
            QCOMPARE(valueText(*s, id, kind), newText);
        }
        // After the last Redo the action is still part of the model's history, so the pointer can
        // be used here.
        Target t;
        QCOMPARE(a->GetRepeatComment(t), QStringLiteral("Undo"));
        QCOMPARE(a->CanRepeat(t), 0);
    }

    // Without a stored value or a default the old value is the fresh member.
    void noValueNoDefault_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("old");
        // The one kind whose fresh member is neither zero nor empty: a missing bool property reads
        // as 1.
        QTest::newRow("bool") << 0 << "1";
        QTest::newRow("string") << 1 << "";
        QTest::newRow("int") << 2 << "0";
        QTest::newRow("float") << 3 << "0";
        QTest::newRow("double") << 4 << "0";
        QTest::newRow("colour") << 5 << "0";
    }
    void noValueNoDefault()
    {
        QFETCH(int, kind);
        QFETCH(QString, old);
        PropShape s;
        std::unique_ptr<CGVUndoObj> a(actionFor(&s, kind, ID_NONE, QStringLiteral("9")));
        QString got;
        switch (kind) {
        case 0: got = QString::number(static_cast<CGVShapeBoolAction*>(a.get())->m_bOldValue); break;
        case 1: got = static_cast<CGVShapeStringAction*>(a.get())->m_strOldValue; break;
        case 2: got = QString::number(static_cast<CGVShapeIntAction*>(a.get())->m_nOldValue); break;
        case 3: got = QString::number(double(static_cast<CGVShapeFloatAction*>(a.get())->m_fOldValue)); break;
        case 4: got = QString::number(static_cast<CGVShapeDoubleAction*>(a.get())->m_dOldValue); break;
        // Here the default branch means colour, while in actionFor it means double word.
        // static_cast checks nothing, so a row with kind 6 would need a case of its own.
        default: got = QString::number(quint32(static_cast<CGVShapeColorAction*>(a.get())->m_crOldValue)); break;
        }
        QCOMPARE(got, old);
        // Nothing is compared afterwards. The calls just have to run through for an id the shape
        // does not know, on a shape that was put on no page.
        a->Undo();
        a->Redo();
    }

    void relayoutFlag_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("relayout");
        QTest::addColumn<int>("snapWrites");
        QTest::newRow("bool, re-layout") << 0 << 1 << 1;
        QTest::newRow("bool, no re-layout") << 0 << 0 << 0;
        // The flag counts as set when it is not zero: 7 must cause one snap write, just as 1 does.
        QTest::newRow("int, re-layout") << 2 << 7 << 1;
        QTest::newRow("int, no re-layout") << 2 << 0 << 0;
    }
    void relayoutFlag()
    {
        QFETCH(int, kind);
        QFETCH(int, relayout);
        QFETCH(int, snapWrites);
        CGVDataModel model;
        CGVPage page(&model);
        auto* s = new PropShape;
        page.InsertObject(s);
        KindRecorder calls;
        s->m_pUserCall = &calls;
        const int id = kind == 0 ? int(P_ID_VISIBLE) : int(P_ID_LINE_WIDTH);
        std::unique_ptr<CGVUndoObj> a(actionFor(s, kind, id, QStringLiteral("0"), relayout));
        // The constructor has already written the snap rectangle once, and the set-up may have
        // marked the model. Both are cleared so that only the effects of Undo() are measured.
        s->nSnapWrites = 0;
        model.SetChanged(0);
        a->Undo();
        QCOMPARE(s->nSnapWrites, snapWrites);
        // The snapWrites column serves as the expected changed flag too: Undo() with re-layout
        // gives one write and a changed model, without it neither.
        QCOMPARE(model.IsChanged(), snapWrites);
        // the item-change broadcast goes out either way
        QVERIFY(calls.kinds.contains(int(GVP_USERCALL_CHGATTR)));
        // calls is declared after page and so is destroyed before it. Detaching it keeps the shape
        // from holding a dead pointer while the page is torn down.
        s->m_pUserCall = nullptr;
    }

    // The widths start as 2, 9 and 2. When a change to 9 is recorded, b is skipped because it is
    // already there, which leaves two actions, for a and c. Undo() runs them backwards (c, a) and
    // Redo() forwards (a, c).
    void multiSkipsShapesAlreadyThere()
    {
        CGVDataModel model;
        CGVPage page(&model);
        QList<CGVDrawShape*> shapes;
        for (const char* tag : { "a", "b", "c" }) {
            auto* s = new PropShape(QLatin1String(tag));
            page.InsertObject(s);
            shapes << s;
        }
        shapes[1]->SetLineWidth(9);
        CGVMultiShapePropAction multi(model, QStringLiteral("Line Width"), 0);
        // Recording must come before the loop that writes the widths. Afterwards each shape would
        // already hold 9, and no action would be added.
        multi.AddShapesInt(shapes, 9, P_ID_LINE_WIDTH);
        QCOMPARE(multi.GetActionCount(), 2ul);
        QCOMPARE(multi.GetComment(), QStringLiteral("Line Width"));
        for (CGVDrawShape* s : shapes)
            s->SetLineWidth(9);
        QStringList log;
        // Connected only once the widths are written, so the log holds nothing but the writes made
        // by Undo() and Redo().
        g_pLog = &log;
        multi.Undo();
        QCOMPARE(log, (QStringList{ "c", "a" }));
        QCOMPARE(shapes[0]->GetLineWidth(), 2);
        QCOMPARE(shapes[1]->GetLineWidth(), 9);
        QCOMPARE(shapes[2]->GetLineWidth(), 2);
        log.clear();
        multi.Redo();
        QCOMPARE(log, (QStringList{ "a", "c" }));
        QCOMPARE(shapes[2]->GetLineWidth(), 9);
    }

    void multiReachesIntoGroups_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("recorded");
        // Children are recorded before their group. c2 is absent because it already has the width
        // 4 that is being set.
        QTest::newRow("line width") << int(P_ID_LINE_WIDTH) << QStringList{ "c1", "group" };
        QTest::newRow("gradient") << int(P_ID_GRADIENT_TYPE) << QStringList{ "c1", "c2", "group" };
        // For this id and the next the children stay out and only the group gets an action.
        QTest::newRow("layer id") << int(P_ID_LAYER_ID) << QStringList{ "group" };
        QTest::newRow("flat flag") << int(P_ID_FLAT) << QStringList{ "group" };
    }
    void multiReachesIntoGroups()
    {
        QFETCH(int, id);
        QFETCH(QStringList, recorded);
        CGVDataModel model;
        CGVPage page(&model);
        auto* group = new GroupShape;
        auto* c1 = new PropShape(QStringLiteral("c1"));
        auto* c2 = new PropShape(QStringLiteral("c2"));
        group->m_list.InsertObject(c1);
        group->m_list.InsertObject(c2);
        page.InsertObject(group);
        FANY v;
        // One value serves twice: it gives c2 its width of 4 and is then the new value for the id
        // under test. That is why only the line width row finds a child already there.
        v.nKind = 2;
        v.nVal = 4;
        c2->PutPropValue(P_ID_LINE_WIDTH, v);
        CGVMultiShapePropAction multi(model, 0);
        multi.AddShape(group, v, id);
        QStringList got;
        for (unsigned long i = 0; i < multi.GetActionCount(); ++i) {
            auto* a = static_cast<CGVUndoObj*>(multi.GetAction(i));
            // The cast holds because each shape in this test, the group included, is a PropShape.
            got << static_cast<PropShape*>(a->GetShape())->m_strTag;
        }
        QCOMPARE(got, recorded);
    }

    // A double-word change used to go unrecorded and could not be undone.
    void doubleWordIsRecorded()
    {
        CGVDataModel model;
        CGVPage page(&model);
        auto* a = new PropShape(QStringLiteral("a"));
        auto* b = new PropShape(QStringLiteral("b"));
        page.InsertObject(a);
        page.InsertObject(b);
        auto* multi = new CGVMultiShapePropAction(model, QStringLiteral("Set"), 0);
        multi->AddShapesDWord({ a, b }, 7ul, ID_DWORD);
        QCOMPARE(multi->GetActionCount(), 0ul); // both already hold 7
        multi->AddShapeDWord(a, 123456ul, ID_DWORD);
        // Recording does not write to the shapes, so a still holds 7 and is recorded again: one
        // action from the single call and two from the list make three.
        multi->AddShapesDWord({ a, b }, 99ul, ID_DWORD);
        QCOMPARE(multi->GetActionCount(), 3ul);
        // This composite was never passed to AddUndo, so the test has to delete it. The next one
        // is handed to the model and must not be deleted here.
        delete multi;

        model.BegUndo(QStringLiteral("Set"));
        multi = new CGVMultiShapePropAction(model, QStringLiteral("Set"), 0);
        multi->AddShapesDWord({ a, b }, 99ul, ID_DWORD);
        model.AddUndo(multi);
        FANY v;
        v.nKind = 6;
        v.dwVal = 99;
        a->PutPropValue(ID_DWORD, v);
        b->PutPropValue(ID_DWORD, v);
        model.EndUndo();
        model.Undo();
        QCOMPARE(valueText(*a, ID_DWORD, 6), QStringLiteral("7"));
        QCOMPARE(valueText(*b, ID_DWORD, 6), QStringLiteral("7"));
        model.Redo();
        QCOMPARE(valueText(*b, ID_DWORD, 6), QStringLiteral("99"));
    }

    // Without a title GetComment() is empty, and a null shape adds no action, so Undo() and Redo()
    // have an empty list to walk.
    void emptyMultiDoesNothing()
    {
        CGVDataModel model;
        CGVMultiShapePropAction multi(model, 1);
        QVERIFY(multi.GetComment().isEmpty());
        Target t;
        QCOMPARE(multi.CanRepeat(t), 0);
        multi.AddShape(nullptr, FANY(1), P_ID_VISIBLE);
        multi.Undo();
        multi.Redo();
        QCOMPARE(multi.GetActionCount(), 0ul);
    }
};

// The macro supplies main(), which makes each test file a program of its own. The .moc include
// after it brings in the meta-object code that a Q_OBJECT class defined in a source file needs to
// link.
QTEST_MAIN(tst_GVShapePropAction)
#include "tst_gvshapepropaction.moc"
