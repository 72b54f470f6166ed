#pragma once

#include "Panelwright/dialogs/taglistpickdlg.h"

#include <memory>

class Ui_CHMITagTypeDlg;

// Picks a tag's variable type: the row of the list is the code
// (0 Real Time, 1 Global, 2 System).
class CHMITagTypeDlg : public TagListPickDlg
{
    Q_OBJECT
public:
    explicit CHMITagTypeDlg(QWidget *parent = nullptr);
    ~CHMITagTypeDlg() override;

private:
    std::unique_ptr<Ui_CHMITagTypeDlg> ui;
};
