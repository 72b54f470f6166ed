#include "pagewindow.h"
#include "projectfixture.h"

#include "Panelwright/kernel/gvshapeclipboard.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/geometry/yplxpolypolygon.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/view/gvphdl.h"
#include "kernel/view/gvphdllist.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtGui/QClipboard>
#include <QtCore/QMimeData>
#include <QtWidgets/QTextEdit>

// The page editor's key table as a user presses the keys on the real page
// window: each row judged by what is marked, where the shapes went, what
// the undo list says and what opened.
class tst_PageKeys : public QObject
{
    Q_OBJECT

    ProjectFixture m_fx;

private slots:
    void initTestCase();
    void keyTable_data();
    void keyTable();
    void oneTabAdvancesOnce();
    void grabShowsTheNudge();
};

namespace {

// What a row starts from.
enum Setup {
    ThreeShapes,      // A, B, C; nothing marked
    OneMarked,        // A marked
    TwoMarked,        // A and B marked
    AtRightEdge,      // A marked, its right edge 1 short of the page's
    RightHandle,      // A marked, its right-middle handle has the focus
    TextMarked,       // a text frame marked
    TableMarked,      // a 3 x 3 table marked, its middle cell current
    PathPoint,        // an open polyline marked, its second point's handle focused
    Floating,         // a symbol follows the mouse
    CreationTool,     // the rectangle tool armed
    Undoable,         // A moved as one undo step
};

// What a row must leave.
enum Expect {
    HandleFocused,   // a handle has the focus, the marks are as before
    FirstMarked,     // A alone is marked
    TopMarked,       // C, the topmost, alone is marked
    AllMarked,
    NoneMarked,
    Pasted,          // one more shape, "Undo Paste"
    CutAway,         // A gone, the clipboard holds the shapes' type
    Copied,          // the clipboard holds the shapes' type, the page as before
    Undone,          // A back where it was
    Redone,          // A moved again
    Typed,           // the text frame's editor is open with the key's text
    TableCellMoved,  // the table's current cell is (col, row)
    TableCleared,    // the table has no selected cells
    TableEdited,     // the table's cell editor holds the key's text
    SymbolDropped,   // the symbol is gone, no undo step
    SelectTool,      // the select tool is back
    Deleted,         // A gone, one undo step
    TextMarkedByEnter,
    Moved,           // A at (dx, dy) from its place, "Move Shapes"
    BothMoved,       // A and B at (dx, dy) from theirs
    Resized,         // A's right and bottom edges by (dx, dy), "Undo Geo"
    Unchanged,       // no shape moved, no undo step
    PointMarked,
};

GVPRect Shifted(const GVPRect &r, int dx, int dy)
{
    return GVPRect(r.left + dx, r.top + dy, r.right + dx, r.bottom + dy);
}

QByteArray Text(const GVPRect &r)
{
    return QStringLiteral("(%1, %2, %3, %4)").arg(r.left).arg(r.top).arg(r.right).arg(r.bottom).toLatin1();
}

} // namespace

void tst_PageKeys::initTestCase()
{
    QVERIFY(m_fx.dir.isValid());
    m_fx.setUp();
}

