#pragma once

#include "Vantor/app/inputmethodpanel.h"

class Ui_InputMethodNumber;

// The runtime's on-screen digit keyboard: one frameless panel per process
// that opens below the focused value widget and types digits into it.
class InputMethodNumber : public InputMethodPanel
{
    Q_OBJECT

public:
    static InputMethodNumber *instance();
    static void deleteInstance();

    void init(const QString &style, int fontSize);

public slots:
    void btn_clicked();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void targetChanged(ImpInputTarget::Kind kind, QWidget *nowWidget) override;
    bool checkPress() const override;
    QString keyFontRule() const override;

private:
    InputMethodNumber();
    ~InputMethodNumber() override;

    void initForm();
    void initProperty();

    Ui_InputMethodNumber *ui;
};
