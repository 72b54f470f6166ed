#pragma once

class CGVDrawShape;
class GVPRect;

// Kinds of shape change; enclosing groups hear kind + 7 (above 6: 9).
enum GVPUserCallType {
    GVP_USERCALL_MOVEONLY = 0,
    GVP_USERCALL_RESIZE = 1,
    GVP_USERCALL_CHGATTR = 2,
    GVP_USERCALL_DELETE = 3,
    GVP_USERCALL_COPY = 4,
    GVP_USERCALL_INSERTED = 5,
    GVP_USERCALL_REMOVED = 6,
    GVP_USERCALL_CHILD_MOVEONLY = 7,
    GVP_USERCALL_CHILD_RESIZE = 8,
    GVP_USERCALL_CHILD_CHGATTR = 9,
    GVP_USERCALL_CHILD_DELETE = 10,
    GVP_USERCALL_CHILD_COPY = 11,
    GVP_USERCALL_CHILD_INSERTED = 12,
    GVP_USERCALL_CHILD_REMOVED = 13
};

// Told of every change of a shape, with the old bound rectangle.
class GVPObjUserCall;
typedef GVPObjUserCall* (*GVPUserCallToken)();

class GVPObjUserCall
{
public:
    virtual ~GVPObjUserCall();

    static GVPObjUserCall* CreateType();
    static bool IsOf(GVPUserCallToken type);
    virtual GVPUserCallToken Type() const;
    virtual bool IsA(GVPUserCallToken type) const;
    virtual void Changed(const CGVDrawShape& shape, GVPUserCallType kind, const GVPRect& oldBound);
};