void tst_PageKeys::keyTable_data()
{
    QTest::addColumn<int>("setup");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expect");
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    const int none = Qt::NoModifier, ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    const struct
    {
        const char *name;
        Setup setup;
        int key;
        int modifiers;
        Expect expect;
        int dx, dy;
    } rows[] = {
        {"tab, a marked shape's handles first", OneMarked, Qt::Key_Tab, none, HandleFocused, 0, 0},
        {"tab, nothing marked: the topmost shape", ThreeShapes, Qt::Key_Tab, none, TopMarked, 0, 0},
        {"shift+tab, nothing marked: base handling", ThreeShapes, Qt::Key_Tab, shift, NoneMarked, 0, 0},
        {"tab, table: next cell", TableMarked, Qt::Key_Tab, none, TableCellMoved, 2, 1},
        {"space, path point handle", PathPoint, Qt::Key_Space, none, PointMarked, 0, 0},
        {"ctrl+a", ThreeShapes, Qt::Key_A, ctrl, AllMarked, 0, 0},
        {"ctrl+c", OneMarked, Qt::Key_C, ctrl, Copied, 0, 0},
        {"ctrl+v", OneMarked, Qt::Key_V, ctrl, Pasted, 0, 0},
        {"ctrl+x", OneMarked, Qt::Key_X, ctrl, CutAway, 0, 0},
        {"ctrl+z", Undoable, Qt::Key_Z, ctrl, Undone, 0, 0},
        {"ctrl+y", Undoable, Qt::Key_Y, ctrl, Redone, 0, 0},
        {"a without ctrl types", TextMarked, Qt::Key_A, none, Typed, 0, 0},
        {"5 types into a text frame", TextMarked, Qt::Key_5, none, Typed, 0, 0},
        {"shift+h types a capital", TextMarked, Qt::Key_H, shift, Typed, 0, 0},
        {"space types into a text frame", TextMarked, Qt::Key_Space, none, Typed, 0, 0},
        {"shift alone opens nothing", TextMarked, Qt::Key_Shift, none, Unchanged, 0, 0},
        {"ctrl+right, text marked: nothing opens", TextMarked, Qt::Key_Right, ctrl, Unchanged, 0, 0},
        {"5 types into a table cell", TableMarked, Qt::Key_5, none, TableEdited, 0, 0},
        {"escape, table", TableMarked, Qt::Key_Escape, none, TableCleared, 0, 0},
        {"escape, symbol placement", Floating, Qt::Key_Escape, none, SymbolDropped, 0, 0},
        {"escape, creation tool", CreationTool, Qt::Key_Escape, none, SelectTool, 0, 0},
        {"delete", OneMarked, Qt::Key_Delete, none, Deleted, 0, 0},
        {"backspace", OneMarked, Qt::Key_Backspace, none, Deleted, 0, 0},
        {"keypad enter marks the text", ThreeShapes, Qt::Key_Enter, int(Qt::KeypadModifier), TextMarkedByEnter,
         0, 0},
        {"home, table", TableMarked, Qt::Key_Home, none, TableCellMoved, 0, 0},
        {"end, table", TableMarked, Qt::Key_End, none, TableCellMoved, 2, 2},
        {"left, table", TableMarked, Qt::Key_Left, none, TableCellMoved, 0, 1},
        {"up, table", TableMarked, Qt::Key_Up, none, TableCellMoved, 1, 0},
        {"right, table", TableMarked, Qt::Key_Right, none, TableCellMoved, 2, 1},
        {"down, table", TableMarked, Qt::Key_Down, none, TableCellMoved, 1, 2},
        {"right moves by 1", OneMarked, Qt::Key_Right, none, Moved, 1, 0},
        {"left moves by 1", OneMarked, Qt::Key_Left, none, Moved, -1, 0},
        {"up moves by 1", OneMarked, Qt::Key_Up, none, Moved, 0, -1},
        {"down moves by 1", OneMarked, Qt::Key_Down, none, Moved, 0, 1},
        {"shift+right widens by 1", OneMarked, Qt::Key_Right, shift, Resized, 1, 0},
        {"shift+down heightens by 1", OneMarked, Qt::Key_Down, shift, Resized, 0, 1},
        {"shift+left narrows by 1", OneMarked, Qt::Key_Left, shift, Resized, -1, 0},
        {"shift+right, two marked: by 100", TwoMarked, Qt::Key_Right, shift, BothMoved, 100, 0},
        {"right at the work area's edge", AtRightEdge, Qt::Key_Right, none, Unchanged, 0, 0},
        {"shift+right, two marked, near the edge: up to it", TwoMarked, Qt::Key_Right, shift, BothMoved, 100, 0},
        {"ctrl+right: nothing moves", OneMarked, Qt::Key_Right, ctrl, Unchanged, 0, 0},
        {"right, nothing marked", ThreeShapes, Qt::Key_Right, none, Unchanged, 0, 0},
        {"right drags the focused handle", RightHandle, Qt::Key_Right, none, Resized, 1, 0},
        {"5, nothing marked: nothing opens", ThreeShapes, Qt::Key_5, none, Unchanged, 0, 0},
    };
    for (const auto &row : rows)
        QTest::newRow(row.name) << int(row.setup) << row.key << row.modifiers << int(row.expect) << row.dx << row.dy;
}

