#include "kernel/shape/gvdrawshape.h"

#include "kernel/items/gvglobal.h"
#include "kernel/items/gvppropertycache.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/shape/gvxhostview.h"

#include <QtGui/QTextOption>
#include <QtWidgets/QWidget>

QMap<int, FANY> gfxDefValues;

FANY GVGetDefValue(int id)
{
    const auto it = gfxDefValues.constFind(id);
    if (it != gfxDefValues.constEnd())
        return *it;
    FANY none;
    none.nKind = -1;
    return none;
}

namespace {

FANY boolValue(int b)
{
    return FANY(b);
}

FANY stringValue(const QString& s)
{
    return FANY(s);
}

FANY intValue(int n)
{
    FANY v;
    v.nKind = 2;
    v.nVal = n;
    return v;
}

FANY floatValue(float f)
{
    FANY v;
    v.nKind = 3;
    v.fVal = f;
    return v;
}

FANY doubleValue(double d)
{
    FANY v;
    v.nKind = 4;
    v.dVal = d;
    return v;
}

FANY colorValue(GVPColor c)
{
    FANY v;
    v.nKind = 5;
    v.crVal = c;
    return v;
}

FANY dwordValue(long n)
{
    FANY v;
    v.nKind = 6;
    v.dwVal = quint64(qint64(qint32(n)));
    return v;
}

FANY polygonValue(const YPLXPolygon& p)
{
    FANY v;
    v.nKind = 7;
    v.xPolyVal = p;
    return v;
}

GVPColor rgbOf(const QColor& c)
{
    return GVPColor((quint32(c.red()) << 16) | (quint32(c.green()) << 8) | quint32(c.blue()));
}

// The string members that stand for these ids.
QString* stringMember(CGVDrawShape& s, int id)
{
    switch (id) {
    case P_ID_NAME: return &s.m_strName;
    case P_ID_CAPTION: return &s.m_strCaption;
    case P_ID_ID1: return &s.m_strKeyId1;
    case P_ID_VALUE_CONDITION: return &s.m_strValueCondition;
    default: return nullptr;
    }
}

} // namespace

CGVDrawShape::CGVDrawShape()
    : m_bVirtualObj(0)
    , m_bBoundRectDirty(1)
    , m_bSnapRectDirty(1)
    , m_bInserted(0)
    , m_bMoveProtect(0)
    , m_bResizeProtect(0)
    , m_bNoRotate(0)
    , m_bNotPrintable(0)
    , m_bReserved(0)
    , m_bNotPersistent(0)
    , m_bListPaintFlag(0)
    , m_bPlaceholder(0)
    , m_bClosed(0)
    , m_bNotMarkable(0)
    , m_lstProps(1024, 16, 16)
    , m_szPreferred(0, 0)
{
}

CGVDrawShape::~CGVDrawShape()
{
    m_lstAddi.clear();
    if (m_nFlashTimerId != -1) {
        UnregisterTimerEvent(m_nFlashTimerId);
        m_nFlashTimerId = -1;
    }
    ClearAllProp();
    m_lstPropIndex.clear();
}

CGVDrawShape* CGVDrawShape::CreateType()
{
    return nullptr;
}

bool CGVDrawShape::IsOf(GVPShapeType type)
{
    return type == &CGVDrawShape::CreateType;
}

GVPShapeType CGVDrawShape::Type() const
{
    return &CGVDrawShape::CreateType;
}

bool CGVDrawShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

QString CGVDrawShape::GetBaseName() const
{
    return QStringLiteral("object");
}

void CGVDrawShape::UnregisterTimerEvent(int timerId)
{
    if (auto* host = dynamic_cast<GVXHostView*>(m_pHostWnd))
        host->UnregisterTimerEvent(timerId);
}

GVPPoolItem* CGVDrawShape::EntryAt(unsigned long i) const
{
    return static_cast<GVPPoolItem*>(m_lstProps.GetObject(i));
}

GVPPoolItem* CGVDrawShape::Intern(GVPPoolItem* item)
{
    GVPPoolItem* shared = CGVPPropertyExtCache::m_psPropertyCache->FindOrAdd(item);
    shared->AddRef();
    return shared;
}

// ---- property list, by item ----

void CGVDrawShape::ClearAllProp()
{
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i)
        EntryAt(i)->Release();
    m_lstProps.Clear();
}

int CGVDrawShape::GetPropCount() const
{
    return int(m_lstProps.Count());
}

GVPPoolItem* CGVDrawShape::FindProperty(int id) const
{
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i)
        if (EntryAt(i)->GetPropId() == id)
            return EntryAt(i);
    return nullptr;
}

GVPPoolItem* CGVDrawShape::FindProperty2(const QString& name) const
{
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i)
        if (EntryAt(i)->m_strName == name)
            return EntryAt(i);
    return nullptr;
}

