#pragma once

#include "tests/kernel/view/designerhostdouble.h"

#include <QtGui/QColor>

class CGVDrawShape;

// The designer's shell as marking reaches it: the shape handed to the
// property editor, the count for the edit commands and the format
// toolbar's picker values.
class DesignerMarkHost : public DesignerHostDouble
{
public:
    void SetCurrentShape(CGVDrawShape* shape) override
    {
        DesignerHostDouble::SetCurrentShape(shape);
        current = shape;
        ++currentCalls;
    }
    void UpdateEditActions(int count) override
    {
        DesignerHostDouble::UpdateEditActions(count);
        editCount = count;
    }
    void SetPenWidth(int width) override { penWidth = width; }
    void SetColorNoSignal(PickerColor which, const QColor& colour) override { colours[which] = colour; }
    void SetPenStyle(int style) override { penStyle = style; }
    void SetArrowStyle(int index) override { arrowStyle = index; }

    CGVDrawShape* current = nullptr;
    int currentCalls = 0;
    int editCount = -1;
    int penWidth = -1;
    QColor colours[4];
    int penStyle = -1;
    int arrowStyle = -1;
};