void tst_PageKeys::keyTable()
{
    QFETCH(int, setup);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expect);
    QFETCH(int, dx);
    QFETCH(int, dy);
    PageWindow pw(m_fx);
    QGuiApplication::clipboard()->clear();
    CGVDrawShape *a = pw.add(40, GVPRect(100, 100, 200, 200));
    CGVDrawShape *b = pw.add(40, GVPRect(300, 100, 400, 200));
    CGVDrawShape *c = pw.add(40, GVPRect(500, 100, 600, 200));
    CGVDrawShape *text = nullptr;
    GVXNewTableShape *table = nullptr;
    CGVGroupShape *symbol = nullptr;
    const bool nearEdge = QByteArray(QTest::currentDataTag()).contains("near the edge");
    switch (Setup(setup)) {
    case ThreeShapes:
        if (expect == TextMarkedByEnter)
            text = pw.add(16, GVPRect(100, 400, 300, 450));
        break;
    case OneMarked:
        pw.mark(a);
        break;
    case TwoMarked:
        if (nearEdge)
            b->SetLogicRect(GVPRect(300, 100, 960, 200));
        pw.mark(a);
        pw.mark(b);
        break;
    case AtRightEdge:
        a->SetLogicRect(GVPRect(800, 100, 1000, 200));
        pw.mark(a);
        break;
    case RightHandle: {
        pw.mark(a);
        GVPHdlList &handles = pw.kernel->GetHdlList();
        for (quint32 i = 0; i < handles.GetHdlCount(); ++i) {
            if (handles.GetObject(i)->GetKind() == GVP_HDL_RIGHT)
                handles.SetFocusHdl(handles.GetObject(i));
        }
        QVERIFY(handles.GetFocusHdl());
        break;
    }
    case TextMarked:
        text = pw.add(16, GVPRect(100, 400, 300, 450));
        text->SetEditText(QStringLiteral("Tank"));
        pw.mark(text);
        break;
    case TableMarked:
        table = static_cast<GVXNewTableShape *>(PVDraw()->MakeNewObject(100, 172, pw.page, pw.model));
        table->Create(GVPRect(100, 300, 400, 450), 3, 3, QStringLiteral("T"));
        pw.page->InsertObject(table, 0xFFFF);
        pw.mark(table);
        table->StartSelection(GVPCellPos(1, 1));
        table->gotoGVPCell(GVPCellPos(1, 1), 1);
        QVERIFY(table->isSelecting());
        if (key == Qt::Key_Tab) {
            // Tab travels the table's handles first: the last one has the focus.
            GVPHdlList &handles = pw.kernel->GetHdlList();
            for (quint32 i = 0; i < handles.GetHdlCount(); ++i)
                handles.TravelFocusHdl(true);
            QVERIFY(handles.GetFocusHdl());
        }
        break;
    case PathPoint: {
        CGVDrawShape *line = pw.add(9, GVPRect(0, 0, 0, 0));
        YPLXPolygon poly(3);
        poly.Insert(0, GVPPoint(100, 500), XPOLY_NORMAL);
        poly.Insert(1, GVPPoint(300, 600), XPOLY_NORMAL);
        poly.Insert(2, GVPPoint(500, 500), XPOLY_NORMAL);
        YPLXPolyPolygon outlines;
        outlines.Insert(poly);
        static_cast<CGVPathShape *>(line)->NbcSetPathPoly(outlines);
        // Point handles, not the frame's.
        pw.kernel->SetFrameHandles(0);
        pw.mark(line);
        GVPHdlList &handles = pw.kernel->GetHdlList();
        for (quint32 i = 0; i < handles.GetHdlCount(); ++i) {
            GVPHdl *h = handles.GetObject(i);
            if (h->GetKind() == GVP_HDL_POLY && !h->IsPlusHdl() && h->GetObjHdlNum() == 1)
                handles.SetFocusHdl(h);
        }
        QVERIFY(handles.GetFocusHdl());
        break;
    }
    case Floating: {
        symbol = static_cast<CGVGroupShape *>(PVDraw()->MakeNewObject(100, 1, pw.page, pw.model));
        CGVDrawShape *member = PVDraw()->MakeNewObject(100, 40, pw.page, pw.model);
        member->NbcSetLogicRect(GVPRect(0, 0, 60, 40));
        symbol->GetSubList()->InsertObject(member, 0xFFFF);
        symbol->RecalcSnapRect();
        pw.view->DrawSelect();
        pw.view->SetFloatingSymbol(symbol);
        pw.moveTo(300, 300);
        break;
    }
    case CreationTool:
        pw.view->DrawRect();
        QVERIFY(pw.kernel->GetCurrentObjIdentifier() != 0);
        break;
    case Undoable:
        pw.mark(a);
        QTest::keyClick(pw.view, Qt::Key_Right);
        QCOMPARE(a->GetSnapRect(), GVPRect(101, 100, 201, 200));
        if (key == Qt::Key_Y) {
            pw.view->Undo();
            QCOMPARE(a->GetSnapRect(), GVPRect(100, 100, 200, 200));
        }
        break;
    }
    if (expect == Pasted)
        pw.view->Copy();
    pw.view->setFocus();
    const GVPRect aBefore = a->GetSnapRect();
    const GVPRect bBefore = b->GetSnapRect();
    const unsigned long count = pw.page->count();
    const unsigned long undoSteps = pw.model->GetUndoActionCount();
    const QByteArray pageBefore = pw.bytes();

    // The text the keyboard gives: a capital with Shift, a blank for Space.
    const QString keyText = key == Qt::Key_Space ? QStringLiteral(" ")
                            : key == Qt::Key_A   ? QStringLiteral("a")
                            : key == Qt::Key_H   ? QStringLiteral("H")
                            : key == Qt::Key_5   ? QStringLiteral("5")
                                                 : QString();
    if (keyText.isEmpty())
        QTest::keyClick(pw.view, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    else
        QTest::sendKeyEvent(QTest::Click, pw.view, Qt::Key(key), keyText, Qt::KeyboardModifiers(modifiers));
    QCoreApplication::processEvents();

    const auto marked = [&pw]() {
        QList<CGVDrawShape *> list;
        for (quint32 i = 0; i < pw.kernel->GetMarkedObjCount(); ++i)
            list << pw.kernel->GetMarkedObjByIndex(i);
        return list;
    };
    const auto clipboardHasShapes = []() {
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasFormat(QLatin1String(GVShapeClipboard::MimeType()));
    };
    switch (Expect(expect)) {
    case HandleFocused:
        QVERIFY(pw.kernel->GetHdlList().GetFocusHdl());
        QCOMPARE(marked(), QList<CGVDrawShape *>{a});
        break;
    case FirstMarked:
        QCOMPARE(marked(), QList<CGVDrawShape *>{a});
        break;
    case TopMarked:
        QCOMPARE(marked(), QList<CGVDrawShape *>{c});
        break;
    case AllMarked:
        QCOMPARE(int(pw.kernel->GetMarkedObjCount()), int(pw.page->count()));
        break;
    case NoneMarked:
        QCOMPARE(pw.kernel->GetMarkedObjCount(), 0u);
        break;
    case Copied:
        QVERIFY(clipboardHasShapes());
        QCOMPARE(pw.bytes(), pageBefore);
        break;
    case Pasted:
        QCOMPARE(pw.page->count(), count + 1);
        QCOMPARE(pw.undoTitle(), QStringLiteral("Undo Paste"));
        break;
    case CutAway:
        QVERIFY(clipboardHasShapes());
        QCOMPARE(pw.page->count(), count - 1);
        QVERIFY(!marked().contains(a));
        break;
    case Undone:
        QCOMPARE(a->GetSnapRect(), GVPRect(100, 100, 200, 200));
        break;
    case Redone:
        QCOMPARE(a->GetSnapRect(), GVPRect(101, 100, 201, 200));
        break;
    case Typed: {
        QVERIFY(text->m_pEditBox);
        QCOMPARE(pw.view->EditShape(), text);
        const QString typed = keyText;
        QCOMPARE(text->m_pEditBox->toPlainText(), QStringLiteral("Tank") + typed);
        // Committed, the typed text is one undo step.
        pw.view->EndInPlaceEdit();
        QCOMPARE(text->GetEditText(), QStringLiteral("Tank") + typed);
        QCOMPARE(pw.model->GetUndoActionCount(), undoSteps + 1);
        break;
    }
    case TableCellMoved:
        QCOMPARE(table->getSelectionEnd().nCol, dx);
        QCOMPARE(table->getSelectionEnd().nRow, dy);
        break;
    case TableCleared:
        QVERIFY(!table->isSelecting());
        break;
    case TableEdited:
        QVERIFY(table->m_pEditBox);
        QVERIFY2(table->m_pEditBox->toPlainText().endsWith(QLatin1Char('5')),
                 qPrintable(table->m_pEditBox->toPlainText()));
        break;
    case SymbolDropped:
        QCOMPARE(pw.view->Gesture(), 0);
        QVERIFY(!pw.view->FloatingSymbol());
        QCOMPARE(pw.page->count(), count);
        QCOMPARE(pw.model->GetUndoActionCount(), undoSteps);
        break;
    case SelectTool:
        QCOMPARE(int(pw.kernel->GetCurrentObjIdentifier()), 0);
        break;
    case Deleted:
        QCOMPARE(pw.page->count(), count - 1);
        for (unsigned long i = 0; i < pw.page->count(); ++i)
            QVERIFY(pw.page->GetObj(i) != a);
        QCOMPARE(pw.model->GetUndoActionCount(), undoSteps + 1);
        break;
    case TextMarkedByEnter:
        QCOMPARE(marked(), QList<CGVDrawShape *>{text});
        break;
    case Moved:
        QVERIFY2(a->GetSnapRect() == Shifted(aBefore, dx, dy), Text(a->GetSnapRect()));
        QCOMPARE(pw.undoTitle(), QStringLiteral("Move Shapes"));
        break;
    case BothMoved: {
        // Near the edge the move is shortened to reach it.
        const int by = nearEdge ? 1000 - bBefore.right : dx;
        QVERIFY2(a->GetSnapRect() == Shifted(aBefore, by, dy), Text(a->GetSnapRect()));
        QVERIFY2(b->GetSnapRect() == Shifted(bBefore, by, dy), Text(b->GetSnapRect()));
        QCOMPARE(pw.undoTitle(), QStringLiteral("Move Shapes"));
        break;
    }
    case Resized: {
        const GVPRect want(aBefore.left, aBefore.top, aBefore.right + dx, aBefore.bottom + dy);
        QVERIFY2(a->GetSnapRect() == want, Text(a->GetSnapRect()) + " wanted " + Text(want));
        if (setup != RightHandle)
            QCOMPARE(pw.undoTitle(), QStringLiteral("Undo Geo"));
        QCOMPARE(pw.model->GetUndoActionCount(), undoSteps + 1);
        break;
    }
    case Unchanged:
        QVERIFY2(a->GetSnapRect() == aBefore, Text(a->GetSnapRect()));
        QCOMPARE(pw.model->GetUndoActionCount(), undoSteps);
        QVERIFY(!pw.view->EditShape() || !pw.view->EditShape()->m_pEditBox);
        break;
    case PointMarked: {
        GVPHdl *focus = pw.kernel->GetHdlList().GetFocusHdl();
        QVERIFY(focus);
        QCOMPARE(int(focus->GetObjHdlNum()), 1);
        QVERIFY(pw.kernel->HasMarkedPoints());
        break;
    }
    }
    if (text && text->m_pEditBox)
        pw.view->EndInPlaceEdit();
}

