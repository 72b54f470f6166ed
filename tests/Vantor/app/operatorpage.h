#pragma once

#include "demodevice.h"
#include "demoruntime.h"

#include "Vantor/core/realtimedb.h"
#include "kernel/items/gvpropids.h"
#include "kernel/items/gvuserproperties.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/shapes/gvrectshape.h"
#include "shapes/hmi/gvpmovepathshape.h"

#include <cstddef>
#include <functional>
#include <memory>

// What the runtime operator tests share: the demo's project with tags of
// their own bound to a pymodbus slave that logs every write, their own
// runtime pages, and the write log read up to a marker.
namespace OperatorPage {

inline void setProp(CGVDrawShape *shape, int id, const FANY &value)
{
    if (!shape->PutPropValue(id, value))
        shape->AddNewPropertyPtr(new CGVUserProperties(quint16(id), value));
}

inline FANY text(const QString &s)
{
    FANY v;
    v.nKind = 1;
    v.strVal = s;
    return v;
}

inline FANY flag(bool on)
{
    FANY v;
    v.nKind = 0;
    v.bVal = on ? 1 : 0;
    return v;
}

enum ValueKind { Digital = 0, Integer = 2, Float = 3 };

// A tag of the test's, on its register of the slave ("AO" a holding
// register, "DO" a coil) of that type ("Word16", "Bit1", "Float", ...), with
// its range and the value the slave starts with.
struct Bound {
    const char *name;
    int id;
    const char *area;
    int address;
    const char *type;
    int kind;
    double min;
    double max;
    int preset;
};

// The tag of that name among the test's; null when there is none.
template <std::size_t N>
const Bound *find(const Bound (&tags)[N], const QString &name)
{
    for (const Bound &b : tags)
        if (name == QLatin1String(b.name))
            return &b;
    return nullptr;
}

// The slave's arguments that preset each tag's register.
template <std::size_t N>
QStringList presets(const Bound (&tags)[N])
{
    QStringList args;
    for (const Bound &b : tags)
        args << QStringLiteral("--%1=%2=%3")
                    .arg(QLatin1String(b.area) == QLatin1String("DO") ? "co" : "hr")
                    .arg(b.address)
                    .arg(b.preset);
    return args;
}

// The project's demo device pointed at the slave on the loopback port;
// false when the project has no such device.
inline bool pointDevice(CWorkSpaceObj &project, int port)
{
    auto *net = dynamic_cast<NetDevice *>(project.Devices().getDeviceInfoObjectByName(QStringLiteral("MODBUSTCP_1")));
    if (!net)
        return false;
    net->m_nPort = port;
    net->m_strPortSettings = QStringLiteral("127.0.0.1|%1|0|1000").arg(port);
    return true;
}

// A real-time tag read and written through the demo device's register of
// that area ("AO", "DO"), address and type ("Word16", "Float", ...).
inline CGVParamObj *boundTag(const char *name, int id, int kind, const QString &signalClass, double min, double max,
                             const char *area, int address, const char *type)
{
    auto *tag = new CGVParamObj;
    tag->m_nID = id;
    tag->m_strIDText = QString::number(id);
    tag->m_strTagName = tag->m_strName = QLatin1String(name);
    tag->m_nKind = CGVParamObj::KindRealTime;
    tag->m_Value.nKind = kind;
    tag->m_strSignalClass = signalClass;
    tag->m_dMinValue = min;
    tag->m_dMaxValue = max;
    tag->m_strIOConnect = QStringLiteral("0,0,0,MODBUSTCP_1,读写,1,9999,%1,0,%2,0,%3,1,0,0")
                              .arg(QLatin1String(area))
                              .arg(address)
                              .arg(QLatin1String(type));
    return tag;
}

// The tag read and written through its register.
inline CGVParamObj *boundTag(const Bound &b)
{
    return boundTag(b.name, b.id, b.kind, b.kind == Digital ? QStringLiteral("Digital") : QStringLiteral("Analog"), b.min,
                    b.max, b.area, b.address, b.type);
}

// The demo with its pages written under folder and opened into project,
// its device pointed at the slave on the loopback port; false when a step
// failed.
inline bool openDemo(CWorkSpaceObj &project, const QString &folder, int port)
{
    return WriteDemoProject(folder, true) && WriteDemoPages(folder)
        && project.OpenDocument(folder + QStringLiteral("/demo.dcp")) && pointDevice(project, port);
}

// An empty 800 by 600 page of that name in the model.
inline CGVPage *newPage(CGVDataModel &model, const QString &name)
{
    CGVPage *page = model.AllocPage(0);
    page->SetSize(GVPSize(800, 600));
    page->SetBorder(20, 20, 20, 20);
    page->SetName(name);
    model.InsertPage(page);
    return page;
}

// The shape on the page, showing and setting the tag of its key from min
// to max.
template <class Shape>
Shape *insertBound(CGVPage *page, Shape *shape, const QString &key, double min, double max)
{
    shape->SetMinValue(min);
    shape->SetMaxValue(max);
    shape->SetKeyId1(key);
    shape->SetKeyId3(key);
    page->InsertObject(shape);
    return shape;
}

// The move path "Track" from one point to the other, 0 to 100, and its
// cart; the cart, for its colour.
inline CGVRectShape *insertTrack(CGVPage *page, const GVPPoint &from, const GVPPoint &to)
{
    auto *path = new CGVPMovePathShape;
    GVPPoint ends[] = {from, to};
    YPLXPolyPolygon outline;
    outline.Insert(YPLXPolygon(ends, nullptr, 2, 0));
    path->NbcSetPathPoly(outline);
    path->SetLinkPathShape(QStringLiteral("Cart"));
    insertBound(page, path, QStringLiteral("Track"), 0, 100);
    auto *cart = new CGVRectShape;
    cart->NbcSetSnapRect(GVPRect(from.x - 10, from.y - 10, from.x + 10, from.y + 10));
    cart->SetKeyId1(QStringLiteral("Cart"));
    setProp(cart, P_ID_LINK_MOVE_PATH_SHAPE, text(QStringLiteral("Track")));
    page->InsertObject(cart);
    return cart;
}

// The page of the project's file id.pvg, opened if it is not yet, shown in
// front and active; null when it does not open.
inline GraphPage *shownPage(const QString &id)
{
    GraphPageManager *pages = GraphPageManager::getInstance();
    GraphPage *page = pages->getGraphPageById(id);
    if (!page) {
        theApp()->openGraphPage(id + QStringLiteral(".pvg"));
        page = pages->getGraphPageById(id);
    }
    if (!page)
        return nullptr;
    page->show();
    page->raise();
    QApplication::setActiveWindow(page);
    return page;
}

// The writes to the slave since the last call, seen counting the lines
// read so far: the marker tag (id markId, on holding register 99) is
// written last, and arrives after every write queued before it. When it
// does not come within 10 s, one line saying so and what the slave logged.
inline QStringList writesSinceLast(const DemoDevice::WriteLogSlave &slave, int markId, int &mark, int &seen)
{
    ++mark;
    RealTimeDB::SetData(QString::number(markId), QVariant(double(mark)));
    const QString marker = QStringLiteral("hr 99 %1").arg(mark);
    QStringList lines;
    if (!QTest::qWaitFor([&] { return (lines = slave.writes()).contains(marker); }, 10000))
        return {QStringLiteral("no marker \"%1\"; the slave logged: %2")
                    .arg(marker, lines.mid(seen).join(QLatin1String(", ")))};
    const int at = lines.indexOf(marker);
    const QStringList writes = lines.mid(seen, at - seen);
    seen = at + 1;
    return writes;
}

// The engine stopped, unloaded and gone, when there is one.
inline void stopEngine(LindrelTime *&engine)
{
    if (!engine)
        return;
    engine->Stop();
    engine->Unload();
    delete engine;
    engine = nullptr;
}

// The operator taps the page at p, which opens the number dialog, types
// into it (over the value it opens at, which is marked) and presses Enter;
// false when no dialog opened. What the dialog showed as it opened goes to
// shown.
inline bool enterNumber(QWidget *page, const QPoint &p, const QString &typed, QString *shown = nullptr)
{
    bool opened = false;
    QTimer::singleShot(0, page, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        auto *edit = dialog ? dialog->findChild<QLineEdit *>(QStringLiteral("editValue")) : nullptr;
        if (!edit) {
            if (dialog)
                dialog->reject();
            return;
        }
        opened = true;
        if (shown)
            *shown = edit->text();
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Enter);
        // A dialog Enter did not close is closed, so that the test goes on.
        if (dialog->isVisible())
            dialog->reject();
    });
    DemoRuntime::Tap(page, p);
    return opened;
}

