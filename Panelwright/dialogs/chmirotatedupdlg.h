#pragma once

#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMIRotateDupDlg;

// Rotated copies of the marked shapes: how many, over which angle
// (hundredths of a degree), around the centre of which shape of the page,
// whether texts keep upright, and a colour ramp.
class CHMIRotateDupDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIRotateDupDlg(QWidget *parent = nullptr);
    ~CHMIRotateDupDlg() override;

    void UpdateData();
    void Save();

    // OK is refused while fewer than one clone is asked for.
    void accept() override;

    // The key names offered for the centre.
    QStringList m_listNames;
    int m_nCount = 6;
    int m_nAngle = 36000;
    bool m_bTextFixed = true;
    QString m_strCenter;
    QColor m_crStart;
    QColor m_crEnd;

private:
    std::unique_ptr<Ui_CHMIRotateDupDlg> ui;
};
