#pragma once

#include "Panelwright/dialogs/taglistpickdlg.h"

class QPushButton;

// Picks whether tags save their values: row 0 "Do not save", row 1 "Save".
// Its widgets are built by the constructor.
class CHMITagSaveDlg : public TagListPickDlg
{
    Q_OBJECT
public:
    explicit CHMITagSaveDlg(QWidget *parent = nullptr);

private:
    QPushButton *m_pOk = nullptr;
    QPushButton *m_pCancel = nullptr;
};
