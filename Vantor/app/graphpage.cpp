#include "Vantor/app/graphpage.h"

#include "Vantor/app/graphpagemanager.h"
#include "Vantor/app/hmiaboutdlg.h"
#include "Vantor/app/hmipvgdlg.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/script/hmishapecomphost.h"
#include "Vantor/script/hmivarhost.h"
#include "Vantor/script/rptscriptengine.h"
#include "Vantor/script/scriptprogram.h"
#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/geometry/gvdrawhelper.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/yplregion.h"
#include "kernel/items/conditionobj.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/gvbasepainter.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"
#include "kernel/view/gvdrawview.h"
#include "kernel/view/gvpageview.h"
#include "shapes/hmi/gvpmovepathshape.h"
#include "shapes/hmi/gvpscalerefshape.h"
#include "Vantor/app/graphpagegeometry.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QFocusEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <algorithm>
#include <cmath>

namespace {

// Type ids of shapes the refresh timer updates each second.
bool isRefreshedKind(const CGVDrawShape *shape)
{
    switch (shape->GetObjIdentifier()) {
    case 177: // clock gauge
    case 151: // time text
    case 152: // moving text
    case 201: // time text
    case 202: // moving text
        return true;
    default:
        return false;
    }
}

bool isValueTextShape(const CGVDrawShape *shape)
{
    return shape->BlinksFontColor() != 0;
}

} // namespace

QString stringProp(const CGVDrawShape *shape, int id)
{
    QString text;
    shape->GetPropStringValue(text, id);
    return text;
}

GraphPage::GraphPage(const QRectF &, QWidget *parent)
    : QWidget(parent)
{
    InitUpdate();
    const QRect r = geometry();
    m_nWidth = r.right() - r.left() + 1;
    m_nHeight = r.bottom() - r.top() + 1;

    m_refreshTimer.setParent(nullptr);
    connect(&m_refreshTimer, &QTimer::timeout, this, &GraphPage::refreshGraphPage);
    connect(&m_timer1, &QTimer::timeout, this, &GraphPage::OnTimer1);
    connect(&m_dragTimer, &QTimer::timeout, this, &GraphPage::OnDragTimer);
    connect(&m_timer2, &QTimer::timeout, this, &GraphPage::OnTimer2);

    m_pExitAction = new QAction(QStringLiteral("退出程序"), this);
    connect(m_pExitAction, &QAction::triggered, this, &GraphPage::closePage);
    m_pOpenAction = new QAction(QStringLiteral("打开新窗口..."), this);
    connect(m_pOpenAction, &QAction::triggered, this, &GraphPage::OnOpen);
    m_pCloseAction = new QAction(QStringLiteral("关闭窗口..."), this);
    connect(m_pCloseAction, &QAction::triggered, this, &GraphPage::OnClose);
    m_pAboutAction = new QAction(QStringLiteral("关于Orvane Vantor..."), this);
    connect(m_pAboutAction, &QAction::triggered, this, &GraphPage::OnHelp);
    m_pLogonAction = new QAction(QStringLiteral("登录..."), this);
    connect(m_pLogonAction, &QAction::triggered, this, &GraphPage::OnLogon);

    setAttribute(Qt::WA_MouseTracking);
    setMouseTracking(true);

    m_pEngine = new RptScriptEngine(this);
    m_pEngine->globalObject().setProperty(
        QStringLiteral("app"),
        m_pEngine->newQObject(&m_appObj, QScriptEngine::QtOwnership),
        QScriptValue::KeepExistingFlags);
    m_pEngine->globalObject().setProperty(QStringLiteral("form"),
                                          m_pEngine->newQObject(this, QScriptEngine::QtOwnership),
                                          QScriptValue::KeepExistingFlags);
}

GraphPage::~GraphPage()
{
    m_pOwnerDlg = nullptr;
    // Shapes scripts cloned or took off the page go while the model still exists.
    if (m_pView && m_lstLooseShapes.contains(m_pView->GetCurrentShape()))
        m_pView->SetCurrentShape(nullptr);
    qDeleteAll(m_lstLooseShapes);
    m_lstLooseShapes.clear();
    ForgetHandles();
    m_lstRefresh.clear();
    delete m_pShownDlg.data();
    m_refreshTimer.stop();
    m_timer1.stop();
    m_timer2.stop();
    ClearShapeHosts();
    if (m_pEngine && m_pEngine->IsBusy()) {
        // Closed from inside its own script (a timer tick, an open box): the
        // engine is still on the stack, so it goes once control is back.
        m_pEngine->abortEvaluation();
        m_pEngine->setParent(nullptr);
        m_pEngine->deleteLater();
    } else {
        delete m_pEngine;
    }
    m_pEngine = nullptr;
    delete m_pView;
    m_pView = nullptr;
    delete m_pModel;
    m_pModel = nullptr;
}

