#pragma once

#include "kernel/geometry/gvprect.h"
#include "kernel/model/gvbroadcaster.h"

#include <QtCore/QVector>

class CGVDataModel;
class CGVDrawShape;
class CGVItemPool;
class CGVStyleSheet;
class GVPPoolItem;
class GVPXItemSet;
class YPLFraction;

// Stands in the signatures of the views' text-edit operations; holds nothing.
class CGVPOutliner
{
public:
    virtual ~CGVPOutliner() = default;
};

namespace yplx {
namespace properties {

// The shapes a change of a group reaches: its members at every level,
// nested groups left out; for any other shape the shape itself.
QVector<CGVDrawShape*> ItemChangeTargets(const CGVDrawShape& shape);

// The bound rectangles of a shape (or of a group's shapes) before a change.
class ItemChangeBroadcaster
{
public:
    explicit ItemChangeBroadcaster(const CGVDrawShape& shape);
    int GetRectangleCount() const { return m_aRects.size(); }
    const GVPRect& GetRectangle(int i) const { return m_aRects.at(i); }

private:
    QVector<GVPRect> m_aRects;
};

// Scales the metric items of a set by the factor; nothing for a
// denominator that is not positive.
void ScaleItemSet(GVPXItemSet& set, const YPLFraction& factor);

// A shape's attribute items and style-sheet link.
class BaseProperties
{
public:
    explicit BaseProperties(CGVDrawShape& shape) : m_rShape(shape) {}
    BaseProperties(const BaseProperties&) = delete;
    BaseProperties& operator=(const BaseProperties&) = delete;

    virtual GVPXItemSet* CreateObjectSpecificItemSet(CGVItemPool& pool) = 0;
    virtual bool AllowItemChange(unsigned short which, const GVPPoolItem* item) const = 0;
    virtual void ItemChange(unsigned short which, const GVPPoolItem* item) = 0;
    virtual void PostItemChange(unsigned short which) = 0;
    virtual void ItemSetChanged(const GVPXItemSet& changed) = 0;
    virtual ~BaseProperties();
    virtual BaseProperties& Clone(CGVDrawShape& shape) const = 0;
    virtual const GVPXItemSet& GetObjectItemSet() const = 0;
    virtual const GVPXItemSet& GetMergedItemSet() const { return GetObjectItemSet(); }
    virtual void SetObjectItemSet(const GVPXItemSet& set) = 0;
    virtual void SetMergedItemSet(const GVPXItemSet& set, int clearAll = 0);
    virtual void SetObjectItem(const GVPPoolItem& item) = 0;
    virtual void SetObjectItemDirect(const GVPPoolItem& item) = 0;
    virtual void ClearObjectItem(unsigned short which = 0) = 0;
    virtual void SetMergedItem(const GVPPoolItem& item) { SetObjectItem(item); }
    virtual void ClearMergedItem(unsigned short which = 0) { ClearObjectItem(which); }
    virtual void ClearObjectItemDirect(unsigned short which = 0) = 0;
    virtual void SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttributes) = 0;
    virtual CGVStyleSheet* GetStyleSheet() const = 0;
    virtual void MoveToItemPool(CGVItemPool* from, CGVItemPool* to, CGVDataModel* model);
    virtual void SetModel(CGVDataModel* oldModel, CGVDataModel* newModel);
    virtual void ForceStyleToHardAttributes(int flag = 0);

    // The item in effect, with the style sheet and the pool default behind.
    const GVPPoolItem& GetItem(unsigned short which) const;
    void SetMergedItemSetAndBroadcast(const GVPXItemSet& set, int clearAll = 0);
    void BroadcastItemChange(const ItemChangeBroadcaster& record);

    CGVDrawShape& GetShape() const { return m_rShape; }

protected:
    CGVDrawShape& m_rShape;
};

// No attributes: the set covers no which-id.
class EmptyProperties : public BaseProperties
{
public:
    explicit EmptyProperties(CGVDrawShape& shape) : BaseProperties(shape) {}
    EmptyProperties(const EmptyProperties& other, CGVDrawShape& shape);
    ~EmptyProperties() override;

