#pragma once

#include <QtCore/qglobal.h>

// A rectangle of table cells, column edges then row edges.
class IGVPCellRange
{
public:
    virtual ~IGVPCellRange() = default;
    virtual qint32 getLeft() const = 0;
    virtual qint32 getTop() const = 0;
    virtual qint32 getRight() const = 0;
    virtual qint32 getBottom() const = 0;
};
