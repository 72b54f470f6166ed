/*
 * Lets scripts read and change one shape of a page through properties and slots. SetShape() stores
 * a handle, not a pointer, and methods that work on the shape resolve it anew through Shape(); a
 * null result leads to a default answer or no action. Whole-number slot arguments pass through
 * Int32() on their way to the kernel, and many slots forward to the property accessors. The group
 * methods move shapes between a group's list and the page's store of loose shapes. The chart
 * buffer stands apart: all hosts share it, whatever shape they serve.
 */
#include "Vantor/script/hmishapecomphost.h"

#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/geometry/gvpcolor.h"
#include "kernel/items/fany.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/shapes/gvimageshape.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvportshape.h"
#include "shapes/chart/gvpchartdata.h"

#include <algorithm>
#include <memory>

namespace
{
// The one chart buffer of the process.
std::unique_ptr<CGVPChartData> g_chartData;

// Keeps the low 32 bits. Where long has 64 bits, 4294967297 becomes 1 and 2147483648 becomes
// -2147483648; where it has 32, the value is unchanged.
int Int32(long value)
{
    return int(qint32(quint32(quint64(value))));
}

GVPRect Snap(const CGVDrawShape *shape)
{
    return shape->GetSnapRect();
}

// The static_cast checks nothing itself, so the IsA test has to come first. Null passes through as
// null, which lets callers hand in the result of Shape() directly.
CGVGroupShape *AsGroup(CGVDrawShape *shape)
{
    return shape && shape->IsA(&CGVGroupShape::CreateType) ? static_cast<CGVGroupShape *>(shape) : nullptr;
}

CGVLinkShape *AsLink(CGVDrawShape *shape)
{
    return shape && shape->IsA(&CGVLinkShape::CreateType) ? static_cast<CGVLinkShape *>(shape) : nullptr;
}

// True when candidate is the group or holds it at any depth: adding it
// to the group would make a list that holds itself.
bool ContainsGroup(const CGVDrawShape *candidate, const CGVDrawShape *group)
{
    // Climbing from the group visits only its ancestors, so the candidate's members need no
    // search. The first step compares the group with itself, which covers adding a group to
    // itself.
    for (const CGVDrawShape *up = group; up; up = up->GetUpGroup())
        if (up == candidate)
            return true;
    return false;
}
}

GVPColor CHMIShapeCompHost::ScriptColor(const QColor &color)
{
    GVPColor value;
    value = color;
    return value;
}

// Constructing any host drops the shared chart buffer, so data defined through one host is gone
// once another is made, and a pointer taken from ChartData() before that no longer holds.
CHMIShapeCompHost::CHMIShapeCompHost(QObject *parent) : QObject(parent)
{
    g_chartData.reset();
}

CHMIShapeCompHost::~CHMIShapeCompHost() = default;

void CHMIShapeCompHost::SetShape(CHMIShapeHandles *handles, CGVDrawShape *shape, const QString &hostName)
{
    // Kept as a bare pointer that the host does not own; the registry has to stay alive for as
    // long as the host is used.
    m_pHandles = handles;
    m_nHandle = handles ? handles->ShapeHandle(shape) : 0;
    m_strHostName = hostName;
    setObjectName(hostName);
}

// Handle 0 stands for no shape and is never looked up. A non-null result also proves that
// m_pHandles is set, which is why the group and link methods use the registry without testing it
// again.
CGVDrawShape *CHMIShapeCompHost::Shape() const
{
    return m_pHandles && m_nHandle ? m_pHandles->HandleShape(m_nHandle) : nullptr;
}

namespace
{
// Walks depth first and appends a shape before its members. A shape with an empty or already taken
// key is left out, but if it is a group its members are still visited: a group "A" holding "B" and
// another "A" yields "A", "B".
void AddScriptShape(QVector<QPair<QString, CGVDrawShape *>> &shapes, CGVDrawShape *shape)
{
    const QString key = shape->GetKeyId1();
    if (!key.isEmpty() && std::none_of(shapes.cbegin(), shapes.cend(), [&](const auto &s) { return s.first == key; }))
        shapes.append(qMakePair(key, shape));
    if (!shape->IsA(&CGVGroupShape::CreateType))
        return;
    auto *group = static_cast<CGVGroupShape *>(shape);
    for (unsigned long i = 0; i < group->count(); ++i)
        if (CGVDrawShape *member = group->GetObj(i))
            AddScriptShape(shapes, member);
}
}

