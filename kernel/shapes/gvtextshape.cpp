// The text frame: construction, identity, record, undo snapshot,
// assignment, text, paragraph object, text links and conversion.
#include "kernel/shapes/gvtextshape.h"

#include "kernel/geometry/xpolyflatten.h"
#include "kernel/geometry/yplpolygon.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/baseproperties.h"
#include "kernel/items/gvglobal.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvstylesheet.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvhint.h"
#include "kernel/painter/fxvirpainter.h"
#include "kernel/painter/gvxtextparaobject.h"
#include "kernel/shape/gvbroadcastitemchange.h"
#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvtextlinkuserdata.h"
#include "kernel/shapes/gvtextshapegeodata.h"

#include <QtCore/QDataStream>
#include <QtWidgets/QTextEdit>

namespace {

// Set together by the constructors that take a kind; the other constructors leave the flags at
// their default.
const quint8 kKindFlags = GVP_TEXT_FRAME | GVP_TEXT_NOSHEAR | GVP_TEXT_CARRIED;

} // namespace

CGVTextShape::CGVTextShape()
{
    // Set to a non-null string, because a null caption is the mark of a label emptied on purpose.
    m_strCaption = QString(QLatin1String(""));
    m_nObjType = 16;
}

CGVTextShape::CGVTextShape(unsigned kind)
    : m_nTextKind(kind)
    , m_nTextFlags(kKindFlags)
{
    m_strCaption = QString(QLatin1String(""));
    m_nObjType = qint32(kind);
}

CGVTextShape::CGVTextShape(const GVPRect& rect)
    : m_rcText(rect)
{
    ImpJustifyRect(m_rcText);
    m_strCaption = QString(QLatin1String(""));
    m_nObjType = 16;
}

CGVTextShape::CGVTextShape(unsigned kind, const GVPRect& rect)
    : m_rcText(rect)
    , m_nTextKind(kind)
    , m_nTextFlags(kKindFlags)
{
    ImpJustifyRect(m_rcText);
    m_strCaption = QString(QLatin1String(""));
    // Identified by its kind like the other kind constructors; left at 0 it
    // would be listed as the bare base shape. Subclasses set their own.
    m_nObjType = qint32(kind);
}

// The paragraph object and the edit rectangle belong to the shape; either may be null.
CGVTextShape::~CGVTextShape()
{
    delete m_pParaObj;
    delete m_pEditRect;
    ImpLinkAbmeldung();
}

// Never makes a shape: the address of this function is the class's type token, which Type returns
// and IsOf compares before asking the base class.
CGVDrawShape* CGVTextShape::CreateType()
{
    return nullptr;
}

bool CGVTextShape::IsOf(GVPShapeType type)
{
    return type == &CGVTextShape::CreateType || CGVAttrShape::IsOf(type);
}

GVPShapeType CGVTextShape::Type() const
{
    return &CGVTextShape::CreateType;
}

bool CGVTextShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

yplx::properties::BaseProperties* CGVTextShape::CreateObjectSpecificProperties()
{
    return new yplx::properties::TextProperties(*this);
}

void CGVTextShape::Create(const GVPRect& rect, const QString&)
{
    m_rcText = rect;
    ImpJustifyRect(m_rcText);
    // Only a plain text frame becomes kind 16. A subclass keeps its kind,
    // flags and identifier: the shape list writes the identifier before the
    // subclass's record and makes the same class again from it.
    if (Type() == &CGVTextShape::CreateType) {
        m_nTextKind = 16;
        m_nObjType = 16;
        m_nTextFlags = kKindFlags;
    }
    m_strCaption = QString(QLatin1String(""));
}

QString CGVTextShape::GetBaseName() const
{
    return QStringLiteral("text");
}

unsigned short CGVTextShape::GetObjIdentifier() const
{
    return static_cast<unsigned short>(m_nObjType);
}

quint16 CGVTextShape::GetCreatePointer() const
{
    return IsTextFrame() ? 63 : 5;
}

// A shape named Box gives " 'Box'" with a leading space, ready to be appended to other text; an
// unnamed one gives an empty string.
void CGVTextShape::TakeObjNameSingul(QString& s) const
{
    s.clear();
    const QString name = GetName();
    if (!name.isEmpty())
        s = QStringLiteral(" '") + name + QLatin1Char('\'');
}

void CGVTextShape::TakeObjNamePlural(QString& s) const
{
    s = QStringLiteral("Name");
}

