#include "CatalogLadderHost.h"

CatalogLadderHost::CatalogLadderHost() {
    nodeTypes.insert(1, {1, {1}});
    nodeTypes.insert(2, {1, {1}});
    nodeTypes.insert(3, {3, {2}});
    nodeTypes.insert(11, {3, {2}});
    nodeTypes.insert(201, {2, {1, 2}});
    nodeTypes.insert(210, {2, {1, 1, 2}});
    strings.insert(530, QStringLiteral("用户自定义指令：%s，与工程内同名自定义指令参数不符！"));
    strings.insert(
        531, QStringLiteral("使用了不存在的用户自定义指令：%s，请先从原工程导出自定义指令库，再导入当前工程后重试！"));
}

// An id missing from the table yields a default NodeType, so its wire type is 0.
int CatalogLadderHost::GetWireType(int nodeTypeId) const {
    return nodeTypes.value(nodeTypeId).wireType;
}

std::optional<std::vector<int>> CatalogLadderHost::GetParamDirections(int nodeTypeId) const {
    const auto found = nodeTypes.constFind(nodeTypeId);
    return found == nodeTypes.cend() ? std::nullopt : std::optional(found->directions);
}

std::optional<QString> CatalogLadderHost::GetUserInstName(int nodeTypeId) const {
    const auto found = userInstNames.constFind(nodeTypeId);
    return found == userInstNames.cend() ? std::nullopt : std::optional(*found);
}

// Linear search by name; the parameter count is the length of that id's directions list.
std::optional<LadderCatalog::UserInstruction> CatalogLadderHost::FindUserInst(const QString& name) const {
    for (auto it = userInstNames.cbegin(); it != userInstNames.cend(); ++it) {
        if (*it == name)
            return UserInstruction{it.key(), int(nodeTypes.value(it.key()).directions.size())};
    }
    return std::nullopt;
}

// Adding an existing id replaces its type and name. Each parameter gets direction 1, an input, and
// the wire type is 2.
void CatalogLadderHost::AddUserInst(int id, const QString& name, int paramCount) {
    nodeTypes.insert(id, {2, std::vector<int>(size_t(paramCount), 1)});
    userInstNames.insert(id, name);
}
