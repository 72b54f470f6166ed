#pragma once

#include "Panelwright/dialogs/chmirowlistdlg.h"

#include <memory>

class CGVDrawShape;
class Ui_CHMISubStateDlg;

// One state of a group: its name and its settings rows "CODE,value" joined
// with "#". The codes are "C_C" back colour, "L_C" line colour and "L_F"
// text colour of one member (value "member,colour"), and "H_H" the hidden
// members (value "name,name,..."). The caller sets m_pShape, m_names,
// m_bEdit and, for an existing state, m_sName and m_sSettings; after OK it
// calls Save and reads both back.
class CHMISubStateDlg : public CHMIRowListDlg
{
    Q_OBJECT
public:
    explicit CHMISubStateDlg(QWidget *parent = nullptr);
    ~CHMISubStateDlg() override;

    // The list's separators and its field rule.
    static const ListFormat &SettingsFormat();
    // The rows of a settings text: the code before the first ",", the
    // value all after it.
    static QList<ListRow> ParseSettings(const QString &text);
    // The four row codes, in the order a row's code is looked up.
    static QStringList Codes();

    // Title, name field and rows; a new state gets the proposed name.
    void UpdateData() override;
    // The name field into m_sName, as typed.
    void Save();
    QString GetSettingsText() const;
    // Whether one of m_names is the name, blanks and letter case aside.
    bool HasName(const QString &name) const;
    // "STATE_0", else "STATE_n" with the lowest n from 1 not in m_names.
    QString MakeDefaultName() const;

    QString m_sName;
    bool m_bEdit = false;
    QStringList m_names;
    // The group whose members the rows name; not owned.
    CGVDrawShape *m_pShape = nullptr;
    QString m_sSettings;

public slots:
    // Refuses a name that would split the state text.
    void accept() override;

protected:
    void EditRow(int row) override;

private slots:
    void on_btnNew_clicked();
    void on_btnBack_clicked();
    void on_btnLine_clicked();
    void on_btnFont_clicked();
    void on_CHMISubStateDlg_accepted();

private:
    void AddColourRow(int kind);
    // Runs the kind's dialog over the value; true when it was accepted.
    bool RunRowDialog(int kind, QString &value);
    // Whether the text may stand in the settings: a "#", "$" or "@" in it
    // (or a "," in a code) would split the state text when it is read.
    bool CheckSetting(const QString &text, const QString &field, bool isCode);

    std::unique_ptr<Ui_CHMISubStateDlg> ui;
};
