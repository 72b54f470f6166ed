#pragma once

#include <QtCore/QObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QVector>

class QComboBox;
class QPinchGesture;
class QRegularExpressionValidator;
class QWidget;

// The zoom state of one page view: 25 fixed steps, the shared zoom box of
// the main window as display and input, wheel and pinch zoom.
class Zoomable : public QObject
{
    Q_OBJECT
public:
    explicit Zoomable(QObject *owner);

    double GetScale() const { return m_scale; }
    void SetScale(double s);
    void SetComboBox(QComboBox *box);
    QComboBox *ComboBox() const { return m_combo; }
    void HandleWheelDelta(int delta);
    void HandlePinchGesture(QPinchGesture *gesture);
    static QString ScaleToString(double s);
    static const QVector<double> &Steps();

public slots:
    void zoomIn();
    void zoomOut();
    void resetZoom();
    void UpdateScale();

signals:
    void scaleChanged(double scale);

private:
    void ApplyScale(double s);
    // Only the current page view takes input from the shared box.
    bool IsCurrentView() const;
    void OnActivated(int index);
    void OnEditingFinished();
    static double Limit(double s);

    QWidget *m_owner = nullptr;
    double m_scale = 1.0;
    double m_gestureStart = 0.0;
    QComboBox *m_combo = nullptr;
    QRegularExpression m_percent;
    QRegularExpressionValidator *m_validator = nullptr;
};
