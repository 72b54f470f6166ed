#ifndef VANTOR_CORE_WORKSPACEOBJ_H
#define VANTOR_CORE_WORKSPACEOBJ_H

#include "Vantor/core/deviceinfo.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

class QDataStream;
class CConditionObj;
class CDataUnit;
class CGVParamObj;
class CUserObj;
class CWorkSpaceHost;

// The project settings of the project data file, with their defaults. The
// comments give the settings the runtime reads; the others belong to the
// designer and only travel through.
struct CWorkSpaceSettings
{
    QString m_strTextA = QStringLiteral("none");
    QString m_strProjectName = QStringLiteral("New Project");
    QString m_strStartPages = QStringLiteral("main.pvg");   // "|"-separated
    bool m_bFlagA = false;
    QString m_strTextB = QStringLiteral("");
    QString m_strTextC = QStringLiteral("");
    QString m_strTextD = QStringLiteral("");
    QColor m_clrPageBack = QColor(217, 217, 217);
    QColor m_clrSecond;
    QString m_strAuthor = QStringLiteral("Your Name");
    QString m_strTextE = QStringLiteral("");
    QString m_strScriptLib = QStringLiteral("");            // put before scripts with functions
    QString m_strTextF = QStringLiteral("");
    QString m_strCompany = QStringLiteral("You Company");
    QString m_strStationAddress = QStringLiteral("192.168.1.1");
    int m_nPageWidth = 800;
    int m_nPageHeight = 500;
    bool m_bFlagB = true;
    bool m_bFlagC = false;
    bool m_bFlagD = false;
    bool m_bFlagE = false;
    bool m_bFlagF = false;
    bool m_bFlagG = false;
    bool m_bFlagH = false;
    bool m_bFlagI = true;
    int m_nRunWidth = 800;
    int m_nRunHeight = 500;
    bool m_bFullScreen = true;
    bool m_bStayOnTop = true;
    bool m_bFlagJ = true;
    bool m_bFlagK = true;
    QString m_strStartScript = QStringLiteral("");
    QString m_strTimerScript = QStringLiteral("");
    int m_nCollectInterval = 1000;
    QString m_strExitScript = QStringLiteral("");
    bool m_bNoContextMenu = false;
    int m_nNumberA = 0;
    int m_nNumberB = 0;
    int m_nLoopCount = 50;           // upper bound of the system cycle counter
    int m_nRefreshInterval = 1000;   // redraw timer, at least 200 ms
    bool m_bFlagL = true;
    QString m_strStartExpression = QStringLiteral("");
    QString m_strTimerExpression = QStringLiteral("");
    QString m_strExitExpression = QStringLiteral("");
    int m_nBlinkInterval = 500;
    bool m_bSaveAlarms = true;
    bool m_bSaveHistory = true;
    int m_nNumberC = 1000;
    int m_nNumberD = 200;
    bool m_bKeepPages = true;
    int m_nNumberE = 1;
    bool m_bFlagM = false;
    int m_nNumberF = 0;
    QString m_strServerAddress = QStringLiteral("127.0.0.1");
    int m_nServerPort = 2016;
    QString m_strBackupAddress = QStringLiteral("127.0.0.1");
    int m_nBackupPort = 2019;
    int m_nStationRole = 1;          // 0 client, 1 master server, 2 backup server
};

// The project object: device definitions, settings, users, conditions and
// tags, with the project data file (".dcp") as their stream form.
class CWorkSpaceObj : public QObject, public CWorkSpaceSettings
{
public:
    enum { MaxFrameRecords = 200, FrameHeader = 16, FrameRecord = 6 };
    static const quint64 FrameMagic = 0x5BF471F4;

    explicit CWorkSpaceObj(QObject *parent = nullptr);
    ~CWorkSpaceObj() override;

    // The project object tag statistics refer to: the one constructed last.
    static CWorkSpaceObj *Active();
    // Gives the role back after a temporary project object came and went.
    static void SetActive(CWorkSpaceObj *project);

    // Reads the file; on a missing, short or corrupt file the project is
    // left empty with default settings, LastError() says why, and the
    // result is false.
    virtual bool OpenDocument(const QString &path);
    // Writes a new file beside the old one and swaps it in, so a failed save
    // leaves the old file untouched; false when anything failed.
    virtual bool SaveDocument(const QString &path);
    // Writes the file as SaveDocument does, but the project stays as
    // modified as it was: a recovery copy is no save.
    bool SaveCopy(const QString &path);
    virtual bool WriteData(QDataStream &stream);
    // On a short or damaged stream: false, LastError() says why, and the
    // project is left empty.
    virtual bool ReadData(QDataStream &stream);
    const QString &LastError() const { return m_strLastError; }
    // Back to a new project: no devices, users, conditions or tags.
    void Reset();

    CGVParamObj *FindParamByName(QString name) const;
    // The tag the runtime would take for the name (leading blanks dropped,
    // letter case ignored), whatever form the process uses: a new name the
    // runtime would confuse with an existing tag is taken.
    CGVParamObj *FindParamAsRuntime(QString name) const;
    // Tells the name index that a tag of this project was renamed in place.
    void ParamRenamed() { m_bNamesIndexed = false; }
    // Changes whenever the name index is made again, in any project: what
    // FindParamByName answered holds while it stays the same.
    quint64 NamesGeneration() const;
    CGVParamObj *FindParamByID(int id) const;
    CUserObj *FindUserByName(const QString &name) const;
    CUserObj *FindUserByID(int id) const;
    CConditionObj *FindConditionByCondition(const QString &text) const;

