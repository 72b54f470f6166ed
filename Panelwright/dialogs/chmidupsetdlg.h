#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMIDupSetDlg;

// A duplicate array of the marked shapes: rows and columns of copies, the
// gaps between them and the two ends of a colour ramp over the copies.
class CHMIDupSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIDupSetDlg(QWidget *parent = nullptr);
    ~CHMIDupSetDlg() override;

    void UpdateData();
    void Save();

    int m_nCols = 1;
    int m_nColSpace = 0;
    int m_nRows = 1;
    int m_nRowSpace = 0;
    QColor m_colorStart;
    QColor m_colorEnd;

private:
    std::unique_ptr<Ui_CHMIDupSetDlg> ui;
};
