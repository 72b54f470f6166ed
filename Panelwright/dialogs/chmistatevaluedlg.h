#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QComboBox;
class QLineEdit;

// A value range and one of the states of the group marked in the page
// editor the dialog was opened over: a state row of the value animation.
class CHMIStateValueDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIStateValueDlg(QWidget *parent = nullptr);
    ~CHMIStateValueDlg() override;

    // Members to controls (the group's states listed first), and back.
    void UpdateData();
    void Save();

    QString m_sStart = QStringLiteral("1");
    QString m_sEnd = QStringLiteral("1");
    QString m_sState;
    QString m_sTitle = QStringLiteral("State Setting");

public slots:
    // Refuses bounds that are no numbers.
    void accept() override;

private:
    QLineEdit *m_editStart = nullptr;
    QLineEdit *m_editEnd = nullptr;
    QComboBox *m_comboStates = nullptr;
};
