#include "kernel/items/scsplashscreen.h"

#include <QtCore/QRegExp>
#include <QtGui/QFont>

ScSplashScreen::ScSplashScreen(const QPixmap& pixmap, Qt::WindowFlags flags)
    : QSplashScreen(pixmap, flags)
{
    setFont(QFont(QStringLiteral("Lucida Sans Unicode"), 9, -1, false));
}

ScSplashScreen::~ScSplashScreen() = default;

QString ScSplashScreen::StripAmpersands(const QString& text)
{
    // Each pass drops the "&" that starts the first match, so a doubled
    // "&&" loses both and the rest of the text stays as it was.
    static const QRegExp pattern(QStringLiteral("&\\S*"));
    QString result = text;
    int at;
    while ((at = pattern.indexIn(result)) != -1)
        result.remove(at, 1);
    return result;
}

void ScSplashScreen::showMessage(const QString& text)
{
    QSplashScreen::showMessage(StripAmpersands(text), Qt::AlignRight | Qt::AlignBottom | Qt::AlignAbsolute,
                               Qt::white);
}

void ScSplashScreen::drawContents(QPainter* painter)
{
    QSplashScreen::drawContents(painter);
}