    GVPXItemSet* CreateObjectSpecificItemSet(CGVItemPool& pool) override;
    bool AllowItemChange(unsigned short, const GVPPoolItem*) const override { return true; }
    void ItemChange(unsigned short, const GVPPoolItem*) override {}
    void PostItemChange(unsigned short) override {}
    void ItemSetChanged(const GVPXItemSet&) override {}
    BaseProperties& Clone(CGVDrawShape& shape) const override;
    const GVPXItemSet& GetObjectItemSet() const override;
    void SetObjectItemSet(const GVPXItemSet&) override {}
    void SetObjectItem(const GVPPoolItem&) override {}
    void SetObjectItemDirect(const GVPPoolItem&) override {}
    void ClearObjectItem(unsigned short = 0) override {}
    void ClearObjectItemDirect(unsigned short = 0) override {}
    void SetStyleSheet(CGVStyleSheet*, int) override {}
    CGVStyleSheet* GetStyleSheet() const override { return nullptr; }

protected:
    mutable GVPXItemSet* m_pItemSet = nullptr;
};

class PageProperties : public EmptyProperties
{
public:
    using EmptyProperties::EmptyProperties;
    BaseProperties& Clone(CGVDrawShape& shape) const override;
};

// Owns an item set made on first use with the class's default attributes.
class DefaultProperties : public BaseProperties
{
public:
    explicit DefaultProperties(CGVDrawShape& shape) : BaseProperties(shape) {}
    DefaultProperties(const DefaultProperties& other, CGVDrawShape& shape);
    ~DefaultProperties() override;

    GVPXItemSet* CreateObjectSpecificItemSet(CGVItemPool& pool) override;
    bool AllowItemChange(unsigned short, const GVPPoolItem*) const override { return true; }
    void ItemChange(unsigned short, const GVPPoolItem*) override {}
    void PostItemChange(unsigned short) override {}
    void ItemSetChanged(const GVPXItemSet&) override {}
    BaseProperties& Clone(CGVDrawShape& shape) const override;
    const GVPXItemSet& GetObjectItemSet() const override;
    void SetObjectItemSet(const GVPXItemSet& set) override;
    void SetObjectItem(const GVPPoolItem& item) override;
    void SetObjectItemDirect(const GVPPoolItem& item) override;
    void ClearObjectItem(unsigned short which = 0) override;
    void ClearObjectItemDirect(unsigned short which = 0) override;
    void SetStyleSheet(CGVStyleSheet*, int) override {}
    CGVStyleSheet* GetStyleSheet() const override { return nullptr; }

    virtual void ForceDefaultAttributes() {}
    virtual void Scale(const YPLFraction& factor);

    bool HasItemSet() const { return m_pItemSet != nullptr; }

protected:
    GVPXItemSet& ItemSet() const { return const_cast<GVPXItemSet&>(GetObjectItemSet()); }

    mutable GVPXItemSet* m_pItemSet = nullptr;
};

// A group keeps no attributes of its own: everything goes to its members.
class GroupProperties : public DefaultProperties
{
public:
    using DefaultProperties::DefaultProperties;
    GroupProperties(const GroupProperties& other, CGVDrawShape& shape) : DefaultProperties(other, shape) {}

    GVPXItemSet* CreateObjectSpecificItemSet(CGVItemPool& pool) override;
    bool AllowItemChange(unsigned short, const GVPPoolItem*) const override { return false; }
    void ItemChange(unsigned short, const GVPPoolItem*) override {}
    void PostItemChange(unsigned short) override {}
    void ItemSetChanged(const GVPXItemSet&) override {}
    BaseProperties& Clone(CGVDrawShape& shape) const override;
    const GVPXItemSet& GetMergedItemSet() const override;
    void SetMergedItemSet(const GVPXItemSet& set, int clearAll = 0) override;
    void SetObjectItem(const GVPPoolItem&) override {}
    void SetObjectItemDirect(const GVPPoolItem&) override {}
    void SetObjectItemSet(const GVPXItemSet&) override {}
    void ClearObjectItem(unsigned short = 0) override {}
    void ClearObjectItemDirect(unsigned short = 0) override {}
    void SetMergedItem(const GVPPoolItem& item) override;
    void ClearMergedItem(unsigned short which = 0) override;
    void SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttributes) override;
    CGVStyleSheet* GetStyleSheet() const override;
    void ForceStyleToHardAttributes(int flag = 0) override;
    void MoveToItemPool(CGVItemPool* from, CGVItemPool* to, CGVDataModel* model) override;

private:
    QVector<CGVDrawShape*> Members() const;
};

// Hard attributes over a style sheet: the sheet's set is the parent of the
// shape's set and the properties listen to the sheet and its pool.
class AttributeProperties : public DefaultProperties, public CGVListener
{
public:
    explicit AttributeProperties(CGVDrawShape& shape) : DefaultProperties(shape) {}
    AttributeProperties(const AttributeProperties& other, CGVDrawShape& shape);
    ~AttributeProperties() override;

