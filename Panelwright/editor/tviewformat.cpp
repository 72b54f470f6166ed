// The page editor's text, line, colour and fill format commands: one value
// into the marked shapes as one undo step, or into the selected cells of the
// one marked table.
#include "Panelwright/editor/tview.h"

#include "Panelwright/editor/diagramscene.h"
#include "Panelwright/editor/editorhost.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvmultishapepropaction.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvshapepropaction.h"
#include "kernel/items/gvundoobj.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvtextshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/table/gvpcell.h"
#include "shapes/table/gvpsdrtablegeoaction.h"
#include "shapes/table/gvxnewtableshape.h"

#include <QtGui/QColor>
#include <QtGui/QFont>

#include <iterator>
#include <utility>
#include <vector>

namespace {

// Applies one format value per command to the marked shapes or to a table's selected cells. Most
// text commands, and the fill colour, try FormatCells first; its false return means no cell was
// eligible, and the command falls through to FormatShapes with the list from FormatTargets. Shape
// values travel as pairs of property id and FANY, while cells are written directly through their
// members and setters. Both helpers open and close their own undo bracket, so a command that needs
// more in the same step wraps them in an outer one.
const int kFontSteps[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28,
                          36, 48, 72, 80, 88, 96, 128, 168, 272, 405, 524, 624};
const int kTextShapeType = 16;
const int kFirstFillImageStyle = 49;

using Values = std::vector<std::pair<int, FANY>>;

// The leading number of GVMakeKindValue is the kind tag of the member named beside it: 2 goes with
// nVal, 0 with bVal, 1 with strVal and 5 with crVal. Tag and member have to be changed together.
FANY IntValue(int v)
{
    return GVMakeKindValue(2, &FANY::nVal, qint32(v));
}

FANY BoolValue(int v)
{
    return GVMakeKindValue(0, &FANY::bVal, qint32(v ? 1 : 0));
}

FANY StringValue(const QString &v)
{
    return GVMakeKindValue(1, &FANY::strVal, v);
}

FANY ColorValue(const QColor &c)
{
    GVPColor colour;
    colour = c;
    return GVMakeKindValue(5, &FANY::crVal, colour);
}

GVPColor KernelColor(const QColor &c)
{
    GVPColor colour;
    colour = c;
    return colour;
}

// The face name up to the first NUL of its UTF-8 form.
QString FaceName(const QFont &font)
{
    const QByteArray utf8 = font.family().toUtf8();
    const int nul = utf8.indexOf('\0');
    // Without a NUL the whole name is kept; with one, "Arial", NUL, "x" gives "Arial".
    return QString::fromUtf8(nul < 0 ? utf8 : utf8.left(nul));
}

// Start arrow and end arrow of an arrow tool index.
std::pair<int, int> ArrowEnds(int index)
{
    // Indexes run in threes per arrow kind: start only, end only, both ends. Index 5 is the second
    // of the second group, so it gives {0, 2}; 0 and unknown indexes give no arrows.
    switch (index) {
    case 1: return {1, 0};
    case 2: return {0, 1};
    case 3: return {1, 1};
    case 4: return {2, 0};
    case 5: return {0, 2};
    case 6: return {2, 2};
    case 7: return {3, 0};
    case 8: return {0, 3};
    case 9: return {3, 3};
    default: return {0, 0};
    }
}

} // namespace

int TView::FontStepUp(int size)
{
    if (size < kFontSteps[0])
        return kFontSteps[0];
    // The first step strictly above the size wins, so a size between steps lands on the next one:
    // 13 gives 14, and 14 gives 16. At 624 or above nothing is larger and the result stays 624.
    for (int v : kFontSteps) {
        if (size < v)
            return v;
    }
    return kFontSteps[std::size(kFontSteps) - 1];
}

