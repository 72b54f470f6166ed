// In-page input of the runtime page: the live widget of an input-control
// shape, what the operator types into it, and the number and text entries.
#include "Vantor/app/graphpage.h"

#include "Vantor/app/hmidoubleinputdlg.h"
#include "Vantor/app/hmiinputtextdlg.h"
#include "Vantor/app/inputmethodalphabet.h"
#include "Vantor/app/inputmethodnumber.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/app/tagentry.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/realtimedb.h"
#include "Vantor/core/tagdatatype.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/items/gvpropids.h"
#include "shapes/controls/gvcombocontrol.h"
#include "shapes/controls/gvcontrolbase.h"
#include "shapes/controls/gvinputboxshapes.h"
#include "shapes/controls/gvpkelvrabaseshape.h"

#include <QtCore/QLocale>
#include <QtCore/QSignalBlocker>
#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextEdit>

#include <cmath>

namespace {

enum { KindDigital = 0, KindText = 1, KindInteger = 2, KindFloat = 3, KindDouble = 4 };

CGVParamObj *findTag(const QString &name)
{
    CWorkSpaceObj *workspace = theProject();
    return workspace && !name.isEmpty() ? workspace->FindParamByName(name) : nullptr;
}

bool mayWrite(CGVParamObj *tag)
{
    MainWindow *app = theApp();
    return !app || app->TagRight(tag);
}

// The value of a live input widget as the text the shape keeps.
QString widgetText(QWidget *w)
{
    if (auto *line = qobject_cast<QLineEdit *>(w))
        return line->text();
    if (auto *text = qobject_cast<QTextEdit *>(w))
        return text->toPlainText();
    if (auto *spin = qobject_cast<QSpinBox *>(w))
        return QString::number(spin->value());
    if (auto *time = qobject_cast<QTimeEdit *>(w))
        return time->time().toString(QStringLiteral("hh:mm:ss"));
    if (auto *date = qobject_cast<QDateEdit *>(w))
        return date->date().toString(QStringLiteral("yyyy-MM-dd"));
    if (auto *dateTime = qobject_cast<QDateTimeEdit *>(w))
        return dateTime->dateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (auto *combo = qobject_cast<QComboBox *>(w))
        return combo->currentText();
    if (auto *list = qobject_cast<QListWidget *>(w))
        return list->currentItem() ? list->currentItem()->text() : QString();
    return QString();
}

// Why a tag refuses the operator's text; empty when it takes it. A numeric
// tag takes only a C-locale number that its range holds, whole where the
// range is whole; a text tag of a fixed device length nothing longer.
QString refusal(const CGVParamObj *tag, const QString &text, QWidget *box, double &value)
{
    if (tag->m_Value.nKind == KindText) {
        eTagDataType type = TAG_DT_NONE;
        int length = 0;
        if (TagData::typeFromText(tag->m_strDataType, &type, &length)
            && (type == TAG_DT_STRING || type == TAG_DT_ASCII2 || type == TAG_DT_CHAR8)
            && text.toUtf8().size() > length)
            return QStringLiteral("longer than the tag holds");
        return QString();
    }
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    value = c.toDouble(text, &ok);
    if (!ok || text.trimmed() != text)
        return QStringLiteral("not a number");
    return TagNumberRefusal(tag, value, box);
}

// The tag's value as the operator would type it.
QString tagValueText(const CGVParamObj *tag)
{
    if (tag->m_Value.nKind == KindText)
        return tag->m_Value.strVal;
    return QString::number(tag->m_dCurrentValue, 'g', tag->m_Value.nKind == KindFloat ? 7 : 15);
}

bool sameAsTag(const CGVParamObj *tag, const QString &text, double number)
{
    return tag->m_Value.nKind == KindText ? text == tag->m_Value.strVal : TagHoldsNumber(tag, number);
}

QWidget *editWidget(CGVPKelvraBaseShape *shape)
{
    CGVControlBase *control = shape ? shape->GetCurControl() : nullptr;
    return control ? control->GetWndPtr() : nullptr;
}

// A choice from a list gives a numeric tag its row. The combo box shape's
// own control says itself what a choice is: its row in index mode, the
// item's text in text mode.
bool choosesByIndex(CGVPKelvraBaseShape *shape, QWidget *w)
{
    if (!qobject_cast<QComboBox *>(w) && !qobject_cast<QListWidget *>(w))
        return false;
    if (dynamic_cast<CGVComboControl *>(shape->GetCurControl()))
        return false;
    CGVParamObj *tag = findTag(shape->GetKeyId3());
    return tag && tag->m_Value.nKind != KindText;
}

// The text an entry ends with: the spin box's as typed, even where its
// range would not take it, so that it can be refused rather than cut.
QString entryText(CGVPKelvraBaseShape *shape, QWidget *w)
{
    if (auto *spin = qobject_cast<QSpinBox *>(w))
        return spin->cleanText();
    if (choosesByIndex(shape, w)) {
        if (auto *combo = qobject_cast<QComboBox *>(w))
            return QString::number(combo->currentIndex());
        auto *list = qobject_cast<QListWidget *>(w);
        return list->currentItem() ? QString::number(list->currentRow()) : QString();
    }
    if (dynamic_cast<CGVComboControl *>(shape->GetCurControl())) {
        QString text;
        shape->GetCurControl()->GetCurrentText(text);
        return text;
    }
    return widgetText(w);
}

QString currentTextOf(CGVDrawShape *shape)
{
    if (auto *input = dynamic_cast<CGVPKelvraBaseShape *>(shape))
        return input->GetCurrentText();
    return shape->GetEditText();
}

void setCurrentTextOf(CGVDrawShape *shape, const QString &text)
{
    if (auto *input = dynamic_cast<CGVPKelvraBaseShape *>(shape))
        input->SetCurrentText(text);
    else
        shape->SetEditText(text);
}

bool boolProp(const CGVDrawShape *shape, int id)
{
    int on = 0;
    shape->GetPropBoolValue(on, id);
    return on != 0;
}

// A password box's text never reaches a message or a log line.
bool isPasswordBox(const CGVDrawShape *shape)
{
    auto *box = dynamic_cast<const CGVEditBoxShape *>(shape);
    return box && box->IsPassword();
}

// Installs the keyboard an edit or spin box asks for by its flags; the
// letters win when both are set. True for the shapes that may use one.
bool chooseKeyboard(CGVPKelvraBaseShape *input)
{
    if (!dynamic_cast<CGVEditBoxShape *>(input) && !dynamic_cast<CGVSpinBoxShape *>(input))
        return false;
    InputMethodNumber *digits = InputMethodNumber::instance();
    InputMethodAlphabet *letters = InputMethodAlphabet::instance();
    if (boolProp(input, P_ID_FLAT)) {
        digits->hide();
        letters->hide();
        digits->init(QStringLiteral("silvery"), 14);
        letters->unInstallInputMethod();
        digits->installInputMethod();
    }
    if (boolProp(input, P_ID_EXT_NEEDFORDB)) {
        digits->hide();
        letters->hide();
        letters->init(QStringLiteral("control"), QStringLiteral("silvery"), 14, 14);
        digits->unInstallInputMethod();
        letters->installInputMethod();
    }
    return true;
}

} // namespace

