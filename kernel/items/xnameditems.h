/*
 * Declares the attribute items that hold a text, or a value with a name, for lines, fills and
 * shapes. The chain runs from YPXStringItem over the streamable CGVXStringItem to GVNameOrIndex,
 * whose text serves as the name; colours, line ends, dashes, hatches and gradients build on that.
 * Items are made by name, by index, by value alone or from a stream, and the concrete value
 * classes supply their own Create() and Clone() so that copies keep their class. GetValue(),
 * SetValue() and checkForUniqueItem() are not virtual here, so the static type of the pointer
 * decides which one runs.
 */
#pragma once

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/yplxdash.h"
#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/gvitemtype.h"

class CGVDataModel;
class CGVItemPool;

// Attribute items whose value is a text, or a value that carries a name.

class YPXStringItem : public GVPPoolItem
{
public:
    explicit YPXStringItem(unsigned short which = 0, const QString& text = QString())
        : GVPPoolItem(which), m_strValue(text) {}
    YPXStringItem(const YPXStringItem& other) : GVPPoolItem(other), m_strValue(other.m_strValue) {}
    // The macro declares CreateType(), whose body stands in the .cpp; a new class that uses the
    // macro needs one there too.
    GV_ITEM_TYPE(YPXStringItem, GVPPoolItem)

    const QString& GetValue() const { return m_strValue; }
    void SetValue(const QString& text) { m_strValue = text; }

    bool operator==(const GVPPoolItem& other) const override;
    // The text alone: every item of the family compares its text.
    GVPPoolKey PoolKey(uint& hash) const override;
    // 1 for equal texts, 0 otherwise.
    int Compare(const GVPPoolItem& other) const override;
    // This form gives no order: the answer is 0 for any pair.
    int Compare(const GVPPoolItem&, const int&) const override { return 0; }
    int GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString& text, const int*) const override;
    bool QueryValue(FANY& value, unsigned char member) const override;
    // Overriding one PutValue() hides the base's other overloads; the using declaration after it
    // makes them callable again.
    bool PutValue(const FANY& value, unsigned char member) override;
    using GVPPoolItem::PutValue;
    GVPPoolItem* Clone() const override { return new YPXStringItem(*this); }

protected:
    // In GVNameOrIndex and the classes derived from it this is the item's name.
    QString m_strValue;
};

// Adds a binary record to the text: Store() writes the string alone, and Create() reads one back
// into a new item.
class CGVXStringItem : public YPXStringItem
{
public:
    explicit CGVXStringItem(unsigned short which = 0, const QString& text = QString()) : YPXStringItem(which, text) {}
    CGVXStringItem(unsigned short which, QDataStream& stream);
    GV_ITEM_TYPE(CGVXStringItem, YPXStringItem)
    GVPPoolItem* Create(QDataStream& stream, unsigned short version) const override;
    QDataStream& Store(QDataStream& stream, unsigned short version) const override;
    GVPPoolItem* Clone() const override { return new CGVXStringItem(*this); }
};

// Plain texts under a fixed which-id; they answer as CGVXStringItem.
class CGVLayerNameItem : public CGVXStringItem
{
public:
    // Clone() and Create() are inherited and give a plain CGVXStringItem, so a copy must not be
    // cast to CGVLayerNameItem.
    explicit CGVLayerNameItem(const QString& name = QString()) : CGVXStringItem(1184, name) {}
};

class GVXCustomShapeEngineItem : public CGVXStringItem
{
public:
    explicit GVXCustomShapeEngineItem(const QString& text = QString()) : CGVXStringItem(1295, text) {}
};

class GVXCustomShapeDataItem : public CGVXStringItem
{
public:
    // Only the which-id sets this apart from the engine item, so tell the two apart by id and not
    // by item type.
    explicit GVXCustomShapeDataItem(const QString& text = QString()) : CGVXStringItem(1296, text) {}
};

// A name and an index: index -1 means the item carries its own value,
// 0 or more names an entry of an attribute list and the record holds no value.
class GVNameOrIndex : public CGVXStringItem
{
public:
    // The name stays empty. The index is cut to 32 bits, its width in the record.
    GVNameOrIndex(unsigned short which, long index) : CGVXStringItem(which), m_nIndex(qint32(index)) {}
    // An item made by name carries its own value, hence the index -1.
    GVNameOrIndex(unsigned short which, const QString& name) : CGVXStringItem(which, name), m_nIndex(-1) {}
    GVNameOrIndex(unsigned short which, QDataStream& stream);
    GVNameOrIndex(const GVNameOrIndex& other) : CGVXStringItem(other), m_nIndex(other.m_nIndex) {}
    GV_ITEM_TYPE(GVNameOrIndex, CGVXStringItem)

