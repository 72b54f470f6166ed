/*
 * Keeps a picture in a rectangle shape, paints it, and saves and reloads it. The constructors give
 * the object a QImage of its own, and a missing picture is a null image, not a null pointer, so
 * the code dereferences m_pGraphic without a test. m_aStoredPng belongs to the picture read from
 * the record and is cleared when another picture takes its place. After a read or a copy, a shape
 * with a file name loads that file again and keeps the picture it has if this fails. Painting runs
 * from Paint through the frame helper to DoDraw, which draws the picture or the placeholder.
 */
#include "kernel/shapes/gvimageshape.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/yplfraction.h"
#include "kernel/items/baseproperties.h"
#include "kernel/geometry/gvpagefolder.h"
#include "kernel/model/gvmediaimage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/shapes/gvbuttonshape.h"
#include "kernel/shapes/gvwidgetframe.h"

#include <QtCore/QDataStream>
#include <QtGui/QImage>

// The resources of a static library are registered by hand, outside any
// namespace.
static void ImpInitShapeImages()
{
    Q_INIT_RESOURCE(gvshapeimages);
}

namespace {

// The placeholder of a shape without a picture, from the kernel's resources.
// They have a folder of their own: the designer's command picture of the
// same name is another, smaller picture under ":/images".
const QImage& placeholder()
{
    // Loaded on first use and then shared by the shapes; the resources have to be registered
    // before the image is opened.
    static const QImage image = [] {
        ImpInitShapeImages();
        return QImage(QStringLiteral(":/kernel/images/lc_graphicfilterposter.png"));
    }();
    return image;
}

} // namespace

CGVImageShape::CGVImageShape()
    : m_pGraphic(new QImage)
{
    ImpInit();
}

CGVImageShape::CGVImageShape(const QImage& image, const GVPRect& rect)
    : CGVRectShape(rect)
    , m_pGraphic(new QImage(image))
{
    ImpInit();
}

CGVImageShape::CGVImageShape(const QImage& image)
    : m_pGraphic(new QImage(image))
{
    ImpInit();
}

void CGVImageShape::ImpInit()
{
    // This bit field has no initialiser in the class, so each constructor has to come through here
    // to give it a defined value.
    m_bAnimationAllowed = 1;
    m_nTextFlags |= GVP_TEXT_NOSHEAR;
    // The same number that GetObjIdentifier returns; the two have to agree.
    SetObjType(18);
}

CGVImageShape::~CGVImageShape()
{
    delete m_pGraphic;
}

CGVDrawShape* CGVImageShape::CreateType()
{
    return new CGVImageShape;
}

// The address of CreateType serves as the identity of the class. The test goes on to the base
// classes, so an image shape also passes as a rectangle, while Type names the exact class.
bool CGVImageShape::IsOf(GVPShapeType type)
{
    return type == &CGVImageShape::CreateType || CGVRectShape::IsOf(type);
}

GVPShapeType CGVImageShape::Type() const
{
    return &CGVImageShape::CreateType;
}

bool CGVImageShape::IsA(GVPShapeType type) const
{
    return IsOf(type);
}

void CGVImageShape::Notify(CGVBroadcaster& b, const CGVBaseHint& hint)
{
    // Marked before the base class reacts, and again afterwards through ImpSetAttrToGrafInfo, so
    // that a polygon rebuilt during the call is stale too.
    SetXPolyDirty();
    CGVRectShape::Notify(b, hint);
    ImpSetAttrToGrafInfo();
}

yplx::properties::BaseProperties* CGVImageShape::CreateObjectSpecificProperties()
{
    return new yplx::properties::RectangleProperties(*this);
}

QString CGVImageShape::GetBaseName() const
{
    return QStringLiteral("image");
}

unsigned short CGVImageShape::GetObjIdentifier() const
{
    return 18;
}

void CGVImageShape::TakeObjInfo(quint8 (&info)[3]) const
{
    using GVWidgetFrame::PutInfo;
    // Angles are in hundredths of a degree: 18000 is a multiple of 9000 and sets the bit, 4500
    // clears it.
    PutInfo(info, 0, 2, GetRotateAngle() % 9000 == 0);
    for (int bit = 3; bit <= 7; ++bit)
        PutInfo(info, 0, bit, true);
    PutInfo(info, 1, 0, true);
    for (int bit : { 1, 2, 3, 4, 7 })
        PutInfo(info, 1, bit, false);
    // This reads a bit that the caller passed in, so the array has to hold defined values on
    // entry.
    PutInfo(info, 2, 1, (info[2] & 1) || LineGeometryUsageIsNecessary());
    PutInfo(info, 2, 2, false);
    PutInfo(info, 2, 3, false);
}

