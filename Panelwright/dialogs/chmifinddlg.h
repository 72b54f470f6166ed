#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMIFindDlg;

// The criteria of the advanced selection: a type id, a fill colour, a line
// colour and shapes linked to tags.
class CHMIFindDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIFindDlg(QWidget *parent = nullptr);
    ~CHMIFindDlg() override;

    void UpdateData();
    void Save();

    bool m_bType = true;
    bool m_bBack = false;
    bool m_bLine = false;
    bool m_bLink = false;
    int m_nType = 16;
    QColor m_crBack = QColor(255, 255, 255);
    QColor m_crLine = QColor(0, 0, 0);

private:
    std::unique_ptr<Ui_CHMIFindDlg> ui;
};
