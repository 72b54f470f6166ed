// Designer find and replace over a page's texts, and the walk over the pages
// of a document that calls it.
#include "kernel/model/gvpage.h"

#include "kernel/items/conditionobj.h"
#include "kernel/items/gvpropids.h"
#include "kernel/model/gvdatamodel.h"
#include "kernel/model/gvtextsearch.h"
#include "kernel/shape/gvdrawshape.h"
#include "kernel/shapes/gvgroupshape.h"

#include <QtCore/QRegularExpression>

// ---- matching ----

namespace {

GVTextSearchHost* g_pSearchHost = nullptr;

QRegularExpression MakeExpression(const QString& pattern, bool ignoreCase)
{
    return QRegularExpression(pattern, ignoreCase ? QRegularExpression::CaseInsensitiveOption
                                                  : QRegularExpression::NoPatternOption);
}

} // namespace

GVTextSearchHost::~GVTextSearchHost()
{
    if (g_pSearchHost == this)
        g_pSearchHost = nullptr;
}

bool GVTextSearchHost::Matches(const QString& text, const QString& pattern, bool ignoreCase)
{
    if (text.isEmpty() || pattern.isEmpty())
        return false;
    const QRegularExpression re = MakeExpression(pattern, ignoreCase);
    return re.isValid() && re.match(text).hasMatch();
}

QString GVTextSearchHost::Replace(const QString& text, const QString& pattern, const QString& replacement,
                                  bool ignoreCase)
{
    const QRegularExpression re = MakeExpression(pattern, ignoreCase);
    if (pattern.isEmpty() || !re.isValid())
        return text;
    QString out = text;
    return out.replace(re, replacement);
}

GVTextSearchHost* GVTextSearchHost::Current() { return g_pSearchHost; }

void GVTextSearchHost::SetCurrent(GVTextSearchHost* host) { g_pSearchHost = host; }

// ---- the page walk ----

namespace {

enum IssueKind { KindShape = 4, KindScript = 5, KindCondition = 6, KindReplaced = 7 };

const int g_aPropScripts[] = { P_SHAPE_LEFT_MENU, P_SHAPE_RIGHT_MENU, P_SHAPE_ONDOWN_EXP, P_SHAPE_ONWHILE_EXP,
                               P_SHAPE_ONUP_EXP,  P_SHAPE_DCLICK_EXP, P_SHAPE_ONRIGHTUP_EXP, P_SHAPE_DATA_EXP };

const int g_aKindProps[] = { 0, 0, 0, P_ID_ID3, 0, P_ID_VISIBLE_CONDITION, P_ID_DISABLE_CONDITION,
                             P_ID_BLINK_CONDITION, P_SHAPE_ROTATE_CONDITION };

// One text of a shape or page: where it lives and how a hit is reported.
struct TextSlot
{
    QString* field = nullptr; // held in a field of its own
    int prop = 0;             // else a text property of the shape
    int issueKind = KindShape;
    bool replaceable = true;
};

class PageTextWalk
{
public:
    PageTextWalk(CGVPage* page, GVTextSearchHost* host, const QString& pattern, const QString& source,
                 const QString* replacement)
        : m_pPage(page), m_pHost(host), m_strPattern(pattern), m_strSource(source),
          m_pReplacement(replacement)
    {
    }

    void Run(const QList<int>& scope)
    {
        // A scope of fewer than the nine entries selects nothing.
        if (scope.size() < 9)
            return;
        for (int kind = 0; kind < 9; ++kind) {
            if (scope.at(kind) != 1)
                continue;
            if (kind == 2)
                PageTexts();
            for (unsigned long i = 0, n = m_pPage->count(); i < n; ++i) {
                CGVDrawShape* shape = m_pPage->GetObj(i);
                if (!shape)
                    continue;
                if (IsGroup(shape))
                    Group(shape, shape->GetKeyId1(), kind);
                else
                    Shape(shape, shape->GetKeyId1(), kind, false);
            }
        }
    }

private:
    static bool IsGroup(const CGVDrawShape* shape) { return shape->IsA(&CGVGroupShape::CreateType); }

    void Group(CGVDrawShape* group, const QString& detail, int kind)
    {
        GVPObjList* sub = group->GetSubList();
        if (!sub)
            return;
        for (unsigned long i = 0, n = sub->count(); i < n; ++i) {
            CGVDrawShape* child = sub->GetObj(i);
            if (!child)
                continue;
            if (IsGroup(child))
                Group(child, detail, kind);
            else
                Shape(child, detail, kind, true);
        }
    }

    // The page's four scripts, then each condition's texts.
    void PageTexts()
    {
        QString* scripts[] = { &m_pPage->m_strOpenScript, &m_pPage->m_strTimer1Script,
                               &m_pPage->m_strTimer2Script, &m_pPage->m_strCloseScript };
        for (QString* s : scripts)
            Text(*s, QString(), KindScript, true);
        for (CConditionObj* c : m_pPage->GetConditions()) {
            if (!c)
                continue;
            // The second action text is what the runtime runs when the
            // condition holds: a renamed tag must not stay standing in it.
            Text(c->m_strExpression, QString(), KindCondition, true);
            Text(c->m_strResult, QString(), KindCondition, true);
            Text(c->m_strAction, QString(), KindCondition, true);
        }
    }

