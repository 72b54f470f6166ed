#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QDialog>

#include <memory>

class SpinFieldCheck;
class Ui_CGVNewProjectDlg;

// "New Project": the parent folder, name, screen size and page colour of a
// new project. On OK the dialog makes the project folder with "pagefiles",
// "resfiles" and "srcfiles"; the caller reads the results only after
// Accepted. Folder, size and colour are kept for the next time.
class CGVNewProjectDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CGVNewProjectDlg(QWidget *parent = nullptr);
    ~CGVNewProjectDlg() override;

    // Where the folder chooser starts and the folder of a first run: the
    // documents folder, the home folder while there is none; with a final "/".
    static QString DefaultFolder();

    // 1 once the folders were made and the dialog accepted.
    int m_nResult = 0;
    QString m_sName;
    // The project folder, without a final "/".
    QString m_sPath;
    QString m_sDesc;
    int m_nWidth = 0;
    int m_nHeight = 0;
    QColor m_crBack = QColor(224, 224, 255);

protected:
    // Closing by the frame ends the dialog unaccepted.
    void closeEvent(QCloseEvent *event) override;

private slots:
    void on_btnDir_clicked();
    void on_comboBox_currentIndexChanged(const QString &text);
    void on_btnChange_clicked();
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    // Makes the project folder and its three sub-folders; false after a
    // message naming the folder that could not be made.
    bool MakeFolders();

    std::unique_ptr<Ui_CGVNewProjectDlg> ui;
    SpinFieldCheck *m_pNumbers;
};
