#include "Vantor/app/mainwindow.h"

#include "Vantor/app/hmiaboutdlg.h"
#include "Vantor/app/graphpage.h"
#include "Vantor/app/runtimeproviders.h"
#include "Vantor/app/tagentry.h"

#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/hmilogindialog.h"
#include "kernel/items/conditionobj.h"
#include "Vantor/core/hmiopenlist.h"
#include "Vantor/core/maintenanceuser.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/taggvstate.h"
#include "Vantor/core/userobj.h"
#include "Vantor/core/workspaceobj.h"
#include "Vantor/drivers/easyclient.h"
#include "Vantor/drivers/hmiwaitserver.h"
#include "Vantor/drivers/hmiwriteclient.h"
#include "Vantor/drivers/remotewriterecord.h"
#include "Vantor/drivers/stationports.h"
#include "Vantor/drivers/tcpserver.h"
#include "Vantor/app/workerthread.h"
#include "Vantor/history/hmidatabase.h"
#include "Vantor/history/hmialarmmodel.h"
#include "Vantor/script/hmivarhost.h"
#include "Vantor/script/runscript.h"
#include "Vantor/app/graphpagemanager.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/geometry/gvstringhelpers.h"
#include "kernel/shape/gvdrawshape.h"
#include "parser/hmiexception.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTextStream>
#include <QtCore/QThread>
#include <QtGui/QCloseEvent>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtNetwork/QHostAddress>
#include <QtNetwork/QNetworkProxy>
#include <QtWidgets/QAction>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>

#include <algorithm>
#include <cmath>
#include <cstdlib>

MainWindow *MainWindow::instance_ = nullptr;
QMutex MainWindow::mutex_;
QString MainWindow::projpath_;
MainWindow *g_pMainWnd = nullptr;

MainWindow *theApp()
{
    return g_pMainWnd;
}

CWorkSpaceObj *theProject()
{
    return g_pMainWnd ? g_pMainWnd->Project() : nullptr;
}

namespace {
// Sets a tag's typed value from a number by its value type.
void setTypedValue(CGVParamObj *tag, double value)
{
    FANY &v = tag->m_Value;
    switch (v.nKind) {
    case 0:
        v.bVal = value > 0 ? 1 : 0;
        break;
    case 2:
        v.nVal = qint32(std::trunc(value));
        break;
    case 3:
        v.fVal = float(value);
        break;
    case 4:
        v.dVal = value;
        break;
    default:
        break;
    }
}

QRect desktopGeometry()
{
    QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry() : QRect(0, 0, 800, 600);
}

// A project file named in main.dat: inside the project folder, also once
// links are followed.
bool insideFolder(const QString &path, const QString &folder)
{
    const QString base = QDir::cleanPath(folder) + QLatin1Char('/');
    if (!QDir::cleanPath(path).startsWith(base))
        return false;
    const QString real = QFileInfo(path).canonicalFilePath();
    const QString realBase = QDir(folder).canonicalPath() + QLatin1Char('/');
    return real.isEmpty() || real.startsWith(realBase);
}

// The project cannot start: told in the log and on the screen.
bool refuseStart(const QString &text)
{
    qWarning().noquote() << text;
    AfxMessageBox1(text);
    return false;
}
}

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    qDebug().noquote() << QStringLiteral("Worker Thread : ")
                       << QString::number(quintptr(QThread::currentThreadId()));
    g_pMainWnd = this;
    CHMIAlarmModel::SetAlarmList(&m_lstAlarms);
    m_pWorkSpace = new CWorkSpaceObj;
    m_pWorkSpace->SetHost(this);
    m_pOpenList = new CHMIOpenList;
    moveCenter();

    m_pExitAction = new QAction(tr("退出程序"), this);
    m_pOpenAction = new QAction(tr("打开新画面.."), this);
    m_pCloseAction = new QAction(tr("关闭画面..."), this);
    m_pAboutAction = new QAction(tr("关于Orvane Vantor..."), this);
    m_pLogonAction = new QAction(tr("登录..."), this);

    setWindowIcon(QIcon(QStringLiteral(":/images/caifen.png")));
    connect(m_pLogonAction, &QAction::triggered, this, &MainWindow::OnLogon);
    connect(m_pAboutAction, &QAction::triggered, this, &MainWindow::OnHelp);
    connect(m_pExitAction, &QAction::triggered, this, qOverload<>(&MainWindow::closePage));
    connect(m_pOpenAction, &QAction::triggered, this, &MainWindow::OnOpen);
    connect(m_pCloseAction, &QAction::triggered, this, &MainWindow::OnClose);
    connect(&m_redrawTimer, &QTimer::timeout, this, &MainWindow::redrawTimeout);
    m_storeTimer.setSingleShot(true);
    m_storeTimer.setInterval(250);
    connect(&m_storeTimer, &QTimer::timeout, this, &MainWindow::StoreAlarmsAndEvents);
    CHMIAlarmModel *alarms = CHMIAlarmModel::instance();
    connect(alarms, &CHMIAlarmModel::confirmed, this, &MainWindow::OnAlarmsConfirmed);
    connect(alarms, &CHMIAlarmModel::cleared, this, &MainWindow::OnAlarmsCleared);
    CHMIAlarmModel::SetOperatorSource([this] { return m_pCurUser ? m_pCurUser->m_strName : QString(); });

    RuntimeHost::setInstance(this);
    CLogonHost::setInstance(this);
    CTimerTaskHost::setInstance(this);
    CScriptHost::setInstance(this);
    {
        QSettings settings(SettingsFile(), QSettings::IniFormat);
        m_pMaintenanceSetting = new CMaintenanceUser(settings);
        m_allowList = StationAllowList::FromSettings(settings);
    }

    setAttribute(Qt::WA_DeleteOnClose);
    showFullScreen();
    resize(desktopGeometry().size());
    move(0, 0);
}

MainWindow::~MainWindow()
{
    m_redrawTimer.stop();
    if (m_pWorker)
        StopWorker();
    CloseStationLinks();
    // Nobody may reach the window through a stale pointer once it is gone.
    {
        QMutexLocker lock(&mutex_);
        if (instance_ == this)
            instance_ = nullptr;
    }
    if (g_pMainWnd == this)
        g_pMainWnd = nullptr;
    if (CHMIAlarmModel::AlarmList() == &m_lstAlarms) {
        CHMIAlarmModel::SetAlarmList(nullptr);
        CHMIAlarmModel::SetOperatorSource({});
    }
    if (RuntimeHost::instance() == static_cast<RuntimeHost *>(this))
        RuntimeHost::setInstance(nullptr);
    if (CLogonHost::instance() == static_cast<CLogonHost *>(this))
        CLogonHost::setInstance(nullptr);
    if (CTimerTaskHost::instance() == static_cast<CTimerTaskHost *>(this))
        CTimerTaskHost::setInstance(nullptr);
    delete m_pScript;
    m_pScript = nullptr;
    ClearShapeHosts();
    if (CScriptHost::instance() == static_cast<CScriptHost *>(this))
        CScriptHost::setInstance(nullptr);
    delete m_pMaintenanceSetting;
    ForgetUser();
    delete m_pOpenList;
    delete m_pWorkSpace;
    delete m_pDatabase;
}

