/*
 * Gives the pickers one popup mechanism: Build makes an entry the combo's line edit and a list its
 * view, SetValueList fills that list with entry widgets, and a click or Return on one ends in
 * onClickPenWidget. The chosen value lives in m_current, apart from the combo's own index. Build
 * has to run before values are set or the popup opens, since those steps use m_list and m_display
 * unchecked.
 */
#include "Panelwright/panels/penpickerbase.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QListWidget>

PenEntryWidget::PenEntryWidget(PenSampleLabel *sample, QWidget *parent)
    : QLineEdit(parent)
    , m_number(new QLabel(this))
    , m_sample(sample)
{
    m_sample->setParent(this);
    m_number->setFixedSize(12, 12);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 0, 0, 2);
    layout->addWidget(m_number);
    layout->addWidget(m_sample);
    setReadOnly(true);
    setStyleSheet(QStringLiteral("QLineEdit{border: none;}QLineEdit:hover{background-color:rgb(0,125,255);}"));
}

void PenEntryWidget::SetValue(int value, int displayFlag)
{
    m_value = value;
    m_displayFlag = displayFlag;
    m_number->setText(QStringLiteral("%1 )").arg(value));
    m_sample->SetSample(displayFlag, value);
}

void PenEntryWidget::mousePressEvent(QMouseEvent *)
{
    emit click(m_value);
}

void PenPickerCombo::Build()
{
    m_display = CreateEntry(nullptr);
    m_list = new QListWidget;
    m_display->setStyleSheet(QString());
    setContextMenuPolicy(Qt::NoContextMenu);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setStyleSheet(QStringLiteral("QListWidget::Item:hover{background-color:rgb(0,125,255);}"));
    setLineEdit(m_display);
    // The combo must hold the list's own model before the list becomes its view; rows added to the
    // list are then the combo's items too.
    setModel(m_list->model());
    setView(m_list);
    // Installed after setView because Qt runs the newest filter first, ahead of the one the popup
    // puts on its view.
    m_list->installEventFilter(this);
}

void PenPickerCombo::showPopup()
{
    // The base call comes first because it moves the list to the combo's own index; the loop then
    // selects the first entry holding m_current, if there is one.
    QComboBox::showPopup();
    for (int row = 0; row < m_list->count(); ++row) {
        auto *entry = qobject_cast<PenEntryWidget *>(m_list->itemWidget(m_list->item(row)));
        if (entry && entry->Value() == m_current) {
            m_list->setCurrentRow(row);
            break;
        }
    }
}

bool PenPickerCombo::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (auto *entry = qobject_cast<PenEntryWidget *>(m_list->itemWidget(m_list->currentItem())))
                onClickPenWidget(entry->Value());
            else
                hidePopup();
            return true;
        }
    }
    return QComboBox::eventFilter(watched, event);
}

void PenPickerCombo::SetValueList(const QList<int> &values)
{
    m_values = values;
    m_list->clear();
    for (int value : values)
        AddItem(value);
}

void PenPickerCombo::AddItem(int value)
{
    PenEntryWidget *entry = CreateEntry(this);
    entry->SetValue(value, m_displayFlag);
    connect(entry, &PenEntryWidget::click, this, &PenPickerCombo::onClickPenWidget);
    auto *item = new QListWidgetItem(m_list);
    m_list->setItemWidget(item, entry);
}

void PenPickerCombo::SetValue(int value)
{
    m_current = value;
    m_display->SetValue(value, m_displayFlag);
    m_display->update();
}

void PenPickerCombo::onClickPenWidget(int value)
{
    // Stored before the signal, so a slot that calls Value() reads the new choice. Picking the
    // same value again still emits.
    m_current = value;
    m_display->SetValue(value, m_displayFlag);
    hidePopup();
    emit SelectedItemChanged(m_current);
}