void GraphPage::InitUpdate()
{
    m_pModel = new CGVDataModel(nullptr, 0);
    m_pModel->SetDesignMode(0);
    auto *page = new CGVPage(m_pModel, 0);
    page->SetSize(GVPSize(1000, 1000));
    page->SetBorder(20, 20, 20, 20);
    page->SetName(QStringLiteral("Page0"));
    m_pModel->InsertPage(page, 0xFFFF);
    m_pView = new CGVDrawView(m_pModel, this);
    // No creation tool at run time.
    m_pView->SetCurrentObj(0, 100);
    m_pView->ShowPage(page, GVPPoint(0, 0));
    m_pView->SetGridSize(GVPSize(48, 48));
    m_pView->SetGridWidth(YPLFraction(48, 1), YPLFraction(48, 1));
    m_pView->SetGridFine(GVPSize(24, 24));
    m_pView->SetGridVisible(0);
    m_pView->SetGridSnap(0);
}

bool GraphPage::loadFile(const QString &path)
{
    m_pView->HideAllPages();
    m_pCurPage = nullptr;
    m_pHoverShape = nullptr;
    m_pHighlitShape = nullptr;
    m_pPressedShape = nullptr;
    m_pEditShape = nullptr;
    m_pView->SetCurrentShape(nullptr);
    qDeleteAll(m_lstLooseShapes);
    m_lstLooseShapes.clear();
    // Hosts first, so that no handle of theirs outlives the shapes.
    ClearShapeHosts();
    ForgetHandles();
    m_lstRefresh.clear();
    m_pModel->Clear();
    return m_pModel->OpenDocument(path) != 0;
}

CGVPage *GraphPage::GetCurPage() const
{
    if (!m_pView || m_pView->GetPageViewCount() == 0)
        return nullptr;
    CGVPageView *view = m_pView->GetPageViewPvNum(0);
    return view ? view->GetPage() : nullptr;
}

bool GraphPage::SwitchPage(quint16 index)
{
    const quint16 count = m_pModel->GetPageCount();
    if (index == 0xFFFF)
        index = 0;
    else if (count > 0 && index >= count)
        index = quint16(count - 1);
    m_pHoverShape = nullptr;
    if (count == 0)
        return true;

    if (m_pCurPage && index < count && m_pModel->GetPage(index) == GetCurPage())
        return true;

    CGVPage *page = m_pModel->GetPage(index);
    if (!page)
        page = m_pModel->GetPage(0);
    if (m_pEditShape) {
        OnTextEditFinish();
        m_pEditShape = nullptr;
    }
    // Handles name shapes of the page shown; a new page starts afresh.
    ForgetHandles();
    m_pCurPage = page;
    for (quint16 i = 0; i < count; ++i) {
        if (CGVPage *p = m_pModel->GetPage(i))
            p->m_bCurrentPage = 0;
    }
    page->m_bCurrentPage = 1;
    m_pView->HideAllPages();
    m_pView->ShowPage(page, GVPPoint(0, 0));
    page->RebuildWidgets(this);
    m_pView->VisAreaChanged(static_cast<const GVBasePainter *>(nullptr));

    // Script hosts of the keyed shapes and the project's variables.
    DoGenShapeHosts();
    for (CHMIShapeCompHost *host : m_lstShapeHosts)
        m_pEngine->addObject(host);
    if (MainWindow *app = theApp()) {
        for (CHMIVarHost *var : app->GetVarHosts()) {
            m_pEngine->globalObject().setProperty(var->objectName(), m_pEngine->newQObject(var),
                                                  QScriptValue::KeepExistingFlags);
        }
    }

    CWorkSpaceObj *workspace = theProject();
    for (unsigned long i = 0; i < page->count(); ++i) {
        CGVDrawShape *shape = page->GetObj(i);
        if (!shape)
            continue;
        shape->SetParentWnd(this);
        shape->m_bBlinkActive = 0;
        shape->m_crSavedLine = isValueTextShape(shape) ? shape->GetFontColor() : shape->GetLineColor();
        const QString centreKey = stringProp(shape, P_SHAPE_ROTATE_CENTERSHAPE);
        CGVDrawShape *reference = centreKey.isEmpty() ? nullptr : page->FindShapeWithKey1(centreKey);
        if (!reference)
            reference = shape;
        shape->m_ptRotateCenter = reference->GetSnapRect().Center();
        shape->m_bSavedVisible = shape->IsVisible();
        shape->m_crSavedBk = shape->GetBkColor();
        shape->m_crSavedPattern = shape->GetPatternColor();
        shape->m_nSavedLineWidth = shape->GetLineWidth();
        shape->m_nTrackedVisible = shape->IsVisible();
        const QString key3 = shape->GetKeyId3();
        if (!key3.isEmpty() && workspace)
            ShowTagValue(shape, workspace->FindParamByName(key3));
    }
    return true;
}

