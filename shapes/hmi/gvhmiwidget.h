#pragma once

#include "kernel/shapes/gvpathshape.h"
#include "kernel/shapes/gvrectshape.h"
#include "kernel/shapes/gvrectshapegeodata.h"
#include "shapes/hmi/gvhmiface.h"
#include "shapes/hmi/gvhmiwidgetframe.h"

#include <QtCore/QString>

#include <type_traits>
#include <utility>

class CGVPKelvraBaseShape;

// How a widget class answers the pointer.
enum class GVHmiMouse
{
    Track,      // the press tracking every drawn widget shares
    None,       // presses change nothing (image lamp, hosted windows)
    GaugeBound, // tracking that repaints on every pressed move, hit on the bound rectangle
    GaugeSnap   // the same, hit on the snap rectangle
};

// Where a widget keeps the title "HMI settings" offers.
enum class GVHmiTitle
{
    None,     // the widget shows no title: none is offered
    Label,    // its edit text, kept in the record's caption (image button, frame)
    Caption,  // its caption, which it shows as is (switch, flow shapes)
    OwnTitle  // its caption, or the class's own title while the caption is empty (gauges)
};

// The members every HMI widget class carries, written once. Base is the
// kernel shape the class stands on (rectangle, path or input-control base),
// Self the class and GeoData its own snapshot record. A class states only
// what departs: kIdentifier and kBaseName always; kMouse, kHdlCount and
// kRectObjInfo where it differs; AssignOwn for fields of its own; DoDraw.
template <class Base, class Self, class GeoData>
class CGVHmiWidget : public Base
{
public:
    static constexpr bool kIsPath = std::is_base_of<CGVPathShape, Base>::value;
    static constexpr GVHmiMouse kMouse = GVHmiMouse::Track;
    static constexpr quint16 kHdlCount = 8;
    static constexpr bool kRectObjInfo = false;
    // Hit test, handles and capabilities left to the base (input controls).
    static constexpr bool kBaseGeometry = false;
    // The stem the designer names new shapes from, where it differs.
    static constexpr const char* kDesignerBaseName = nullptr;
    static constexpr GVHmiTitle kTitle = GVHmiTitle::None;

    template <class... Args>
    explicit CGVHmiWidget(Args&&... args)
        : Base(std::forward<Args>(args)...)
    {
        if constexpr (kIsPath) {
            // The record holds no kind: a reader rebuilds it from the class's
            // kind and the outlines, so whatever kind the path constructor
            // chose (a line, a polygon for the closed flag) must give way to it.
            this->m_nPathKind = Self::kPathKind;
            this->ImpForceKind();
        } else {
            // A widget never keeps a shear angle.
            this->m_nTextFlags |= GVP_TEXT_NOSHEAR;
            m_bWidget = 1;
        }
        this->SetObjType(Self::kIdentifier);
    }

    // Copies go through the shape assignment, so press state never travels.
    CGVHmiWidget& operator=(const CGVHmiWidget& src)
    {
        operator=(static_cast<const CGVDrawShape&>(src));
        return *this;
    }

    // ---- identity ----
    // The class's token is the address of this function; it builds its own
    // class, so no two classes share a body.
    static CGVDrawShape* CreateType() { return new Self; }
    static bool IsOf(GVPShapeType type) { return type == &Self::CreateType || Base::IsOf(type); }
    GVPShapeType Type() const override { return &Self::CreateType; }
    bool IsA(GVPShapeType type) const override { return Self::IsOf(type); }
    // The class's identifier, whatever kind a path widget's outlines give it.
    unsigned short GetObjIdentifier() const override { return Self::kIdentifier; }
    QString GetBaseName() const override
    {
        if constexpr (Self::kDesignerBaseName != nullptr)
            if (GVHmi::IsDesignerForm())
                return QString::fromLatin1(Self::kDesignerBaseName);
        return QString::fromLatin1(Self::kBaseName);
    }

    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override
    {
        if constexpr (!kIsPath)
            this->SetXPolyDirty();
        Base::Notify(b, hint);
    }

    // ---- title ----
    bool HasTitleText() const override { return Self::kTitle != GVHmiTitle::None; }
    QString GetTitleText() const override
    {
        switch (Self::kTitle) {
        case GVHmiTitle::Caption: return this->m_strCaption;
        case GVHmiTitle::OwnTitle:
            // A caption never set (older pages, new shapes) shows the class's
            // title; a null one is a title emptied on purpose.
            if (this->m_strCaption.isEmpty() && !this->m_strCaption.isNull())
                return static_cast<const Self*>(this)->DefaultTitle();
            return this->m_strCaption;
        default: return Base::GetTitleText();
        }
    }
    bool IsLabelText() const override { return Self::kTitle == GVHmiTitle::Label || Base::IsLabelText(); }
    void SetEditText(const QString& text) override
    {
        if (Self::kTitle != GVHmiTitle::Caption && Self::kTitle != GVHmiTitle::OwnTitle) {
            Base::SetEditText(text);
            return;
        }
        QString kept = text;
        if (Self::kTitle == GVHmiTitle::OwnTitle && text.isEmpty())
            kept = QString();
        if (kept != this->m_strCaption || kept.isNull() != this->m_strCaption.isNull())
            this->SetText(kept);
    }
    // The title an OwnTitle class shows while its caption is empty.
    QString DefaultTitle() const { return QString(); }

