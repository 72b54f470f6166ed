/*
 * Wraps single numbers, flags and enumeration values in classes derived from GVPPoolItem, so that
 * drawing attributes can be compared, cloned, streamed and described through one virtual
 * interface. For the unsigned, boolean and enumeration families a lower layer holds the field with
 * its comparison, storage and query methods; the layers above mainly fix the which-id, the type,
 * the default and the presentation. Create is called on an existing item, which serves as a
 * prototype, and builds a new one from a stream, while Clone copies the item itself. Macros
 * generate the classes that differ in little more than id, default or presentation result.
 */
#pragma once

#include "kernel/items/gvcntint32item.h"

// Attribute items holding one number, flag or enumeration value.

// Line styles 0 none, 1 solid, 2 dashed; fill styles 0 none, 1 solid,
// 2 gradient, 3 hatch, 4 drawn without a fill of its own; line joints 0-4.
enum YPLXLineStyle : quint16 {};
// No enumerators are declared, so values are made by a cast such as YPLXLineJoint(4). The fixed
// quint16 base makes any number from 0 to 65535 a valid value of the type and lets it pass to an
// unsigned short parameter without a cast.
enum YPLXLineJoint : quint16 {};
enum YPLXFillStyle : quint16 {};

// value x mul / div rounded half away from zero, exactly; 0 when it leaves
// the 64-bit range. A divisor of 0 leaves the product undivided.
long ScaleMetricValue(long value, long mul, long div);

// ---- signed 32 bits ----

class CGVXInt32Item : public CGVCntInt32Item
{
public:
    explicit CGVXInt32Item(unsigned short which = 0, qint32 value = 0) : CGVCntInt32Item(which, value) {}
    CGVXInt32Item(unsigned short which, QDataStream& stream) : CGVCntInt32Item(which, stream) {}
    GV_ITEM_TYPE(CGVXInt32Item, CGVCntInt32Item)
    int GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&, const int*) const override;
    GVPPoolItem* Create(QDataStream& stream, unsigned short version) const override;
    // The copy is a plain CGVXInt32Item whatever the class of the object. A subclass with virtual
    // behaviour of its own therefore overrides Clone, as GVXMetricItem and GVXAngleItem do, or its
    // copies would lose that behaviour.
    GVPPoolItem* Clone() const override { return new CGVXInt32Item(*this); }
};

// Widths: scaled with the model, result kept within int32.
class CGVXMetricItem : public CGVXInt32Item
{
public:
    // The width arrives unsigned but is held in the signed field of the base: 50 stays 50, while
    // 4294967295 becomes -1.
    explicit CGVXMetricItem(unsigned short which = 0, unsigned int value = 0)
        : CGVXInt32Item(which, qint32(value)) {}
    CGVXMetricItem(unsigned short which, QDataStream& stream) : CGVXInt32Item(which, stream) {}
    GV_ITEM_TYPE(CGVXMetricItem, CGVXInt32Item)
    int GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&, const int*) const override;
    // Belongs together with ScaleMetrics: this answer announces that the value is a length and
    // follows a change of scale.
    int HasMetrics() const override { return 1; }
    int ScaleMetrics(long mul, long div) override;
};

// Generates a complete width class for one which-id. Create passes only the stream, because the
// stream constructor supplies the id. Clone and Create are overridden so that copies and loaded
// items keep the type Cls together with its metric scaling. The cast in the first constructor
// keeps the low 32 bits of a long: -1 passes through 4294967295 and is stored as -1 again. The
// presentation result is 0 for every kind, replacing the one from CGVXMetricItem.
#define GV_METRIC_WIDTH_ITEM(Cls, Which)                                                          \
    class Cls : public CGVXMetricItem                                                             \
    {                                                                                             \
    public:                                                                                       \
        explicit Cls(long width) : CGVXMetricItem(Which, (unsigned int)width) {}                  \
        explicit Cls(QDataStream& stream) : CGVXMetricItem(Which, stream) {}                      \
        GV_ITEM_TYPE(Cls, CGVXMetricItem)                                                         \
        int GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&,               \
                            const int*) const override { return 0; }                              \
        GVPPoolItem* Create(QDataStream& stream, unsigned short) const override                   \
        {                                                                                         \
            return new Cls(stream);                                                               \
        }                                                                                         \
        GVPPoolItem* Clone() const override { return new Cls(*this); }                           \
    };

