#include "Vantor/app/inputmethodalphabet.h"

#include "Vantor/app/ui_inputmethodalphabet.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMutex>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QScreen>
#include <QtSql/QSqlDatabase>
#include <QtSql/QSqlQuery>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

QMutex instanceMutex;
InputMethodAlphabet *thePanel = nullptr;

const char *const LetterRole = "btnLetter";
const char *const NumRole = "btnNum";
const char *const OtherRole = "btnOther";

} // namespace

InputMethodAlphabet *InputMethodAlphabet::instance()
{
    QMutexLocker lock(&instanceMutex);
    if (!thePanel) {
        static bool registered = false;
        if (!registered) {
            // Widgets must go before the application object does.
            qAddPostRoutine(&InputMethodAlphabet::deleteInstance);
            registered = true;
        }
        thePanel = new InputMethodAlphabet;
    }
    return thePanel;
}

void InputMethodAlphabet::deleteInstance()
{
    QMutexLocker lock(&instanceMutex);
    delete thePanel;
    thePanel = nullptr;
}

namespace {
QString &testDictionary()
{
    static QString path;
    return path;
}
} // namespace

QString InputMethodAlphabet::dictionaryPath()
{
    if (!testDictionary().isEmpty())
        return testDictionary();
    return QCoreApplication::applicationDirPath() + QStringLiteral("/py.db");
}

void InputMethodAlphabet::setDictionaryPathForTest(const QString &path)
{
    testDictionary() = path;
}

QString InputMethodAlphabet::dictionaryConnection()
{
    return QStringLiteral("InputMethodAlphabet.py");
}

InputMethodAlphabet::InputMethodAlphabet()
    : ui(new Ui_InputMethodAlphabet)
{
    ui->setupUi(this);
    initProperty();
    initForm();
    changeStyle();
    setWindowFlags(panelWindowFlags());
}

InputMethodAlphabet::~InputMethodAlphabet()
{
    unInstallInputMethod();
    delete ui;
    {
        QSqlDatabase db = QSqlDatabase::database(dictionaryConnection(), false);
        db.close();
    }
    QSqlDatabase::removeDatabase(dictionaryConnection());
}

void InputMethodAlphabet::initProperty()
{
    const auto keys = findChildren<QPushButton *>();
    for (QPushButton *key : keys) {
        const QString name = key->objectName();
        if (name.startsWith(QLatin1String("btnOther")) || name == QLatin1String("btnDot")
            || name == QLatin1String("btnSpace") || name == QLatin1String("btnDelete")) {
            key->setProperty(OtherRole, true);
        } else if (name.size() == 4 && name.startsWith(QLatin1String("btn")) && name.at(3).isLower()) {
            key->setProperty(LetterRole, true);
        } else if (name == QLatin1String("btn00")
                   || (name.size() == 4 && name.startsWith(QLatin1String("btn")) && name.at(3).isDigit())) {
            key->setProperty(NumRole, true);
        }
    }
    candidateLabels = {ui->labCh0, ui->labCh1, ui->labCh2, ui->labCh3, ui->labCh4,
                       ui->labCh5, ui->labCh6, ui->labCh7, ui->labCh8, ui->labCh9};
    for (QLabel *label : qAsConst(candidateLabels))
        label->installEventFilter(this);
}

void InputMethodAlphabet::initForm()
{
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        screenWidth = area.width();
        screenHeight = area.height();
    }
    panelWidth = width();
    panelHeight = height();

    // A connection of its own, read-only: a missing dictionary is not made
    // as an empty file, and no other database of the process is touched.
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), dictionaryConnection());
        db.setDatabaseName(dictionaryPath());
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        db.open();
    }

    letterMode = QStringLiteral("min");
    changeType(letterMode);

    const auto buttons = findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        connect(button, &QPushButton::clicked, this, &InputMethodAlphabet::btn_clicked);
}

void InputMethodAlphabet::init(const QString &position, const QString &style, int keyFont, int labelFont)
{
    panelPosition = position;
    panelStyle = style;
    keyFontSize = keyFont;
    labelFontSize = labelFont;
    changeStyle();
    changeFont();
}

