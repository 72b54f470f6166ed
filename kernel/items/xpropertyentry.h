/*
 * Pairs a name with one drawing attribute: a colour, a line end, a dash, a hatch or a gradient.
 * Palettes hold entries through the common base, search them by its name and cast them back to the
 * one class the palette is made for, so a palette must not be given entries of another class. The
 * setters change an entry in place and tell no palette, so a preview already made from it stays as
 * it was.
 */
#ifndef XPROPERTYENTRY_H
#define XPROPERTYENTRY_H

#include "kernel/geometry/gvpcolor.h"
#include "kernel/geometry/yplxdash.h"
#include "kernel/geometry/yplxpolygon.h"

#include <QtCore/QString>

// Named entries of the attribute palettes; each owns its value.
class XPropertyEntry
{
public:
    explicit XPropertyEntry(const QString& name) : m_strName(name) {}
    // Virtual because palettes delete their entries through a pointer to this base.
    virtual ~XPropertyEntry();

    const QString& GetName() const { return m_strName; }
    // Names are not checked for duplicates; a palette's search by name returns the first match.
    void SetName(const QString& name) { m_strName = name; }

private:
    QString m_strName;
};

class XColorEntry : public XPropertyEntry
{
public:
    XColorEntry(const GVPColor& color, const QString& name) : XPropertyEntry(name), m_crColor(color) {}
    ~XColorEntry() override;

    const GVPColor& GetColor() const { return m_crColor; }
    void SetColor(const GVPColor& color) { m_crColor = color; }

private:
    GVPColor m_crColor;
};

class XLineEndEntry : public XPropertyEntry
{
public:
    XLineEndEntry(const YPLXPolygon& lineEnd, const QString& name) : XPropertyEntry(name), m_aLineEnd(lineEnd) {}
    ~XLineEndEntry() override;

    // Refers to the member itself: it follows a later SetLineEnd and must not be used after the
    // entry is deleted.
    const YPLXPolygon& GetLineEnd() const { return m_aLineEnd; }
    void SetLineEnd(const YPLXPolygon& lineEnd) { m_aLineEnd = lineEnd; }

private:
    YPLXPolygon m_aLineEnd;
};

class XDashEntry : public XPropertyEntry
{
public:
    XDashEntry(const YPLXDash& dash, const QString& name) : XPropertyEntry(name), m_aDash(dash) {}
    ~XDashEntry() override;

    const YPLXDash& GetDash() const { return m_aDash; }
    void SetDash(const YPLXDash& dash) { m_aDash = dash; }

private:
    YPLXDash m_aDash;
};

class XHatchEntry : public XPropertyEntry
{
public:
    XHatchEntry(const YPLXHatch& hatch, const QString& name) : XPropertyEntry(name), m_aHatch(hatch) {}
    ~XHatchEntry() override;

    const YPLXHatch& GetHatch() const { return m_aHatch; }
    void SetHatch(const YPLXHatch& hatch) { m_aHatch = hatch; }

private:
    YPLXHatch m_aHatch;
};

class XGradientEntry : public XPropertyEntry
{
public:
    XGradientEntry(const YPLXGradient& gradient, const QString& name)
        : XPropertyEntry(name), m_aGradient(gradient)
    {
    }
    ~XGradientEntry() override;

    const YPLXGradient& GetGradient() const { return m_aGradient; }
    void SetGradient(const YPLXGradient& gradient) { m_aGradient = gradient; }

private:
    YPLXGradient m_aGradient;
};

#endif // XPROPERTYENTRY_H