MainWindow *MainWindow::instance()
{
    QMutexLocker lock(&mutex_);
    if (!instance_) {
        instance_ = new MainWindow;
        static bool registered = false;
        if (!registered) {
            registered = true;
            std::atexit(&MainWindow::deleteInstance);
        }
    }
    return instance_;
}

void MainWindow::deleteInstance()
{
    // The window is not deleted at process end, only forgotten.
    instance_ = nullptr;
}

// ---- project load and start ----

QString MainWindow::GetAppPath()
{
    // A project directory with its own "main.dat" (a downloaded project)
    // runs from there; otherwise the program's folder holds the project.
    const QString project = LindrelTime::m_sProjectPath;
    if (!project.isEmpty() && QFileInfo(project + QStringLiteral("/main.dat")).isFile())
        m_strAppPath = QDir::cleanPath(QFileInfo(project).absoluteFilePath()) + QLatin1Char('/');
    else
        m_strAppPath = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    return m_strAppPath;
}

QString MainWindow::GetPvgPath() const
{
    return m_strAppPath + QStringLiteral("pagefiles/");
}

QString MainWindow::GetScriptPath() const
{
    return m_strAppPath + QStringLiteral("srcfiles/");
}

QString MainWindow::GetMediaPath() const
{
    return m_strAppPath + QStringLiteral("resfiles/");
}

bool MainWindow::LoadMainData()
{
    const QString path = GetAppPath() + QStringLiteral("main.dat");
    if (!QFileInfo::exists(path)) {
        qWarning().noquote() << QStringLiteral("The project cannot start: main.dat is neither in the project folder %1 "
                                               "nor in the program's folder %2")
                                    .arg(QDir::cleanPath(LindrelTime::m_sProjectPath),
                                         QCoreApplication::applicationDirPath());
        AfxMessageBox1(QStringLiteral("main.dat file is not exist, correct it and try again!"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuseStart(QStringLiteral("The project cannot start: %1 cannot be read (%2)").arg(path, file.errorString()));
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        const int nul = line.indexOf('\0');
        if (nul >= 0)
            line.truncate(nul);
        const QString text = QString::fromUtf8(line).trimmed();
        if (!text.isEmpty()) {
            m_strDataFile = text;
            break;
        }
    }
    return true;
}

bool MainWindow::InitApp()
{
    if (!m_pWorkSpace)
        return false;
    if (!m_strDataFile.isEmpty()) {
        m_strLastAlarm.clear();
        m_strLastEvent.clear();
        const QString path = GetAppPath() + m_strDataFile;
        const QString folder = QDir::cleanPath(m_strAppPath);
        if (!insideFolder(path, folder))
            return refuseStart(QStringLiteral("The project cannot start: the project data file %1 named in main.dat "
                                              "lies outside the project folder %2")
                                   .arg(m_strDataFile, folder));
        if (!QFileInfo(path).isFile())
            return refuseStart(QStringLiteral("The project cannot start: the project data file %1 named in main.dat "
                                              "does not exist in the project folder %2")
                                   .arg(m_strDataFile, folder));
        // Reading the project replaces its users: a user logged on from the
        // last read is gone with them.
        if (m_pCurUser && m_pCurUser != m_pMaintenanceUser)
            m_pCurUser = nullptr;
        if (!m_pWorkSpace->OpenDocument(path)) {
            qWarning().noquote() << QStringLiteral("The project cannot start: the project data file %1 cannot be read")
                                        .arg(QDir::cleanPath(path));
            AfxMessageBox(QStringLiteral("Failed to open project data file!"));
            return false;
        }
        DoGenShapeHosts();
        if (!m_pScript)
            m_pScript = new RunScript(m_strAppPath);
        const QSettings settings(SettingsFile(), QSettings::IniFormat);
        m_pScript->SetTimeLimit(settings.value(ScriptTimeLimitKey(), int(RunScript::DefaultTimeLimit)).toInt());
        m_pScript->SetHeapLimit(settings.value(ScriptHeapLimitKey(), int(RunScript::DefaultHeapLimit)).toInt());
        InitSimpleData();
        InitParser();
        m_nStationRole = m_pWorkSpace->m_nStationRole;
        m_strServerAddress = m_pWorkSpace->m_strServerAddress;
        m_strBackupAddress = m_pWorkSpace->m_strBackupAddress;
        const int interval = m_pWorkSpace->m_nRefreshInterval > 0 ? m_pWorkSpace->m_nRefreshInterval : 1000;
        m_redrawTimer.start(qMax(200, interval));
        if (m_nStationRole == 1) {
            StartListen();
        } else {
            // The station tick keeps trying while the link is down.
            m_nReconnect = 1;
            m_bFirstConnect = true;
            ConnectServer(m_nUsePrimary);
        }
        if (!m_pDatabase)
            m_pDatabase = new CHMIDatabase;
        m_pDatabase->OpenDB(QFileInfo(m_strDataFile).completeBaseName());
        OpenDatabase();
        m_lstAlarms.clear();
        m_alarmRows.clear();
        m_lstAlarmChanges.clear();
        m_tagAlarms.clear();
        m_loadedAlarms.clear();
        SaveAllDevice();
        LoadOpenAlarms();
    }

    Qt::WindowFlags flags = windowFlags();
    if (m_pWorkSpace->m_bFullScreen) {
        flags |= Qt::FramelessWindowHint;
        setWindowFlags(flags);
        showFullScreen();
    } else {
        setWindowFlags(flags);
        showNormal();
        move(-10, -10);
    }
    if (m_pWorkSpace->m_bStayOnTop)
        setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    const QSize desktop = desktopGeometry().size();
    resize(desktop.width() + 20, desktop.height() + 30);
    move(0, 0);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_QuitOnClose, true);
    if (m_pWorkSpace->m_bFullScreen)
        showFullScreen();
    else
        show();
    return true;
}

void MainWindow::InitSimpleData()
{
    m_lstSimpleParams.clear();
    m_lstHistoryParams.clear();
    m_realSaved.clear();
    m_nRealCursor = 0;
    if (!m_pWorkSpace)
        return;
    for (CGVParamObj *tag : m_pWorkSpace->Params()) {
        tag->m_dCurrentValue = tag->m_dInitValue;
        tag->m_dPrevValue = tag->m_dInitValue;
        if (tag->m_nKind == CGVParamObj::KindRealTime)
            m_lstHistoryParams.append(tag);
        if (tag->m_bCycle && tag->m_nCycleStep != 0 && (tag->m_nID < 30019 || tag->m_nID > 30022))
            m_lstSimpleParams.append(tag);
    }
}


// ---- scripts ----

void MainWindow::DoGenShapeHosts()
{
    if (!m_pWorkSpace)
        return;
    for (CGVParamObj *tag : m_pWorkSpace->Params()) {
        if (!tag->m_nNumber58 || tag->m_nKind != CGVParamObj::KindGlobal)
            continue;
        if (m_lstHostNames.contains(tag->m_strName))
            continue;
        auto *host = new CHMIVarHost;
        host->SetParam(tag, tag->m_strName);
        m_lstVarHosts.append(host);
        m_lstHostNames.append(tag->m_strName);
    }
}

void MainWindow::ClearShapeHosts()
{
    qDeleteAll(m_lstVarHosts);
    m_lstVarHosts.clear();
    m_lstHostNames.clear();
}

void MainWindow::SetDragMode(bool on)
{
    RuntimeDragMode::SetDragMode(on);
}

bool MainWindow::IsParamBound(const CGVParamObj *param) const
{
    for (const CGVParamObj *tag : m_lstHistoryParams)
        if (tag == param)
            return true;
    for (const CGVParamObj *tag : m_lstSimpleParams)
        if (tag == param)
            return true;
    return m_boundParams.contains(param);
}

void MainWindow::UpdateAllScreens()
{
    GraphPageManager::getInstance()->UpdateAllPages();
}

QString MainWindow::ScriptTimeLimitKey()
{
    return QStringLiteral("Runtime/ScriptTimeLimit");
}

QString MainWindow::ScriptHeapLimitKey()
{
    return QStringLiteral("Runtime/ScriptHeapLimit");
}

void MainWindow::runOnStartScripts()
{
    if (m_pScript)
        m_pScript->runOnStartScripts();
}

void MainWindow::runOnPeriodScripts()
{
    if (m_pScript)
        m_pScript->runOnPeriodScripts();
}

void MainWindow::stopRunOnPeriodScripts()
{
    if (m_pScript)
        m_pScript->stopRunOnPeriodScripts();
}

void MainWindow::runOnConditionScripts(const QString &tagId)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [this, tagId] { runOnConditionScripts(tagId); },
                                  Qt::QueuedConnection);
        return;
    }
    if (m_pScript)
        m_pScript->runOnConditionScripts(tagId);
    // The tag's limit check, with the value the project's tag now shows.
    if (m_pWorkSpace) {
        for (CGVParamObj *tag : m_pWorkSpace->Params()) {
            if (tag->m_bWarning && tag->m_strIDText == tagId)
                DoWarning(tag);
        }
    }
}