// The base class sees each hint. After that only simple hints from a style sheet count, and only
// while there is a paragraph object whose layout could be out of date.
void CGVTextShape::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    CGVAttrShape::Notify(b, hint);
    const auto* simple = dynamic_cast<const CGVSimpleHint*>(&hint);
    if (!m_pParaObj || !dynamic_cast<CGVStyleSheet*>(&b) || !simple)
        return;
    const auto id = simple->GetId();
    // Both ids drop the cached layout, but only 8 also marks the text size dirty and lets a text
    // frame resize itself, repainting if it did.
    if (id == 8) {
        m_pParaObj->ClearPortionInfo();
        m_nTextFlags |= GVP_TEXT_SIZEDIRTY;
        if (IsTextFrame() && NbcAdjustTextFrameWidthAndHeight())
            SendRepaintBroadcast();
    } else if (id == 1) {
        m_pParaObj->ClearPortionInfo();
    }
}

void CGVTextShape::SetPage(CGVPage* page)
{
    // The link is withdrawn while m_pPage is still the old page and entered again once the base
    // class has set the new one. Moving straight from one page to another only enters it.
    const bool linked = GetLinkUserData() != nullptr;
    if (linked && m_pPage && !page)
        ImpLinkAbmeldung();
    CGVAttrShape::SetPage(page);
    if (linked && page)
        ImpLinkAnmeldung();
}

void CGVTextShape::SetModel(CGVDataModel* model)
{
    // The attributes are made before a move that may carry or rescale them;
    // a shape entering its first model, or one of the same pool and unit,
    // makes them there when they are first asked for.
    const bool samePool = model && (!m_pModel
                                    || (m_pModel->GetItemPool() == model->GetItemPool()
                                        && m_pModel->GetScaleUnit() == model->GetScaleUnit()));
    // A null model also counts as a change here, so a shape leaving its model has its attributes
    // made while the old pool is still there.
    if (!samePool)
        GetItemSet();
    // Has to come before the base class call, while m_pModel is still the model the link was
    // entered in.
    if (model != m_pModel && GetLinkUserData())
        ImpLinkAbmeldung();
    CGVAttrShape::SetModel(model);
}

void CGVTextShape::BurnInStyleSheetAttributes(int)
{
    CGVAttrShape::BurnInStyleSheetAttributes(0);
}

// ---- undo snapshot and assignment ----

GVPObjGeoData* CGVTextShape::NewGeoData() const
{
    // SaveGeoData and RestGeoData cast to this type unchecked. A subclass with more to save must
    // return a type derived from it, as CGVRectShapeGeoData is.
    return new CGVTextShapeGeoData;
}

void CGVTextShape::SaveGeoData(GVPObjGeoData& geo) const
{
    CGVAttrShape::SaveGeoData(geo);
    auto& t = static_cast<CGVTextShapeGeoData&>(geo);
    t.aRect = m_rcText;
    t.aGeo = m_aGeo;
}

void CGVTextShape::RestGeoData(const GVPObjGeoData& geo)
{
    CGVAttrShape::RestGeoData(geo);
    const auto& t = static_cast<const CGVTextShapeGeoData&>(geo);
    m_rcText = t.aRect;
    m_aGeo = t.aGeo;
    // The snapshot holds only the rectangle and the angles, so the text size and the rectangles
    // derived from them must be worked out again.
    m_nTextFlags |= GVP_TEXT_SIZEDIRTY;
    SetRectsDirty(0);
}

// The base part is taken from any shape, the text part only from another text shape, which is what
// makes the cast below valid. Caption, paragraph object and edit rectangle are not copied in this
// method.
CGVDrawShape& CGVTextShape::operator=(const CGVDrawShape& src)
{
    CGVDrawShape::operator=(src);
    if (this == &src || !src.IsA(&CGVTextShape::CreateType))
        return *this;
    const auto& t = static_cast<const CGVTextShape&>(src);
    m_rcText = t.m_rcText;
    m_aGeo = t.m_aGeo;
    m_nTextKind = t.m_nTextKind;
    const quint8 copied = GVP_TEXT_FRAME | GVP_TEXT_NOSHEAR | GVP_TEXT_CARRIED | GVP_TEXT_SIZEDIRTY;
    // Flags outside the mask describe this object and keep their value; those inside it are taken
    // from the source, whether set or clear.
    m_nTextFlags = quint8((m_nTextFlags & ~copied) | (t.m_nTextFlags & copied));
    m_szTextSize = t.m_szTextSize;
    SetRectsDirty(0);
    return *this;
}

// ---- text and paragraph object ----

