#pragma once

#include "shapes/hmi/gvhmiwidget.h"

#include <QtCore/QByteArray>
#include <QtGui/QFont>
#include <QtGui/QGlyphRun>

#include <memory>

class QPainter;
class QPen;
class QPoint;
class QPointF;
class QRect;
template <typename T>
class QVector;

class CHMIRulerProgressShapeGeoData : public CGVRectShapeGeoData
{
};

// Horizontal progress bar with a ruler of ticks and labels along one edge.
class CHMIRulerProgressShape : public CGVHmiWidget<CGVRectShape, CHMIRulerProgressShape, CHMIRulerProgressShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 128;
    static constexpr const char* kBaseName = "rulerprogress";

    CHMIRulerProgressShape();
    ~CHMIRulerProgressShape() override;
    // Designer start values of a freshly drawn shape.
    void DoInit() override;
    // The designer's style choice: the name as state, the index as style.
    void DoSubMenuChange(const int& index, const QString& name) override;
    void SetCheckStyle(const int& style);
    using CGVHmiWidget::operator=;

    // The style (1114) as an integer custom property, 0 when the page sets none.
    void DoAddCustProp() override;
    // 0 ruler on top, 1 at the bottom, 3 rounded without ruler; 4 when unreadable.
    int GetCheckStyle() const;
    void DoDraw(FXPainter& painter) const override;

    void drawBg(QPainter* p, const QRect& r) const;
    void drawProgress(QPainter* p, const QRect& r) const;
    // How many columns from r's left the bar fills at the current value.
    int barLength(const QRect& r) const;
    void drawRulerTop(QPainter* p, const QRect& r) const;
    void drawRulerBottom(QPainter* p, const QRect& r) const;

    // Constants of the class; not stored.
    qint32 labelDecimals = 0;
    qint32 majorInterval = 20;
    qint32 tickStep = 5;

private:
    // The box, the bar's columns [from, length) and the ruler of `style`,
    // drawn as always.
    void drawWhole(QPainter* p, const QRect& r, int style, int from, int length) const;
    void drawBar(QPainter* p, const QRect& r, bool rounded, int from, int length) const;
    // Lays down the box and ruler kept without and with the bar under them
    // (a square bar covers whole columns of the box, so the two meet along
    // one column); false where that would not leave the pixels drawWhole does.
    bool drawKept(QPainter* p, const QRect& r, int style) const;
    // Ticks along the edge at y, pointing by `dir` into the box.
    void drawRuler(QPainter* p, const QRect& r, bool top) const;
    // The line and ticks, the labels, or both in the order drawRuler drew them.
    void drawRulerMarks(QPainter* p, const QRect& r, bool top, bool marks, bool labels) const;
    // The labels' texts and baseline points, in the order drawRulerMarks draws them.
    void labels(const QRect& r, bool top, const QFont& font, QVector<QPointF>& points, QVector<QString>& texts) const;
    // The labels as one run of glyphs in the painter's font, laid out once;
    // false where they cannot be drawn as one.
    bool labelsRun(QPainter* p, const QRect& r, bool top) const;
    // Whether a pen draws opaque or not at all.
    static bool opaquePen(const QPen& pen);
    QPoint centre() const;
    // How far the box and its marks reach from its centre.
    int reach(const QPen& pen) const;

    mutable QByteArray m_labelKey;
    mutable QFont m_labelFont;
    mutable QGlyphRun m_labelRun;
    mutable bool m_labelRunMade = false;

    struct Kept;
    // What drawKept keeps; a copy keeps nothing.
    struct KeptSlot
    {
        KeptSlot();
        ~KeptSlot();
        KeptSlot(const KeptSlot&);
        KeptSlot& operator=(const KeptSlot&);
        std::unique_ptr<Kept> kept;
    };
    mutable KeptSlot m_kept;
};
