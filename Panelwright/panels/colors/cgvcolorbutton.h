#pragma once

#include "Panelwright/kernel/colornode.h"

#include <QtGui/QColor>
#include <QtWidgets/QPushButton>

class ColorPaletteDialog;

// A checkable swatch button; while checked it shows the palette pop-up
// below itself. A field node shows "${key}" in place of the swatch.
class CGVColorButton : public QPushButton
{
    Q_OBJECT
public:
    static constexpr int kSwatchWidth = 64;
    static constexpr int kSwatchHeight = 24;

    explicit CGVColorButton(QWidget *parent = nullptr);
    ~CGVColorButton() override;

    void init(const QString &defaultLabel, const QColor &defaultColor, const QColor &color, bool flag = false);
    void setColorNode(const model::ColorNode &node);
    void setColor(const QColor &color);
    void setToDefault();

    const model::ColorNode &colorNode() const { return m_node; }
    QColor color() const { return m_node.color(); }
    bool isDefault() const { return m_isDefault; }
    // Null before init.
    ColorPaletteDialog *paletteDialog() const { return m_dialog; }

signals:
    void colorChanged();

public slots:
    void onButtonToggled(bool checked);
    void onPaletteDialogAccepted();
    void onPaletteDialogRejected();
    void onPaletteDialogChanged(model::ColorNode colorNode, bool isDefault);

private:
    void showNode();

    QColor m_defaultColor;
    bool m_isDefault = false;
    model::ColorNode m_node;
    // Parentless, so it pops up as a window of its own; owned here.
    ColorPaletteDialog *m_dialog = nullptr;
};
