#pragma once

#include <QtWidgets/QToolButton>

class PickerOwner;
class QPixmap;

// Fill-image picker: its drop-down holds a board of the built-in fill
// images, six to a row; a pick closes the menu and hands the image index to
// the owner.
class CGVFillImageBox : public QToolButton
{
    Q_OBJECT
public:
    explicit CGVFillImageBox(QWidget *parent = nullptr);

    // The 32 x 32 sample of a fill image, tiled from its top-left corner;
    // transparent while the built-in images are not loaded.
    static QPixmap FillImageSample(int index);

    // Set by the creator: a choice goes to the owner with the kind.
    PickerOwner *m_pOwner = nullptr;
    int m_nKind = -1;

public slots:
    void OnColorChanged();
    void OnShowColorBoard();

signals:
    void sigColorChanged(const QColor &color);
};
