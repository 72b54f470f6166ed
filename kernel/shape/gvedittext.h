#pragma once

#include <QtCore/QString>

// A shape's edit text. A value set on every tick gives its text only when
// the text is read: the number is kept and formatted ("f", 2) on the first
// read after the set, the text any later read sees.
class GVEditText
{
public:
    GVEditText() = default;

    GVEditText& operator=(const QString& text)
    {
        m_text = text;
        m_pending = false;
        return *this;
    }
    // The text of value, as QString::number(value, 'f', 2) gives it.
    void SetNumber(double value)
    {
        m_value = value;
        m_pending = true;
    }

    const QString& Text() const
    {
        if (m_pending) {
            m_text = QString::number(m_value, 'f', 2);
            m_pending = false;
        }
        return m_text;
    }
    operator const QString&() const { return Text(); }

    // A formatted number is never empty.
    bool isEmpty() const { return !m_pending && m_text.isEmpty(); }

    friend bool operator==(const GVEditText& a, const QString& b) { return a.Text() == b; }
    friend bool operator!=(const GVEditText& a, const QString& b) { return a.Text() != b; }

private:
    mutable QString m_text = QStringLiteral("");
    double m_value = 0;
    mutable bool m_pending = false;
};