    void Shape(CGVDrawShape* shape, const QString& groupKey, int kind, bool inGroup)
    {
        const QString detail = inGroup ? groupKey : shape->GetKeyId1();
        switch (kind) {
        case 0: FirstKey(shape, detail, inGroup); break;
        case 1: {
            Text(shape->m_strCaption, detail, KindShape, true);
            QString state;
            shape->GetPropStringValue(state, P_ID_STATE_STRING);
            if (!m_pReplacement && m_pHost->FindText(state, m_strPattern))
                m_pHost->AddIssue(m_strSource, state, 0, KindShape, detail);
            break;
        }
        case 2: Scripts(shape, detail, inGroup); break;
        case 4: Text(shape->m_strValueCondition, detail, KindShape, true); break;
        default: Prop(shape, g_aKindProps[kind], detail, KindShape); break;
        }
    }

    void Scripts(CGVDrawShape* shape, const QString& detail, bool inGroup)
    {
        QString* events[] = { &shape->m_strLDownScript, &shape->m_strLUpScript,      &shape->m_strDblClickScript,
                              &shape->m_strRUpScript,   &shape->m_strEnterScript,    &shape->m_strLeaveScript,
                              &shape->m_strDataChangeScript };
        auto props = [&] {
            for (int id : g_aPropScripts)
                Prop(shape, id, detail, KindScript);
        };
        if (m_pReplacement) {
            props();
            for (QString* s : events)
                Text(*s, detail, KindShape, true);
        } else if (inGroup) {
            for (QString* s : events)
                Text(*s, detail, KindShape, true);
            props();
        } else {
            Text(*events[0], detail, KindShape, true);
            Text(*events[1], detail, KindShape, true);
            props();
            for (int i = 2; i < 7; ++i)
                Text(*events[i], detail, KindShape, true);
        }
    }

    // A text held in place: reported when found, rewritten when replacing.
    void Text(QString& text, const QString& detail, int issueKind, bool replaceable)
    {
        if (!m_pHost->FindText(text, m_strPattern))
            return;
        if (!m_pReplacement) {
            m_pHost->AddIssue(m_strSource, text, 0, issueKind, detail);
            return;
        }
        if (!replaceable)
            return;
        const QString old = text;
        text = m_pHost->ReplaceText(old, m_strPattern, *m_pReplacement);
        m_pHost->AddIssue(m_strSource, old, 0, KindReplaced, detail);
    }

    void Prop(CGVDrawShape* shape, int id, const QString& detail, int issueKind)
    {
        QString text;
        shape->GetPropStringValue(text, id);
        if (!m_pHost->FindText(text, m_strPattern))
            return;
        if (!m_pReplacement) {
            m_pHost->AddIssue(m_strSource, text, 0, issueKind, detail);
            return;
        }
        shape->PutPropStringValue(id, m_pHost->ReplaceText(text, m_strPattern, *m_pReplacement));
        m_pHost->AddIssue(m_strSource, text, 0, KindReplaced, detail);
    }

    // The first key is replaced whole. Keys name shapes to scripts, so a key
    // another shape of the page carries already gives way to a unique one.
    void FirstKey(CGVDrawShape* shape, const QString& detail, bool inGroup)
    {
        const QString old = shape->GetKeyId1();
        if (!m_pHost->FindText(old, m_strPattern))
            return;
        if (!m_pReplacement) {
            m_pHost->AddIssue(m_strSource, old, 0, KindShape, detail);
            return;
        }
        QString key = *m_pReplacement;
        if (KeyTaken(key, shape)) {
            const QString unique = m_pPage->GetUniqueName(shape);
            key = unique;
            for (int n = 2; KeyTaken(key, shape); ++n)
                key = QStringLiteral("%1_%2").arg(unique).arg(n);
        }
        shape->SetKeyId1(key);
        // The line names the key given; inside a group, after the group's.
        m_pHost->AddIssue(m_strSource, old, 0, KindReplaced,
                          inGroup ? QStringLiteral("%1: %2").arg(detail, key) : key);
    }

    bool KeyTaken(const QString& key, const CGVDrawShape* self) const
    {
        if (key.isEmpty())
            return false;
        QList<CGVDrawShape*> all;
        m_pPage->GetAllShapeList(all);
        for (const CGVDrawShape* s : qAsConst(all))
            if (s && s != self && s->GetKeyId1() == key)
                return true;
        return false;
    }

    CGVPage* m_pPage;
    GVTextSearchHost* m_pHost;
    const QString m_strPattern;
    const QString m_strSource;
    const QString* m_pReplacement;
};

} // namespace

void CGVPage::FindText(const QString& pattern, const QList<int>& scope, const QString& source)
{
    if (GVTextSearchHost* host = GVTextSearchHost::Current())
        PageTextWalk(this, host, pattern, source, nullptr).Run(scope);
}

void CGVPage::ReplaceText(const QString& pattern, const QString& replacement, const QList<int>& scope,
                          const QString& source)
{
    if (GVTextSearchHost* host = GVTextSearchHost::Current())
        PageTextWalk(this, host, pattern, source, &replacement).Run(scope);
}

// ---- across the pages of a document ----

void CGVDataModel::FindInPages(const QString& pattern, const QList<int>& scope, const QString& source)
{
    for (quint16 i = 0, n = GetPageCount(); i < n; ++i)
        if (CGVPage* page = GetPage(i))
            page->FindText(pattern, scope, source);
}

void CGVDataModel::ReplaceInPages(const QString& pattern, const QString& replacement, const QList<int>& scope,
                                  const QString& source)
{
    for (quint16 i = 0, n = GetPageCount(); i < n; ++i)
        if (CGVPage* page = GetPage(i))
            page->ReplaceText(pattern, replacement, scope, source);
}
