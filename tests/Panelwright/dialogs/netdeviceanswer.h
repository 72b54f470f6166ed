#pragma once

#include "dialogdriver.h"

#include "Panelwright/dialogs/cgvdevicemanagerdlg.h"
#include "Panelwright/dialogs/cgvnewnetdlg.h"

#include <QtWidgets/QListView>

#include <functional>

// The IO Device Manager answered as an engineer answers it for a Modbus
// TCP device: its TCP/IP entry double-clicked, the new device at
// 127.0.0.1 on the port with a frame time of 20 ms, any other dialog
// cancelled.
inline std::function<int(QDialog &)> newNetDeviceAnswer(int port)
{
    return [port](QDialog &dialog) -> int {
        if (auto *manager = qobject_cast<CGVDeviceManagerDlg *>(&dialog)) {
            auto *view = DialogDriver::child<QListView>(*manager, "listViewCommunicationDevice");
            const QPoint at = view->visualRect(view->model()->index(0, 0)).center();
            QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
            return QDialog::Rejected;
        }
        if (qobject_cast<CGVNewNetDlg *>(&dialog)) {
            DialogDriver::type(dialog, "editIpAddress", QStringLiteral("127.0.0.1"));
            DialogDriver::type(dialog, "editPort", QString::number(port));
            DialogDriver::type(dialog, "editFrameTimePeriod", QStringLiteral("20"));
            return DialogDriver::ok(dialog);
        }
        return QDialog::Rejected;
    };
}
