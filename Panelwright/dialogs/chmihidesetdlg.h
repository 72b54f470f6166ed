#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

class CGVDrawShape;
class CGVGroupShape;
class QDialogButtonBox;
class QGridLayout;
class QListWidget;
class QListWidgetItem;
class QModelIndex;

// Ticks the members of a group shape that a state hides; the ticked
// members' names, joined by ",", come back in m_sShapes.
class CHMIHideSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIHideSetDlg(QWidget *parent = nullptr);
    ~CHMIHideSetDlg() override;

    // One checkable entry per member, those named in m_sShapes ticked. An
    // unnamed member is listed under the name it will get.
    void UpdateData();
    // The ticked names into m_sShapes (kept when none is ticked); the
    // unnamed members get their listed names. Called after OK only.
    void Save();

    QString m_sShapes;
    // The group whose members are listed; not owned.
    CGVGroupShape *m_pShape = nullptr;

    QGridLayout *gridLayout = nullptr;
    QListWidget *listShapes = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

private slots:
    void on_listShapes_clicked(const QModelIndex &index);
    void on_listShapes_doubleClicked(const QModelIndex &index);

private:
    // Members still unnamed when listed, with the names they are shown under.
    QList<QPair<CGVDrawShape *, QString>> m_unnamed;
};
