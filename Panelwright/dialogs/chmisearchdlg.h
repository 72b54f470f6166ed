#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class QGraphicsView;
class Ui_CHMISearchDlg;

// The page editor's modeless shape search: finds shapes of the page shown
// by their key ids, captions and texts, and marks the shapes of the result
// rows that are selected. Each page editor view owns one.
class CHMISearchDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMISearchDlg(QWidget *parent = nullptr);
    ~CHMISearchDlg() override;

    using QDialog::exec;
    QGraphicsView *View() const { return m_pView; }

public slots:
    // Shows the window for the page editor view without waiting; a second
    // call binds it to the view given.
    void exec(QGraphicsView &scene);
    void updateButtons();

private slots:
    void on_Find_clicked();
    void on_Results_itemSelectionChanged();

private:
    std::unique_ptr<Ui_CHMISearchDlg> ui;
    QGraphicsView *m_pView = nullptr;
};
