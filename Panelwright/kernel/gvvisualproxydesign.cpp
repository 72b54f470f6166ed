// The designer's question to the shape factory while a path shape is being
// drawn: is its creation outline a closed polygon?
#include "kernel/items/gvvisualproxy.h"

int CGVVisualProxy::IsClosedPolyType(unsigned short identifier)
{
    return IsPolygonType(identifier) || identifier == 11 || identifier == 13;
}
