// The page view's behaviour commands: group states and composite styles,
// names, page conditions, ports and the links between shapes and tags.
// None records an undo step except the grouping of several shapes.
#include "Panelwright/editor/tview.h"

#include "Panelwright/dialogs/cgvvarmanagerdlg.h"
#include "Panelwright/dialogs/chmicompdesigndlg.h"
#include "Panelwright/dialogs/chmiconditionmanagerdlg.h"
#include "Panelwright/dialogs/chminamesetdlg.h"
#include "Panelwright/dialogs/chmiportsetdialog.h"
#include "Panelwright/dialogs/chmiportsetdlg.h"
#include "Panelwright/dialogs/qhmistatedesigndlg.h"
#include "Panelwright/editor/editorhost.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/yplcontainer.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpmarklist.h"
#include "shapes/controls/gvvaluetextshape.h"
#include "shapes/hmi/gvflownodeshape.h"

#include <QtCore/QStringList>
#include <QtWidgets/QMessageBox>

#include <algorithm>
#include <cstdlib>

namespace {

// A null shape gives null, so callers can pass the result of a lookup without testing it first.
CGVGroupShape *AsGroup(CGVDrawShape *shape)
{
    return dynamic_cast<CGVGroupShape *>(shape);
}

// The value starts at 0, so a property that the shape does not fill in reads as false.
bool BoolProp(const CGVDrawShape *shape, int id)
{
    int value = 0;
    shape->GetPropBoolValue(value, id);
    return value != 0;
}

// The run-time behaviour of a composite row: 0 none, 1 button, 2 led,
// 3 loop animation; the rows 1 to 3 also get the range 0 to 1.
void WriteCompositeStyle(CGVDrawShape *shape, int style)
{
    // All four flags are written for every style, so nothing of an earlier style remains. Row 1
    // sets both the click and the status flag, row 2 the status flag alone. Row 0 clears the flags
    // but leaves the value range as it was.
    shape->PutPropBoolValue(P_ID_ALLOW_HIT_CHILD, 0);
    shape->PutPropBoolValue(P_ID_WITH_TWO_BUTTONCLICK, style == 1);
    shape->PutPropBoolValue(P_ID_WITH_TWO_STATUS, style == 1 || style == 2);
    shape->PutPropBoolValue(P_ID_WITH_CYCLE_ANIMATE, style == 3);
    if (style >= 1 && style <= 3) {
        shape->PutPropDoubleValue(P_ID_EXT_MINVALUE, 0.0);
        shape->PutPropDoubleValue(P_ID_EXT_MAXVALUE, 1.0);
    }
}

// The link properties that ClearLinks empties, in this order.
const int kLinkProps[] = {P_ID_VISIBLE_CONDITION, P_ID_DISABLE_CONDITION, P_ID_BLINK_CONDITION,
                          P_SHAPE_ROTATE_CONDITION, P_SHAPE_ONDOWN_EXP,    P_SHAPE_ONWHILE_EXP,
                          P_SHAPE_ONUP_EXP,         P_SHAPE_DCLICK_EXP,    P_SHAPE_ONRIGHTUP_EXP,
                          P_SHAPE_DATA_EXP};

// Escape codes of the port sides.
const int kLeft = 1;
const int kRight = 2;
const int kTop = 4;
const int kBottom = 8;

} // namespace

// Stricter than the name suggests: a single marked shape that is not a group also gives null.
CGVDrawShape *TView::GetSingleSelectedShape() const
{
    CGVDrawShape *shape = OneMarkedShape();
    return AsGroup(shape) ? shape : nullptr;
}

// Edits the state text of the one marked group. The text passes through the dialog as a string and
// is written back once the dialog is accepted; a cancelled dialog leaves both the group and the
// marking alone.
void TView::StateDesign()
{
    CGVDrawView *view = GetDrawView();
    CGVGroupShape *group = AsGroup(GetSingleSelectedShape());
    if (!view || !group)
        return;
    QHMIStateDesignDlg dlg(this);
    dlg.m_pShape = group;
    dlg.m_sTitle = tr("Shape State Designer");
    dlg.m_sStates = group->GetStateString();
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    group->SetStateString(dlg.m_sStates);
    // Without states the group keeps the state it is in.
    if (!dlg.m_sStates.isEmpty())
        group->SelectFirstState();
    view->UnmarkAll();
    Redraw();
}

// Lists the names of all shapes but one. For the names A, B, C and own B the result is "H_H,A,C".
// If own is the only name, just "H_H" remains. Names are compared and not positions, so the names
// on the page have to be unique.
QString TView::BuildOthersStateText(const QStringList &names, const QString &own)
{
    QString text = QStringLiteral("H_H,");
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i) == own)
            continue;
        text += names.at(i);
        if (i != names.size() - 1)
            text += QLatin1Char(',');
    }
    // A comma is left at the end when the skipped name is the last one: with own C the loop gives
    // "H_H,A,B,", and the chop makes it "H_H,A,B".
    if (text.endsWith(QLatin1Char(',')))
        text.chop(1);
    return text;
}

