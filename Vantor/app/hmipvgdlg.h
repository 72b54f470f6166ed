#ifndef VANTOR_APP_HMIPVGDLG_H
#define VANTOR_APP_HMIPVGDLG_H

#include <QDialog>
#include <QString>
#include <QStringList>

class QDialogButtonBox;
class QLabel;
class QListWidget;
class QListWidgetItem;

// Some item equals the text, trimmed and without regard to case.
bool xFindIn(const QStringList &list, const QString &text);

// The page chooser: the page files of the page folder to open, or the open
// pages to close. After acceptance and Save() the result holds the chosen
// names joined with "|".
class CHMIPvgDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CHMIPvgDlg(QWidget *parent = nullptr);

    void UpdateData();
    void Save();

    QString m_strResult;
    QString m_strTitle = QStringLiteral("Windows");
    QString m_strPath;              // the page folder
    QStringList m_lstFilters;
    QStringList m_lstOpenPages;     // file names of the pages already shown
    bool m_bClose = false;

public slots:
    void on_listWin_itemDoubleClicked(QListWidgetItem *item);

private:
    QDialogButtonBox *m_pButtonBox;
    QLabel *m_pLabelMsg;
    QListWidget *m_pListWin;
};

#endif
