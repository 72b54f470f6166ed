#pragma once

#include "Vantor/script/hmishapecomphost.h"
#include "Vantor/script/myobj.h"
#include "kernel/geometry/gvprect.h"
#include "kernel/shape/gvxhostview.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QPointer>
#include <QtCore/QRectF>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

class CGVDataModel;
class CGVDrawShape;
class CGVPKelvraBaseShape;
class CGVParamObj;
class CGVDrawView;
class CGVPage;
class CHMIDlg;
class CHMIShapeCompHost;
class QAction;
class RptScriptEngine;
struct GVP_WARNINGDATA;
struct tagEventData;
struct tagGV_STATE;

// One runtime page: a page file in its own document and view, its scripts,
// timers and conditions, and the host of every shape on it.
// A shape's string property.
QString stringProp(const CGVDrawShape *shape, int id);

class GraphPage : public QWidget, public GVXHostView, public CHMIShapeHandles
{
    Q_OBJECT
public:
    explicit GraphPage(const QRectF &rect = QRectF(), QWidget *parent = nullptr);
    ~GraphPage() override;

    // ---- construction, loading, showing ----
    void InitUpdate();
    // Replaces the document with the file; false when it could not be read.
    bool loadFile(const QString &path);
    // 0xFFFF means the first page; past the end the last one.
    bool SwitchPage(quint16 index);
    void openGraphPage();
    void DoShow() {}
    void closeGraphPage() {}
    QObject *getElement(const QString &) const { return nullptr; }

    // ---- open and close code, automatic closing ----
    void DoInitCode();
    void DoCloseCode();
    bool closeNeed();
    bool closeFocus(const QString &fileName);
    bool DoWindowConditions();

    // ---- host view interface ----
    virtual void OnDataChange(CGVDrawShape *shape) override;
    virtual void DoAllExpresses(CGVDrawShape *shape, const QString &text) override;
    virtual int DoBlinkShape(CGVDrawShape *shape, const QString &condition) override;
    virtual void DoCurrentValueChange(CGVDrawShape *shape, const double &value) override;
    virtual void DoEventDragSlider(CGVDrawShape *shape, const double &value) override;
    virtual int RegisterTimerEvent(CGVDrawShape *shape, int periodMs) override;
    virtual void UnregisterTimerEvent(int timerId) override;
    virtual void Highlit(CGVDrawShape *shape) override;
    virtual void DoTimerEvent(const int &timerId) override;
    virtual void DoAfterTextEnter(CGVDrawShape *shape, QString &text) override;
    // The number the shape's tag takes for a drag to value (TakeDraggedNumber).
    virtual double DraggedValue(const CGVDrawShape *shape, double value) override;

    // ---- per-tick update and fan-out ----
    void UpdateParamData(CGVPage *page);
    void DoValueChangeAnimate(CGVDrawShape *shape);
    void DoBlinkAnimate(CGVDrawShape *shape);
    void DoVisibleAnimate(CGVDrawShape *shape);
    void DoDisableAnimate(CGVDrawShape *shape);
    void DoRotateAnimate(CGVDrawShape *shape);
    void UpdateEventControl(const tagEventData &event);
    void UpdateAlarmContrl(const GVP_WARNINGDATA &alarm);

    // ---- scripts ----
    // With onlyVisible the text runs only while the widget is shown.
    void RunCode(const QString &text, bool onlyVisible);
    // Runs a pointer script of a shape; false when the page or the shape
    // did not survive it.
    bool RunPointerScript(const QString &text, const CGVDrawShape *shape);
    void DoGenShapeHosts();
    RptScriptEngine *Engine() const { return m_pEngine; }
    const QList<CHMIShapeCompHost *> &ShapeHosts() const { return m_lstShapeHosts; }

