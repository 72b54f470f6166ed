#pragma once

#include "kernel/shapes/gvtextshape.h"

#include <functional>

// A shape that holds other shapes in its own list (list kind 1), painted
// and hit through them. It owns the shapes in its list.
class CGVGroupShape : public CGVTextShape
{
public:
    CGVGroupShape();
    ~CGVGroupShape() override;

    static CGVDrawShape* CreateType();
    static bool IsOf(GVPShapeType type);
    GVPShapeType Type() const override;
    bool IsA(GVPShapeType type) const override;

    yplx::properties::BaseProperties* CreateObjectSpecificProperties() override;
    GVPObjList* GetSubList() const override { return m_pSubList; }
    unsigned long GetCompCount() const;
    unsigned long count() const { return GetCompCount(); }
    // Runs the host's value animation on every member.
    void DoGroupValue(const std::function<void(CGVDrawShape*)>& animate) const;
    CGVDrawShape* GetObj(unsigned long index) const;
    // The group itself when its own key matches, else its members depth first.
    CGVDrawShape* FindShapeWithKey1InAllDepth(const QString& key) const;
    // True when the point lies in the group's rectangle grown by the tolerance.
    virtual int HitOnIt2(const GVPPoint& pt, quint16 tolerance) const;
    QString GetBaseName() const override;

    // With members, the unions of theirs.
    const GVPRect& GetBoundRect() const override;
    const GVPRect& GetSnapRect() const override;
    void SetRectsDirty(int notMyself = 0) override;

    // Owners pass on to the members.
    void SetObjList(GVPObjList* list) override;
    void SetPage(CGVPage* page) override;
    void SetModel(CGVDataModel* model) override;

    CGVDrawShape* Clone(CGVPage* page, CGVDataModel* model) const override;
    using CGVDrawShape::Clone;

private:
    GVPObjList* m_pSubList = nullptr;
};
