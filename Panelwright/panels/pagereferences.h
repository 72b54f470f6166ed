#pragma once

#include "kernel/model/gvtextsearch.h"

#include <QtCore/QList>
#include <QtCore/QString>

class CGVDataModel;

// What the shapes of a project's page files refer to by name: the pages
// their release actions open and the tags they are bound to. The page
// files are read as the runtime reads them.
struct PageReference
{
    QString page;   // the page file holding the shape, "Main.pvg"
    QString shape;  // the shape's name
    QString target; // the page it opens or the tag it is bound to
};

namespace PageReferences {

// The page files of the folder, by name.
QStringList PageFiles(const QString &folder);
// The shapes of the folder's page files that open a page when released
// (open pages and dialog page actions), one entry per page opened; a file
// that cannot be read is left out.
QList<PageReference> PageLinks(const QString &folder);
// The shapes of the folder's page files bound to a tag (their third key).
QList<PageReference> TagBindings(const QString &folder);
// One "page: shape" per entry, in the order given.
QString Describe(const QList<PageReference> &references);

// The tag's name as a word of an expression or script, in the search's
// pattern form: not part of a longer name or a member, nor a page file's
// name.
QString TagPattern(const QString &tag);

// While it lives it takes the place of the designer's search host and
// gathers what the page walks and the project's search report, each as a
// "source: detail" entry; case is ignored, as the runtime ignores it in
// names.
class ReferenceCollector : public GVTextSearchHost
{
public:
    ReferenceCollector();
    ~ReferenceCollector() override;
    void AddIssue(const QString &source, const QString &text, int type, int kind, const QString &detail) override;
    const QList<PageReference> &Found() const { return m_found; }

private:
    QList<PageReference> m_found;
    GVTextSearchHost *m_pPrevious;
};

// Every reference the model's pages make to the tag by its name (bindings,
// value and state expressions, scripts, page scripts and conditions) now
// names the tag by its new name; the number of texts changed.
int CarryTagRename(CGVDataModel &model, const QString &from, const QString &to);
// The shapes and page texts of the model that CarryTagRename would change,
// as "shape" entries of the page file named.
QList<PageReference> TagReferences(CGVDataModel &model, const QString &pageFile, const QString &tag);

} // namespace PageReferences
