#pragma once

#include <QtCore/QString>

class CDC;
class CGVDrawShape;
class GVPPoint;
class GVPRect;
class GVPSize;
class QFont;
class QStringList;
class QWidget;

// The widget-independent face of a live input control: the shape that owns
// the control fills, places and reads it through this interface, and the
// page reaches the Qt widget behind it with GetWndPtr. The owning shape
// deletes the control through this interface, widget and all.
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
    virtual void SetControlActive(int) {}
    virtual int IsControlActive() { return 0; }
    // Coordinates are the parent widget's, used unchanged.
    virtual void Postion(const GVPPoint& topLeft, const GVPSize& size);
    virtual void Show() {}
    virtual void SetFont(QFont& font);
    virtual void SetModify(int) {}
    virtual int GetModify() { return 0; }
    virtual void GetCurrentText(QString& text);
    virtual void SetCurrentText(const QString& text);
    virtual void Hide() {}
    // No clipboard transfer: the operations only answer.
    virtual int Copy() { return 1; }
    virtual int Paste() { return 1; }
    virtual int Cut() { return Copy() ? 1 : 0; }
    virtual int IsCanCopy() { return 1; }
    virtual int IsCanCut() { return 0; }
    virtual int IsCanPaste() { return 0; }
    virtual int Clear() { return 0; }
    virtual void ReplaceSel(QString) {}
    virtual int GetSelectedText(QString& text);
    virtual int UpdateControlText(const QString&) { return 1; }
    virtual void Refresh();
    virtual int DoLButtonDown(unsigned int flags, GVPPoint point, unsigned int extra);
    virtual int DoLButtonUp(unsigned int flags, GVPPoint point, unsigned int extra);
    virtual int DoMouseMove(unsigned int flags, GVPPoint point, unsigned int extra);
    virtual int DoLButtonDblClk(unsigned int flags, GVPPoint point);
    virtual void DoDraw(CDC* dc);
    virtual int DoRButtonDown(unsigned int flags, GVPPoint point, unsigned int extra);
    virtual int DoRButtonUp(unsigned int flags, GVPPoint point, unsigned int extra);
    virtual int DoRButtonDblClk(unsigned int flags, GVPPoint point);
    virtual int DoMButtonDown(unsigned int flags, GVPPoint point, unsigned int extra);
    virtual int DoMButtonUp(unsigned int flags, GVPPoint point, unsigned int extra);
    virtual int DoMButtonDblClk(unsigned int flags, GVPPoint point);
    virtual void DoCancelMode() {}
    virtual void DoInit(const GVPRect&) {}
    virtual int OnValidate() { return 1; }
    virtual void OnModifyCell() {}
    virtual int OnCancelEditing() { return 0; }
    virtual int OnStartEditing() { return 1; }

    CGVDrawShape* GetDrawShape() const { return m_pShape; }
    // The owner's pointer to this control; cleared when the control goes
    // first, as when its parent widget deletes it during an edit.
    void SetOwnerSlot(CGVControlBase** slot) { m_ppOwnerSlot = slot; }
    operator QWidget*() const { return GetWndPtr(); }

protected:
    // What every mouse handler and DoDraw do: hand DoInit the snap rectangle.
    int InitFromShape();

    CGVDrawShape* m_pShape = nullptr;
    QWidget* m_pComponentWnd = nullptr;
    CGVControlBase** m_ppOwnerSlot = nullptr;
};

// The items of a prompt text: line feeds, carriage returns and bars all
// separate, and runs of them give no empty item.
QStringList GVPromptItems(const QString& text);
