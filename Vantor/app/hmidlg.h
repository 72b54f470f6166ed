#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class GraphPage;

// A project page shown as a modal dialog: its own page widget runs the
// page's open code when it loads and its close code when it is accepted.
class CHMIDlg : public QDialog
{
    Q_OBJECT
public:
    CHMIDlg(const QString &pageName, QWidget *parent = nullptr);
    ~CHMIDlg() override;

    // Loads a ".pvg" file of the page folder; anything else leaves the
    // dialog empty.
    void LoadScreen(const QString &pageName);
    GraphPage *Page() const { return m_pPage; }
    const QString &PageName() const { return m_strPageName; }

public slots:
    void accept() override;
    // Leaves without the page's close code.
    void Close();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QString m_strPageName;
    GraphPage *m_pPage = nullptr;
};
