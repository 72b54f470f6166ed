#pragma once

#include <QtCore/QString>

class QAction;

// What the project tree needs of the designer's main window, which sits
// above the panels.
class DiaTreeOwner
{
public:
    virtual ~DiaTreeOwner() {}
    // The project's page folder, ending in "pagefiles/".
    virtual QString GetPvgPath() const = 0;
    // The project's media folder, ending in "resfiles/".
    virtual QString GetMediaPath() const = 0;
    // Empty while no project is open.
    virtual QString ProjectName() const = 0;
    // Writes a new page file of that name into the page folder and adds its
    // entry under "Screen"; an existing file is left alone.
    virtual void CreatePageFile(const QString &name) = 0;
    virtual bool OpenPageFile(const QString &path) = 0;
    // Saves and closes the page windows of that file; false when one of
    // them stayed open.
    virtual bool ClosePageWindow(const QString &fileName) = 0;
    // The main window's command of that source text, or null.
    virtual QAction *FindAction(const QString &text) const = 0;
};