CGVPKelvraBaseShape *GraphPage::EditShape() const
{
    // The editing shape may have gone with its page; only a live one counts.
    if (!m_pEditShape || !IsLiveShape(m_pEditShape))
        return nullptr;
    return dynamic_cast<CGVPKelvraBaseShape *>(m_pEditShape);
}

// ---- stores ----

void GraphPage::UpdateVar(const QString &name, double value)
{
    CGVParamObj *tag = findTag(name);
    if (!tag || tag->m_Value.nKind > 5 || tag->m_Value.nKind < 0 || !mayWrite(tag))
        return;
    StoreTagValue(tag, value);
    if (MainWindow *app = theApp())
        app->DoAllConditions();
    if (!m_bConditionsRunning)
        DoWindowConditions();
}

void GraphPage::TakeDraggedNumber(const CGVParamObj *tag, double &value)
{
    // A digital tag is on above 0.
    if (tag->m_Value.nKind == KindDigital)
        value = value > 0 ? 1 : 0;
    else
        value = TagNearestNumber(tag, value);
}

void GraphPage::UpdateTextVar(CGVDrawShape *shape, const QString &name, const QString &text)
{
    CGVPage *page = GetCurPage();
    if (name.isEmpty())
        return;
    QString value = text;
    if (MainWindow::IsTextString(value))
        value = value.mid(1, value.size() - 2);
    CGVParamObj *tag = findTag(name);
    MainWindow *app = theApp();
    const QString shown = isPasswordBox(shape) ? QStringLiteral("The password") : QStringLiteral("\"%1\"").arg(value);
    if (!tag) {
        if (app)
            m_strRefused = app->UnknownTagRefusal(name, shown);
        return;
    }
    // The live box of the shape under edit bounds what it takes as well.
    QWidget *box = shape && shape == m_pEditShape ? editWidget(EditShape()) : nullptr;
    double number = 0;
    QString why = app ? app->TagRightRefusal(tag) : QString();
    if (why.isEmpty())
        why = refusal(tag, value, box, number);
    if (!why.isEmpty()) {
        m_strRefused = QStringLiteral("%1 was not stored into %2: %3").arg(shown, name, why);
        if (app)
            app->ReportRefusedWrite(tag, m_strRefused);
        return;
    }
    m_strRefused.clear();
    // What the tag already holds is not written again; a number is judged
    // against its device by the operator's road.
    if ((tag->m_Value.nKind == KindText || !app) && sameAsTag(tag, value, number))
        return;
    if (tag->m_Value.nKind == KindText) {
        tag->m_Value.strVal = value;
        tag->m_dPrevValue = tag->m_dCurrentValue;
        tag->m_dCurrentValue = 0;
    } else if (tag->m_Value.nKind >= KindDigital && tag->m_Value.nKind <= KindDouble) {
        // A typed number goes on to the tag database and the device.
        if (!app)
            StoreTagValue(tag, number);
        else if (!app->WriteAsOperator(tag, number, shown, &m_strRefused))
            return;
    } else {
        return;
    }
    AfterTextStore();
    if (page)
        UpdateParamData(page);
    update();
}

