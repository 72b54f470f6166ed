#pragma once

#include "parser/hmitagsourcei.h"

class CWorkSpaceObj;

// A project's tags as the expression parser sees them; each program hands
// in how it reaches its project object.
class WorkspaceTagSource : public HMITagSourceI
{
public:
    using ProjectGetter = CWorkSpaceObj *(*)();
    explicit WorkspaceTagSource(ProjectGetter project);

    int tagCount() const override;
    HMITagValue tagAt(int index) const override;

private:
    ProjectGetter m_project;
};