// Works in two ways by the number of marked shapes. One marked group gets its run-time style
// changed; two or more shapes are grouped into a new composite with one state per shape. A single
// shape that is no group is left as it is.
void TView::CompDesign()
{
    CGVDrawView *view = GetDrawView();
    if (!view)
        return;
    const quint32 marked = view->GetMarkedObjCount();
    if (marked == 1) {
        CGVDrawShape *shape = view->GetMarkedObjByIndex(0);
        if (!AsGroup(shape)) {
            Redraw();
            return;
        }
        const bool hitChild = BoolProp(shape, P_ID_ALLOW_HIT_CHILD);
        const bool twoClick = BoolProp(shape, P_ID_WITH_TWO_BUTTONCLICK);
        const bool twoStatus = BoolProp(shape, P_ID_WITH_TWO_STATUS);
        const bool cycle = BoolProp(shape, P_ID_WITH_CYCLE_ANIMATE);
        // Turns the stored flags back into the dialog's row, the reverse of WriteCompositeStyle.
        // The cycle flag wins over the others. Hit children, or a click flag without the status
        // flag, match no row and show as 0.
        int row = 0;
        if (cycle)
            row = 3;
        else if (!hitChild && twoStatus && twoClick)
            row = 1;
        else if (!hitChild && twoStatus)
            row = 2;
        CHMICompDesignDlg dlg(this);
        dlg.m_nStyle = row;
        dlg.UpdateData();
        if (RunHMIDialog(dlg) != QDialog::Accepted) {
            Redraw();
            return;
        }
        dlg.Save();
        WriteCompositeStyle(shape, dlg.m_nStyle);
        // Written without an undo step: the page still has to be saved.
        if (CGVDataModel *model = GetModel())
            model->SetModifiedFlag(1);
        Redraw();
        return;
    }
    if (marked < 2)
        return;
    CHMICompDesignDlg dlg(this);
    dlg.m_nStyle = 0;
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    // The names must be collected before the grouping, because afterwards the marked object is the
    // new group and not its parts.
    QStringList names;
    for (CGVDrawShape *shape : MarkedLastFirst(view))
        names << shape->GetKeyId1();
    const int n = names.size();
    QStringList states;
    for (int k = 0; k < n; ++k) {
        // The names run from the last marked to the first, so counting from the end gives STATE_0
        // to the shape marked first. Marked in the order A, B, C, the list is C, B, A and the
        // states are STATE_0$H_H,C,B and STATE_1$H_H,C,A and STATE_2$H_H,B,A, joined by @.
        const QString own = names.at(n - 1 - k);
        // asprintf reads %s as UTF-8. The bytes stay in a named variable so that the pointer is
        // valid during the call.
        const QByteArray action = BuildOthersStateText(names, own).toUtf8();
        states << QString::asprintf("STATE_%d$%s", k, action.constData());
    }
    view->GroupMarkedWithState(dlg.m_nStyle, states.join(QLatin1Char('@')), QStringLiteral("STATE_0"));
    // The kernel's group range is 0 to 100; the page editor's composites
    // share the one-group case's range of 0 to 1.
    if (view->GetMarkedObjCount() == 1) {
        if (CGVGroupShape *group = AsGroup(view->GetMarkedObjByIndex(0)))
            WriteCompositeStyle(group, dlg.m_nStyle);
    }
    Redraw();
}

void TView::ReName()
{
    CGVDrawShape *shape = OneMarkedShape();
    if (!shape)
        return;
    // The dialog refuses a name another shape of the page has.
    CHMINameSetDlg dlg(this);
    dlg.m_strName = shape->GetKeyId1();
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    // An unchanged name does not mark the model as modified. The host's shape list is refreshed
    // below in either case.
    if (shape->GetKeyId1() != dlg.m_strName) {
        shape->SetKeyId1(dlg.m_strName);
        if (CGVDataModel *model = GetModel())
            model->SetModifiedFlag(1);
    }
    if (EditorHost *host = EditorHost::Get())
        host->ShowPageShapes(GetPage());
}

void TView::PageCondition()
{
    CGVPage *page = GetPage();
    if (!page)
        return;
    // The page's own list: it is saved with the page file and played while
    // the page is shown.
    CHMIConditionManagerDlg dlg(page, this);
    // The result is not used, so whatever the dialog changes has to be written to the page by the
    // dialog itself.
    RunHMIDialog(dlg);
}