void GraphPage::AfterTextStore()
{
    if (MainWindow *app = theApp())
        app->DoAllConditions();
    if (!m_bConditionsRunning)
        DoWindowConditions();
}

void GraphPage::ShowRefusal()
{
    if (m_strRefused.isEmpty())
        return;
    const QString text = m_strRefused;
    m_strRefused.clear();
    AfxMessageBox1(text);
}

void GraphPage::DoAfterTextEnter(CGVDrawShape *shape, QString &text)
{
    if (!shape)
        return;
    UpdateTextVar(shape, shape->GetKeyId3(), text);
    OnDataChange(shape);
}

// ---- the live widget ----

bool GraphPage::StartInputEdit(CGVDrawShape *shape, const GVPPoint &pt)
{
    auto *input = dynamic_cast<CGVPKelvraBaseShape *>(shape);
    if (!input)
        return false;
    const bool keyboard = chooseKeyboard(input);
    m_pEditShape = shape;
    m_strRefused.clear();
    // The widget opens at what the face shows.
    input->SetCurrentText(input->GetStartEditText());
    input->DoStartEdit(this, pt);
    QWidget *w = editWidget(input);
    if (!w)
        return true;
    m_strEntryText = entryText(input, w);
    // A combo box opens at the tag's value: the face's text may name no item.
    if (qobject_cast<QComboBox *>(w) && findTag(input->GetKeyId3()))
        RestoreEntry();
    // Return ends the entry, Escape takes it back, losing the focus ends it.
    w->installEventFilter(this);
    if (keyboard) {
        connect(InputMethodNumber::instance(), &InputMethodPanel::enterPressed, this, &GraphPage::OnKeyboardEnter,
                Qt::UniqueConnection);
        connect(InputMethodAlphabet::instance(), &InputMethodPanel::enterPressed, this, &GraphPage::OnKeyboardEnter,
                Qt::UniqueConnection);
    }
    // A choice and a step end an entry by themselves; typing does not, so
    // the editors report a typed value only when it is interpreted.
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        connect(combo, QOverload<int>::of(&QComboBox::activated), this, &GraphPage::setShapeValue);
    } else if (auto *list = qobject_cast<QListWidget *>(w)) {
        connect(list, &QListWidget::itemSelectionChanged, this, &GraphPage::clickOnList);
    } else if (auto *spin = qobject_cast<QSpinBox *>(w)) {
        spin->setKeyboardTracking(false);
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &GraphPage::spinValueChange);
    } else if (auto *editor = qobject_cast<QDateTimeEdit *>(w)) {
        editor->setKeyboardTracking(false);
        // The date and time edits before their base.
        if (auto *time = qobject_cast<QTimeEdit *>(w))
            connect(time, &QTimeEdit::timeChanged, this, &GraphPage::onTimeChanged);
        else if (auto *date = qobject_cast<QDateEdit *>(w))
            connect(date, &QDateEdit::dateChanged, this, &GraphPage::onDateChanged);
        else
            connect(editor, &QDateTimeEdit::dateTimeChanged, this, &GraphPage::onDateTimeChanged);
    }
    return true;
}