// A shape bound to a tag opens at the tag's value. Opening a page changes no
// tag: a tag holds its initial value until it gets one (a memory tag from
// the start, a device tag until its first reading), and a live value is
// never put back to it.
void GraphPage::ShowTagValue(CGVDrawShape *shape, const CGVParamObj *tag)
{
    if (!tag || tag->m_Value.nKind == 1) // a text has no number to show
        return;
    shape->SetCurrentValue(tag->m_dCurrentValue);
}

void GraphPage::openGraphPage()
{
    m_refreshTimer.start(1000);
    CGVPage *page = GetCurPage();
    if (!page)
        return;
    m_lstRefresh.clear();
    m_timer1.start(page->m_nTimer1Period);
    m_timer2.start(page->m_nTimer2Period);
    for (unsigned long i = 0; i < page->count(); ++i) {
        CGVDrawShape *shape = page->GetObj(i);
        if (shape && isRefreshedKind(shape))
            m_lstRefresh.append(shape);
    }
}

bool GraphPage::TimerRunning(int which) const
{
    switch (which) {
    case 0: return m_refreshTimer.isActive();
    case 1: return m_timer1.isActive();
    case 2: return m_timer2.isActive();
    default: return m_dragTimer.isActive();
    }
}

// ---- open and close code ----

void GraphPage::DoInitCode()
{
    CGVPage *page = GetCurPage();
    if (m_pOwnerDlg || !page)
        return;
    if (MainWindow *app = theApp())
        app->ExeConditionExp(page->m_strOpenCondition);
    RunCode(page->m_strOpenScript, false);
}

void GraphPage::DoCloseCode()
{
    CGVPage *page = GetCurPage();
    if (m_pOwnerDlg || !page)
        return;
    RunCode(page->m_strCloseScript, false);
    if (MainWindow *app = theApp())
        app->ExeConditionExp(page->m_strCloseCondition);
}

bool GraphPage::closeNeed()
{
    CGVPage *page = GetCurPage();
    if (!page || !page->m_bCloseOnOtherOpen)
        return false;
    DoCloseCode();
    hide();
    return true;
}

bool GraphPage::closeFocus(const QString &fileName)
{
    CGVPage *page = GetCurPage();
    if (!page || !page->m_bCloseOnFocusLoss || m_strFileName == fileName)
        return false;
    DoCloseCode();
    hide();
    return true;
}

// ---- timers and conditions ----

void GraphPage::refreshGraphPage()
{
    for (CGVDrawShape *shape : m_lstRefresh)
        shape->UpdateControl();
}

void GraphPage::OnTimer1()
{
    CGVPage *page = GetCurPage();
    if (page) {
        if (MainWindow *app = theApp())
            app->ExeConditionExp(page->m_strTimer1Condition);
        // The script may close the page, or a tick while it runs may.
        QPointer<GraphPage> self(this);
        RunCode(page->m_strTimer1Script, true);
        if (!self)
            return;
    }
    if (!m_bConditionsRunning)
        DoWindowConditions();
}

void GraphPage::OnTimer2()
{
    CGVPage *page = GetCurPage();
    if (!page)
        return;
    if (MainWindow *app = theApp())
        app->ExeConditionExp(page->m_strTimer2Condition);
    RunCode(page->m_strTimer2Script, true);
}

void GraphPage::OnDragTimer()
{
    if (GetCurPage() && m_pPressedShape)
        m_dragTimer.stop();
}

