#ifndef PANELWRIGHT_APP_DESIGNERSEARCHHOST_H
#define PANELWRIGHT_APP_DESIGNERSEARCHHOST_H

#include "kernel/model/gvtextsearch.h"

// The designer's host of the page find and replace: lines go to the issues
// list through MainWindow::AddIssue.
class DesignerSearchHost : public GVTextSearchHost
{
public:
    void AddIssue(const QString& source, const QString& text, int type, int kind,
                  const QString& detail) override;
    // Replacement lines (kind 7) reported since the last reset.
    int Replacements() const { return m_nReplacements; }
    void ResetReplacements() { m_nReplacements = 0; }

private:
    int m_nReplacements = 0;
};

#endif
