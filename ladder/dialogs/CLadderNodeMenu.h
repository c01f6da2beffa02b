#pragma once
#include <QMenu>

class CInstTypeTable;
class CLadderNodeTypeTable;

// The instructions of the model by category, for the element entry's menu button: fourteen submenus, each
// item "Name:Discription" standing for its node type (the action's data is the node type id).
class CLadderNodeMenu : public QMenu {
public:
    static constexpr int kCategories = 14;

    explicit CLadderNodeMenu(QWidget* parent = nullptr) : QMenu(parent) {}

    void BuildCategoryMenu(const CLadderNodeTypeTable& nodeTypes, const CInstTypeTable& instTypes);
};
