#pragma once

#include "kernel/items/gvvisualproxy.h"

#include <QtWidgets/QDialog>

#include <memory>

class CGVDrawShape;
class QModelIndex;
class Ui_CHMIPropEditDlg;

// The properties of one shape as a list: a property picked by a click or
// by its id shows its name, description and value, and an edited value is
// written into the shape when it is applied (Enter, another property, OK).
// Nothing is recorded for undo; Cancel keeps what was applied.
class CHMIPropEditDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIPropEditDlg(QWidget *parent = nullptr);
    ~CHMIPropEditDlg() override;

    void UpdateData();
    // Applies a pending change of the shown value.
    void Save();

    void FillList();
    // False when the shape has no value for the id; the fields then stay.
    bool ShowProperty(int id);
    // The label part of the standard description of the id.
    QString PropLabel(int id) const;
    void ApplyValue();

    QList<GVP_PROP_DESC> m_listDesc;
    int m_bModified = 0;
    QString m_sTitle;
    int m_nCurID = -1;
    CGVDrawShape *m_pShape = nullptr;

private slots:
    void on_listProp_clicked(const QModelIndex &index);
    void on_editID_returnPressed();
    void on_btnEdit_clicked() { on_editID_returnPressed(); }
    void on_editValue_textChanged(const QString &) { m_bModified = 1; }
    void on_editValue_returnPressed() { ApplyValue(); }
    void on_btnSelect_clicked();
    void on_btnNew_clicked();
    void on_btnOK_clicked() { accept(); }
    void on_btnCancel_clicked() { reject(); }

private:
    // A number field that does not read as a number: told, nothing written.
    void RefuseNumber(const QString &text);

    std::unique_ptr<Ui_CHMIPropEditDlg> ui;
};