    // ---- in-page input and value entry (graphpageedit.cpp) ----
    void OnTextEditFinish();
    void UpdateVar(const QString &name, double value);
    void UpdateTextVar(CGVDrawShape *shape, const QString &name, const QString &text);
    // The input-control branch of a press: starts the shape's live widget
    // and follows it. False when the shape is no input-control shape.
    bool StartInputEdit(CGVDrawShape *shape, const GVPPoint &pt);
    // Number and text entry of a shape's action list.
    void EnterNumber(CGVDrawShape *shape, const QString &tagName);
    void EnterText(CGVDrawShape *shape, const QString &tagName);
    CGVPKelvraBaseShape *EditShape() const;
    // Why the operator's last text was not stored; empty when it was.
    QString RefusedText() const { return m_strRefused; }
    // Writes a value to a project tag by its value type; nothing more.
    static void StoreTagValue(class CGVParamObj *tag, double value);

    // ---- script interface (graphpagescript.cpp) ----
    // The handle scripts use for a shape; 0 for none.
    qlonglong ShapeHandle(CGVDrawShape *shape) override;
    // The shape a handle names when it is a live shape of this page, else null.
    CGVDrawShape *HandleShape(qlonglong handle) const override;
    // Shapes a script took out of a group stay with the page, unshown.
    void KeepLooseShape(CGVDrawShape *shape) override;
    void ReleaseLooseShape(CGVDrawShape *shape) override;
    static void GetMenuStateList(QList<tagGV_STATE> &list, const QString &menu);
    QString GetMenuAction(const QString &caption) const;

    // ---- painting and geometry ----
    GVPRect GetFormRect() const;
    GVPPoint GetBestGridCenter(const GVPPoint &pt) const;

    // ---- accessors ----
    CGVDataModel *GetCurrentModel() const { return m_pModel; }
    CGVDrawView *GetView() const { return m_pView; }
    CGVPage *GetCurPage() const;
    void setFileName(const QString &name) { m_strFileName = name; }
    QString getFileName() const { return m_strFileName; }
    void setGraphPageId(const QString &id);
    QString getGraphPageId() const { return m_strPageId; }
    void setGraphPageBackground(const QColor &colour) { m_background = colour; }
    QColor getGraphPageBackground() const { return m_background; }
    void setGraphPageWidth(int width);
    int getGraphPageWidth() const { return m_nWidth; }
    void setGraphPageHeight(int height);
    int getGraphPageHeight() const { return m_nHeight; }
    void setProjectPath(const QString &path) { m_strProjectPath = path; }
    QString getProjectPath() const { return m_strProjectPath; }
    void setActive(quint8 on) { m_nActive = on; }
    quint8 active() const { return m_nActive; }
    void SetOwnerDlg(CHMIDlg *dlg) { m_pOwnerDlg = dlg; }
    CHMIDlg *OwnerDlg() const { return m_pOwnerDlg; }
    bool ConditionsRunning() const { return m_bConditionsRunning; }
    CGVDrawShape *HoverShape() const { return m_pHoverShape; }
    CGVDrawShape *HighlitShape() const { return m_pHighlitShape; }
    const QList<CGVDrawShape *> &RefreshList() const { return m_lstRefresh; }
    bool TimerRunning(int which) const;

signals:
    void changeGraphPageName(const QString &id);

public slots:
    void UpdateCanvas() { update(); }
    long GetCanvasWidth() const;
    long GetCanvasHeight() const;
    void refreshGraphPage();
    void OnTimer1();
    void OnTimer2();
    void OnDragTimer();
    void OnOpen();
    void OnClose();
    bool OnLogon();
    void OnHelp();
    void closePage();
    void ShowDlg(const QString &page);
    void ClearShapeHosts();
    void SetGridX(int x) { m_nGridX = x; }
    void SetGridY(int y) { m_nGridY = y; }
    void RunScript(const QString &strCode) { RunCode(strCode, true); }

    // ---- live input widgets: a step or a choice ends an entry ----
    void spinValueChange(int nValue);
    void onTimeChanged(QTime time);
    void onDateChanged(QDate date);
    void onDateTimeChanged(QDateTime dateTime);
    void setShapeValue(int nIdx);
    void clickOnList();
    void slot_show_groupname(QAction *action);

