#pragma once

#include "Panelwright/dialogs/chmirowlistdlg.h"

#include <memory>

class Ui_CHMIAnimateSetDlg;

// A shape's value animation: the tag expression that drives it and the
// rows "low,high$CODE,word,value" joined with "@", as the runtime reads
// them. The codes are "C_C" back colour (word "back"), "L_C" line colour
// ("line"), "L_F" text colour ("text"), "W_T" caption ("caption") and "L_S"
// state, which has no word ("low,high$L_S,state"). Rows an earlier designer
// wrote without the word are read, and written with it on OK. The opener
// sets m_sTag and m_sAnimation, calls UpdateData and exec, and after OK
// calls Save and reads both back.
class CHMIAnimateSetDlg : public CHMIRowListDlg
{
    Q_OBJECT
public:
    explicit CHMIAnimateSetDlg(QWidget *parent = nullptr);
    ~CHMIAnimateSetDlg() override;

    // The list's separators and its field rule.
    static const ListFormat &AnimationFormat();
    // The rows of an animation text: cell 0 before the first "$", cell 1
    // all after it; an element without "$" fills both cells.
    static QList<ListRow> ParseAnimation(const QString &text);
    // The five row codes, in the order a row's code is looked up.
    static QStringList Codes();

    // The tag field, tips and title from the members, then the rows.
    void UpdateData() override;
    // The tag field into m_sTag.
    void Save();
    // The table as animation text.
    QString GetAnimationText() const;

    QString m_sTag;
    QString m_sTips;
    QString m_sAnimation;

public slots:
    // Refuses rows whose range is not two numbers, low first, or whose
    // colour is no colour text, naming the row; then gives two-field rows
    // of the codes read in three fields their word.
    void accept() override;

protected:
    void EditRow(int row) override;

private slots:
    void on_btnSelect_clicked();
    void on_btnNew_clicked();
    void on_btnLine_clicked();
    void on_btnText_clicked();
    void on_btnState_clicked();
    void on_btnCaption_clicked();
    void on_CHMIAnimateSetDlg_accepted();

private:
    // Runs the code's dialog over the range and value; true when it was
    // accepted with a value that may be stored.
    bool RunRowDialog(int kind, QString &start, QString &end, QString &value);
    void AddRow(int kind);

    std::unique_ptr<Ui_CHMIAnimateSetDlg> ui;
};
