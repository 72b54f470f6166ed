#pragma once

#include "kernel/items/gvpshapedefaultstyle.h"

#include <QtCore/QList>
#include <QtWidgets/QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// "Style Setting": the designer's table of default shape styles as a list of
// painted previews. Add, Edit and Delete change the table at once; in pick
// mode OK or a double click returns the chosen style in m_style.
class CHMIStyleDefDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIStyleDefDlg(QWidget *parent = nullptr);
    ~CHMIStyleDefDlg() override;

    // Fills the list from the table, which the caller keeps (null shows an
    // empty list); the last row equal to m_style becomes current, else row 0.
    void UpdateData(QList<CGVPShapeDefaultStyle *> *styles);
    QList<CGVPShapeDefaultStyle *> *Styles() const { return m_pStyles; }
    // The current row's style into m_style; without one m_style stays.
    void Save();

    QListWidget *List() const { return m_list; }

    bool m_bPick = false;
    CGVPShapeDefaultStyle m_style;

public slots:
    void on_btnAdd_clicked();
    void on_btnEdit_clicked();
    void on_btnDel_clicked();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_listStyle_itemDoubleClicked(QListWidgetItem *item);

private:
    QListWidgetItem *AddItem(CGVPShapeDefaultStyle *style);
    QList<CGVPShapeDefaultStyle *> *m_pStyles = nullptr;
    QListWidget *m_list = nullptr;
};
