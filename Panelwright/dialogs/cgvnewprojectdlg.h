#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QDialog>

// "New Project": the parent folder, name, screen size and page colour of a
// new project. On OK the dialog makes the project folder with "pagefiles",
// "resfiles" and "srcfiles"; the caller reads the results only after
// Accepted.
class CGVNewProjectDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGVNewProjectDlg(QWidget *parent = nullptr);

    // 1 once the folders were made and the dialog accepted.
    int m_nResult = 0;
    QString m_sName;
    // The project folder, without a final "/".
    QString m_sPath;
    QString m_sDesc;
    int m_nWidth = 0;
    int m_nHeight = 0;
    QColor m_crBack = QColor(224, 224, 255);
};
