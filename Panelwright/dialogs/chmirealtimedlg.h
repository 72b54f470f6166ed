#pragma once

#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtWidgets/QDialog>

#include <memory>

class CWorkSpaceObj;
class QModelIndex;
class Ui_CHMIRealTimeDlg;

// The lines of a real-time trend chart. The line list is the chart's
// stored form: entries "colour$expression" joined by "@", the colour as
// eight lower-case hex digits 0xFFRRGGBB.
class CHMIRealTimeDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIRealTimeDlg(QWidget *parent = nullptr);
    ~CHMIRealTimeDlg() override;

    void UpdateData();
    void Save();

    // (colour text, expression) per line; an expression may hold "$".
    QList<QPair<QString, QString>> StringToLines() const;
    void FillTable();
    QString LinesToString() const;

    QString m_strLines;

public slots:
    // Refused with a message while a line, edited in its cells, holds a
    // character of the list's own ("@" anywhere, "$" in the colour).
    void accept() override;

public:
    // The tags the line dialogs offer; not owned.
    CWorkSpaceObj *m_pProject = nullptr;

private slots:
    void on_btnNew_clicked();
    void on_btnDel_clicked();
    void on_btnDelAll_clicked();
    void on_condiList_doubleClicked(const QModelIndex &index);

private:
    std::unique_ptr<Ui_CHMIRealTimeDlg> ui;
};
