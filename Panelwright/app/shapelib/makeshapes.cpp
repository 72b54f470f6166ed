// Writes the shipped symbol toolbox with the designer's own writer:
//     makeshapes <Shapes folder>
// The folder gets one ".trs" file per shipped page and the toolbox index
// "index.dat" naming them.
#include "Panelwright/app/shapelib/shapelibrary.h"

#include <QtCore/QString>
#include <QtWidgets/QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: makeshapes <Shapes folder>\n");
        return 2;
    }
    QString why;
    if (!WriteShippedShapes(QString::fromLocal8Bit(argv[1]), why)) {
        std::fprintf(stderr, "makeshapes: %s\n", qPrintable(why));
        return 1;
    }
    return 0;
}
