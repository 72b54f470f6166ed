// The members only the designer uses; the runtime never switches the
// designer forms on.
#include "Vantor/core/gvparamobj.h"
#include "Vantor/core/workspaceobj.h"
#include "kernel/items/conditionobj.h"
#include "kernel/model/gvtextsearch.h"

namespace
{
// One flag for the whole process, not one per project object: switching it changes how every
// project behaves from then on.
bool g_bDesignerForms = false;
}

void CWorkSpaceObj::SetDesignerForms(bool on) { g_bDesignerForms = on; }

bool CWorkSpaceObj::DesignerForms() { return g_bDesignerForms; }

// Compares names exactly, case and blanks included, and walks the tag list instead of the folded
// name index, so with a tag named "Pump" the word "pump" gives 0.
int CWorkSpaceObj::IsVarHostTag(const QString &word) const
{
    for (const CGVParamObj *tag : m_lstParams)
        if (tag->m_nKind == CGVParamObj::KindGlobal && tag->m_nNumber58 && tag->m_strName == word)
            return 1;
    return 0;
}

// These values are not all those of the CWorkSpaceSettings initializers: the start page spelling,
// m_clrSecond, m_bFlagG, full screen, stay on top, the collect and refresh intervals (500, not
// 1000) and the server port (2018, not 2016) differ. A default changed in one place does not
// follow in the other. Devices, tags and conditions are not touched.
void CWorkSpaceObj::ResetDefaults()
{
    // In the order of the settings block; the project name and the station
    // address keep their values.
    m_strTextA = QStringLiteral("none");
    m_strStartPages = QStringLiteral("Main.pvg");
    m_bFlagA = false;
    m_strTextB = m_strTextC = m_strTextD = QStringLiteral("");
    m_clrPageBack = QColor(217, 217, 217);
    m_clrSecond = QColor(Qt::white);
    m_strAuthor = QStringLiteral("Your Name");
    m_strTextE = m_strScriptLib = m_strTextF = QStringLiteral("");
    m_strCompany = QStringLiteral("You Company");
    m_nPageWidth = 800;
    m_nPageHeight = 500;
    m_bFlagB = true;
    m_bFlagC = m_bFlagD = m_bFlagE = m_bFlagF = false;
    m_bFlagG = true;
    m_bFlagH = false;
    m_bFlagI = true;
    m_nRunWidth = 800;
    m_nRunHeight = 500;
    m_bFullScreen = false;
    m_bStayOnTop = false;
    m_bFlagJ = m_bFlagK = true;
    m_strStartScript = m_strTimerScript = QStringLiteral("");
    m_nCollectInterval = 500;
    m_strExitScript = QStringLiteral("");
    m_bNoContextMenu = false;
    m_nNumberA = m_nNumberB = 0;
    m_nLoopCount = 50;
    m_nRefreshInterval = 500;
    m_bFlagL = true;
    m_strStartExpression = m_strTimerExpression = m_strExitExpression = QStringLiteral("");
    m_nBlinkInterval = 500;
    m_bSaveAlarms = m_bSaveHistory = true;
    m_nNumberC = 1000;
    m_nNumberD = 200;
    m_bKeepPages = true;
    m_nNumberE = 1;
    m_bFlagM = false;
    m_nNumberF = 0;
    m_strServerAddress = QStringLiteral("127.0.0.1");
    m_nServerPort = 2018;
    m_strBackupAddress = QStringLiteral("127.0.0.1");
    m_nBackupPort = 2019;
    m_nStationRole = 1;

    m_strTextUnsaved = QStringLiteral("none");
    // Clears the explicit mark only; IsModified also compares the stream form with the clean
    // state, which MarkClean sets.
    m_bModified = false;
    m_bParamChanged = true;
    ClearAllUser();
}

namespace
{
// Issue kinds of the project-wide search: scripts, tag names, conditions,
// replacements.
enum { KindScript = 1, KindTag = 2, KindCondition = 3, KindReplaced = 7 };
}

