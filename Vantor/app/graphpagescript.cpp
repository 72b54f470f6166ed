// What a runtime page offers its scripts as the object "form": shapes named
// by handles, their geometry, values and user properties, and shape menus.
#include "Vantor/app/graphpage.h"

#include "Vantor/app/graphpageinput.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/taggvstate.h"
#include "Vantor/script/hmishapecomphost.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdrawview.h"
#include "shapes/controls/gvpkelvrabaseshape.h"

#include <QtGui/QCursor>
#include <QtWidgets/QAction>

namespace {

// Reads the shape, so it must be given a valid pointer. The static casts to CGVGroupShape below
// depend on this test.
bool isGroup(const CGVDrawShape *shape)
{
    return shape->IsA(&CGVGroupShape::CreateType);
}

// Searches depth first through nested groups. The wanted shape is only compared by address, so it
// may be stale. The group itself is not tested, which is why callers compare it before they
// descend.
bool inGroup(const CGVGroupShape *group, const CGVDrawShape *shape)
{
    for (unsigned long i = 0; i < group->count(); ++i) {
        const CGVDrawShape *member = group->GetObj(i);
        if (member == shape || (member && isGroup(member) && inGroup(static_cast<const CGVGroupShape *>(member), shape)))
            return true;
    }
    return false;
}

bool onPage(const CGVPage *page, const CGVDrawShape *shape)
{
    if (!page)
        return false;
    for (unsigned long i = 0; i < page->count(); ++i) {
        const CGVDrawShape *top = page->GetObj(i);
        if (top == shape || (top && isGroup(top) && inGroup(static_cast<const CGVGroupShape *>(top), shape)))
            return true;
    }
    return false;
}

// Unlike onPage, this does not look inside groups: a member of a group is on the page but not in
// the page's own list. A null page gives false.
bool onTopLevel(const CGVPage *page, const CGVDrawShape *shape)
{
    for (unsigned long i = 0; page && i < page->count(); ++i) {
        if (page->GetObj(i) == shape)
            return true;
    }
    return false;
}

FANY valueOfKind(int kind)
{
    FANY v;
    v.nKind = kind;
    return v;
}

// Exchanges the lowest and third bytes, keeps the middle one and drops the top one: 0xFF112233
// becomes 0x332211.
quint32 swapRedBlue(quint32 c)
{
    return (c & 0x00FF00u) | ((c & 0xFFu) << 16) | ((c >> 16) & 0xFFu);
}

} // namespace

// ---- handles ----

bool GraphPage::IsLiveShape(const CGVDrawShape *shape) const
{
    // Null has to be rejected here, because the searches below would match it against an empty
    // slot.
    if (!shape)
        return false;
    // Pointers are compared only; a stale one is never followed.
    for (const CGVDrawShape *loose : m_lstLooseShapes) {
        if (loose == shape || (isGroup(loose) && inGroup(static_cast<const CGVGroupShape *>(loose), shape)))
            return true;
    }
    CGVPage *shown = GetCurPage();
    if (onPage(shown, shape))
        return true;
    // Page 0 is searched even when another page is shown, since CreateShape and InsertObj put
    // their shapes there. The comparison with the shown page avoids walking the same page twice.
    CGVPage *first = m_pModel ? m_pModel->GetPage(0) : nullptr;
    return first != shown && onPage(first, shape);
}

// Gives a shape the same number each time for as long as both maps agree on it. Null becomes 0,
// the "no shape" handle, so finders can pass their results straight in.
qlonglong GraphPage::ShapeHandle(CGVDrawShape *shape)
{
    if (!shape)
        return 0;
    const auto it = m_mapHandleOf.constFind(shape);
    if (it != m_mapHandleOf.constEnd() && m_mapHandles.value(it.value()) == shape)
        return it.value();
    // The counter only moves forward, even across ForgetHandles, so a forgotten number does not
    // come to mean another shape.
    const qlonglong handle = m_nNextHandle++;
    m_mapHandles.insert(handle, shape);
    m_mapHandleOf.insert(shape, handle);
    return handle;
}

// Every script call that takes a handle resolves it here. An unknown handle and one whose shape
// has gone both give null, and callers then do nothing or return a default. A loose shape still
// resolves.
CGVDrawShape *GraphPage::HandleShape(qlonglong handle) const
{
    if (handle == 0)
        return nullptr;
    CGVDrawShape *shape = m_mapHandles.value(handle, nullptr);
    return IsLiveShape(shape) ? shape : nullptr;
}