bool GraphPage::DoWindowConditions()
{
    CGVPage *page = GetCurPage();
    MainWindow *app = theApp();
    if (!page || !app || page->GetConditions().isEmpty())
        return false;
    m_bConditionsRunning = true;
    const QList<CConditionObj *> conditions = page->GetConditions();
    for (CConditionObj *condition : conditions) {
        const QString expression = condition->m_strExpression;
        if (expression.isEmpty())
            continue;
        QString text;
        if (app->CheckStringVar(expression, text))
            continue;
        double value = 0;
        if (!app->GetExpressValue(expression, value))
            continue;
        const bool fires = (condition->m_nConditionType == 0 && value == 1)
                           || (condition->m_nConditionType == 1 && value == 0);
        if (fires && !condition->m_strAction.isEmpty())
            app->ExeConditionExp(condition->m_strAction);
    }
    m_bConditionsRunning = false;
    return true;
}

void GraphPage::timerEvent(QTimerEvent *event)
{
    DoTimerEvent(event->timerId());
}

// ---- painting and geometry ----

void GraphPage::paintEvent(QPaintEvent *)
{
    CDC dc(this);
    dc.setRenderHint(QPainter::Antialiasing, false);
    dc.setRenderHint(QPainter::TextAntialiasing, false);
    dc.setRenderHint(QPainter::SmoothPixmapTransform, false);
    dc.setPen(Qt::NoPen);
    dc.fillRect(rect(), m_background);
    if (m_pModel->GetPageCount() == 0 || !GetCurPage())
        return;
    CGVPage *first = m_pModel->GetPage(0);
    GVBasePainter painter;
    painter.SetDC(&dc);
    painter.SetFillColor(GVPColor(0x00FF00));
    const YPLRegion region(GVPRect(0, 0, first->GetWdt(), first->GetHgt()));
    m_pView->InitRedraw(&painter, this, region, 0);
    if (!m_rcDragCell.isNull()) {
        // The grid cell a dragged shape will land in.
        dc.setRenderHint(QPainter::Antialiasing, true);
        dc.setPen(QPen(Qt::red, 2));
        dc.setBrush(Qt::NoBrush);
        dc.drawRoundedRect(m_rcDragCell, 10, 10);
    }
}

GVPRect GraphPage::GetFormRect() const
{
    if (CGVPage *page = GetCurPage())
        return GVPRect(0, 0, page->GetWdt(), page->GetHgt());
    return GVPRect(0, 0, 1000, 1000);
}

long GraphPage::GetCanvasWidth() const
{
    CGVPage *page = m_pModel ? m_pModel->GetPage(0) : nullptr;
    return page ? page->GetSize().cx : 100;
}

long GraphPage::GetCanvasHeight() const
{
    CGVPage *page = m_pModel ? m_pModel->GetPage(0) : nullptr;
    return page ? page->GetSize().cy : 100;
}

GVPPoint GraphPage::GetBestGridCenter(const GVPPoint &pt) const
{
    CGVPage *page = m_pModel ? m_pModel->GetPage(0) : nullptr;
    if (!page || m_nGridX <= 0 || m_nGridY <= 0)
        return pt;
    const int width = page->GetWdt();
    const int height = page->GetHgt();
    const int gx = m_nGridX;
    const int gy = m_nGridY;
    // x runs while the previous x is below W - 20, y while the previous y is below H.
    for (int prevX = 20, x = 20 + gx; prevX < width - 20; prevX = x, x += gx) {
        for (int prevY = 20, y = 20 + gy; prevY < height; prevY = y, y += gy) {
            if (pt.x >= x - gx / 2 && pt.x <= x + gx / 2 && pt.y >= y - gy / 2 && pt.y <= y + gy / 2)
                return GVPPoint(x, y);
        }
    }
    return pt;
}

void GraphPage::setGraphPageId(const QString &id)
{
    m_strPageId = id;
    emit changeGraphPageName(id);
}

void GraphPage::setGraphPageWidth(int width)
{
    m_nWidth = width;
    setGeometry(0, 0, m_nWidth, m_nHeight);
}

void GraphPage::setGraphPageHeight(int height)
{
    m_nHeight = height;
    setGeometry(0, 0, m_nWidth, m_nHeight);
}

// ---- focus and leave ----

void GraphPage::focusInEvent(QFocusEvent *)
{
}

void GraphPage::focusOutEvent(QFocusEvent *event)
{
    leaveEvent(event);
}

