#include "Vantor/core/dbtagobject_event_listener.h"

#include "Vantor/core/dbtagobject.h"
#include "Vantor/core/tag.h"

void DBTagObject_Event_Listener::performed(RuntimeEvent event)
{
    auto *tag = static_cast<DBTagObject *>(event.getObj());
    if (!tag || !tag->GetTagDefinition())
        return;
    const eTagType type = tag->GetTagType();
    if (type == TAG_TYPE_IO || type == TAG_TYPE_DEFAULT || type == TAG_TYPE_OTHER)
        tag->GetTagDefinition()->m_functions.ExecFunctions(event);
}
