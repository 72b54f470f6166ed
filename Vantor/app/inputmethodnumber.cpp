/*
 * Creates the digit keyboard on first use and turns clicks on its keys into edits of the focused
 * widget. Focus changes reach targetChanged, which shows, keeps or hides the panel; mouse events
 * reach eventFilter, which drives key repeat and reopens a hidden panel. Both depend on
 * installInputMethod, which the constructor does not call. The target and the repeat state live in
 * the base class.
 */
#include "Vantor/app/inputmethodnumber.h"

#include "Vantor/app/ui_inputmethodnumber.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtWidgets/QApplication>
#include <QtWidgets/QPushButton>

namespace {

// Not recursive, and held while the panel is built or deleted: neither the constructor nor the
// destructor may call instance() or deleteInstance().
QMutex instanceMutex;
InputMethodNumber *thePanel = nullptr;

// Dynamic property names, set in initProperty and read in checkPress. Close and Enter carry
// neither, so holding them does not repeat.
const char *const NumRole = "btnNum";
const char *const OtherRole = "btnOther";

} // namespace

InputMethodNumber *InputMethodNumber::instance()
{
    QMutexLocker lock(&instanceMutex);
    if (!thePanel) {
        static bool registered = false;
        if (!registered) {
            // Widgets must go before the application object does.
            qAddPostRoutine(&InputMethodNumber::deleteInstance);
            registered = true;
        }
        thePanel = new InputMethodNumber;
    }
    return thePanel;
}

void InputMethodNumber::deleteInstance()
{
    QMutexLocker lock(&instanceMutex);
    delete thePanel;
    thePanel = nullptr;
}

InputMethodNumber::InputMethodNumber()
    : ui(new Ui_InputMethodNumber)
{
    ui->setupUi(this);
    initForm();
    initProperty();
    // Called here and not in the base constructor, where the virtual keyFontRule and metaObject
    // would still give the base's answers.
    changeStyle();
    setWindowFlags(panelWindowFlags());
}

InputMethodNumber::~InputMethodNumber()
{
    // Detach while this class's overrides still exist: targetChanged and checkPress are pure
    // virtual in the base.
    unInstallInputMethod();
    delete ui;
}

void InputMethodNumber::initForm()
{
    const auto buttons = findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        connect(button, &QPushButton::clicked, this, &InputMethodNumber::btn_clicked);
}

void InputMethodNumber::initProperty()
{
    for (QPushButton *key : {ui->btn0, ui->btn1, ui->btn2, ui->btn3, ui->btn4, ui->btn5, ui->btn6,
                             ui->btn7, ui->btn8, ui->btn9, ui->btn00})
        key->setProperty(NumRole, true);
    for (QPushButton *key : {ui->btnDot, ui->btnSpace, ui->btnDelete})
        key->setProperty(OtherRole, true);
}

void InputMethodNumber::init(const QString &style, int fontSize)
{
    panelStyle = style;
    keyFontSize = fontSize;
    // Reads both fields set above. A style name not in the table leaves the old sheet in place, so
    // the new font size is not applied either.
    changeStyle();
}

void InputMethodNumber::targetChanged(ImpInputTarget::Kind kind, QWidget *nowWidget)
{
    switch (kind) {
    case ImpInputTarget::Served:
        showFor(nowWidget);
        break;
    case ImpInputTarget::Kept:
        break;
    case ImpInputTarget::Unserved:
        hide();
        break;
    }
    // Comes after showFor so that the shown panel's size is measured. A Kept widget moves the
    // panel too, though the typing target stays the same.
    placeBeside(nowWidget);
}

bool InputMethodNumber::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonPress) {
        if (!target.editKind.isEmpty()) {
            // The panel comes back where it last stood, as no placeBeside follows.
            if (pressedOnTarget(watched))
                showFor(target.Current());
            keyDown(watched);
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        keyUp(watched);
    }
    return QWidget::eventFilter(watched, event);
}

bool InputMethodNumber::checkPress() const
{
    return ImpHasKeyRole(pressedKey, NumRole) || ImpHasKeyRole(pressedKey, OtherRole);
}

void InputMethodNumber::btn_clicked()
{
    if (target.editKind.isEmpty())
        return;
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    if (button == ui->btnDelete) {
        deleteValue();
    } else if (button == ui->btnClose) {
        hide();
        emit closePressed();
    } else if (button == ui->btnEnter) {
        hide();
        emit enterPressed();
    } else if (button == ui->btnSpace) {
        insertValue(QStringLiteral(" "));
    } else {
        insertValue(button->text());
    }
}

QString InputMethodNumber::keyFontRule() const
{
    return QStringLiteral("font-size:%1pt;").arg(keyFontSize);
}