void GraphPage::ForgetHandles()
{
    // The shape hosts keep their handles for as long as they live.
    QHash<qlonglong, CGVDrawShape *> kept;
    for (const CHMIShapeCompHost *host : m_lstShapeHosts) {
        const auto it = m_mapHandles.constFind(host->Handle());
        if (it != m_mapHandles.constEnd())
            kept.insert(it.key(), it.value());
    }
    // The reverse map is rebuilt from the surviving entries, because ShapeHandle reuses a number
    // only when both directions match.
    m_mapHandles = kept;
    m_mapHandleOf.clear();
    for (auto it = kept.constBegin(); it != kept.constEnd(); ++it)
        m_mapHandleOf.insert(it.value(), it.key());
}

// Records a shape that is on no page, so that its handle still resolves, and clears the view's and
// the page's references to it. Null and already listed shapes are ignored.
void GraphPage::KeepLooseShape(CGVDrawShape *shape)
{
    if (!shape || m_lstLooseShapes.contains(shape))
        return;
    // The edit is finished while m_pEditShape still names the shape; the pointer is dropped
    // afterwards.
    if (shape == m_pEditShape) {
        OnTextEditFinish();
        m_pEditShape = nullptr;
    }
    m_lstLooseShapes.append(shape);
    if (m_pView && m_pView->GetCurrentShape() == shape)
        m_pView->SetCurrentShape(nullptr);
    if (m_pHoverShape == shape)
        m_pHoverShape = nullptr;
    if (m_pPressedShape == shape)
        m_pPressedShape = nullptr;
    update();
}

// Only takes the shape off the list and does not delete it. From here on its handle resolves only
// if the shape is on a searched page.
void GraphPage::ReleaseLooseShape(CGVDrawShape *shape)
{
    m_lstLooseShapes.removeAll(shape);
    update();
}

// ---- finders ----

qlonglong GraphPage::FindShapeWithKey1(const QString &strKey)
{
    CGVPage *page = GetCurPage();
    return page ? ShapeHandle(page->FindShapeWithKey1(strKey)) : 0;
}

qlonglong GraphPage::FindShapeWithKey2(const QString &strKey)
{
    CGVPage *page = GetCurPage();
    return page ? ShapeHandle(page->FindShapeWithKey2(strKey)) : 0;
}

qlonglong GraphPage::FindShapeWithKey3(const QString &strKey)
{
    CGVPage *page = GetCurPage();
    return page ? ShapeHandle(page->FindShapeWithKey3(strKey)) : 0;
}

qlonglong GraphPage::FindShapeWithKeyInComp1(qlonglong compshape, const QString &strKey)
{
    CGVDrawShape *group = HandleShape(compshape);
    // The handle may name any kind of shape, so the group test has to come before the cast.
    if (!group || !isGroup(group))
        return 0;
    return ShapeHandle(static_cast<CGVGroupShape *>(group)->FindShapeWithKey1InAllDepth(strKey));
}

qlonglong GraphPage::GetFocusShape()
{
    CGVDrawShape *shape = m_pView ? m_pView->GetCurrentShape() : nullptr;
    // The view's current shape is checked for life before it gets a handle, as its pointer could
    // outlast the shape.
    return IsLiveShape(shape) ? ShapeHandle(shape) : 0;
}

qlonglong GraphPage::HitTest(int x, int y)
{
    return m_pView ? ShapeHandle(m_pView->HitTest(GVPPoint(x, y))) : 0;
}

qlonglong GraphPage::GetHit()
{
    // The cursor position is global, while HitTest takes coordinates relative to this widget.
    const QPoint p = mapFromGlobal(QCursor::pos());
    return HitTest(p.x(), p.y());
}

// ---- geometry and values ----

long GraphPage::XPos(qlonglong shape)
{
    CGVDrawShape *s = HandleShape(shape);
    return s ? s->GetSnapRect().left : 0;
}

long GraphPage::YPos(qlonglong shape)
{
    CGVDrawShape *s = HandleShape(shape);
    return s ? s->GetSnapRect().top : 0;
}

long GraphPage::XWidth(qlonglong shape)
{
    CGVDrawShape *s = HandleShape(shape);
    return s ? s->GetSnapRect().right - s->GetSnapRect().left : 1;
}

long GraphPage::XHeight(qlonglong shape)
{
    CGVDrawShape *s = HandleShape(shape);
    return s ? s->GetSnapRect().bottom - s->GetSnapRect().top : 1;
}

