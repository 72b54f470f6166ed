#pragma once

#include "shapes/hmi/gvhmiwidget.h"

#include <QtCore/QPair>
#include <QtCore/QRectF>
#include <QtCore/QVector>
#include <QtGui/QColor>

class QPainter;

class CHMINavButtonShapeGeoData : public CGVRectShapeGeoData
{
};

// Navigation bar: one item per line of property 1100; the value selects an
// item and a click on an item writes its index to the shape's tag.
class CHMINavButtonShape : public CGVHmiWidget<CGVRectShape, CHMINavButtonShape, CHMINavButtonShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 178;
    static constexpr const char* kBaseName = "simpplegauge";

    CHMINavButtonShape();
    ~CHMINavButtonShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;

    // Horizontal layout (1329), hit box right (1330), both false, and the
    // style (1114), 0.
    void DoAddCustProp() override;
    void DoDraw(FXPainter& painter) const override;
    // The style choice: the name as state, the index as style.
    void DoSubMenuChange(const int& index, const QString& text) override;
    // Selects the item under the point by its stored rectangle and writes
    // its index; a disabled bar takes no click.
    void OnLButtonUp(unsigned flags, CPoint point) override;

    int GetCheckStyle() const;
    void SetCheckStyle(int style);
    int IsHorzShow() const;
    void SetHorzShow(int on);
    int IsHitBoxRight() const;
    void SetHitBoxRight(int on);
    static int initStep(int n);

    // Rebuilds the items from property 1100, one per non-empty line.
    void InitItems() const;
    void drawBg(QPainter* painter) const;
    void drawText(QPainter* painter) const;
    void drawBar(QPainter* painter) const;

    mutable QColor m_crBgTop;
    mutable QColor m_crBgBottom;
    mutable QColor m_crBarTop;
    mutable QColor m_crBarBottom;
    mutable QColor m_crText;
    mutable QColor m_crSelectedText;
    mutable QColor m_crHitOutline;
    mutable QColor m_crHitFill;
    mutable QString m_strItems;
    // -1, or any index outside the items, selects none.
    mutable qint32 m_nSelected = -1;
    qint32 m_nBgRadius = 0;
    qint32 m_nBarRadius = 0;
    qint32 m_nSpacing = 20;
    qint32 m_nBarLineWidth = 3;
    mutable QColor m_crBarMarker;
    mutable bool m_bHorizontal = true;
    // Each item's text and its rectangle at the last paint, relative to the
    // shape's top-left corner; the click tests these.
    mutable QVector<QPair<QString, QRectF>> m_lstItems;
    mutable QRectF m_rcBar = QRectF(0, 0, 0, 0);
    mutable double m_dOffset = 10;
};
