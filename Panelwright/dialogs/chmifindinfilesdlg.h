#pragma once

#include <QtCore/QList>
#include <QtWidgets/QDialog>

#include <memory>

class QCheckBox;
class Ui_CHMIFindInFilesDlg;

// The nine shape texts a search over the page files looks at, shared by the
// find and the replace dialog.
struct HMIFindScope
{
    // The order the page search takes them in.
    enum Index { Id, Caption, Script, Input, Animate, Visible, Disable, Blink, Rotate, Count };

    bool m_bId = true;
    bool m_bCaption = true;
    bool m_bScript = true;
    bool m_bInput = true;
    bool m_bAnimate = true;
    bool m_bVisible = true;
    bool m_bDisable = true;
    bool m_bBlink = true;
    bool m_bRotate = true;

    // 1 ticked, 0 not, in index order.
    QList<int> List() const;

    // The boxes are given in index order.
    void Show(QCheckBox *const boxes[Count]) const;
    void Take(QCheckBox *const boxes[Count]);
    // "all" ticked ticks every box; unticked leaves only the title's.
    static void TickAll(QCheckBox *const boxes[Count], bool all);
};

// "Find In Files...": the pattern, its case and the scope of a search over
// the project's page files and scripts.
class CHMIFindInFilesDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIFindInFilesDlg(QWidget *parent = nullptr);
    ~CHMIFindInFilesDlg() override;

    void UpdateData();
    void Save();

    QString m_strFind;
    bool m_bCase = false;
    // The caller's, handed back as it came.
    int m_nSearchMode = 0;
    HMIFindScope m_scope;

private slots:
    void on_btnFind_clicked();
    void on_btnCancel_clicked();
    void on_checkAll_clicked();

private:
    void Boxes(QCheckBox *boxes[HMIFindScope::Count]) const;
    std::unique_ptr<Ui_CHMIFindInFilesDlg> ui;
};