// Edits the marked ports of the single marked shape, with one dialog per port in turn. Cancelling
// one ends the whole command, while the ports accepted before it keep their new settings.
void TView::PortSet()
{
    CGVDrawView *view = GetDrawView();
    if (!view || view->GetMarkedObjCount() != 1)
        return;
    GVPMark *mark = view->GetMarkList().GetMark(0);
    CGVDrawShape *shape = mark ? mark->GetObj() : nullptr;
    CGVPortShapeList *ports = shape ? shape->GetGluePointList() : nullptr;
    GVXUShortCont *marked = mark ? mark->GetMarkedGluePoints() : nullptr;
    if (!ports || !marked)
        return;
    for (unsigned long i = 0; i < marked->GetCount(); ++i) {
        // The mark holds port ids, not positions, so each id is looked up in the shape's list.
        // 0xFFFF means that the id is not there, and such a port is passed over.
        const quint16 index = ports->FindGluePoint(marked->GetObject(i));
        if (index == 0xFFFF)
            continue;
        CGVPortShape *port = ports->GetObject(index);
        CHMIPortSetDlg dlg;
        // Kind 1 is shown as an out port and every other kind as an in port. In this dialog true
        // means in; in NewPort the flags of the sides work the other way round, where true creates
        // kind 1.
        dlg.m_bInOut = port->GetPortKind() != 1;
        dlg.m_nType = port->GetPortStyle();
        dlg.UpdateData();
        if (RunHMIDialog(dlg) != QDialog::Accepted)
            return;
        dlg.Save();
        port->SetPortStyle(dlg.m_nType);
        if (dlg.m_bInOut)
            port->SetInPort();
        else
            port->SetOutPort();
        shape->UpdateControl();
        if (CGVDataModel *model = GetModel())
            model->SetModifiedFlag(1);
    }
}

// Adds rows of ports along the four sides of the marked shape, with count, direction and spacing
// from the dialog. The old ports stay unless their removal was chosen.
void TView::NewPort()
{
    CGVDrawShape *shape = OneMarkedShape();
    if (!shape)
        return;
    CHMIPortSetDialog dlg(this);
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    dlg.Save();
    if (dlg.m_bRemoveAll)
        shape->RemoveAllPorts();
    // The two points of the dialog carry counts and not coordinates: the number of ports on the
    // left, top, right and bottom side.
    const int left = dlg.m_ptTopLeft.x();
    const int top = dlg.m_ptTopLeft.y();
    const int right = dlg.m_ptBottomRight.x();
    const int bottom = dlg.m_ptBottomRight.y();
    if (dynamic_cast<CGVFlowNodeShape *>(shape)) {
        // A flow node gets its height from the fuller of its left and right sides, counted as at
        // least one. Two ports left and three right give 3 * 50 + 60 = 210; no port on either side
        // gives 110.
        int h = std::max(left, right);
        if (h <= 0)
            h = 1;
        GVPRect r = shape->GetSnapRect();
        r.bottom = r.top + h * 50 + 60;
        shape->SetLogicRect(r);
    }
    // Read only now, after a flow node may have been resized, so that the ports are spread over
    // the new height.
    const GVPRect R = shape->GetSnapRect();
    const int l = R.left, t = R.top, r = R.right, b = R.bottom;
    const bool empty = R.right == GVP_RECT_EMPTY || R.bottom == GVP_RECT_EMPTY;
    const int M = int(gfxData.m_nFourthConst);
    const struct
    {
        int count;
        bool inOut;
        int side;
    } sides[] = {{left, dlg.m_bLeftInOut, kLeft},
                 {right, dlg.m_bRightInOut, kRight},
                 {top, dlg.m_bTopInOut, kTop},
                 {bottom, dlg.m_bBottomInOut, kBottom}};
    for (const auto &side : sides) {
        const int c = side.count;
        if (c <= 0)
            continue;
        // The direction flag picks both the type and the kind, so these two always belong
        // together.
        const int type = side.inOut ? dlg.m_nOutType : dlg.m_nInType;
        const int kind = side.inOut ? 1 : 2;
        const bool vertical = side.side == kLeft || side.side == kRight;
        for (int i = 0; i < c; ++i) {
            GVPPoint p;
            // A single port sits on the edge itself, in the middle of its side. Several ports are
            // set 2 units inside the edge and spread along it.
            if (c == 1) {
                if (empty)
                    p = GVPPoint(l, t);
                else if (side.side == kLeft)
                    p = GVPPoint(std::min(l, r), t + (b - t) / 2);
                else if (side.side == kRight)
                    p = GVPPoint(std::max(l, r), t + (b - t) / 2);
                else if (side.side == kTop)
                    p = GVPPoint(std::min(l, r) + std::abs(r - l) / 2, std::min(t, b));
                else
                    p = GVPPoint(std::min(l, r) + std::abs(r - l) / 2, std::max(t, b));
            } else {
                // The fixed spacing is used as entered and not compared with the length of the
                // side. The automatic one divides the length between the two margins; c is at
                // least 2 here, so there is no division by zero. With a height of 210, a margin of
                // 10 and three ports the step is 190 / 2 = 95, and the ports lie at 10, 105 and
                // 200 from the top.
                int d = dlg.m_nSpace;
                if (dlg.m_bAutoSpace)
                    d = vertical ? (b - t - 2 * M) / (c - 1) : (r - l - 2 * M) / (c - 1);
                const int along = M + i * d;
                if (side.side == kLeft)
                    p = GVPPoint(l + 2, t + along);
                else if (side.side == kRight)
                    p = GVPPoint(r - 2, t + along);
                else if (side.side == kTop)
                    p = GVPPoint(l + along, t + 2);
                else
                    p = GVPPoint(l + along, b - 2);
            }
            shape->AddNewPort(p, type, kind, side.side);
        }
    }
    Redraw();
}

