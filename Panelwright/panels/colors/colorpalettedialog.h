#pragma once

#include "Panelwright/kernel/colornode.h"

#include <QtCore/QList>
#include <QtGui/QColor>
#include <QtGui/QPixmap>
#include <QtWidgets/QDialog>
#include <QtWidgets/QWidget>

class ColorHistory;

// A transparent picture with a colour-filled, black-outlined rectangle from
// (1, 1) to (width - 2, height - 2).
class ColorSwatch : public QPixmap
{
public:
    ColorSwatch(const QColor &color, int width, int height);
};

// One swatch of the palette pop-up; a press reports its id.
class ColorPaletteItem : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kMargin = 4;
    static constexpr int kSwatch = 25;
    static constexpr int kOutline = 1;

    ColorPaletteItem(int id, const QColor &color, const QString &tooltip, QWidget *parent = nullptr);

    void setColor(int id, const QColor &color, const QString &tooltip);
    int id() const { return m_id; }
    QColor color() const { return m_color; }
    bool isHovered() const { return m_hover; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void activated(int id);

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_id;
    QColor m_color;
    bool m_hover = false;
};

// The pop-up of a palette colour button: 36 standard colours, the nine
// recent ones, the default colour and the colour dialog.
class ColorPaletteDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kPaletteRows = 4;
    static constexpr int kPaletteColumns = 9;

    ColorPaletteDialog(const QString &defaultLabel, const QColor &defaultColor, const QColor &color,
                       bool flag = false, QWidget *parent = nullptr);

    void setColorNode(const model::ColorNode &node);
    const model::ColorNode &colorNode() const { return m_node; }

    // The standard palette, id = row * 9 + column: colour text and the
    // untranslated name.
    static int paletteSize();
    static QColor paletteColor(int id);
    static const char *paletteName(int id);

signals:
    void colorChanged(model::ColorNode colorNode, bool isDefault);

public slots:
    void onPaletteItemActivated(int id);
    void onHistoryItemActivated(int id);
    void onDefaultButtonClicked();
    void onCustomColorButtonClicked();
    void onKeySelected(QString key);
    void onColorHistoryChanged();

private:
    void report(const model::ColorNode &node, bool isDefault);

    QColor m_defaultColor;
    model::ColorNode m_node;
    ColorHistory *m_history;
    QList<ColorPaletteItem *> m_historyItems;
};