int TView::FontStepDown(int size)
{
    const int last = kFontSteps[std::size(kFontSteps) - 1];
    // A size beyond the table first comes down to its top step: 700 gives 624, not 524.
    if (size > last)
        return last;
    // Searches from the large end for the first step strictly below: 13 and 14 both give 12. The
    // index is unsigned, so it is tested before it is decremented; a test for i >= 0 would never
    // end. Sizes of 8 and less find nothing and give 8.
    for (auto i = std::size(kFontSteps); i-- > 0;) {
        if (kFontSteps[i] < size)
            return kFontSteps[i];
    }
    return kFontSteps[0];
}

QList<CGVDrawShape *> TView::MarkedLastFirst(const CGVDrawView *view)
{
    QList<CGVDrawShape *> shapes;
    // The unsigned counter is tested before the decrement, so the loop stops after index 0 and an
    // empty marking never enters it. Null entries are skipped, so callers can dereference each
    // shape in the list.
    for (quint32 i = view->GetMarkedObjCount(); i-- > 0;) {
        if (CGVDrawShape *shape = view->GetMarkedObjByIndex(i))
            shapes << shape;
    }
    return shapes;
}

CGVDrawShape *TView::OneMarkedShape() const
{
    const CGVDrawView *view = GetDrawView();
    // Null for no view, no marked shape or several, so a caller needs only one test.
    return view && view->GetMarkedObjCount() == 1 ? view->GetMarkedObjByIndex(0) : nullptr;
}

QList<CGVDrawShape *> TView::FormatTargets() const
{
    const CGVDrawView *view = GetDrawView();
    QList<CGVDrawShape *> shapes = view ? MarkedLastFirst(view) : QList<CGVDrawShape *>();
    // A text being typed in place is what the format commands change.
    if (shapes.isEmpty() && m_editShape && m_editShape->m_pEditBox)
        shapes << m_editShape;
    return shapes;
}

GVXNewTableShape *TView::FormatTable() const
{
    GVXNewTableShape *table = GetMarkedTable();
    if (!table)
        return nullptr;
    QList<GVPCell *> cells;
    table->GetSelectCells(cells);
    // A marked table with no selected cells counts as no table here, and the commands then treat
    // it like any other marked shape.
    return cells.isEmpty() ? nullptr : table;
}

// Runs the change on each selected cell inside one undo step. True means the command is done;
// false means nothing was touched or recorded, and the caller may go on to the shapes.
template <typename CellChange>
bool TView::FormatCells(CellChange change)
{
    GVXNewTableShape *table = FormatTable();
    CGVDataModel *model = GetModel();
    if (!table || !model)
        return false;
    QList<GVPCell *> cells;
    table->GetSelectCells(cells);
    model->BegUndo(QStringLiteral("Delete Table Column"));
    // The action is built from the table before the change runs, so that it can hold the old
    // state; after the loop it would see the new values.
    model->AddUndo(new CGVPSdrTableGeoAction(*table));
    for (GVPCell *cell : cells)
        change(*cell, *table);
    GetDrawView()->EndUndo();
    table->UpdateControl();
    Redraw();
    return true;
}

// Asks the callback for each shape's own list of values, so a toggle works per shape: with weights
// 700 and 500 marked, Bold swaps them to 500 and 700.
template <typename ShapeValues>
void TView::FormatShapes(const QList<CGVDrawShape *> &shapes, ShapeValues values)
{
    CGVDataModel *model = GetModel();
    if (shapes.isEmpty() || !model)
        return;
    // Every shape's own new values, taken before any is written.
    std::vector<Values> all;
    all.reserve(size_t(shapes.size()));
    for (CGVDrawShape *shape : shapes)
        all.push_back(values(*shape));
    model->BegUndo();
    auto *action = new CGVMultiShapePropAction(*model, 1);
    // The action has to be given the new values while the shapes still hold their old ones, so
    // this loop stays ahead of the one that writes.
    for (int i = 0; i < shapes.size(); ++i) {
        for (const auto &v : all[size_t(i)])
            action->AddShape(shapes.at(i), v.second, v.first);
    }
    // Values the shapes hold already make no step.
    if (action->GetActionCount() == 0)
        delete action;
    else
        model->AddUndo(action);
    // Runs whether or not an action was kept. An empty action was deleted above because the model
    // never received it.
    for (int i = 0; i < shapes.size(); ++i) {
        for (const auto &v : all[size_t(i)])
            shapes.at(i)->PutPropValue(v.first, v.second);
    }
    // Closes the bracket opened by BegUndo, on the path without an action as well.
    GetDrawView()->EndUndo();
    Redraw();
}