void InputMethodAlphabet::targetChanged(ImpInputTarget::Kind kind, QWidget *nowWidget)
{
    switch (kind) {
    case ImpInputTarget::Served:
        showPanel(nowWidget);
        break;
    case ImpInputTarget::Kept:
        break;
    case ImpInputTarget::Unserved:
        letterMode = QStringLiteral("min");
        changeType(letterMode);
        hide();
        emit closePressed();
        break;
    }

    if (panelPosition == QLatin1String("center")) {
        setGeometry(screenWidth / 2 - panelWidth / 2, screenHeight / 2 - panelHeight / 2,
                    panelWidth, panelHeight);
    } else if (panelPosition == QLatin1String("bottom")) {
        setGeometry(0, screenHeight - panelHeight, screenWidth, panelHeight);
    } else if (panelPosition == QLatin1String("control")) {
        resize(panelWidth, panelHeight);
        placeBeside(nowWidget);
    }
}

void InputMethodAlphabet::showPanel(QWidget *box)
{
    showFor(box);
    const int w = qMax(40, ui->btn0->width());
    for (QPushButton *button : {ui->btnPre, ui->btnNext, ui->btnClose}) {
        button->setMinimumWidth(w);
        button->setMaximumWidth(w);
    }
}

bool InputMethodAlphabet::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const int label = candidateLabels.indexOf(qobject_cast<QLabel *>(watched));
        if (label >= 0)
            setChinese(label);
        else if (!target.editKind.isEmpty() && pressedOnTarget(watched))
            showPanel(target.Current());
        keyDown(watched);
        break;
    }
    case QEvent::MouseButtonRelease:
        keyUp(watched);
        break;
    case QEvent::KeyPress:
        if (isVisible() && keyPressed(static_cast<QKeyEvent *>(event)))
            return true;
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool InputMethodAlphabet::keyPressed(QKeyEvent *event)
{
    const int key = event->key();
    const QString text = event->text();
    if (key == Qt::Key_Space) {
        if (ui->labPY->text().isEmpty())
            return false;
        setChinese(0);
        return true;
    }
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        insertValue(ui->labPY->text());
        ui->labPY->clear();
        selectChinese();
        emit enterPressed();
        return true;
    }
    if (key == Qt::Key_Escape) {
        ui->btnClose->click();
        return true;
    }
    if (key == Qt::Key_Backspace) {
        ui->btnDelete->click();
        return true;
    }
    if (text == QLatin1String("+") || text == QLatin1String("=")) {
        if (ui->labPY->text().isEmpty())
            return false;
        ui->btnNext->click();
        return true;
    }
    if (text == QLatin1String("-") || text == QLatin1String("_")) {
        if (ui->labPY->text().isEmpty())
            return false;
        ui->btnPre->click();
        return true;
    }
    if (key == Qt::Key_CapsLock) {
        letterMode = letterMode == QLatin1String("max") ? QStringLiteral("min") : QStringLiteral("max");
        changeType(letterMode);
        return true;
    }
    if (target.editKind == QLatin1String("QWidget"))
        return false;

    // A key goes through the key of its own text; one of another case, as
    // Shift or the keyboard's own lock gives it, reaches the box as typed.
    if (text.isEmpty())
        return false;
    const auto buttons = findChildren<QPushButton *>();
    for (QPushButton *button : buttons) {
        if (button->text() == text) {
            button->click();
            return true;
        }
    }
    return false;
}

bool InputMethodAlphabet::checkPress() const
{
    return ImpHasKeyRole(pressedKey, NumRole) || ImpHasKeyRole(pressedKey, OtherRole) || ImpHasKeyRole(pressedKey, LetterRole);
}

void InputMethodAlphabet::btn_clicked()
{
    if (target.editKind.isEmpty())
        return;
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    const QString name = button->objectName();
    const bool chinese = letterMode == QLatin1String("chinese");

    if (button == ui->btnType) {
        if (letterMode == QLatin1String("min"))
            letterMode = QStringLiteral("max");
        else if (letterMode == QLatin1String("max"))
            letterMode = QStringLiteral("chinese");
        else if (letterMode == QLatin1String("chinese"))
            letterMode = QStringLiteral("min");
        changeType(letterMode);
    } else if (button == ui->btnDelete) {
        if (chinese && !ui->labPY->text().isEmpty()) {
            ui->labPY->setText(ui->labPY->text().chopped(1));
            selectChinese();
        } else {
            deleteValue();
        }
    } else if (button == ui->btnPre) {
        if (nextCandidate < 20)
            nextCandidate = 0;
        else if (nextCandidate % 10 != 0)
            nextCandidate = (candidateCount / 10) * 10 - 10;
        else
            nextCandidate -= 20;
        showChinese();
    } else if (button == ui->btnNext) {
        if (nextCandidate < candidateCount)
            showChinese();
    } else if (button == ui->btnClose) {
        hide();
    } else if (button == ui->btnSpace) {
        insertValue(QStringLiteral(" "));
    } else {
        QString text = button->text();
        if (button == ui->btnOther7)
            text = text.right(1);
        if (!chinese) {
            insertValue(text);
        } else if (ImpHasKeyRole(button, OtherRole)) {
            if (ui->labPY->text().isEmpty())
                insertValue(text);
        } else if (ImpHasKeyRole(button, NumRole)) {
            if (ui->labPY->text().isEmpty())
                insertValue(text);
            else if (button != ui->btn00)
                setChinese(name.midRef(3).toInt());
        } else if (ImpHasKeyRole(button, LetterRole)) {
            ui->labPY->setText(ui->labPY->text() + text);
            selectChinese();
        }
    }
}