    // ---- geometry, handles, snapshots ----
    GVPObjGeoData* NewGeoData() const override { return new GeoData; }
    quint16 GetHdlCount() const override { return Self::kBaseGeometry ? Base::GetHdlCount() : Self::kHdlCount; }
    GVPHdl* GetHdl(quint16 n) const override
    {
        return Self::kBaseGeometry ? Base::GetHdl(n) : Base::GetHdl(quint16(n + 1));
    }
    // The handles GetHdl gives, for path widgets too.
    void AddToHdlList(GVPHdlList& list) const override
    {
        if (Self::kBaseGeometry)
            Base::AddToHdlList(list);
        else
            CGVDrawShape::AddToHdlList(list);
    }
    void TakeObjInfo(quint8 (&info)[3]) const override
    {
        if (Self::kRectObjInfo || Self::kBaseGeometry)
            Base::TakeObjInfo(info);
        else
            GVHmi::TakeObjInfo(*this, info);
    }
    CGVDrawShape* CheckHit(const GVPPoint& pt, quint16 tolerance, const GVSetOfByte* layers = nullptr) const override
    {
        if constexpr (kIsPath || Self::kBaseGeometry)
            return Base::CheckHit(pt, tolerance, layers);
        else
            return this->ImpCheckHit(pt, tolerance, layers, 1, 0);
    }
    // Fits the shape into rect, keeping its top-left corner when asked.
    void AdjustToMaxRect(const GVPRect& rect, int keepPosition) { GVHmi::AdjustToMaxRect(*this, rect, keepPosition); }

    // ---- copies ----
    CGVDrawShape& operator=(const CGVDrawShape& src) override
    {
        if (&src == this)
            return *this;
        Base::operator=(src);
        m_press = GVHmiPressState();
        static_cast<Self*>(this)->AssignOwn(src);
        return *this;
    }
    // The class's own fields; a class reads the source's only when the
    // source is of its own class.
    void AssignOwn(const CGVDrawShape&) {}

    // ---- pointer ----
    void OnLButtonDown(unsigned, CPoint) override
    {
        if (Self::kMouse == GVHmiMouse::None)
            return;
        m_press.mouseInside = 1;
        m_press.mousePressed = 1;
        static_cast<Self*>(this)->OnPressed();
        this->UpdateControl();
    }
    void OnLButtonUp(unsigned, CPoint) override
    {
        if (Self::kMouse != GVHmiMouse::None)
            GVHmi::PressUp(*this, m_press);
    }
    void OnMouseMove(unsigned, CPoint point) override
    {
        switch (Self::kMouse) {
        case GVHmiMouse::None: break;
        case GVHmiMouse::Track: GVHmi::PressMove(*this, m_press, this->GetBoundRect(), point); break;
        case GVHmiMouse::GaugeBound: GVHmi::PressMove(*this, m_press, this->GetBoundRect(), point, true); break;
        case GVHmiMouse::GaugeSnap: GVHmi::PressMove(*this, m_press, this->GetSnapRect(), point, true); break;
        }
    }
    void OnMouseLeave(unsigned, CPoint) override {}
    void OnLButtonDblClk(unsigned, CPoint) override {}
    // What a class adds to a press before the repaint.
    void OnPressed() {}

    // ---- painting ----
    int Paint(FXPainter& painter, const GVXPaintInfoRec& info) const override
    {
        if (GVHmi::PaintBegin(*this, painter, info)) {
            if (this->IsVisible())
                DoDraw(painter);
            GVHmi::PaintEnd(*this, painter, info);
        }
        return 1;
    }
    // The widget's own look, drawn inside its snap rectangle.
    virtual void DoDraw(FXPainter& painter) const;

    // ---- SVG ----
    // A widget is its painting: the export writes that picture.
    bool HasSvgForm() const override { return false; }
    void SVG_Gen(QString& out, int fill) override
    {
        if constexpr (!kIsPath)
            GVHmi::SvgGen(*this, out, fill);
    }
    void SVG_GenFill(QString& out, const QString& a, const QString& b) override
    {
        GVHmi::SvgGenFill(*this, out, a, b);
    }

    GVHmiPressState m_press;
    // Set by rectangle widgets; nothing reads it.
    qint32 m_bWidget = 0;
    // What the widget keeps of its drawing between paints.
    GVHmiFace m_face;
};

template <class Base, class Self, class GeoData>
void CGVHmiWidget<Base, Self, GeoData>::DoDraw(FXPainter&) const
{
}
