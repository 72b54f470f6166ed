// In-page input of the runtime page: the live widget of an input-control
// shape, what the operator types into it, and the number and text entries.
#include "Vantor/app/graphpage.h"

#include "Vantor/app/hmidoubleinputdlg.h"
#include "Vantor/app/hmiinputtextdlg.h"
#include "Vantor/app/inputmethodalphabet.h"
#include "Vantor/app/inputmethodnumber.h"
#include "Vantor/app/mainwindow.h"
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/tagdatatype.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/model/gvpage.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/items/gvpropids.h"
#include "shapes/controls/gvcontrolbase.h"
#include "shapes/controls/gvinputboxshapes.h"
#include "shapes/controls/gvpkelvrabaseshape.h"

#include <QtCore/QLocale>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTextEdit>

#include <cfloat>
#include <cmath>
#include <limits>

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

// The range a numeric tag's device type holds; false when it names none.
bool typeRange(const CGVParamObj *tag, double &lo, double &hi)
{
    eTagDataType type = TAG_DT_NONE;
    int length = 0;
    if (TagData::typeFromText(tag->m_strDataType, &type, &length)) {
        switch (type) {
        case TAG_DT_CHAR8: lo = -128; hi = 127; return true;
        case TAG_DT_BYTE8: lo = 0; hi = 255; return true;
        case TAG_DT_SHORT16: lo = -32768; hi = 32767; return true;
        case TAG_DT_WORD16: lo = 0; hi = 65535; return true;
        case TAG_DT_LONG32: lo = -2147483648.0; hi = 2147483647.0; return true;
        case TAG_DT_DWORD32: lo = 0; hi = 4294967295.0; return true;
        case TAG_DT_FLOAT: lo = -FLT_MAX; hi = FLT_MAX; return true;
        default: break;
        }
    }
    switch (tag->m_Value.nKind) {
    case KindInteger: lo = -2147483648.0; hi = 2147483647.0; return true;
    case KindFloat: lo = -FLT_MAX; hi = FLT_MAX; return true;
    default: return false;
    }
}

// Why a tag refuses the operator's text; empty when it takes it. A numeric
// tag takes only a whole C-locale number within its type's range; a text tag
// of a fixed device length nothing longer.
QString refusal(const CGVParamObj *tag, const QString &text, double &value)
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
    bool ok = false;
    value = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok || text.trimmed() != text || !std::isfinite(value))
        return QStringLiteral("not a number");
    double lo = 0, hi = 0;
    if (tag->m_Value.nKind != KindDigital && typeRange(tag, lo, hi) && (value < lo || value > hi))
        return QStringLiteral("outside the range of the tag");
    return QString();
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

