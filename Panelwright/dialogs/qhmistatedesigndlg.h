#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class CGVDrawShape;
class Ui_QHMIStateDesignDlg;

// The named states of a group, one row per state: its name and its
// settings text. The state text joins "name$settings" with "@"; an entry
// that is not exactly two fields at "$" is dropped.
class QHMIStateDesignDlg : public QDialog
{
    Q_OBJECT
public:
    explicit QHMIStateDesignDlg(QWidget *parent = nullptr);
    ~QHMIStateDesignDlg() override;

    void UpdateData();
    // The state text is taken when the dialog is accepted.
    void Save() {}
    void FillList();
    QString GetStatesText() const;
    void GetStateNames(QStringList &names) const;

    CGVDrawShape *m_pShape = nullptr;
    QString m_sTitle;
    QString m_sStates;

private slots:
    void on_QHMIStateDesignDlg_accepted();

private:
    std::unique_ptr<Ui_QHMIStateDesignDlg> ui;
};
