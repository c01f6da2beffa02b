/*
 * Keeps context menus as name and id pairs in the order they were added; AddMenu refuses an id
 * already held, so each id appears at most once and GetMenuIds lists each id once.
 */
#include "shell/CContextMenuManager.h"

#include <algorithm>

bool CContextMenuManager::AddMenu(const QString& name, int menuId) {
    if (HasMenu(menuId))
        return false;
    m_menus.append({name, menuId});
    return true;
}

bool CContextMenuManager::HasMenu(int menuId) const {
    return std::any_of(m_menus.cbegin(), m_menus.cend(), [menuId](const auto& menu) { return menu.second == menuId; });
}

QList<int> CContextMenuManager::GetMenuIds() const {
    QList<int> ids;
    for (const auto& menu : m_menus)
        ids.append(menu.second);
    return ids;
}
