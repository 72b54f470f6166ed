#pragma once

#include <QtWidgets/QSplashScreen>

// The splash window of the Windows forms: a plain splash with its own font
// whose messages never show mnemonic ampersands.
class ScSplashScreen : public QSplashScreen
{
    Q_OBJECT
public:
    explicit ScSplashScreen(const QPixmap& pixmap, Qt::WindowFlags flags = Qt::WindowFlags());
    ~ScSplashScreen() override;

    // Shown right and bottom in white, with every "&" taken out.
    void showMessage(const QString& text);
    // The text showMessage shows.
    static QString StripAmpersands(const QString& text);

protected:
    void drawContents(QPainter* painter) override;
};