// These classes have no default value, unlike the 16-bit and boolean ones generated below, so the
// caller has to state a width.
GV_METRIC_WIDTH_ITEM(XLineWidthItem, 1002)
GV_METRIC_WIDTH_ITEM(XLineStartWidthItem, 1006)
GV_METRIC_WIDTH_ITEM(XLineEndWidthItem, 1007)

// Corner radius and transform references: 0 never scales, the result keeps
// its low 32 bits.
class GVXMetricItem : public CGVXInt32Item
{
public:
    // Derives from CGVXInt32Item and not from CGVXMetricItem, so a cast to CGVXMetricItem doesn't
    // find these items although both families scale.
    explicit GVXMetricItem(unsigned short which = 0, qint32 value = 0) : CGVXInt32Item(which, value) {}
    GV_ITEM_TYPE(GVXMetricItem, CGVXInt32Item)
    int GetPresentation(GVPXItemPresentation kind, GVPMapUnit, GVPMapUnit, QString&, const int*) const override
    {
        // Answers with the requested kind itself, converted to int, and leaves the text argument
        // as the caller passed it. A caller can't take a nonzero result here as a sign that text
        // was written.
        return kind;
    }
    int HasMetrics() const override { return 1; }
    // Differs from CGVXMetricItem in how a large result ends: a scaled value of 4294967301, which
    // is 2 to the power of 32 plus 5, is kept here as 5.
    int ScaleMetrics(long mul, long div) override;
    // Also serves the classes generated from this one by GV_FIXED_WHICH_ITEM. A clone of
    // GVXEckenradiusItem is a GVXMetricItem, so code that handles clones has to tell such items
    // apart by which-id and not by a cast to the generated class.
    GVPPoolItem* Clone() const override { return new GVXMetricItem(*this); }
};

// Classes that only fix a which-id and a default keep their base's token,
// clone and stream creation.
#define GV_FIXED_WHICH_ITEM(Cls, Base, Which, ValueType, Default)                                \
    class Cls : public Base                                                                       \
    {                                                                                             \
    public:                                                                                       \
        explicit Cls(ValueType value = Default) : Base(Which, value) {}                           \
    };

// The last argument is the value of a default-constructed item. Four of the five start at a
// nonzero length and take part in scaling; GVXTransformRef2XItem starts at 0 and stays there until
// it is given another value.
GV_FIXED_WHICH_ITEM(GVXEckenradiusItem, GVXMetricItem, 1097, qint32, 20)
GV_FIXED_WHICH_ITEM(GVXTransformRef1XItem, GVXMetricItem, 1210, qint32, 10)
GV_FIXED_WHICH_ITEM(GVXTransformRef1YItem, GVXMetricItem, 1211, qint32, 10)
GV_FIXED_WHICH_ITEM(GVXTransformRef2XItem, GVXMetricItem, 1212, qint32, 0)
GV_FIXED_WHICH_ITEM(GVXTransformRef2YItem, GVXMetricItem, 1213, qint32, 10)

// Angles in hundredths of a degree.
class GVXAngleItem : public CGVXInt32Item
{
public:
    // The angle is stored as given, without being brought into one turn: 36000 and 0 are different
    // values even though both point the same way. The end angle default below depends on that
    // difference.
    explicit GVXAngleItem(unsigned short which = 0, qint32 value = 0) : CGVXInt32Item(which, value) {}
    GVXAngleItem(unsigned short which, QDataStream& stream) : CGVXInt32Item(which, stream) {}
    // HasMetrics and ScaleMetrics are not overridden here, since an angle must stay the same when
    // lengths are rescaled.
    GV_ITEM_TYPE(GVXAngleItem, CGVXInt32Item)
    int GetPresentation(GVPXItemPresentation kind, GVPMapUnit, GVPMapUnit, QString&, const int*) const override
    {
        return kind;
    }
    GVPPoolItem* Create(QDataStream& stream, unsigned short) const override
    {
        // Takes the id from the prototype, so this one class can load both the start angle with id
        // 1173 and the end angle with id 1174.
        return new GVXAngleItem(m_nWhich, stream);
    }
    GVPPoolItem* Clone() const override { return new GVXAngleItem(*this); }
};