GVPPoolItem* CGVDrawShape::GetProperty(int id) const
{
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i) {
        FANY probe;
        if (EntryAt(i)->GetValue(probe, id))
            return EntryAt(i);
    }
    return nullptr;
}

int CGVDrawShape::AddNewProperty(GVPPoolItem& item)
{
    if (FindProperty(item.GetPropId()))
        return 0;
    GVPPoolItem* shared = CGVPPropertyExtCache::m_psPropertyCache->FindOrAdd(&item);
    if (!m_lstProps.Find(shared)) {
        shared->AddRef();
        m_lstProps.Insert(shared, m_lstProps.Count());
    }
    return 1;
}

int CGVDrawShape::AddNewPropertyPtr(GVPPoolItem* item)
{
    if (!item)
        return 0;
    const int added = AddNewProperty(*item);
    delete item;
    return added;
}

int CGVDrawShape::RemoveProperty(GVPPoolItem* item)
{
    if (!item || !m_lstProps.Find(item))
        return 0;
    const unsigned long pos = m_lstProps.GetPos(item);
    m_lstProps.Remove(pos);
    item->Release();
    return 1;
}

int CGVDrawShape::RemoveProperty(int id)
{
    for (unsigned long i = m_lstProps.Count(); i-- > 0;) {
        GVPPoolItem* item = EntryAt(i);
        if (item->GetPropId() == id) {
            m_lstProps.Remove(i);
            item->Release();
            return 1;
        }
    }
    return 0;
}

int CGVDrawShape::ChangeProperty(GVPPoolItem* item)
{
    if (!item)
        return 0;
    GVPPoolItem* entry = FindProperty(item->GetPropId());
    if (!entry) {
        delete item;
        return 0;
    }
    GVPPoolItem* copy = entry->Clone();
    copy->DoBackUp(item);
    GVPPoolItem* shared = Intern(copy);
    const int id = item->GetPropId();
    const unsigned long pos = m_lstProps.GetPos(entry);
    m_lstProps.Replace(shared, pos);
    entry->Release();
    delete item;
    delete copy;
    OnPropertyChange(id, shared);
    return 1;
}

int CGVDrawShape::UpdateProperty(GVPPoolItem& item)
{
    if (!FindProperty(item.GetPropId()))
        return 0;
    return ChangeProperty(item.Clone());
}

void CGVDrawShape::SetProperty(GVPPoolItem* item)
{
    if (!item)
        return;
    if (ChangeProperty(item->Clone()))
        return;
    GVPPoolItem* shared = CGVPPropertyExtCache::m_psPropertyCache->FindOrAdd(item);
    if (!m_lstProps.Find(shared)) {
        shared->AddRef();
        m_lstProps.Insert(shared, m_lstProps.Count());
    }
}

int CGVDrawShape::ReCreateProperty(GVPPoolItem* item)
{
    if (!item)
        return 0;
    GVPPoolItem* entry = FindProperty(item->GetPropId());
    if (!entry)
        return 0;
    GVPPoolItem* shared = Intern(item);
    m_lstProps.Replace(shared, m_lstProps.GetPos(entry));
    entry->Release();
    return 1;
}

void CGVDrawShape::CacheProperties()
{
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i) {
        GVPPoolItem* old = EntryAt(i);
        m_lstProps.Replace(Intern(old), i);
        old->Release();
    }
}

void CGVDrawShape::SetPropItemName(int id, const QString& name)
{
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i)
        if (EntryAt(i)->GetPropId() == id)
            EntryAt(i)->m_strName = name;
}

void CGVDrawShape::TakePropertyItemName(int id, QString& name, QString& desc) const
{
    name.clear();
    if (GVPPoolItem* item = FindProperty(id)) {
        item->TakeItemName(0, name);
        desc = item->m_strName2;
    }
}

void CGVDrawShape::TakeShapeValue(QList<int>& ids) const
{
    ids.clear();
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i)
        EntryAt(i)->TakeItemValue(ids);
}

// ---- property values, by id ----

int CGVDrawShape::GetPropValueExt(FANY& value, const int& id) const
{
    if (const QString* s = stringMember(const_cast<CGVDrawShape&>(*this), id)) {
        value.nKind = 1;
        value.strVal = *s;
        return 1;
    }
    for (unsigned long i = 0, n = m_lstProps.Count(); i < n; ++i)
        if (EntryAt(i)->GetValue(value, id))
            return 1;
    return 0;
}

int CGVDrawShape::GetPropValue(FANY& value, const int& id) const
{
    if (GetPropValueExt(value, id))
        return 1;
    return DoGetInitPropValue(value, id);
}

