#ifndef VANTOR_SCRIPT_MYOBJ_H
#define VANTOR_SCRIPT_MYOBJ_H

#include <QObject>
#include <QScriptable>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>

class CGVParamObj;

// The application object scripts see as "app". Every instance acts on the
// same main window and project; only the SQL client and the two storage
// cells are its own.
class MYObj : public QObject, protected QScriptable
{
    Q_OBJECT

public:
    explicit MYObj(QObject *parent = nullptr);
    ~MYObj() override;

    // Takes every event and does nothing with it: the object only serves
    // script calls.
    bool event(QEvent *e) override;

    QString m_strName = QStringLiteral("app");

    // The order of the slots is what engines list: keep it.
public slots:
    void Test();
    double GetVarValue(const QString &varName);
    QString GetVarValue2(const QString &varName);
    void CloseApp();
    double GetGVarValue(const QString &strVarName);
    void SetGVarValue(const QString &strVarName, double dNewValue);
    int GetCurTimerStep();
    void SetCurTimerStep(short nStep);
    double EvaluateExp(const QString &strExp);
    void TrackNumber(int dValue);
    void TraceText(const QString &strText);
    short GetAppTimerCount();
    void SetAppTimerCount(short nTime);
    QString GetAppPath();
    QString GetMediaPath();
    QString GetPvgPath();
    void SetAppPath(const QString &lpstrPath);
    bool InitAppData();
    void SetDRTag(const QString &strTag, double dValue);
    void SetDRTagExt(int nID, double dValue);
    void SetSRTag(const QString &strTag, const QString &strText);
    void SetSRTagExt(int nID, const QString &strText);
    void SetDGTag(const QString &strTag, double dValue);
    void SetDGTagExt(int nID, double dValue);
    void SetSGTag(const QString &strTag, const QString &strText);
    void SetSGTagExt(int nID, const QString &strText);
    double GetDTag(const QString &strTag);
    double GetDTagExt(int nTagID);
    QString GetSTag(const QString &strTag);
    QString GetSTagExt(int nTagID);
    void SetResDValue(const QString &strShapeName, double dValue);
    void SetResDValueExt(int nShapeID, double dValue);
    void SetResSValue(const QString &strShapeName, const QString &strText);
    void SetResSValueExt(int nShapeID, const QString &strText);
    int GetTagSize();
    int GetTagAt(int nIndex);
    QString GetTagName(int aTag);
    double GetTagValue(int aTag);
    void UpdateVarChange();
    bool AddGTag(const QString &tagname, int tagid, short valuetype, double dinitvalue);
    bool AddRTag(const QString &tagname, int tagid, short valuetype, double dinitvalue);
    bool DeleteTagWithName(const QString &tagname);
    bool DeleteTagWithId(int nid);
    void MsgBox(const QString &strMsg, short nType);
    void RunCode(const QString &lpszCode);
    void OpenPvg(const QString &strPage);
    void ClosePvg(const QString &strPage);
    void WriteVar(const QString &lpszVar, double dValue);
    bool SQLConnectLite(const QString &strName, const QString &strFile);
    bool SQLDisconnect();
    bool SQLIsOpen();
    int SQLExec(const QString &sql);
    int SQLGenDB();
    int SQLOpenTable(const QString &strTable);
    int SQLCols();
    int SQLRows();
    bool SQLRemoveDB(const QString &strName);
    QString SQLGetValue(int nRow, int nCol);
    double SQLGetValue2(int nRow, int nCol);
    void SQLMoveToFirst();
    void SQLMoveToLast();
    void SQLMoveToPrev();
    void SQLMoveToNext();
    void SQLGotoRecord(int nRecord);
    QString SQLGetColName(int nCol);
    bool SQLDSNExist(const QString &lpszDSN);
    void AddEvent(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, const QString &strEvent,
                  const QString &strDesc);
    void AddAlarm(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond, const QString &strEvent,
                  const QString &strDesc);
    void AddEvent2(const QString &strEvent, const QString &strDesc);
    void AddAlarm2(const QString &strEvent, const QString &strDesc);
    void AddAlarm3(const QString &strEvent, const QString &strDesc, int nType);
    int IRand(int nMin, int nMax);
    double DRand(double dMin, double dMax);
    QString GetCurDate();
    QString GetCurTime();
    int GetRunTimeCount();
    void OpenPrevForm();
    void OpenNextForm();
    double GetStringDouble(const QString &str);
    void SetTemp1(int shape);
    int Temp1();
    void SetTemp2(int shape);
    int Temp2();
    // Drag mode lets the operator move and hide shapes on the runtime pages.
    void StartDrag();
    void StopDrag();
    void UpdateAllScreens();

    // SQLExec with values bound to the statement's placeholders, in order:
    // operator input never becomes SQL text.
    int SQLExec(const QString &sql, const QVariantList &values);

private:
    int Exec(const QString &sql, const QVariantList *values);
    bool Ready() const;

    struct Sql;
    std::unique_ptr<Sql> m_sql;
    qint64 m_nTemp1 = 0;
    qint64 m_nTemp2 = 0;
};

// The application engine's "app", alive for the whole process.
extern MYObj myAppHost;

#endif
