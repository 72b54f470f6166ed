#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMIScaleRefDlg;

// The shape a scale reference resizes: which one (by caption), which
// dimensions, about which point, and the value range.
class CHMIScaleRefDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIScaleRefDlg(QWidget *parent = nullptr);
    ~CHMIScaleRefDlg() override;

    void UpdateData();
    void Save();

    double m_dMin = 0;
    double m_dMax = 0;
    QStringList m_listNames;
    QString m_strTarget;
    // 0 "Height Only", 1 "Width Only", 2 "Width + Height".
    int m_nScaleType = 1;
    // 0 "Left, Top", 1 "Right, Bottom", 2 "Center".
    int m_nScaleOrigin = 0;

private:
    std::unique_ptr<Ui_CHMIScaleRefDlg> ui;
};