void TView::FontBold()
{
    // Only exactly 700 counts as bold: 700 goes to 500, and any other weight, such as 600, goes to
    // 700.
    if (FormatCells([](GVPCell &cell, GVXNewTableShape &) { cell.SetWeight(cell.m_nWeight == 700 ? 500 : 700); }))
        return;
    // Held in a variable so that the same shapes are formatted and then have their edit boxes
    // adjusted.
    const QList<CGVDrawShape *> shapes = FormatTargets();
    FormatShapes(shapes, [](CGVDrawShape &s) {
        return Values{{P_ID_FONT_WEIGHT, IntValue(s.GetWeight() == 700 ? 500 : 700)}};
    });
    AdjustEditBoxes(shapes);
}

void TView::SetFont(const QFont &font)
{
    const QString face = FaceName(font);
    const int size = font.pointSize();
    // An oblique style counts as italic too.
    const int italic = font.style() != QFont::StyleNormal ? 1 : 0;
    if (FormatCells([&](GVPCell &cell, GVXNewTableShape &) {
            cell.SetFaceName(face);
            cell.SetPointSize(size);
            cell.SetWeight(font.weight() == QFont::Bold ? 700 : 500);
            cell.m_bUnderline = font.underline() ? 1 : 0;
            cell.m_bItalic = italic;
        }))
        return;
    const QList<CGVDrawShape *> shapes = FormatTargets();
    CGVDataModel *model = GetModel();
    if (shapes.isEmpty() || !model)
        return;
    // The frame fits of the text shapes join the same step.
    model->BegUndo();
    // FormatShapes closes its own bracket before returning; the outer one stays open for the frame
    // fits below.
    FormatShapes(shapes, [&](CGVDrawShape &) {
        Values v{{P_ID_FONT_FACENAME, StringValue(face)}, {P_ID_FONT_ITALIC, BoolValue(italic)}};
        // Qt reports a point size of -1 for a font set in pixels; the shapes then keep their size.
        if (size > 0)
            v.emplace_back(P_ID_FONT_POINTSIZE, IntValue(size));
        return v;
    });
    for (CGVDrawShape *shape : shapes) {
        auto *text = dynamic_cast<CGVTextShape *>(shape);
        // Both tests must pass: a class derived from CGVTextShape with another identifier keeps
        // its frame.
        if (!text || shape->GetObjIdentifier() != kTextShapeType)
            continue;
        // Created before DoAdjustSize so that it records the old geometry. It goes to the model
        // only if the frame moved; otherwise it is deleted here.
        auto *geometry = new CGVUndoGeoObj(*shape);
        // A copy, so the fit cannot change it before the comparison.
        const GVPRect frame = text->GetLogicRect();
        text->DoAdjustSize();
        const GVPRect &fitted = text->GetLogicRect();
        if (fitted.left == frame.left && fitted.top == frame.top && fitted.right == frame.right
            && fitted.bottom == frame.bottom)
            delete geometry;
        else
            model->AddUndo(geometry);
    }
    GetDrawView()->EndUndo();
    AdjustEditBoxes(shapes);
    Redraw();
}

void TView::AdjustEditBoxes(const QList<CGVDrawShape *> &shapes)
{
    // An edit box open over a changed text takes its new font and size.
    for (CGVDrawShape *shape : shapes) {
        if (shape->m_pEditBox)
            shape->AdjustEditBoxToText();
    }
}

