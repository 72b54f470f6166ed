#pragma once

#include <QtWidgets/QDialog>

class ColorButton;
class CWorkSpaceObj;
class QDialogButtonBox;
class QLineEdit;
class QPushButton;

// One line of a real-time trend chart: its colour and the mathematical
// expression over tags it draws.
class CHMIRealLineSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIRealLineSetDlg(QWidget *parent = nullptr);

    // The colour text and the expression into the widgets.
    void UpdateData();
    // The widgets back into the colour text and the expression.
    void Save();
    // The colour the line starts with, before anything is read into it.
    void SetLineColor(const QColor &colour);

    // The colour as hex digits 0xAARRGGBB (the alpha not shown; text that is
    // not hexadecimal shows as black); Save writes it as 0xFFRRGGBB.
    QString m_strColor;
    QString m_strExpression;
    // The tags offered by the picker; not owned.
    CWorkSpaceObj *m_pProject = nullptr;

    // The stored form of a colour: "ff" and the six lower-case hex digits.
    static QString ColorText(const QColor &colour);

public slots:
    // Refused with a message while the expression holds "@", which
    // separates the lines of the stored list.
    void accept() override;

private slots:
    void on_btnSelect_clicked();

private:
    ColorButton *m_pColor;
    QLineEdit *m_pEdit;
};
