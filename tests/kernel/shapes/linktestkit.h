#pragma once

#include "kernel/geometry/yplxpolygon.h"
#include "kernel/items/gvvisualproxy.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvpobjlist.h"
#include "kernel/shapes/gvlinkshape.h"
#include "kernel/shapes/gvportshape.h"
#include "kernel/shapes/gvrectshape.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <initializer_list>

// Helpers shared by the connector tests.

inline CGVLinkShape* makeLink(unsigned short identifier = 20, CGVPage* page = nullptr)
{
    return static_cast<CGVLinkShape*>(PVDraw()->MakeNewObject(100, identifier, page, nullptr));
}

inline YPLXPolygon trackOf(std::initializer_list<GVPPoint> points)
{
    YPLXPolygon t(16, 16);
    for (const GVPPoint& p : points)
        t.Insert(t.GetPointCount(), p, XPOLY_NORMAL);
    return t;
}

inline QString trackText(const YPLXPolygon& t)
{
    QStringList parts;
    for (quint16 i = 0; i < t.GetPointCount(); ++i)
        parts << QStringLiteral("%1,%2").arg(t[i].x).arg(t[i].y);
    return parts.join(QLatin1Char(' '));
}

inline QString flagText(const YPLXPolygon& t)
{
    QString s;
    for (quint16 i = 0; i < t.GetPointCount(); ++i)
        s += QString::number(int(t.GetFlags(i)));
    return s;
}

// A page inserted into a model of its own.
struct LinkPage
{
    LinkPage()
    {
        page = model.AllocPage(0);
        model.InsertPage(page);
    }
    CGVDataModel model;
    CGVPage* page = nullptr;
};

// The record of a shape list (a page's shapes), as the page file keeps it.
inline QByteArray listBytes(const GVPObjList& list)
{
    QByteArray bytes;
    QDataStream s(&bytes, QIODevice::WriteOnly);
    list.Save(s);
    return bytes;
}

// A rectangle inserted into the page.
inline CGVRectShape* addRect(CGVPage* page, const GVPRect& r)
{
    auto* rect = new CGVRectShape(r);
    rect->SetPage(page);
    page->InsertObject(rect);
    return rect;
}

// A connector from a to b inserted into the page and routed.
inline CGVLinkShape* addLink(CGVPage* page, CGVDrawShape* a, CGVDrawShape* b, unsigned short identifier = 20)
{
    CGVLinkShape* link = makeLink(identifier, page);
    page->InsertObject(link);
    link->ConnectToNode(1, a);
    link->ConnectToNode(0, b);
    return link;
}

// Runs a Python helper of the fixtures folder with stdin and arguments;
// its output lines.
inline QStringList runPython(const QString& script, const QStringList& args, const QByteArray& input = QByteArray())
{
    QProcess p;
    p.start(QStringLiteral("/usr/bin/python3"),
            QStringList{ QStringLiteral(GV_TEST_DATA_DIR "/fixtures/") + script } + args);
    p.waitForStarted(10000);
    if (!input.isEmpty())
        p.write(input);
    p.closeWriteChannel();
    if (!p.waitForFinished(20000) || p.exitCode() != 0)
        qWarning("%s: %s", qPrintable(script), p.readAllStandardError().constData());
    return QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