void TView::FontBig()
{
    FontStep(&TView::FontStepUp);
}

void TView::FontSamll()
{
    FontStep(&TView::FontStepDown);
}

void TView::FontStep(int (*step)(int))
{
    // Stays -1 when nothing was stepped; a real step is at least 8, so the sign alone tells the
    // two apart.
    int last = -1;
    if (GVXNewTableShape *table = FormatTable()) {
        FormatCells([&](GVPCell &cell, GVXNewTableShape &) {
            last = step(cell.m_nPointSize);
            cell.SetPointSize(last);
        });
    } else {
        // Unrecorded, as the size steps have always been.
        const QList<CGVDrawShape *> shapes = FormatTargets();
        for (CGVDrawShape *shape : shapes) {
            // Each shape steps from its own size: 12 and 20 become 14 and 22.
            last = step(shape->GetPointSize());
            shape->SetPointSize(last);
        }
        AdjustEditBoxes(shapes);
        if (last >= 0)
            Redraw();
    }
    if (last < 0)
        return;
    // With mixed sizes the host shows the last one computed. Shapes are visited from the highest
    // mark index down, so that is the size of the shape at index 0.
    if (EditorHost *host = EditorHost::Get())
        host->ShowFontSize(last);
}

void TView::TextLeft()
{
    // Cells and shapes share the alignment numbers: 0, 1 and 2 for left, centre and right, and 0
    // and 1 for top and middle.
    if (FormatCells([](GVPCell &cell, GVXNewTableShape &) { cell.m_nHAlign = 0; }))
        return;
    FormatShapes(FormatTargets(), [](CGVDrawShape &) { return Values{{P_ID_TEXT_HORZ, IntValue(0)}}; });
}

void TView::TextCenter()
{
    if (FormatCells([](GVPCell &cell, GVXNewTableShape &) { cell.m_nHAlign = 1; }))
        return;
    FormatShapes(FormatTargets(), [](CGVDrawShape &) { return Values{{P_ID_TEXT_HORZ, IntValue(1)}}; });
}

void TView::TextRight(const int &)
{
    if (FormatCells([](GVPCell &cell, GVXNewTableShape &) { cell.m_nHAlign = 2; }))
        return;
    FormatShapes(FormatTargets(), [](CGVDrawShape &) { return Values{{P_ID_TEXT_HORZ, IntValue(2)}}; });
}

void TView::TextTop()
{
    if (FormatCells([](GVPCell &cell, GVXNewTableShape &) { cell.m_nVAlign = 0; }))
        return;
    FormatShapes(FormatTargets(), [](CGVDrawShape &) { return Values{{P_ID_TEXT_VERT, IntValue(0)}}; });
}

void TView::TextMiddle(const int &)
{
    if (FormatCells([](GVPCell &cell, GVXNewTableShape &) { cell.m_nVAlign = 1; }))
        return;
    FormatShapes(FormatTargets(), [](CGVDrawShape &) { return Values{{P_ID_TEXT_VERT, IntValue(1)}}; });
}

void TView::FontItalic(const int &)
{
    if (FormatCells([](GVPCell &cell, GVXNewTableShape &) { cell.m_bItalic = cell.m_bItalic ? 0 : 1; }))
        return;
    // The new state is the inverse of each shape's own, so a mixed marking stays mixed.
    FormatShapes(FormatTargets(),
                 [](CGVDrawShape &s) { return Values{{P_ID_FONT_ITALIC, BoolValue(!s.GetItalic())}}; });
}

void TView::FontUnderline(const int &)
{
    if (FormatCells([](GVPCell &cell, GVXNewTableShape &) { cell.m_bUnderline = cell.m_bUnderline ? 0 : 1; }))
        return;
    FormatShapes(FormatTargets(),
                 [](CGVDrawShape &s) { return Values{{P_ID_FONT_UNDERLINE, BoolValue(!s.GetUnderline())}}; });
}