int CGVDrawShape::PutPropValue(const int& id, const FANY& value)
{
    if (QString* s = stringMember(*this, id)) {
        *s = value.strVal;
        return 1;
    }
    GVPPoolItem* entry = GetProperty(id);
    if (!entry) {
        FANY def;
        if (!DoGetInitPropValue(def, id))
            return 0;
        if (value == def)
            return 0; // a default is never stored
        entry = DoInitAndAdd(id, value);
        if (!entry)
            return 0;
    }
    GVPPoolItem* copy = entry->Clone();
    if (!copy->PutValue(id, value)) {
        delete copy;
        return 0;
    }
    if (id == P_ID_STATE_VALUE)
        DoStateChange(value.strVal);
    return ChangeProperty(copy);
}

int CGVDrawShape::PutPropValue2(const QString& name, const FANY& value)
{
    GVPPoolItem* entry = FindProperty2(name);
    return entry ? PutPropValue(entry->GetPropId(), value) : 0;
}

int CGVDrawShape::GetPropValue2(FANY& value, const QString& name) const
{
    GVPPoolItem* entry = FindProperty2(name);
    return entry ? GetPropValue(value, entry->GetPropId()) : 0;
}

void CGVDrawShape::BuildCustProps() const
{
    if (m_bCustPropsBuilt)
        return;
    m_lstCustProps.clear();
    const_cast<CGVDrawShape*>(this)->DoAddCustProp();
    m_bCustPropsBuilt = 1;
}

GVPPoolItem* CGVDrawShape::DoInitAndAdd(const int& id, const FANY& value)
{
    const bool simpleKind = value.nKind >= 0 && value.nKind <= 7;
    if (id < 2500 && simpleKind && AddUserProperty(id, value, QString()))
        if (GVPPoolItem* added = GetProperty(id))
            return added;
    BuildCustProps();
    for (const GVP_CUST_PROP& desc : qAsConst(m_lstCustProps)) {
        if (desc.nId != id)
            continue;
        if (!simpleKind)
            return nullptr;
        AddUserProperty(id, value, desc.strLabel);
        return GetProperty(id);
    }
    return nullptr;
}

int CGVDrawShape::AddUserProperty(long id, const FANY& value, const QString& name)
{
    FANY existing;
    if (GetPropValueExt(existing, int(id)))
        return 0;
    CGVUserProperties item(static_cast<unsigned short>(id), value);
    item.m_strName = name;
    return AddNewProperty(item);
}

int CGVDrawShape::AddBoolUserProperty(long id, int value, const QString& name)
{
    return AddUserProperty(id, boolValue(value), name);
}

int CGVDrawShape::AddStringUserProperty(long id, QString value, const QString& name)
{
    return AddUserProperty(id, stringValue(value), name);
}

int CGVDrawShape::AddIntUserProperty(long id, long value, const QString& name)
{
    return AddUserProperty(id, intValue(int(value)), name);
}

int CGVDrawShape::AddFloatUserProperty(long id, float value, const QString& name)
{
    return AddUserProperty(id, floatValue(value), name);
}

int CGVDrawShape::AddDoubleUserProperty(long id, double value, const QString& name)
{
    return AddUserProperty(id, doubleValue(value), name);
}

int CGVDrawShape::AddDateUserProperty(long id, YPLXPolygon value, const QString& name)
{
    return AddUserProperty(id, polygonValue(value), name);
}

int CGVDrawShape::AddColorUserProperty(long id, GVPColor value, const QString& name)
{
    return AddUserProperty(id, colorValue(value), name);
}

int CGVDrawShape::AddDWordUserProperty(long id, long value, const QString& name)
{
    return AddUserProperty(id, dwordValue(value), name);
}

int CGVDrawShape::PutPropBoolValue(const int& id, const int& v)
{
    return PutPropValue(id, boolValue(v));
}

int CGVDrawShape::PutPropStringValue(const int& id, const QString& v)
{
    return PutPropValue(id, stringValue(v));
}

int CGVDrawShape::PutPropIntValue(const int& id, const int& v)
{
    return PutPropValue(id, intValue(v));
}

int CGVDrawShape::PutPropFloatValue(const int& id, const float& v)
{
    return PutPropValue(id, floatValue(v));
}

int CGVDrawShape::PutPropDoubleValue(const int& id, const double& v)
{
    return PutPropValue(id, doubleValue(v));
}

int CGVDrawShape::PutPropDateValue(const int& id, const YPLXPolygon& v)
{
    return PutPropValue(id, polygonValue(v));
}

int CGVDrawShape::PutPropColorValue(const int& id, const GVPColor& v)
{
    return PutPropValue(id, colorValue(v));
}

int CGVDrawShape::PutPropDWordValue(const int& id, const int& v)
{
    return PutPropValue(id, dwordValue(v));
}

namespace {

// Reads the value of the id and hands over the member its kind uses.
template <typename T, typename Member>
int readTyped(const CGVDrawShape& s, T& out, int id, Member member)
{
    FANY f;
    const int ok = s.GetPropValue(f, id);
    if (ok == 1)
        out = T(f.*member);
    return ok;
}

} // namespace

