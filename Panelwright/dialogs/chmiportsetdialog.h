#pragma once

#include <QtCore/QPoint>
#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMIPortSetDialog;

// How many connection ports to add on each side of a shape, their spacing,
// kinds and symbols. The four counts are kept for the next time; the other
// settings start from their defaults each time.
class CHMIPortSetDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIPortSetDialog(QWidget *parent = nullptr);
    ~CHMIPortSetDialog() override;

    void UpdateData();
    // Also stores the four counts.
    void Save();

    // x the ports on the left, y those on the top; then right and bottom.
    QPoint m_ptTopLeft;
    QPoint m_ptBottomRight;
    bool m_bRemoveAll = true;
    bool m_bAutoSpace = true;
    int m_nStartOffset = 10;
    bool m_bLeftInOut = false;
    bool m_bRightInOut = true;
    bool m_bTopInOut = false;
    bool m_bBottomInOut = true;
    // Port symbols, 0 "Rect" to 10 "Matlab Out", of checked and of unchecked sides.
    int m_nOutType = 2;
    int m_nInType = 2;
    int m_nSpace = 30;

private slots:
    void on_checkAuto_clicked();

private:
    std::unique_ptr<Ui_CHMIPortSetDialog> ui;
};
