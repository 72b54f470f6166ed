/*
 * Wraps Qt editors as page controls whose value is read and set as text, and puts them in a shape
 * that a test configures with a factory. The functions at the end return such factories; Shape
 * keeps one and runs it only when ImplementEditBox first gets a parent widget, so until then there
 * is no control and widget() is null. From then on text goes in through ApplyWindowText and comes
 * out through GetWindowText, each control converting between the text and its widget's own value.
 */
#pragma once

#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "shapes/controls/gvlistboxcontrol.h"
#include "shapes/controls/gvpkelvrabaseshape.h"
#include "shapes/controls/gvqtcontrol.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QSpinBox>

#include <functional>

// Input-control shapes for the page's tests: each hosts one kind of Qt
// input widget, the way the product's input shapes do.
namespace TestInput {

class LineControl : public CGVQtControl<QLineEdit>
{
public:
    using CGVQtControl::CGVQtControl;
    void GetWindowText(QString &text) const override { text = QLineEdit::text(); }

protected:
    void ApplyWindowText(const QString &text) override { setText(text); }
};

class ComboControl : public CGVQtControl<QComboBox>
{
public:
    using CGVQtControl::CGVQtControl;
    void GetWindowText(QString &text) const override { text = currentText(); }

protected:
    // As combo() makes it the box is not editable, so a text that matches no item leaves the
    // selection as it was.
    void ApplyWindowText(const QString &text) override { setCurrentText(text); }
};

class SpinControl : public CGVQtControl<QSpinBox>
{
public:
    using CGVQtControl::CGVQtControl;
    void GetWindowText(QString &text) const override { text = QString::number(value()); }

protected:
    // Read as a float first, so a text with decimals still counts: "12.7" sets 12. A text that is
    // no number sets 0, and the spin box clamps the result to its range.
    void ApplyWindowText(const QString &text) override { setValue(int(text.toFloat())); }
};

template <class W>
class DateTimeControl : public CGVQtControl<W>
{
public:
    DateTimeControl(QWidget *parent, CGVDrawShape *shape, const QString &format)
        : CGVQtControl<W>(parent, shape), m_format(format)
    {
        W::setDisplayFormat(format);
    }
    void GetWindowText(QString &text) const override { text = W::dateTime().toString(m_format); }

protected:
    void ApplyWindowText(const QString &text) override
    {
        const QDateTime when = QDateTime::fromString(text, m_format);
        // A text that does not fit the format gives an invalid date-time, and the editor then
        // keeps its value.
        if (when.isValid())
            W::setDateTime(when);
    }
    QString m_format;
};

// An input shape whose control the test chooses.
class Shape : public CGVPKelvraBaseShape
{
public:
    using Maker = std::function<CGVControlBase *(QWidget *, CGVDrawShape *)>;
    Shape(const GVPRect &r, Maker maker) : m_maker(std::move(maker)) { NbcSetSnapRect(r); }
    int ImplementEditBox(QWidget *parent, unsigned long) override
    {
        // Tested before the parent, so a repeated call keeps the first control and returns 1 even
        // with a null parent.
        if (m_pControl)
            return 1;
        if (!parent)
            return 0;
        m_pControl = m_maker(parent, this);
        return 1;
    }
    void setProp(int id, const FANY &value)
    {
        if (!PutPropValue(id, value))
            AddNewPropertyPtr(new CGVUserProperties(quint16(id), value));
    }
    QWidget *widget() const { return m_pControl ? m_pControl->GetWndPtr() : nullptr; }

private:
    Maker m_maker;
};

inline Shape::Maker line()
{
    return [](QWidget *p, CGVDrawShape *s) { return new LineControl(p, s); };
}

inline Shape::Maker combo(const QStringList &items)
{
    return [items](QWidget *p, CGVDrawShape *s) {
        auto *c = new ComboControl(p, s);
        c->addItems(items);
        return c;
    };
}

inline Shape::Maker spin()
{
    return [](QWidget *p, CGVDrawShape *s) {
        auto *c = new SpinControl(p, s);
        // A QSpinBox starts with the range 0 to 99, which would clamp negative and three-digit
        // values.
        c->setRange(-1000, 1000);
        return c;
    };
}

inline Shape::Maker list(const QString &items)
{
    return [items](QWidget *p, CGVDrawShape *s) {
        auto *c = new CGVListBoxControl(p, s);
        c->SetPromptText(items);
        return c;
    };
}

inline Shape::Maker timeEdit()
{
    return [](QWidget *p, CGVDrawShape *s) { return new DateTimeControl<QTimeEdit>(p, s, QStringLiteral("hh:mm:ss")); };
}

inline Shape::Maker dateEdit()
{
    return [](QWidget *p, CGVDrawShape *s) { return new DateTimeControl<QDateEdit>(p, s, QStringLiteral("yyyy-MM-dd")); };
}

inline Shape::Maker dateTimeEdit()
{
    return [](QWidget *p, CGVDrawShape *s) {
        return new DateTimeControl<QDateTimeEdit>(p, s, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    };
}

} // namespace TestInput