QVector<QPair<QString, CGVDrawShape *>> CHMIShapeCompHost::ScriptShapes(const CGVPage *page)
{
    QVector<QPair<QString, CGVDrawShape *>> shapes;
    // The page is tested in the loop condition, so a null page gives an empty list.
    for (unsigned long i = 0; page && i < page->count(); ++i)
        if (CGVDrawShape *shape = page->GetObj(i))
            AddScriptShape(shapes, shape);
    return shapes;
}

// The buffer stays owned by this file. The pointer is good only until the next DefineData() call
// or the next host is constructed, so fetch it again for each use.
CGVPChartData *CHMIShapeCompHost::ChartData()
{
    return g_chartData.get();
}

// ---- invokable methods behind the properties ----

QString CHMIShapeCompHost::getName() const
{
    CGVDrawShape *s = Shape();
    return s ? s->GetKeyId1() : QString();
}

// Changes the key on the shape only. HostName() and the object name keep what SetShape() gave
// them, so the host does not follow the new key by itself.
void CHMIShapeCompHost::setName(const QString &name)
{
    if (CGVDrawShape *s = Shape())
        s->SetKeyId1(name);
}

QString CHMIShapeCompHost::getCaption() const
{
    CGVDrawShape *s = Shape();
    return s ? s->GetEditText() : QString();
}

void CHMIShapeCompHost::setCaption(const QString &caption)
{
    // The class-qualified call is bound at compile time, so an override in a derived shape class
    // does not run here. Dropping the qualifier could change which code sets the text.
    if (CGVDrawShape *s = Shape())
        s->CGVDrawShape::SetEditText(caption);
}

// The plain difference of the edges, with nothing added: left 10 and right 110 give 100.
// setWidth() uses the same arithmetic, so the two agree.
int CHMIShapeCompHost::getWidth() const
{
    CGVDrawShape *s = Shape();
    return s ? Snap(s).right - Snap(s).left : 0;
}

// The left edge is the anchor: with left 10, a width of 50 asks for right 60.
void CHMIShapeCompHost::setWidth(int width)
{
    if (CGVDrawShape *s = Shape()) {
        GVPRect r = Snap(s);
        r.right = r.left + width;
        s->PositionShape(r);
    }
}

int CHMIShapeCompHost::getHeight() const
{
    CGVDrawShape *s = Shape();
    return s ? Snap(s).bottom - Snap(s).top : 0;
}

// The top edge is the anchor and the bottom edge moves.
void CHMIShapeCompHost::setHeight(int height)
{
    if (CGVDrawShape *s = Shape()) {
        GVPRect r = Snap(s);
        r.bottom = r.top + height;
        s->PositionShape(r);
    }
}

int CHMIShapeCompHost::getTop() const
{
    CGVDrawShape *s = Shape();
    return s ? Snap(s).top : 0;
}

// Moves the top edge alone and leaves the bottom where it is, so the height changes too: top 10
// and bottom 50 with a new top of 20 leave a height of 30.
void CHMIShapeCompHost::setTop(int top)
{
    if (CGVDrawShape *s = Shape()) {
        GVPRect r = Snap(s);
        r.top = top;
        s->PositionShape(r);
    }
}

int CHMIShapeCompHost::getLeft() const
{
    CGVDrawShape *s = Shape();
    return s ? Snap(s).left : 0;
}

// As with setTop(), the opposite edge stays, so a new left also alters the width.
void CHMIShapeCompHost::setLeft(int left)
{
    if (CGVDrawShape *s = Shape()) {
        GVPRect r = Snap(s);
        r.left = left;
        s->PositionShape(r);
    }
}

// The conversion cuts off any fraction towards zero, so 89.9 reads as 89. GetRotateAngle() returns
// this same whole number.
int CHMIShapeCompHost::getAngle() const
{
    CGVDrawShape *s = Shape();
    return s ? int(s->GetRotateAngle()) : 0;
}

void CHMIShapeCompHost::setAngle(int angle)
{
    if (CGVDrawShape *s = Shape())
        s->RotateFromCenter(angle);
}

// Without a shape this answers 1, while the slot IsVisible() answers false; keep the two apart
// when changing either.
int CHMIShapeCompHost::getVisible() const
{
    CGVDrawShape *s = Shape();
    return s ? (s->IsVisible() ? 1 : 0) : 1;
}

// Any non-zero number, negative ones included, reaches the kernel as 1.
void CHMIShapeCompHost::setVisible(int visible)
{
    if (CGVDrawShape *s = Shape())
        s->SetVisible(visible != 0 ? 1 : 0);
}

