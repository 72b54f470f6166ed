#pragma once

#include <QtGui/QColor>
#include <QtWidgets/QToolButton>

class ColorGrid;
class NamedColorSet;
class QAction;
class QWidgetAction;

// How a colour is put in words on a button or its tooltip.
enum ColorTextMode { TextNone, TextName, TextHex, TextNameAndHex };

// Tool button showing a colour swatch and the colour's name; its drop-down
// offers the screen picker, a grid of named colours and the colour dialog.
class ColorButton : public QToolButton
{
    Q_OBJECT
    Q_PROPERTY(int cellSize READ cellSize WRITE setCellSize)
    Q_PROPERTY(QColor color READ color WRITE setColor)
    Q_PROPERTY(PickMode pickMode READ pickMode WRITE setPickMode)
public:
    enum PickMode { PickNone, PickDialog, PickGrid, PickGridAndDialog };
    Q_ENUM(PickMode)

    explicit ColorButton(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    int cellSize() const;
    void setCellSize(int size);
    PickMode pickMode() const { return m_pickMode; }
    void setPickMode(PickMode mode);

    // As setColor, without colorChanged: shows a colour without applying it.
    void SetColorNoSignal(const QColor &color);

    void setColorSet(const NamedColorSet *set);
    void setTooltipMode(ColorTextMode mode) { m_tooltipMode = mode; }
    void setLabelMode(ColorTextMode mode) { m_labelMode = mode; }
    void setPickColorVisible(bool visible);

    virtual void drawColorSwatch(QPixmap &pixmap, const QColor &color);
    virtual QString colorText(ColorTextMode mode, const QColor &color) const;

    // True while a dialog choice announces a colour that the same choice has
    // just announced: listeners that apply it can skip the repeat.
    bool IsRepeatedAnnouncement() const { return m_repeating; }

public slots:
    void setColor(const QColor &color);
    void onNoColorButton();
    void onDialogButton();
    void onClicked();

signals:
    void colorChanged(const QColor &color);
    void activated(const QColor &color);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Steps shared by setColor and SetColorNoSignal; false when nothing changed.
    bool Show(const QColor &color);
    QIcon Swatch(const QColor &color, QSize size);

    QColor m_color;
    QString m_text;
    PickMode m_pickMode = PickGridAndDialog;
    ColorTextMode m_tooltipMode = TextNameAndHex;
    ColorTextMode m_labelMode = TextName;
    ColorGrid *m_grid;
    QWidgetAction *m_gridEntry;
    QAction *m_dialogEntry;
    QAction *m_pickEntry;
    const NamedColorSet *m_colorSet = nullptr;
    bool m_repeating = false;
};

// A transparent picture of the size with one horizontal black line across
// its middle, drawn in the pen style and width.
QPixmap penLinePixmap(Qt::PenStyle style, int width, const QSize &size);
