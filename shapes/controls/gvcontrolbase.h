#pragma once

class CGVDrawShape;
class GVPPoint;
class GVPRect;
class GVPSize;
class QFont;
class QString;
class QWidget;

// The widget-independent face of a live input control: the shape that owns
// the control fills, places and reads it through this interface, and the
// page reaches the Qt widget behind it with GetWndPtr.
class CGVControlBase
{
public:
    CGVControlBase(QWidget* parent, CGVDrawShape* shape);
    virtual ~CGVControlBase();
    CGVControlBase(const CGVControlBase&) = delete;
    CGVControlBase& operator=(const CGVControlBase&) = delete;

    virtual QWidget* GetWndPtr() const { return nullptr; }
    virtual QWidget* GetShapeWnd();
    virtual QWidget* ComponentWnd() { return m_pComponentWnd; }
    virtual void SetComponentWnd(QWidget* wnd) { m_pComponentWnd = wnd; }
    // Coordinates are the parent widget's, used unchanged.
    virtual void Postion(const GVPPoint& topLeft, const GVPSize& size);
    virtual void Show() {}
    virtual void SetFont(QFont& font);
    virtual void GetCurrentText(QString& text);
    virtual void SetCurrentText(const QString& text);
    virtual void Hide() {}
    virtual void Refresh();
    virtual void DoInit(const GVPRect&) {}

    CGVDrawShape* GetDrawShape() const { return m_pShape; }
    operator QWidget*() const { return GetWndPtr(); }

protected:
    CGVDrawShape* m_pShape = nullptr;
    QWidget* m_pComponentWnd = nullptr;
};