    GVPXItemSet* CreateObjectSpecificItemSet(CGVItemPool& pool) override;
    void ItemChange(unsigned short which, const GVPPoolItem* item) override;
    void ItemSetChanged(const GVPXItemSet& changed) override;
    BaseProperties& Clone(CGVDrawShape& shape) const override;
    void SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttributes) override;
    CGVStyleSheet* GetStyleSheet() const override { return m_pStyleSheet; }
    void MoveToItemPool(CGVItemPool* from, CGVItemPool* to, CGVDataModel* model) override;
    void SetModel(CGVDataModel* oldModel, CGVDataModel* newModel) override;
    void ForceStyleToHardAttributes(int flag = 0) override;
    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;

protected:
    void ImpAddStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttributes);
    void ImpRemoveStyleSheet();
    // The set over the class's ranges: the common ones, then extra pairs.
    static GVPXItemSet* MakeSet(CGVItemPool& pool, std::initializer_list<unsigned short> extra);

    CGVStyleSheet* m_pStyleSheet = nullptr;
};

class TextProperties : public AttributeProperties
{
public:
    using AttributeProperties::AttributeProperties;
    GVPXItemSet* CreateObjectSpecificItemSet(CGVItemPool& pool) override;
    BaseProperties& Clone(CGVDrawShape& shape) const override;
};

class RectangleProperties : public TextProperties
{
public:
    using TextProperties::TextProperties;
    BaseProperties& Clone(CGVDrawShape& shape) const override;
    // Both also drop the rectangle's cached outline.
    void ItemSetChanged(const GVPXItemSet& changed) override;
    void SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttributes) override;
};

class CaptionProperties : public RectangleProperties
{
public:
    using RectangleProperties::RectangleProperties;
    GVPXItemSet* CreateObjectSpecificItemSet(CGVItemPool& pool) override;
    BaseProperties& Clone(CGVDrawShape& shape) const override;
    // Both also recompute the caption's tail.
    void ItemSetChanged(const GVPXItemSet& changed) override;
    void SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttributes) override;
    // A caption keeps no line style of its own.
    void ForceDefaultAttributes() override;
};

// Item changes reach the circle's kind and angles.
class CircleProperties : public RectangleProperties
{
public:
    using RectangleProperties::RectangleProperties;
    GVPXItemSet* CreateObjectSpecificItemSet(CGVItemPool& pool) override;
    BaseProperties& Clone(CGVDrawShape& shape) const override;
    void ItemSetChanged(const GVPXItemSet& changed) override;
    void SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttributes) override;
};

class GraphicProperties : public RectangleProperties
{
public:
    using RectangleProperties::RectangleProperties;
    GVPXItemSet* CreateObjectSpecificItemSet(CGVItemPool& pool) override;
    BaseProperties& Clone(CGVDrawShape& shape) const override;
    // No fill and no line.
    void ForceDefaultAttributes() override;
    virtual void PreProcessSave();
    virtual void PostProcessSave();
};

class ConnectorProperties : public TextProperties
{
public:
    using TextProperties::TextProperties;
    GVPXItemSet* CreateObjectSpecificItemSet(CGVItemPool& pool) override;
    BaseProperties& Clone(CGVDrawShape& shape) const override;
    // Both take the routing properties into the connector's record.
    void ItemSetChanged(const GVPXItemSet& changed) override;
    void SetStyleSheet(CGVStyleSheet* sheet, int dontRemoveHardAttributes) override;
};

class MeasureProperties : public TextProperties
{
public:
    using TextProperties::TextProperties;
    GVPXItemSet* CreateObjectSpecificItemSet(CGVItemPool& pool) override;
    BaseProperties& Clone(CGVDrawShape& shape) const override;
    // Arrow heads of width 20 at both ends and a solid line.
    void ForceDefaultAttributes() override;
};

// The custom-shape texts 1295-1298 can be changed but not cleared.
class CustomShapeProperties : public TextProperties
{
public:
    using TextProperties::TextProperties;
    GVPXItemSet* CreateObjectSpecificItemSet(CGVItemPool& pool) override;
    BaseProperties& Clone(CGVDrawShape& shape) const override;
    bool AllowItemChange(unsigned short which, const GVPPoolItem* item) const override;
    void ClearObjectItem(unsigned short which = 0) override;
    void ClearObjectItemDirect(unsigned short which = 0) override;
    void ForceDefaultAttributes() override {}
};

} // namespace properties
} // namespace yplx
