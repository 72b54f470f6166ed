#ifndef VANTOR_HISTORY_ISSUESDOCK_H
#define VANTOR_HISTORY_ISSUESDOCK_H

#include <QtWidgets/QDockWidget>

class FilterEdit;
class IssueFilterModel;
class QCheckBox;
class QListView;
class QModelIndex;
class QPushButton;

// The issues list in a dock: a filter field, a "Show warnings" switch, a
// "Clear" button; activating an issue runs its reporter's callback.
class IssuesDock : public QDockWidget
{
    Q_OBJECT
public:
    explicit IssuesDock(QWidget *parent = nullptr);

    IssueFilterModel *filterModel() const { return m_pFilterModel; }
    FilterEdit *filterEdit() const { return m_pFilterEdit; }
    QListView *listView() const { return m_pListView; }
    QCheckBox *showWarningsBox() const { return m_pShowWarnings; }
    QPushButton *clearButton() const { return m_pClearButton; }

public slots:
    void activated(const QModelIndex &index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    IssueFilterModel *m_pFilterModel = nullptr;
    FilterEdit *m_pFilterEdit = nullptr;
    QListView *m_pListView = nullptr;
    QCheckBox *m_pShowWarnings = nullptr;
    QPushButton *m_pClearButton = nullptr;
};

#endif