void CGVImageShape::SetName(const QString& name)
{
    m_strImageName = name;
    SetChanged();
}

GVPObjGeoData* CGVImageShape::NewGeoData() const
{
    // SaveGeoData and RestGeoData cast their argument to this type without a check, so they need a
    // snapshot made here or by a derived class's equivalent.
    return new CGVImageShapeGeoData;
}

void CGVImageShape::SaveGeoData(GVPObjGeoData& geo) const
{
    CGVRectShape::SaveGeoData(geo);
    static_cast<CGVImageShapeGeoData&>(geo).m_bMirrored = m_bMirrored;
}

void CGVImageShape::RestGeoData(const GVPObjGeoData& geo)
{
    CGVRectShape::RestGeoData(geo);
    m_bMirrored = static_cast<const CGVImageShapeGeoData&>(geo).m_bMirrored;
}

CGVDrawShape& CGVImageShape::operator=(const CGVDrawShape& src)
{
    if (&src == this)
        return *this;
    CGVRectShape::operator=(src);
    // From another kind of shape only the rectangle part is taken over; the picture, the names and
    // the mirrored flag stay as they were.
    if (!src.IsA(&CGVImageShape::CreateType))
        return *this;
    const auto& other = static_cast<const CGVImageShape&>(src);
    *m_pGraphic = *other.m_pGraphic;
    m_aStoredPng = other.m_aStoredPng;
    m_strFileName = other.m_strFileName;
    m_strFilterName = other.m_strFilterName;
    m_strImageName = other.m_strImageName;
    m_bMirrored = other.m_bMirrored;
    ImpSetAttrToGrafInfo();
    // The file's present content replaces the copied picture if it can be loaded; otherwise the
    // copied picture and its stored PNG remain.
    if (!m_strFileName.isEmpty())
        ImpReloadKeeping();
    return *this;
}

// ---- the picture ----

void CGVImageShape::SetGraphic(const QImage& image)
{
    *m_pGraphic = image;
    // The stored bytes describe the previous picture, and WriteData would otherwise hand them on
    // together with the new one.
    m_aStoredPng.clear();
    SetChanged();
    BroadcastObjectChange();
}

GVPRect CGVImageShape::GetTrueImageRect() const
{
    const GVPRect& snap = GetSnapRect();
    return GVPRect(snap.left, snap.top, snap.left + m_pGraphic->width(), snap.top + m_pGraphic->height());
}

GVPSize CGVImageShape::GetImageSize() const
{
    return GVPSize(m_pGraphic->width(), m_pGraphic->height());
}

void CGVImageShape::SetFileName(const QString& file)
{
    m_strFileName = file;
    // The QImage object itself is replaced, so a reference obtained earlier from GetGraphic is no
    // longer valid. SetGraphic and ImpReloadKeeping assign into the existing object instead.
    delete m_pGraphic;
    m_pGraphic = new QImage(GVPageFolderProvider::LoadMediaImage(file));
    m_aStoredPng.clear();
    SetChanged();
}

void CGVImageShape::ImpReloadKeeping()
{
    // The record's picture outlives a file that has gone: a null picture
    // would be the next save's and the picture lost for good.
    const QImage loaded = GVPageFolderProvider::LoadMediaImage(m_strFileName);
    if (!loaded.isNull()) {
        *m_pGraphic = loaded;
        m_aStoredPng.clear();
    }
    // The shape is marked as changed even when the file could not be loaded.
    SetChanged();
}

void CGVImageShape::SetFilterName(const QString& filter)
{
    m_strFilterName = filter;
    SetChanged();
}

void CGVImageShape::AdjustToMaxRect(const GVPRect& rect, int shrinkOnly)
{
    GVWidgetFrame::FitToMaxRect(*this, rect, shrinkOnly, m_pGraphic->width(), m_pGraphic->height());
}

int CGVImageShape::SetGrafAnimationAllowed(int on)
{
    const int was = m_bAnimationAllowed;
    // Only the lowest bit counts, as the field is one bit wide: 1 and 3 switch the animation on, 0
    // and 2 switch it off. The former setting is returned.
    m_bAnimationAllowed = quint32(on) & 1;
    return was;
}

void CGVImageShape::ImpSetAttrToGrafInfo()
{
    SetXPolyDirty();
    SetRectsDirty(0);
}

// ---- painting ----

int CGVImageShape::Paint(FXPainter& painter, const GVXPaintInfoRec& info) const
{
    // DoDraw is virtual, so a derived class can replace the drawing and still go through the same
    // frame helper.
    return GVWidgetFrame::Paint(*this, painter, info, [this](FXPainter& p) { DoDraw(p); });
}