// The defaults span one whole turn: 0 to 36000 hundredths is 0 to 360 degrees. An end default of 0
// would describe an empty span instead.
GV_FIXED_WHICH_ITEM(GVXCircStartAngleItem, GVXAngleItem, 1173, qint32, 0)
GV_FIXED_WHICH_ITEM(GVXCircEndAngleItem, GVXAngleItem, 1174, qint32, 36000)

// ---- unsigned 16 bits ----

class CGVCntUInt16Item : public GVPPoolItem
{
public:
    // The which-id goes to the base and the number stays here, so the same number under two ids
    // makes two different attributes.
    explicit CGVCntUInt16Item(unsigned short which = 0, quint16 value = 0) : GVPPoolItem(which), m_nValue(value) {}
    CGVCntUInt16Item(unsigned short which, QDataStream& stream);
    CGVCntUInt16Item(const CGVCntUInt16Item& other) : GVPPoolItem(other), m_nValue(other.m_nValue) {}
    GV_ITEM_TYPE(CGVCntUInt16Item, GVPPoolItem)

    quint16 GetValue() const { return m_nValue; }
    // Stores the number without consulting GetMin or GetMax. A wider argument is cut to 16 bits
    // before it arrives, so 65536 would be stored as 0; check the range before the call.
    void SetValue(quint16 value) { m_nValue = value; }

    // Equality, PoolKey and Compare are settled at this level, which knows only the base and
    // m_nValue. A subclass that adds a field has to override them together, or two items that
    // differ only in the new field could be taken for the same one.
    bool operator==(const GVPPoolItem& other) const override;
    GVPPoolKey PoolKey(uint& hash) const override;
    int Compare(const GVPPoolItem& other) const override;
    int GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&, const int*) const override
    {
        // The result is 2 whatever kind is asked for, and the text isn't touched. Subclasses with
        // another answer override the method.
        return 2;
    }
    bool QueryValue(FANY& value, unsigned char member) const override;
    // Declaring this overload hides the other PutValue overloads of the base by name; the using
    // declaration that follows brings them back into view for callers holding this type.
    bool PutValue(const FANY& value, unsigned char member) override;
    using GVPPoolItem::PutValue;
    GVPPoolItem* Create(QDataStream& stream, unsigned short version) const override;
    QDataStream& Store(QDataStream& stream, unsigned short version) const override;
    GVPPoolItem* Clone() const override { return new CGVCntUInt16Item(*this); }

    // GetMin and GetMax are virtual so that a subclass can report a narrower range. The defaults
    // span the whole field, 0 to 65535, and are returned as quint32, wider than the field itself.
    virtual quint32 GetMin() const { return 0; }
    virtual quint32 GetMax() const { return 0xFFFF; }
    virtual int GetUnit() const { return 0; }

protected:
    quint16 m_nValue;
};

// Adds no data, so equality, storage and limits come from the class above; only the type and the
// class built by Create and Clone change.
class CGVXUInt16Item : public CGVCntUInt16Item
{
public:
    explicit CGVXUInt16Item(unsigned short which = 0, quint16 value = 0) : CGVCntUInt16Item(which, value) {}
    CGVXUInt16Item(unsigned short which, QDataStream& stream) : CGVCntUInt16Item(which, stream) {}
    GV_ITEM_TYPE(CGVXUInt16Item, CGVCntUInt16Item)
    GVPPoolItem* Create(QDataStream& stream, unsigned short) const override
    {
        // The version is ignored: records of every version are read the same way. The id comes
        // from the prototype on which Create is called.
        return new CGVXUInt16Item(m_nWhich, stream);
    }
    GVPPoolItem* Clone() const override { return new CGVXUInt16Item(*this); }
};

