#ifndef VANTOR_HISTORY_HMIALARMWIDGET_H
#define VANTOR_HISTORY_HMIALARMWIDGET_H

#include <QtWidgets/QWidget>

class CHMIAlarmFilterModel;
class CHMIAlarmModel;
class CHMIFilterEdit;
class QCheckBox;
class QPushButton;
class QTableView;

// The live alarm list an alarm list shape puts on a runtime page: the one
// alarm model through this widget's own filter, with a filter field, a
// show-confirmed check box and the confirm and clear buttons.
class CHMIAlarmWidget : public QWidget
{
    Q_OBJECT
public:
    explicit CHMIAlarmWidget(QWidget *parent = nullptr);
    ~CHMIAlarmWidget() override;

    // What the hosting shape styles and refreshes.
    QTableView *GetTableView() const { return m_pTableView; }
    CHMIAlarmModel *GetAlarmModel() const { return m_pModel; }
    QPushButton *GetClearButton() const { return m_pClearButton; }
    QPushButton *GetConfirmButton() const { return m_pConfirmButton; }

    CHMIAlarmFilterModel *GetFilterModel() const { return m_pFilterModel; }
    CHMIFilterEdit *GetFilterEdit() const { return m_pFilterEdit; }
    QCheckBox *GetShowCheckBox() const { return m_pShowCheckBox; }

public slots:
    // Confirms the alarms selected in this widget's own table.
    void Confirm();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void retranslateUi();

    QWidget *m_pPanel = nullptr;
    QTableView *m_pTableView = nullptr;
    CHMIAlarmModel *m_pModel = nullptr;
    CHMIAlarmFilterModel *m_pFilterModel = nullptr;
    CHMIFilterEdit *m_pFilterEdit = nullptr;
    QCheckBox *m_pShowCheckBox = nullptr;
    QPushButton *m_pClearButton = nullptr;
    QPushButton *m_pConfirmButton = nullptr;
    // Rows shown at the last change of the list.
    int m_nRows = 0;
};

#endif