    // ---- "form": shapes for page scripts, named by handles ----
    qlonglong FindShapeWithKey1(const QString &strKey);
    qlonglong FindShapeWithKey2(const QString &strKey);
    qlonglong FindShapeWithKey3(const QString &strKey);
    qlonglong FindShapeWithKeyInComp1(qlonglong compshape, const QString &strKey);
    qlonglong GetFocusShape();
    qlonglong HitTest(int x, int y);
    qlonglong GetHit();
    long XPos(qlonglong shape);
    long YPos(qlonglong shape);
    long XWidth(qlonglong shape);
    long XHeight(qlonglong shape);
    void PositionShape(qlonglong shape, long xLeft, long yTop, long xRight, long yBottom);
    void MoveShape(qlonglong shape, int nxOffset, int nyOffset);
    void MoveCenterTo(qlonglong shape, long xNew, long yNew);
    void ScaleFromCenter(qlonglong shape, double dX, double dY);
    void RotateFromCenter(qlonglong shape, short angle);
    double GetCurrentValue(qlonglong shape);
    void SetCurrentValue(qlonglong shape, double dValue);
    QString GetCurrentText(qlonglong shape);
    void SetCurrentText(qlonglong shape, const QString &sText);
    void UpdateControl(qlonglong shape);
    qlonglong CreateShape(int nType, int x, int y, int w, int h);
    qlonglong Clone(qlonglong shape);
    void InsertObj(qlonglong shape);
    void RemoveShape(qlonglong shape);
    void ClosePage();

    // ---- user properties of shapes, by id ----
    bool AddBoolUserProperty(qlonglong shape, long nPropID, bool bValue);
    bool AddStringUserProperty(qlonglong shape, long nPropID, const QString &strValue);
    bool AddIntUserProperty(qlonglong shape, long nPropID, long nValue);
    bool AddFloatUserProperty(qlonglong shape, long nPropID, float fValue);
    bool AddDoubleUserProperty(qlonglong shape, long nPropID, double dValue);
    bool AddColorUserProperty(qlonglong shape, long nPropID, long crColor);
    void ShapeBool(qlonglong shape, long nPropID, bool bValue);
    void ShapeString(qlonglong shape, long nPropID, const QString &strValue);
    void ShapeInt(qlonglong shape, long nPropID, long nValue);
    void ShapeFloat(qlonglong shape, long nPropID, float fValue);
    void ShapeDouble(qlonglong shape, long nPropID, double dValue);
    void ShapeColor(qlonglong shape, long nPropID, long crColor);
    bool BoolProp(qlonglong shape, long nPropID);
    QString StringProp(qlonglong shape, long nPropID);
    long IntProp(qlonglong shape, long nPropID);
    float FloatProp(qlonglong shape, long nPropID);
    double DoubleProp(qlonglong shape, long nPropID);
    long ColorProp(qlonglong shape, long nPropID);

    // Message boxes for page scripts (pointer-input file).
    void ShowMsg(const QString &text);
    void MsgNumber(int number);

protected:
    void timerEvent(QTimerEvent *event) override;
    // Pointer input lives in graphpageinput.cpp.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void leaveEvent(QEvent *event) override;
    // Return, Escape and focus loss of the live input widget.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    static void ShowTagValue(CGVDrawShape *shape, const CGVParamObj *tag);
    void RunPageHostsIntoEngine();
    // Edit helpers (graphpageedit.cpp).
    // Ends the operator's entry in the live widget: writes it once, when it
    // changed and the tag takes it. False when refused; the box then shows
    // the tag's value again.
    bool CommitEntry();
    // The tag's value back into the live widget; nothing is written.
    void RestoreEntry();
    // Return or a keyboard's OK: the entry ends and, taken, the box goes.
    void FinishEntry();
    void OnKeyboardEnter();
    void AfterTextStore();
    // The number a dragged or switched value stands for in the tag: 0 or 1
    // for a digital tag, a position between two whole numbers of a whole
    // tag the nearer one that its range holds (TagNearestNumber). It is
    // then written as a typed one.
    static void TakeDraggedNumber(const class CGVParamObj *tag, double &value);
    void ShowRefusal();
public:
    // The device did not take the operator's value of the tag (by id): a
    // number button that shows that value gets its caption back.
    void OperatorWriteLost(const QString &tagId, double value);
private:
    // A shape the operator drags to a value, written when the button is up
    // (slider, dial and mini gauges, move path): it shows its tag's value
    // where no value expression names one.
    static bool IsDraggedToAValue(const CGVDrawShape *shape);
    // Hands the release to every such shape at or below the pressed one
    // that still holds the press, and to a symbol button held down:
    // wherever the button came up, the drag or the push ends.
    void EndHeldDrags(CGVDrawShape *pressed, unsigned flags, const CPoint &pt);
    // Script helpers (graphpagescript.cpp).
    bool IsLiveShape(const CGVDrawShape *shape) const;
    void ForgetHandles();
    bool AddUserProperty(qlonglong handle, long id, const class FANY &value);
    void PutUserProperty(qlonglong handle, long id, const class FANY &value);
    bool ReadUserProperty(qlonglong handle, long id, class FANY &value) const;

