// The page view's shape settings, default, selection and group colour
// commands. Only a geometry change in the shape settings is undone; the
// selection and group colours record nothing.
#include "Panelwright/editor/tview.h"

#include "Panelwright/dialogs/chmifinddlg.h"
#include "Panelwright/dialogs/chmipropeditdlg.h"
#include "Panelwright/dialogs/chmisearchdlg.h"
#include "Panelwright/editor/editorhost.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdesignerhost.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"

#include <QtCore/QDataStream>
#include <QtWidgets/QColorDialog>

#include <algorithm>
#include <cmath>

namespace {

// The link texts the advanced selection looks at.
const int kLinkTextProps[] = {1004,
                              2307,
                              P_ID_VISIBLE_CONDITION,
                              P_ID_BLINK_CONDITION,
                              P_SHAPE_ROTATE_CONDITION,
                              P_ID_DISABLE_CONDITION,
                              P_SHAPE_ONDOWN_EXP,
                              P_SHAPE_ONWHILE_EXP,
                              P_SHAPE_ONUP_EXP,
                              P_SHAPE_DCLICK_EXP,
                              P_SHAPE_ONRIGHTUP_EXP,
                              P_SHAPE_DATA_EXP};

// A shape counts as linked as soon as one of its texts is not empty: the value condition, the
// value change script or a property from kLinkTextProps. A property the shape does not answer for
// is passed over like an empty one.
bool HasLink(const CGVDrawShape *shape)
{
    if (!shape->m_strValueCondition.isEmpty() || !shape->GetValueChangeScript().isEmpty())
        return true;
    for (int id : kLinkTextProps) {
        QString text;
        if (shape->GetPropStringValue(text, id) && !text.isEmpty())
            return true;
    }
    return false;
}

// Packs the channels with red in bits 16 to 23 and leaves alpha out, so QColor(255, 128, 0) gives
// 0xFF8000. AdvSelect can therefore compare the result with shape colours masked to their low 24
// bits.
quint32 Rgb(const QColor &c)
{
    return quint32(c.red()) << 16 | quint32(c.green()) << 8 | quint32(c.blue());
}

// round(c / m x n), half away from zero, at most 255; 0 where m is 0.
int ScaleComponent(int c, int m, int n)
{
    if (m == 0)
        return 0;
    // Adding m before dividing by 2m does the rounding in whole numbers: c 100, m 200, n 255 gives
    // (51000 + 200) / 400 = 128 for the exact 127.5.
    const long long num = 2LL * c * n + m;
    const long long value = num / (2LL * m);
    // The cap matters when c is larger than m, which happens for groups that did not supply the
    // old colour: c 200, m 100, n 255 would give 510.
    return int(std::min<long long>(value, 255));
}

// Every property the user data editor can write, with its names.
QByteArray ShapeRecord(CGVDrawShape *shape)
{
    // EditProp compares two of these records byte for byte to learn whether anything was written.
    // The id goes in with each value, and a property that gives no value is left out, so gaining
    // or losing one shows as a difference too. An id listed twice is merely written twice.
    QList<int> ids;
    shape->TakeShapeValue(ids);
    ids << 1002 << 1003 << 1004 << 1100 << 1712;
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    for (int id : qAsConst(ids)) {
        FANY value;
        if (!shape->GetPropValueExt(value, id))
            continue;
        QString name, desc;
        shape->TakePropertyItemName(id, name, desc);
        stream << qint32(id) << name << desc;
        value.SerializeNew(stream, 1);
    }
    return bytes;
}

} // namespace

void TView::ShapeProp()
{
    if (CGVDrawShape *shape = OneMarkedShape())
        EditShapeFromTree(shape);
}

void TView::EditProp()
{
    CGVDrawShape *shape = OneMarkedShape();
    if (!shape)
        return;
    // Has to be taken before the dialog opens, because the editor may already write into the shape
    // while it is running.
    const QByteArray before = ShapeRecord(shape);
    CHMIPropEditDlg dialog(this);
    dialog.m_pShape = shape;
    dialog.UpdateData();
    const bool accepted = RunHMIDialog(dialog) == QDialog::Accepted;
    if (accepted)
        dialog.Save();
    // The editor writes as values are applied, Cancel included; the page
    // must still know it changed, or it would close without asking.
    if (ShapeRecord(shape) != before) {
        shape->SetChanged();
        if (CGVDataModel *model = GetModel())
            model->SetModifiedFlag(1);
    }
    // The return for Cancel comes after the comparison, so values applied before cancelling still
    // mark the page as modified.
    if (!accepted)
        return;
    if (GVDesignerHost *host = GVDesignerHost::Get())
        host->SetCurrentShape(shape);
    Redraw();
}

void TView::AddAsDefault()
{
    CGVDrawView *view = GetDrawView();
    EditorHost *host = EditorHost::Get();
    if (!view || !host)
        return;
    // The shape marked first is handed over last and so stays the default.
    for (CGVDrawShape *shape : MarkedLastFirst(view))
        host->AddShapeDefault(shape);
}

