#pragma once

#include "Panelwright/dialogs/chmirowlistdlg.h"

#include <memory>

class Ui_CHMIMenuEditorDlg;

// The pop-up menu of a shape's mouse button, as the menu text: entries
// joined with ";", each a title, "@" and the condition list the entry
// plays. The opener sets m_sTitle and m_sMenu, calls UpdateData and exec,
// and after OK reads m_sMenu back; Save has nothing to do.
class CHMIMenuEditorDlg : public CHMIRowListDlg
{
    Q_OBJECT
public:
    explicit CHMIMenuEditorDlg(QWidget *parent = nullptr);
    ~CHMIMenuEditorDlg() override;

    // The menu text's separators and its field rule.
    static const ListFormat &MenuFormat();

    void Save() {}

    QString m_sMenu;

protected:
    void EditRow(int row) override;

private slots:
    void on_btnNew_clicked();
    void on_CHMIMenuEditorDlg_accepted();

private:
    // Whether the title and the condition list may be stored; a message
    // names the field that may not.
    bool CheckEntry(const QString &title, const QString &link);

    std::unique_ptr<Ui_CHMIMenuEditorDlg> ui;
};
