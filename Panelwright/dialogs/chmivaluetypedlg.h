#pragma once

#include "Panelwright/dialogs/taglistpickdlg.h"

#include <memory>

class Ui_CHMIValueTypeDlg;

// Picks the type of a tag's value: the row of the list is the code
// (0 bool, 1 Text, 2 int, 3 float, 4 double).
class CHMIValueTypeDlg : public TagListPickDlg
{
    Q_OBJECT
public:
    explicit CHMIValueTypeDlg(QWidget *parent = nullptr);
    ~CHMIValueTypeDlg() override;

private:
    std::unique_ptr<Ui_CHMIValueTypeDlg> ui;
};