    const QString& GetName() const { return m_strValue; }
    // Changes the name only: an item that refers to a list entry goes on doing so.
    void SetName(const QString& name) { m_strValue = name; }
    qint32 GetIndex() const { return m_nIndex; }
    // After a change from an index to -1, Store() writes whatever value the item holds, so the
    // value must be set as well.
    void SetIndex(qint32 index) { m_nIndex = index; }
    bool IsIndex() const { return m_nIndex >= 0; }

    bool operator==(const GVPPoolItem& other) const override;
    GVPPoolItem* Create(QDataStream& stream, unsigned short version) const override;
    QDataStream& Store(QDataStream& stream, unsigned short version) const override;
    GVPPoolItem* Clone() const override { return new GVNameOrIndex(*this); }

protected:
    // The first half of operator== in the value classes, which then compare their own value.
    bool SameNameAndIndex(const GVPPoolItem& other) const;
    // Decides the shape of the record: below 0 a value follows, from 0 on none does.
    qint32 m_nIndex;
};

// A colour with a name or an index. GetValue() gives the colour here and hides the text version of
// the base, so the name is read with GetName(); through a GVNameOrIndex pointer GetValue() still
// gives the name.
class XColorItem : public GVNameOrIndex
{
public:
    XColorItem(unsigned short which, long index, const GVPColor& color)
        : GVNameOrIndex(which, index), m_aColor(color) {}
    XColorItem(unsigned short which, const QString& name, const GVPColor& color)
        : GVNameOrIndex(which, name), m_aColor(color) {}
    XColorItem(unsigned short which, QDataStream& stream);
    XColorItem(const XColorItem& other) : GVNameOrIndex(other), m_aColor(other.m_aColor) {}
    GV_ITEM_TYPE(XColorItem, GVNameOrIndex)

    const GVPColor& GetValue() const { return m_aColor; }
    // Unlike PutValue(), this leaves the index alone: an item with index 3 is still stored as name
    // and index. Set the index to -1 too if the colour is to be in the record.
    void SetValue(const GVPColor& color) { m_aColor = color; }

    bool operator==(const GVPPoolItem& other) const override;
    // Overridden because many colours can share one text; index and colour spread them over more
    // hashes.
    GVPPoolKey PoolKey(uint& hash) const override;
    bool QueryValue(FANY& value, unsigned char member) const override;
    bool PutValue(const FANY& value, unsigned char member) override;
    using GVPPoolItem::PutValue;
    // The version is ignored, as the colour record has a single form.
    GVPPoolItem* Create(QDataStream& stream, unsigned short version) const override;
    QDataStream& Store(QDataStream& stream, unsigned short version) const override;
    GVPPoolItem* Clone() const override { return new XColorItem(*this); }

protected:
    GVPColor m_aColor;
};

// Makes a colour class with a fixed which-id. Create() and Clone() are written out for each class,
// since the inherited ones would return a plain XColorItem, and SameNameAndIndex() tells items of
// different types apart. GetPresentation() gives 0 and no text, where the inherited one would give
// the name.
#define GV_COLOR_ITEM(Cls, Which)                                                                 \
    class Cls : public XColorItem                                                                 \
    {                                                                                             \
    public:                                                                                       \
        Cls(long index, const GVPColor& color) : XColorItem(Which, index, color) {}               \
        Cls(const QString& name, const GVPColor& color) : XColorItem(Which, name, color) {}       \
        explicit Cls(QDataStream& stream) : XColorItem(Which, stream) {}                          \
        GV_ITEM_TYPE(Cls, XColorItem)                                                             \
        int GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&,               \
                            const int*) const override { return 0; }                              \
        GVPPoolItem* Create(QDataStream& stream, unsigned short) const override                   \
        {                                                                                         \
            return new Cls(stream);                                                               \
        }                                                                                         \
        GVPPoolItem* Clone() const override { return new Cls(*this); }                           \
    };

// Another colour class takes one line here and its CreateType() in the .cpp.
GV_COLOR_ITEM(XLineColorItem, 1003)
GV_COLOR_ITEM(XFillColorItem, 1019)

