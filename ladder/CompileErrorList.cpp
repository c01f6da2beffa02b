#include "ladder/CompileErrorList.h"

CompileErrorPlace CompileErrorList::GetAt(int index) const {
    return index >= 0 && size_t(index) < m_places.size() ? m_places[size_t(index)] : CompileErrorPlace();
}
