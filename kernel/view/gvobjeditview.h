#pragma once

#include "kernel/view/gvglueeditview.h"

class CGVPOutliner;
class QEvent;
struct MouseEvent;

// The view layer that holds an in-place text edit and the tracking of a
// shape's macro area, and routes the action protocol, attributes, style
// sheets and key input through them. Neither ever starts in this system:
// no shape reports a macro area and text is edited by the shapes' own
// edit boxes, so both stay empty and everything passes to the layers below.
class CGVObjEditView : public CGVGlueEditView
{
public:
    CGVObjEditView(CGVDataModel* model, QWidget* widget);
    ~CGVObjEditView() override;

    // ---- own virtual operation ----
    virtual int GetScriptType() const { return 0; }

    // ---- base slots ----
    void Notify(CGVBroadcaster& b, const CGVBaseHint& hint) override;
    void ModelHasChanged() override;
    bool IsAction() const override;
    void MovAction(const GVPPoint& point) override;
    void EndAction() override;
    void BckAction() override;
    void BrkAction() override;
    void TakeActionRect(GVPRect& rect) const override;
    bool KeyInput(const QKeyEvent* event, QWidget* window) override;

    // ---- text edit ----
    bool BegTextEdit(CGVDrawShape* shape, CGVPageView* pageView, GVBasePainter* window, int flags,
                     CGVPOutliner* outliner, void* other, int dontDeleteOutliner, int onlyOneView);
    bool BegTextEdit(CGVDrawShape* shape, CGVPageView* pageView, GVBasePainter* window,
                     CGVPOutliner* outliner = nullptr, void* other = nullptr, int dontDeleteOutliner = 0,
                     int onlyOneView = 0);
    int EndTextEdit(int dontDeleteReally = 0);
    bool IsTextEdit() const { return m_pTextEditObj != nullptr; }
    CGVDrawShape* GetTextEditObject() const { return m_pTextEditObj; }
    CGVPageView* GetTextEditPageView() const { return m_pTextEditPV; }
    bool IsTextEditHit(const GVPPoint& point, qint16 tolerance) const;
    bool IsTextEditFrameHit(const GVPPoint& point) const;
    bool IsTextEditFrame() const;
    void SetTextEditWin(GVBasePainter* window);
    void AddTextEditOfs(MouseEvent& event) const;
    quint32 ImpGetTextEditBackgroundColor() const { return 0xFFFFFF; }
    // Whether a click on a text shape may start a text edit (flags bits 3, 4).
    int IsQuickTextEditMode() const { return (m_nFlags & 0x08) != 0; }
    void SetQuickTextEditMode(int on);
    int IsMacroMode() const { return (m_nFlags & 0x10) != 0; }
    void SetMacroMode(int on);

    // ---- input hooks: nothing is consumed here ----
    virtual bool MouseButtonDown(const MouseEvent& event, QWidget* window);
    virtual bool MouseButtonUp(const MouseEvent& event, QWidget* window);
    virtual bool MouseMove(const MouseEvent& event, QWidget* window);
    virtual bool Command(const QEvent* event, QWidget* window);

    // ---- clipboard of the text edit ----
    virtual bool Yank(unsigned long format = 0);
    virtual bool Cut(unsigned long format = 0);
    virtual bool Paste(QWidget* window = nullptr, unsigned long format = 0);

    // ---- attributes and style sheets ----
    bool GetAttributes(GVPXItemSet& target, int onlyHard) const override;
    bool SetAttributes(const GVPXItemSet& set, int replaceAll) override;
    CGVStyleSheet* GetStyleSheet(bool& ok) const;
    bool SetStyleSheet(CGVStyleSheet* sheet, int keepHardAttributes) override;

    // ---- macro tracking ----
    bool BegMacroObj(const GVPPoint& point, qint16 tolerance, CGVDrawShape* shape, CGVPageView* pageView,
                     GVBasePainter* window);
    void MovMacroObj(const GVPPoint& point);
    bool EndMacroObj();
    void BrkMacroObj();
    bool IsMacroObj() const { return m_pMacroObj != nullptr; }
    CGVDrawShape* GetMacroObj() const { return m_pMacroObj; }

protected:
    void ImpClearVars();
    void ImpMakeTextCursorAreaVisible() {}
    void* ImpFindCGVXOther(GVBasePainter*) const { return nullptr; }
    bool ImpIsTextEditAllSelected() const { return false; }
    void* ImpMakeCGVXOther(GVBasePainter*) { return nullptr; }
    void ImpPaintCGVXOther(void*) {}
    void ImpMacroUp(const GVPPoint& point);
    void ImpMacroDown(const GVPPoint& point);
    void ImpMacroFeedback(const GVPPoint& point, int pressed);

    CGVDrawShape* m_pTextEditObj = nullptr;
    CGVPageView* m_pTextEditPV = nullptr;
    CGVPOutliner* m_pTextEditOutliner = nullptr;
    void* m_pTextEditOutlinerView = nullptr;
    GVBasePainter* m_pTextEditWin = nullptr;
    CGVDrawShape* m_pMacroObj = nullptr;
    CGVPageView* m_pMacroPV = nullptr;
    GVBasePainter* m_pMacroWin = nullptr;
    GVPPoint m_aMacroDownPos;
    qint16 m_nMacroTol = 0;
    quint8 m_nFlags = 0;
};
