#pragma once

// Shared by the designer's project tests: user folders in a temporary
// place, answers for the dialogs and message boxes, and a new project made
// as the new-project dialog makes it.

#include "Panelwright/app/mainwindow.h"
#include "Panelwright/dialogs/cgvnewprojectdlg.h"
#include "kernel/geometry/gvdialogrunner.h"
#include "kernel/geometry/gvmessagebox.h"
#include "kernel/items/gvglobal.h"
#include "shapes/controls/gvcontrolshapes.h"
#include "shapes/hmi/gvhmishapes.h"
#include "shapes/table/gvtableshapes.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#include <QtWidgets/QAction>
#include <QtWidgets/QDialog>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

#include <functional>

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
        for (QAction *a : w.findChildren<QAction *>()) {
            if (a->text() == text)
                return a;
        }
        return nullptr;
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
