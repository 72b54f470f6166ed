#pragma once

#include "kernel/items/fany.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtWidgets/QDialog>

class CGVDrawShape;
class Ui_CHMICustomPropDlg;

// One custom property as the dialog lists it.
struct HMI_CUSTOM_PROP
{
    qint32 nId = 0;
    FANY value;
    QString strName;
    QString strDesc;
};

// "BOOL", "String", "int", "float", "double", "Color", "DWORD"; empty for
// any other kind.
QString PropTypeName(int kind);
// The value as the table shows it: numbers in C form, a colour as
// ff + six lower-case hex digits.
QString PropValueText(const FANY &value);

// A shape's custom properties (ids 9000 to 9499) as a table: entries are
// added and deleted here, and Save rewrites them all on the shape. Nothing
// reaches the shape before Save.
class CHMICustomPropDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMICustomPropDlg(QWidget *parent = nullptr);
    ~CHMICustomPropDlg() override;

    void UpdateData();
    void Save();

    void LoadProps();
    void FillTable();
    void ResetFields();
    // From first upwards, the first id that neither the list holds nor the
    // shared cache holds with another kind; past 9499 when none is left.
    int NextFreeId(int kind, int first) const;

    CGVDrawShape *m_pShape = nullptr;
    QList<HMI_CUSTOM_PROP *> m_listProps;
    QString m_sTitle;

private slots:
    void on_btnAdd_clicked();
    void on_btnDelete_clicked();
    void on_btnColor_clicked();

private:
    bool ListHolds(int id) const;
    void Refuse(const QString &why);

    Ui_CHMICustomPropDlg *ui;
};
