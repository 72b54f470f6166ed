/*
 * Turns the tables section of a drawing into linked lists of line types, layers and viewports,
 * each with a hash by name. The section loop creates a record for a code-0 name it knows, lets the
 * record read its own pairs and appends it. A record normally stops on the next code-0 pair, which
 * the loop then examines without advancing first. The lists own their records, so pointers from
 * the lookups end with Clear.
 */
#include "gvpdxftables.h"

#include "Panelwright/import/gvpdxfgroupreader.h"

void CGVPDXFLTypeRecord::Read(CGVPDXFGroupReader& reader)
{
    // Stays -1 until the count arrives, so lengths that come before group 73 are dropped.
    int patternIndex = -1;
    bool counted = false;
    while (reader.ReadGroup() != 0) {
        switch (reader.GetCode()) {
        case 2:
            m_name = reader.GetByteText(2);
            break;
        case 40:
            m_patternLength = reader.GetDouble(40);
            break;
        case 73:
            if (counted) {
                reader.Invalidate();
                return;
            }
            counted = true;
            // The cap keeps writes inside m_elements: a count of 40 becomes 32 and the last eight
            // lengths are skipped. Negative counts pass unchanged, so -1 can reach the test under
            // group 49.
            m_elementCount = qMin(reader.GetInt(73), qint32(MaxElements));
            patternIndex = 0;
            break;
        case 49:
            if (m_elementCount == -1) {
                reader.Invalidate();
                return;
            }
            if (patternIndex >= 0 && patternIndex < m_elementCount)
                m_elements[patternIndex++] = reader.GetDouble(49);
            break;
        default:
            break;
        }
    }
}

void CGVPDXFLayerRecord::Read(CGVPDXFGroupReader& reader)
{
    while (reader.ReadGroup() != 0) {
        switch (reader.GetCode()) {
        case 2:
            m_name = reader.GetByteText(2);
            break;
        case 62:
            m_color = reader.GetInt(62);
            break;
        case 6:
            m_lineType = reader.GetByteText(6);
            break;
        default:
            break;
        }
    }
}

void CGVPDXFVPortRecord::Read(CGVPDXFGroupReader& reader)
{
    while (reader.ReadGroup() != 0) {
        switch (reader.GetCode()) {
        case 2: m_name = reader.GetByteText(2); break;
        case 12: m_center.x = reader.GetDouble(12); break;
        case 22: m_center.y = reader.GetDouble(22); break;
        case 16: m_direction.x = reader.GetDouble(16); break;
        case 26: m_direction.y = reader.GetDouble(26); break;
        case 36: m_direction.z = reader.GetDouble(36); break;
        case 17: m_target.x = reader.GetDouble(17); break;
        case 27: m_target.y = reader.GetDouble(27); break;
        case 37: m_target.z = reader.GetDouble(37); break;
        case 40: m_height = reader.GetDouble(40); break;
        case 41: m_aspect = reader.GetDouble(41); break;
        default: break;
        }
    }
}

template <class Record>
void CGVPDXFTables::List<Record>::Append(Record* r)
{
    if (tail)
        tail->m_pNext = r;
    else
        *head = r;
    tail = r;
    // The name is the hash key, so it has to be read before the record comes here. A second record
    // of the same name still joins the linked list.
    if (!byName.contains(r->m_name))
        byName.insert(r->m_name, r);
}

template <class Record>
void CGVPDXFTables::List<Record>::Clear()
{
    Record* r = *head;
    while (r) {
        // Fetched before the delete, because the link lives inside the record.
        Record* next = r->m_pNext;
        delete r;
        r = next;
    }
    *head = nullptr;
    // A stale tail would make the next Append write into a freed record.
    tail = nullptr;
    byName.clear();
}

CGVPDXFTables::~CGVPDXFTables()
{
    Clear();
}

void CGVPDXFTables::Clear()
{
    m_lTypes.Clear();
    m_layers.Clear();
    m_vPorts.Clear();
}

void CGVPDXFTables::Read(CGVPDXFGroupReader& reader)
{
    for (;;) {
        if (reader.GetCode() != 0) {
            reader.ReadGroup();
            continue;
        }
        const QByteArray& name = reader.GetRawString(0);
        if (name == "EOF" || name == "ENDSEC")
            return;
        if (name == "LTYPE") {
            auto* r = new CGVPDXFLTypeRecord;
            r->Read(reader);
            // Appended even when its read broke off, so that Clear frees it.
            m_lTypes.Append(r);
        } else if (name == "LAYER") {
            auto* r = new CGVPDXFLayerRecord;
            r->Read(reader);
            m_layers.Append(r);
        } else if (name == "VPORT") {
            auto* r = new CGVPDXFVPortRecord;
            r->Read(reader);
            m_vPorts.Append(r);
        } else {
            // Steps off names such as TABLE or ENDTAB, after which the non-zero branch skips their
            // pairs. A group 2 value of LAYER under TABLE therefore creates no record.
            reader.ReadGroup();
        }
    }
}

CGVPDXFLTypeRecord* CGVPDXFTables::FindLType(const QByteArray& name) const
{
    // An unknown name gives null, the hash's default for a pointer.
    return m_lTypes.byName.value(name);
}

CGVPDXFLayerRecord* CGVPDXFTables::FindLayer(const QByteArray& name) const
{
    return m_layers.byName.value(name);
}

CGVPDXFVPortRecord* CGVPDXFTables::FindVPort(const QByteArray& name) const
{
    return m_vPorts.byName.value(name);
}