// Takes the four edges, not a width and height: 10, 20, 40, 60 describes a box 30 wide and 40
// high.
void GraphPage::PositionShape(qlonglong shape, long xLeft, long yTop, long xRight, long yBottom)
{
    if (CGVDrawShape *s = HandleShape(shape))
        s->PositionShape(GVPRect(int(xLeft), int(yTop), int(xRight), int(yBottom)));
}

void GraphPage::MoveShape(qlonglong shape, int nxOffset, int nyOffset)
{
    if (CGVDrawShape *s = HandleShape(shape))
        s->OffsetAllPoints(GVPPoint(nxOffset, nyOffset));
}

void GraphPage::MoveCenterTo(qlonglong shape, long xNew, long yNew)
{
    if (CGVDrawShape *s = HandleShape(shape))
        s->MoveCenterTo(int(xNew), int(yNew));
}

void GraphPage::ScaleFromCenter(qlonglong shape, double dX, double dY)
{
    if (CGVDrawShape *s = HandleShape(shape))
        s->ScaleFromCenter(dX, dY);
}

void GraphPage::RotateFromCenter(qlonglong shape, short angle)
{
    if (CGVDrawShape *s = HandleShape(shape))
        s->RotateFromCenter(angle);
}

double GraphPage::GetCurrentValue(qlonglong shape)
{
    CGVDrawShape *s = HandleShape(shape);
    return s ? s->GetCurrentValue() : 0;
}

void GraphPage::SetCurrentValue(qlonglong shape, double dValue)
{
    if (CGVDrawShape *s = HandleShape(shape))
        s->SetCurrentValue(dValue);
}

QString GraphPage::GetCurrentText(qlonglong shape)
{
    CGVDrawShape *s = HandleShape(shape);
    if (!s)
        return QString();
    // Shapes of this class keep their text behind their own accessors; the others use the edit
    // text of the base class. SetCurrentText makes the same split, so the two must change
    // together.
    if (auto *input = dynamic_cast<CGVPKelvraBaseShape *>(s))
        return input->GetCurrentText();
    return s->GetEditText();
}

void GraphPage::SetCurrentText(qlonglong shape, const QString &sText)
{
    CGVDrawShape *s = HandleShape(shape);
    if (!s)
        return;
    if (auto *input = dynamic_cast<CGVPKelvraBaseShape *>(s))
        input->SetCurrentText(sText);
    else
        s->CGVDrawShape::SetEditText(sText);
}

void GraphPage::UpdateControl(qlonglong shape)
{
    if (CGVDrawShape *s = HandleShape(shape))
        s->UpdateControl();
}

// ---- making and placing shapes ----

qlonglong GraphPage::CreateShape(int nType, int x, int y, int w, int h)
{
    CGVPage *first = m_pModel ? m_pModel->GetPage(0) : nullptr;
    CGVVisualProxy *factory = PVDraw();
    // The type must fit 16 bits, or the cast below would wrap it: 65536 would turn into type 0.
    if (!first || !factory || nType < 0 || nType > 0xFFFF)
        return 0;
    CGVDrawShape *shape = factory->MakeNewObject(0, quint16(nType), first, m_pModel);
    if (!shape)
        return 0;
    // Width and height become edges: x 10, y 20, w 30, h 40 gives the rectangle 10, 20, 40, 60.
    shape->PositionShape(GVPRect(x, y, x + w, y + h));
    first->InsertObject(shape);
    shape->SetParentWnd(this);
    return ShapeHandle(shape);
}

qlonglong GraphPage::Clone(qlonglong shape)
{
    CGVDrawShape *s = HandleShape(shape);
    CGVDrawShape *copy = s ? s->Clone() : nullptr;
    if (!copy)
        return 0;
    // The copy is on no page yet. Without this entry IsLiveShape would reject it and the returned
    // handle would resolve to nothing; InsertObj places it later.
    m_lstLooseShapes.append(copy);
    return ShapeHandle(copy);
}

void GraphPage::InsertObj(qlonglong shape)
{
    CGVDrawShape *s = HandleShape(shape);
    CGVPage *first = m_pModel ? m_pModel->GetPage(0) : nullptr;
    // Only a shape on no page may go in; one already placed would be owned twice.
    if (!s || !first || !m_lstLooseShapes.contains(s))
        return;
    // The shape leaves the loose list as it enters the page, so it is held in one place only.
    m_lstLooseShapes.removeAll(s);
    first->InsertObject(s);
    s->SetParentWnd(this);
}

