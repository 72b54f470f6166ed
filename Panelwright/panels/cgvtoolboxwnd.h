#pragma once

#include <QtWidgets/QListWidget>

class QMainWindow;

// One page of the symbol toolbox: an icon list of symbols.
class CGVToolBoxWnd : public QListWidget
{
    Q_OBJECT
public:
    explicit CGVToolBoxWnd(QWidget *parent = nullptr);

    // Appends an empty symbol "New Symbol" with a blank 49 x 49 icon.
    void AddBlankSymbol();

    // Not owned.
    QMainWindow *m_pOwner = nullptr;

    // ---- clipboard ----
public slots:
    // The current symbol's icon onto the clipboard as a picture.
    void Copy();
    // A picture on the clipboard becomes the current symbol's icon; shapes
    // copied in the page editor become a new symbol at the end.
    void Paste();
    // ---- end of clipboard ----
};
