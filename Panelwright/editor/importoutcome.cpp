/*
 * Joins the error and the list of left-out items of an import into one text and shows it, or shows
 * nothing when both are empty.
 */
#include "Panelwright/editor/importoutcome.h"

#include "kernel/geometry/gvmessagebox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QString>
#include <QtCore/QStringList>

void TellImportOutcome(const QString &file, const QString &error, const QStringList &leftOut)
{
    QString text = error;
    if (!leftOut.isEmpty()) {
        const QString items = leftOut.join(QStringLiteral("; "));
        // The file is named only when there is no error; otherwise the list follows the error on a
        // new line.
        if (text.isEmpty())
            text = QCoreApplication::translate("TView", "The drawing %1 was imported without what this program does not take in: %2.")
                       .arg(QDir::toNativeSeparators(file), items);
        else
            text += QLatin1Char('\n') + QCoreApplication::translate("TView", "Left out: %1.").arg(items);
    }
    if (!text.isEmpty())
        AfxMessageBox1(text);
}