// Takes a shape off page 0 without deleting it. It becomes loose, so its handle stays valid and
// InsertObj can put it back. Group members and shapes on other pages are left alone.
void GraphPage::RemoveShape(qlonglong shape)
{
    CGVDrawShape *s = HandleShape(shape);
    CGVPage *first = m_pModel ? m_pModel->GetPage(0) : nullptr;
    if (!s || !onTopLevel(first, s))
        return;
    if (s == m_pEditShape) {
        OnTextEditFinish();
        m_pEditShape = nullptr;
    }
    first->RemoveShape(s);
    m_lstLooseShapes.append(s);
    // The view, hover and press pointers must let go of the shape, or later input would still be
    // aimed at something no longer on the page.
    if (m_pView && m_pView->GetCurrentShape() == s)
        m_pView->SetCurrentShape(nullptr);
    if (m_pHoverShape == s)
        m_pHoverShape = nullptr;
    if (m_pPressedShape == s)
        m_pPressedShape = nullptr;
    update();
}

void GraphPage::ClosePage()
{
    // The widget, its shapes and its handles stay alive. While it is hidden, the update loops of
    // GraphPageManager skip it.
    hide();
}

// ---- user properties ----

bool GraphPage::AddUserProperty(qlonglong handle, long id, const FANY &value)
{
    CGVDrawShape *s = HandleShape(handle);
    if (!s || id < 10001 || id > 0xFFFF)
        return false;
    FANY probe;
    if (s->GetPropValue(probe, int(id)))
        return false;
    s->AddNewPropertyPtr(new CGVUserProperties(quint16(id), value));
    return true;
}

// Has no id range check of its own, unlike AddUserProperty, and a dead handle is ignored without a
// report.
void GraphPage::PutUserProperty(qlonglong handle, long id, const FANY &value)
{
    if (CGVDrawShape *s = HandleShape(handle))
        s->PutPropValue(int(id), value);
}

// True means only that the handle named a live shape, not that the property was found. Callers
// therefore preset the value they want back when nothing is written.
bool GraphPage::ReadUserProperty(qlonglong handle, long id, FANY &value) const
{
    CGVDrawShape *s = HandleShape(handle);
    if (!s)
        return false;
    s->GetPropValue(value, int(id));
    return true;
}

namespace {

// Each helper pairs a kind number with the one field that belongs to it: 0 bVal, 1 strVal, 2 nVal,
// 3 fVal, 4 dVal, 5 crVal. The typed readers below use the same pairs, so a change here must be
// made there too.
FANY boolValue(bool b) { FANY v = valueOfKind(0); v.bVal = b ? 1 : 0; return v; }
FANY stringValue(const QString &s) { FANY v = valueOfKind(1); v.strVal = s; return v; }
// The value is stored in 32 bits; where long is wider, the upper bits are lost.
FANY intValue(long n) { FANY v = valueOfKind(2); v.nVal = qint32(n); return v; }
FANY floatValue(float f) { FANY v = valueOfKind(3); v.fVal = f; return v; }
FANY doubleValue(double d) { FANY v = valueOfKind(4); v.dVal = d; return v; }
FANY colorValue(long c) { FANY v = valueOfKind(5); v.crVal = GVPColor(quint32(c)); return v; }

} // namespace

bool GraphPage::AddBoolUserProperty(qlonglong shape, long nPropID, bool bValue)
{
    return AddUserProperty(shape, nPropID, boolValue(bValue));
}

bool GraphPage::AddStringUserProperty(qlonglong shape, long nPropID, const QString &strValue)
{
    return AddUserProperty(shape, nPropID, stringValue(strValue));
}

bool GraphPage::AddIntUserProperty(qlonglong shape, long nPropID, long nValue)
{
    return AddUserProperty(shape, nPropID, intValue(nValue));
}

bool GraphPage::AddFloatUserProperty(qlonglong shape, long nPropID, float fValue)
{
    return AddUserProperty(shape, nPropID, floatValue(fValue));
}

bool GraphPage::AddDoubleUserProperty(qlonglong shape, long nPropID, double dValue)
{
    return AddUserProperty(shape, nPropID, doubleValue(dValue));
}

bool GraphPage::AddColorUserProperty(qlonglong shape, long nPropID, long crColor)
{
    return AddUserProperty(shape, nPropID, colorValue(crColor));
}

void GraphPage::ShapeBool(qlonglong shape, long nPropID, bool bValue)
{
    PutUserProperty(shape, nPropID, boolValue(bValue));
}

