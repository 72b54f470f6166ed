#pragma once

#include "Panelwright/panels/penpickerbase.h"

#include <QtCore/QPoint>

#include <array>

// Arrow-style picker: entries show a shaft with open, notched or triangle
// heads at either end (codes 0-9); 10 and above show nothing.
class QArrowStyleEditor : public PenSampleLabel
{
    Q_OBJECT
public:
    explicit QArrowStyleEditor(QWidget *parent = nullptr) : PenSampleLabel(parent) {}

    // Tip, barb, notch, barb of a head with its tip at tip and its shaft
    // toward from; half width 5, length 8, as the shapes draw their heads.
    static std::array<QPoint, 4> CalcArrowPoints(QPoint tip, QPoint from);

protected:
    void paintEvent(QPaintEvent *event) override;
};

class QArrowStyleWidget : public PenEntryWidget
{
    Q_OBJECT
public:
    explicit QArrowStyleWidget(QWidget *parent = nullptr) : PenEntryWidget(new QArrowStyleEditor, parent) {}
};

class QArrowStyleCombox : public PenPickerCombo
{
    Q_OBJECT
public:
    explicit QArrowStyleCombox(QWidget *parent = nullptr);
    void SetStyleList(const QList<int> &styles) { SetValueList(styles); }
    QList<int> GetStyleList() const { return ValueList(); }
    void SetArrowStyle(int style) { SetValue(style); }
    int GetArrowStyle() const { return Value(); }

protected:
    PenEntryWidget *CreateEntry(QWidget *parent) const override { return new QArrowStyleWidget(parent); }
};