// Without a shape the result is an invalid QColor, as with the other colour properties. The slots
// with a capital G answer black instead.
QColor CHMIShapeCompHost::getFontColor() const
{
    CGVDrawShape *s = Shape();
    return s ? UToCr(s->GetFontColor()) : QColor();
}

void CHMIShapeCompHost::setFontColor(const QColor &color)
{
    if (CGVDrawShape *s = Shape())
        s->SetFontColor(ScriptColor(color));
}

QColor CHMIShapeCompHost::getBkColor() const
{
    CGVDrawShape *s = Shape();
    return s ? UToCr(s->GetBkColor()) : QColor();
}

void CHMIShapeCompHost::setBkColor(const QColor &color)
{
    if (CGVDrawShape *s = Shape())
        s->SetBkColor(ScriptColor(color));
}

QColor CHMIShapeCompHost::getPatColor() const
{
    CGVDrawShape *s = Shape();
    return s ? UToCr(s->GetPatternColor()) : QColor();
}

void CHMIShapeCompHost::setPatColor(const QColor &color)
{
    if (CGVDrawShape *s = Shape())
        s->SetPatternColor(ScriptColor(color));
}

QColor CHMIShapeCompHost::getLineColor() const
{
    CGVDrawShape *s = Shape();
    return s ? UToCr(s->GetLineColor()) : QColor();
}

void CHMIShapeCompHost::setLineColor(const QColor &color)
{
    if (CGVDrawShape *s = Shape())
        s->SetLineColor(ScriptColor(color));
}

int CHMIShapeCompHost::getLineWidth() const
{
    CGVDrawShape *s = Shape();
    return s ? s->GetLineWidth() : 0;
}

void CHMIShapeCompHost::setLineWidth(int width)
{
    if (CGVDrawShape *s = Shape())
        s->SetLineWidth(width);
}

// The lineType property is the kernel's pen style, so it shares its value with GetPenStyle() and
// SetPenStyle().
int CHMIShapeCompHost::getLineType() const
{
    CGVDrawShape *s = Shape();
    return s ? s->GetPenStyle() : 0;
}

void CHMIShapeCompHost::setLineType(int type)
{
    if (CGVDrawShape *s = Shape())
        s->SetPenStyle(type);
}

// The fillType property is the kernel's brush type, shared with GetBrushType() and SetBrushType().
int CHMIShapeCompHost::getFillType() const
{
    CGVDrawShape *s = Shape();
    return s ? s->GetBrushType() : 0;
}

void CHMIShapeCompHost::setFillType(int type)
{
    if (CGVDrawShape *s = Shape())
        s->SetBrushType(type);
}

// ---- geometry ----

long CHMIShapeCompHost::left()
{
    return getLeft();
}

long CHMIShapeCompHost::right()
{
    CGVDrawShape *s = Shape();
    return s ? Snap(s).right : 0;
}

long CHMIShapeCompHost::width()
{
    return getWidth();
}

long CHMIShapeCompHost::height()
{
    return getHeight();
}

// Takes a corner and a size, unlike Position(), which takes four edges and goes through
// PositionShape(). Here 10, 20, 100, 50 become the rectangle 10, 20, 110, 70. The names differ
// only in the case of the first letter, and script names are case-sensitive.
void CHMIShapeCompHost::position(long nleft, long ntop, long nwidth, long nheight)
{
    if (CGVDrawShape *s = Shape()) {
        const int l = Int32(nleft), t = Int32(ntop);
        s->NbcSetLogicRect(GVPRect(l, t, l + Int32(nwidth), t + Int32(nheight)));
    }
}

long CHMIShapeCompHost::type()
{
    CGVDrawShape *s = Shape();
    return s ? long(s->GetObjIdentifier()) : 0;
}

// The arguments are distances, not a target. When both are 0 the kernel is not called at all.
void CHMIShapeCompHost::Move(long lX, long lY)
{
    CGVDrawShape *s = Shape();
    if (s && (lX != 0 || lY != 0))
        s->OffsetAllPoints(GVPPoint(Int32(lX), Int32(lY)));
}

// Ends in the same kernel call as RotateShape(), but the centre is given in whole numbers here,
// while RotateShape() passes a fractional centre through unchanged.
void CHMIShapeCompHost::RotateAround(long lAngle, long lX, long lY)
{
    if (CGVDrawShape *s = Shape())
        s->RotateShape(double(Int32(lAngle)), double(Int32(lX)), double(Int32(lY)));
}

