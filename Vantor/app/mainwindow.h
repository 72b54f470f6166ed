#pragma once

#include "Vantor/core/lindreltime.h"
#include "Vantor/core/logonhost.h"
#include "Vantor/core/runtimehost.h"
#include "Vantor/core/stationallowlist.h"
#include "Vantor/core/tageventdata.h"
#include "Vantor/core/timertaskhost.h"
#include "Vantor/core/workspacehost.h"
#include "Vantor/history/gvpwarningdata.h"
#include "Vantor/script/scripthost.h"
#include "parser/hmicalcparser.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QSet>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtCore/QVariant>
#include <QtCore/QVector>
#include <QtWidgets/QMainWindow>

#include <functional>

class CGVDrawShape;
class CHMIDatabase;
class CSaveEvent;
class WorkerThread;
struct CRealData;
class GraphPage;
class CGVParamObj;
class CHMIOpenList;
class CHMIVarHost;
class CMaintenanceUser;
class CUserObj;
class CWorkSpaceObj;
class EasyClient;
class HMIWaitServer;
class HMIWriteClient;
class QAction;
class TcpServer;
class RunScript;
struct tagGV_STATE;

// The runtime's single top-level window and its application hub: the
// project, the expression parser, the logged-on user, the event list and
// the exit sequence.
class MainWindow : public QMainWindow,
                   public RuntimeHost,
                   public CWorkSpaceHost,
                   public LindrelTimeHost,
                   public CLogonHost,
                   public CTimerTaskHost,
                   public CScriptHost
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    static MainWindow *instance();
    static void deleteInstance();

    // Project load and start.
    bool LoadMainData() override;
    bool InitApp() override;
    void InitSimpleData();
    QString GetAppPath();
    const QString &DataFileName() const { return m_strDataFile; }
    QString GetPvgPath() const;
    QString GetScriptPath() const;
    QString GetMediaPath() const;
    bool DoDel();

    // Expressions and conditions.
    void InitParser();
    bool findVar(const QString &name);
    bool GetExpressValue(const QString &text, double &value) override;
    bool DoEvaluate(const QString &text, double &value);
    bool CheckStringVar(const QString &name, QString &value) const;
    static bool IsTextString(const QString &text);
    static void HMIGetStateList(const QString &text, QList<tagGV_STATE> &list);
    bool ExeConditionExp(const QString &list) override;
    int DoAllConditions() override;
    virtual QString DoGenValueFromExpression(const QString &text);
    bool create(HMICalcParser &parser);

    // Logon and rights.
    bool UserLogon();
    bool CheckUser(const QString &name) const override;
    bool CheckUserPassword(const QString &name, const QString &password) const override;
    CWorkSpaceObj *GetWorkSpace() const override { return m_pWorkSpace; }
    const CMaintenanceUser *GetMaintenanceUser() const override;
    // Where the maintenance user is configured: the runtime's own settings.
    static QString SettingsFile();
    bool HasRight(qint32 right) const;
    bool ShapeRight(CGVDrawShape *shape) const;
    bool TagRight(CGVParamObj *tag) const;
    bool AllowOpen(const QString &page) const;
    CUserObj *CurrentUser() const { return m_pCurUser; }
    // Makes a project user the logged-on one; the maintenance user object
    // of an earlier logon goes.
    void SetCurrentUser(CUserObj *user);
    bool IsMaintenanceUser() const { return m_pCurUser && m_pCurUser == m_pMaintenanceUser; }

    // Alarms and events; raising them is safe from any thread, the rest
    // belongs to the GUI thread.
    void AddWarning(const QString &name, const QDateTime &time, int type, const QString &text,
                    double current, double limit, int confirm, int group, int zone,
                    const QString &operatorName) override;
    void AddEvent(const QString &name, const QDateTime &time, int code, const QString &text) override;
    void AddNewEvent(const QString &name, const QString &text, int code) override;
    // An event and a log line naming the device, and its row of the
    // history's device table; safe from any thread.
    void DeviceStatusChanged(const QString &device, bool online) override;
    void ClearAlarm();
    // Writes the first count alarms to the alarm table, one row each, as one
    // transaction; alarms that have their row already are left out. False,
    // with nothing written, when the database failed them; the caller keeps them.
    bool SaveWarning(const QList<GVP_WARNINGDATA> &alarms, int count);
    // Writes the queued events; those the database failed stay queued.
    void StoreEvents();
    // Writes what is queued of alarms, their confirmations and clearings and
    // of events; runs within a second of anything being queued.
    void StoreAlarmsAndEvents();
    void ClearEvent();
    bool SaveEvent(int year, int month, int day, const CSaveEvent &row);
    // The limit state the tag's last check left (0 none, else the limit
    // crossed), whatever the value.
    int GetPrevAlarmValue(const CGVParamObj *tag, double value) const;
    // The limit check of one tag: raises an alarm when the value crosses
    // into a limit and clears it when the value comes back.
    void DoWarning(CGVParamObj *tag);
    // The limit check of every tag whose alarm switch is on.
    void CheckTagAlarms();
    bool DeleteEvent(int type, const QDateTime &from, const QDateTime &to);
    const QList<tagEventData> &Events() const { return m_lstEvents; }
    // Events raised since start; the list keeps the last KeptEvents of them
    // (the history has them all).
    qint64 EventsRaised() const { return m_nEventsRaised; }
    enum { KeptEvents = 10000 };
    const QList<GVP_WARNINGDATA> &Alarms() const { return m_lstAlarms; }

    // Writes a value to a tag the way the station role asks for, unchecked.
    // A write a client station cannot send is told as an event.
    void WriteData(const QString &name, double value) override;
    // A listed station's remote write, checked as the operator's writes are
    // (WriteRefusal) before WriteData; a refusal is logged with the
    // station's other refusals, naming the station and the tag.
    void WriteFromStation(const QString &name, double value, const QString &station);
    // Why the tag refuses the value: the logged-on user's right to it, or,
    // from a station, behind which no user stands, any safety zone; then
    // what the tag takes (TagNumberRefusal). Empty when it takes it.
    QString WriteRefusal(CGVParamObj *tag, double value, bool fromStation) const;
    // A write by the local operator through WriteAsOperator; a refusal is
    // told on the panel as well. False when refused or not sent.
    bool WriteDataAsOperator(const QString &name, double value);
    // The one road of an operator's number to a tag: the user's right to
    // the tag, what the tag takes (TagNumberRefusal), then, for a changed
    // value, the tag's new value and one write to its device or server. A
    // value refused or not sent leaves the tag as it was, is told as an
    // event naming the tag and comes back in why for the panel; false then.
    // shown is the value as the operator sees it.
    bool WriteAsOperator(CGVParamObj *tag, double value, const QString &shown, QString *why);
    // Why the logged-on user may not write the tag; empty when they may.
    QString TagRightRefusal(CGVParamObj *tag) const;
    // A refused or lost operator write, as an event naming the tag.
    void ReportRefusedWrite(const CGVParamObj *tag, const QString &text);
    // An operator's write to a name the project has no tag of: raised as an
    // event of that name; the text comes back for the panel. shown is the
    // value as the operator sees it.
    QString UnknownTagRefusal(const QString &name, const QString &shown);
    // An event of the device; a value the operator wrote is told on the
    // panel too, one message at a time. Safe from any thread.
    void WriteNotTaken(const QString &device, const QString &tagId, double value, const QString &text) override;

    // Station links.
    void StartListen();
    void StopListen();
    // Starts connecting to the server (or the backup); the outcome arrives
    // later. False only without an address to connect to.
    bool ConnectServer(int usePrimary);
    void BroadcastData(const char *data, int length);
    bool SendCommendToServer(qint32 command, const QString &extra, const QString &name, const QString &value);
    // The stations this one takes links and remote writes from.
    void SetAllowList(const StationAllowList &list);
    const StationAllowList &AllowList() const { return m_allowList; }
    TcpServer *StationServer() const { return m_pTcpServer; }
    HMIWaitServer *WriteServer() const { return m_pWaitServer; }
    EasyClient *HeartbeatClient() const { return m_pEasyClient; }
    HMIWriteClient *WriteClient() const { return m_pWriteClient; }
    // The write link is up and the server is heard.
    bool IsConnected() const { return m_nConnected != 0 && !m_bServerLost; }
    bool IsStandbyListening() const { return m_nStandbyListening != 0; }
    int UsePrimary() const { return m_nUsePrimary; }

    // Engine host.
    CWorkSpaceObj *Project() const override { return m_pWorkSpace; }
    void runOnStartScripts() override;
    void runOnPeriodScripts() override;
    void stopRunOnPeriodScripts() override;
    void runOnConditionScripts(const QString &tagId) override;
    void SetProjectPath(const QString &path) override { projpath_ = path; }
    void openMultiPages(const QString &pages) override;
    void unLoadGraphPages() override;

    // Pages: opening, switching, the back stack and the history.
    void openGraphPage(const QString &name) override;
    void switchGraphPage(const QString &id) override;
    void returnGraphPage() override;
    void closePage(const QString &name) override;
    void OpenFilePrev() override;
    void OpenFileNext() override;
    GraphPage *CurrentGraphPage() const { return m_pCurGraphPage; }
    const QVector<GraphPage *> &BackPages() const { return m_lstBackPages; }
    CHMIOpenList *OpenList() const { return m_pOpenList; }
    // Whether an open page shows the page file of that name.
    bool isGraphPageOpen(const QString &fileName) const;
    // Takes a page widget made elsewhere as the current page; a second page
    // of an open file is refused and deleted.
    bool createDocument(GraphPage *page, const QString &fileName);
    // Loads every existing page file of a page list into hidden pages.
    void loadGraphPages(const QString &pages);
    // The current page takes its id from the base name of the path.
    void updateGraphPageViewInfo(const QString &path);
    void moveCenter() {}

    // Element commands of the scripts, each given "page.element". They find
    // the element on the current page; the page widget keeps none yet, so
    // nothing changes.
    void moveControlElement(const QString &ref, int x, int y);
    void startBlinkElement(const QString &ref);
    void stopBlinkElement(const QString &ref);
    void enableElement(const QString &ref);
    void disableElement(const QString &ref);
    void showControlElement(const QString &ref);
    void hideControlElement(const QString &ref);
    // The element a reference names on the current page, if any.
    QObject *FindElement(const QString &ref) const;

    // The page widget of the page dialog that is open, if any.
    void SetDialogPage(GraphPage *page) { m_pDlgPage = page; }
    GraphPage *DialogPage() const { return m_pDlgPage; }

    // Script hosts.
    void DoGenShapeHosts();
    void ClearShapeHosts();
    QList<CHMIVarHost *> GetVarHosts() const override { return m_lstVarHosts; }
    void SetDragMode(bool on) override;
    RunScript *Script() const override { return m_pScript; }
    bool IsParamBound(const CGVParamObj *param) const override;
    double GetCycleCounter() const override { return m_dCycleCounter; }
    void SetCycleCounter(double value) override { m_dCycleCounter = value; }
    int GetSecondsCounter() const override { return m_nSecondsCounter; }
    void UpdateAllScreens() override;
    // The settings key of the longest run of one script, in milliseconds.
    static QString ScriptTimeLimitKey();
    // The settings key of how far one script may grow the panel's memory, in megabytes.
    static QString ScriptHeapLimitKey();

    // One-second task host.
    double &CycleCounter() override { return m_dCycleCounter; }
    int &SecondsCounter() override { return m_nSecondsCounter; }
    QList<CGVParamObj *> CyclicParams() const override { return m_lstSimpleParams; }
    QString CurrentPageText() const override { return QString(); }
    QString LastEventText() const override { return m_strLastEvent; }
    void OnConnectTimer() override;
    void HandleData() override;

    // Project host.
    QList<CGVParamObj *> &GetHistoryParams() override { return m_lstHistoryParams; }
    QList<CGVParamObj *> GetTagList() override { return m_lstHistoryParams; }
    bool SaveAnalogData(const QList<CDataUnit *> &records) override;

    // History recording.
    bool OpenDatabase();
    bool CloseDatabase();
    void SaveRealAnalog();
    virtual void UpdateRealAnalogValue(QList<CRealData *> *records);
    // Writers that nothing calls yet: buffered rows of "RealData", the
    // device table and the table of changed real values.
    void InsertRealData(const QDateTime &time, const QString &name, int id, double value);
    void AddSaveData();
    void SaveAllDevice();
    void SaveAnalogInfo2RealTable(const QList<CRealData *> &records);
    CHMIDatabase *Database() const { return m_pDatabase; }
    WorkerThread *Worker() const { return m_pWorker; }
    // The clock of the history tick and of new events; tests set their own.
    using Clock = std::function<QDateTime()>;
    void SetClock(const Clock &clock) { m_clock = clock; }
    QDateTime Now() const;

    int RedrawInterval() const { return m_redrawTimer.interval(); }
    bool RedrawActive() const { return m_redrawTimer.isActive(); }

    static QString projpath_;

    // Values the one-second task steps.
    double m_dCycleCounter = 1.0;
    int m_nSecondsCounter = 0;
    QList<CGVParamObj *> m_lstSimpleParams;
    QList<CGVParamObj *> m_lstHistoryParams;
    QString m_strLastAlarm;
    QString m_strLastEvent;
    int m_nStationRole = 1;
    // Calendar memory of the history tick.
    int m_nLastMonth = 0;
    int m_nLastDay = 0;
    int m_nTableDay = 0;
    int m_nTableMonth = 0;
    // The real-value pass.
    int m_nSaveRealValues = 1;
    int m_nRealCursor = 0;
    QString m_strServerAddress = QStringLiteral("127.0.0.1");
    QString m_strBackupAddress = QStringLiteral("127.0.0.1");

