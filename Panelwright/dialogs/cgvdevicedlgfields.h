#pragma once

// The device definition fields the serial and the TCP/IP dialogs share:
// both forms name these controls alike. Included by the two dialogs' sources
// only.

#include "Panelwright/dialogs/cgvdevicemodels.h"
#include "Vantor/core/deviceinfo.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/geometry/gvmessagebox.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

namespace GVDeviceFields {

// A whole number of a field; 0 when it does not read as one.
inline int Whole(const QString &text)
{
    return text.trimmed().toInt();
}

// Selects the text; a text the list lacks is added as an extra entry so
// that what a project stores is shown and saved unchanged.
inline void SelectOrAdd(QComboBox *box, const QString &text)
{
    int i = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i < 0) {
        box->addItem(text);
        i = box->count() - 1;
    }
    box->setCurrentIndex(i);
}

// Selects the text when the list holds it, else leaves the choice alone.
inline void SelectIfThere(QComboBox *box, const QString &text)
{
    const int i = box->findText(text, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (i >= 0)
        box->setCurrentIndex(i);
}

// A field the device definition does not keep: shown, not offered.
inline void NotStored(QWidget *field)
{
    field->setEnabled(false);
    field->setToolTip(QObject::tr("The device definition does not keep this."));
}

// The protocol text of the chosen model.
template <class Ui>
void ShowProtocol(Ui &ui)
{
    ui.editProtocol->setText(GVDeviceModels::ProtocolText(ui.comboDevice->currentText()));
}

template <class Ui>
void FillModels(Ui &ui, const QString &model)
{
    ui.comboDevice->setMaxVisibleItems(13);
    ui.comboDevice->setMaxCount(100);
    ui.comboDevice->addItems(GVDeviceModels::Models());
    SelectIfThere(ui.comboDevice, model);
    ShowProtocol(ui);
}

// The common fields from a stored definition; the name before the
// protocol text, so the stored protocol text stays.
template <class Ui>
void LoadCommon(Ui &ui, const DeviceInfoObject &o)
{
    SelectOrAdd(ui.comboDevice, o.m_strName);
    ui.editFrameLen->setText(QString::number(o.m_nNumber4));
    ui.editProtocol->setText(o.m_strProtocol);
    SelectIfThere(ui.cboLink, o.m_strText6);
    ui.editStateVar->setText(QString::number(o.m_nNumber7));
    ui.editFrameTimePeriod->setText(QString::number(o.m_nNumber8));
    ui.editCtrlVar->setText(QString::number(o.m_nNumber9));
    ui.checkDynamicOptimization->setChecked(o.m_bFlag10);
    ui.editRemotePort->setText(QString::number(o.m_nNumber11));
}

// Fills the common fields from the definition at that list position and
// gives its type and its port settings split at "|"; no parts when the
// position holds no definition.
template <class Ui>
QStringList LoadDevice(Ui &ui, CWorkSpaceObj *project, int index, QString *type)
{
    if (index < 0 || !project || index >= project->Devices().list().size())
        return QStringList();
    const DeviceInfoObject &o = *project->Devices().list().at(index);
    *type = o.m_strText2;
    LoadCommon(ui, o);
    return o.m_strPortSettings.split(QLatin1Char('|'));
}

template <class Ui>
void SaveCommon(const Ui &ui, DeviceInfoObject &o)
{
    o.m_nNumber4 = Whole(ui.editFrameLen->text());
    o.m_strProtocol = ui.editProtocol->text();
    o.m_strText6 = ui.cboLink->currentText();
    o.m_nNumber7 = Whole(ui.editStateVar->text());
    o.m_nNumber8 = Whole(ui.editFrameTimePeriod->text());
    o.m_nNumber9 = Whole(ui.editCtrlVar->text());
    o.m_bFlag10 = ui.checkDynamicOptimization->isChecked();
    o.m_nNumber11 = Whole(ui.editRemotePort->text());
}

// The name a definition is saved under: an unchanged stored name stays; a
// model chosen anew takes a name no other definition carries.
inline QString NameToSave(const DeviceInfo &devices, const DeviceInfoObject *self, const QString &chosen)
{
    if (self && self->m_strName == chosen)
        return chosen;
    return GVDeviceModels::FreeDeviceName(devices, chosen, self);
}

// Writes the controls into the definition at that list position, or into a
// new one appended for -1; a position past the list writes nothing.
template <class Ui>
void SaveDevice(const Ui &ui, CWorkSpaceObj *project, int index, const QString &type, const QString &portSettings)
{
    if (!project)
        return;
    DeviceInfo &devices = project->Devices();
    DeviceInfoObject *o = nullptr;
    if (index >= 0) {
        if (index >= devices.list().size())
            return;
        o = devices.list().at(index);
    }
    const QString name = NameToSave(devices, o, ui.comboDevice->currentText());
    if (!o) {
        o = new DeviceInfoObject;
        o->m_nID = devices.getLastInsertId() + 1;
        devices.insert(o);
    }
    o->m_strText2 = type;
    o->m_strName = name;
    SaveCommon(ui, *o);
    o->m_strPortSettings = portSettings;
    devices.update(o);
}

// Shows the refusal, if any, with the dialog's title for it; true when there
// is none and OK may close the dialog.
inline bool NoRefusal(QWidget *dialog, const QString &why, const QString &title)
{
    if (why.isEmpty())
        return true;
    GVMessageBox(dialog, QMessageBox::Warning, title, why, QMessageBox::Ok);
    return false;
}

// The first refusal among the common fields, else empty.
template <class Ui>
QString CheckCommon(const Ui &ui, const QString &remotePortLabel)
{
    using GVDeviceModels::CheckWhole;
    const qint64 big = 2147483647;
    QString why = CheckWhole(QObject::tr("Frame length"), ui.editFrameLen->text(), 1, 65535, false);
    if (why.isEmpty())
        why = CheckWhole(QObject::tr("Status"), ui.editStateVar->text(), 0, big, true);
    if (why.isEmpty())
        why = CheckWhole(QObject::tr("Refresh time"), ui.editFrameTimePeriod->text(), 0, big, false);
    if (why.isEmpty())
        why = CheckWhole(QObject::tr("Control amount"), ui.editCtrlVar->text(), 0, big, true);
    if (why.isEmpty())
        why = CheckWhole(remotePortLabel, ui.editRemotePort->text(), 0, 65535, true);
    return why;
}

} // namespace GVDeviceFields
