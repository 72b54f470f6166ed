#ifndef VANTOR_APP_TESTDIALOG_H
#define VANTOR_APP_TESTDIALOG_H

#include <QDialog>

class FANY;
class QListWidget;

// Diagnostic view of the shared property table: one row per item with its
// id, value and reference count.
class CTestDialog : public QDialog
{
    Q_OBJECT

public:
    explicit CTestDialog(QWidget *parent = nullptr);

    void UpdateData();
    // A property value as the list shows it.
    static QString ValueText(const FANY &value);

private:
    QListWidget *m_pListBox;
};

#endif
