#pragma once

#include <functional>

class QColor;
class QDialog;
class QString;
class QWidget;

// Runs the programs' dialogs modally. While a hook is set it answers in
// place of the modal loop: it gets the shown dialog and returns its result
// (tests type into the dialog's widgets and press its buttons there).
using HMIDialogHook = std::function<int(QDialog &dialog)>;
void SetHMIDialogHook(const HMIDialogHook &hook);
// Every run first gives the dialog its default button (below).
int RunHMIDialog(QDialog &dialog);

// Enter presses the dialog's accepting button and no other: a push button
// the dialog already made default, else the accepting button of its button
// box, else its push button named "btnOK" (any case). Every other push
// button loses auto-default, so that focus never hands Enter to it.
void GVSetUpDefaultButton(QDialog &dialog);

// The colour, file and folder choosers are dialogs of their own, run
// through the same runner: a hook answers a QColorDialog or QFileDialog by
// choosing in it and returning QDialog::Accepted.
// An invalid colour when cancelled.
QColor GVChooseColor(const QColor &initial, QWidget *parent, const QString &title);
// Empty when cancelled.
QString GVChooseOpenFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
QString GVChooseSaveFile(QWidget *parent, const QString &caption, const QString &dir, const QString &filter);
QString GVChooseFolder(QWidget *parent, const QString &caption, const QString &dir);