// ---- exit ----

bool MainWindow::MayQuit() const
{
    return !m_pCurUser || m_pCurUser->m_nExit != 0;
}

void MainWindow::ForgetUser()
{
    if (m_pMaintenanceUser) {
        if (m_pCurUser == m_pMaintenanceUser)
            m_pCurUser = nullptr;
        delete m_pMaintenanceUser;
        m_pMaintenanceUser = nullptr;
    }
    m_pCurUser = nullptr;
}

bool MainWindow::RunExitSequence(bool fromClose)
{
    if (!MayQuit())
        return false;
    if (m_pScript && m_pWorkSpace && !m_pWorkSpace->m_strExitScript.isEmpty())
        m_pScript->runcode(m_pWorkSpace->m_strExitScript, QStringLiteral("exit script"));
    if (g_pLindrelTime)
        g_pLindrelTime->Stop();
    // Every alarm has its row already, or is still queued for one.
    StoreAlarmsAndEvents();
    if (m_pWorkSpace && m_pWorkSpace->m_bSaveAlarms && Recording()) {
        for (const GVP_WARNINGDATA &alarm : qAsConst(g_SaveAlarmList))
            qWarning().noquote() << QStringLiteral("Alarm not written: %1 %2 %3 %4 %5")
                                        .arg(alarm.time.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss")),
                                             alarm.strName, alarm.strDescription)
                                        .arg(alarm.dCurrentValue).arg(alarm.dLimitValue);
    }
    g_SaveAlarmList.clear();
    if (Recording())
        m_pDatabase->UpdateLastData();
    if (m_pCurUser)
        AddNewEvent(QStringLiteral("Exit Application"), QStringLiteral("Exit by ") + m_pCurUser->m_strName, 1001);
    CloseStationLinks();
    ClearShapeHosts();
    CloseDatabase();
    delete m_pScript;
    m_pScript = nullptr;
    m_redrawTimer.stop();
    if (fromClose) {
        unLoadGraphPages();
        delete m_pWorkSpace;
        m_pWorkSpace = nullptr;
    }
    delete m_pOpenList;
    m_pOpenList = nullptr;
    ForgetUser();
    if (fromClose) {
        if (m_pDatabase)
            m_pDatabase->Close();
        m_lstSimpleParams.clear();
        m_lstHistoryParams.clear();
        m_lstEvents.clear();
        ClearAlarm();
        QCoreApplication::exit(0);
    }
    return true;
}

bool MainWindow::DoDel()
{
    return RunExitSequence(false);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!RunExitSequence(true)) {
        event->ignore();
        return;
    }
    event->accept();
}

void MainWindow::closePage()
{
    const int answer = GVWarningMessageBox(QStringLiteral("您真的需要退出此应用程序吗？"));
    if (answer != QMessageBox::Yes)
        return;
    // One exit sequence for every road out; a user without the right to
    // quit is refused by it.
    if (!DoDel())
        return;
    QCoreApplication::exit(0);
}

void MainWindow::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::RightButton) {
        QMainWindow::mouseReleaseEvent(event);
        return;
    }
    auto *menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->addAction(m_pOpenAction);
    menu->addAction(m_pCloseAction);
    menu->addAction(m_pLogonAction);
    menu->addAction(m_pExitAction);
    menu->addAction(m_pAboutAction);
    menu->popup(QCursor::pos());
}