// Arrow-head outline at one end of a line; an empty outline means none.
class XLineEndsItem : public GVNameOrIndex
{
public:
    QDataStream& Store(QDataStream& stream, unsigned short version) const override;
    const YPLXPolygon& GetValue() const { return m_aOutline; }
    // Takes the outline as it is, open or closed, and keeps name and index; closing it and
    // checking the name is left to checkForUniqueItem().
    void SetValue(const YPLXPolygon& outline) { m_aOutline = outline; }
    bool operator==(const GVPPoolItem& other) const override;
    bool QueryValue(FANY& value, unsigned char member) const override;
    bool PutValue(const FANY& value, unsigned char member) override;
    using GVPPoolItem::PutValue;
    int GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&, const int*) const override
    {
        return 0;
    }
    // The item to put into a shape's set instead of this one: its outline
    // closed and its name made consistent with the model's line ends. The
    // result is this item or a new one the caller owns.
    GVNameOrIndex* checkForUniqueItem(CGVDataModel* model) const;

protected:
    // The constructors are protected because MakeNew() makes this class abstract; the concrete
    // classes pass in their which-id.
    XLineEndsItem(unsigned short which, long index);
    XLineEndsItem(unsigned short which, const QString& name, const YPLXPolygon& outline);
    XLineEndsItem(unsigned short which, QDataStream& stream);
    XLineEndsItem(const XLineEndsItem& other) = default;
    // Lets checkForUniqueItem() build an item of the same concrete class, start or end, without
    // knowing which it is. The new object belongs to the caller.
    virtual XLineEndsItem* MakeNew(const QString& name, const YPLXPolygon& outline) const = 0;

    // May be an open outline; checkForUniqueItem() closes a copy and leaves this one as it is.
    YPLXPolygon m_aOutline;
};

// Makes the start and end classes, which differ only in which-id and type. The pool arguments are
// unused and merely select a constructor. GVNameOrIndex is given as the parent type, because the
// abstract XLineEndsItem declares no item type of its own.
#define GV_LINE_END_ITEM(Cls, Which)                                                              \
    class Cls : public XLineEndsItem                                                              \
    {                                                                                             \
    public:                                                                                       \
        explicit Cls(long index) : XLineEndsItem(Which, index) {}                                 \
        Cls(const QString& name, const YPLXPolygon& outline) : XLineEndsItem(Which, name, outline) {} \
        Cls(CGVItemPool*, const YPLXPolygon& outline) : XLineEndsItem(Which, QString(), outline) {} \
        explicit Cls(CGVItemPool* = nullptr) : XLineEndsItem(Which, -1L) {}                       \
        explicit Cls(QDataStream& stream) : XLineEndsItem(Which, stream) {}                       \
        GV_ITEM_TYPE(Cls, GVNameOrIndex)                                                          \
        GVPPoolItem* Create(QDataStream& stream, unsigned short) const override                   \
        {                                                                                         \
            return new Cls(stream);                                                               \
        }                                                                                         \
        GVPPoolItem* Clone() const override { return new Cls(*this); }                           \
                                                                                                  \
    protected:                                                                                    \
        XLineEndsItem* MakeNew(const QString& name, const YPLXPolygon& outline) const override    \
        {                                                                                         \
            return new Cls(name, outline);                                                        \
        }                                                                                         \
    };

// The ids 1004 and 1005 are also written out in checkForUniqueItem(), so a change here has to be
// made there as well.
GV_LINE_END_ITEM(XLineStartItem, 1004)
GV_LINE_END_ITEM(XLineEndItem, 1005)

// Style 0, 1 dot of 20, 1 dash of 20, distance 20.
YPLXDash GVDefaultDash();
// Linear black to white, offsets 50, intensities 100, 0 steps.
YPLXGradient GVDefaultGradient(GVPColor endColor = 0xFFFFFF);
// Single black lines, distance 20, angle 0.
YPLXHatch GVDefaultHatch();

