#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class Ui_CGVNewTableDlg;

// Asks for the rows and columns of a table just drawn.
class CGVNewTableDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGVNewTableDlg(QWidget *parent = nullptr);
    ~CGVNewTableDlg() override;

    // The members into the spin boxes, and back after the dialog was accepted.
    void UpdateData();
    void Save();

    // Runs the dialog over parent with rows and columns preset; true with
    // the entered values when accepted, false leaving them.
    static bool AskTableSize(QWidget *parent, int &rows, int &columns);

    int m_nRows = 3;
    int m_nCols = 3;

private:
    std::unique_ptr<Ui_CGVNewTableDlg> ui;
};