int CGVDrawShape::GetPropBoolValue(int& v, const int& id) const { return readTyped(*this, v, id, &FANY::bVal); }
int CGVDrawShape::GetPropStringValue(QString& v, const int& id) const { return readTyped(*this, v, id, &FANY::strVal); }
int CGVDrawShape::GetPropIntValue(int& v, const int& id) const { return readTyped(*this, v, id, &FANY::nVal); }
int CGVDrawShape::GetPropFloatValue(float& v, const int& id) const { return readTyped(*this, v, id, &FANY::fVal); }
int CGVDrawShape::GetPropDoubleValue(double& v, const int& id) const { return readTyped(*this, v, id, &FANY::dVal); }
int CGVDrawShape::GetPropDateValue(YPLXPolygon& v, const int& id) const { return readTyped(*this, v, id, &FANY::xPolyVal); }
int CGVDrawShape::GetPropColorValue(GVPColor& v, const int& id) const { return readTyped(*this, v, id, &FANY::crVal); }

int CGVDrawShape::GetPropDWordValue(long& v, const int& id) const
{
    quint64 w = 0;
    const int ok = readTyped(*this, w, id, &FANY::dwVal);
    if (ok == 1)
        v = long(qint64(w));
    return ok;
}

// ---- defaults ----

int CGVDrawShape::DoGetInitPropValue(FANY& value, const int& id) const
{
    if (id < 2500) {
        const CGVPShapeDefaultStyle& st = gfxData.m_DefaultStyle;
        auto set = [&value](const FANY& v) {
            value = v;
            return 1;
        };
        switch (id) {
        case P_ID_ID1: case P_ID_ID2: case P_ID_ID3: case 1099: case P_ID_EXT_DBNAME:
        case P_ID_CLICK_SCRIPT: case P_ID_LD_SCRIPT: case P_ID_LU_SCRIPT:
        case P_ID_VISIBLE_CONDITION: case P_ID_BLINK_CONDITION: case P_ID_VALUE_CONDITION:
        case P_ID_DISABLE_CONDITION: case P_ID_EVENT_STRING: case P_ID_VALUECHANGE_SCRIPT:
        case P_ID_STATE_VALUE: case P_ID_STATE_STRING: case P_ID_LINK_MOVE_PATH_SHAPE:
        case 2181: case 2184: case 2191: case 2192: case 2193: case 2195: case 2196: case 2197:
        case 2198: case 2199: case 2301: case 2307:
            return set(stringValue(QString()));
        case P_ID_EXT_CHOICELIST: return set(stringValue(QStringLiteral("####.##")));
        case P_ID_TOOPTIP: return set(stringValue(QString()));
        case P_ID_FONT_FACENAME: return set(stringValue(st.m_strFaceName));

        case P_ID_EXT_MINVALUE: return set(doubleValue(0.0));
        case P_ID_EXT_MAXVALUE: return set(doubleValue(100.0));
        case P_ID_GAUGE_STEP_VALUE: return set(doubleValue(1.0));

        case P_ID_EXT_NEEDFORDB: case P_ID_LOCK: case P_ID_AUTO_RESIZE: case P_ID_FONT_UNDERLINE:
        case P_ID_FONT_STRIKEOUT: case P_ID_ENABLE_GAUGE_STEP: case P_ID_WITH_VISIBLE_SET:
        case P_ID_WITH_BLINK_SET: case P_ID_WITH_VALUE_SET: case P_ID_WITH_DISABLE_SET: case 1618:
        case P_ID_FLAT: case P_ID_NULL_PEN: case P_ID_DISABLED: case 2304:
            return set(boolValue(0));
        case P_ID_VISIBLE: case P_ID_WITH_TEXT_ROTATE: case P_ID_LABEL_EDITING: case P_ID_TEXT_MULTILINE:
        case P_ID_ENABLE_DRAG: case GV_WITH_ANIMATE: case P_ID_TRANSPARENT: case P_ID_LABEL_SHOW:
        case P_ID_WITH_SVG_EXPORT: case 2012: case 2013:
            return set(boolValue(1));
        case P_ID_FONT_ITALIC: return set(boolValue(st.m_nItalic));
        case P_ID_SHADOW:
            // Only the value is set: the kind stays that of the value passed in.
            value.bVal = 0;
            return 1;

        case P_ID_PORTTYPE: return set(intValue(6));
        case P_ID_PORTSIDE: return set(intValue(1));
        case P_ID_FONT_INT_ROTATE_ANGLE: case 1614: case 1615: case 1616: case P_ID_GRADIENT_TYPE:
        case P_ID_GRADIENT_ANGLE: case P_ID_GRADIENT_CENTERX: case P_ID_GRADIENT_CENTERY:
        case P_ID_EVENT_TYPE: case P_ID_CURSOR_TYPE: case P_ID_PORT_CONNECT_TYPE: case 2001:
        case 2008: case 2009: case 2010: case 2011: case 2182:
            return set(intValue(0));
        case P_ID_LABEL_POSITION: case 2020: return set(intValue(2));
        case P_ID_STARTARROW: return set(intValue(st.m_nStartArrow));
        case P_ID_ENDARROW: return set(intValue(st.m_nEndArrow));
        case P_ID_ARROWLENGTH: return set(intValue(6));
        case P_ID_TEXT_HORZ: case P_ID_TEXT_VERT: case P_ID_BLINK_TYPE: case P_ID_SHADOW_BRUSHTYPE:
        case P_ID_SHADOW_BRUSHHATCH: case P_ID_BRUSHHATCH:
            return set(intValue(1));
        case P_ID_FONT_POINTSIZE: case P_ID_FONT_HEIGHT: return set(intValue(st.m_nPointSize));
        case P_ID_FONT_WEIGHT: return set(intValue(st.m_nWeight));
        case 1617: return set(intValue(100));
        case P_ID_LINE_WIDTH: return set(intValue(st.m_nLineWidth));
        case P_ID_PEN_STYLE: return set(intValue(st.m_nPenStyle));
        case P_ID_SHADOW_OFFSETX: case P_ID_SHADOW_OFFSETY: return set(intValue(5));
        case P_ID_BURSHTYPE: return set(intValue(st.m_nBrushType));
        case P_ID_TRANSPARENTVALUE: return set(intValue(255));
        case P_ID_GRADIENT_BORDER: case 2002: case 2003: case 2004: case 2005: return set(intValue(20));
        case 2183: return set(intValue(3600));

        case P_ID_FONT_COLOR: return set(colorValue(rgbOf(st.m_crFont)));
        case P_ID_BULLET_COLOR: return set(colorValue(0xDEDEDE));
        case P_ID_BLINK_COLOR: return set(colorValue(0xFF0000));
        case GV_PIPE_COLOR: return set(colorValue(0xFFFFFF));
        case P_ID_LINE_COLOR: return set(colorValue(rgbOf(st.m_crLine)));
        case P_ID_SHADOW_COLOR: return set(colorValue(rgbOf(st.m_crShadow)));
        case P_ID_SHADOW_PATTERN_COLOR: return set(colorValue(0x004778));
        case P_ID_BK_COLOR: return set(colorValue(rgbOf(st.m_crBk)));
        case P_ID_PATTERNCOLOR: return set(colorValue(rgbOf(st.m_crPattern)));
        default: break;
        }
    }
    BuildCustProps();
    for (const GVP_CUST_PROP& desc : qAsConst(m_lstCustProps)) {
        if (desc.nId == id) {
            value = desc.defValue;
            return 1;
        }
    }
    return 0;
}