void CGVTextShape::SetText(const QString& text)
{
    // Must be fetched before the text changes: it is the old rectangle reported if the bounds turn
    // out different. It is looked up only if a user call is set.
    const GVPRect old = m_pUserCall ? GetLastBoundRect() : GVPRect();
    NbcSetText(text);
    SendRepaintBroadcast();
    NbcSetText(text);
    SetChanged();
    SendRepaintBroadcast();
    if (GetBoundRect() != old)
        SendUserCall(GVP_USERCALL_RESIZE, old);
}

// Tells by identifier which shapes keep their text in m_strCaption. GetTitleText, in-place editing
// and WriteData all depend on it, so a new identifier has to be added here to be treated alike.
bool CGVTextShape::IsCaptionText() const
{
    switch (GetObjIdentifier()) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14:
    case 15: case 16: case 17: case 20: case 22: case 23: case 25: case 27: case 29: case 30: case 31: case 40:
        return true;
    default:
        return false;
    }
}

// Identifiers 21 and 28 are absent from the caption list: their text lives in the base class, with
// the caption as a stored copy.
bool CGVTextShape::IsLabelText() const
{
    const unsigned short id = GetObjIdentifier();
    return id == 21 || id == 28;
}

void CGVTextShape::SetEditText(const QString& text)
{
    CGVAttrShape::SetEditText(text);
    if (IsLabelText() && text.isEmpty()) {
        // A label emptied on purpose is stored as a null text: an empty
        // caption is that of a shape whose own label was never changed.
        if (!m_strCaption.isNull())
            SetText(QString());
        return;
    }
    // The comparison keeps an unchanged text from marking the document as changed.
    if ((IsCaptionText() || IsLabelText()) && text != m_strCaption)
        SetText(text);
}

QString CGVTextShape::GetTitleText() const
{
    return IsCaptionText() ? QString(m_strCaption) : GetEditText();
}

QString CGVTextShape::FrameStartText()
{
    return QStringLiteral("Label");
}

// Goes by the text alone: a frame in which the user typed the same word counts as showing the
// placeholder.
bool CGVTextShape::ShowsStartText() const
{
    return GetObjIdentifier() == 16 && m_strCaption == FrameStartText();
}

int CGVTextShape::DoStartShowEdit(QWidget* parent)
{
    // The base class runs the edit box, so the caption has to be handed to it before the box
    // opens.
    if (IsCaptionText())
        CGVAttrShape::SetEditText(m_strCaption);
    const int started = CGVAttrShape::DoStartShowEdit(parent);
    // The placeholder opens selected, so the first key replaces it.
    if (m_pEditBox && ShowsStartText())
        m_pEditBox->selectAll();
    return started;
}

// Takes ownership of the object passed in; null removes the text.
void CGVTextShape::NbcSetGVXTextParaObject(GVXTextParaObject* text)
{
    // Passing the current object again must not delete it, as the same pointer is stored just
    // below.
    if (text != m_pParaObj)
        delete m_pParaObj;
    m_pParaObj = text;
    m_nTextFlags |= GVP_TEXT_SIZEDIRTY;
    // A text frame may grow to fit its new text; any other shape keeps its size and only has its
    // rectangles marked dirty.
    if (IsTextFrame()) {
        if (IsAutoGrowHeight() || IsAutoGrowWidth())
            NbcAdjustTextFrameWidthAndHeight();
    } else {
        SetBoundRectDirty();
        SetRectsDirty(1);
    }
    ImpSetTextStyleSheetListeners();
    ImpCheckMasterCachable();
}

// Drops the cached layout and refits the shape without repainting or marking a change;
// ReformatText adds both.
void CGVTextShape::NbcReformatText()
{
    if (!m_pParaObj)
        return;
    m_pParaObj->ClearPortionInfo();
    if (IsTextFrame()) {
        NbcAdjustTextFrameWidthAndHeight();
    } else {
        SetBoundRectDirty();
        SetRectsDirty(1);
    }
    m_nTextFlags |= GVP_TEXT_SIZEDIRTY;
}

void CGVTextShape::ReformatText()
{
    if (!m_pParaObj)
        return;
    const GVPRect old = m_pUserCall ? GetLastBoundRect() : GVPRect();
    // Asked for before and after, since the text may cover a different area once it is laid out
    // again.
    SendRepaintBroadcast();
    NbcReformatText();
    SetChanged();
    SendRepaintBroadcast();
    if (GetBoundRect() != old)
        SendUserCall(GVP_USERCALL_RESIZE, old);
}

