#pragma once

#include <QtGui/QIcon>
#include <QtWidgets/QToolBox>

class CGVToolBoxWnd;
class QAction;
class QMainWindow;

// The symbol toolbox: one page per toolbox file. Its context menu asks the
// main window for new, chosen and closed pages and runs the file commands
// on the current page.
class Drawer : public QToolBox
{
    Q_OBJECT
public:
    // The current page shows the first icon, the others the second.
    Drawer(const QIcon &currentIcon, const QIcon &otherIcon, QWidget *parent = nullptr,
           Qt::WindowFlags flags = Qt::WindowFlags());

    QSize sizeHint() const override { return QSize(280, 900); }
    // The page shown, or null.
    CGVToolBoxWnd *CurrentPage() const;

    QAction *m_pNewPage = nullptr;
    QAction *m_pOpenPages = nullptr;
    QAction *m_pRead = nullptr;
    QAction *m_pSave = nullptr;
    QAction *m_pSaveAs = nullptr;
    QAction *m_pClose = nullptr;

signals:
    void sig_click(int page, int item);

public slots:
    void NewPage();
    void OpenPages();
    void ClosePage();
    void SaveAs();
    void Save();
    void Read();
    void slt_elemClick(int item);
    void slt_currentIndexActive(int index);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QIcon m_currentIcon;
    QIcon m_otherIcon;
    int m_nLastIndex = -1;
};
