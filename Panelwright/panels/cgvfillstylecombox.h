#pragma once

#include <QtWidgets/QToolButton>

class PickerOwner;
class QPixmap;

// Fill-style picker: its drop-down holds a "None" button above a board of the
// 48 fill styles; a pick closes the menu and reports the style number.
class CGVFillStyleCombox : public QToolButton
{
    Q_OBJECT
public:
    explicit CGVFillStyleCombox(QWidget *parent = nullptr);

    // The 32 x 32 sample of a fill style: red fill colour, blue second and
    // black third colour; 0 leaves it transparent.
    static QPixmap FillStyleSample(int style);

    // Set by the creator: a choice goes to the owner with the kind.
    PickerOwner *m_pOwner = nullptr;
    int m_nKind = -1;

public slots:
    void OnColorChanged();
    void OnShowColorBoard();

signals:
    void SelectedItemChanged(int style);
    void sigColorChanged(const QColor &color);
};
