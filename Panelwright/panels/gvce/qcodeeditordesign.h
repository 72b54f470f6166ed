/*
 * A plain value type that carries colours, fonts, borders and sizes from the defaults or a design
 * file to the widgets that draw with them. The setters just store: they check nothing and notify
 * nobody. Because an editor hands out its design as a const reference, a change goes through a
 * copy: copy the design, call setters on the copy, and pass it to the editor's setDesign. Every
 * member is a Qt value or a bool, so copies are independent of each other.
 */
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QPair>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QColor>
#include <QtGui/QFont>

namespace gvce {

// The look of a code editor: built-in defaults, optionally overridden by a
// design file.
class QCodeEditorDesign
{
public:
    // Sets every field; the path constructor builds on it.
    QCodeEditorDesign();
    // The defaults, then what the file sets; a file that cannot be read keeps the defaults.
    explicit QCodeEditorDesign(const QString &path);

    // Like the other getters that return a reference, this points into the design itself: it shows
    // later changes and must not outlive the object, so do not bind it to a temporary design.
    const QColor &editorbackcolor() const { return m_editorbackcolor; }
    void setEditorbackcolor(const QColor &color) { m_editorbackcolor = color; }
    const QColor &editortextcolor() const { return m_editortextcolor; }
    void setEditortextcolor(const QColor &color) { m_editortextcolor = color; }
    const QColor &editorbordercolor() const { return m_editorbordercolor; }
    void setEditorbordercolor(const QColor &color) { m_editorbordercolor = color; }
    const QColor &linecolumnbackcolor() const { return m_linecolumnbackcolor; }
    void setLinecolumnbackcolor(const QColor &color) { m_linecolumnbackcolor = color; }
    const QColor &linecolumntextcolor() const { return m_linecolumntextcolor; }
    void setLinecolumntextcolor(const QColor &color) { m_linecolumntextcolor = color; }
    const QColor &linecolumnseparatorcolor() const { return m_linecolumnseparatorcolor; }
    void setLinecolumnseparatorcolor(const QColor &color) { m_linecolumnseparatorcolor = color; }
    const QColor &activelinecolor() const { return m_activelinecolor; }
    void setActivelinecolor(const QColor &color) { m_activelinecolor = color; }
    const QColor &intelliboxbackcolor() const { return m_intelliboxbackcolor; }
    void setIntelliboxbackcolor(const QColor &color) { m_intelliboxbackcolor = color; }
    const QColor &intelliboxtextcolor() const { return m_intelliboxtextcolor; }
    void setIntelliboxtextcolor(const QColor &color) { m_intelliboxtextcolor = color; }
    const QColor &intelliboxbordercolor() const { return m_intelliboxbordercolor; }
    void setIntelliboxbordercolor(const QColor &color) { m_intelliboxbordercolor = color; }
    const QColor &intelliboxselectionbackcolor() const { return m_intelliboxselectionbackcolor; }
    void setIntelliboxselectionbackcolor(const QColor &color) { m_intelliboxselectionbackcolor = color; }
    const QColor &intelliboxselectionbordercolor() const { return m_intelliboxselectionbordercolor; }
    void setIntelliboxselectionbordercolor(const QColor &color) { m_intelliboxselectionbordercolor = color; }
    const QColor &intelliboxpressbackcolor() const { return m_intelliboxpressbackcolor; }
    void setIntelliboxpressbackcolor(const QColor &color) { m_intelliboxpressbackcolor = color; }
    const QColor &intelliboxpressbordercolor() const { return m_intelliboxpressbordercolor; }
    void setIntelliboxpressbordercolor(const QColor &color) { m_intelliboxpressbordercolor = color; }
    const QFont &editorfont() const { return m_editorfont; }
    // Replaces the font as a whole, including the typewriter style hint that the constructor gave
    // the default one.
    void setEditorfont(const QFont &font) { m_editorfont = font; }
    const QFont &intelliboxfont() const { return m_intelliboxfont; }
    void setIntelliboxfont(const QFont &font) { m_intelliboxfont = font; }
    const QMargins &editorborder() const { return m_editorborder; }
    // QMargins order is left, top, right, bottom.
    void setEditorborder(const QMargins &margins) { m_editorborder = margins; }
    const QMargins &intelliboxborder() const { return m_intelliboxborder; }
    void setIntelliboxborder(const QMargins &margins) { m_intelliboxborder = margins; }
    // Both numbers are 16 by default and (-1, -1) after a malformed element in a design file, so
    // code that adds them to a width has to expect negatives.
    const QPair<int, int> &linecolumnpadding() const { return m_linecolumnpadding; }
    void setLinecolumnpadding(const QPair<int, int> &padding) { m_linecolumnpadding = padding; }
    // Has no setter: the value is the default 200 by 200 or comes from the design file, where a
    // malformed element yields QSize(-1, -1), which Qt reports as not valid.
    const QSize &popupsize() const { return m_popupsize; }
    bool haslinecolumn() const { return m_haslinecolumn; }
    void setHaslinecolumn(bool on) { m_haslinecolumn = on; }
    bool showfocusrect() const { return m_showfocusrect; }
    void setShowfocusrect(bool on) { m_showfocusrect = on; }
    bool firstlineone() const { return m_firstlineone; }
    void setFirstlineone(bool on) { m_firstlineone = on; }

private:
    // Private because it relies on the defaults being in place; the path constructor calls it
    // after delegating.
    void load(const QString &path);

    // A new colour needs a default in the constructor, a branch in load and an accessor pair here.
    // Without the default it would be an invalid QColor.
    QColor m_editorbackcolor;
    QColor m_editortextcolor;
    QColor m_editorbordercolor;
    QColor m_linecolumnbackcolor;
    QColor m_linecolumntextcolor;
    QColor m_linecolumnseparatorcolor;
    QColor m_activelinecolor;
    QColor m_intelliboxbackcolor;
    QColor m_intelliboxtextcolor;
    QColor m_intelliboxbordercolor;
    QColor m_intelliboxselectionbackcolor;
    QColor m_intelliboxselectionbordercolor;
    QColor m_intelliboxpressbackcolor;
    QColor m_intelliboxpressbordercolor;
    QFont m_editorfont;
    QFont m_intelliboxfont;
    QMargins m_editorborder;
    QMargins m_intelliboxborder;
    QPair<int, int> m_linecolumnpadding;
    QSize m_popupsize;
    // The flags have no initialiser here, so a further constructor must set them or delegate to
    // the default one; otherwise their values would be indeterminate.
    bool m_haslinecolumn;
    bool m_showfocusrect;
    bool m_firstlineone;
};

} // namespace gvce
