/*
 * Offers a font through a tool button whose menu embeds a font dialog. m_font holds the chosen
 * font; the button's own font is only a preview of it, capped in size. setCurrentFont changes both
 * without emitting activated, while a click on the face or an accepted dialog does emit it.
 */
#include "Panelwright/panels/hmifontbutton.h"

#include <QtWidgets/QFontDialog>
#include <QtWidgets/QMenu>
#include <QtWidgets/QWidgetAction>

namespace {
// Larger captions would stretch the toolbar.
constexpr int kLargestCaption = 20;
}

QString describeFont(const QFont &font)
{
    QString text = font.family();
    // pointSizeF is -1 for a font sized in pixels.
    if (font.pointSizeF() > 0)
        text += QStringLiteral(",%1pt").arg(QString::number(font.pointSizeF(), 'g'));
    else
        text += QStringLiteral(",%1px").arg(font.pixelSize());
    // On the 0 to 99 weight scale 57 is Medium, so DemiBold (63) and heavier count as bold.
    if (font.weight() > 57)
        text += QStringLiteral(",Bold");
    if (font.style() != QFont::StyleNormal)
        text += QStringLiteral(",Italic");
    if (font.underline())
        text += QStringLiteral(",Underline");
    return text;
}

CHMIFontButton::CHMIFontButton(QWidget *parent)
    : QToolButton(parent)
    , m_dialog(new QFontDialog(this))
{
    // A platform dialog is a window of its own and could not sit in the menu.
    m_dialog->setOption(QFontDialog::DontUseNativeDialog);
    m_dialog->setSizeGripEnabled(false);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setPopupMode(QToolButton::MenuButtonPopup);
    setText(QStringLiteral("Aa"));

    auto *menu = new QMenu(this);
    auto *entry = new QWidgetAction(this);
    entry->setDefaultWidget(m_dialog);
    menu->addAction(entry);
    setMenu(menu);

    setCurrentFont(QFont());

    connect(this, &QToolButton::clicked, this, &CHMIFontButton::onClicked);
    connect(menu, &QMenu::aboutToShow, this, &CHMIFontButton::onDialogShown);
    // The menu does not close by itself when the dialog inside it is answered.
    connect(m_dialog, &QDialog::accepted, menu, &QMenu::hide);
    connect(m_dialog, &QDialog::rejected, menu, &QMenu::hide);
    connect(m_dialog, &QFontDialog::fontSelected, this, &CHMIFontButton::onDialogFontSelected);
}

void CHMIFontButton::setCurrentFont(const QFont &font)
{
    m_font = font;
    setToolTip(describeFont(font));
    // Only the face is capped: a 36pt font shows at 20pt, while m_font and the tool tip keep 36pt.
    if (font.pixelSize() > kLargestCaption || font.pointSizeF() > kLargestCaption) {
        QFont shown(font);
        shown.setPointSize(kLargestCaption);
        setFont(shown);
    } else {
        setFont(font);
    }
}

void CHMIFontButton::onClicked()
{
    emit activated(m_font);
}

void CHMIFontButton::onDialogShown()
{
    // Starts from the current font, so a choice cancelled earlier does not come back.
    m_dialog->setCurrentFont(m_font);
    // The dialog hides itself when it is answered; each drop-down shows it again.
    m_dialog->setVisible(true);
}

void CHMIFontButton::onDialogFontSelected(const QFont &font)
{
    setCurrentFont(font);
    emit activated(m_font);
}
