#pragma once

#include <QtCore/QString>

// A pair of texts: an item of a shape's right-button menu, or an entry of
// an assignment list (tag name, expression).
struct tagGV_STATE
{
    QString strName;
    QString strValue;
};
