#pragma once

#include <QtCore/QDateTime>
#include <QtWidgets/QDialog>

class QDateTimeEdit;

// Picks one date and time.
class CHMIDateSelDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIDateSelDlg(QWidget *parent = nullptr);
    ~CHMIDateSelDlg() override;

    void Update();
    void Save();

    QDateTime m_dateTime;

private:
    QDateTimeEdit *m_pEdit = nullptr;
};