// Shares storage with the plain 16-bit item and inherits its reported limits of 0 to 65535, not 0
// to 100. What it changes is the type and the presentation result.
class GVXPercentItem : public CGVXUInt16Item
{
public:
    explicit GVXPercentItem(unsigned short which = 0, quint16 value = 0) : CGVXUInt16Item(which, value) {}
    GVXPercentItem(unsigned short which, QDataStream& stream) : CGVXUInt16Item(which, stream) {}
    GV_ITEM_TYPE(GVXPercentItem, CGVXUInt16Item)
    int GetPresentation(GVPXItemPresentation kind, GVPMapUnit, GVPMapUnit, QString&, const int*) const override
    {
        return kind;
    }
    GVPPoolItem* Create(QDataStream& stream, unsigned short) const override
    {
        return new GVXPercentItem(m_nWhich, stream);
    }
    GVPPoolItem* Clone() const override { return new GVXPercentItem(*this); }
};

// PresentationExpr is pasted into the body of GetPresentation and may therefore use its parameter
// kind. An expression with a comma needs parentheses of its own, or the preprocessor would count
// it as two macro arguments. The id is fixed in both constructors, which is why Create needs only
// the stream.
#define GV_UINT16_ITEM(Cls, Which, PresentationExpr)                                              \
    class Cls : public CGVXUInt16Item                                                             \
    {                                                                                             \
    public:                                                                                       \
        explicit Cls(unsigned short value = 0) : CGVXUInt16Item(Which, value) {}                  \
        explicit Cls(QDataStream& stream) : CGVXUInt16Item(Which, stream) {}                      \
        GV_ITEM_TYPE(Cls, CGVXUInt16Item)                                                         \
        int GetPresentation(GVPXItemPresentation kind, GVPMapUnit, GVPMapUnit, QString&,          \
                            const int*) const override                                            \
        {                                                                                         \
            return PresentationExpr;                                                              \
        }                                                                                         \
        GVPPoolItem* Create(QDataStream& stream, unsigned short) const override                   \
        {                                                                                         \
            return new Cls(stream);                                                               \
        }                                                                                         \
        GVPPoolItem* Clone() const override { return new Cls(*this); }                           \
    };

// The expression ((void)kind, 0) marks the parameter as used, which avoids a compiler warning, and
// then yields 0. The gradient step count instead passes kinds 2 and 3 through and turns the others
// into 0: kind 3 gives 3, kind 1 gives 0.
GV_UINT16_ITEM(XLineTransparenceItem, 1010, ((void)kind, 0))
GV_UINT16_ITEM(XFillTransparenceItem, 1023, ((void)kind, 0))
GV_UINT16_ITEM(XGradientStepCountItem, 1024, (kind == 2 || kind == 3) ? int(kind) : 0)

GV_FIXED_WHICH_ITEM(CGVLayerIdItem, CGVXUInt16Item, 1183, quint16, 0)

// ---- unsigned 32 bits ----

class CGVCntUInt32Item : public GVPPoolItem
{
public:
    // The 32-bit family repeats the 16-bit interface without sharing a class below GVPPoolItem. A
    // cast to CGVCntUInt16Item fails on these items, and a change to one family has to be made in
    // the other as well.
    explicit CGVCntUInt32Item(unsigned short which = 0, quint32 value = 0) : GVPPoolItem(which), m_nValue(value) {}
    CGVCntUInt32Item(unsigned short which, QDataStream& stream);
    CGVCntUInt32Item(const CGVCntUInt32Item& other) : GVPPoolItem(other), m_nValue(other.m_nValue) {}
    GV_ITEM_TYPE(CGVCntUInt32Item, GVPPoolItem)

    quint32 GetValue() const { return m_nValue; }
    void SetValue(quint32 value) { m_nValue = value; }

    // As in the 16-bit family, these three methods see only the base and m_nValue, so a subclass
    // with further data needs its own versions of them.
    bool operator==(const GVPPoolItem& other) const override;
    GVPPoolKey PoolKey(uint& hash) const override;
    int Compare(const GVPPoolItem& other) const override;
    int GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&, const int*) const override
    {
        return 2;
    }
    bool QueryValue(FANY& value, unsigned char member) const override;
    bool PutValue(const FANY& value, unsigned char member) override;
    using GVPPoolItem::PutValue;
    GVPPoolItem* Create(QDataStream& stream, unsigned short version) const override;
    QDataStream& Store(QDataStream& stream, unsigned short version) const override;
    GVPPoolItem* Clone() const override { return new CGVCntUInt32Item(*this); }

    virtual quint32 GetMin() const { return 0; }
    // The largest quint32, so the reported range excludes no storable value. Code that converts it
    // to a signed int would get -1.
    virtual quint32 GetMax() const { return 0xFFFFFFFFu; }
    virtual int GetUnit() const { return 0; }

