#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QString>

class QSpinBox;

// A spin box quietly puts its last value back when it loses the focus or
// takes Enter with a text that is no whole number in its range. This
// remembers such a text per box, so that OK can refuse it instead of
// storing a value the user did not type.
class SpinFieldCheck : public QObject
{
    Q_OBJECT
public:
    explicit SpinFieldCheck(QObject *parent = nullptr);

    // The field name is the one the refusal message shows.
    void Watch(QSpinBox *box, const QString &field);
    // False after a message naming the first watched field with an unusable
    // text; that text is put back and the box takes the focus.
    bool Check();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Field
    {
        QSpinBox *box;
        QString name;
    };
    QList<Field> m_fields;
    QHash<QObject *, QString> m_refused;
};
