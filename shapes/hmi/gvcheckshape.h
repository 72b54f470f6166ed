#pragma once

#include "shapes/hmi/gvhmiwidget.h"

#include <QtCore/QByteArray>
#include <QtCore/QPoint>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPen>

class QPainter;

class CGVCheckShapeGeoData : public CGVRectShapeGeoData
{
};

// Two-state switch bound to a tag, drawn in one of eight check styles.
class CGVCheckShape : public CGVHmiWidget<CGVRectShape, CGVCheckShape, CGVCheckShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 100;
    static constexpr const char* kBaseName = "checkbox";
    static constexpr GVHmiTitle kTitle = GVHmiTitle::Caption;
    // The switch offers what any rectangle offers, shear included.
    static constexpr bool kRectObjInfo = true;

    CGVCheckShape();
    ~CGVCheckShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;
    // The designer's style choice: the name as state, the index as style.
    void DoSubMenuChange(const int& index, const QString& name) override;

    CGVCheckShape& operator=(const CGVCheckShape& src)
    {
        static_cast<CGVDrawShape&>(*this) = src;
        return *this;
    }
    using CGVHmiWidget::operator=;
    void OnPressed() { m_bPtInside = 1; }
    void AssignOwn(const CGVDrawShape& src);

    // The style (1114); a switch without its own reads 1, an unreadable one 4.
    int GetCheckStyle() const;
    void SetCheckStyle(const int& style);
    void DoAddCustProp() override;
    void SetCurrentValue(const double& value) override;
    void OnLButtonUp(unsigned flags, CPoint point) override;
    void OnMouseLeave(unsigned flags, CPoint point) override;
    virtual void DoClickEvent(int) {}
    void WriteData(QDataStream& s) override;
    void ReadData(QDataStream& s) override;
    void DoDraw(FXPainter& painter) const override;

    // The switch's own pointer-inside flag, kept by its press, release and leave.
    qint32 m_bPtInside = 0;
    // 0 off, any other value on; the one stored field.
    qint32 m_bChecked = 0;

private:
    // A look of the switch as drawn for key: the image of what it covers
    // (exact false where it cannot stand for drawing), and the pen and brush
    // drawing it leaves the painter with.
    struct Look
    {
        QByteArray key;
        QImage image;
        QPoint origin;
        QPen endPen;
        QBrush endBrush;
        bool exact = false;
    };
    // The switch as drawn in its style and state.
    void drawLook(FXPainter& painter) const;
    // Everything that draws the look in the painter's state; empty where it
    // is not kept.
    QByteArray lookKey(QPainter* p, int style) const;
    void makeLook(Look& look, QPainter* p) const;

    // Off and on.
    mutable Look m_looks[2];
    mutable QFont m_lookFont;
    mutable qint64 m_lookFontSerial = 0;
};
