#ifndef VANTOR_HISTORY_ISSUESDOCK_H
#define VANTOR_HISTORY_ISSUESDOCK_H

#include <QtWidgets/QDockWidget>

#include <functional>

class Issue;
class FilterEdit;
class IssueFilterModel;
class QCheckBox;
class QListView;
class QModelIndex;
class QPushButton;

// The issues list in a dock: a filter field, a "Show warnings" switch, a
// "Clear" button; activating an issue runs its reporter's callback. The
// designer's dock ("Output") also hands a clicked or double-clicked issue
// to the handlers its window sets.
class IssuesDock : public QDockWidget
{
    Q_OBJECT
public:
    enum Variant { Runtime, Designer };
    using IssueHandler = std::function<void(const Issue &)>;

    explicit IssuesDock(QWidget *parent = nullptr, Variant variant = Runtime);

    Variant variant() const { return m_variant; }
    void setClickHandlers(const IssueHandler &clicked, const IssueHandler &doubleClicked);

    IssueFilterModel *filterModel() const { return m_pFilterModel; }
    FilterEdit *filterEdit() const { return m_pFilterEdit; }
    QListView *listView() const { return m_pListView; }
    QCheckBox *showWarningsBox() const { return m_pShowWarnings; }
    QPushButton *clearButton() const { return m_pClearButton; }

public slots:
    void activated(const QModelIndex &index);
    void varclicked(const QModelIndex &index);
    void varDoubleClicked(const QModelIndex &index);

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    bool issueAt(const QModelIndex &index, Issue *issue) const;

    Variant m_variant = Runtime;
    IssueHandler m_clicked;
    IssueHandler m_doubleClicked;
    IssueFilterModel *m_pFilterModel = nullptr;
    FilterEdit *m_pFilterEdit = nullptr;
    QListView *m_pListView = nullptr;
    QCheckBox *m_pShowWarnings = nullptr;
    QPushButton *m_pClearButton = nullptr;
};

#endif
