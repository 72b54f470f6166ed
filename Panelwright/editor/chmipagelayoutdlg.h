#ifndef CHMIPAGELAYOUTDLG_H
#define CHMIPAGELAYOUTDLG_H

#include <QtWidgets/QDialog>

class QAction;
class QMenuBar;
class CHMILayoutView;
class DrawScene;

namespace Ui {
class CHMIPageLayoutDlg;
}

// "Page Layout": every open page as a rectangle on the project's screen,
// to be moved, resized, aligned, hidden and opened.
class CHMIPageLayoutDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIPageLayoutDlg(QWidget *parent = nullptr);
    ~CHMIPageLayoutDlg() override;

    Ui::CHMIPageLayoutDlg *ui = nullptr;
    QMenuBar *menuBar = nullptr;
    QAction *closeAction = nullptr;
    DrawScene *scene = nullptr;
    CHMILayoutView *view = nullptr;

public slots:
    void fileNew();

protected:
    void closeEvent(QCloseEvent *event) override;
};

#endif // CHMIPAGELAYOUTDLG_H
