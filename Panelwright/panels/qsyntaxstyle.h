#pragma once

#include <QtCore/QMap>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtGui/QTextCharFormat>

// A colour scheme for script text: style names mapped to character formats,
// read from a "style-scheme" XML text. The designer's editors share one,
// loaded from ":/images/orvstyle.xml".
class QSyntaxStyle : public QObject
{
    Q_OBJECT

public:
    explicit QSyntaxStyle(QObject *parent = nullptr);

    // Reads the scheme text; styles read before an XML error stay. Returns
    // (and keeps) whether the text ended without an error.
    bool loadStyleScheme(const QString &fl);

    // The program's scheme, read from the resource until one read succeeds.
    static QSyntaxStyle *defaultSyntaxStyle();
    // Where the program's scheme is read from while it is not loaded; tests
    // point it at other files.
    static void setDefaultSchemeFile(const QString &path);

    // A copy of the style's format, or an empty format for an unknown name.
    QTextCharFormat formatOfStyle(const QString &name) const;

    QString name() const { return m_name; }
    bool isLoaded() const { return m_loaded; }
    // The styles read so far, by name.
    const QMap<QString, QTextCharFormat> &styles() const { return m_data; }

private:
    QString m_name;
    QMap<QString, QTextCharFormat> m_data;
    bool m_loaded = false;
};