// ---- custom ("Addi") values ----

int CGVDrawShape::GetAddiValue(FANY& value, const int& id) const
{
    for (const GV_FIELD& f : m_lstAddi) {
        if (f.nId == id) {
            value = f.value;
            return 1;
        }
    }
    value = GVGetDefValue(id);
    return 0;
}

int CGVDrawShape::FindAddiId(const int& id) const
{
    for (const GV_FIELD& f : m_lstAddi)
        if (f.nId == id)
            return 1;
    return 0;
}

int CGVDrawShape::PutAddiValue(const int& id, const FANY& value)
{
    for (GV_FIELD& f : m_lstAddi) {
        if (f.nId == id) {
            f.value = value;
            return 1;
        }
    }
    GV_FIELD f;
    f.nId = id;
    f.strName = QStringLiteral("New Propertty");
    f.value = value;
    m_lstAddi.append(f);
    return 0;
}

int CGVDrawShape::ChangeAddiName(const int& id, const QString& name)
{
    for (GV_FIELD& f : m_lstAddi) {
        if (f.nId == id) {
            f.strName = name;
            return 1;
        }
    }
    return 0;
}

QString CGVDrawShape::GetAddiName(const int& id) const
{
    for (const GV_FIELD& f : m_lstAddi)
        if (f.nId == id)
            return f.strName;
    return QStringLiteral("");
}

// ---- property-backed attributes ----

namespace {

int getBool(const CGVDrawShape& s, int id, int fallback)
{
    int v = fallback;
    s.GetPropBoolValue(v, id);
    return v;
}

int getInt(const CGVDrawShape& s, int id, int fallback)
{
    int v = fallback;
    s.GetPropIntValue(v, id);
    return v;
}

GVPColor getColor(const CGVDrawShape& s, int id, GVPColor fallback)
{
    GVPColor v = fallback;
    s.GetPropColorValue(v, id);
    return v;
}

QString getString(const CGVDrawShape& s, int id, const QString& fallback)
{
    QString v = fallback;
    s.GetPropStringValue(v, id);
    return v;
}

double getDouble(const CGVDrawShape& s, int id, double fallback)
{
    double v = fallback;
    s.GetPropDoubleValue(v, id);
    return v;
}

} // namespace

