/*
 * Finds which shapes refer to pages and tags, in two ways. PageLinks and TagBindings open the page
 * files of a folder in temporary models and read properties shape by shape through VisitFolder and
 * VisitList. CarryTagRename and TagReferences run the text search of a model the caller already
 * has, while a ReferenceCollector installed as the current search host gathers the hits. Both ways
 * record PageReference values, which Describe can turn into lines.
 */
#include "Panelwright/panels/pagereferences.h"

#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvpage.h"
#include "kernel/model/gvtextsearch.h"
#include "kernel/shape/gvdrawshape.h"

#include <QtCore/QDir>
#include <QtCore/QRegularExpression>
#include <QtCore/QStringList>

#include <functional>

namespace {

using ShapeVisit = std::function<void(const QString &page, CGVDrawShape *shape)>;

void VisitList(const QString &page, GVPObjList *list, const ShapeVisit &visit)
{
    if (!list)
        return;
    for (unsigned long i = 0, n = list->count(); i < n; ++i) {
        CGVDrawShape *shape = list->GetObj(i);
        if (!shape)
            continue;
        visit(page, shape);
        // Group members act on their own.
        VisitList(page, shape->GetSubList(), visit);
    }
}

// The shapes belong to a model that lives for one file, so visit must copy what it needs and keep
// no shape pointer. A file that does not open is skipped without a report.
void VisitFolder(const QString &folder, const ShapeVisit &visit)
{
    for (const QString &name : PageReferences::PageFiles(folder)) {
        CGVDataModel model;
        if (!model.OpenDocument(QDir(folder).filePath(name)))
            continue;
        for (quint16 i = 0, n = model.GetPageCount(); i < n; ++i) {
            if (CGVPage *page = model.GetPage(i))
                VisitList(name, page, visit);
        }
    }
}

QString ShapeName(const CGVDrawShape *shape)
{
    const QString key = shape->GetKeyId1();
    return key.isEmpty() ? shape->GetName() : key;
}

// The pages a release's action list opens: "12,a.pvg|b.pvg" and the
// dialog page "14,c.pvg", read as the runtime splits them.
QStringList OpenedPages(const QString &actions)
{
    QStringList pages;
    // "12,a.pvg|b.pvg#14,c.pvg" gives a.pvg, b.pvg and c.pvg. Entries without exactly one comma or
    // with another code add nothing, nor do names with another ending.
    for (const QString &entry : actions.split(QLatin1Char('#'), QString::SkipEmptyParts)) {
        const QStringList parts = entry.split(QLatin1Char(','));
        if (parts.size() != 2)
            continue;
        bool ok = false;
        const int code = parts.at(0).left(2).toInt(&ok);
        if (!ok || (code != 12 && code != 14))
            continue;
        for (const QString &name : parts.at(1).split(QLatin1Char('|'), QString::SkipEmptyParts)) {
            if (name.endsWith(QLatin1String(".pvg"), Qt::CaseInsensitive))
                pages << name;
        }
    }
    return pages;
}

// Scripts, bindings, value expressions and the four state conditions; not
// the shapes' names or captions, which are the engineer's words.
const QList<int> kTagScope = {0, 0, 1, 1, 1, 1, 1, 1, 1};

} // namespace

namespace PageReferences {

QString TagPattern(const QString &tag)
{
    // For the tag Pump this finds "Pump + 1" and "Pump.Value" but not "MyPump", "Pump2", "A.Pump",
    // "$Pump" or the file name "Pump.pvg". Escaping makes a dot in the tag match only a dot.
    return QStringLiteral("(?<![\\w.$])") + QRegularExpression::escape(tag) + QStringLiteral("(?![\\w]|\\.pvg)");
}

ReferenceCollector::ReferenceCollector()
    : m_pPrevious(GVTextSearchHost::Current())
{
    SetIgnoreCase(true);
    // The destructor puts the previous host back, so collectors must end in the reverse order of
    // their creation, as locals do.
    GVTextSearchHost::SetCurrent(this);
}

ReferenceCollector::~ReferenceCollector()
{
    GVTextSearchHost::SetCurrent(m_pPrevious);
}

void ReferenceCollector::AddIssue(const QString &source, const QString &, int, int, const QString &detail)
{
    m_found.append(PageReference{source, detail, QString()});
}

QStringList PageFiles(const QString &folder)
{
    // File names without the folder, sorted by name; subfolders are not searched.
    return QDir(folder).entryList({QStringLiteral("*.pvg")}, QDir::Files, QDir::Name);
}

QList<PageReference> PageLinks(const QString &folder)
{
    QList<PageReference> links;
    VisitFolder(folder, [&](const QString &page, CGVDrawShape *shape) {
        QString actions;
        shape->GetPropStringValue(actions, P_SHAPE_ONUP_EXP);
        for (const QString &opened : OpenedPages(actions))
            links.append(PageReference{page, ShapeName(shape), opened});
    });
    return links;
}

QList<PageReference> TagBindings(const QString &folder)
{
    QList<PageReference> bindings;
    VisitFolder(folder, [&](const QString &page, CGVDrawShape *shape) {
        const QString tag = shape->GetKeyId3().trimmed();
        if (!tag.isEmpty())
            bindings.append(PageReference{page, ShapeName(shape), tag});
    });
    return bindings;
}

QString Describe(const QList<PageReference> &references)
{
    QStringList lines;
    for (const PageReference &r : references) {
        const QString line = r.shape.isEmpty() ? r.page : r.page + QStringLiteral(": ") + r.shape;
        // Several references from one shape give one line, such as "a.pvg: Pump1".
        if (!lines.contains(line))
            lines << line;
    }
    return lines.join(QLatin1Char('\n'));
}

int CarryTagRename(CGVDataModel &model, const QString &from, const QString &to)
{
    // An empty tag would leave a pattern of lookarounds alone, which can match between characters,
    // so it is turned away before the search.
    if (from.isEmpty() || from == to)
        return 0;
    // Must exist before the search starts, since the hits go to the current host.
    ReferenceCollector collect;
    model.ReplaceInPages(TagPattern(from), to, kTagScope, QString());
    return collect.Found().size();
}

QList<PageReference> TagReferences(CGVDataModel &model, const QString &pageFile, const QString &tag)
{
    if (tag.isEmpty())
        return {};
    ReferenceCollector collect;
    model.FindInPages(TagPattern(tag), kTagScope, pageFile);
    return collect.Found();
}

} // namespace PageReferences
