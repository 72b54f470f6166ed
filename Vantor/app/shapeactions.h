#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

// One entry of a shape's action list: a code from 10 to 20 and its argument.
struct ShapeAction
{
    int code = 0;
    QString argument;
};

// What the actions of a released shape act on. The page widget answers
// with its page, its main window and its dialogs; tests record the calls.
class ShapeActionHost
{
public:
    virtual ~ShapeActionHost();

    virtual void OpenLink(const QString &link) = 0;          // 10, 11
    virtual void OpenPages(const QString &pages) = 0;        // 12
    virtual void StartProgram(const QString &program) = 0;   // 13
    virtual void ShowDialogPage(const QString &page) = 0;    // 14
    virtual bool MayQuit() const = 0;                        // 15
    virtual void Quit() = 0;                                 // 15
    virtual void ClosePages(const QString &pages) = 0;       // 16
    virtual void EnterNumber(const QString &tag) = 0;        // 17
    virtual void EnterText(const QString &tag) = 0;          // 18
    virtual void WriteTag(const QString &tag, double value) = 0; // 19
    virtual void AcceptDialog() = 0;                         // 20
};

// The action entries of an event text ("code,argument#code,argument"):
// entries that do not split into two parts and codes outside 10-20 are left
// out; tag assignments of the same text are not actions.
QList<ShapeAction> ParseShapeActions(const QString &text);

// Runs the action entries of an event text in order. A quit ends the list.
void RunShapeActions(const QString &text, ShapeActionHost &host);

// The desktop's URL handler, leniently parsed; failures stay silent.
void OpenShapeLink(const QString &link);
// Starts a program with one empty argument, through an argument list so
// that nothing in the path is read by a shell; nobody waits for it.
bool StartShapeProgram(const QString &program);
