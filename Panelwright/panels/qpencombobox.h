/*
 * Fits the shared picker to line widths by supplying its own sample painter and entry class; the
 * width calls pass straight to the base combo, which holds the list and the current value.
 */
#pragma once

#include "Panelwright/panels/penpickerbase.h"

// Line-width picker: entries show the width as a black line.
class QPenCssEditor : public PenSampleLabel
{
    Q_OBJECT
public:
    explicit QPenCssEditor(QWidget *parent = nullptr) : PenSampleLabel(parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};

class QPenWidget : public PenEntryWidget
{
    Q_OBJECT
public:
    explicit QPenWidget(QWidget *parent = nullptr) : PenEntryWidget(new QPenCssEditor, parent) {}
};

class QPenCombobox : public PenPickerCombo
{
    Q_OBJECT
public:
    explicit QPenCombobox(QWidget *parent = nullptr);
    void SetWidthList(const QList<int> &widths) { SetValueList(widths); }
    QList<int> GetWidthList() const { return ValueList(); }
    void SetPenWidth(int width) { SetValue(width); }
    int GetPenWidth() const { return Value(); }

protected:
    // Build reaches this override only from this class's constructor onward, not from the base's.
    PenEntryWidget *CreateEntry(QWidget *parent) const override { return new QPenWidget(parent); }
};