protected:
    quint32 m_nValue;
};

class CGVXUInt32Item : public CGVCntUInt32Item
{
public:
    explicit CGVXUInt32Item(unsigned short which = 0, quint32 value = 0) : CGVCntUInt32Item(which, value) {}
    CGVXUInt32Item(unsigned short which, QDataStream& stream) : CGVCntUInt32Item(which, stream) {}
    GV_ITEM_TYPE(CGVXUInt32Item, CGVCntUInt32Item)
    GVPPoolItem* Create(QDataStream& stream, unsigned short) const override
    {
        // Reads without regard to the version and gives the new item the id of the prototype.
        return new CGVXUInt32Item(m_nWhich, stream);
    }
    GVPPoolItem* Clone() const override { return new CGVXUInt32Item(*this); }
};

// ---- boolean (int32 flag; 1 and 2 are different values) ----

class GVXCntBoolItem : public GVPPoolItem
{
public:
    // The flag is kept as the full number it was given and not reduced to 0 or 1.
    explicit GVXCntBoolItem(unsigned short which = 0, qint32 value = 0) : GVPPoolItem(which), m_bValue(value) {}
    GVXCntBoolItem(unsigned short which, QDataStream& stream);
    GVXCntBoolItem(const GVXCntBoolItem& other) : GVPPoolItem(other), m_bValue(other.m_bValue) {}
    GV_ITEM_TYPE(GVXCntBoolItem, GVPPoolItem)

    qint32 GetValue() const { return m_bValue; }
    void SetValue(qint32 value) { m_bValue = value; }

    bool operator==(const GVPPoolItem& other) const override;
    GVPPoolKey PoolKey(uint& hash) const override;
    int Compare(const GVPPoolItem& other) const override;
    int GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString& text, const int*) const override;
    bool QueryValue(FANY& value, unsigned char member) const override;
    bool PutValue(const FANY& value, unsigned char member) override;
    using GVPPoolItem::PutValue;
    GVPPoolItem* Create(QDataStream& stream, unsigned short version) const override;
    QDataStream& Store(QDataStream& stream, unsigned short version) const override;
    GVPPoolItem* Clone() const override { return new GVXCntBoolItem(*this); }

    // Counts the two states of a flag, not the numbers the field can hold; an item with value 2
    // still reports two.
    virtual int GetValueCount() const { return 2; }
    virtual QString GetValueTextByVal(int value) const;

protected:
    qint32 m_bValue;
};

// A level without data of its own that changes the type and the class built by Create and Clone.
// The items generated by GV_BOOL_ITEM derive from it.
class CGVXBoolItem : public GVXCntBoolItem
{
public:
    explicit CGVXBoolItem(unsigned short which = 0, qint32 value = 0) : GVXCntBoolItem(which, value) {}
    CGVXBoolItem(unsigned short which, QDataStream& stream) : GVXCntBoolItem(which, stream) {}
    GV_ITEM_TYPE(CGVXBoolItem, GVXCntBoolItem)
    GVPPoolItem* Create(QDataStream& stream, unsigned short) const override
    {
        return new CGVXBoolItem(m_nWhich, stream);
    }
    GVPPoolItem* Clone() const override { return new CGVXBoolItem(*this); }
};

// Generates a flag class with a fixed id and an initial value of 0. GetPresentation is overridden
// to return 0 for every kind without touching the text, in place of the version in GVXCntBoolItem.
// Clone and Create build Cls itself, so a cast to the generated class works on copies too.
#define GV_BOOL_ITEM(Cls, Which)                                                                  \
    class Cls : public CGVXBoolItem                                                               \
    {                                                                                             \
    public:                                                                                       \
        explicit Cls(int value = 0) : CGVXBoolItem(Which, value) {}                               \
        explicit Cls(QDataStream& stream) : CGVXBoolItem(Which, stream) {}                        \
        GV_ITEM_TYPE(Cls, CGVXBoolItem)                                                           \
        int GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&,               \
                            const int*) const override { return 0; }                              \
        GVPPoolItem* Create(QDataStream& stream, unsigned short) const override                   \
        {                                                                                         \
            return new Cls(stream);                                                               \
        }                                                                                         \
        GVPPoolItem* Clone() const override { return new Cls(*this); }                           \
    };