void CHMIShapeCompHost::Position(long Left, long Top, long Right, long Bottom)
{
    if (CGVDrawShape *s = Shape())
        s->PositionShape(GVPRect(Int32(Left), Int32(Top), Int32(Right), Int32(Bottom)));
}

void CHMIShapeCompHost::MoveTo(long newX, long newY)
{
    if (CGVDrawShape *s = Shape())
        s->MoveTo(Int32(newX), Int32(newY));
}

void CHMIShapeCompHost::MoveCenterTo(long newCenterX, long newCenterY)
{
    if (CGVDrawShape *s = Shape())
        s->MoveCenterTo(Int32(newCenterX), Int32(newCenterY));
}

void CHMIShapeCompHost::ScaleShape(double dX, double dY, double dOX, double dOY)
{
    if (CGVDrawShape *s = Shape())
        s->ScaleShape(dX, dY, dOX, dOY);
}

void CHMIShapeCompHost::ScaleFromCenter(double dX, double dY)
{
    if (CGVDrawShape *s = Shape())
        s->ScaleFromCenter(dX, dY);
}

void CHMIShapeCompHost::RotateShape(long nAngle, double dOX, double dOY)
{
    if (CGVDrawShape *s = Shape())
        s->RotateShape(double(Int32(nAngle)), dOX, dOY);
}

void CHMIShapeCompHost::RotateFromCenter(long nAngle)
{
    if (CGVDrawShape *s = Shape())
        s->RotateFromCenter(Int32(nAngle));
}

long CHMIShapeCompHost::GetRotateAngle()
{
    return getAngle();
}

void CHMIShapeCompHost::UpdateControl()
{
    if (CGVDrawShape *s = Shape())
        s->UpdateControl();
}

// ---- texts, keys and visibility ----

void CHMIShapeCompHost::ShowMsg(const QString &str)
{
    // Does not involve the shape, so the message appears even when the host has none.
    AfxMessageBox(str);
}

bool CHMIShapeCompHost::IsVisible()
{
    CGVDrawShape *s = Shape();
    return s ? s->IsVisible() != 0 : false;
}

void CHMIShapeCompHost::SetVisible(bool bNewValue)
{
    if (CGVDrawShape *s = Shape())
        s->SetVisible(bNewValue ? 1 : 0);
}

// Reads the object caption, whereas getCaption() reads the edit text. SetCaption() forwards to
// setCaption() and so sets the edit text.
QString CHMIShapeCompHost::GetCaption()
{
    CGVDrawShape *s = Shape();
    return s ? s->GetObjectCaption() : QString();
}

void CHMIShapeCompHost::SetCaption(const QString &lpszNewValue)
{
    setCaption(lpszNewValue);
}

QString CHMIShapeCompHost::GetKeyId1()
{
    return getName();
}

// Forwards to setName(), so the host's own name stays as it was here too.
void CHMIShapeCompHost::SetKeyId1(const QString &lpszNewValue)
{
    setName(lpszNewValue);
}

QString CHMIShapeCompHost::GetKeyId2()
{
    CGVDrawShape *s = Shape();
    return s ? s->GetKeyId2() : QString();
}

void CHMIShapeCompHost::SetKeyId2(const QString &lpszNewValue)
{
    if (CGVDrawShape *s = Shape())
        s->SetKeyId2(lpszNewValue);
}

QString CHMIShapeCompHost::GetKeyId3()
{
    CGVDrawShape *s = Shape();
    return s ? s->GetKeyId3() : QString();
}

void CHMIShapeCompHost::SetKeyId3(const QString &lpszNewValue)
{
    if (CGVDrawShape *s = Shape())
        s->SetKeyId3(lpszNewValue);
}

// ---- line, fill and font ----

long CHMIShapeCompHost::GetLineWidth()
{
    return getLineWidth();
}

void CHMIShapeCompHost::SetLineWidth(long nNewValue)
{
    setLineWidth(Int32(nNewValue));
}

// Not a forward to getLineColor(), because the answer without a shape differs: black here, an
// invalid colour there. The font, background and pattern colour slots follow the same pattern.
QColor CHMIShapeCompHost::GetLineColor()
{
    CGVDrawShape *s = Shape();
    return s ? UToCr(s->GetLineColor()) : QColor(Qt::black);
}

void CHMIShapeCompHost::SetLineColor(const QColor &crNewValue)
{
    setLineColor(crNewValue);
}

