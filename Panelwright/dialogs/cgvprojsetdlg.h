#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class Ui_CGVProjSetDlg;

// "Project Setting": the designer's own options, kept outside the project:
// the auto-save interval, the style and size of new ports, the DXF import
// scale and automatic linking. The owner fills the members, calls
// UpdateData and exec, and after OK Save, then takes the members back.
class CGVProjSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGVProjSetDlg(QWidget *parent = nullptr);
    ~CGVProjSetDlg() override;

    // Members to controls.
    void UpdateData();
    // Controls to members.
    void Save();
    Ui_CGVProjSetDlg *Form() const { return ui.get(); }

    // Minutes.
    int m_nAutoSave = 3;
    int m_nPortType = 5;
    int m_nPortWidth = 12;
    int m_nPortHeight = 12;
    // Kept as the double it is; the box shows two decimals.
    double m_dDXFScale = 2.0;
    bool m_bAutoLink = true;

private slots:
    void on_checkAutoLink_clicked();

private:
    std::unique_ptr<Ui_CGVProjSetDlg> ui;
};
