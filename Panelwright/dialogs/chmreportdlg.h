#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QButtonGroup;
class Ui_CHMReportDlg;

// Period, options and data-point list of a history report shape.
class CHMReportDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMReportDlg(QWidget *parent = nullptr);
    ~CHMReportDlg() override;

    void UpdateData();
    // The controls into the members; the period follows its buttons at once.
    void Save();

    // 0 daily, 1 monthly, 2 hourly, 3 annual, 4 minute report.
    int m_nType = 0;
    bool m_bShowAve = false;
    bool m_bShowMax = false;
    bool m_bShowMin = false;
    bool m_bShowFix = false;
    bool m_bShowTotal = false;
    // One data point a line: tag, title, format.
    QString m_strTags;
    bool m_bSimple = false;
    int m_nOption = 0;
    bool m_bFullMonth = false;
    bool m_bNot24 = false;

public slots:
    void slots_fruits();

private slots:
    // Appends a line for each tag picked in the variable manager.
    void on_btnAdd_clicked();

private:
    std::unique_ptr<Ui_CHMReportDlg> ui;
    QButtonGroup *m_pPeriods = nullptr;
};