void CGVTextShape::ImpSetTextStyleSheetListeners()
{
    if (!m_pModel || !m_pModel->GetStyleSheetPool())
        return;
    const CGVStyleSheet* own = GetStyleSheet();
    // Counts down because EndListening takes entries out of the list being walked. Style sheets
    // other than the shape's own are dropped; broadcasters of other types stay.
    for (int i = int(GetBroadcasterCount()) - 1; i >= 0; --i) {
        CGVBroadcaster* b = GetBroadcaster(quint16(i));
        auto* sheet = dynamic_cast<CGVStyleSheet*>(b);
        if (sheet && sheet != own)
            EndListening(*b);
    }
}

int CGVTextShape::NbcSetEckenradius(long radius)
{
    PutPropIntValue(P_ID_ECKENRADIUS, int(radius));
    return 1;
}

long CGVTextShape::GetEckenradius() const
{
    // The value that stands if GetPropIntValue leaves the variable alone.
    int radius = 20;
    GetPropIntValue(radius, P_ID_ECKENRADIUS);
    return radius;
}

// ---- text links ----

ImpGVPObjTextLinkUserData* CGVTextShape::GetLinkUserData() const
{
    // The cast relies on the pair 100 and 1 being used by ImpGVPObjTextLinkUserData alone; other
    // user data must not take the same pair.
    for (int i = int(GetUserDataCount()) - 1; i >= 0; --i) {
        GVPObjUserData* data = GetUserData(quint16(i));
        if (data && data->GetInventor() == 100 && data->GetId() == 1)
            return static_cast<ImpGVPObjTextLinkUserData*>(data);
    }
    return nullptr;
}

void CGVTextShape::SetTextLink(const QString& fileName, const QString& filterName, int)
{
    // Releasing the old link first keeps the shape at one link at most.
    if (GetLinkUserData())
        ReleaseTextLink();
    auto* link = new ImpGVPObjTextLinkUserData(this);
    link->m_sFileName = fileName;
    link->m_sFilterName = filterName;
    InsertUserData(link, 0xFFFF);
}

void CGVTextShape::ReleaseTextLink()
{
    ImpLinkAbmeldung();
    // Runs from the end so that a deletion moves only entries already looked at: with four
    // entries, removing number 2 shifts number 3 into its place.
    for (int i = int(GetUserDataCount()) - 1; i >= 0; --i) {
        const GVPObjUserData* data = GetUserData(quint16(i));
        if (data && data->GetInventor() == 100 && data->GetId() == 1)
            DeleteUserData(quint16(i));
    }
}

int CGVTextShape::ReloadLinkedText(int)
{
    GetLinkUserData();
    return 1;
}

int CGVTextShape::LoadText(const QString&, const QString&, int)
{
    return 0;
}

// ---- conversion to outlines ----

CGVDrawShape* CGVTextShape::DoConvertToPolyObj(int bezier) const
{
    return ImpConvertObj(bezier ? 0 : 1);
}

CGVDrawShape* CGVTextShape::ImpConvertObj(int) const
{
    // The text yields no outlines in this system, so the group that would
    // collect them always stays empty and no shape results.
    return nullptr;
}

// Builds a path shape, which the caller owns, from a copy of the outlines. It carries geometry
// only; ImpConvertSetAttrAndLayer is the method that passes on anchor, layer, model and
// attributes.
CGVDrawShape* CGVTextShape::ImpConvertMakeObj(const YPLXPolyPolygon& outlines, int closed, int bezier, int) const
{
    YPLXPolyPolygon polys(outlines);
    // Kind 11 is closed and 10 open while curves are kept; once flattened to straight lines they
    // become 8 and 9.
    unsigned kind = closed ? 11 : 10;
    if (closed) {
        for (quint16 i = 0; i < polys.Count(); ++i) {
            YPLXPolygon& poly = polys[i];
            const quint16 n = poly.GetPointCount();
            // A triangle given as three points gets a fourth equal to its first; an outline that
            // already ends where it starts is left alone, and an empty one is skipped.
            if (n != 0 && poly[quint16(n - 1)] != poly[0])
                poly.Insert(n, GVPPoint(poly[0]), poly.GetFlags(0));
        }
    }
    // Without a model nothing is flattened, and the curve kinds stay even if straight lines were
    // asked for.
    if (!bezier && m_pModel) {
        FXVirPainter flat;
        for (quint16 i = 0; i < polys.Count(); ++i)
            polys.Replace(YPLXPolygon(XToSimple(polys[i], &flat)), i);
        kind = closed ? 8 : 9;
    }
    auto* path = new CGVPathShape(kind, polys);
    if (bezier)
        path->ConvertAllSegments(GVP_PATH_CURVE);
    return path;
}

CGVDrawShape* CGVTextShape::ImpConvertAddText(CGVDrawShape* shape, int) const
{
    return shape;
}