    CGVDataModel *m_pModel = nullptr;
    CGVDrawView *m_pView = nullptr;
    CGVPage *m_pCurPage = nullptr;
    RptScriptEngine *m_pEngine = nullptr;
    MYObj m_appObj;
    QList<CHMIShapeCompHost *> m_lstShapeHosts;
    QList<CGVDrawShape *> m_lstRefresh;
    CGVDrawShape *m_pHighlitShape = nullptr;
    QMap<quint32, CGVDrawShape *> m_mapTimers;
    bool m_bConditionsRunning = false;
    QAction *m_pExitAction = nullptr;
    QAction *m_pLogonAction = nullptr;
    QAction *m_pOpenAction = nullptr;
    QAction *m_pCloseAction = nullptr;
    QAction *m_pAboutAction = nullptr;
    int m_nGridX = 100;
    int m_nGridY = 100;
    QString m_strProjectPath;
    QString m_strPageId;
    QString m_strFileName;
    QColor m_background = Qt::white;
    int m_nWidth = 0;
    int m_nHeight = 0;
    quint8 m_nActive = 0;
    CHMIDlg *m_pOwnerDlg = nullptr;
    // The dialog ShowDlg opened last; a QWidget so this header needs no dialog class.
    QPointer<QWidget> m_pShownDlg;
    QTimer m_refreshTimer;
    QTimer m_timer1;
    QTimer m_timer2;

public:
    // ---- pointer state (graphpageinput.cpp) ----
    QTimer m_dragTimer;
    // Cleared on leave and on page switch.
    CGVDrawShape *m_pHoverShape = nullptr;
    CGVDrawShape *m_pPressedShape = nullptr;
    bool m_bPressSent = false;
    // 0 idle, 1 armed by a press, 2 dragging.
    qint32 m_nDragState = 0;
    // The input-control shape being edited.
    CGVDrawShape *m_pEditShape = nullptr;
    // The operator's text last refused by the edit; shown once at its end.
    QString m_strRefused;
    // The live widget's text when its entry began or last ended.
    QString m_strEntryText;
    // The number buttons showing a value sent and not yet known to be
    // taken, by tag id: what they showed before.
    struct ShownEntry {
        CGVDrawShape *shape = nullptr;
        QString caption;
        QString editText;
        double value = 0;
    };
    QHash<QString, ShownEntry> m_shownEntries;
    // The shape a press of a user without its right went to; told at release.
    CGVDrawShape *m_pRefusedPress = nullptr;
    // Script handles: handle to shape and back. Shapes a script cloned or
    // took off the page belong to the page until they are inserted again.
    QHash<qlonglong, CGVDrawShape *> m_mapHandles;
    QHash<const CGVDrawShape *, qlonglong> m_mapHandleOf;
    QList<CGVDrawShape *> m_lstLooseShapes;
    qlonglong m_nNextHandle = 1;
    // Grid cell shown while dragging; empty when none.
    QRect m_rcDragCell;
};
