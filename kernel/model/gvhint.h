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

// A hint that carries an id; 1 means the sender is dying.
class CGVSimpleHint : public CGVBaseHint
{
public:
    explicit CGVSimpleHint(unsigned long id) : m_nId(id) {}

    static void* CreateType();
    static bool IsOf(GVPHintType type);
    GVPHintType Type() const override;
    bool IsA(GVPHintType type) const override;
    unsigned long GetId() const { return m_nId; }

private:
    unsigned long m_nId;
};

// Change of a page, list or shape. Kinds: 6 page inserted or removed,
// 7 object changed, 8 inserted, 9 removed, 18 show the page of a shape.
class CGVHint : public CGVBaseHint
{
public:
    explicit CGVHint(int kind);
    // Kind 7 for the shape, with its page, list and bound rectangle.
    explicit CGVHint(const CGVDrawShape& shape);
    CGVHint(const CGVDrawShape& shape, const GVPRect& rect);

    static void* CreateType();
    static bool IsOf(GVPHintType type);
    GVPHintType Type() const override;
    bool IsA(GVPHintType type) const override;
    int GetKind() const override { return m_nKind; }

    int m_nKind;
    GVPRect m_rcRect;
    const CGVPage* m_pPage = nullptr;
    const GVPObjList* m_pObjList = nullptr;
    const CGVDrawShape* m_pShape = nullptr;
    qint32 m_bNeedRepaint = 1;
};
