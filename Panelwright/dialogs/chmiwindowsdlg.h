#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class QDialogButtonBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QModelIndex;

// Chooses page files of the project's page folder. The owner sets the
// selection text ("|"-joined names) and, in exclusion mode, the names not
// to offer; after OK, Save puts the chosen names into the selection text.
class CHMIWindowsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIWindowsDlg(QWidget *parent = nullptr);
    ~CHMIWindowsDlg() override;

    // The title, then one entry per page file; in exclusion mode without
    // the excluded names, else with the selection text's names selected.
    void UpdateData();
    // The selected entries' names, in the order they were selected, joined by "|".
    void Save();

    QString m_sSelected;
    QString m_sTitle;
    // The page folder listed, ending in "pagefiles/".
    QString m_sFolder;
    QStringList m_nameFilters;
    QStringList m_excluded;
    int m_bExclude = 0;

    QGridLayout *gridLayout = nullptr;
    QLabel *label = nullptr;
    QListWidget *listWin = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

private slots:
    void on_listWin_doubleClicked(const QModelIndex &index);
    void on_buttonBox_accepted();
};
