#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMIProjectScreenSetDlg;

// "Project Screen": a new runtime resolution for the project and how the
// fonts follow when every page is rescaled to it. The owner sets the
// current and new sizes, calls UpdateData and exec, and after OK Save.
class CHMIProjectScreenSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIProjectScreenSetDlg(QWidget *parent = nullptr);
    ~CHMIProjectScreenSetDlg() override;

    // Members to controls; the font boxes follow from the switches.
    void UpdateData();
    // Controls to members.
    void Save();
    // After Save: the new size is the current one, so nothing is to be done.
    bool SameSize() const { return m_nNewWidth == m_nOldWidth && m_nNewHeight == m_nOldHeight; }
    Ui_CHMIProjectScreenSetDlg *Form() const { return ui.get(); }

    int m_nOldWidth = 100;
    int m_nOldHeight = 100;
    int m_nNewWidth = 100;
    int m_nNewHeight = 100;
    bool m_bAllowFont = false;
    bool m_bFontAdd = false;
    bool m_bFontSub = true;
    int m_nAddStep = 1;
    int m_nSubStep = 1;

private slots:
    void on_checkBoxAllow_clicked(bool checked);
    void on_checkBoxFontAdd_clicked();
    void on_checkBoxFontSub_clicked();

private:
    // Off: no font box ticked, no step editable. On: the enlarge pair when
    // enlarge is set, else the reduce pair.
    void ShowFontRule(bool allow);
    void SelectFontBox(bool enlarge);

    std::unique_ptr<Ui_CHMIProjectScreenSetDlg> ui;
};
