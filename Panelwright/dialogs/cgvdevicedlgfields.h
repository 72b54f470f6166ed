#pragma once

// The device definition fields the serial and the TCP/IP dialogs share:
// both forms name these controls alike. Included by the two dialogs' sources
// only.

#include "Panelwright/dialogs/cgvdevicemodels.h"
#include "Vantor/core/deviceinfo.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLineEdit>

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

template <class Ui>
void FillModels(Ui &ui, const QString &model)
{
    ui.comboDevice->setMaxVisibleItems(13);
    ui.comboDevice->setMaxCount(100);
    ui.comboDevice->addItems(GVDeviceModels::Models());
    SelectIfThere(ui.comboDevice, model);
    ui.editProtocol->setText(GVDeviceModels::ProtocolText(ui.comboDevice->currentText()));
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