void TView::SetLineWidth(const int &width)
{
    // Line commands have no cell branch: with cells selected, the value still goes to the marked
    // table as a shape.
    FormatShapes(FormatTargets(), [width](CGVDrawShape &) { return Values{{P_ID_LINE_WIDTH, IntValue(width)}}; });
}

void TView::SetLineType(const int &style)
{
    FormatShapes(FormatTargets(), [style](CGVDrawShape &) { return Values{{P_ID_PEN_STYLE, IntValue(style)}}; });
}

void TView::SetArrowType(const int &index)
{
    const std::pair<int, int> ends = ArrowEnds(index);
    // Both ends go into one list and so into one undo step; an index without arrows clears both.
    FormatShapes(FormatTargets(), [ends](CGVDrawShape &) {
        return Values{{P_ID_STARTARROW, IntValue(ends.first)}, {P_ID_ENDARROW, IntValue(ends.second)}};
    });
}

void TView::SetFillStyle(const int &style)
{
    // The table's own fill style is recorded with its cells, so undo
    // restores it too.
    if (GVXNewTableShape *table = FormatTable()) {
        CGVDataModel *model = GetModel();
        if (!model)
            return;
        model->BegUndo(QStringLiteral("Delete Table Column"));
        auto *own = new CGVMultiShapePropAction(*model, 1);
        // Must come before FormatCells, whose callback overwrites the table's style. The bracket
        // FormatCells opens nests inside this one, so table and cells undo together.
        own->AddShapeInt(table, style, P_ID_BURSHTYPE);
        model->AddUndo(own);
        FormatCells([style](GVPCell &cell, GVXNewTableShape &t) {
            cell.SetBrushType(style);
            t.PutPropIntValue(P_ID_BURSHTYPE, style);
        });
        GetDrawView()->EndUndo();
        return;
    }
    FormatShapes(FormatTargets(), [style](CGVDrawShape &) { return Values{{P_ID_BURSHTYPE, IntValue(style)}}; });
}

void TView::SetFillImage(const int &index)
{
    // Image fills share the style property with the other fills, shifted by 49: index 0 is style
    // 49, index 3 is style 52.
    SetFillStyle(index + kFirstFillImageStyle);
}

void TView::SetLineColor(const QColor &colour)
{
    FormatShapes(FormatTargets(), [&](CGVDrawShape &) { return Values{{P_ID_LINE_COLOR, ColorValue(colour)}}; });
}

void TView::SetPatternColor(const QColor &colour)
{
    FormatShapes(FormatTargets(),
                 [&](CGVDrawShape &) { return Values{{P_ID_PATTERNCOLOR, ColorValue(colour)}}; });
}

void TView::SetTextColor(const QColor &colour)
{
    const GVPColor c = KernelColor(colour);
    if (FormatCells([c](GVPCell &cell, GVXNewTableShape &) { cell.SetFontColor(c); }))
        return;
    FormatShapes(FormatTargets(), [&](CGVDrawShape &) { return Values{{P_ID_FONT_COLOR, ColorValue(colour)}}; });
}

void TView::SetFillColor(const QColor &colour)
{
    const GVPColor c = KernelColor(colour);
    const QList<CGVDrawShape *> shapes = FormatTargets();
    // With no shape marked and no text being edited, the colour goes to the page background. This
    // is tested before the cells, which need a marked table anyway.
    if (shapes.isEmpty()) {
        if (CGVPage *page = GetPage()) {
            page->SetBackColor(c);
            if (DiagramScene *scene = GetScene())
                scene->Redraw();
            Redraw();
        }
        return;
    }
    if (FormatCells([c](GVPCell &cell, GVXNewTableShape &) {
            cell.ReleaseBrushObject();
            cell.m_crFill = c;
        }))
        return;
    FormatShapes(shapes, [&](CGVDrawShape &) { return Values{{P_ID_BK_COLOR, ColorValue(colour)}}; });
}
