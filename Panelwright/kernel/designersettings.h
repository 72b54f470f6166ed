#pragma once

// Where the designer keeps its own state between runs. Everything it writes
// lives in the user's config and data folders; the folder of the program is
// only read (the shipped symbols). Inline and on Qt Core alone, so that every
// designer layer above the kernel (panels, dialogs, the shell) finds the same
// stores without linking more.

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QString>

namespace DesignerSettings {

inline QString ConfigFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

inline QString DataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

// A file of the config folder; the folder is made on the way.
inline QString ConfigFile(const QString &name)
{
    const QString folder = ConfigFolder();
    QDir().mkpath(folder);
    return folder + QLatin1Char('/') + name;
}

// Window position and size ("pos", "size").
inline QString WindowStorePath() { return ConfigFile(QStringLiteral("window.ini")); }
// The values the dialogs keep for the next time (newproj, newdefsize,
// defbackcolor, ...).
inline QString UserStorePath() { return ConfigFile(QStringLiteral("panelwright.ini")); }
// The recent projects ("recentFileList").
inline QString RecentStorePath() { return ConfigFile(QStringLiteral("setting.ini")); }
// Default shape styles, find-in-files and variable-manager choices.
inline QString AppSetPath() { return ConfigFile(QStringLiteral("appset.dat")); }

inline QSettings *NewUserStore()
{
    auto *settings = new QSettings(UserStorePath(), QSettings::IniFormat);
    settings->setIniCodec("UTF-8");
    return settings;
}

// Symbol-toolbox files: the user's own (and the index) win over the
// shipped ones of the same name.
inline QString UserShapesFolder() { return DataFolder() + QStringLiteral("/Shapes/"); }
inline QString ShippedShapesFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Shapes/"); }
// The user's file of that name when there is one, else the shipped one.
inline QString ShapesFile(const QString &name)
{
    const QString own = UserShapesFolder() + name;
    return QFile::exists(own) ? own : ShippedShapesFolder() + name;
}

} // namespace DesignerSettings