void MainWindow::OnHelp()
{
    CHMIAboutDlg dialog(this);
    dialog.exec();
}

// ---- writes ----

namespace {

// Whether the tag's device holds the number: the value it last gave, or
// was last sent, for a tag bound to one; the tag's own value for the others.
bool DeviceHolds(const CGVParamObj *tag, double value)
{
    double held = tag->m_dCurrentValue;
    const QString id = RealTimeDB::getIdByTagName(tag->m_strName);
    if (DBTagObject *live = id.isEmpty() ? nullptr : RealTimeDB::rtdb.value(id)) {
        bool number = false;
        held = live->GetData().toDouble(&number);
        if (!number)
            return false;
    }
    // A float tag to a float's precision.
    return tag->m_Value.nKind == 3 ? float(value) == float(held) : value == held;
}

} // namespace

void MainWindow::WriteData(const QString &name, double value)
{
    QString why;
    if (!SendWrite(name, value, &why))
        AddNewEvent(QStringLiteral("Server"),
                    QStringLiteral("value %1 not written to tag %2: %3")
                        .arg(TagNumberText(value), name, why),
                    1004);
}

void MainWindow::WriteFromStation(const QString &name, double value, const QString &station)
{
    CGVParamObj *tag = m_pWorkSpace ? m_pWorkSpace->FindParamByName(name) : nullptr;
    const QString reason = tag ? WriteRefusal(tag, value, true) : QStringLiteral("the project has no tag of that name");
    if (reason.isEmpty()) {
        WriteData(name, value);
        return;
    }
    if (m_pWaitServer)
        m_pWaitServer->RefuseWrite(station, QStringLiteral("Refused the remote write of %1 from %2 to %3: %4")
                                                .arg(TagNumberText(value), station, name, reason));
}

QString MainWindow::WriteRefusal(CGVParamObj *tag, double value, bool fromStation) const
{
    QString reason;
    if (!fromStation)
        reason = TagRightRefusal(tag);
    else if (tag->m_nSafetyZone >= 0)
        reason = QStringLiteral("the tag has a safety zone, and no user stands behind a remote write");
    return reason.isEmpty() ? TagNumberRefusal(tag, value) : reason;
}

bool MainWindow::SendWrite(const QString &name, double value, QString *why)
{
    if (m_nStationRole == 0) {
        // A rounded value would reach the device as if it had been typed.
        const QString text = RemoteWriteRecord::FormatValue(value);
        if (text.isEmpty()) {
            *why = QStringLiteral("it needs more than the %1 characters a remote write carries to reach the server "
                                  "exactly")
                       .arg(int(RemoteWriteRecord::ValueSize) - 1);
            return false;
        }
        if (m_bServerLost) {
            *why = QStringLiteral("the server station %1 does not answer").arg(m_strLinkAddress);
            return false;
        }
        if (SendCommendToServer(RemoteWriteRecord::CommandWrite, QString(), name, text)) {
            // Kept until the server is known to have taken it, while it is
            // watched: only a server heard on the value link is.
            if (m_pEasyClient && m_pEasyClient->IsConnected()) {
                SentWrite sent;
                sent.name = name;
                sent.value = value;
                if (CGVParamObj *tag = m_pWorkSpace ? m_pWorkSpace->FindParamByName(name) : nullptr) {
                    sent.stored = tag->m_dCurrentValue == value;
                    sent.before = tag->m_dPrevValue;
                }
                m_sentWrites.append(sent);
            }
            return true;
        }
        *why = QStringLiteral("no link to the server station %1").arg(LinkText());
        return false;
    }
    if (m_nStationRole != 1 && m_nStationRole != 2)
        return true;
    const QString id = RealTimeDB::getIdByTagName(name);
    if (!id.isEmpty())
        RealTimeDB::SetData(id, value);
    return true;
}

bool MainWindow::WriteDataAsOperator(const QString &name, double value)
{
    CGVParamObj *tag = m_pWorkSpace ? m_pWorkSpace->FindParamByName(name) : nullptr;
    QString why;
    if (!tag) {
        AfxMessageBox1(UnknownTagRefusal(name, TagNumberText(value)));
        return false;
    }
    if (WriteAsOperator(tag, value, TagNumberText(value), &why))
        return true;
    AfxMessageBox1(why);
    return false;
}

QString MainWindow::TagRightRefusal(CGVParamObj *tag) const
{
    if (TagRight(tag))
        return QString();
    return QStringLiteral("the user %1 has no right to write it").arg(m_pCurUser->m_strName);
}

bool MainWindow::WriteAsOperator(CGVParamObj *tag, double value, const QString &shown, QString *why)
{
    QString reason = WriteRefusal(tag, value, false);
    QString text;
    if (!reason.isEmpty()) {
        text = QStringLiteral("%1 was not stored into %2: %3").arg(shown, tag->m_strName, reason);
    } else {
        // What the device already holds is not written again; a value only
        // the panel shows is no reason to leave the device as it is.
        if (DeviceHolds(tag, value))
            return true;
        const FANY typed = tag->m_Value;
        const double current = tag->m_dCurrentValue;
        const double previous = tag->m_dPrevValue;
        GraphPage::StoreTagValue(tag, value);
        if (SendWrite(tag->m_strName, tag->m_dCurrentValue, &reason)) {
            const QString id = m_nStationRole == 0 ? QString() : RealTimeDB::getIdByTagName(tag->m_strName);
            if (!id.isEmpty())
                m_operatorWrites.insert(id, tag->m_dCurrentValue);
            return true;
        }
        // Not sent: the tag goes on showing what it held.
        tag->m_Value = typed;
        tag->m_dCurrentValue = current;
        tag->m_dPrevValue = previous;
        text = QStringLiteral("%1 was not written to %2: %3").arg(shown, tag->m_strName, reason);
    }
    ReportRefusedWrite(tag, text);
    if (why)
        *why = text;
    return false;
}

void MainWindow::ReportRefusedWrite(const CGVParamObj *tag, const QString &text)
{
    AddNewEvent(tag->m_strName, text, 1002);
}

QString MainWindow::UnknownTagRefusal(const QString &name, const QString &shown)
{
    const QString text = QStringLiteral("%1 was not stored into %2: the project has no tag of that name").arg(shown, name);
    AddNewEvent(name, text, 1002);
    return text;
}

