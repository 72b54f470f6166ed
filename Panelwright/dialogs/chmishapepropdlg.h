#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMIShapePropDlg;

// Protection, position and size, transparency and arrow size of one shape.
// Flag bits: 0 move, 1 resize, 2 rotation, 3 selection protection; bits 4
// to 7 pass through.
class CHMIShapePropDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIShapePropDlg(QWidget *parent = nullptr);
    ~CHMIShapePropDlg() override;

    void UpdateData();
    void Save();

    quint8 m_nFlag = 0;
    int m_nTrans = 0;
    int m_nX = 0;
    int m_nY = 0;
    int m_nWidth = 9999;
    int m_nHeight = 9999;
    int m_nArrowSize = 0;

private slots:
    void on_sliderTrans_sliderMoved(int value);
    void on_sliderTrans_valueChanged(int value);
    void on_checkRotate_clicked() {}
    void on_CHMIShapePropDlg_accepted() {}

private:
    std::unique_ptr<Ui_CHMIShapePropDlg> ui;
};
