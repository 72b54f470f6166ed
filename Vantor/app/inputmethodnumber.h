#pragma once

#include "Vantor/app/inputmethodtarget.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QTimer;
class Ui_InputMethodNumber;

// The runtime's on-screen digit keyboard: one frameless panel per process
// that opens below the focused value widget and types digits into it.
class InputMethodNumber : public QWidget
{
    Q_OBJECT

public:
    static InputMethodNumber *instance();
    static void deleteInstance();

    void init(const QString &style, int fontSize);
    void installInputMethod();
    void unInstallInputMethod();

signals:
    void enterPressed();
    void closePressed();

public slots:
    void focusChanged(QWidget *oldWidget, QWidget *nowWidget);
    void btn_clicked();
    void changeStyle(const QString &topColor, const QString &bottomColor,
                     const QString &borderColor, const QString &textColor);
    void reClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    InputMethodNumber();
    ~InputMethodNumber() override;

    void initForm();
    void initProperty();
    void changeStyle();
    void insertValue(const QString &value);
    void deleteValue();
    bool checkPress() const;

    Ui_InputMethodNumber *ui;
    ImpPanelDrag drag;
    QPointer<QObject> pressedKey;
    bool repeating = false;
    QTimer *repeatTimer = nullptr;
    bool firstFocus = true;
    ImpInputTarget target;
    QString panelStyle;
    int keyFontSize = 10;
};
