#pragma once

#include "kernel/geometry/gvprect.h"

class CGVDrawShape;
class CGVPage;
class GVPObjList;

// Run-time type token of the hint family: the address of the class's CreateType.
typedef void* (*GVPHintType)();

// Base of all hints a broadcaster sends.
class CGVBaseHint
{
public:
    CGVBaseHint() = default;
    virtual ~CGVBaseHint();

    static void* CreateType();
    static bool IsOf(GVPHintType type);
    virtual GVPHintType Type() const;
    virtual bool IsA(GVPHintType type) const;
    virtual int GetKind() const { return 0; }
};

// A hint that carries an id; 1 means the sender is dying. It has no type
// token of its own: receivers see a base hint and read the id.
class CGVSimpleHint : public CGVBaseHint
{
public:
    explicit CGVSimpleHint(unsigned long id) : m_nId(id) {}

    unsigned long GetId() const { return m_nId; }

private:
    unsigned long m_nId;
};

// The model's hint. Kinds: 1 layer changed, 2 layer order, 3 layer set
// changed, 4 layer set order, 5 page changed, 6 page order, 7 shape changed
// (no shape: refresh the selection marks), 8 shape inserted, 9 removed,
// 10 model dying, 11 list emptied, 12 reference device, 13 default tabulator,
// 14 default font height, 18 show the page of a shape, 19 list about to be
// emptied.
class CGVHint : public CGVBaseHint
{
public:
    explicit CGVHint(int kind = 0);
    // Kind 7 for the shape, with its page, list and bound rectangle.
    explicit CGVHint(const CGVDrawShape& shape);
    CGVHint(const CGVDrawShape& shape, const GVPRect& rect);

    static void* CreateType();
    static bool IsOf(GVPHintType type);
    GVPHintType Type() const override;
    bool IsA(GVPHintType type) const override;
    int GetKind() const override { return m_nKind; }

    GVPRect m_rcRect;
    const CGVPage* m_pPage = nullptr;
    const CGVDrawShape* m_pShape = nullptr;
    const GVPObjList* m_pObjList = nullptr;
    qint32 m_bNeedRepaint = 0;
    int m_nKind;
};