// What a test of the runtime against the write-log slave keeps: its folder,
// the slave logging into it and its port, the engine and the runtime, the
// messages the runtime told and how far the write log has been read.
class WriteLogRig
{
protected:
    // The writes the slave logged since the last call: the marker tag
    // (m_markId), written last, arrives after every write queued before it.
    QStringList writesSinceLast() { return OperatorPage::writesSinceLast(m_slave, m_markId, m_mark, m_seen); }

    // The page shown for a case, each register put back by reset, the
    // writes so far and the messages forgotten; null where there is no page
    // or a register did not come back (the case has failed then).
    GraphPage *startCase(GraphPage *page, const QStringList &registers,
                         const std::function<void(const QString &)> &reset)
    {
        if (!page) {
            QTest::qFail("the runtime shows no page", __FILE__, __LINE__);
            return nullptr;
        }
        for (const QString &name : registers) {
            reset(name);
            if (QTest::currentTestFailed())
                return nullptr;
        }
        writesSinceLast();
        m_messages.clear();
        return page;
    }

    // The engine stopped and gone, then the runtime and the slave.
    void tearDown()
    {
        stopEngine(m_engine);
        m_runtime.reset();
        m_slave.stop();
    }

    QTemporaryDir m_dir;
    DemoDevice::WriteLogSlave m_slave{m_dir.filePath(QStringLiteral("writes.log"))};
    int m_port = 0;
    int m_seen = 0;
    int m_mark = 0;
    int m_markId = 0;
    LindrelTime *m_engine = nullptr;
    QStringList m_messages;
    std::unique_ptr<DemoRuntime> m_runtime;
};

} // namespace OperatorPage
