/*
 * Offers colours as combo box items, each holding its QColor as user data, with the text as a
 * label. Lookups compare that data, and an index of -1 means that the colour is free text in the
 * line edit. In list-only mode a colour that is not in the list falls back to the first item.
 * Index changes are turned into currentColorChanged, and the free-text paths emit it themselves
 * because their index is negative.
 */
#include "Panelwright/panels/colors/colorcombobox.h"

#include <QtCore/QSignalBlocker>
#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtWidgets/QCompleter>
#include <QtWidgets/QLineEdit>

namespace {

QIcon colorIcon(const QColor &color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(color);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.drawRect(0, 0, 12, 12);
    return QIcon(pixmap);
}

} // namespace

ColorComboBox::ColorComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setDuplicatesEnabled(false);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &ColorComboBox::onCurrentIndexChanged);
    setColorNames(QColor::colorNames());
}

void ColorComboBox::Fill(const QList<QColor> &colors, const QStringList &names)
{
    {
        // Clearing and refilling would announce passing selections, so signals stay blocked until
        // the old colour is restored. The names list must be at least as long as the colours list.
        const QSignalBlocker blocker(this);
        const QColor current = currentColor();
        clear();
        for (int i = 0; i < colors.size(); ++i)
            addItem(colorIcon(colors.at(i)), names.at(i), colors.at(i));
        setCurrentColor(current);
    }
    // If the old colour found no item, the first one is taken. This runs after the blocker is
    // gone, so listeners hear of it.
    if (currentIndex() < 0 && count() > 0)
        setCurrentIndex(0);
}

void ColorComboBox::setColorNames(const QStringList &names)
{
    QList<QColor> colors;
    for (const QString &name : names)
        colors << QColor(name);
    Fill(colors, names);
}

void ColorComboBox::setColorList(const QList<QColor> &colors)
{
    QStringList names;
    for (const QColor &color : colors)
        names << color.name();
    Fill(colors, names);
}

QColor ColorComboBox::currentColor() const
{
    const int index = currentIndex();
    if (index >= 0) {
        const QVariant data = itemData(index, Qt::UserRole);
        if (data.canConvert<QColor>())
            return data.value<QColor>();
        return QColor();
    }
    // Text that matches no item does not count as a colour in list-only mode; otherwise it is
    // parsed, giving an invalid colour if it cannot be.
    if (m_listOnly)
        return QColor();
    return QColor(currentText());
}

void ColorComboBox::setCurrentColor(const QColor &color)
{
    // The match is on the whole QColor, so the same red, green and blue with another alpha is a
    // different colour.
    const int index = findData(color, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0) {
        setCurrentIndex(index);
        return;
    }
    if (m_listOnly && count() > 0) {
        setCurrentIndex(0);
        return;
    }
    // The index is dropped first, since currentColor prefers an item's data to the text.
    setCurrentIndex(-1);
    setCurrentText(color.name());
    emit currentColorChanged(color);
}

void ColorComboBox::onCurrentIndexChanged(int index)
{
    if (index >= 0)
        emit currentColorChanged(currentColor());
}

void ColorComboBox::setEditable(bool editable)
{
    if (editable == isEditable())
        return;
    if (!editable) {
        if (QLineEdit *edit = lineEdit())
            edit->disconnect(this);
        QComboBox::setEditable(false);
        return;
    }
    // Qt creates a new line edit each time editing is turned on, so the connections are made anew.
    // The base function is not virtual: a call through a QComboBox pointer would skip them.
    QComboBox::setEditable(true);
    if (QLineEdit *edit = lineEdit()) {
        connect(edit, &QLineEdit::editingFinished, this, &ColorComboBox::onEdited);
        connect(edit, &QLineEdit::selectionChanged, this, &ColorComboBox::onSelectionTextChanged);
        connect(edit, &QLineEdit::textChanged, this, &ColorComboBox::onSelectionTextChanged);
    }
}

void ColorComboBox::onEdited()
{
    QLineEdit *edit = lineEdit();
    if (!edit)
        return;
    const QString text = edit->text();
    // Unfinished or unknown colour text is left as typed, with no signal.
    if (!QColor::isValidColor(text))
        return;
    const QColor color(text);
    if (m_listOnly) {
        const int index = findData(color, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            setCurrentIndex(index);
        else if (count() > 0)
            setCurrentIndex(0);
    } else {
        // Dropping the index can clear the line edit, which is why the text was copied beforehand
        // and is put back.
        setCurrentIndex(-1);
        setCurrentText(text);
    }
    emit currentColorChanged(currentColor());
}

void ColorComboBox::onSelectionTextChanged()
{
    if (QCompleter *c = completer())
        c->setCompletionPrefix(currentText());
}

void ColorComboBox::setAllowListColorsOnly(bool on)
{
    if (on == m_listOnly)
        return;
    m_listOnly = on;
    // Switching the mode on with free text selected moves to the first item and announces it;
    // switching it off leaves the selection alone.
    if (on && currentIndex() < 0 && count() > 0)
        setCurrentIndex(0);
}

QString ColorComboBox::colorName(const QColor &color) const
{
    const int index = findData(color, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    return index >= 0 ? itemText(index) : color.name();
}
