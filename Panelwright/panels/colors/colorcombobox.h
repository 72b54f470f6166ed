#pragma once

#include <QtCore/QList>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtWidgets/QComboBox>

// A combo box of named colours; editable, it also takes typed colour texts.
class ColorComboBox : public QComboBox
{
    Q_OBJECT
public:
    explicit ColorComboBox(QWidget *parent = nullptr);

    QColor currentColor() const;
    // One item per colour keyword, named by it.
    void setColorNames(const QStringList &names);
    // One item per colour, named by its hex text.
    void setColorList(const QList<QColor> &colors);
    // When on, only colours of the list can be chosen.
    void setAllowListColorsOnly(bool on);
    bool allowListColorsOnly() const { return m_listOnly; }
    // The text of the item holding the colour, else its hex text.
    QString colorName(const QColor &color) const;

public slots:
    virtual void setEditable(bool editable);
    void setColor(const QColor &color) { setCurrentColor(color); }
    void setCurrentColor(const QColor &color);
    void onCurrentIndexChanged(int index);
    void onEdited();
    void onSelectionTextChanged();

signals:
    void currentColorChanged(const QColor &color);

private:
    void Fill(const QList<QColor> &colors, const QStringList &names);

    bool m_listOnly = false;
};