GV_BOOL_ITEM(XLineStartCenterItem, 1008)
GV_BOOL_ITEM(XLineEndCenterItem, 1009)
GV_BOOL_ITEM(XFillBackgroundItem, 1043)

// ---- enumerations ----

class GVPEnumItemInterface : public GVPPoolItem
{
public:
    // There is no default id, and no value is held at this level: code using this interface
    // reaches the number through GetEnumValue and SetEnumValue, wherever a subclass keeps it.
    explicit GVPEnumItemInterface(unsigned short which) : GVPPoolItem(which) {}
    GVPEnumItemInterface(const GVPEnumItemInterface& other) : GVPPoolItem(other) {}
    GV_ITEM_TYPE(GVPEnumItemInterface, GVPPoolItem)

    bool operator==(const GVPPoolItem& other) const override;
    GVPPoolKey PoolKey(uint& hash) const override;
    int GetPresentation(GVPXItemPresentation, GVPMapUnit, GVPMapUnit, QString&, const int*) const override
    {
        return 2;
    }
    bool QueryValue(FANY& value, unsigned char member) const override;
    bool PutValue(const FANY& value, unsigned char member) override;
    using GVPPoolItem::PutValue;

    // Positions run from 0 to one less than this count. Being pure, it makes each concrete
    // enumeration state its own size.
    virtual unsigned short GetValueCount() const = 0;
    virtual QString GetValueTextByPos(unsigned short pos) const;
    // Position and value are the same number by default: position 2 holds value 2. A subclass
    // whose values have gaps or another order overrides this and must keep GetPosByValue as its
    // inverse.
    virtual unsigned short GetValueByPos(unsigned short pos) const { return pos; }
    // 65535 when no position holds the value.
    virtual unsigned short GetPosByValue(unsigned short value) const;
    virtual bool IsEnabled(unsigned short) const { return true; }
    virtual unsigned short GetEnumValue() const = 0;
    virtual void SetEnumValue(unsigned short value) = 0;
    // The three boolean methods form a set. By default there is no boolean view, reading gives
    // false and setting does nothing, so a subclass that offers one overrides all three.
    virtual bool HasBoolValue() const { return false; }
    virtual bool GetBoolValue() const { return false; }
    virtual void SetBoolValue(int) {}
};

class CntEnumItem : public GVPEnumItemInterface
{
public:
    // Supplies the field behind the interface but leaves GetValueCount pure, so no object of this
    // class itself can be created.
    explicit CntEnumItem(unsigned short which, unsigned short value = 0)
        : GVPEnumItemInterface(which), m_nValue(value) {}
    CntEnumItem(unsigned short which, QDataStream& stream);
    CntEnumItem(const CntEnumItem& other) : GVPEnumItemInterface(other), m_nValue(other.m_nValue) {}
    GV_ITEM_TYPE(CntEnumItem, GVPEnumItemInterface)

    quint16 GetValue() const { return m_nValue; }
    unsigned short GetEnumValue() const override { return m_nValue; }
    // Stores the number as given, without comparing it with GetValueCount. A caller that needs a
    // listed value checks that first.
    void SetEnumValue(unsigned short value) override { m_nValue = value; }
    QDataStream& Store(QDataStream& stream, unsigned short version) const override;

protected:
    quint16 m_nValue;
};

// Still abstract, for the same missing GetValueCount. It is the direct parent that
// GV_ENUM_ITEM_BODY names in its type declaration.
class GVPEnumItem : public CntEnumItem
{
public:
    explicit GVPEnumItem(unsigned short which, unsigned short value = 0) : CntEnumItem(which, value) {}
    GVPEnumItem(unsigned short which, QDataStream& stream) : CntEnumItem(which, stream) {}
    GV_ITEM_TYPE(GVPEnumItem, CntEnumItem)
};

