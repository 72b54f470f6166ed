/*
 * Fits the shared picker to line styles: the combo creates entries that each own a style sample,
 * while the style calls pass through to the base combo's value list and current value.
 */
#pragma once

#include "Panelwright/panels/penpickerbase.h"

// Line-style picker: entries show styles 1-6 as a line, 0 as nothing.
class QPenStyleEditor : public PenSampleLabel
{
    Q_OBJECT
public:
    explicit QPenStyleEditor(QWidget *parent = nullptr) : PenSampleLabel(parent) {}

protected:
    void paintEvent(QPaintEvent *event) override;
};

class QPenStyleWidget : public PenEntryWidget
{
    Q_OBJECT
public:
    explicit QPenStyleWidget(QWidget *parent = nullptr) : PenEntryWidget(new QPenStyleEditor, parent) {}
};

class QPenStyleCombox : public PenPickerCombo
{
    Q_OBJECT
public:
    explicit QPenStyleCombox(QWidget *parent = nullptr);
    void SetStyleList(const QList<int> &styles) { SetValueList(styles); }
    QList<int> GetStyleList() const { return ValueList(); }
    void SetPenStyle(int style) { SetValue(style); }
    int GetPenStyle() const { return Value(); }

protected:
    // Used for the display as well as for each listed entry, so both paint a style alike.
    PenEntryWidget *CreateEntry(QWidget *parent) const override { return new QPenStyleWidget(parent); }
};
