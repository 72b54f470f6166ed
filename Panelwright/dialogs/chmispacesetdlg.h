#pragma once

#include <QtWidgets/QDialog>

#include <memory>

// How the marked shapes are distributed: per direction 0 none, 1 left or
// top edges, 2 centres, 3 equal gaps, 4 right or bottom edges.
class CHMISpaceSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMISpaceSetDlg(QWidget *parent = nullptr);
    ~CHMISpaceSetDlg() override;

    void UpdateData();
    void Save();

    int m_nHorz = 0;
    int m_nVert = 0;

private:
    struct Form;
    std::unique_ptr<Form> ui;
};