void CGVImageShape::DoDraw(FXPainter& painter) const
{
    CDC* dc = painter.GetDC();
    if (!dc)
        return;
    if (!m_pGraphic->isNull()) {
        ImpDrawPicture(*dc, *m_pGraphic);
        return;
    }
    const long radius = GetEckenradius();
    if (PaintNeedsXPoly(radius)) {
        painter.OnDrawYPLXPolygon(GetXPoly());
    } else {
        const GVPRect r = GetSnapRect();
        // An edge holding the empty marker is taken as equal to the opposite one, so the diagonals
        // do not run off to the marker's coordinate.
        const int right = r.right == GVP_RECT_EMPTY ? r.left : r.right;
        const int bottom = r.bottom == GVP_RECT_EMPTY ? r.top : r.bottom;
        painter.OnDrawRect(r, 2, 2);
        painter.OnDrawLine(GVPPoint(r.left, r.top), GVPPoint(right, bottom));
        painter.OnDrawLine(GVPPoint(right, r.top), GVPPoint(r.left, bottom));
    }
    // Drawn last, so that the placeholder lies over the frame and its cross.
    ImpDrawPicture(*dc, placeholder());
}

void CGVImageShape::ImpDrawPicture(QPainter& dc, const QImage& image) const
{
    const GVPPoint c = GVFrameCentre(GetSnapRect());
    dc.save();
    // With the origin at the frame's centre, the rotation turns the picture about that point.
    dc.translate(c.x, c.y);
    // The integer division drops fractions of a degree, so 4550 turns by 45. QPainter turns
    // clockwise for positive angles, hence the minus sign for angles counted the other way.
    dc.rotate(-double(GetRotateAngle() / 100));
    const GVPSize size = const_cast<CGVImageShape*>(this)->GetRotateSize();
    const int w = int(size.cx);
    const int h = int(size.cy);
    // The whole image is stretched to the frame without keeping its proportions. A frame of 101 by
    // 50 starts at -50, -25 from the centre.
    dc.drawImage(QRect(-(w / 2), -(h / 2), w, h), image, QRect(0, 0, image.width(), image.height()));
    dc.translate(-c.x, -c.y);
    dc.restore();
}

CGVDrawShape* CGVImageShape::CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers) const
{
    return ImpCheckHit(pt, tolerance, layers, 1, 0);
}

GVPHdl* CGVImageShape::GetHdl(quint16 index) const
{
    // The base class's handle 0 is left out: the eight indices 0 to 7 stand for its handles 1 to
    // 8.
    return CGVRectShape::GetHdl(quint16(index + 1));
}

void CGVImageShape::NbcResize(const GVPPoint& ref, const YPLFraction& xFact, const YPLFraction& yFact)
{
    CGVRectShape::NbcResize(ref, xFact, yFact);
    // One negative factor mirrors the picture, while two amount to a half turn and leave the flag
    // alone. Only the numerators are tested, so a negative factor has to carry its sign there.
    if ((xFact.GetNumerator() < 0) != (yFact.GetNumerator() < 0))
        m_bMirrored = !m_bMirrored;
}

void CGVImageShape::NbcMirror(const GVPPoint& p1, const GVPPoint& p2)
{
    CGVRectShape::NbcMirror(p1, p2);
    // Each mirroring toggles the flag, so a second one cancels the first.
    m_bMirrored = !m_bMirrored;
}

// ---- record ----

void CGVImageShape::AfterRead()
{
    CGVRectShape::AfterRead();
    // The file name comes from ReadData, so this has to run after it. Without a name the picture
    // from the record stays.
    if (!m_strFileName.isEmpty())
        ImpReloadKeeping();
}

void CGVImageShape::WriteData(QDataStream& s)
{
    // ReadData takes the parts in this same order: base class, picture, file name, filter name. A
    // change to one method needs the same change in the other.
    CGVRectShape::WriteData(s);
    GVWriteStreamImage(s, *m_pGraphic, m_aStoredPng);
    s << m_strFileName << m_strFilterName;
}

void CGVImageShape::ReadData(QDataStream& s)
{
    CGVRectShape::ReadData(s);
    if (s.status() != QDataStream::Ok)
        return;
    GVReadStreamImage(s, *m_pGraphic, &m_aStoredPng);
    // After a failed picture read the names are left alone, as reading on from a broken stream
    // would empty them.
    if (s.status() != QDataStream::Ok)
        return;
    s >> m_strFileName >> m_strFilterName;
}
