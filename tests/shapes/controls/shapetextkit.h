#pragma once

#include "kernel/items/fany.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QString>

// A text property of a shape set as the properties table sets it: the
// shape's own property when it has one of that id, else a user property.
inline void setText(CGVDrawShape& shape, int id, const QString& s)
{
    FANY v;
    v.nKind = 1;
    v.strVal = s;
    if (!shape.PutPropValue(id, v))
        shape.AddNewPropertyPtr(new CGVUserProperties(quint16(id), v));
}