void MainWindow::WriteNotTaken(const QString &device, const QString &tagId, double value, const QString &text)
{
    if (QThread::currentThread() != thread()) {
        QMetaObject::invokeMethod(this, [=] { WriteNotTaken(device, tagId, value, text); }, Qt::QueuedConnection);
        return;
    }
    AddNewEvent(device, text, 1002);
    // The operator who set the value is told where they are; a script's
    // write only as the event.
    auto it = m_operatorWrites.find(tagId);
    if (it == m_operatorWrites.end() || it.value() != value)
        return;
    m_operatorWrites.erase(it);
    for (GraphPage *page : GraphPageManager::getInstance()->getGraphPageList())
        if (page)
            page->OperatorWriteLost(tagId, value);
    if (m_bTellingLostWrite)
        return;
    m_bTellingLostWrite = true;
    // The operator may be typing elsewhere by now: the notice leaves the
    // keyboard where it is.
    GVNoticeBox(text);
    m_bTellingLostWrite = false;
}

// ---- logon and rights ----

bool MainWindow::OnLogon()
{
    return UserLogon();
}

QString MainWindow::SettingsFile()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
                     QStringLiteral("Vantor")).fileName();
}

const CMaintenanceUser *MainWindow::GetMaintenanceUser() const
{
    return m_pMaintenanceSetting && m_pMaintenanceSetting->Exists() ? m_pMaintenanceSetting : nullptr;
}

bool MainWindow::UserLogon()
{
    if (!m_pWorkSpace)
        return false;
    CHMILoginDialog dialog(this, this);
    dialog.UpdateData();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (m_pMaintenanceUser && m_pCurUser == m_pMaintenanceUser) {
        delete m_pMaintenanceUser;
        m_pMaintenanceUser = nullptr;
        m_pCurUser = nullptr;
    }
    if (CUserObj *user = m_pWorkSpace->FindUserByName(dialog.UserName())) {
        m_pCurUser = user;
    } else {
        m_pMaintenanceUser = new CUserObj;
        m_pMaintenanceUser->m_strName = GetMaintenanceUser() ? GetMaintenanceUser()->Name() : dialog.UserName();
        m_pCurUser = m_pMaintenanceUser;
    }
    AddEvent(QStringLiteral("login"), QDateTime::currentDateTime(), 1001, m_pCurUser->m_strName);
    CheckShownPages();
    return true;
}

void MainWindow::SetCurrentUser(CUserObj *user)
{
    if (m_pMaintenanceUser && m_pMaintenanceUser != user) {
        delete m_pMaintenanceUser;
        m_pMaintenanceUser = nullptr;
    }
    m_pCurUser = user;
}

bool MainWindow::CheckUser(const QString &name) const
{
    if (name.isEmpty() || !m_pWorkSpace)
        return false;
    for (CUserObj *user : m_pWorkSpace->Users()) {
        if (user->m_strName == name)
            return true;
    }
    return false;
}

bool MainWindow::CheckUserPassword(const QString &name, const QString &password) const
{
    if (name.isEmpty() || !m_pWorkSpace)
        return false;
    for (CUserObj *user : m_pWorkSpace->Users()) {
        if (user->m_strName == name && user->CheckPassword(password))
            return true;
    }
    return false;
}

bool MainWindow::HasRight(qint32 right) const
{
    if (right < 0)
        return true;
    return m_pCurUser && m_pCurUser->m_lstRights.contains(right);
}

bool MainWindow::ShapeRight(CGVDrawShape *shape) const
{
    if (!shape || !m_pCurUser || IsMaintenanceUser())
        return true;
    QString rights;
    shape->GetPropStringValue(rights, 2301);
    if (rights.isEmpty())
        return true;
    const QStringList items = rights.split(QLatin1Char(','));
    for (const QString &item : items) {
        if (item.isEmpty())
            continue;
        if (HasRight(item.toInt()))
            return true;
    }
    return false;
}

bool MainWindow::TagRight(CGVParamObj *tag) const
{
    if (!m_pCurUser || IsMaintenanceUser() || !tag)
        return true;
    if (tag->m_nSafetyZone >= 0)
        return HasRight(tag->m_nSafetyZone);
    return true;
}

bool MainWindow::AllowOpen(const QString &page) const
{
    if (!m_pCurUser)
        return true;
    if (!m_pCurUser->AllowOpen(page)) {
        AfxMessageBox1(QStringLiteral("You do not have the right to open this page."));
        return false;
    }
    return true;
}

// ---- expressions and conditions ----

bool MainWindow::create(HMICalcParser &parser)
{
    parser.defineConst("pi", 3.14159265359);
    parser.defineConst("e", 2.718281828459045);
    HMISyntax syntax = m_parser.getSyntax();
    syntax.m_decimalPoint = '.';
    syntax.m_argSeparator = ',';
    m_parser.setSyntax(syntax);
    m_parser.enableAutoVarDefinition(true);
    return true;
}

void MainWindow::InitParser()
{
    if (!m_pWorkSpace || !m_pWorkSpace->m_bParamChanged)
        return;
    m_parser.undefineAllVars();
    m_lstVarNames.clear();
    m_boundParams.clear();
    m_boundVars.clear();
    for (CGVParamObj *tag : m_pWorkSpace->Params()) {
        if (!tag->m_nNumber58)
            continue;
        const double init = tag->m_dInitValue;
        tag->m_dCurrentValue = init;
        FANY &v = tag->m_Value;
        switch (v.nKind) {
        case 0:
            v.bVal = init > 0 ? 1 : 0;
            break;
        case 1:
            v.strVal = init == 0 ? QString() : QString::number(init, 'g', 6);
            break;
        case 2:
            v.nVal = qint32(std::trunc(init));
            break;
        case 3:
            v.fVal = float(init);
            break;
        case 4:
            v.dVal = init;
            break;
        default:
            break;
        }
        if (!tag->m_strName.isEmpty() && !findVar(tag->m_strName)) {
            const QByteArray name = tag->m_strName.toLocal8Bit();
            m_parser.defineVar(name.constData(), &tag->m_dCurrentValue);
            m_boundParams.insert(tag);
            m_boundVars.append(qMakePair(name, static_cast<const CGVParamObj *>(tag)));
        }
    }
    m_pWorkSpace->m_bParamChanged = false;
    m_nBoundGeneration = m_pWorkSpace->NamesGeneration();
}

