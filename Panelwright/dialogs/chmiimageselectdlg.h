#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <functional>
#include <memory>

class QModelIndex;
class Ui_CHMIImageSelectDlg;

// Picks files of a project folder, with a preview of the picked picture
// from the project's resource folder and its size.
class CHMIImageSelectDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIImageSelectDlg(QWidget *parent = nullptr);
    ~CHMIImageSelectDlg() override;

    // Lists the folder's entries that match the filters, the names of the
    // value selected.
    void UpdateData();
    // The selected names joined by "|"; empty with nothing selected.
    void Save();
    // The picture of the current entry (or of the value) into the preview.
    void UpdatePreview();
    // "Image File" over the project's pictures (png, jpg, bmp, gif, jpeg),
    // starting at name; true with name changed when one was picked.
    static bool ChoosePicture(QWidget *parent, QString &name);

    // The chosen names joined by "|"; on entry those to preselect.
    QString m_strValue;
    QString m_strTitle;
    QString m_strFolder;
    QStringList m_listFilters;

    // What the Import button runs: the shell's resource import, which copies
    // the files the engineer picks into the project's resource folder. The
    // designer's main window sets it; an empty function takes it away.
    using ImportHook = std::function<void()>;
    static void SetImportHook(const ImportHook &hook);

public slots:
    // Refused, the dialog staying open, while a selected name is not a
    // file inside the resource folder.
    void accept() override;

private slots:
    void on_listWin_clicked(const QModelIndex &index);
    void on_listWin_doubleClicked(const QModelIndex &index);
    void on_btnImport_clicked();

private:
    // False, after telling the engineer, when a selected name leads out of
    // the resource folder or names nothing there.
    bool SelectionIsSafe();

    std::unique_ptr<Ui_CHMIImageSelectDlg> ui;
};
