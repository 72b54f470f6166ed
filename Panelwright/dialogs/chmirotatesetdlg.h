#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QGraphicsView;
class Ui_CHMIRotateSetDlg;

// The rotation of a shape: its expression, start and end angle in
// hundredths of a degree, and the named shape whose centre is the pivot.
class CHMIRotateSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIRotateSetDlg(QWidget *parent = nullptr);
    ~CHMIRotateSetDlg() override;

    void UpdateData();
    void Save();

    QString m_sTag;
    QString m_sTitle;
    QString m_sTips;
    QString m_sStartAngle;
    QString m_sEndAngle;
    // Key Id1 of the pivot shape; empty for the shape's own centre.
    QString m_sCenter;
    // The page editor whose page offers the pivot shapes; not owned.
    QGraphicsView *m_pView = nullptr;

private slots:
    void on_btnSelect_clicked();
    void on_CHMIRotateSetDlg_accepted();

private:
    std::unique_ptr<Ui_CHMIRotateSetDlg> ui;
};
