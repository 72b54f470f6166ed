#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

// Chooses page files of the project's page folder. The owner sets the
// selection text ("|"-joined names) and, in leave-out mode, the names not
// to offer; after OK, Save puts the chosen names into the selection text.
class CHMIWindowsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIWindowsDlg(QWidget *parent = nullptr);
    ~CHMIWindowsDlg() override;

    // The title, then one entry per page file; in leave-out mode without
    // the left-out names, else with the selection text's names selected.
    void UpdateData();
    // The selected entries' names, in list order, joined by "|".
    void Save();

    QString m_strSelect;
    QStringList m_lstExclude;
    bool m_bExclude = false;
    QString m_strTitle;
    QString m_strFolder;
    QString m_strFilter;

    QLabel *label = nullptr;
    QListWidget *listWin = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

private slots:
    void on_listWin_itemDoubleClicked(QListWidgetItem *item);
};