void chooseKeyboard(CGVPKelvraBaseShape *input)
{
    // Edit and spin boxes ask for a keyboard by their flags; the letters win
    // when both are set.
    if (!dynamic_cast<CGVEditBoxShape *>(input) && !dynamic_cast<CGVSpinBoxShape *>(input))
        return;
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

void GraphPage::UpdateTextVar(CGVDrawShape *shape, const QString &name, const QString &text)
{
    CGVPage *page = GetCurPage();
    if (name.isEmpty())
        return;
    QString value = text;
    if (MainWindow::IsTextString(value))
        value = value.mid(1, value.size() - 2);
    CGVParamObj *tag = findTag(name);
    if (!tag || !mayWrite(tag))
        return;
    double number = 0;
    const QString why = refusal(tag, value, number);
    if (!why.isEmpty()) {
        const QString shown = isPasswordBox(shape) ? QStringLiteral("The password") : QStringLiteral("\"%1\"").arg(value);
        m_strRefused = QStringLiteral("%1 was not stored into %2: %3").arg(shown, name, why);
        return;
    }
    m_strRefused.clear();
    if (tag->m_Value.nKind == KindText) {
        tag->m_Value.strVal = value;
        tag->m_dPrevValue = tag->m_dCurrentValue;
        tag->m_dCurrentValue = 0;
    } else if (tag->m_Value.nKind >= KindDigital && tag->m_Value.nKind <= KindDouble) {
        StoreTagValue(tag, number);
        // A typed number goes on to the tag database and the device.
        if (MainWindow *app = theApp())
            app->WriteData(tag->m_strName, tag->m_dCurrentValue);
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
    chooseKeyboard(input);
    m_pEditShape = shape;
    m_strRefused.clear();
    // The widget opens at what the face shows.
    input->SetCurrentText(input->GetStartEditText());
    input->DoStartEdit(this, pt);
    CGVControlBase *control = input->GetCurControl();
    QWidget *w = control ? control->GetWndPtr() : nullptr;
    if (!w)
        return true;
    // One slot per widget kind; the date and time edits before their base.
    if (auto *line = qobject_cast<QLineEdit *>(w))
        connect(line, &QLineEdit::textChanged, this, &GraphPage::setShapeText);
    else if (auto *text = qobject_cast<QTextEdit *>(w))
        connect(text, &QTextEdit::textChanged, this, &GraphPage::textChangedNew);
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &GraphPage::setShapeValue);
    else if (auto *list = qobject_cast<QListWidget *>(w))
        connect(list, &QListWidget::itemSelectionChanged, this, &GraphPage::clickOnList);
    else if (auto *spin = qobject_cast<QSpinBox *>(w))
        connect(spin, QOverload<int>::of(&QSpinBox::valueChanged), this, &GraphPage::spinValueChange);
    else if (auto *time = qobject_cast<QTimeEdit *>(w))
        connect(time, &QTimeEdit::timeChanged, this, &GraphPage::onTimeChanged);
    else if (auto *date = qobject_cast<QDateEdit *>(w))
        connect(date, &QDateEdit::dateChanged, this, &GraphPage::onDateChanged);
    else if (auto *dateTime = qobject_cast<QDateTimeEdit *>(w))
        connect(dateTime, &QDateTimeEdit::dateTimeChanged, this, &GraphPage::onDateTimeChanged);
    return true;
}

void GraphPage::OnTextEditFinish()
{
    CGVPKelvraBaseShape *shape = EditShape();
    if (!shape || !shape->GetCurControl())
        return;
    QString text;
    shape->GetCurControl()->GetCurrentText(text);
    if (text != shape->GetEditText()) {
        shape->m_strEditText = text;
        shape->SetCurrentText(text);
        DoAfterTextEnter(shape, text);
    }
    shape->DoEndEdit(this);
    // The keyboards typed into the widget just removed.
    InputMethodAlphabet::instance()->unInstallInputMethod();
    InputMethodNumber::instance()->unInstallInputMethod();
    shape->UpdateControl();
    update();
    ShowRefusal();
}

void GraphPage::PassOnEditText(const QString &text)
{
    CGVPKelvraBaseShape *shape = EditShape();
    if (!shape || !shape->GetCurControl())
        return;
    if (text == shape->GetEditText())
        return;
    // The face's text follows the widget; SetEditText would feed it back.
    shape->m_strEditText = text;
    shape->SetCurrentText(text);
    QString entered = text;
    DoAfterTextEnter(shape, entered);
}

void GraphPage::StoreChosenIndex(int index, const QString &text)
{
    CGVPKelvraBaseShape *shape = EditShape();
    if (!shape || !shape->GetCurControl())
        return;
    CGVParamObj *tag = findTag(shape->GetKeyId3());
    if (tag && tag->m_Value.nKind != KindText) {
        // The face shows the choice; the end of the edit then finds nothing
        // new to write as text into the number.
        QString shown;
        shape->GetCurControl()->GetCurrentText(shown);
        shape->m_strEditText = shown;
        shape->SetCurrentText(shown);
        const int kind = tag->m_Value.nKind;
        if (kind >= KindDigital && kind <= KindDouble && mayWrite(tag)) {
            StoreTagValue(tag, index);
            // The chosen row goes on to the tag database and the device.
            if (MainWindow *app = theApp())
                app->WriteData(tag->m_strName, index);
        }
        if (CGVPage *page = GetCurPage())
            UpdateParamData(page);
        AfterTextStore();
        update();
        return;
    }
    PassOnEditText(text);
}

namespace {

QWidget *editWidget(CGVPKelvraBaseShape *shape)
{
    CGVControlBase *control = shape ? shape->GetCurControl() : nullptr;
    return control ? control->GetWndPtr() : nullptr;
}

} // namespace

void GraphPage::setShapeText(const QString &)
{
    PassOnEditText(widgetText(editWidget(EditShape())));
}

void GraphPage::textChangedNew()
{
    PassOnEditText(widgetText(editWidget(EditShape())));
}

void GraphPage::spinValueChange(int)
{
    PassOnEditText(widgetText(editWidget(EditShape())));
}

void GraphPage::onTimeChanged(QTime)
{
    PassOnEditText(widgetText(editWidget(EditShape())));
}

void GraphPage::onDateChanged(QDate)
{
    PassOnEditText(widgetText(editWidget(EditShape())));
}

void GraphPage::onDateTimeChanged(QDateTime)
{
    PassOnEditText(widgetText(editWidget(EditShape())));
}

void GraphPage::setShapeValue(int)
{
    auto *combo = qobject_cast<QComboBox *>(editWidget(EditShape()));
    if (combo)
        StoreChosenIndex(combo->currentIndex(), combo->currentText());
}

void GraphPage::clickOnList()
{
    auto *list = qobject_cast<QListWidget *>(editWidget(EditShape()));
    if (!list)
        return;
    // No current item: nothing is stored.
    if (!list->currentItem())
        return;
    StoreChosenIndex(list->currentRow(), list->currentItem()->text());
}

// ---- number and text entry ----

void GraphPage::EnterNumber(CGVDrawShape *shape, const QString &tagName)
{
    if (!shape || tagName.isEmpty())
        return;
    CHMIDoubleInputDlg dlg(nullptr);
    dlg.m_dValue = currentTextOf(shape).toDouble();
    dlg.UpdateData();
    dlg.setWindowModality(Qt::WindowModal);
    if (RunHMIDialog(dlg) != QDialog::Accepted)
        return;
    const double value = dlg.m_dValue;
    const QString text = QString::asprintf("%.2f", value);
    setCurrentTextOf(shape, text);
    shape->SetEditText(text);
    UpdateVar(tagName, value);
    OnDataChange(shape);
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
