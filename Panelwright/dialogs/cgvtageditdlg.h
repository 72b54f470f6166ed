#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <memory>

class CGVParamObj;
class CWorkSpaceObj;
class QLabel;
class Ui_CGVTagEditDlg;

// The editor of one project tag and the front end of adding a batch of
// tags. It reads the project's devices and tags but never changes the tag
// list itself, except through AddTags, which the variable manager calls
// after an accepted New.
class CGVTagEditDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGVTagEditDlg(CWorkSpaceObj *project, QWidget *parent = nullptr);
    ~CGVTagEditDlg() override;

    // Members to controls, and back.
    void UpdateData();
    void Save();

    void SetDataMode(int mode);
    void SetBaseTexts(const QStringList &texts);
    QStringList GetBaseTexts() const;

    void SetIOSettings(const QString &text);
    void SetAlarmSettings(const QString &text);
    void SetSaveSettings(const QString &text);
    void SetDataAttribute(const QString &text);
    QString GetIOSettings() const;
    QString GetAlarmSettings() const;
    QString GetSaveSettings() const;
    QString GetDataAttribute() const;

    void SetAddressOffset(int offset) { m_nAddrOffset = offset; }
    void RemoveTab(int index);
    void ShowTab(int index);
    // The variable manager's editor: without the "data" and "Other" pages.
    void RemoveManagerPages();
    void ShowAlarmPage();

    QString GetDataKind() const;
    QString GetName() const;
    QString GetDescription() const;
    QString GetUnit() const;
    QString GetBatchCount() const;
    QString GetRegisterInterval() const;

    // The variable manager's Modify: fills the editor from the tag in its
    // order, and on acceptance writes everything back into it. The tag is
    // also the one whose own name the uniqueness check passes.
    void LoadTag(const CGVParamObj *tag);
    void StoreTag(CGVParamObj *tag);

    // The identifier of the manager's last table row, which numbers the
    // names of a batch; the project's last tag's when never set.
    void SetLastRowTagID(const QString &id) { m_strLastRowID = id; m_bLastRowSet = true; }
    // The batch add after an accepted New: the new tags, already added to
    // the project in order.
    QList<CGVParamObj *> AddTags();

    // The name base of a batch: the number after the last "." of an
    // "io." identifier, else 0.
    static int NameBase(const QString &lastRowID);
    // The next free identifier: after the largest "io.group0.N" of the
    // project.
    static QString NextTagID(const CWorkSpaceObj *project);

    // Value types: 0 bool, 1 text, 2 int, 3 float, 4 double.
    int m_nValueType = 1;
    int m_nVarType = 0;
    double m_dInit = 0;
    double m_dMin = 0;
    double m_dMax = 100;
    bool m_bMath = true;
    bool m_bSaveDb = false;
    bool m_bBatch = false;
    int m_nMode = 2;
    int m_nAddrOffset = 0;
    QString m_strProtocol;

    // The range check of a register address plus its offset; shows the
    // failure and gives false.
    bool CheckAddressRange(const QString &protocol, const QString &area, const QString &address,
                           const QString &offset);
    // The same for one address already summed.
    bool CheckAddressValue(const QString &protocol, const QString &area, qint64 value);

private slots:
    void on_btnOk_clicked();
    void on_btnCancel_clicked();
    void on_checkIsAlarm_clicked(bool checked);
    void on_checkIsSaveDisk_clicked(bool checked);
    void on_cboDataType_currentIndexChanged(const QString &text);
    void on_chkIsIOConnect_clicked(bool checked);
    void on_chkIsSelfVariable_clicked(bool checked);
    void on_chkGlobal_clicked(bool checked);
    void on_cboDeviceName_currentTextChanged(const QString &text);
    void on_cboAttribute_currentIndexChanged(const QString &text);
    void on_cboAttribute_currentIndexChanged(int index);

public:
    // Why the name cannot be the edited tag's (null for a new one), else
    // empty; the names a batch makes of it are checked as taken instead.
    // The tag table's rename is held to the same rules.
    static QString NameRefusal(const CWorkSpaceObj *project, const QString &name, const CGVParamObj *edited,
                               const QStringList &made = QStringList());

private:
    // The first refusal of the entries (field and reason), else empty.
    QString CheckInput() const;
    QString CheckName(int batchCount) const;
    // Whether the field's page is still one of the editor's tabs.
    bool OnShownPage(const QWidget *field) const;
    void Refuse(const QString &why);
    QString LastRowID() const;
    // What the runtime does with the tag's value, beside the kind choice.
    void UpdateKindNote();
    // The alarm switches and limits the runtime checks, from the Alarm page.
    void StoreAlarmLimits(CGVParamObj *tag) const;

    std::unique_ptr<Ui_CGVTagEditDlg> ui;
    CWorkSpaceObj *m_pProject = nullptr;
    const CGVParamObj *m_pEdited = nullptr;
    QLabel *m_pKindNote = nullptr;
    // The alarm text of the tag as the page showed it when loaded.
    QString m_strLoadedAlarm;
    int m_nLoadedValueType = -1;
    QString m_strLastRowID;
    bool m_bLastRowSet = false;
};
