#include "Vantor/app/hmidialogrunner.h"

#include <QtWidgets/QDialog>

namespace {

HMIDialogHook &dialogHook()
{
    static HMIDialogHook hook;
    return hook;
}

} // namespace

void SetHMIDialogHook(const HMIDialogHook &hook)
{
    dialogHook() = hook;
}

int RunHMIDialog(QDialog &dialog)
{
    if (dialogHook()) {
        dialog.show();
        const int answer = dialogHook()(dialog);
        dialog.hide();
        return answer;
    }
    return dialog.exec();
}
