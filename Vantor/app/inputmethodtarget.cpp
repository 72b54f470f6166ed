/*
 * Remembers which widget a touch keyboard edits and carries out its insertions and deletions, and
 * also supplies the panels' dragging and styling. Classify stores the widget in the pointer for
 * its class and names that pointer in editKind; the other methods branch on editKind to find it
 * again. Line and text editors are edited through their own functions, while spin and date-time
 * editors receive synthetic key events.
 */
#include "Vantor/app/inputmethodtarget.h"

#include <QtCore/QStringList>
#include <QtGui/QKeyEvent>
#include <QtGui/QTextCursor>
#include <QtWidgets/QAbstractSpinBox>
#include <QtWidgets/QApplication>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextEdit>

// A newly served widget does not clear the other pointers. Old ones may linger, so a pointer
// counts only when editKind names it. A null widget fails every cast and ends as Unserved.
ImpInputTarget::Kind ImpInputTarget::Classify(QWidget *widget)
{
    if (auto *line = qobject_cast<QLineEdit *>(widget)) {
        lineTarget = line;
        editKind = QStringLiteral("QLineEdit");
        return Served;
    }
    if (auto *text = qobject_cast<QTextEdit *>(widget)) {
        textTarget = text;
        editKind = QStringLiteral("QTextEdit");
        return Served;
    }
    if (auto *plain = qobject_cast<QPlainTextEdit *>(widget)) {
        plainTarget = plain;
        editKind = QStringLiteral("QPlainTextEdit");
        return Served;
    }
    if (auto *combo = qobject_cast<QComboBox *>(widget)) {
        // Returns before anything is assigned, which is what keeps the previous target.
        if (!combo->isEditable() || !combo->lineEdit())
            return Kept;
        // The inner line edit becomes the target, so an editable combo box needs no branch of its
        // own in the other methods.
        lineTarget = combo->lineEdit();
        editKind = QStringLiteral("QLineEdit");
        return Served;
    }
    // QDateEdit and QTimeEdit are date-time editors.
    if (qobject_cast<QSpinBox *>(widget) || qobject_cast<QDoubleSpinBox *>(widget)
        || qobject_cast<QDateTimeEdit *>(widget)) {
        keyTarget = widget;
        editKind = QStringLiteral("QWidget");
        return Served;
    }
    Clear();
    return Unserved;
}

void ImpInputTarget::Clear()
{
    keyTarget.clear();
    lineTarget.clear();
    textTarget.clear();
    plainTarget.clear();
    editKind.clear();
}

// editKind outlives a destroyed widget: a non-empty kind does not prove that there is still
// something to type into, hence the null result here and the pointer checks before each edit.
QWidget *ImpInputTarget::Current() const
{
    if (editKind == QLatin1String("QLineEdit"))
        return lineTarget;
    if (editKind == QLatin1String("QTextEdit"))
        return textTarget;
    if (editKind == QLatin1String("QPlainTextEdit"))
        return plainTarget;
    if (editKind == QLatin1String("QWidget"))
        return keyTarget;
    return nullptr;
}

void ImpInputTarget::InsertValue(const QString &value)
{
    if (editKind == QLatin1String("QLineEdit")) {
        // Like insertPlainText below, insert() replaces selected text.
        if (lineTarget)
            lineTarget->insert(value);
    } else if (editKind == QLatin1String("QTextEdit")) {
        if (textTarget)
            textTarget->insertPlainText(value);
    } else if (editKind == QLatin1String("QPlainTextEdit")) {
        if (plainTarget)
            plainTarget->insertPlainText(value);
    } else if (editKind == QLatin1String("QWidget")) {
        if (keyTarget) {
            // Key code 0: the editor takes the text as typed characters.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, value, false, 1);
            // sendEvent delivers before it returns, so the event can live on the stack.
            QApplication::sendEvent(keyTarget, &press);
        }
    }
}

namespace {

// The cursor is a copy, but it edits the editor's own document. With "abc" and the cursor at the
// end, "ab" remains; with "bc" selected, "a" remains. At the start of the text with no selection,
// nothing happens.
void deleteAtCursor(QTextCursor cursor)
{
    if (cursor.hasSelection())
        cursor.removeSelectedText();
    else
        cursor.deletePreviousChar();
}

} // namespace

void ImpInputTarget::DeleteValue()
{
    if (editKind == QLatin1String("QLineEdit")) {
        if (lineTarget)
            lineTarget->backspace();
    } else if (editKind == QLatin1String("QTextEdit")) {
        if (textTarget)
            deleteAtCursor(textTarget->textCursor());
    } else if (editKind == QLatin1String("QPlainTextEdit")) {
        if (plainTarget)
            deleteAtCursor(plainTarget->textCursor());
    } else if (editKind == QLatin1String("QWidget")) {
        if (keyTarget) {
            // Spin, date and time editors take Delete, not Backspace.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QString());
            QApplication::sendEvent(keyTarget, &press);
        }
    }
}

