#pragma once

// Shared by the designer's project tests: user folders in a temporary
// place, answers for the dialogs and message boxes, a new project made as
// the new-project dialog makes it, and the runtime program playing it.

#include "Panelwright/app/mainwindow.h"
#include "Panelwright/dialogs/cgvnewprojectdlg.h"
#include "Vantor/core/maintenanceuser.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvglobal.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QProcess>
#include <QtCore/QSettings>
#include <QtCore/QStandardPaths>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

#include <functional>
#include <initializer_list>

struct ProjectFixture
{
    QTemporaryDir dir;
    QStringList messages;
    int answer = QMessageBox::Yes;
    // The new-project dialog's answers.
    QString newParent;
    QString newName;
    int newWidth = 800;
    int newHeight = 480;
    QColor newColour = QColor(0xFF, 0xF0, 0xC0);
    QString chosenFile;
    // Class names of the dialogs run, in order.
    QStringList shown;
    std::function<int(QDialog &)> other;

    void setUp()
    {
        qputenv("XDG_CONFIG_HOME", dir.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", dir.filePath(QStringLiteral("data")).toUtf8());
        QCoreApplication::setOrganizationName(QStringLiteral("OrvaneDraw"));
        QCoreApplication::setApplicationName(QStringLiteral("OrvaneDraw"));
        GV_GLOBAL::SetForm(GV_FORM_DESIGNER);
        GVInit();
        GVHmiRegisterShapes();
        GVControlsRegisterShapes();
        GVTableRegisterShapes();
        GVSetMessageBoxHook([this](const QString &text, int) {
            messages << text;
            return answer;
        });
        SetHMIDialogHook([this](QDialog &dialog) {
            shown << QLatin1String(dialog.metaObject()->className());
            if (auto *files = qobject_cast<QFileDialog *>(&dialog)) {
                if (chosenFile.isEmpty())
                    return int(QDialog::Rejected);
                files->selectFile(chosenFile);
                return int(QDialog::Accepted);
            }
            if (auto *project = qobject_cast<CGVNewProjectDlg *>(&dialog))
                return answerNewProject(*project);
            return other ? other(dialog) : int(QDialog::Rejected);
        });
    }

    // What the dialog does on a valid OK: the folder and its three
    // sub-folders, then the results.
    int answerNewProject(CGVNewProjectDlg &dlg)
    {
        if (newName.isEmpty())
            return QDialog::Rejected;
        dlg.m_sName = newName;
        dlg.m_sPath = newParent + QLatin1Char('/') + newName;
        dlg.m_nWidth = newWidth;
        dlg.m_nHeight = newHeight;
        dlg.m_crBack = newColour;
        QDir().mkdir(dlg.m_sPath);
        for (const char *sub : {"/pagefiles", "/resfiles", "/srcfiles"})
            QDir().mkdir(dlg.m_sPath + QLatin1String(sub));
        dlg.m_nResult = 1;
        return QDialog::Accepted;
    }

    static QAction *action(MainWindow &w, const QString &text)
    {
        // The main window's own command first: side panels have actions
        // of the same texts ("Delete", "Copy") of their own.
        if (QAction *a = w.Command(text))
            return a;
        for (QAction *a : w.findChildren<QAction *>()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
    }

    // Whether every one of the programs is on the path.
    static bool haveTools(std::initializer_list<const char *> tools)
    {
        for (const char *tool : tools) {
            if (QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty())
                return false;
        }
        return true;
    }

    // The runtime program under xvfb-run on a 1024 x 768 screen, through
    // vantor_session.sh with the session's words after the program, in the
    // fixture's user folders and with every message answered Yes; the
    // maintenance user "operator" is stored for its logon first. The
    // extras go into its environment too.
    void startRuntime(QProcess &process, const QString &program, const QStringList &session,
                      const QProcessEnvironment &extras = QProcessEnvironment())
    {
        {
            QSettings settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Orvane"),
                               QStringLiteral("Vantor"));
            CMaintenanceUser::Store(settings, QStringLiteral("operator"), QStringLiteral("operator"));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("VANTOR_MESSAGE_ANSWER"), QStringLiteral("yes"));
        env.insert(extras);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir.path());
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("xvfb-run"),
                      QStringList{QStringLiteral("-a"), QStringLiteral("-s"), QStringLiteral("-screen 0 1024x768x24"),
                                  QStringLiteral(GV_SOURCE_DIR "/tests/Vantor/app/vantor_session.sh"), program}
                          + session);
    }

    // The first screen shot, shot + "-1.png", of a runtime session that
    // ended well within a minute; a null image when it did not, with what
    // the session printed in output.
    static QImage sessionShot(QProcess &process, const QString &shot, QString &output)
    {
        if (!process.waitForFinished(60000)) {
            output = QStringLiteral("the session did not end within a minute: ") + QString::fromUtf8(process.readAll());
            return QImage();
        }
        output = QString::fromUtf8(process.readAll());
        if (!output.contains(QStringLiteral("exit=0")))
            return QImage();
        return QImage(shot + QStringLiteral("-1.png"));
    }

    // New Project from the File menu; the project's data file.
    QString newProject(MainWindow &w, const QString &name)
    {
        newParent = dir.path();
        newName = name;
        action(w, QStringLiteral("New project..."))->trigger();
        return dir.filePath(name + QLatin1Char('/') + name + QStringLiteral(".dcp"));
    }
};