int CGVDrawShape::IsVisible() const { return getBool(*this, P_ID_VISIBLE, 1); }
void CGVDrawShape::SetVisible(const int& b) { PutPropBoolValue(P_ID_VISIBLE, b); }
int CGVDrawShape::GetWithLabelShow() const { return getBool(*this, P_ID_LABEL_SHOW, 1); }
void CGVDrawShape::SetWithLabelShow(const int& b) { PutPropBoolValue(P_ID_LABEL_SHOW, b); }
int CGVDrawShape::GetInitFontAngle() const { return getInt(*this, P_ID_FONT_INT_ROTATE_ANGLE, 0); }
void CGVDrawShape::SetInitRotate(const int& n) { PutPropIntValue(P_ID_FONT_INT_ROTATE_ANGLE, n); }
unsigned CGVDrawShape::GetTextHorzAlignment() const { return unsigned(getInt(*this, P_ID_TEXT_HORZ, 1)); }
void CGVDrawShape::SetTextHorzAlignment(const unsigned& n) { PutPropIntValue(P_ID_TEXT_HORZ, int(n)); }
unsigned CGVDrawShape::GetTextVertAlignment() const { return unsigned(getInt(*this, P_ID_TEXT_VERT, 1)); }
void CGVDrawShape::SetTextVertAlignment(const unsigned& n) { PutPropIntValue(P_ID_TEXT_VERT, int(n)); }
int CGVDrawShape::IsMultiLine() const { return getBool(*this, P_ID_TEXT_MULTILINE, 1); }
void CGVDrawShape::SetMultiLine(const int& b) { PutPropBoolValue(P_ID_TEXT_MULTILINE, b); }
QString CGVDrawShape::GetFaceName() const { return getString(*this, P_ID_FONT_FACENAME, QStringLiteral("Arial")); }
void CGVDrawShape::SetFaceName(QString name) { PutPropStringValue(P_ID_FONT_FACENAME, name); }
int CGVDrawShape::GetPointSize() const { return getInt(*this, P_ID_FONT_POINTSIZE, 12); }
void CGVDrawShape::SetPointSize(const int& n) { PutPropIntValue(P_ID_FONT_POINTSIZE, n); }
int CGVDrawShape::GetHeight() const { return getInt(*this, P_ID_FONT_HEIGHT, 9); }
void CGVDrawShape::SetHeight(const int& n) { PutPropIntValue(P_ID_FONT_HEIGHT, n); }
GVPColor CGVDrawShape::GetFontColor() const { return getColor(*this, P_ID_FONT_COLOR, 0x000000); }
void CGVDrawShape::SetFontColor(const GVPColor& c) { PutPropColorValue(P_ID_FONT_COLOR, c); }
int CGVDrawShape::GetWeight() const { return getInt(*this, P_ID_FONT_WEIGHT, 500); }
void CGVDrawShape::SetWeight(const int& n) { PutPropIntValue(P_ID_FONT_WEIGHT, n); }
int CGVDrawShape::GetItalic() const { return getBool(*this, P_ID_FONT_ITALIC, 0); }
void CGVDrawShape::SetItalic(const int& b) { PutPropBoolValue(P_ID_FONT_ITALIC, b); }
int CGVDrawShape::GetUnderline() const { return getBool(*this, P_ID_FONT_UNDERLINE, 0); }
void CGVDrawShape::SetUnderline(const int& b) { PutPropBoolValue(P_ID_FONT_UNDERLINE, b); }
int CGVDrawShape::GetStrikeout() const { return getBool(*this, P_ID_FONT_STRIKEOUT, 0); }
void CGVDrawShape::SetStrikeout(const int& b) { PutPropBoolValue(P_ID_FONT_STRIKEOUT, b); }
double CGVDrawShape::GetMinValue() const { return getDouble(*this, P_ID_EXT_MINVALUE, 0.0); }
void CGVDrawShape::SetMinValue(const double& d) { PutPropDoubleValue(P_ID_EXT_MINVALUE, d); }
double CGVDrawShape::GetMaxValue() const { return getDouble(*this, P_ID_EXT_MAXVALUE, 100.0); }
void CGVDrawShape::SetMaxValue(const double& d) { PutPropDoubleValue(P_ID_EXT_MAXVALUE, d); }
int CGVDrawShape::GetShadow() const { return getBool(*this, P_ID_SHADOW, 0); }
void CGVDrawShape::SetShadow(const int& b) { PutPropBoolValue(P_ID_SHADOW, b); }
GVPColor CGVDrawShape::GetShadowColor() const { return getColor(*this, P_ID_SHADOW_COLOR, 0x000000); }
void CGVDrawShape::SetShadowColor(const GVPColor& c) { PutPropColorValue(P_ID_SHADOW_COLOR, c); }
GVPColor CGVDrawShape::GetShadowPatternColor() const { return getColor(*this, P_ID_SHADOW_PATTERN_COLOR, 0x000000); }
void CGVDrawShape::SetShadowPatternColor(const GVPColor& c) { PutPropColorValue(P_ID_SHADOW_PATTERN_COLOR, c); }
int CGVDrawShape::GetShadowOffsetX() const { return getInt(*this, P_ID_SHADOW_OFFSETX, 5); }
void CGVDrawShape::SetShadowOffsetX(const int& n) { PutPropIntValue(P_ID_SHADOW_OFFSETX, n); }
int CGVDrawShape::GetShadowOffsetY() const { return getInt(*this, P_ID_SHADOW_OFFSETY, 5); }
void CGVDrawShape::SetShadowOffsetY(const int& n) { PutPropIntValue(P_ID_SHADOW_OFFSETY, n); }
int CGVDrawShape::GetShadowBrushType() const { return getInt(*this, P_ID_SHADOW_BRUSHTYPE, 1); }
void CGVDrawShape::SetShadowBrushType(const unsigned& n) { PutPropIntValue(P_ID_SHADOW_BRUSHTYPE, int(n)); }
int CGVDrawShape::GetShadowBrushHatch() const { return getInt(*this, P_ID_SHADOW_BRUSHHATCH, 1); }
void CGVDrawShape::SetShadowBrushHatch(const int& n) { PutPropIntValue(P_ID_SHADOW_BRUSHHATCH, n); }
unsigned char CGVDrawShape::GetTransparentValue() const { return static_cast<unsigned char>(getInt(*this, P_ID_TRANSPARENTVALUE, 255) & 0xFF); }
void CGVDrawShape::SetTransparentValue(const unsigned char& n) { PutPropIntValue(P_ID_TRANSPARENTVALUE, int(n)); }
int CGVDrawShape::GetTransparent() const { return getBool(*this, P_ID_TRANSPARENT, 1); }
void CGVDrawShape::SetTransparent(const int& b) { PutPropBoolValue(P_ID_TRANSPARENT, b); }
int CGVDrawShape::GetBrushType() const { return getInt(*this, P_ID_BURSHTYPE, 1); }
void CGVDrawShape::SetBrushType(const int& n) { PutPropIntValue(P_ID_BURSHTYPE, n); }
int CGVDrawShape::GetBrushHatch() const { return getInt(*this, P_ID_BRUSHHATCH, 0); }
void CGVDrawShape::SetBrushHatch(const int& n) { PutPropIntValue(P_ID_BRUSHHATCH, n); }
GVPColor CGVDrawShape::GetPatternColor() const { return getColor(*this, P_ID_PATTERNCOLOR, 0x000000); }
void CGVDrawShape::SetPatternColor(const GVPColor& c) { PutPropColorValue(P_ID_PATTERNCOLOR, c); }
GVPColor CGVDrawShape::GetBkColor() const { return getColor(*this, P_ID_BK_COLOR, 0x327CF5); }
void CGVDrawShape::SetBkColor(const GVPColor& c) { PutPropColorValue(P_ID_BK_COLOR, c); }
int CGVDrawShape::IsNullPen() const { return getBool(*this, P_ID_NULL_PEN, 0); }
void CGVDrawShape::SetNullPen(const int& b) { PutPropBoolValue(P_ID_NULL_PEN, b); }
int CGVDrawShape::GetPenStyle() const { return getInt(*this, P_ID_PEN_STYLE, 1); }
void CGVDrawShape::SetPenStyle(const int& n) { PutPropIntValue(P_ID_PEN_STYLE, n); }
int CGVDrawShape::GetLineWidth() const { return getInt(*this, P_ID_LINE_WIDTH, 2); }
void CGVDrawShape::SetLineWidth(const int& n) { PutPropIntValue(P_ID_LINE_WIDTH, n); }
GVPColor CGVDrawShape::GetLineColor() const { return getColor(*this, P_ID_LINE_COLOR, 0x000000); }
void CGVDrawShape::SetLineColor(const GVPColor& c) { PutPropColorValue(P_ID_LINE_COLOR, c); }
int CGVDrawShape::GetStartArrowType() const { return getInt(*this, P_ID_STARTARROW, 0); }
void CGVDrawShape::SetStartArrowType(const int& n) { PutPropIntValue(P_ID_STARTARROW, n); }
int CGVDrawShape::GetEndArrowType() const { return getInt(*this, P_ID_ENDARROW, 1); }
void CGVDrawShape::SetEndArrowType(const int& n) { PutPropIntValue(P_ID_ENDARROW, n); }
int CGVDrawShape::GetArrowLength() const { return getInt(*this, P_ID_ARROWLENGTH, 18); }
void CGVDrawShape::SetArrowLength(const int& n) { PutPropIntValue(P_ID_ARROWLENGTH, n); }
QString CGVDrawShape::GetKeyId1() const { return getString(*this, P_ID_ID1, QString()); }
void CGVDrawShape::SetKeyId1(const QString& s) { PutPropStringValue(P_ID_ID1, s); }
QString CGVDrawShape::GetKeyId2() const { return getString(*this, P_ID_ID2, QString()); }
void CGVDrawShape::SetKeyId2(const QString& s) { PutPropStringValue(P_ID_ID2, s); }
QString CGVDrawShape::GetKeyId3() const { return getString(*this, P_ID_ID3, QString()); }
void CGVDrawShape::SetKeyId3(const QString& s) { PutPropStringValue(P_ID_ID3, s); }
QString CGVDrawShape::GetChoiceList() const { return getString(*this, P_ID_EXT_CHOICELIST, QString()); }
void CGVDrawShape::SetChoiceList(const QString& s) { PutPropStringValue(P_ID_EXT_CHOICELIST, s); }
QString CGVDrawShape::GetValueChangeScript() const { return getString(*this, P_ID_VALUECHANGE_SCRIPT, QString()); }
void CGVDrawShape::SetValueChangeScript(const QString& s) { PutPropStringValue(P_ID_VALUECHANGE_SCRIPT, s); }
QString CGVDrawShape::GetStateString() const { return getString(*this, P_ID_STATE_STRING, QString()); }
void CGVDrawShape::SetStateString(const QString& s) { PutPropStringValue(P_ID_STATE_STRING, s); }
QString CGVDrawShape::GetStateType() const { return getString(*this, P_ID_STATE_VALUE, QString()); }
void CGVDrawShape::SetStateType(const QString& s) { PutPropStringValue(P_ID_STATE_VALUE, s); }

