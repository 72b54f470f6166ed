#ifndef VANTOR_SCRIPT_SCRIPTPROGRAM_H
#define VANTOR_SCRIPT_SCRIPTPROGRAM_H

#include <QString>

// How a stored script becomes the program an engine evaluates. The
// application's scripts always run as the body of main(); a page's or a
// shape's script does unless its text declares functions, then it runs as
// it stands. The project's script library goes in front of either, on lines
// of its own.
enum class ScriptWrap { Application, Page };

struct ScriptProgram
{
    QString text;          // evaluated first
    bool callMain = false; // then "main()" is evaluated
    int bodyLine = 1;      // the program's line that holds the script's first line

    // The script's own line for a line of the program; 0 or less inside the library.
    int ScriptLine(int programLine) const { return programLine - bodyLine + 1; }
};

ScriptProgram WrapScript(const QString &script, const QString &library, ScriptWrap how);

// Line breaks in a text, a CR LF pair counting once.
int ScriptLineBreaks(const QString &text);

#endif
