#pragma once

#include "shapes/hmi/gvhmiwidget.h"

#include <QtCore/QByteArray>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QGlyphRun>

#include <functional>

class QFontMetrics;
class QPainter;
class QPointF;
class QRectF;
class QTime;
class QTimer;

class CHMIGaugeClockShapeGeoData : public CGVRectShapeGeoData
{
};

// Analogue clock of the machine's local time, kept by a host timer.
class CHMIGaugeClockShape : public CGVHmiWidget<CGVRectShape, CHMIGaugeClockShape, CHMIGaugeClockShapeGeoData>
{
public:
    static constexpr quint16 kIdentifier = 174;
    static constexpr const char* kBaseName = "simpplegauge";

    CHMIGaugeClockShape();
    ~CHMIGaugeClockShape() override;
    using CGVHmiWidget::operator=;

    // Automatic running (1924) as a custom property, so the value can store it.
    void DoAddCustProp() override;
    void SetCurrentValue(const double& value) override;
    void DoAnimate() override;
    void OnTimer(int timerId) override;
    void DoDraw(FXPainter& painter) const override;

    // Reads the clock into the time fields and sets the second hand's angle.
    void updateTime();
    // Where the clock reads its time; null restores the system clock.
    using TimeSource = QTime (*)();
    static void SetTimeSource(TimeSource source);

    void drawCrown(QPainter* p) const;
    void drawBg(QPainter* p) const;
    void drawScale(QPainter* p) const;
    // With partDone, told the device area of each tick right after drawing it.
    void drawScale(QPainter* p, const std::function<void(const QRectF&)>& partDone) const;
    void drawScaleNum(QPainter* p) const;
    // Number i of the dial and where drawScaleNum places it.
    QString numberAt(int i, const QFont& font, const QFontMetrics& metrics, QPointF& at) const;
    // The twelve numbers as one run of glyphs in the painter's font, laid
    // out once; false where they cannot be drawn as one.
    bool numbersRun(QPainter* p) const;
    // The hour and minute hands' turns, in degrees from twelve.
    double hourAngle() const;
    double minuteAngle() const;
    void drawHour(QPainter* p) const;
    void drawMin(QPainter* p) const;
    void drawSec(QPainter* p) const;
    void drawDot(QPainter* p) const;

    mutable QColor crownColorStart;
    mutable QColor crownColorEnd;
    mutable QColor scaleColor;
    mutable QColor bgColor;
    mutable QColor hourColor;
    mutable QColor minColor;
    mutable QColor secColor;
    // 3 hides the second hand; 1 leads it by 5 degrees and restarts its animation timer.
    qint32 secondStyle = 0;
    // Not created by the clock itself; style 1 restarts it only when present.
    QTimer* secondTimer = nullptr;
    qint32 hour = 0;
    qint32 min = 0;
    qint32 sec = 0;
    qint32 msec = 0;
    double secondAngle = 0.0;

private:
    mutable QByteArray m_runKey;
    mutable QFont m_runFont;
    mutable QGlyphRun m_numberRun;
    mutable bool m_runMade = false;
    // The hands' turns at the last paint; -1 none.
    mutable double m_handAngles[3] = { -1, -1, -1 };
    // What the value last said: -1 nothing yet, 0 stopped, 1 running.
    qint8 m_nValueRun = -1;
};
