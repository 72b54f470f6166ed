#pragma once

#include <QtWidgets/QDialog>

class CWorkSpaceObj;

// The device manager: edits the project's device list in place.
class CGVDeviceManagerDlg : public QDialog
{
    Q_OBJECT
public:
    CGVDeviceManagerDlg(CWorkSpaceObj *project, QWidget *parent = nullptr);

    CWorkSpaceObj *Project() const { return m_pProject; }

private:
    CWorkSpaceObj *m_pProject = nullptr;
};