// The parser follows the tag list between loads: a removed tag's variable
// goes (it would read a deleted tag), a tag added takes its name.
void MainWindow::SyncParserVars()
{
    m_nBoundGeneration = m_pWorkSpace->NamesGeneration();
    QSet<const CGVParamObj *> present;
    present.reserve(m_pWorkSpace->Params().size());
    for (const CGVParamObj *tag : m_pWorkSpace->Params())
        present.insert(tag);
    for (int i = m_boundVars.size(); i-- > 0;) {
        const QPair<QByteArray, const CGVParamObj *> bound = m_boundVars.at(i);
        if (present.contains(bound.second))
            continue;
        try {
            m_parser.undefineVar(bound.first.constData());
        } catch (const HMIChainedExceptions<HMIExcepData> &) {
        }
        m_boundParams.remove(bound.second);
        m_lstVarNames.removeAll(QString::fromLocal8Bit(bound.first));
        m_boundVars.removeAt(i);
    }
    for (CGVParamObj *tag : m_pWorkSpace->Params()) {
        if (!tag->m_nNumber58 || tag->m_strName.isEmpty() || m_boundParams.contains(tag)
            || m_lstVarNames.contains(tag->m_strName))
            continue;
        const QByteArray name = tag->m_strName.toLocal8Bit();
        try {
            m_parser.defineVar(name.constData(), &tag->m_dCurrentValue);
        } catch (const HMIChainedExceptions<HMIExcepData> &) {
            // Defined on the fly by an expression that named it before.
            try {
                m_parser.redefineVar(name.constData(), &tag->m_dCurrentValue);
            } catch (const HMIChainedExceptions<HMIExcepData> &) {
                continue;
            }
        }
        m_lstVarNames.append(tag->m_strName);
        m_boundParams.insert(tag);
        m_boundVars.append(qMakePair(name, static_cast<const CGVParamObj *>(tag)));
    }
}

bool MainWindow::findVar(const QString &name)
{
    if (m_lstVarNames.contains(name))
        return true;
    m_lstVarNames.append(name);
    return false;
}

bool MainWindow::GetExpressValue(const QString &text, double &value)
{
    // Leading spaces, then any blanks after them, go; done by hand, as this
    // runs for every expression of every shape on every tick.
    int blanks = 0;
    if (text.startsWith(QLatin1Char(' '))) {
        while (blanks < text.size() && text.at(blanks) == QLatin1Char(' '))
            ++blanks;
        while (blanks < text.size() && text.at(blanks).isSpace())
            ++blanks;
    }
    const QString expression = blanks ? text.mid(blanks) : text;
    value = 0;
    if (expression.isEmpty())
        return false;
    return DoEvaluate(expression, value);
}

MainWindow::Expression MainWindow::ExpressionOf(const QString &text) const
{
    const quint64 generation = m_pWorkSpace->NamesGeneration();
    auto it = m_expressions.constFind(text);
    if (it != m_expressions.constEnd() && it->generation == generation) {
        // A tag renamed in place is found again, as the index would.
        if (!it->tag || it->tag->m_strName == text || IsStrEq(it->tag->m_strName, text))
            return *it;
        m_pWorkSpace->ParamRenamed();
        return ExpressionOf(text);
    }
    Expression e;
    e.generation = generation;
    e.tag = m_pWorkSpace->FindParamByName(text);
    if (!e.tag)
        e.text = text.toLocal8Bit();
    // Texts come from the project's pages: a bound only against texts made
    // up on the fly.
    if (m_expressions.size() >= 20000)
        m_expressions.clear();
    // The lookup may have made the index again.
    if (e.generation == m_pWorkSpace->NamesGeneration())
        m_expressions.insert(text, e);
    return e;
}

bool MainWindow::DoEvaluate(const QString &text, double &value)
{
    if (!m_pWorkSpace)
        return false;
    // Resolved once per text while the tag names hold: a tag's value is
    // read straight, an expression goes to the parser, which keeps what it
    // compiled, and whether its variables are all tags is looked up once.
    if (m_nBoundGeneration && m_pWorkSpace->NamesGeneration() != m_nBoundGeneration)
        SyncParserVars();
    const Expression e = ExpressionOf(text);
    if (e.tag) {
        value = e.tag->m_dCurrentValue;
        return true;
    }
    try {
        // Once its variables are known, a text runs where the parser keeps
        // it, without being swapped in as the current expression.
        if (e.varsChecked && e.kept && e.keptGeneration == m_parser.keptGeneration()) {
            value = HMICalcParser::runKept(e.kept);
            return e.varsAreTags;
        }
        HMIEvalProgram *kept = e.varsChecked ? m_parser.findKept(e.text.constData()) : nullptr;
        if (kept) {
            value = HMICalcParser::runKept(kept);
            auto it = m_expressions.find(text);
            if (it != m_expressions.end() && it->generation == e.generation) {
                it->kept = kept;
                it->keptGeneration = m_parser.keptGeneration();
            }
        } else {
            value = m_parser.evaluateCached(e.text.constData());
        }
    } catch (const HMIChainedExceptions<HMIExcepData> &) {
        value = 0;
        return false;
    }
    if (e.varsChecked)
        return e.varsAreTags;
    bool tags = true;
    const unsigned used = m_parser.getNbUsedVars();
    for (unsigned i = 0; i < used && tags; ++i) {
        const QString name = QString::fromLocal8Bit(m_parser.getUsedVar(i).c_str());
        tags = m_pWorkSpace->FindParamByName(name) != nullptr;
    }
    auto it = m_expressions.find(text);
    if (it != m_expressions.end() && it->generation == e.generation && e.generation == m_pWorkSpace->NamesGeneration()) {
        it->varsChecked = true;
        it->varsAreTags = tags;
    }
    return tags;
}

bool MainWindow::CheckStringVar(const QString &name, QString &value) const
{
    CGVParamObj *tag = m_pWorkSpace ? ExpressionOf(name).tag : nullptr;
    if (!tag || tag->m_Value.nKind != 1)
        return false;
    value = tag->m_Value.strVal;
    return true;
}

bool MainWindow::IsTextString(const QString &text)
{
    return !text.isEmpty() && text.startsWith(QLatin1Char('"')) && text.endsWith(QLatin1Char('"'));
}

void MainWindow::HMIGetStateList(const QString &text, QList<tagGV_STATE> &list)
{
    list.clear();
    const QStringList items = text.split(QLatin1Char('#'));
    for (const QString &item : items) {
        if (item.isEmpty())
            continue;
        const QStringList parts = item.split(QLatin1Char(','));
        tagGV_STATE state;
        state.strName = parts.value(0);
        state.strValue = parts.value(1);
        list.append(state);
    }
}

