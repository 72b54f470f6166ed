#pragma once

#include "kernel/shape/gvdrawshape.h"

// The shape with attributes that every concrete shape derives from: a cached
// snap rectangle, the style-sheet name in its record, the line, fill and
// shadow rules of bound rectangles and hit tests, and the reaction to a
// style sheet's data-changed hint. The snap rectangle is the base's
// m_rcSnap; the bound rectangle is kept apart in m_rcBound.
class CGVAttrShape : public CGVDrawShape
{
public:
    CGVAttrShape();
    ~CGVAttrShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;
    QString GetBaseName() const override;

    // Recalculated through RecalcSnapRect while the snap bit is set.
    const GVPRect& GetSnapRect() const override;
    const GVPRect& GetBoundRect() const override;
    const GVPRect& GetCurrentBoundRect() const override { return GetBoundRect(); }
    const GVPRect& GetLastBoundRect() const override { return m_rcBound; }

    CGVAttrShape& operator=(const CGVAttrShape& src)
    {
        CGVDrawShape::operator=(src);
        return *this;
    }
    using CGVDrawShape::operator=;

    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;

    virtual void PreSave() {}
    virtual void PostSave() {}

    int HasLine() const;
    // Only a closed outline is filled.
    int HasFill() const;
    long ImpGetLineWdt() const;
    long ImpGetLineEndAdd() const { return 2; }
    int ImpLineEndHitTest(const GVPPoint&, double, quint16) const { return 0; }
    // The constant (2, 2), not the shadow-offset properties.
    int ImpGetShadowDist(int& dx, int& dy) const;
    void ImpAddShadowToBoundRect();
    // False without a shadow; otherwise dst gets the shadow's fill.
    int ImpSetShadowAttributes(const GVPXItemSet& src, GVPXItemSet& dst) const;

protected:
    mutable GVPRect m_rcBound;
};