// A line's dash pattern with a name or an index. The which-id 1001 is repeated in the
// constructors, including the stream constructor in the .cpp.
class XLineDashItem : public GVNameOrIndex
{
public:
    // A dash given together with an index of 0 or more is held but not stored: written with index
    // 2 and read back, the item has index 2 and the default dash.
    XLineDashItem(long index, const YPLXDash& dash) : GVNameOrIndex(1001, index), m_aDash(dash) {}
    XLineDashItem(const QString& name, const YPLXDash& dash) : GVNameOrIndex(1001, name), m_aDash(dash) {}
    // The pool is unused. The index -1 marks the dash as the item's own, so it goes into the
    // record.
    XLineDashItem(CGVItemPool*, const YPLXDash& dash) : GVNameOrIndex(1001, -1L), m_aDash(dash) {}
    explicit XLineDashItem(CGVItemPool* = nullptr) : GVNameOrIndex(1001, -1L), m_aDash(GVDefaultDash()) {}
    explicit XLineDashItem(QDataStream& stream);
    XLineDashItem(const XLineDashItem& other) = default;
    GV_ITEM_TYPE(XLineDashItem, GVNameOrIndex)

    const YPLXDash& GetValue() const { return m_aDash; }
    void SetValue(const YPLXDash& dash) { m_aDash = dash; }

    bool operator==(const GVPPoolItem& other) const override;
    int GetPresentation(GVPXItemPresentation kind, GVPMapUnit, GVPMapUnit, QString& text, const int*) const override;
    // Announces that the item holds lengths, which ScaleMetrics() converts by mul and div.
    int HasMetrics() const override { return 1; }
    int ScaleMetrics(long mul, long div) override;
    bool QueryValue(FANY& value, unsigned char member) const override;
    bool PutValue(const FANY& value, unsigned char member) override;
    using GVPPoolItem::PutValue;
    GVPPoolItem* Create(QDataStream& stream, unsigned short) const override { return new XLineDashItem(stream); }
    QDataStream& Store(QDataStream& stream, unsigned short version) const override;
    GVPPoolItem* Clone() const override { return new XLineDashItem(*this); }

    // Takes base pointers so that the value classes have this function with one and the same
    // signature.
    static bool CompareValueFunc(const GVNameOrIndex* a, const GVNameOrIndex* b);
    // Dashes are neither renamed nor copied: the result is this item, so the caller gains no
    // ownership, and the model may be null.
    const XLineDashItem* checkForUniqueItem(CGVDataModel*) const { return this; }

private:
    YPLXDash m_aDash;
};

// A hatch with a name or an index. Its record splits the colour into three 16-bit components,
// while XColorItem writes a colour as one 32-bit number.
class XFillHatchItem : public GVNameOrIndex
{
public:
    XFillHatchItem(long index, const YPLXHatch& hatch) : GVNameOrIndex(1021, index), m_aHatch(hatch) {}
    XFillHatchItem(const QString& name, const YPLXHatch& hatch) : GVNameOrIndex(1021, name), m_aHatch(hatch) {}
    XFillHatchItem(CGVItemPool*, const YPLXHatch& hatch) : GVNameOrIndex(1021, -1L), m_aHatch(hatch) {}
    explicit XFillHatchItem(CGVItemPool* = nullptr) : GVNameOrIndex(1021, -1L), m_aHatch(GVDefaultHatch()) {}
    explicit XFillHatchItem(QDataStream& stream);
    XFillHatchItem(const XFillHatchItem& other) = default;
    GV_ITEM_TYPE(XFillHatchItem, GVNameOrIndex)

    const YPLXHatch& GetValue() const { return m_aHatch; }
    void SetValue(const YPLXHatch& hatch) { m_aHatch = hatch; }

    bool operator==(const GVPPoolItem& other) const override;
    int GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&, const int*) const override
    {
        return 0;
    }
    int HasMetrics() const override { return 1; }
    int ScaleMetrics(long mul, long div) override;
    bool QueryValue(FANY& value, unsigned char member) const override;
    bool PutValue(const FANY& value, unsigned char member) override;
    using GVPPoolItem::PutValue;
    GVPPoolItem* Create(QDataStream& stream, unsigned short) const override { return new XFillHatchItem(stream); }
    QDataStream& Store(QDataStream& stream, unsigned short version) const override;
    GVPPoolItem* Clone() const override { return new XFillHatchItem(*this); }

    static bool CompareValueFunc(const GVNameOrIndex* a, const GVNameOrIndex* b);
    const XFillHatchItem* checkForUniqueItem(CGVDataModel*) const { return this; }

private:
    YPLXHatch m_aHatch;
};

