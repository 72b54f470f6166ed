#pragma once

#include <QtWidgets/QDialog>

class QComboBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPushButton;

// "New POU": the name, type and language of a new program organisation unit,
// and the folder it goes to.
class NewDialog : public QDialog
{
    Q_OBJECT

public:
    explicit NewDialog(QWidget *parent = nullptr);

    // Copies the name field into pouName.
    void Save();
    void clearName();

    QString pouName;
    QPushButton *okButton;

public slots:
    void createDialog();
    void browse();

private:
    QLabel *m_nameLabel;
    QLabel *m_typeLabel;
    QLabel *m_languageLabel;
    QLabel *m_pathLabel;
    QComboBox *m_typeList;
    QComboBox *m_languageList;
    QComboBox *m_pathList;
    QLineEdit *m_nameEdit;
    QDialogButtonBox *m_buttonBox;
    QPushButton *m_browseButton;
    QPushButton *m_cancelButton;

public:
    QString pouPath;
};
