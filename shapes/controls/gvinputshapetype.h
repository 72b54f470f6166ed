#pragma once

#include <QtGlobal>

// The type members every input shape class repeats: its own type key
// (the address of its CreateType) and the type test through its parent.
#define GV_INPUT_SHAPE_TYPE(Class, Parent)                                                                   \
    CGVDrawShape* Class::CreateType() { return new Class; }                                                  \
    bool Class::IsOf(GVPShapeType type) { return type == &Class::CreateType || Parent::IsOf(type); }        \
    GVPShapeType Class::Type() const { return &Class::CreateType; }                                          \
    bool Class::IsA(GVPShapeType type) const { return IsOf(type); }

#define GV_INPUT_SHAPE_TYPE_DECL()                                                                           \
    static CGVDrawShape* CreateType();                                                                       \
    static bool IsOf(GVPShapeType type);                                                                     \
    GVPShapeType Type() const override;                                                                      \
    bool IsA(GVPShapeType type) const override;

// The transform capabilities of the widget shapes: free resizing only while
// unrotated by a right angle, proportional resizing, no transparency, shear
// or corner radius.
inline void GVTakeWidgetObjInfo(quint8 (&info)[3], qint64 rotation, bool reserved, bool lineGeometry)
{
    auto put = [&info](int byte, int bit, bool on) {
        info[byte] = quint8(on ? info[byte] | (1u << bit) : info[byte] & ~(1u << bit));
    };
    put(0, 2, rotation % 9000 == 0);
    put(0, 3, true);
    info[1] &= quint8((1u << 5) | (1u << 6));
    put(1, 0, !reserved);
    put(2, 2, false);
    put(2, 3, false);
    put(2, 1, (info[2] & 1u) || lineGeometry);
}