// The test of the shape comes first in the condition, so without a shape the kernel is not asked
// and the answer is false. The other yes-or-no getters are built alike.
bool CHMIShapeCompHost::GetNullPen()
{
    CGVDrawShape *s = Shape();
    return s && s->IsNullPen() != 0;
}

void CHMIShapeCompHost::SetNullPen(bool bNewValue)
{
    if (CGVDrawShape *s = Shape())
        s->SetNullPen(bNewValue ? 1 : 0);
}

long CHMIShapeCompHost::GetPenStyle()
{
    return getLineType();
}

void CHMIShapeCompHost::SetPenStyle(long nNewValue)
{
    setLineType(Int32(nNewValue));
}

QString CHMIShapeCompHost::GetFaceName()
{
    CGVDrawShape *s = Shape();
    return s ? s->GetFaceName() : QString();
}

void CHMIShapeCompHost::SetFaceName(const QString &lpszNewValue)
{
    if (CGVDrawShape *s = Shape())
        s->SetFaceName(lpszNewValue);
}

long CHMIShapeCompHost::GetPointSize()
{
    CGVDrawShape *s = Shape();
    return s ? s->GetPointSize() : 0;
}

void CHMIShapeCompHost::SetPointSize(long nNewValue)
{
    if (CGVDrawShape *s = Shape())
        s->SetPointSize(Int32(nNewValue));
}

// Asks the kernel for GetHeight(), which is not what height() and getHeight() return; those
// measure the snap rectangle.
long CHMIShapeCompHost::GetFontHeight()
{
    CGVDrawShape *s = Shape();
    return s ? s->GetHeight() : 0;
}

void CHMIShapeCompHost::SetFontHeight(long nNewValue)
{
    if (CGVDrawShape *s = Shape())
        s->SetHeight(Int32(nNewValue));
}

QColor CHMIShapeCompHost::GetFontColor()
{
    CGVDrawShape *s = Shape();
    return s ? UToCr(s->GetFontColor()) : QColor(Qt::black);
}

void CHMIShapeCompHost::SetFontColor(const QColor &crNewValue)
{
    setFontColor(crNewValue);
}

long CHMIShapeCompHost::GetFontWeight()
{
    CGVDrawShape *s = Shape();
    return s ? s->GetWeight() : 0;
}

void CHMIShapeCompHost::SetFontWeight(long nNewValue)
{
    if (CGVDrawShape *s = Shape())
        s->SetWeight(Int32(nNewValue));
}

bool CHMIShapeCompHost::GetItalic()
{
    CGVDrawShape *s = Shape();
    return s && s->GetItalic() != 0;
}

void CHMIShapeCompHost::SetItalic(bool bNewValue)
{
    if (CGVDrawShape *s = Shape())
        s->SetItalic(bNewValue ? 1 : 0);
}

bool CHMIShapeCompHost::GetUnderline()
{
    CGVDrawShape *s = Shape();
    return s && s->GetUnderline() != 0;
}

void CHMIShapeCompHost::SetUnderline(bool bNewValue)
{
    if (CGVDrawShape *s = Shape())
        s->SetUnderline(bNewValue ? 1 : 0);
}

QColor CHMIShapeCompHost::GetBkColor()
{
    CGVDrawShape *s = Shape();
    return s ? UToCr(s->GetBkColor()) : QColor(Qt::black);
}

void CHMIShapeCompHost::SetBkColor(const QColor &crNewValue)
{
    setBkColor(crNewValue);
}

bool CHMIShapeCompHost::GetTransparent()
{
    CGVDrawShape *s = Shape();
    return s && s->GetTransparent() != 0;
}

void CHMIShapeCompHost::SetTransparent(bool bNewValue)
{
    if (CGVDrawShape *s = Shape())
        s->SetTransparent(bNewValue ? 1 : 0);
}

long CHMIShapeCompHost::GetBrushType()
{
    return getFillType();
}

void CHMIShapeCompHost::SetBrushType(long nNewValue)
{
    setFillType(Int32(nNewValue));
}

QColor CHMIShapeCompHost::GetPatternColor()
{
    CGVDrawShape *s = Shape();
    return s ? UToCr(s->GetPatternColor()) : QColor(Qt::black);
}

void CHMIShapeCompHost::SetPatternColor(const QColor &crNewValue)
{
    setPatColor(crNewValue);
}

bool CHMIShapeCompHost::GetShadow()
{
    CGVDrawShape *s = Shape();
    return s && s->GetShadow() != 0;
}

void CHMIShapeCompHost::SetShadow(bool bNewValue)
{
    if (CGVDrawShape *s = Shape())
        s->SetShadow(bNewValue ? 1 : 0);
}