// Links are kept in three places: the value condition with its change script, the properties in
// kLinkProps, and the script members of the shape. A new kind of link has to be added to one of
// these lists, or it survives this command.
void TView::ClearLinks()
{
    CGVDrawView *view = GetDrawView();
    if (!view || view->GetMarkedObjCount() < 1)
        return;
    // Asked once for all marked shapes, because no undo step is recorded. Any answer other than
    // Yes leaves them untouched.
    if (AfxMessageBox(tr("Do you really want to delete all animation links for this element? Deleted links "
                         "cannot be restored!"))
        != QMessageBox::Yes)
        return;
    for (CGVDrawShape *shape : MarkedLastFirst(view)) {
        shape->m_strValueCondition.clear();
        shape->SetValueChangeScript(QString());
        for (int id : kLinkProps)
            shape->PutPropStringValue(id, QString());
        for (QString *link : {&shape->m_strLDownScript, &shape->m_strLUpScript, &shape->m_strDblClickScript,
                              &shape->m_strRUpScript, &shape->m_strEnterScript, &shape->m_strLeaveScript,
                              &shape->m_strDataChangeScript})
            link->clear();
        if (CGVDataModel *model = GetModel())
            model->SetModifiedFlag(1);
    }
    Redraw();
}

// Hands the tags picked in the dialog to the marked shapes, one tag per shape. The pairing follows
// the order HMIVertSort gives, not the order of marking.
void TView::QuickValues()
{
    CGVDrawView *view = GetDrawView();
    if (!view || view->GetMarkedObjCount() < 1)
        return;
    EditorHost *host = EditorHost::Get();
    CGVVarManagerDlg dlg(host ? host->Project() : nullptr, this);
    dlg.m_bSelectMany = true;
    RunHMIDialog(dlg);
    // The dialog's result is not tested; the list of picked names decides. An empty list makes the
    // count below 0 and changes no shape.
    const QStringList picked = dlg.m_listSelNames;
    YPLContainer sorted(1024, 16, 16);
    for (CGVDrawShape *shape : MarkedLastFirst(view))
        sorted.Insert(shape);
    HMIVertSort(sorted).DoSort();
    // The shorter of the two lists sets the limit. With five shapes and three tags, the last two
    // shapes keep their old condition; tags beyond the number of shapes are dropped.
    const int n = std::min(int(sorted.Count()), picked.size());
    for (int i = 0; i < n; ++i) {
        // The cast back is valid because the container was filled above with nothing but
        // CGVDrawShape pointers.
        if (auto *shape = static_cast<CGVDrawShape *>(sorted.GetObject(quint32(i))))
            shape->m_strValueCondition = picked.at(i);
    }
    Redraw();
}

void TView::CreateTagLabels(const QStringList &names)
{
    CGVPage *page = GetPage();
    if (!page)
        return;
    // The labels form a column with a step of 36. Each is 100 wide and 34 high, so 2 units stay
    // free between them: the tops are at 20, 56, 92 and so on.
    GVPRect rect(100, 20, 200, 54);
    for (const QString &name : names) {
        auto *label = new CGVValueTextShape;
        label->NbcSetSnapRect(rect);
        label->PutPropBoolValue(P_ID_WITH_VALUE_SET, 1);
        label->m_strValueCondition = name;
        label->SetModel(GetModel());
        // Asked for inside the loop, label by label, so that the names of the labels inserted
        // before are already on the page and are taken into account.
        label->SetKeyId1(page->GetUniqueName(label));
        rect.top += 36;
        rect.bottom += 36;
        SetNewShapeAttributes(label);
        page->InsertObject(label, 0xFFFF);
    }
    Redraw();
}
