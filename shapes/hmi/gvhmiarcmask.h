#pragma once

#include <QtCore/QRectF>
#include <QtCore/QtGlobal>
#include <QtGui/QColor>
#include <QtGui/QPen>

#include <memory>

class QPainter;

// What a widget keeps of the arcs and pies it draws for its value: the
// pixels each set of them sets (see GVKeptPixels), under a key of everything
// that draws them. A widget keeps a set the second time it draws it, and its
// last few sets; a set kept by one widget also serves another drawing the
// same parts where the device boxes of both lie within the same powers of
// two along each axis.
//
// An arc one end of which stays while the other moves with the value is
// drawn in pieces where no set stands for it: Qt builds an arc of
// quarter-circle curves cut at whole quarters of the circle, and, without
// antialiasing, each pixel of it is set by the quarter it lies in alone.
// The quarters the moving end has left are laid down as the pixels they
// set; only the quarter holding the moving end is drawn. A pie is cut the
// same way.
class GVHmiArcMask
{
public:
    // Which end of an arc stays while the value moves the other.
    enum class Held
    {
        None,
        Start,
        End,
    };

    // p->drawArc(box, start, span) in `pen`, or with `pie`
    // p->drawPie(box, start, span) in `fill` without outline.
    struct Part
    {
        QRectF box;
        int start = 0;
        int span = 0;
        QPen pen;
        QColor fill;
        bool pie = false;
        Held held = Held::None;

        static Part Arc(const QRectF& box, int start, int span, const QPen& pen, Held held = Held::None);
        static Part Pie(const QRectF& box, int start, int span, const QColor& fill, Held held = Held::None);
    };

    GVHmiArcMask();
    ~GVHmiArcMask();
    // A copy keeps nothing: it draws its own the first time.
    GVHmiArcMask(const GVHmiArcMask&);
    GVHmiArcMask& operator=(const GVHmiArcMask&);

    // Draws the parts one after the other, or lays down what they set;
    // leaves the painter as it found it.
    void Draw(QPainter* p, const Part* parts, int count) const;
    void Clear();

    // Whether sets made by one widget serve others (tests and benchmarks
    // compare both), and how often they did on this thread.
    static void SetShared(bool on);
    static bool IsShared();
    struct Counts
    {
        qint64 laid = 0; // sets laid down from a widget's own
        qint64 shared = 0; // sets laid down from another widget's
        qint64 made = 0; // sets drawn and kept
        qint64 drawn = 0; // sets drawn as always
        qint64 pieces = 0; // arcs drawn in pieces
    };
    static Counts Tally();
    static void ResetTally();

private:
    struct Kept;
    mutable std::unique_ptr<Kept> m_kept;
};
