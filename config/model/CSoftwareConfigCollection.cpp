#include "config/model/CSoftwareConfigCollection.h"

#include "platform/Archive.h"

IMPLEMENT_SERIAL_CLASS(CSoftwareConfigCollection, CObject, 0)

void CSoftwareConfigCollection::Serialize(CArchive& ar) {
    if (HostOrDefault(m_host).GetProjectVersion() <= 3)
        return;
    if (ar.IsStoring()) {
        m_editorOption.Serialize(ar);
        return;
    }
    // Read into a copy so a short stream leaves the options as they were.
    CProgEditorOption loaded = m_editorOption;
    loaded.Serialize(ar);
    m_editorOption = loaded;
}