void CWorkSpaceObj::FindInScripts(const QString &pattern)
{
    GVTextSearchHost *host = GVTextSearchHost::Current();
    if (!host)
        return;
    // Pairs each issue label with the member it stands for, so one loop serves the three scripts.
    const std::pair<const char *, const QString *> scripts[] = {
        {"Start Script", &m_strStartScript}, {"timer Script", &m_strTimerScript}, {"exit Script", &m_strExitScript}};
    for (const auto &script : scripts)
        if (!script.second->isEmpty() && host->FindText(*script.second, pattern))
            host->AddIssue(QLatin1String(script.first), *script.second, 0, KindScript, QString());
    // qAsConst keeps the range loop from detaching the implicitly shared list, which would copy it
    // if it were shared.
    for (const CGVParamObj *tag : qAsConst(m_lstParams)) {
        // The search sees the name without its outer blanks, and the issue shows it that way too;
        // a name of blanks only is skipped.
        const QString name = tag->m_strName.trimmed();
        if (!name.isEmpty() && host->FindText(name, pattern))
            host->AddIssue(QStringLiteral("Tag Name"), name, 0, KindTag, QString());
    }
    for (const CConditionObj *condition : qAsConst(m_lstConditions)) {
        if (!condition)
            continue;
        const QString text = condition->m_strResult.trimmed();
        if (!text.isEmpty() && host->FindText(text, pattern))
            host->AddIssue(QStringLiteral("Condition"), text, 0, KindCondition, QString());
    }
}

// Works in three passes, scripts, tags, then conditions, and records in one flag whether anything
// was rewritten. Without a hit neither the name index nor the modified mark is touched.
void CWorkSpaceObj::ReplaceInScripts(const QString &pattern, const QString &replacement)
{
    GVTextSearchHost *host = GVTextSearchHost::Current();
    if (!host)
        return;
    bool changed = false;
    // The pointers are not const here, unlike in FindInScripts, because the new text is written
    // straight into the member.
    const std::pair<const char *, QString *> scripts[] = {
        {"Start Script", &m_strStartScript}, {"timer Script", &m_strTimerScript}, {"exit Script", &m_strExitScript}};
    for (const auto &script : scripts) {
        if (script.second->isEmpty() || !host->FindText(*script.second, pattern))
            continue;
        *script.second = host->ReplaceText(*script.second, pattern, replacement);
        host->AddIssue(QLatin1String(script.first), *script.second, 0, KindReplaced, QString());
        changed = true;
    }
    for (CGVParamObj *tag : qAsConst(m_lstParams)) {
        // The first text decides whether a tag is hit, and its trimmed form is what gets
        // rewritten, so outer blanks are gone after a replacement.
        const QString first = tag->m_strTagName.trimmed();
        if (first.isEmpty() || !host->FindText(first, pattern))
            continue;
        const QString renamed = host->ReplaceText(first, pattern, replacement);
        tag->m_strName = renamed;
        tag->m_strTagName = renamed;
        host->AddIssue(QStringLiteral("Tag Name"), renamed, 0, KindReplaced, QString());
        changed = true;
    }
    // The index is keyed by folded name, so names changed in place leave stale keys until it is
    // made again. A hit in a script alone also gets here, which costs no more than one rebuild.
    if (changed)
        ParamRenamed();
    for (CConditionObj *condition : qAsConst(m_lstConditions)) {
        if (!condition)
            continue;
        const QString text = condition->m_strResult.trimmed();
        if (text.isEmpty() || !host->FindText(text, pattern))
            continue;
        // Built from the trimmed text, so a rewritten condition loses its outer blanks while one
        // without a hit keeps them.
        condition->m_strResult = host->ReplaceText(text, pattern, replacement);
        host->AddIssue(QStringLiteral("Tag Script"), condition->m_strResult, 0, KindReplaced, QString());
        changed = true;
    }
    if (changed)
        m_bModified = true;
}
