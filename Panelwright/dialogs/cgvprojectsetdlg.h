#pragma once

#include <QtWidgets/QDialog>

// "Project Setting": the owner copies the project's values into the
// members, runs the dialog and copies them back only on OK.
class CGVProjectSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGVProjectSetDlg(QWidget *parent = nullptr);

    QString m_strStartPage;
    QString m_strIPAddress;
    int m_nDefWidth = 0;
    int m_nDefHeight = 0;
    int m_nScreenInterval = 0;
    int m_nDataInterval = 0;
    int m_nBlinkInterval = 0;
};
