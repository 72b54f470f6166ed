#pragma once

#include <QtCore/QString>

class QStringList;

class CGVDrawShape;
class QWidget;

// The port generator's choices, as the port dialog gives them.
struct ToolBoxPortRequest
{
    // Ports on the left, top, right and bottom sides.
    int nLeft = 0;
    int nTop = 0;
    int nRight = 0;
    int nBottom = 0;
    bool bRemoveAll = false;
    bool bEvenSpacing = true;
    int nSpacing = 30;
    // A checked side gets out ports of the out type, the others in ports.
    bool bLeftOut = false;
    bool bTopOut = false;
    bool bRightOut = false;
    bool bBottomOut = false;
    int nInType = 0;
    int nOutType = 0;
};

// What the symbol toolbox needs of the designer above it: its dialogs and
// the main window's page commands. The main window registers itself; without
// a host every dialog counts as cancelled and the page commands do nothing.
class ToolBoxHost
{
public:
    virtual ~ToolBoxHost() {}

    // "ToolBox Setting"; true when accepted, the fields then hold the edit.
    virtual bool EditToolBoxSymbol(QWidget *parent, QString &title, QString &description, int &type,
                                   bool &split) = 0;
    // The state list of the shape; true when accepted with the new text.
    virtual bool EditToolBoxStates(QWidget *parent, CGVDrawShape *shape, QString &states) = 0;
    // The custom properties of the shape, applied when accepted.
    virtual void EditToolBoxProperties(QWidget *parent, CGVDrawShape *shape) = 0;
    // "New Port"; true when accepted.
    virtual bool AskToolBoxPorts(QWidget *parent, ToolBoxPortRequest &request) = 0;
    // The toolbox-file chooser; the chosen names joined by commas, empty
    // when cancelled.
    virtual QString ChooseToolBoxFiles(QWidget *) { return QString(); }
    // Titles of the open toolbox pages, appended in toolbox order.
    virtual void GetDrawerPageNames(QStringList &) const {}

    // The main window's toolbox page commands; nothing without them.
    virtual void NewDrawerPage() {}
    virtual void OpenDrawerPages(const QString &) {}
    virtual void CloseDrawerPage() {}

    // Not owned; null removes the host.
    static void Register(ToolBoxHost *host);
    static ToolBoxHost *Get();
};