bool GraphPage::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *w = editWidget(EditShape());
    if (!w || watched != w)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Escape) {
            RestoreEntry();
            return true;
        }
        // A multi-line text takes Return as a line break.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !qobject_cast<QTextEdit *>(w)) {
            FinishEntry();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // A popup, a message box or a keyboard's window taking the
        // activation leave the entry open.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            CommitEntry();
    }
    return QWidget::eventFilter(watched, event);
}

bool GraphPage::CommitEntry()
{
    CGVPKelvraBaseShape *shape = EditShape();
    QWidget *w = editWidget(shape);
    if (!w)
        return true;
    if (auto *editor = qobject_cast<QDateTimeEdit *>(w)) {
        // The typed date or time becomes the editor's value; its change
        // signal would come back here.
        const QSignalBlocker quiet(editor);
        editor->interpretText();
    }
    const QString text = entryText(shape, w);
    // Nothing typed or chosen since the entry began: the box may show an
    // older value than the tag has now, and that is no entry.
    if (text == m_strEntryText)
        return true;
    m_strEntryText = text;
    // The face's text follows the box; SetEditText would feed it back.
    shape->m_strEditText = text;
    shape->SetCurrentText(text);
    m_strRefused.clear();
    QString entered = text;
    DoAfterTextEnter(shape, entered);
    if (m_strRefused.isEmpty())
        return true;
    RestoreEntry();
    ShowRefusal();
    return false;
}

void GraphPage::RestoreEntry()
{
    CGVPKelvraBaseShape *shape = EditShape();
    QWidget *w = editWidget(shape);
    if (!w)
        return;
    CGVParamObj *tag = findTag(shape->GetKeyId3());
    const QString text = tag ? tagValueText(tag) : shape->GetEditText();
    {
        const QSignalBlocker quiet(w);
        if (auto *line = qobject_cast<QLineEdit *>(w)) {
            line->setText(text);
        } else if (auto *spin = qobject_cast<QSpinBox *>(w)) {
            // Also when the value is unchanged the typed text is replaced.
            spin->setValue(int(std::trunc(QLocale::c().toDouble(text))));
        } else if (choosesByIndex(shape, w)) {
            const int row = int(std::trunc(QLocale::c().toDouble(text)));
            if (auto *combo = qobject_cast<QComboBox *>(w))
                combo->setCurrentIndex(row);
            else
                static_cast<QListWidget *>(w)->setCurrentRow(row);
        } else if (auto *combo = dynamic_cast<CGVComboControl *>(shape->GetCurControl())) {
            // A value that is no item leaves the box blank, not at an item.
            combo->setCurrentIndex(combo->m_bIndexMode ? int(std::trunc(QLocale::c().toDouble(text)))
                                                       : combo->findText(text));
        } else {
            shape->GetCurControl()->SetCurrentText(text);
        }
    }
    if (tag) {
        shape->m_strEditText = text;
        shape->SetCurrentText(text);
    }
    m_strEntryText = entryText(shape, w);
}

void GraphPage::FinishEntry()
{
    CGVDrawShape *shape = m_pEditShape;
    if (!CommitEntry())
        return; // refused: the box shows the tag's value and stays for another try
    // The box goes once the key that ended it has been handled.
    QMetaObject::invokeMethod(
        this,
        [this, shape] {
            if (m_pEditShape != shape || !EditShape())
                return;
            OnTextEditFinish();
            m_pEditShape = nullptr;
        },
        Qt::QueuedConnection);
}

void GraphPage::OnKeyboardEnter()
{
    if (EditShape())
        FinishEntry();
}

