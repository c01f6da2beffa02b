/*
 * Clears the step, master-control and loop lists together, leaving no block open.
 */
#include "ladder/CBuildHelper.h"

void CBuildHelper::RemoveAll() {
    m_stlNodes.clear();
    m_mcNodes.clear();
    m_forNodes.clear();
}