bool MainWindow::ExeConditionExp(const QString &text)
{
    if (text.isEmpty() || !m_pWorkSpace)
        return false;
    QList<tagGV_STATE> items;
    HMIGetStateList(text, items);
    for (const tagGV_STATE &item : qAsConst(items)) {
        if (item.strName.isEmpty() || item.strValue.isEmpty())
            continue;
        CGVParamObj *tag = m_pWorkSpace->FindParamByName(item.strName);
        if (!tag)
            continue;
        if (tag->m_Value.nKind == 1) {
            QString value = item.strValue.trimmed();
            if (IsTextString(value))
                value = value.mid(1, value.size() - 2);
            tag->m_Value.strVal = value;
            tag->m_dPrevValue = tag->m_dCurrentValue;
            tag->m_dCurrentValue = 0;
            continue;
        }
        double result = 0;
        if (!GetExpressValue(item.strValue, result))
            continue;
        // A digital tag takes the whole part: 0.4 is off, 3 is on.
        if (tag->m_Value.nKind == 0)
            result = std::trunc(result) > 0 ? 1 : 0;
        setTypedValue(tag, result);
        tag->m_dPrevValue = tag->m_dCurrentValue;
        tag->m_dCurrentValue = result;
    }
    return true;
}

int MainWindow::DoAllConditions()
{
    if (!m_pWorkSpace)
        return 0;
    bool hit = false;
    for (CConditionObj *condition : m_pWorkSpace->Conditions()) {
        if (condition->m_strExpression.isEmpty())
            continue;
        QString text;
        if (CheckStringVar(condition->m_strExpression, text))
            continue;
        double value = 0;
        if (!GetExpressValue(condition->m_strExpression, value))
            continue;
        const bool fires = (condition->m_nConditionType == 0 && value == 1.0)
                           || (condition->m_nConditionType == 1 && value == 0.0);
        if (!fires)
            continue;
        if (!condition->m_strResult.isEmpty())
            hit = true;
        if (!condition->m_strAction.isEmpty())
            ExeConditionExp(condition->m_strAction);
    }
    return hit ? 1 : 0;
}

QString MainWindow::DoGenValueFromExpression(const QString &text)
{
    QString expression = text;
    QString unit;
    if (text.contains(QLatin1Char('@'))) {
        const QStringList parts = text.split(QLatin1Char('@'));
        expression = parts.value(0);
        unit = parts.value(1);
    }
    // "Msg @ m" names the tag "Msg".
    expression = expression.trimmed();
    QString result;
    if (expression.isEmpty()) {
        result = QStringLiteral("0");
    } else if (!CheckStringVar(expression, result)) {
        double value = 0;
        GetExpressValue(expression, value);
        result = QString::number(value, 'g', 2);
    }
    if (!unit.isEmpty())
        result += QLatin1Char(' ') + unit;
    return result;
}

// ---- station links ----

void MainWindow::SetAllowList(const StationAllowList &list)
{
    m_allowList = list;
    if (m_pTcpServer)
        m_pTcpServer->SetAllowList(list);
    if (m_pWaitServer)
        m_pWaitServer->SetAllowList(list);
}

void MainWindow::StartListen()
{
    if (!m_pTcpServer) {
        m_pTcpServer = new TcpServer(this);
        m_pTcpServer->setProxy(QNetworkProxy::NoProxy);
        m_pTcpServer->SetAllowList(m_allowList);
        if (!m_pTcpServer->listen(QHostAddress::Any, quint16(StationPorts::Station())))
            ReportStationLink(QStringLiteral("The station server cannot listen on port %1: %2")
                                  .arg(StationPorts::Station())
                                  .arg(m_pTcpServer->errorString()),
                              1002);
    }
    if (!m_pWaitServer) {
        m_pWaitServer = new HMIWaitServer(this);
        m_pWaitServer->SetAllowList(m_allowList);
        // Remote writes are checked and applied on the GUI thread, like every other write.
        connect(m_pWaitServer, &HMIWaitServer::writeRequested, this, &MainWindow::WriteFromStation,
                Qt::QueuedConnection);
    }
    if (!m_pWaitServer->IsListening()) {
        QString why;
        const bool listening = m_pWaitServer->StartNow(StationPorts::RemoteWrite(), &why);
        // Told once while the port stays taken, again after it was had.
        if (!listening && !m_bWriteListenFailed)
            ReportStationLink(QStringLiteral("The remote-write server cannot listen on port %1: %2")
                                  .arg(StationPorts::RemoteWrite())
                                  .arg(why),
                              1002);
        m_bWriteListenFailed = !listening;
    }
}

void MainWindow::ReportStationLink(const QString &text, int code)
{
    AddNewEvent(QStringLiteral("Server"), text, code);
}

void MainWindow::StopListen()
{
    if (!m_pTcpServer)
        return;
    m_pTcpServer->close();
    delete m_pTcpServer;
    m_pTcpServer = nullptr;
}

bool MainWindow::ConnectServer(int usePrimary)
{
    QString address = m_strServerAddress;
    if (usePrimary == 0 && !m_strBackupAddress.isEmpty())
        address = m_strBackupAddress;
    if (!m_pEasyClient) {
        m_pEasyClient = new EasyClient(this);
        connect(m_pEasyClient, &EasyClient::frameReceived, this, &MainWindow::OnStationFrame);
        connect(m_pEasyClient, &EasyClient::silent, this, &MainWindow::OnServerSilent);
    }
    // The replication link goes to the station server's port.
    if (!m_pEasyClient->IsConnected() || m_pEasyClient->Host() != address)
        m_pEasyClient->ConnectToHostX(address, quint16(StationPorts::Station()));
    if (!m_pWriteClient) {
        m_pWriteClient = new HMIWriteClient(this);
        connect(m_pWriteClient, &HMIWriteClient::connectFinished, this, &MainWindow::OnWriteLinkFinished,
                Qt::QueuedConnection);
        connect(m_pWriteClient, &HMIWriteClient::linkLost, this, &MainWindow::OnWriteLinkLost, Qt::QueuedConnection);
    }
    m_strLinkAddress = address;
    return m_pWriteClient->connectToHost(address, StationPorts::RemoteWrite());
}

QString MainWindow::LinkText() const
{
    return QStringLiteral("%1 on port %2").arg(m_strLinkAddress).arg(StationPorts::RemoteWrite());
}

void MainWindow::OnWriteLinkLost()
{
    m_nConnected = 0;
    // What went with the link is not withdrawn later.
    m_sentWrites.clear();
    if (m_bLinkDownReported)
        return;
    m_bLinkDownReported = true;
    // A server that refuses a station closes the link as soon as it is made.
    if (m_linkUp.isValid() && m_linkUp.elapsed() < 2000)
        ReportStationLink(QStringLiteral("The server station %1 refused this station").arg(LinkText()), 1004);
    else
        ReportStationLink(QStringLiteral("Lost the link to the server station %1").arg(LinkText()), 1004);
}

