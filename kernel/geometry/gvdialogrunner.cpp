/*
 * Runs dialogs modally: RunHMIDialog settles which button Enter presses, then either hands the
 * shown dialog to the process-wide hook or enters the dialog's own event loop. The colour, file
 * and folder choosers build a widget-based dialog on the stack, run it that way and read the
 * choice from its widgets afterwards. A hook stays in force for later runs until another, possibly
 * empty, one replaces it.
 */
#include "kernel/geometry/gvdialogrunner.h"

#include <QtGui/QColor>
#include <QtCore/QPointer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialog>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QPushButton>

namespace {

// An empty std::function tests false, so RunHMIDialog falls back to exec() until a hook is set and
// again once an empty one is.
HMIDialogHook &dialogHook()
{
    static HMIDialogHook hook;
    return hook;
}

QString runFileDialog(QWidget *parent, const QString &caption, const QString &dir, const QString &filter,
                      QFileDialog::AcceptMode accept, QFileDialog::FileMode mode)
{
    // The widget-based dialog, so that every chooser is one QDialog a hook can answer.
    QFileDialog dialog(parent, caption, dir, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(accept);
    dialog.setFileMode(mode);
    if (mode == QFileDialog::Directory)
        dialog.setOption(QFileDialog::ShowDirsOnly);
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return QString();
    // value(0) yields an empty string if nothing is selected, the same result as cancelling.
    return dialog.selectedFiles().value(0);
}

} // namespace

void SetHMIDialogHook(const HMIDialogHook &hook)
{
    dialogHook() = hook;
}

void GVSetUpDefaultButton(QDialog &dialog)
{
    const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
    QPushButton *accepting = nullptr;
    for (QPushButton *button : buttons) {
        if (button->isDefault()) {
            accepting = button;
            break;
        }
    }
    if (!accepting) {
        for (QDialogButtonBox *box : dialog.findChildren<QDialogButtonBox *>()) {
            for (QAbstractButton *button : box->buttons()) {
                const QDialogButtonBox::ButtonRole role = box->buttonRole(button);
                if (role == QDialogButtonBox::AcceptRole || role == QDialogButtonBox::YesRole) {
                    // An accepting button that is no QPushButton casts to null, and the search
                    // then goes on with the next box.
                    accepting = qobject_cast<QPushButton *>(button);
                    break;
                }
            }
            if (accepting)
                break;
        }
    }
    if (!accepting) {
        for (QPushButton *button : buttons) {
            if (button->objectName().compare(QLatin1String("btnOK"), Qt::CaseInsensitive) == 0) {
                accepting = button;
                break;
            }
        }
    }
    // Without an accepting button this loop strips the default from all push buttons found.
    for (QPushButton *button : buttons) {
        if (button == accepting)
            continue;
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    if (accepting)
        accepting->setDefault(true);
}

int RunHMIDialog(QDialog &dialog)
{
    GVSetUpDefaultButton(dialog);
    if (dialogHook()) {
        // As after a modal run, the window that was active is active again.
        const QPointer<QWidget> active = QApplication::activeWindow();
        dialog.show();
        // The hook's return value is the result, whether or not the dialog called accept(). The
        // caller owns the dialog, so its widgets can still be read after it is hidden.
        const int answer = dialogHook()(dialog);
        dialog.hide();
        // The QPointer is null here if the hook destroyed that window.
        if (active && active->isVisible())
            active->activateWindow();
        return answer;
    }
    return dialog.exec();
}

QColor GVChooseColor(const QColor &initial, QWidget *parent, const QString &title)
{
    QColorDialog dialog(initial, parent);
    dialog.setWindowTitle(title);
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    if (RunHMIDialog(dialog) != QDialog::Accepted)
        return QColor();
    // selectedColor() is set only when the dialog itself is accepted; currentColor() also serves a
    // hook that merely returns Accepted.
    return dialog.currentColor();
}

QString GVChooseOpenFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    return runFileDialog(parent, caption, dir, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFile);
}

QString GVChooseSaveFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter)
{
    // AnyFile admits a name that does not exist yet, which ExistingFile would refuse.
    return runFileDialog(parent, caption, dir, filter, QFileDialog::AcceptSave, QFileDialog::AnyFile);
}

QString GVChooseFolder(QWidget *parent, const QString &caption, const QString &dir)
{
    return runFileDialog(parent, caption, dir, QString(), QFileDialog::AcceptOpen, QFileDialog::Directory);
}
