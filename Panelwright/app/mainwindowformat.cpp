// The font, text, colour, line, arrow and fill handlers of the format
// toolbars, forwarded to the page view of the active page window.
#include "Panelwright/app/mainwindow.h"

#include "Panelwright/app/mdichild.h"
#include "Panelwright/editor/tview.h"
#include "Panelwright/panels/cgvfillimagebox.h"
#include "Panelwright/panels/cgvfillstylecombox.h"
#include "Panelwright/panels/colors/colorbutton.h"
#include "Panelwright/panels/colors/colorpickerwidget.h"
#include "Panelwright/panels/qarrowstylecombox.h"
#include "Panelwright/panels/qpencombobox.h"
#include "Panelwright/panels/qpenstylecombox.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtWidgets/QAction>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QFontComboBox>

namespace {

// Runs the operation on the active page window's view and refreshes Undo
// and Redo; without one it does nothing.
template <typename Call>
void OnActiveView(MdiChild *child, Call call)
{
    // With no page window open the toolbar handlers end here, so none of them has to test for it.
    // The undo refresh comes after the call so that it sees the step the call may have added.
    if (!child)
        return;
    call(*child->GetView());
    child->GetView()->UpdateUndoActions();
}

int Checked(QAction *action)
{
    // Qt switches a checkable action before it emits triggered, so a handler reads the new state
    // here, not the one before the click. A missing action and one that is not checkable both give
    // 0.
    return action && action->isChecked() ? 1 : 0;
}

} // namespace

void MainWindow::textButtonTriggered(const QColor &colour)
{
    OnActiveView(activeMdiChild(), [&](TView &v) { v.SetTextColor(colour); });
}

void MainWindow::fillButtonTriggered(const QColor &colour)
{
    OnActiveView(activeMdiChild(), [&](TView &v) { v.SetFillColor(colour); });
}

void MainWindow::lineButtonTriggered(const QColor &colour)
{
    OnActiveView(activeMdiChild(), [&](TView &v) { v.SetLineColor(colour); });
}

void MainWindow::patternButtonTriggered(const QColor &colour)
{
    OnActiveView(activeMdiChild(), [&](TView &v) { v.SetPatternColor(colour); });
}

void MainWindow::lineWidthChanged(int width)
{
    OnActiveView(activeMdiChild(), [width](TView &v) { v.SetLineWidth(width); });
}

void MainWindow::lineTypeChanged(int style)
{
    OnActiveView(activeMdiChild(), [style](TView &v) { v.SetLineType(style); });
}

void MainWindow::arrowTypeChanged(int index)
{
    OnActiveView(activeMdiChild(), [index](TView &v) { v.SetArrowType(index); });
}

void MainWindow::OnColorComboChanged(int kind, const QColor &colour)
{
    // Maps the kind number of a colour control to its handler: 1 line, 2 text, 3 fill, 4 pattern.
    // Other numbers are ignored. Going through the same handlers as the colour buttons gives both
    // routes the same effect and undo refresh.
    switch (kind) {
    case 1: lineButtonTriggered(colour); break;
    case 2: textButtonTriggered(colour); break;
    case 3: fillButtonTriggered(colour); break;
    case 4: patternButtonTriggered(colour); break;
    default: break;
    }
}

void MainWindow::OnFillStyleChanged(int, int style)
{
    // The first argument, left unnamed, is not used: the style goes to the active page whatever it
    // holds. OnFillImageChanged does the same.
    OnActiveView(activeMdiChild(), [style](TView &v) { v.SetFillStyle(style); });
}

void MainWindow::OnFillImageChanged(int, int index)
{
    OnActiveView(activeMdiChild(), [index](TView &v) { v.SetFillImage(index); });
}

void MainWindow::currentFontChanged(const QFont &)
{
    // The font passed by the signal is ignored. handleFontChange reads both boxes again, so family
    // and size are applied together whichever of them changed.
    handleFontChange();
}

void MainWindow::fontSizeChanged(const QString &)
{
    handleFontChange();
}

void MainWindow::handleFontChange()
{
    // Both boxes are read even without a page window.
    QFont font = m_pFontBox->currentFont();
    bool ok = false;
    // "12" gives 12, while "12.5" and "abc" fail to convert. Those, zero and negative numbers do
    // not reach setPointSize, which accepts only sizes above zero.
    const int size = m_pFontSizeBox->currentText().toInt(&ok, 10);
    // Size 0 (no number) leaves the font's own size.
    if (ok && size > 0)
        font.setPointSize(size);
    OnActiveView(activeMdiChild(), [&](TView &v) { v.SetFont(font); });
}

void MainWindow::ShowFontSize(int size)
{
    if (!m_pFontSizeBox)
        return;
    // The box is only showing a size here, so its signals are held back while the text is set;
    // listeners are not told of a change the user did not make. The blocker lifts this when the
    // function returns.
    const QSignalBlocker blocker(m_pFontSizeBox);
    m_pFontSizeBox->setEditText(QString::number(size));
}

void MainWindow::FontBold()
{
    OnActiveView(activeMdiChild(), [](TView &v) { v.FontBold(); });
}

void MainWindow::FontItalic()
{
    // The action is looked up by the same text as in the table of ConnectFormatCommands. If the
    // text changes in one place only, the lookup fails and the view is told 0, unchecked, on each
    // click.
    const int checked = Checked(FindAction(QStringLiteral("Italic")));
    OnActiveView(activeMdiChild(), [checked](TView &v) { v.FontItalic(checked); });
}