void CGVTextShape::ImpConvertSetAttrAndLayer(CGVDrawShape& target, int noAttributes) const
{
    target.m_ptAnchor = m_ptAnchor;
    target.NbcSetLayer(quint8(GetLayer()));
    // Without a model the target gets only the anchor and the layer.
    if (!m_pModel)
        return;
    target.SetModel(m_pModel);
    if (!noAttributes) {
        // Made before the items change, because BroadcastItemChange needs the state from before.
        // The style sheet follows last, after the shape's own attributes.
        const GVBroadcastItemChange before(target);
        target.ClearItem(0);
        target.SetItemSet(GetItemSet());
        target.BroadcastItemChange(before);
        target.NbcSetStyleSheet(GetStyleSheet(), 1);
    }
}

// ---- record ----

void CGVTextShape::WriteData(QDataStream& s)
{
    // The order here is the file format and must match ReadData: base record, kind, rectangle,
    // rotation, shear, text, two flags, and the edit rectangle only if the second flag is 1.
    CGVAttrShape::WriteData(s);
    // Only the low byte is kept. Kind 200 goes out as -56, and ReadData turns it back into 200
    // through quint8.
    s << qint8(quint8(m_nTextKind & 0xFF));
    s << m_rcText;
    s << qint32(m_aGeo.rotation) << qint32(m_aGeo.shear);
    // A save while the text is typed in place writes what the box shows.
    const bool typing = m_pEditBox && GV_GLOBAL::IsDesignerForm() && (IsCaptionText() || IsLabelText());
    QString typed = typing ? m_pEditBox->toPlainText() : QString(m_strCaption);
    // An empty box yields a string that need not be null. QDataStream keeps null and empty apart,
    // so the mark for a label emptied on purpose survives the file.
    if (typing && typed.isEmpty() && IsLabelText())
        typed = QString();
    s << typed;
    s << qint32(m_pParaObj ? 1 : 0) << qint32(m_pEditRect ? 1 : 0);
    if (m_pEditRect)
        s << *m_pEditRect;
}

void CGVTextShape::ReadData(QDataStream& s)
{
    delete m_pParaObj;
    m_pParaObj = nullptr;
    CGVAttrShape::ReadData(s);
    if (s.status() != QDataStream::Ok)
        return;

    // Everything is read into locals and checked first, so a broken record leaves the frame, the
    // angles and the caption as they were.
    qint8 kind = 0;
    GVPRect rect;
    qint32 rotation = 0;
    qint32 shear = 0;
    QString text;
    qint32 hasPara = 0;
    qint32 hasEdit = 0;
    s >> kind >> rect >> rotation >> shear >> text >> hasPara >> hasEdit;
    GVPRect edit;
    if (hasEdit)
        s >> edit;
    if (s.status() != QDataStream::Ok)
        return;
    // Writers store only 0 and 1, shears short of a right angle, and
    // rotations either normalised or, for a line, its direction (-18000 to
    // 18000); anything else means the record is misaligned.
    const bool flagsOk = (hasPara == 0 || hasPara == 1) && (hasEdit == 0 || hasEdit == 1);
    if (!flagsOk || rotation < -18000 || rotation > 35999 || shear <= -9000 || shear >= 9000) {
        // Setting the status makes later reads from the stream fail too, instead of taking values
        // from the wrong place.
        s.setStatus(QDataStream::ReadCorruptData);
        return;
    }

    m_nTextKind = quint8(kind);
    m_rcText = rect;
    m_aGeo.rotation = rotation;
    m_aGeo.shear = shear;
    // Sine, cosine and tangent are not stored. Left out, hit tests would go on using those of the
    // previous angles.
    m_aGeo.RecalcSinCos();
    m_aGeo.RecalcTan();
    m_strCaption = text;
    // A label kept in the caption; an empty one leaves the shape's own, a
    // null one is a label emptied on purpose.
    if (IsLabelText() && (!text.isEmpty() || text.isNull()))
        CGVAttrShape::SetEditText(text);
    if (hasEdit) {
        if (!m_pEditRect)
            m_pEditRect = new GVPRect;
        *m_pEditRect = edit;
    }
    if (IsTextFrame() && m_pParaObj)
        NbcAdjustTextFrameWidthAndHeight();
    ImpSetTextStyleSheetListeners();
    // Text size and derived rectangles are not in the record either, so both are marked to be
    // worked out again from what was read.
    m_nTextFlags |= GVP_TEXT_SIZEDIRTY;
    ImpCheckMasterCachable();
    SetRectsDirty(0);
}
