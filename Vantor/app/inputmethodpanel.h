#pragma once

#include "Vantor/app/inputmethodtarget.h"

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

class QTimer;

// What the letter and the digit keyboard share: the install on the
// application, the focus target, the key that repeats while held, the drag
// by hand and the style sheet.
class InputMethodPanel : public QWidget
{
    Q_OBJECT

public:
    void installInputMethod();
    void unInstallInputMethod();

signals:
    void enterPressed();
    void closePressed();

public slots:
    void focusChanged(QWidget *oldWidget, QWidget *nowWidget);
    void changeStyle(const QString &topColor, const QString &bottomColor,
                     const QString &borderColor, const QString &textColor);
    void reClicked();

protected:
    InputMethodPanel();
    ~InputMethodPanel() override;

    // A frameless tool window on top that takes neither the focus nor the
    // activation: a hardware keyboard goes on typing into the box.
    static Qt::WindowFlags panelWindowFlags();
    // Shows the panel above the window of the box it types into.
    void showFor(QWidget *box);
    // Moves the panel, at its present size, next to the box and wholly onto
    // the box's screen, where an operator can touch every key: below the box
    // where it fits, else above it, shifted left to keep within the right
    // edge.
    void placeBeside(QWidget *box);
    // A platform that activates the shown panel anyway: the activation goes
    // back to the window of the box it types into.
    bool event(QEvent *event) override;

    // After a focus change outside the panel, with what the target made of it.
    virtual void targetChanged(ImpInputTarget::Kind kind, QWidget *nowWidget) = 0;
    // Whether the pressed key repeats while held.
    virtual bool checkPress() const = 0;
    // Goes ahead of the text colour in the key rule; empty by default.
    virtual QString keyFontRule() const;

    // A key pressed or released: starts or stops its repeat.
    void keyDown(QObject *key);
    void keyUp(QObject *key);
    // The colours of the panel's named style, when it has one.
    void changeStyle();
    void insertValue(const QString &value);
    void deleteValue();
    // A press on the widget the panel types into brings a hidden panel
    // back; a press anywhere else does not.
    bool pressedOnTarget(QObject *watched) const;

    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    ImpPanelDrag drag;
    QPointer<QObject> pressedKey;
    bool repeating = false;
    QTimer *repeatTimer = nullptr;
    bool firstFocus = true;
    ImpInputTarget target;
    QString panelStyle;
    int keyFontSize = 10;
};