void TView::AdvSelect()
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    CHMIFindDlg dialog(this);
    dialog.UpdateData();
    // Cancel leaves the selection as it was.
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return;
    dialog.Save();
    QList<CGVDrawShape *> found;
    CGVPage *page = GetPage();
    if (page) {
        const quint32 back = Rgb(dialog.m_crBack);
        const quint32 line = Rgb(dialog.m_crLine);
        for (unsigned long i = 0; i < page->count(); ++i) {
            CGVDrawShape *shape = page->GetObj(i);
            if (!shape)
                continue;
            // The ticked criteria are alternatives: a shape that meets one of them is a hit, and
            // an unticked one cannot contribute. With nothing ticked, the marks are set again as
            // they were.
            const bool hit = (dialog.m_bType && shape->GetObjIdentifier() == dialog.m_nType)
                             || (dialog.m_bBack && (quint32(shape->GetBkColor()) & 0xFFFFFF) == back)
                             || (dialog.m_bLine && (quint32(shape->GetLineColor()) & 0xFFFFFF) == line)
                             || (dialog.m_bLink && HasLink(shape));
            if (hit && shape->IsVisible())
                found << shape;
        }
    }
    // Added to the marking: marks already there stay, each shape once.
    QList<CGVDrawShape *> marks;
    // Existing marks go in first and the hits follow in page order, so the shape marked first
    // keeps its place at the front of the list.
    for (unsigned long i = 0; i < view->GetMarkedObjCount(); ++i)
        marks << view->GetMarkedObjByIndex(i);
    for (CGVDrawShape *shape : qAsConst(found))
        if (!marks.contains(shape))
            marks << shape;
    view->MarkShapes(marks);
    Redraw();
}

// Raises red, green and blue to the largest background channels found in the group, nested groups
// included. The arguments are only ever raised, which lets the recursion share them and means the
// caller must start them at 0. The channels are independent: members 0x800000 and 0x00FF40 give
// 0x80FF40, a colour neither of them has. For a nested group its members count, not its own
// background.
void TView::GetGroupMaxColor(CGVGroupShape *group, int &red, int &green, int &blue)
{
    if (!group)
        return;
    for (unsigned long i = 0; i < group->GetCompCount(); ++i) {
        CGVDrawShape *member = group->GetObj(i);
        if (auto *sub = dynamic_cast<CGVGroupShape *>(member)) {
            GetGroupMaxColor(sub, red, green, blue);
            continue;
        }
        if (!member)
            continue;
        const quint32 c = member->GetBkColor();
        red = std::max(red, int(c >> 16 & 0xFF));
        green = std::max(green, int(c >> 8 & 0xFF));
        blue = std::max(blue, int(c & 0xFF));
    }
}

// Multiplies each member's background channel by new over old, so shades keep their proportions
// and a channel equal to the old maximum lands on the chosen value. With old red 0x80 and new red
// 0xFF, a member with red 0x40 gets 0x80. Nested groups are scaled with the same pair of colours.
void TView::ScaleGroupColors(CGVGroupShape *group, quint32 oldColor, quint32 newColor)
{
    if (!group)
        return;
    for (unsigned long i = 0; i < group->GetCompCount(); ++i) {
        CGVDrawShape *member = group->GetObj(i);
        if (auto *sub = dynamic_cast<CGVGroupShape *>(member)) {
            ScaleGroupColors(sub, oldColor, newColor);
            continue;
        }
        if (!member)
            continue;
        const quint32 c = member->GetBkColor();
        // Built up from 0 out of the three channels; bits above the low 24 of the former colour
        // are not carried over.
        quint32 rgb = 0;
        for (int shift : {16, 8, 0}) {
            const int v = ScaleComponent(int(c >> shift & 0xFF), int(oldColor >> shift & 0xFF),
                                         int(newColor >> shift & 0xFF));
            rgb |= quint32(v) << shift;
        }
        member->SetBkColor(GVPColor(rgb));
    }
}

void TView::ChangeGroupColor()
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    QList<CGVGroupShape *> groups;
    for (CGVDrawShape *shape : MarkedLastFirst(view)) {
        if (auto *group = dynamic_cast<CGVGroupShape *>(shape))
            groups << group;
    }
    if (groups.isEmpty())
        return;
    int red = 0, green = 0, blue = 0;
    // The list runs from the last mark to the first, so the group marked last supplies the
    // reference colour and the dialog's starting colour. The other marked groups are scaled by
    // that same ratio and not by their own maximum.
    GetGroupMaxColor(groups.first(), red, green, blue);
    const quint32 oldColor = quint32(red) << 16 | quint32(green) << 8 | quint32(blue);
    QColorDialog dialog(QColor(red, green, blue), this);
    if (RunHMIDialog(dialog) == QDialog::Accepted) {
        const quint32 newColor = Rgb(dialog.currentColor());
        for (CGVGroupShape *group : groups)
            ScaleGroupColors(group, oldColor, newColor);
        // These colour changes post no undo step, so the model is told here that it was modified.
        if (CGVDataModel *model = GetModel())
            model->SetModifiedFlag(1);
    }
    Redraw();
}

void TView::FindShape()
{
    // The dialog is a member and not created per call; without one the command does nothing.
    if (m_searchDialog)
        m_searchDialog->exec(*this);
}
