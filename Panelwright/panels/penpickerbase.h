#pragma once

#include <QtCore/QList>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>

class QListWidget;

// The parts the line-width, line-style and arrow-style pickers share: a
// sample painter, an entry (number label and sample) and the combo that
// lists one entry per offered value. Each picker adds its own sample.

class PenSampleLabel : public QLabel
{
    Q_OBJECT
public:
    explicit PenSampleLabel(QWidget *parent = nullptr) : QLabel(parent) {}
    void SetSample(int displayFlag, int value)
    {
        m_displayFlag = displayFlag;
        m_value = value;
    }
    int DisplayFlag() const { return m_displayFlag; }
    int Value() const { return m_value; }

protected:
    int m_displayFlag = 0;
    int m_value = 1;
};

class PenEntryWidget : public QLineEdit
{
    Q_OBJECT
public:
    // Takes ownership of the sample.
    PenEntryWidget(PenSampleLabel *sample, QWidget *parent);

    void SetValue(int value, int displayFlag);
    void SetDisplayFlag(int displayFlag) { m_displayFlag = displayFlag; }
    int Value() const { return m_value; }
    QLabel *NumberLabel() const { return m_number; }
    PenSampleLabel *Sample() const { return m_sample; }

signals:
    void click(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    QLabel *m_number;
    PenSampleLabel *m_sample;
    int m_value = 0;
    int m_displayFlag = 0;
};

class PenPickerCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit PenPickerCombo(QWidget *parent = nullptr) : QComboBox(parent) {}

    // Replaces the offered values; the current value stays.
    void SetValueList(const QList<int> &values);
    QList<int> ValueList() const { return m_values; }
    void AddItem(int value);
    // Shows a value without a signal; it need not be offered.
    void SetValue(int value);
    int Value() const { return m_current; }
    PenEntryWidget *DisplayWidget() const { return m_display; }
    QListWidget *ListWidget() const { return m_list; }
    // Opens the list at the entry of the current value.
    void showPopup() override;

public slots:
    void onClickPenWidget(int value);

signals:
    void SelectedItemChanged(int value);

protected:
    // Builds display and list; called by each picker's constructor, which
    // knows its entry class.
    void Build();
    virtual PenEntryWidget *CreateEntry(QWidget *parent) const = 0;
    // Return in the open list chooses the entry in focus, as a click does.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PenEntryWidget *m_display = nullptr;
    QListWidget *m_list = nullptr;
    // Lines (non-zero) rather than dots in the width samples.
    int m_displayFlag = 1;
    int m_current = 0;
    QList<int> m_values;
};