void MainWindow::OnWriteLinkFinished(bool connected)
{
    const bool first = m_bFirstConnect;
    m_bFirstConnect = false;
    m_nConnected = connected ? 1 : 0;
    if (connected) {
        m_nRetry = 0;
        m_nRetryWait = 0;
        m_nRetryBackoff = 1;
        m_linkUp.start();
        return;
    }
    if (!first) {
        if (!m_bLinkDownReported) {
            m_bLinkDownReported = true;
            ReportStationLink(QStringLiteral("No link to the server station %1").arg(LinkText()), 1004);
        }
        return;
    }
    m_bLinkDownReported = true;
    const QString none = QStringLiteral("No link to the server station %1").arg(LinkText());
    if (m_nStationRole == 2) {
        AddNewEvent(QStringLiteral("Server"), QStringLiteral("Start Listen! ") + none, 1005);
        StartListen();
        m_nStandbyListening = 1;
        m_nSilence = 0;
    } else {
        AddNewEvent(QStringLiteral("Server"), QStringLiteral("Connect to server! ") + none, 1004);
    }
}

void MainWindow::OnStationFrame(const QByteArray &frame)
{
    if (m_pWorkSpace)
        m_pWorkSpace->DecodeData(frame.constData(), frame.size());
    // The server is alive: a standby waits two more silent ticks.
    m_nSilence = 2;
    if (m_nStationRole != 0)
        return;
    // Two frames after a write the server has run on past it: it was taken.
    for (SentWrite &sent : m_sentWrites)
        ++sent.frames;
    m_sentWrites.erase(std::remove_if(m_sentWrites.begin(), m_sentWrites.end(),
                                      [](const SentWrite &sent) { return sent.frames >= 2; }),
                       m_sentWrites.end());
    if (!m_bServerLost)
        return;
    m_bServerLost = false;
    m_bLinkDownReported = false;
    ReportStationLink(QStringLiteral("The server station %1 answers again").arg(m_strLinkAddress), 1004);
    if (!m_nConnected)
        ConnectServer(m_nUsePrimary);
}

void MainWindow::OnServerSilent()
{
    if (m_nStationRole != 0 || m_bServerLost)
        return;
    m_bServerLost = true;
    // The write link ends with this outage; its end is no news of its own.
    m_bLinkDownReported = true;
    m_nConnected = 0;
    if (m_pWriteClient)
        m_pWriteClient->Withdraw();
    const QString lost =
        QStringLiteral("The server station %1 does not answer: writes are refused until it does").arg(m_strLinkAddress);
    ReportStationLink(lost, 1004);
    QStringList told{lost};
    const QList<SentWrite> withdrawn = m_sentWrites;
    m_sentWrites.clear();
    for (const SentWrite &sent : withdrawn) {
        const QString text = QStringLiteral("%1 was not written to %2: the server station %3 stopped answering before it "
                                            "took it")
                                 .arg(TagNumberText(sent.value), sent.name, m_strLinkAddress);
        // The panel shows again what the server gave last.
        CGVParamObj *tag = m_pWorkSpace ? m_pWorkSpace->FindParamByName(sent.name) : nullptr;
        if (tag && sent.stored && tag->m_dCurrentValue == sent.value)
            GraphPage::StoreTagValue(tag, sent.before);
        AddNewEvent(sent.name, text, 1002);
        told << text;
    }
    // It comes while the operator may be typing elsewhere: the notice
    // leaves the keyboard where it is.
    GVNoticeBox(told.join(QLatin1Char('\n')));
}

void MainWindow::OnConnectTimer()
{
    switch (m_nStationRole) {
    case 1: {
        if (!m_pWorkSpace)
            return;
        QByteArray buffer(4096, '\0');
        int length = 0;
        m_pWorkSpace->EncodeData(buffer.data(), length);
        BroadcastData(buffer.constData(), length);
        break;
    }
    case 0:
        // A link that holds ends the outage that was reported.
        if (m_nConnected && m_bLinkDownReported && !m_bServerLost && m_linkUp.isValid() && m_linkUp.elapsed() >= 2000) {
            m_bLinkDownReported = false;
            ReportStationLink(QStringLiteral("The link to the server station %1 is up again").arg(LinkText()), 1004);
        }
        if (m_nConnected || !m_nReconnect)
            return;
        // Attempts come at growing intervals while the server stays away.
        if (m_nRetryWait > 0) {
            --m_nRetryWait;
            return;
        }
        if (m_nRetry > 2) {
            m_nUsePrimary = m_nUsePrimary ? 0 : 1;
            m_nRetry = 1;
        } else {
            ++m_nRetry;
        }
        ConnectServer(m_nUsePrimary);
        m_nRetryWait = m_nRetryBackoff;
        m_nRetryBackoff = qMin(m_nRetryBackoff * 2, 8);
        break;
    case 2: {
        const int before = m_nSilence;
        m_nSilence = qMax(0, m_nSilence - 1);
        if (before <= 1) {
            if (!m_nStandbyListening) {
                StartListen();
                m_nStandbyListening = 1;
            }
        } else if (m_nStandbyListening) {
            m_nRetry = 0;
            m_nStandbyListening = 0;
            StopListen();
            if (m_nReconnect)
                ConnectServer(1);
        }
        break;
    }
    default:
        break;
    }
}

void MainWindow::BroadcastData(const char *data, int length)
{
    if (length > 0 && m_pTcpServer)
        m_pTcpServer->BroadcastData(data, length);
}

bool MainWindow::SendCommendToServer(qint32 command, const QString &extra, const QString &name, const QString &value)
{
    RemoteWriteRecord record;
    record.command = command;
    record.extra = extra;
    record.name = name;
    record.value = value;
    return m_pWriteClient && m_pWriteClient->writeData(record.Encode());
}

void MainWindow::CloseStationLinks()
{
    StopListen();
    delete m_pEasyClient;
    m_pEasyClient = nullptr;
    // The link this station ends itself is no outage.
    if (m_pWriteClient)
        disconnect(m_pWriteClient, nullptr, this, nullptr);
    delete m_pWriteClient;
    m_pWriteClient = nullptr;
    m_bLinkDownReported = false;
    m_sentWrites.clear();
    m_bServerLost = false;
    m_linkUp.invalidate();
    delete m_pWaitServer;
    m_pWaitServer = nullptr;
    m_nConnected = 0;
    m_nStandbyListening = 0;
}
