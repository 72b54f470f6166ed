#pragma once

#include <QtWidgets/QDialog>

#include <memory>

class Ui_CHMIBlinkSetDlg;

// The blink expression of a shape and its blink colour, or blinking by
// showing and hiding.
class CHMIBlinkSetDlg : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIBlinkSetDlg(QWidget *parent = nullptr);
    ~CHMIBlinkSetDlg() override;

    void UpdateData();
    void Save();

    // The colour text that stands for blinking by showing and hiding.
    static QString ShowHideMark() { return QStringLiteral("ffd5d6d7"); }
    // Eight lower-case hex digits, alpha ff, of the colour's red, green and blue.
    static QString ColorText(const QColor &colour);
    // The colour a colour text names: only its red, green and blue count.
    static QColor TextColor(const QString &text);

    QString m_sTag;
    QString m_sColor;
    QString m_sTitle;
    QString m_sTips;

private slots:
    void on_btnSelect_clicked();
    void on_btnColor_clicked();
    void on_checkBlink_clicked();

private:
    std::unique_ptr<Ui_CHMIBlinkSetDlg> ui;
};