void MainWindow::FontUnderline()
{
    const int checked = Checked(FindAction(QStringLiteral("Underline")));
    OnActiveView(activeMdiChild(), [checked](TView &v) { v.FontUnderline(checked); });
}

void MainWindow::TextLeft()
{
    OnActiveView(activeMdiChild(), [](TView &v) { v.TextLeft(); });
}

void MainWindow::TextCenter()
{
    OnActiveView(activeMdiChild(), [](TView &v) { v.TextCenter(); });
}

void MainWindow::TextRight()
{
    // Right and middle alignment pass on the checked state, as italic and underline do, so a
    // second click on a checkable action reaches the view as 0. Left, centre and top pass no
    // state.
    const int checked = Checked(FindAction(QStringLiteral("Text Alignment Right...")));
    OnActiveView(activeMdiChild(), [checked](TView &v) { v.TextRight(checked); });
}

void MainWindow::TextTop()
{
    OnActiveView(activeMdiChild(), [](TView &v) { v.TextTop(); });
}

void MainWindow::TextMiddle()
{
    const int checked = Checked(FindAction(QStringLiteral("Text Alignment Middle...")));
    OnActiveView(activeMdiChild(), [checked](TView &v) { v.TextMiddle(checked); });
}

void MainWindow::FontBig()
{
    OnActiveView(activeMdiChild(), [](TView &v) { v.FontBig(); });
}

void MainWindow::FontSamll()
{
    OnActiveView(activeMdiChild(), [](TView &v) { v.FontSamll(); });
}

void MainWindow::ConnectFormatCommands()
{
    const struct
    {
        const char *text;
        void (MainWindow::*slot)();
    } commands[] = {
        {"Bold", &MainWindow::FontBold},
        {"Italic", &MainWindow::FontItalic},
        {"Underline", &MainWindow::FontUnderline},
        {"Text left...", &MainWindow::TextLeft},
        {"Text center alignment...", &MainWindow::TextCenter},
        {"Text Alignment Right...", &MainWindow::TextRight},
        {"Text Alignment Top...", &MainWindow::TextTop},
        {"Text Alignment Middle...", &MainWindow::TextMiddle},
        {"Big Font", &MainWindow::FontBig},
        {"&Small font", &MainWindow::FontSamll},
    };
    for (const auto &command : commands) {
        QAction *action = FindAction(QLatin1String(command.text));
        // A text without an action is skipped, so one absent menu entry does not stop the others
        // from being connected.
        if (!action)
            continue;
        // An action leaves the pending set in the same step that enables it and connects its
        // handler.
        m_setPending.remove(action);
        action->setEnabled(true);
        connect(action, &QAction::triggered, this, command.slot);
    }

    connect(m_pFontBox, &QFontComboBox::currentFontChanged, this, &MainWindow::currentFontChanged);
    // A size picked from the list or typed and confirmed with Enter.
    connect(m_pFontSizeBox, &QComboBox::textActivated, this, &MainWindow::fontSizeChanged);
    // A colour-dialog choice announces a new colour twice; the repeat is not
    // applied again, so the choice stays one undo step.
    const auto applyOnce = [this](ColorButton *button, void (MainWindow::*apply)(const QColor &)) {
        // This inner function runs long after ConnectFormatCommands has returned, so it holds the
        // button and the handler by value. Naming this as the context ends the connection when the
        // window is destroyed.
        connect(button, &ColorButton::colorChanged, this, [this, button, apply](const QColor &colour) {
            if (!button->IsRepeatedAnnouncement())
                (this->*apply)(colour);
        });
    };
    applyOnce(m_pTextColorButton, &MainWindow::textButtonTriggered);
    applyOnce(m_pFillColorButton, &MainWindow::fillButtonTriggered);
    applyOnce(m_pLineColorButton, &MainWindow::lineButtonTriggered);
    applyOnce(m_pPatternColorButton, &MainWindow::patternButtonTriggered);
    // "Pick Color" stores its colour here.
    ColorPickerWidget::SetPickedColorTarget(this, &pickedColor);
    connect(m_pPenWidthBox, &QPenCombobox::SelectedItemChanged, this, &MainWindow::lineWidthChanged);
    connect(m_pPenStyleBox, &QPenStyleCombox::SelectedItemChanged, this, &MainWindow::lineTypeChanged);
    connect(m_pArrowStyleBox, &QArrowStyleCombox::SelectedItemChanged, this, &MainWindow::arrowTypeChanged);
    // The two fill boxes get the window itself through m_pOwner; no signal of theirs is connected
    // here, unlike the other boxes.
    m_pFillStyleBox->m_pOwner = this;
    m_pFillImageBox->m_pOwner = this;
    // The element type is written out because the controls are pointers to different classes, from
    // which no common type would be deduced. All of them must have been created before this
    // function runs, as neither the loop nor the connections above test for null.
    for (QWidget *control : std::initializer_list<QWidget *>{
             m_pFontBox, m_pFontSizeBox, m_pPenWidthBox, m_pPenStyleBox, m_pArrowStyleBox, m_pTextColorButton,
             m_pFillColorButton, m_pLineColorButton, m_pPatternColorButton, m_pFillStyleBox, m_pFillImageBox})
        control->setEnabled(true);
}
