#pragma once

#include <QtGui/QFont>
#include <QtWidgets/QToolButton>

class QFontDialog;

// Family, size and the bold, italic and underline marks, comma separated:
// "Arial,10pt,Bold,Underline".
QString describeFont(const QFont &font);

// Tool button showing "Aa" in its font; the drop-down holds a font dialog and
// a click on the face sends the current font again.
class CHMIFontButton : public QToolButton
{
    Q_OBJECT
public:
    explicit CHMIFontButton(QWidget *parent = nullptr);

    QFont currentFont() const { return m_font; }

public slots:
    void setCurrentFont(const QFont &font);
    void onClicked();
    void onDialogShown();
    void onDialogFontSelected(const QFont &font);

signals:
    void activated(const QFont &font);

private:
    QFontDialog *m_dialog;
    QFont m_font;
};
