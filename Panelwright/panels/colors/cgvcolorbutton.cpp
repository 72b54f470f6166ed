/*
 * Links a checkable swatch button to a palette pop-up. Checking the button opens the pop-up, and
 * accepting or rejecting the pop-up unchecks it again. A change in the pop-up is stored, shown and
 * then announced with colorChanged, while the setters update the button without that signal. Until
 * init has run there is no pop-up to open.
 */
#include "Panelwright/panels/colors/cgvcolorbutton.h"

#include "Panelwright/panels/colors/colorpalettedialog.h"

#include <QtGui/QIcon>

CGVColorButton::CGVColorButton(QWidget *parent)
    : QPushButton(parent)
{
}

CGVColorButton::~CGVColorButton()
{
    delete m_dialog;
}

void CGVColorButton::init(const QString &defaultLabel, const QColor &defaultColor, const QColor &color, bool flag)
{
    m_defaultColor = defaultColor;
    m_node = model::ColorNode(color);
    setMinimumSize(85, 34);
    setIconSize(QSize(kSwatchWidth, kSwatchHeight));
    setIcon(ColorSwatch(color, kSwatchWidth, kSwatchHeight));
    setText(QString());
    setCheckable(true);

    // A second init replaces the pop-up instead of leaving the first behind.
    delete m_dialog;
    m_dialog = new ColorPaletteDialog(defaultLabel, defaultColor, color, flag);
    // This connection outlives a second init, so it must be unique; those of the old pop-up went
    // away with it.
    connect(this, &QPushButton::toggled, this, &CGVColorButton::onButtonToggled, Qt::UniqueConnection);
    connect(m_dialog, &ColorPaletteDialog::colorChanged, this, &CGVColorButton::onPaletteDialogChanged);
    connect(m_dialog, &QDialog::accepted, this, &CGVColorButton::onPaletteDialogAccepted);
    connect(m_dialog, &QDialog::rejected, this, &CGVColorButton::onPaletteDialogRejected);
}

void CGVColorButton::showNode()
{
    if (m_node.isByName()) {
        setIcon(QIcon());
        setText(QStringLiteral("${%1}").arg(m_node.name()));
    } else {
        setIcon(ColorSwatch(m_node.color(), kSwatchWidth, kSwatchHeight));
        setText(QString());
    }
}

void CGVColorButton::setColorNode(const model::ColorNode &node)
{
    m_isDefault = false;
    m_node = node;
    showNode();
    // The pop-up has to follow a node set from outside, provided init has already made one.
    if (m_dialog)
        m_dialog->setColorNode(node);
}

void CGVColorButton::setColor(const QColor &color)
{
    // The flag tells how the colour was set, not its value: setting a colour equal to the default
    // still clears it.
    m_isDefault = false;
    m_node = model::ColorNode(color);
    showNode();
}

void CGVColorButton::setToDefault()
{
    m_isDefault = true;
    m_node = model::ColorNode(m_defaultColor);
    showNode();
}

void CGVColorButton::onButtonToggled(bool checked)
{
    // The uncheck done when the pop-up closes also arrives here and must not reopen it.
    if (!checked || !m_dialog)
        return;
    // The pop-up is a top-level window, so the button's lower left corner is converted to screen
    // coordinates.
    m_dialog->move(mapToGlobal(QPoint(0, height())));
    m_dialog->show();
}

void CGVColorButton::onPaletteDialogAccepted()
{
    setChecked(false);
}

void CGVColorButton::onPaletteDialogRejected()
{
    setChecked(false);
}

void CGVColorButton::onPaletteDialogChanged(model::ColorNode colorNode, bool isDefault)
{
    m_node = colorNode;
    m_isDefault = isDefault;
    showNode();
    emit colorChanged();
}