    void AddParam(CGVParamObj *tag);
    void RemoveParam(CGVParamObj *tag);
    void ClearAllParam();
    void AddUser(CUserObj *user);
    void RemoveUser(CUserObj *user);
    void ClearAllUser();
    void AddCondition(CConditionObj *condition);
    void RemoveCondition(CConditionObj *condition);
    void ClearAllCondition();
    // Marked, or the stream form differs from the clean state: a change
    // made straight into a member still counts.
    bool IsModified() const;
    // Takes the project as it now stands as saved and clears the mark;
    // a successful SaveDocument does the same.
    void MarkClean();

    // The designer's forms, switched on once by the designer at start: exact
    // tag names, a tag added takes its name as first text and loses a kind
    // offset of 100, its own new-project defaults and tag reader. The runtime
    // never switches them on, so what it reads and writes stays as it was.
    static void SetDesignerForms(bool on);
    static bool DesignerForms();
    // 1 when a Global tag with math-table expressions is named exactly `word`
    // (the runtime gives such tags a script object), else 0.
    int IsVarHostTag(const QString &word) const;
    // The designer's defaults of the settings; deletes the users.
    void ResetDefaults();
    // The designer's project-wide search, through the page search's host
    // (matching and the issues list; nothing without one): the start, timer
    // and exit scripts, the tag names and the condition texts, in that
    // order. Find reports each hit; replace rewrites each and reports the
    // new text. A renamed tag keeps its name and first text equal.
    void FindInScripts(const QString &pattern);
    void ReplaceInScripts(const QString &pattern, const QString &replacement);
    QString m_strTextUnsaved = QStringLiteral("none");   // not in the file

    const QList<CGVParamObj *> &Params() const { return m_lstParams; }
    const QList<CUserObj *> &Users() const { return m_lstUsers; }
    const QList<CConditionObj *> &Conditions() const { return m_lstConditions; }
    DeviceInfo &Devices() { return m_devices; }
    // The start pages, without empty parts.
    QStringList StartPages() const;

    void FreshData();
    void SetStatisticSpan(int startHour, int endHour);
    bool InStatisticSpan(int hour) const;

    // Runtime services; without a host there are no real-time tags to
    // replicate and no history queue.
    void SetHost(CWorkSpaceHost *host) { m_pHost = host; }
    CWorkSpaceHost *Host() const { return m_pHost; }

    // Replication frame of the next tags, at most 200; length 0 when there
    // is nothing to send.
    void EncodeData(char *buffer, int &length);
    // Applies a received frame of `length` bytes.
    void DecodeData(const char *buffer, int length);

    void SaveDayStatistic(int year, int month, int day);
    void SaveHourData(int year, int month, int day, int hour);
    void SaveCurveData(int year, int month, int day, int hour, int minute);
    void SaveMinuteData(int year, int month, int day, int hour, int minute);
    void SaveNewRealData(const QString &name, int year, int month, int day, int hour, int minute,
                         double value, int type);
    void SaveLastData();
    void InitHourStatastics();
    void InitDayStatistic(int day);

    bool m_bModified = false;
    // Release target, 0 Windows or 1 Linux; not kept in the project file.
    // It starts as the platform the designer runs on, whose template is here.
#ifdef Q_OS_WIN
    int m_nTargetPlatform = 0;
#else
    int m_nTargetPlatform = 1;
#endif
    bool m_bParamChanged = true;    // tags must be redefined in the parser
    int m_nMinuteOfDay = 0;
    int m_nEncodeCursor = 0;

private:
    // Settings 2 to 53, and 57 to 62 after the tags.
    void StreamSettings(QDataStream &s, int direction);
    void StreamStation(QDataStream &s, int direction);
    template <typename T>
    bool ReadList(QDataStream &s, QList<T *> &list, const char *what);
    bool ReadBody(QDataStream &s);
    QList<CGVParamObj *> *HistoryParams() const;
    // The tags the statistics savers look at: every tag of the project,
    // whatever its kind, once a host takes the records; none before.
    const QList<CGVParamObj *> *SavedParams() const;
    // Gives the records to the host's history queue.
    void Hand(const QList<CDataUnit *> &records);

    DeviceInfo m_devices;
    QList<CGVParamObj *> m_lstParams;
    // Tag by folded name, the first of equal names; redraws look tags up
    // thousands of times a tick.
    mutable QHash<QString, CGVParamObj *> m_hashParamNames;
    mutable bool m_bNamesIndexed = false;
    mutable quint64 m_nNamesGeneration = 0;
    void IndexNames() const;
    QList<CConditionObj *> m_lstConditions;
    QList<CUserObj *> m_lstUsers;
    CWorkSpaceHost *m_pHost = nullptr;
    int m_nStatStartHour = 0;
    int m_nStatEndHour = 24;
    QString m_strLastError;
    // Digest of the stream form at the last clean mark; empty before any.
    QByteArray m_aCleanDigest;
    QByteArray StreamDigest() const;
};

#endif