// A gradient with a name or an index. Its record depends on the version, so Create() passes the
// version on, which the dash and hatch items do not need.
class XFillGradientItem : public GVNameOrIndex
{
public:
    XFillGradientItem(long index, const YPLXGradient& gradient) : GVNameOrIndex(1020, index), m_aGradient(gradient) {}
    XFillGradientItem(const QString& name, const YPLXGradient& gradient)
        : GVNameOrIndex(1020, name), m_aGradient(gradient) {}
    XFillGradientItem(CGVItemPool*, const YPLXGradient& gradient) : GVNameOrIndex(1020, -1L), m_aGradient(gradient) {}
    // Starts from black to black, whereas GVDefaultGradient() without an argument runs from black
    // to white.
    explicit XFillGradientItem(CGVItemPool* = nullptr)
        : GVNameOrIndex(1020, -1L), m_aGradient(GVDefaultGradient(0x000000)) {}
    XFillGradientItem(QDataStream& stream, unsigned short version);
    XFillGradientItem(const XFillGradientItem& other) = default;
    GV_ITEM_TYPE(XFillGradientItem, GVNameOrIndex)

    const YPLXGradient& GetValue() const { return m_aGradient; }
    void SetValue(const YPLXGradient& gradient) { m_aGradient = gradient; }

    bool operator==(const GVPPoolItem& other) const override;
    int GetPresentation(GVPXItemPresentation kind, GVPMapUnit, GVPMapUnit, QString& text, const int*) const override;
    // The argument is ignored. XFillFloatTransparenceItem inherits this 1, and its Create() reads
    // a record only for versions other than 0.
    unsigned short GetVersion(unsigned short) const override { return 1; }
    bool QueryValue(FANY& value, unsigned char member) const override;
    bool PutValue(const FANY& value, unsigned char member) override;
    using GVPPoolItem::PutValue;
    GVPPoolItem* Create(QDataStream& stream, unsigned short version) const override;
    QDataStream& Store(QDataStream& stream, unsigned short version) const override;
    GVPPoolItem* Clone() const override { return new XFillGradientItem(*this); }

    static bool CompareValueFunc(const GVNameOrIndex* a, const GVNameOrIndex* b);
    const XFillGradientItem* checkForUniqueItem(CGVDataModel*) const { return this; }

protected:
    // For derived classes that need their own which-id, since the public constructors fix 1020. An
    // index of 0 or more keeps the gradient out of the record.
    XFillGradientItem(unsigned short which, const QString& name, long index, const YPLXGradient& gradient);
    // Reads the part of the record behind the index, so m_nIndex must be set first; from 0 on
    // nothing is read and the gradient stays as it was.
    void ReadGradient(QDataStream& stream, unsigned short version);

    YPLXGradient m_aGradient;
};

// Gradient used as the fill's transparence when enabled.
class XFillFloatTransparenceItem : public XFillGradientItem
{
public:
    // Starts disabled, with a gradient from black to black.
    XFillFloatTransparenceItem();
    XFillFloatTransparenceItem(long index, const YPLXGradient& gradient, int enabled);
    XFillFloatTransparenceItem(const QString& name, const YPLXGradient& gradient, int enabled);
    XFillFloatTransparenceItem(CGVItemPool*, const YPLXGradient& gradient, int enabled);
    // Has no default argument, because a call without arguments would then be ambiguous with the
    // constructor that takes none.
    explicit XFillFloatTransparenceItem(CGVItemPool*);
    XFillFloatTransparenceItem(QDataStream& stream, unsigned short version);
    XFillFloatTransparenceItem(const XFillFloatTransparenceItem& other) = default;
    GV_ITEM_TYPE(XFillFloatTransparenceItem, XFillGradientItem)

    qint32 IsEnabled() const { return m_bEnabled; }
    // Sets the flag alone; the gradient is kept while disabled and is there again when the flag is
    // set back.
    void SetEnabled(qint32 enabled) { m_bEnabled = enabled; }

    bool operator==(const GVPPoolItem& other) const override;
    GVPPoolItem* Create(QDataStream& stream, unsigned short version) const override;
    QDataStream& Store(QDataStream& stream, unsigned short version) const override;
    GVPPoolItem* Clone() const override { return new XFillFloatTransparenceItem(*this); }

    static bool CompareValueFunc(const GVNameOrIndex* a, const GVNameOrIndex* b);
    const XFillFloatTransparenceItem* checkForUniqueItem(CGVDataModel*) const { return this; }

private:
    // Streamed as it stands, 4 bytes at the end of the record, so changing its type changes the
    // record.
    qint32 m_bEnabled;
};
