#include "ladder/CompileErrorList.h"

void CompileErrorList::Append(const CLocateInfoNode& record) {
    std::lock_guard lock(m_mutex);
    m_records.push_back(record);
}

void CompileErrorList::RemoveAll() {
    std::lock_guard lock(m_mutex);
    m_records.clear();
}

int CompileErrorList::GetCount() const {
    std::lock_guard lock(m_mutex);
    return int(m_records.size());
}

CLocateInfoNode CompileErrorList::GetAt(int index) const {
    std::lock_guard lock(m_mutex);
    return index >= 0 && size_t(index) < m_records.size() ? m_records[size_t(index)] : CLocateInfoNode();
}
