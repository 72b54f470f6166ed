#pragma once

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <memory>

class QColor;
class Ui_CHMIValueColorDialog;

// Colour texts of the animation and state rows: the 0x00RRGGBB value with
// its top byte set, in lower-case hexadecimal ("ffff0000" for red). Read
// back, only red, green and blue count.
QString GVColorText(const QColor &colour);
QColor GVColorFromText(const QString &text);
// Eight hexadecimal digits, nothing else.
bool GVIsColorText(const QString &text);
// The checks a value range gets at OK: both bounds numbers as the runtime
// reads them (C locale), the low one not above the high one. On a fault the
// user is told which field through the message box and false comes back.
bool GVCheckValueRange(QWidget *dialog, const QString &start, const QString &startField, const QString &end,
                       const QString &endField);
// The standard colour dialog over the parent, alpha shown; an invalid
// colour when it was cancelled.
QColor GVPickRowColor(QWidget *parent, const QColor &initial);

// A value range and a colour: one colour row of a shape's value animation.
class CHMIValueColorDialog : public QDialog
{
    Q_OBJECT
public:
    explicit CHMIValueColorDialog(QWidget *parent = nullptr);
    ~CHMIValueColorDialog() override;

    // Members to controls, and back.
    void UpdateData();
    void Save();

    QString m_sStart = QStringLiteral("1");
    QString m_sEnd = QStringLiteral("1");
    QString m_sColor = QStringLiteral("ffff00ff");
    QString m_sTitle = QStringLiteral("Color");

public slots:
    // Refuses bounds that are no numbers and a colour that is no colour text.
    void accept() override;

private slots:
    void on_btnColor_clicked();

private:
    std::unique_ptr<Ui_CHMIValueColorDialog> ui;
};