// ---- value ----

double CHMIShapeCompHost::GetCurrentValue()
{
    CGVDrawShape *s = Shape();
    return s ? s->GetCurrentValue() : 0.0;
}

// The value is passed on as given; the host itself does not compare it with the minimum or the
// maximum.
void CHMIShapeCompHost::SetCurrentValue(double nValue)
{
    if (CGVDrawShape *s = Shape())
        s->SetCurrentValue(nValue);
}

double CHMIShapeCompHost::GetMinValue()
{
    CGVDrawShape *s = Shape();
    return s ? s->GetMinValue() : 0.0;
}

void CHMIShapeCompHost::SetMinValue(double nMin)
{
    if (CGVDrawShape *s = Shape())
        s->SetMinValue(nMin);
}

double CHMIShapeCompHost::GetMaxValue()
{
    CGVDrawShape *s = Shape();
    return s ? s->GetMaxValue() : 0.0;
}

void CHMIShapeCompHost::SetMaxValue(double nMax)
{
    if (CGVDrawShape *s = Shape())
        s->SetMaxValue(nMax);
}

// ---- user properties ----

bool CHMIShapeCompHost::AddboolUserProperty(long nPropID, bool bValue, const QString &strPropName)
{
    // True needs both a shape and a non-zero answer from the kernel, so false does not tell which
    // of the two was missing. This holds for the whole group of Add methods.
    CGVDrawShape *s = Shape();
    return s && s->AddBoolUserProperty(Int32(nPropID), bValue ? 1 : 0, strPropName) != 0;
}

bool CHMIShapeCompHost::AddStringUserProperty(long nPropID, const QString &strValue, const QString &strPropName)
{
    CGVDrawShape *s = Shape();
    return s && s->AddStringUserProperty(Int32(nPropID), strValue, strPropName) != 0;
}

bool CHMIShapeCompHost::AddIntUserProperty(long nPropID, long nValue, const QString &strPropName)
{
    CGVDrawShape *s = Shape();
    return s && s->AddIntUserProperty(Int32(nPropID), Int32(nValue), strPropName) != 0;
}

bool CHMIShapeCompHost::AddFloatUserProperty(long nPropID, float fValue, const QString &strPropName)
{
    CGVDrawShape *s = Shape();
    return s && s->AddFloatUserProperty(Int32(nPropID), fValue, strPropName) != 0;
}

bool CHMIShapeCompHost::AddDoubleUserProperty(long nPropID, double dValue, const QString &strPropName)
{
    CGVDrawShape *s = Shape();
    return s && s->AddDoubleUserProperty(Int32(nPropID), dValue, strPropName) != 0;
}

// The colour arrives as a packed number, not as a QColor. The mask keeps its low 24 bits: -1
// becomes 0xFFFFFF, and 0x80112233 becomes 0x112233.
bool CHMIShapeCompHost::AddColorUserProperty(long nPropID, long crValue, const QString &strPropName)
{
    CGVDrawShape *s = Shape();
    return s && s->AddColorUserProperty(Int32(nPropID), GVPColor(quint32(crValue) & 0xFFFFFFu), strPropName) != 0;
}

// ---- properties by id ----

bool CHMIShapeCompHost::PutPropboolValue(long nPropId, bool Value)
{
    CGVDrawShape *s = Shape();
    return s && s->PutPropBoolValue(Int32(nPropId), Value ? 1 : 0) != 0;
}

bool CHMIShapeCompHost::PutPropStringValue(long nPropId, const QString &Value)
{
    CGVDrawShape *s = Shape();
    return s && s->PutPropStringValue(Int32(nPropId), Value) != 0;
}

bool CHMIShapeCompHost::PutPropIntValue(long nPropId, long Value)
{
    CGVDrawShape *s = Shape();
    // Id and value are both narrowed, so a number beyond 32 bits is stored as its low 32 bits.
    return s && s->PutPropIntValue(Int32(nPropId), Int32(Value)) != 0;
}

bool CHMIShapeCompHost::PutPropFloatValue(long nPropId, float Value)
{
    CGVDrawShape *s = Shape();
    return s && s->PutPropFloatValue(Int32(nPropId), Value) != 0;
}

bool CHMIShapeCompHost::PutPropDoubleValue(long nPropId, double Value)
{
    CGVDrawShape *s = Shape();
    return s && s->PutPropDoubleValue(Int32(nPropId), Value) != 0;
}