QTextOption CGVDrawShape::GetTextOption() const
{
    Qt::Alignment align;
    switch (GetTextHorzAlignment()) {
    case 1: align = Qt::AlignHCenter | Qt::AlignVCenter; break; // both centre flags, as stored pages expect
    case 2: align = Qt::AlignRight; break;
    default: align = Qt::AlignLeft; break;
    }
    switch (GetTextVertAlignment()) {
    case 0: align |= Qt::AlignTop; break;
    case 1: align |= Qt::AlignVCenter; break;
    case 2: align |= Qt::AlignBottom; break;
    default: break;
    }
    QTextOption option(align);
    // QTextOption wraps by default; a single-line text must not.
    option.setWrapMode(IsMultiLine() == 1 ? QTextOption::WordWrap : QTextOption::NoWrap);
    return option;
}

void CGVDrawShape::DoPreProp()
{
    m_nLineWidthCache = GetLineWidth();
    m_crLineCache = GetLineColor();
    m_crBkCache = GetBkColor();
    m_crPatternCache = GetPatternColor();
    m_nBrushTypeCache = GetBrushType();
    m_nPenStyleCache = GetPenStyle();
    m_crShadowCache = GetShadowColor();
    m_crShadowPatternCache = GetShadowPatternColor();
    m_strFaceCache = GetFaceName();
    m_nPointSizeCache = GetPointSize();
    m_nTransparencyCache = GetTransparentValue();
    m_crFontCache = GetFontColor();
    m_nConstOneCache = 1;
    m_bNullPenCache = IsNullPen();
    m_bLabelShowCache = GetWithLabelShow();
    m_bBoldCache = GetWeight() > 500 ? 1 : 0;
    m_bItalicCache = GetItalic();
    m_bUnderlineCache = GetUnderline();
}

void CGVDrawShape::TakeObjNamePlural(QString& s) const
{
    s = QStringLiteral("Name");
}

// ---- protection ----

void CGVDrawShape::SetChanged()
{
    if (m_bInserted && m_pModel)
        m_pModel->SetChanged(1);
}

void CGVDrawShape::BroadcastProtectionChange()
{
    SetChanged();
    if (m_bInserted && m_pModel) {
        CGVHint hint(*this);
        hint.m_bNeedRepaint = 0;
        m_pModel->Broadcast(hint);
    }
}

void CGVDrawShape::SetMoveProtect(int b)
{
    m_bMoveProtect = b & 1;
    BroadcastProtectionChange();
}

void CGVDrawShape::SetResizeProtect(int b)
{
    m_bResizeProtect = b & 1;
    BroadcastProtectionChange();
}

void CGVDrawShape::SetPrintable(int b)
{
    m_bNotPrintable = b == 0 ? 1 : 0;
    BroadcastProtectionChange();
}
