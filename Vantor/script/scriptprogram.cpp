/*
 * Builds the program text and tracks where the script begins in it, so that engine line numbers
 * can be mapped back to the script's own.
 */
#include "Vantor/script/scriptprogram.h"

int ScriptLineBreaks(const QString &text)
{
    int breaks = 0;
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            ++breaks;
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (c == QLatin1Char('\n') || c == QChar(0x2028) || c == QChar(0x2029)) {
            // U+2028 and U+2029 also end lines in ECMAScript.
            ++breaks;
        }
    }
    return breaks;
}

ScriptProgram WrapScript(const QString &script, const QString &library, ScriptWrap how)
{
    ScriptProgram program;
    program.callMain = how == ScriptWrap::Application || !script.contains(QLatin1String("function"));
    if (program.callMain) {
        // The break before the brace keeps a closing line comment in the script from swallowing
        // it.
        program.text = QStringLiteral("function main(){\r\n") + script + QStringLiteral("\r\n}\r\n");
        program.bodyLine = 2;
    } else {
        program.text = script;
        program.bodyLine = 1;
    }
    if (!library.isEmpty()) {
        // The library ends its own line: run on into the wrapper, a closing
        // line comment would swallow "function main(){" and every script
        // would fail.
        QString head = library;
        if (!head.endsWith(QLatin1Char('\n')) && !head.endsWith(QLatin1Char('\r')))
            head += QLatin1Char('\n');
        program.text = head + program.text;
        program.bodyLine += ScriptLineBreaks(head);
    }
    return program;
}