// Takes a QColor and converts it with ScriptColor(), where AddColorUserProperty() expects a packed
// number.
bool CHMIShapeCompHost::PutPropColorValue(long nPropId, const QColor &Value)
{
    CGVDrawShape *s = Shape();
    return s && s->PutPropColorValue(Int32(nPropId), ScriptColor(Value)) != 0;
}

bool CHMIShapeCompHost::GetPropboolValue(long nPropId)
{
    CGVDrawShape *s = Shape();
    int v = 0;
    // The order matters: the getter fills v, and only after it succeeds is v tested. A missing
    // shape, a failed read and a stored 0 all come out as false.
    return s && s->GetPropBoolValue(v, Int32(nPropId)) && v != 0;
}

QString CHMIShapeCompHost::GetPropStringValue(long nPropId)
{
    CGVDrawShape *s = Shape();
    QString v;
    // v is used only when the getter reports success, so whatever a failed read leaves in it never
    // reaches the script.
    return s && s->GetPropStringValue(v, Int32(nPropId)) ? v : QString();
}

// The answer 0 may be a stored 0 or a failed read; scripts cannot tell them apart from this call.
long CHMIShapeCompHost::GetPropIntValue(long nPropId)
{
    CGVDrawShape *s = Shape();
    int v = 0;
    return s && s->GetPropIntValue(v, Int32(nPropId)) ? v : 0;
}

float CHMIShapeCompHost::GetPropFloatValue(long nPropId)
{
    CGVDrawShape *s = Shape();
    float v = 0;
    return s && s->GetPropFloatValue(v, Int32(nPropId)) ? v : 0.0f;
}

double CHMIShapeCompHost::GetPropDoubleValue(long nPropId)
{
    CGVDrawShape *s = Shape();
    double v = 0;
    return s && s->GetPropDoubleValue(v, Int32(nPropId)) ? v : 0.0;
}

// Falls back to black when there is no shape or the read fails, so a stored black looks the same
// as no value.
QColor CHMIShapeCompHost::GetPropColorValue(long nPropId)
{
    CGVDrawShape *s = Shape();
    GVPColor v(0);
    return s && s->GetPropColorValue(v, Int32(nPropId)) ? UToCr(v) : QColor(Qt::black);
}

// ---- groups and links ----

qlonglong CHMIShapeCompHost::FromNode()
{
    CGVLinkShape *link = AsLink(Shape());
    // Handle 0 covers a host whose shape is not a link as well as a link with no node at this end,
    // since the registry answers 0 for a null shape.
    return link ? m_pHandles->ShapeHandle(link->FromNode()) : 0;
}

qlonglong CHMIShapeCompHost::ToNode()
{
    CGVLinkShape *link = AsLink(Shape());
    return link ? m_pHandles->ShapeHandle(link->ToNode()) : 0;
}

// Serves both ends: start picks the from side, otherwise the to side. The port and the node must
// come from the same end, or the position would be worked out against the wrong shape.
QVariant CHMIShapeCompHost::PortRecord(bool start)
{
    CGVLinkShape *link = AsLink(Shape());
    CGVPortShape port;
    // The number 0 counts as false in a script, so a script can test the result before reading its
    // fields.
    if (!link || !(start ? link->FromPort(port) : link->ToPort(port)))
        return QVariant(0);
    const CGVDrawShape *node = start ? link->FromNode() : link->ToNode();
    // With a node attached, the position is computed from that node; without one, the position
    // stored in the port is taken as it stands.
    const GVPPoint at = node ? port.GetAbsolutePos(node) : port.m_ptPortPos;
    QVariantMap record;
    record.insert(QStringLiteral("x"), at.x);
    record.insert(QStringLiteral("y"), at.y);
    // The casts let scripts see plain numbers, whatever integer type the port's fields have.
    record.insert(QStringLiteral("id"), int(port.m_nPortId));
    record.insert(QStringLiteral("escDir"), int(port.m_nEscDir));
    record.insert(QStringLiteral("name"), port.m_sPortName);
    return record;
}

QVariant CHMIShapeCompHost::FromPort()
{
    return PortRecord(true);
}

QVariant CHMIShapeCompHost::ToPort()
{
    return PortRecord(false);
}

long CHMIShapeCompHost::GetCompCount()
{
    CGVGroupShape *group = AsGroup(Shape());
    // An empty group and a shape that is no group both give 0.
    return group ? long(group->GetCompCount()) : 0;
}

