#pragma once

#include "Vantor/script/hmishapecomphost.h"

#include <QHash>
#include <QList>

// A page's handle registry for hosts tested without a page: the shapes the
// test calls live, and those a script took out of a group.
class TestShapeHandles : public CHMIShapeHandles
{
public:
    QList<CGVDrawShape *> live;
    QList<CGVDrawShape *> loose;
    QHash<qlonglong, CGVDrawShape *> map;
    qlonglong next = 1;

    qlonglong ShapeHandle(CGVDrawShape *shape) override
    {
        if (!shape)
            return 0;
        for (auto it = map.constBegin(); it != map.constEnd(); ++it)
            if (it.value() == shape)
                return it.key();
        map.insert(next, shape);
        return next++;
    }
    CGVDrawShape *HandleShape(qlonglong handle) const override
    {
        CGVDrawShape *shape = map.value(handle, nullptr);
        return live.contains(shape) || loose.contains(shape) ? shape : nullptr;
    }
    void KeepLooseShape(CGVDrawShape *shape) override { loose.append(shape); }
    void ReleaseLooseShape(CGVDrawShape *shape) override { loose.removeAll(shape); }
};