// Supplies the members shared by the enumeration items and is used inside a class body, unlike the
// macros above that generate whole classes. Cls has to derive directly from GVPEnumItem.
// Constructors and Create stay outside, since they need the which-id and, for line joints, the
// version.
#define GV_ENUM_ITEM_BODY(Cls, Count, PresentationExpr)                                           \
    GV_ITEM_TYPE(Cls, GVPEnumItem)                                                                \
    unsigned short GetValueCount() const override { return Count; }                               \
    int GetPresentation(GVPXItemPresentation kind, GVPMapUnit, GVPMapUnit, QString&,              \
                        const int*) const override                                                \
    {                                                                                             \
        return PresentationExpr;                                                                  \
    }                                                                                             \
    bool QueryValue(FANY& value, unsigned char member) const override                             \
    {                                                                                             \
        return GVPEnumItemInterface::QueryValue(value, member);                                   \
    }                                                                                             \
    GVPPoolItem* Clone() const override { return new Cls(*this); }

class XLineStyleItem : public GVPEnumItem
{
public:
    // The default 1 is a solid line, so a line is visible unless a style says otherwise. A plain
    // integer doesn't convert to the enumeration: callers write YPLXLineStyle(2) for dashed.
    explicit XLineStyleItem(YPLXLineStyle style = YPLXLineStyle(1)) : GVPEnumItem(1000, style) {}
    explicit XLineStyleItem(QDataStream& stream) : GVPEnumItem(1000, stream) {}
    // The count 3 covers values 0 to 2 and has to grow with the list of styles.
    GV_ENUM_ITEM_BODY(XLineStyleItem, 3, ((void)kind, 0))
    GVPPoolItem* Create(QDataStream& stream, unsigned short) const override { return new XLineStyleItem(stream); }
};

// Records of version 0 carry no joint: they read as 4.
class XLineJointItem : public GVPEnumItem
{
public:
    // The default is the same joint that version 0 records read as, so a new item equals one
    // loaded from such a record.
    explicit XLineJointItem(YPLXLineJoint joint = YPLXLineJoint(4)) : GVPEnumItem(1011, joint) {}
    explicit XLineJointItem(QDataStream& stream) : GVPEnumItem(1011, stream) {}
    GV_ENUM_ITEM_BODY(XLineJointItem, 5, ((void)kind, 0))
    unsigned short GetVersion(unsigned short) const override { return 1; }
    // Goes together with GetVersion returning 1. The version has to be looked at before anything
    // is read: a version 0 record holds no joint, and reading one would consume bytes belonging to
    // whatever follows in the stream.
    GVPPoolItem* Create(QDataStream& stream, unsigned short version) const override;
};

class XFillStyleItem : public GVPEnumItem
{
public:
    // The default 1 is a solid fill; an unfilled shape needs an explicit YPLXFillStyle(0).
    explicit XFillStyleItem(YPLXFillStyle style = YPLXFillStyle(1)) : GVPEnumItem(1018, style) {}
    explicit XFillStyleItem(QDataStream& stream) : GVPEnumItem(1018, stream) {}
    // Five values, 0 to 4, so the style drawn without a fill of its own is counted as well.
    GV_ENUM_ITEM_BODY(XFillStyleItem, 5, ((void)kind, 0))
    GVPPoolItem* Create(QDataStream& stream, unsigned short) const override { return new XFillStyleItem(stream); }
};

// 0 full circle, 1 sector, 2 circle cut, 3 arc.
class GVXCircKindItem : public GVPEnumItem
{
public:
    explicit GVXCircKindItem(unsigned short kind = 0) : GVPEnumItem(1172, kind) {}
    explicit GVXCircKindItem(QDataStream& stream) : GVPEnumItem(1172, stream) {}
    // The word kind in the last argument is the presentation parameter of GetPresentation, not the
    // circle kind passed to the constructor. The count 4 covers values 0 to 3.
    GV_ENUM_ITEM_BODY(GVXCircKindItem, 4, int(kind))
    GVPPoolItem* Create(QDataStream& stream, unsigned short) const override { return new GVXCircKindItem(stream); }
};