// Takes a shape handle, as given out by GetShapeAt() or FromNode(), and moves that shape into this
// group. The result is 0 whether or not the shape was added; compare GetCompCount() before and
// after to find out.
long CHMIShapeCompHost::AddShape(qlonglong pShape)
{
    CGVGroupShape *group = AsGroup(Shape());
    CGVDrawShape *shape = group ? m_pHandles->HandleShape(pShape) : nullptr;
    // Refuses a handle with no live shape, the group itself and any group that encloses it.
    // Without the second test, walks that descend into members, such as AddScriptShape(), would
    // never end.
    if (!shape || ContainsGroup(shape, group))
        return 0;
    // Out of its old list first: no shape is in two lists.
    if (GVPObjList *old = shape->GetObjList())
        old->RemoveShape(shape);
    // The page lets go before the group takes the shape, so that it is not kept in both places.
    // The call is made for every added shape, whether it came from a list or from the loose store.
    m_pHandles->ReleaseLooseShape(shape);
    group->AddShape(shape);
    return 0;
}

void CHMIShapeCompHost::RemoveShape(qlonglong pShape)
{
    CGVGroupShape *group = AsGroup(Shape());
    CGVDrawShape *shape = group ? m_pHandles->HandleShape(pShape) : nullptr;
    // A negative index means this group does not hold the shape. Without the test, a shape still
    // sitting in some other list would be handed to the page as loose.
    if (!shape || group->GetShapeIndex(shape) < 0)
        return;
    group->RemoveShape(shape);
    // Comes after the removal because the page expects a kept shape to be off every list. Leaving
    // it out would leave the removed shape without a keeper.
    m_pHandles->KeepLooseShape(shape);
}

// The result says only whether the host serves a group: an index out of range removes nothing and
// still gives true.
bool CHMIShapeCompHost::RemoveShape2(long nIndexRemove)
{
    CGVGroupShape *group = AsGroup(Shape());
    if (!group)
        return false;
    // The sign is tested before the cast, which would turn -1 into a huge number. With three
    // members, 0 to 2 are accepted.
    if (nIndexRemove >= 0 && quint64(nIndexRemove) < group->GetCompCount())
        if (CGVDrawShape *shape = group->RemoveObject((unsigned long)nIndexRemove))
            m_pHandles->KeepLooseShape(shape);
    return true;
}

void CHMIShapeCompHost::RemoveAllShapes()
{
    CGVGroupShape *group = AsGroup(Shape());
    // The members are taken out, never deleted: hosts and handles may still
    // name them.
    while (group && group->GetCompCount() > 0) {
        // Takes the last member each time, so three members go in the order 2, 1, 0 and the index
        // is always below the current count.
        CGVDrawShape *shape = group->RemoveObject(group->GetCompCount() - 1);
        // If nothing came out, the count may not have dropped, and going on could loop forever.
        if (!shape)
            break;
        m_pHandles->KeepLooseShape(shape);
    }
}

// In a group, a handle that finds no shape gives -1. A host that serves no group gives 0, which is
// also the index of a first member.
long CHMIShapeCompHost::GetShapeIndex(qlonglong pShape)
{
    CGVGroupShape *group = AsGroup(Shape());
    CGVDrawShape *shape = group ? m_pHandles->HandleShape(pShape) : nullptr;
    return shape ? group->GetShapeIndex(shape) : (group ? -1 : 0);
}

qlonglong CHMIShapeCompHost::GetShapeAt(long nIndex)
{
    CGVGroupShape *group = AsGroup(Shape());
    // Handle 0 answers an index outside the group; with three members, 3 is already past the end.
    if (!group || nIndex < 0 || quint64(nIndex) >= group->GetCompCount())
        return 0;
    return m_pHandles->ShapeHandle(group->GetObj((unsigned long)nIndex));
}

qlonglong CHMIShapeCompHost::FindShapeWithKey1InAllDepth(const QString &strKey)
{
    CGVGroupShape *group = AsGroup(Shape());
    // The search result goes straight to the registry, which turns a null shape into handle 0.
    return group ? m_pHandles->ShapeHandle(group->FindShapeWithKey1InAllDepth(strKey)) : 0;
}

// ---- chart data ----

void CHMIShapeCompHost::DefineData(short nRows, short nCols)
{
    // Replaces the whole buffer, so earlier data is lost. The columns are passed first, the
    // reverse of this method's own parameters, and negative counts become 0: rows -1 and columns 4
    // pass 4 and 0.
    g_chartData.reset(new CGVPChartData(qMax<qint16>(0, nCols), qMax<qint16>(0, nRows)));
}
