#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialog>

class QLineEdit;

// A value range and a caption text: a caption row of the value animation.
class CHMICaptionValueDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMICaptionValueDlg(QWidget *parent = nullptr);
    ~CHMICaptionValueDlg() override;

    // Members to controls, and back.
    void UpdateData();
    void Save();

    QString m_sStart = QStringLiteral("1");
    QString m_sEnd = QStringLiteral("1");
    QString m_sCaption;
    QString m_sTitle = QStringLiteral("Caption Setting");

public slots:
    // Refuses bounds that are no numbers.
    void accept() override;

private slots:
    void on_CHMICaptionValueDlg_accepted() {}

private:
    QLineEdit *m_editStart = nullptr;
    QLineEdit *m_editEnd = nullptr;
    QLineEdit *m_editCap = nullptr;
};
