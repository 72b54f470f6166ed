#ifndef VANTOR_APP_SETTIMEDLG_H
#define VANTOR_APP_SETTIMEDLG_H

#include <QDateTime>
#include <QDialog>

class Ui_CSetTimeDlg;

// The time range of a history report: start, end and the query-time index,
// whose meaning is the report's.
class CSetTimeDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CSetTimeDlg(QWidget *parent = nullptr);
    ~CSetTimeDlg() override;

    // Members into the editors.
    void Update();
    // Editors into the members.
    void Save();

    QDateTime m_timeStart;
    QDateTime m_timeEnd;
    int m_nQueryTime = 0;

private:
    Ui_CSetTimeDlg *ui;
};

#endif