public slots:
    bool OnLogon();
    void OnHelp();
    void closePage();
    void redrawTimeout();
    void OnOpen();
    void OnClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QStringList ChoosePages(bool close);
    // Sends a write the way the station role asks for; false, with why,
    // when it cannot leave this station.
    bool SendWrite(const QString &name, double value, QString *why);
    // After a logon: a shown page the new user may not open gives way to
    // one they may.
    void CheckShownPages();
    // closePage; with later a page that goes is deleted once the event
    // being handled has returned.
    void ClosePageOf(const QString &name, bool later);
    bool RunExitSequence(bool fromClose);
    void CloseStationLinks();
    void OnWriteLinkFinished(bool connected);
    void OnWriteLinkLost();
    // A failing or recovered station link: a warning in the log and an event.
    void ReportStationLink(const QString &text, int code);
    QString LinkText() const;
    void OnStationFrame(const QByteArray &frame);
    // The server sent nothing for a few seconds: told on the panel and as an
    // event; its writes not yet taken are withdrawn and told, new ones are
    // refused until it is heard again.
    void OnServerSilent();
    bool MayQuit() const;
    void ForgetUser();
    // Only a server station writes alarms, events and history.
    bool Recording() const;
    bool WriteEventRows(const QString &table, const QList<QVariantList> &rows);
    void ScheduleStore();
    bool StoreAlarmChanges();
    // The alarms of the history an operator has neither confirmed nor
    // cleared come back into the list at start.
    void LoadOpenAlarms();
    void OnAlarmsConfirmed(const QList<qint32> &ids);
    void OnAlarmsCleared(const QList<qint32> &ids);
    void ClearTagAlarm(qint32 alarmId);
    // Stops and joins the worker, which drains the queue, then drops the queue.
    void StopWorker();

    static MainWindow *instance_;
    static QMutex mutex_;

    QList<tagEventData> m_lstEvents;
    qint64 m_nEventsRaised = 0;
    QList<GVP_WARNINGDATA> m_lstAlarms;
    CHMIDatabase *m_pDatabase = nullptr;
    WorkerThread *m_pWorker = nullptr;
    Clock m_clock;
    // Each failure of the database is logged once, until a write succeeds.
    bool m_bEventsFailing = false;
    bool m_bAlarmsFailing = false;
    // Alarms and events are written a moment after they come, in batches.
    QTimer m_storeTimer;
    // The row of the "Alarm" table of each stored alarm, by alarm id.
    QHash<qint32, qint64> m_alarmRows;
    // Confirmations and clearings not yet written.
    struct AlarmChange
    {
        qint32 id = 0;
        bool confirm = false; // else a clearing
        QString operatorName;
        QDateTime time;
    };
    QList<AlarmChange> m_lstAlarmChanges;
    // The event tables made by this run.
    QSet<QString> m_eventTables;
    // The limit check's memory of each checked tag. By the tag itself: the
    // designer leaves the numeric ids of its tags at 0.
    struct TagAlarm
    {
        int state = 0;       // the limit crossed, 0 none
        double value = 0;    // the value last checked
        bool checked = false;
        qint32 alarmId = 0;  // the alarm of the state, 0 none
    };
    QHash<const CGVParamObj *, TagAlarm> m_tagAlarms;
    // Alarms taken back from the history at start; a tag's first check
    // takes up its own instead of raising it again.
    QList<qint32> m_loadedAlarms;
    QHash<const CGVParamObj *, double> m_realSaved;
    // Rows for "RealData", and those that arrive while they are written.
    QList<QVariantList> m_lstRealRows;
    QList<QVariantList> m_lstRealOverflow;
    bool m_bAddingSaveData = false;
    HMICalcParser m_parser;
    // What each expression text of the pages stands for, while the tag
    // names stay as they were (the project's names generation).
    struct Expression
    {
        quint64 generation = 0;
        CGVParamObj *tag = nullptr;    // the tag the text names, if any
        QByteArray text;               // else the text for the parser
        bool varsChecked = false;      // whether its variables were looked at
        bool varsAreTags = false;
        HMIEvalProgram *kept = nullptr; // where the parser keeps it, while
        unsigned long long keptGeneration = 0; // the parser's kept texts stay
    };
    mutable QHash<QString, Expression> m_expressions;
    Expression ExpressionOf(const QString &text) const;
    QTimer m_redrawTimer;
    CUserObj *m_pCurUser = nullptr;
    CUserObj *m_pMaintenanceUser = nullptr;
    CMaintenanceUser *m_pMaintenanceSetting = nullptr;
    QList<CHMIVarHost *> m_lstVarHosts;
    QStringList m_lstHostNames;
    QStringList m_lstVarNames;
    // The variables whose live value the parser holds, and their names.
    QSet<const CGVParamObj *> m_boundParams;
    QList<QPair<QByteArray, const CGVParamObj *>> m_boundVars;
    // The tag names the bound variables were last checked against.
    quint64 m_nBoundGeneration = 0;
    void SyncParserVars();
    RunScript *m_pScript = nullptr;
    QString m_strAppPath;
    QString m_strDataFile;
    CWorkSpaceObj *m_pWorkSpace = nullptr;
    CHMIOpenList *m_pOpenList = nullptr;
    QAction *m_pExitAction = nullptr;
    QAction *m_pLogonAction = nullptr;
    QAction *m_pOpenAction = nullptr;
    QAction *m_pCloseAction = nullptr;
    QAction *m_pAboutAction = nullptr;
    GraphPage *m_pCurGraphPage = nullptr;
    QVector<GraphPage *> m_lstBackPages;
    GraphPage *m_pDlgPage = nullptr;

    TcpServer *m_pTcpServer = nullptr;
    HMIWaitServer *m_pWaitServer = nullptr;
    EasyClient *m_pEasyClient = nullptr;
    HMIWriteClient *m_pWriteClient = nullptr;
    StationAllowList m_allowList;
    int m_nConnected = 0;
    int m_nReconnect = 0;
    int m_nUsePrimary = 1;
    int m_nRetry = 0;
    int m_nStandbyListening = 0;
    int m_nSilence = 2;
    // Client reconnects: ticks to wait before the next attempt, and the
    // wait after it, doubling while the server stays away.
    int m_nRetryWait = 0;
    int m_nRetryBackoff = 1;
    // The start-up attempt, whose failure is reported.
    bool m_bFirstConnect = false;
    // The server the client's link goes to, when it came up, and whether
    // its outage has been told.
    QString m_strLinkAddress;
    QElapsedTimer m_linkUp;
    bool m_bLinkDownReported = false;
    // A client's write sent to a server that has not been heard since
    // often enough to have taken it; before is the tag's value before the
    // operator's road stored it, when it did (stored).
    struct SentWrite
    {
        QString name;
        double value = 0;
        double before = 0;
        bool stored = false;
        int frames = 0;
    };
    QList<SentWrite> m_sentWrites;
    // The server went silent and has not been heard since.
    bool m_bServerLost = false;
    bool m_bWriteListenFailed = false;
    // The value the operator last sent to each device tag, by tag id, and
    // whether a lost write is being told on the panel.
    QHash<QString, double> m_operatorWrites;
    bool m_bTellingLostWrite = false;
};

// The main window while it exists; null before it is made and after it is gone.
MainWindow *theApp();
// The project of the main window; null without one.
CWorkSpaceObj *theProject();
extern MainWindow *g_pMainWnd;
// Alarms and events not yet written to the history database; GUI thread only.
extern QList<GVP_WARNINGDATA> g_SaveAlarmList;
extern QList<tagEventData> g_SaveEventList;