void GraphPage::ShapeString(qlonglong shape, long nPropID, const QString &strValue)
{
    PutUserProperty(shape, nPropID, stringValue(strValue));
}

void GraphPage::ShapeInt(qlonglong shape, long nPropID, long nValue)
{
    PutUserProperty(shape, nPropID, intValue(nValue));
}

void GraphPage::ShapeFloat(qlonglong shape, long nPropID, float fValue)
{
    PutUserProperty(shape, nPropID, floatValue(fValue));
}

void GraphPage::ShapeDouble(qlonglong shape, long nPropID, double dValue)
{
    PutUserProperty(shape, nPropID, doubleValue(dValue));
}

void GraphPage::ShapeColor(qlonglong shape, long nPropID, long crColor)
{
    PutUserProperty(shape, nPropID, colorValue(crColor));
}

bool GraphPage::BoolProp(qlonglong shape, long nPropID)
{
    FANY v = valueOfKind(0);
    // Preset because a dead handle leaves the value untouched, so the script then reads false. The
    // numeric readers preset 0 for the same reason.
    v.bVal = 0;
    ReadUserProperty(shape, nPropID, v);
    return v.bVal != 0;
}

QString GraphPage::StringProp(qlonglong shape, long nPropID)
{
    FANY v = valueOfKind(1);
    ReadUserProperty(shape, nPropID, v);
    return v.strVal;
}

long GraphPage::IntProp(qlonglong shape, long nPropID)
{
    FANY v = valueOfKind(2);
    v.nVal = 0;
    ReadUserProperty(shape, nPropID, v);
    return v.nVal;
}

float GraphPage::FloatProp(qlonglong shape, long nPropID)
{
    FANY v = valueOfKind(3);
    v.fVal = 0;
    ReadUserProperty(shape, nPropID, v);
    return v.fVal;
}

double GraphPage::DoubleProp(qlonglong shape, long nPropID)
{
    FANY v = valueOfKind(4);
    v.dVal = 0;
    ReadUserProperty(shape, nPropID, v);
    return v.dVal;
}

long GraphPage::ColorProp(qlonglong shape, long nPropID)
{
    FANY v = valueOfKind(5);
    v.crVal = GVPColor(0);
    // A dead handle reads as 0xFFFFFF, which is the same with red and blue exchanged, so it can
    // skip the swap.
    if (!ReadUserProperty(shape, nPropID, v))
        return 0xFFFFFF;
    return long(swapRedBlue(quint32(v.crVal)));
}

// ---- shape menus ----

void GraphPage::GetMenuStateList(QList<tagGV_STATE> &list, const QString &menu)
{
    list.clear();
    const QStringList items = menu.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString &item : items) {
        const QStringList parts = item.split(QLatin1Char('@'));
        if (parts.size() == 2)
            list.append(tagGV_STATE{parts.at(0), parts.at(1)});
    }
}

// Looks the caption up in the menu text of the view's current shape, so that shape must still be
// current when the action fires. Case and outer spaces are ignored, the first match wins, and no
// match gives an empty string.
QString GraphPage::GetMenuAction(const QString &caption) const
{
    CGVDrawShape *shape = m_pView ? m_pView->GetCurrentShape() : nullptr;
    if (!IsLiveShape(shape))
        return QString();
    QList<tagGV_STATE> items;
    GetMenuStateList(items, stringProp(shape, kShapeRightMenu));
    const QString wanted = caption.trimmed();
    for (const tagGV_STATE &item : items) {
        if (item.strName.trimmed().compare(wanted, Qt::CaseInsensitive) == 0)
            return item.strValue;
    }
    return QString();
}

void GraphPage::slot_show_groupname(QAction *action)
{
    if (!action)
        return;
    const QString command = GetMenuAction(action->text());
    if (command.isEmpty())
        return;
    MainWindow *app = theApp();
    // A command holds entries parted by "#", each a code and one argument. "12,p1#11,x" opens p1
    // and ignores the second entry. An entry with a further comma has three parts and is skipped.
    for (const QString &entry : command.split(QLatin1Char('#'))) {
        const QStringList parts = entry.split(QLatin1Char(','));
        if (parts.size() != 2)
            continue;
        bool ok = false;
        // Only page opening runs from a menu.
        if (parts.at(0).left(2).toInt(&ok) == 12 && ok && app)
            app->openMultiPages(parts.at(1));
    }
}