// The event filter and the key handler both saw every Tab, so one press
// could pass a shape by: from nothing marked, each press past the handles
// marks the next shape below, never the one after it.
void tst_PageKeys::oneTabAdvancesOnce()
{
    PageWindow pw(m_fx);
    CGVDrawShape *shapes[] = {pw.add(40, GVPRect(100, 100, 200, 200)), pw.add(40, GVPRect(300, 100, 400, 200)),
                              pw.add(40, GVPRect(500, 100, 600, 200))};
    pw.view->setFocus();
    QTest::keyClick(pw.view, Qt::Key_Tab);
    QCOMPARE(pw.kernel->GetMarkedObjCount(), 1u);
    // Forward runs from the topmost shape down.
    QCOMPARE(pw.kernel->GetMarkedObjByIndex(0), shapes[2]);
    for (int next = 1; next >= 0; --next) {
        // The marked shape's handles, one per press, then the next shape.
        int presses = 0;
        do {
            QTest::keyClick(pw.view, Qt::Key_Tab);
            QVERIFY(++presses <= 20);
        } while (pw.kernel->GetHdlList().GetFocusHdl());
        QCOMPARE(pw.kernel->GetMarkedObjCount(), 1u);
        QCOMPARE(pw.kernel->GetMarkedObjByIndex(0), shapes[next]);
    }
}

// What the view shows after the arrows: the shape at its new place.
void tst_PageKeys::grabShowsTheNudge()
{
    PageWindow pw(m_fx);
    CGVDrawShape *a = pw.add(40, GVPRect(100, 100, 200, 200));
    a->SetBkColor(GVPColor(0x0000C0));
    a->SetBrushType(1);
    pw.mark(a);
    pw.view->setFocus();
    for (int i = 0; i < 30; ++i)
        QTest::keyClick(pw.view, Qt::Key_Right);
    QTest::keyClick(pw.view, Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(a->GetSnapRect(), GVPRect(130, 100, 231, 200));
    pw.kernel->UnmarkAllObj(nullptr);
    pw.view->Redraw();
    const QImage image = pw.grab();
    const auto blue = [&](int x, int y) {
        const QColor c = image.pixelColor(pw.at(x, y));
        return c.blue() > 150 && c.red() < 80 && c.green() < 80;
    };
    QVERIFY(blue(220, 150));
    QVERIFY(!blue(115, 150));
}

QTEST_MAIN(tst_PageKeys)
#include "tst_pagekeys.moc"