void GraphPage::OnTextEditFinish()
{
    CGVPKelvraBaseShape *shape = EditShape();
    if (!shape || !shape->GetCurControl())
        return;
    CommitEntry();
    // The widget goes without reporting its own focus loss.
    if (QWidget *w = editWidget(shape))
        w->removeEventFilter(this);
    shape->DoEndEdit(this);
    // The keyboards typed into the widget just removed; they go with it.
    for (InputMethodPanel *keys : {static_cast<InputMethodPanel *>(InputMethodAlphabet::instance()),
                                   static_cast<InputMethodPanel *>(InputMethodNumber::instance())}) {
        disconnect(keys, &InputMethodPanel::enterPressed, this, &GraphPage::OnKeyboardEnter);
        keys->unInstallInputMethod();
        keys->hide();
    }
    shape->UpdateControl();
    update();
}

void GraphPage::spinValueChange(int)
{
    CommitEntry();
}

void GraphPage::onTimeChanged(QTime)
{
    CommitEntry();
}

void GraphPage::onDateChanged(QDate)
{
    CommitEntry();
}

void GraphPage::onDateTimeChanged(QDateTime)
{
    CommitEntry();
}

void GraphPage::setShapeValue(int)
{
    CommitEntry();
}

void GraphPage::clickOnList()
{
    auto *list = qobject_cast<QListWidget *>(editWidget(EditShape()));
    // No current item: nothing is stored.
    if (!list || !list->currentItem())
        return;
    CommitEntry();
}

// ---- number and text entry ----

void GraphPage::EnterNumber(CGVDrawShape *shape, const QString &tagName)
{
    if (!shape || tagName.isEmpty())
        return;
    CGVParamObj *tag = findTag(tagName);
    CHMIDoubleInputDlg dlg(nullptr);
    // It opens at the tag's value; the face's text may be any caption.
    dlg.m_strValue = tag ? tagValueText(tag) : TagNumberText(QLocale::c().toDouble(currentTextOf(shape)));
    dlg.UpdateData();
    dlg.setWindowModality(Qt::WindowModal);
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    // The typed text goes the way of a typed entry.
    const QString typed = dlg.m_strValue;
    m_strRefused.clear();
    UpdateTextVar(nullptr, tagName, typed);
    // A number the tag refuses leaves the shape's text as it was.
    if (!m_strRefused.isEmpty()) {
        ShowRefusal();
        return;
    }
    bool number = true;
    const double value =
        tag && tag->m_Value.nKind != KindText ? tag->m_dCurrentValue : QLocale::c().toDouble(typed, &number);
    if (!number)
        return;
    QString text = QString::asprintf("%.2f", value);
    // Zero, negative or rounded to it, shows no sign.
    if (text == QLatin1String("-0.00"))
        text = QStringLiteral("0.00");
    const ShownEntry before{shape, shape->GetObjectCaption(), currentTextOf(shape), value};
    setCurrentTextOf(shape, text);
    shape->SetEditText(text);
    // A write to a device may still be refused there.
    const QString id = tag ? RealTimeDB::getIdByTagName(tag->m_strName) : QString();
    if (!id.isEmpty())
        m_shownEntries.insert(id, before);
    OnDataChange(shape);
}

void GraphPage::OperatorWriteLost(const QString &tagId, double value)
{
    auto it = m_shownEntries.find(tagId);
    if (it == m_shownEntries.end())
        return;
    const ShownEntry entry = it.value();
    m_shownEntries.erase(it);
    // The button shows another value by now, or has gone with its page.
    if (entry.value != value || !IsLiveShape(entry.shape))
        return;
    setCurrentTextOf(entry.shape, entry.editText);
    entry.shape->SetObjectCaption(entry.caption);
    update();
}

void GraphPage::EnterText(CGVDrawShape *shape, const QString &tagName)
{
    if (!shape || tagName.isEmpty())
        return;
    CHMIInputTextDlg dlg(nullptr);
    dlg.setWindowModality(Qt::WindowModal);
    dlg.m_strText = currentTextOf(shape);
    dlg.UpdateData();
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    const QString text = dlg.m_strText;
    setCurrentTextOf(shape, text);
    shape->SetEditText(text);
    m_strRefused.clear();
    UpdateTextVar(nullptr, tagName, text);
    ShowRefusal();
    OnDataChange(shape);
}
