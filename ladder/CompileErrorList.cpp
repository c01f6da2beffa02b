/*
 * Holds a build's error places; TakeOver ties each to the open project's network found by unit
 * name and number before replacing the list.
 */
#include "ladder/CompileErrorList.h"

#include "ladder/NetworksAtCopy.h"

void CompileErrorList::TakeOver(std::vector<CompileErrorPlace> places, const NetworksAtCopy& networks) {
    for (CompileErrorPlace& place : places)
        place.followed = networks.Find(place.unit, place.network);
    m_places = std::move(places);
}

CompileErrorPlace CompileErrorList::GetAt(int index) const {
    return index >= 0 && size_t(index) < m_places.size() ? m_places[size_t(index)] : CompileErrorPlace();
}
