#pragma once

#include <QtWidgets/QToolButton>

class PickerOwner;
class QColor;
class QPixmap;

// Colour board picker: its drop-down holds a "None" button, a board of 48
// colours and an "Other" button for the colour dialog; a pick closes the
// menu and hands the colour to the owner with the kind (1 line, 2 text,
// 3 fill, 4 pattern colour).
class ColorCombox : public QToolButton
{
    Q_OBJECT
public:
    explicit ColorCombox(QWidget *parent = nullptr);

    // Entry 0-47 of the board, row by row.
    static QColor BoardColor(int entry);
    // The 60 x 24 swatch picture of a colour.
    static QPixmap ColorSample(const QColor &colour);

    // Set by the creator: a choice goes to the owner with the kind.
    PickerOwner *m_pOwner = nullptr;
    int m_nKind = -1;

public slots:
    void OnColorChanged();
    void OnShowColorBoard();

signals:
    void sigColorChanged(const QColor &color);

private:
    void Deliver(const QColor &colour);
};
