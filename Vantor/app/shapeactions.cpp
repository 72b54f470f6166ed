/*
 * Turns an event text into code and argument pairs and carries them out one after another. The
 * whole text is parsed before the first action runs, and the effects go through the host the
 * caller passes, so this code keeps no state of its own. The two functions at the end hand a link
 * or a program to the desktop through Qt.
 */
#include "Vantor/app/shapeactions.h"

#include <QtCore/QProcess>
#include <QtCore/QStringList>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>

ShapeActionHost::~ShapeActionHost() = default;

QList<ShapeAction> ParseShapeActions(const QString &text)
{
    QList<ShapeAction> actions;
    const QStringList entries = text.split(QLatin1Char('#'), QString::SkipEmptyParts);
    for (const QString &entry : entries) {
        // Empty parts are kept here, so "12," still reaches the host with an empty argument. An
        // argument with a comma in it makes three parts and drops the entry.
        const QStringList parts = entry.split(QLatin1Char(','));
        if (parts.size() != 2)
            continue;
        bool ok = false;
        // "7,a" gives 7 and "ab,c" does not convert, so both are dropped.
        const int code = parts.at(0).left(2).toInt(&ok);
        if (!ok || code < 10 || code > 20)
            continue;
        actions.append(ShapeAction{code, parts.at(1)});
    }
    return actions;
}

void RunShapeActions(const QString &text, ShapeActionHost &host)
{
    const QList<ShapeAction> actions = ParseShapeActions(text);
    for (const ShapeAction &action : actions) {
        const QString &arg = action.argument;
        switch (action.code) {
        case 10:
        case 11:
            if (!arg.isEmpty())
                host.OpenLink(arg);
            break;
        case 12:
            host.OpenPages(arg);
            break;
        case 13:
            if (!arg.isEmpty())
                host.StartProgram(arg);
            break;
        case 14:
            if (!arg.isEmpty())
                host.ShowDialogPage(arg);
            break;
        case 15:
            // A host that declines skips just this entry, and the actions after it still run.
            if (!host.MayQuit())
                break;
            host.Quit();
            return;
        case 16:
            host.ClosePages(arg);
            break;
        case 17:
            if (!arg.isEmpty())
                host.EnterNumber(arg);
            break;
        case 18:
            if (!arg.isEmpty())
                host.EnterText(arg);
            break;
        case 19: {
            const QStringList parts = arg.split(QLatin1Char('@'), QString::SkipEmptyParts);
            if (parts.size() == 2)
                host.WriteTag(parts.at(0), parts.at(1).toDouble());
            break;
        }
        case 20:
            host.AcceptDialog();
            break;
        default:
            break;
        }
    }
}

void OpenShapeLink(const QString &link)
{
    QDesktopServices::openUrl(QUrl::fromUserInput(link));
}

bool StartShapeProgram(const QString &program)
{
    return QProcess::startDetached(program, QStringList{QString()});
}
