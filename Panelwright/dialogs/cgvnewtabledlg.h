#pragma once

#include <QtWidgets/QDialog>

// Asks for the rows and columns of a new table.
class CGVNewTableDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGVNewTableDlg(QWidget *parent = nullptr);

    int m_nRows = 3;
    int m_nCols = 3;
};
