#pragma once

class QColor;

// The window a fill picker or colour board hands its choice to: the
// designer's main window, which applies it to the marked shapes. The kind
// is the number the picker carries.
class PickerOwner
{
public:
    virtual ~PickerOwner() {}
    virtual void OnColorComboChanged(int kind, const QColor &colour) = 0;
    virtual void OnFillStyleChanged(int kind, int style) = 0;
    virtual void OnFillImageChanged(int kind, int index) = 0;
};