void ImpPanelDrag::Press(QMouseEvent *event)
{
    // Global coordinates, because the panel moves under the pointer and local ones would shift
    // with it.
    pressPoint = event->globalPos();
    dragging = true;
}

void ImpPanelDrag::Move(QWidget *panel, QMouseEvent *event)
{
    if (!dragging)
        return;
    const QPoint now = event->globalPos();
    panel->move(panel->pos() + (now - pressPoint));
    // Each step adds only the movement since the last one. From a press at (100,100), a move to
    // (110,105) shifts the panel by (10,5), and a further move to (112,105) by (2,0). Without this
    // line the first shift would be added again.
    pressPoint = now;
}

void ImpPanelDrag::Release(QWidget *panel, QMouseEvent *event)
{
    if (!dragging)
        return;
    // Adds whatever movement is left since the last Move, which is zero if the pointer has not
    // moved since.
    panel->move(panel->pos() + (event->globalPos() - pressPoint));
    dragging = false;
}

// The caller must pass room for four strings; they stay untouched when the result is false. Names
// match by exact case: "blue" is found, "Blue" is not.
bool ImpKeyboardColours(const QString &style, QString colours[4])
{
    static const struct
    {
        const char *name;
        const char *top, *bottom, *border, *text;
    } table[] = {
        {"blue", "#DEF0FE", "#C0DEF6", "#C0DCF2", "#386487"},
        {"dev", "#C0D3EB", "#BCCFE7", "#B4C2D7", "#324C6C"},
        {"gray", "#E4E4E4", "#A2A2A2", "#A9A9A9", "#000000"},
        {"lightgray", "#EEEEEE", "#E5E5E5", "#D4D0C8", "#6F6F6F"},
        {"darkgray", "#D8D9DE", "#C8C8D0", "#A9ACB5", "#5D5C6C"},
        {"black", "#4D4D4D", "#292929", "#D9D9D9", "#CACAD0"},
        {"brown", "#667481", "#566373", "#C2CCD8", "#E7ECF0"},
        {"silvery", "#E1E4E6", "#CCD3D9", "#B2B6B9", "#000000"},
    };
    for (const auto &row : table) {
        if (style == QLatin1String(row.name)) {
            colours[0] = QLatin1String(row.top);
            colours[1] = QLatin1String(row.bottom);
            colours[2] = QLatin1String(row.border);
            colours[3] = QLatin1String(row.text);
            return true;
        }
    }
    return false;
}

bool ImpHasKeyRole(const QObject *key, const char *role)
{
    // The pressed key may be null once its widget is gone. A property that was never set reads as
    // false.
    return key && key->property(role).toBool();
}

QString ImpKeyboardStyleSheet(const QString &panelName, const QString &topColor, const QString &bottomColor,
                              const QString &borderColor, const QString &textColor, const QString &fontRule)
{
    QStringList rules;
    // Matches by object name, so child widgets do not take on the panel's gradient.
    rules << QStringLiteral("QWidget#%1{background:qlineargradient(spread:pad,x1:0,y1:0,x2:0,y2:1,stop:0 %2,stop:1 %3);}")
                 .arg(panelName, topColor, bottomColor);
    rules << QStringLiteral("QPushButton{padding:5px;border-radius:3px;}");
    rules << QStringLiteral("QPushButton:hover{background:qlineargradient(spread:pad,x1:0,y1:0,x2:0,y2:1,stop:0 %1,stop:1 %2);}")
                 .arg(topColor, bottomColor);
    // fontRule must end with its own semicolon, since the colour follows directly:
    // "font-size:10pt;" with "#386487" gives "{font-size:10pt;color:#386487;}".
    rules << QStringLiteral("QLabel,QPushButton{%1color:%2;}").arg(fontRule, textColor);
    rules << QStringLiteral("QPushButton#btnPre,QPushButton#btnNext,QPushButton#btnClose{padding:5px;}");
    // Adds to the earlier QPushButton rule without replacing it, as the two set different
    // properties.
    rules << QStringLiteral("QPushButton{border:1px solid %1;}").arg(borderColor);
    rules << QStringLiteral("QLineEdit{border:1px solid %1;border-radius:5px;padding:2px;background:none;selection-background-color:%2;selection-color:%3;}")
                 .arg(borderColor, bottomColor, topColor);
    // No separator is needed, because each rule ends with its closing brace.
    return rules.join(QString());
}