void GraphPage::leaveEvent(QEvent *)
{
    if (m_pHoverShape) {
        m_pHoverShape->Highlit(0);
        m_pHoverShape->UpdateControl();
        m_pHoverShape = nullptr;
    }
    CGVPage *page = GetCurPage();
    if (!m_pOwnerDlg && page && page->m_bCloseOnFocusLoss) {
        if (MainWindow *app = theApp())
            app->closePage(m_strFileName);
    }
}

// ---- context actions ----

void GraphPage::OnOpen()
{
    if (MainWindow *app = theApp())
        app->OnOpen();
}

void GraphPage::OnClose()
{
    if (MainWindow *app = theApp())
        app->OnClose();
}

bool GraphPage::OnLogon()
{
    MainWindow *app = theApp();
    return app && app->UserLogon();
}

void GraphPage::OnHelp()
{
    CHMIAboutDlg dlg(this);
    dlg.exec();
}

void GraphPage::closePage()
{
    // The main window's exit: one question, one exit sequence that refuses
    // a user without the right to quit.
    MainWindow::instance()->closePage();
}

void GraphPage::ClearShapeHosts()
{
    qDeleteAll(m_lstShapeHosts);
    m_lstShapeHosts.clear();
}

// ---- scripts ----

void GraphPage::RunCode(const QString &text, bool onlyVisible)
{
    if (onlyVisible && !isVisible())
        return;
    if (text.isEmpty() || !m_pEngine)
        return;
    // A text without a function is wrapped into main(), which is then called
    // once; texts that declare functions run as they are.
    CWorkSpaceObj *workspace = theProject();
    const ScriptProgram program =
        WrapScript(text, workspace ? workspace->m_strScriptLib : QString(), ScriptWrap::Page);
    const QString &code = program.text;
    const bool wrapped = program.callMain;
    // The page may be closed by what the script does or by a timer that
    // fires while it runs.
    QPointer<GraphPage> self(this);
    RptScriptEngine *engine = m_pEngine;
    QScriptValue result = engine->evaluate(code, QString(), 1);
    if (!self)
        return;
    if (!engine->hasUncaughtException() && wrapped && !engine->Expired())
        result = engine->evaluate(QStringLiteral("main()"), QString(), 1);
    if (!self)
        return;
    MainWindow *app = theApp();
    if (engine->Expired()) {
        if (app)
            app->AddNewEvent(QStringLiteral("Run Script"),
                             engine->StoppedAtHeapLimit()
                                 ? QStringLiteral("script page script stopped at the memory limit of %1 MB")
                                       .arg(engine->HeapLimit())
                                 : QStringLiteral("script page script stopped at the time limit of %1 ms")
                                       .arg(engine->TimeLimit()),
                             1002);
        return;
    }
    // Whatever the script threw, the event is the failure's one record.
    if (engine->hasUncaughtException() && app) {
        app->AddNewEvent(QStringLiteral("Run Script"),
                         QStringLiteral("script syntax evaluate error: %1 %2")
                             .arg(result.isError() ? result.property(QStringLiteral("lineNumber")).toInt32()
                                                   : engine->ErrorLine())
                             .arg(engine->uncaughtException().toString()),
                         1002);
    }
}

void GraphPage::DoGenShapeHosts()
{
    CGVPage *page = GetCurPage();
    if (!page)
        return;
    // One script host per shape name; a name already served keeps its host.
    for (const auto &named : CHMIShapeCompHost::ScriptShapes(page)) {
        if (std::any_of(m_lstShapeHosts.cbegin(), m_lstShapeHosts.cend(),
                        [&](const CHMIShapeCompHost *h) { return h->HostName() == named.first; }))
            continue;
        auto *host = new CHMIShapeCompHost;
        host->SetShape(this, named.second, named.first);
        m_lstShapeHosts.append(host);
    }
    for (unsigned long i = 0; i < page->count(); ++i) {
        CGVDrawShape *shape = page->GetObj(i);
        if (!shape)
            continue;
        QString name = shape->GetKeyId3();
        name = name.section(QLatin1Char(';'), 0, 0).trimmed();
        if (name.isEmpty() || name == QLatin1String("ID3"))
            continue;
        if (CWorkSpaceObj *workspace = theProject()) {
            if (CGVParamObj *tag = workspace->FindParamByName(name)) {
                ShowTagValue(shape, tag);
                shape->UpdateControl();
            }
        }
    }
}