void InputMethodAlphabet::selectChinese()
{
    clearChinese();
    QSqlDatabase db = QSqlDatabase::database(dictionaryConnection(), false);
    if (db.isOpen()) {
        QSqlQuery query(db);
        // Bound: the key never becomes part of the statement.
        if (query.prepare(QStringLiteral("select [word] from [pinyin] where [pinyin]=?"))) {
            query.addBindValue(ui->labPY->text());
            if (query.exec()) {
                while (query.next()) {
                    const QStringList words = query.value(0).toString().split(QLatin1Char(' '));
                    for (const QString &word : words) {
                        if (word.isEmpty())
                            continue;
                        allCandidates.append(word);
                        ++candidateCount;
                    }
                }
            }
        }
    }
    showChinese();
}

void InputMethodAlphabet::showChinese()
{
    pageCandidates.clear();
    for (QLabel *label : qAsConst(candidateLabels))
        label->clear();
    for (int k = 0; k < 10 && nextCandidate < candidateCount; ++k) {
        const QString &word = allCandidates.at(nextCandidate);
        candidateLabels.at(k)->setText(QStringLiteral("%1.%2").arg(k).arg(word));
        pageCandidates.append(word);
        ++nextCandidate;
    }
}

void InputMethodAlphabet::setChinese(int index)
{
    if (index < 0 || index >= pageCandidates.size())
        return;
    insertValue(pageCandidates.at(index));
    clearChinese();
    ui->labPY->clear();
}

void InputMethodAlphabet::clearChinese()
{
    for (QLabel *label : qAsConst(candidateLabels))
        label->clear();
    allCandidates.clear();
    pageCandidates.clear();
    nextCandidate = 0;
    candidateCount = 0;
}

void InputMethodAlphabet::changeType(const QString &mode)
{
    changeLetter(mode == QLatin1String("max"));
    const bool lower = mode == QLatin1String("min");
    const bool upper = mode == QLatin1String("max");
    if (upper || lower) {
        ui->btnType->setText(upper ? QStringLiteral("大写") : QStringLiteral("小写"));
        ui->labInfo->setText(upper ? QStringLiteral("中文输入法--大写") : QStringLiteral("中文输入法--小写"));
        ui->btnOther12->setText(QStringLiteral("/"));
        ui->btnOther14->setText(QStringLiteral(":"));
        ui->btnOther17->setText(QStringLiteral(","));
        ui->btnOther18->setText(QStringLiteral("\\"));
        ui->btnOther21->setText(QStringLiteral("\""));
    } else {
        ui->btnType->setText(QStringLiteral("中文"));
        ui->labInfo->setText(QStringLiteral("中文输入法--中文"));
        ui->btnOther12->setText(QStringLiteral("。"));
        ui->btnOther14->setText(QStringLiteral("："));
        ui->btnOther17->setText(QStringLiteral("，"));
        ui->btnOther18->setText(QStringLiteral("；"));
        ui->btnOther21->setText(QStringLiteral("“"));
    }
    clearChinese();
    ui->labPY->clear();
}

void InputMethodAlphabet::changeLetter(bool upper)
{
    const auto keys = findChildren<QPushButton *>();
    for (QPushButton *key : keys) {
        if (ImpHasKeyRole(key, LetterRole))
            key->setText(upper ? key->text().toUpper() : key->text().toLower());
    }
}

void InputMethodAlphabet::changeFont()
{
    QFont keyFont(font().family(), keyFontSize);
    QFont labelFont(font().family(), labelFontSize);
    const auto keys = ui->widgetMain->findChildren<QPushButton *>();
    for (QPushButton *key : keys)
        key->setFont(keyFont);
    const auto labels = ui->widgetTop->findChildren<QLabel *>();
    for (QLabel *label : labels)
        label->setFont(labelFont);
    for (QPushButton *button : {ui->btnPre, ui->btnNext, ui->btnClose})
        button->setFont(labelFont);
}
