#pragma once

#include <functional>

class QDialog;

// Runs the value-entry dialogs modally. While a hook is set it answers in
// place of the modal loop: it gets the shown dialog and returns its result
// (tests type into the dialog's widgets and press its buttons there).
using HMIDialogHook = std::function<int(QDialog &dialog)>;
void SetHMIDialogHook(const HMIDialogHook &hook);
int RunHMIDialog(QDialog &dialog);
