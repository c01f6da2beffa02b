#pragma once
#include <QList>
#include <QString>
#include <utility>

// The menus that views show as context menus, registered by name and menu resource id.
class CContextMenuManager {
public:
    // False when the id is registered already.
    bool AddMenu(const QString& name, int menuId);
    bool HasMenu(int menuId) const;
    // The registered ids in the order they were added.
    QList<int> GetMenuIds() const;

private:
    QList<std::pair<QString, int>> m_menus;
};
