/*
 * Registers a few ladder node types in the node-type table of the current project manager, and
 * installs a prompt-port string loader for as long as the object lives. Every type goes through
 * AddNodeType, which makes one parameter per entry of the directions list. AddUserInst reuses it
 * for a box whose parameters are all inputs, and RemoveNodeType drops an entry by ID. The
 * destructor resets the loader, so texts 530 and 531 are only answered while the project exists.
 */
#include "NodeTypeProject.h"

#include "platform/PromptPort.h"
#include "project/CLadderNodeType.h"

namespace {

// Wire types stored as CLadderNodeType::WireType; each registered type picks one.
constexpr int kContact = 1;
constexpr int kBox = 2;
constexpr int kCoil = 3;

CLadderNodeTypeTable& NodeTypes() {
    return GetProjectManager()->GetConfigCollection().LadderNodeTypeTable;
}

} // namespace

NodeTypeProject::NodeTypeProject() {
    AddNodeType(1, QStringLiteral("LD"), kContact, {1});
    AddNodeType(2, QStringLiteral("LDI"), kContact, {1});
    AddNodeType(3, QStringLiteral("OUT"), kCoil, {2});
    AddNodeType(11, QStringLiteral("SET"), kCoil, {2});
    // An empty list makes a type with no parameters at all.
    AddNodeType(15, QStringLiteral("RET"), kCoil, {});
    AddNodeType(201, QStringLiteral("MOV"), kBox, {1, 2});
    AddNodeType(210, QStringLiteral("ADD"), kBox, {1, 1, 2});
    // Only ids 530 and 531 have texts, each with one %s placeholder; any other id answers an empty
    // string.
    PromptPort::SetStringLoader([](int id) {
        switch (id) {
        case 530:
            return QStringLiteral("用户自定义指令：%s，与工程内同名自定义指令参数不符！");
        case 531:
            return QStringLiteral(
                "使用了不存在的用户自定义指令：%s，请先从原工程导出自定义指令库，再导入当前工程后重试！");
        default:
            return QString();
        }
    });
}

NodeTypeProject::~NodeTypeProject() {
    PromptPort::ResetStringLoader();
}

void NodeTypeProject::AddNodeType(int id, const QString& name, int wireType, const std::vector<int>& directions) {
    auto type = std::make_unique<CLadderNodeType>();
    type->ID = id;
    type->Name = name;
    type->WireType = wireType;
    for (const int direction : directions) {
        auto param = std::make_unique<CParaType>();
        param->Direction = direction;
        type->Params.push_back(std::move(param));
    }
    NodeTypes().Add(std::move(type));
}

void NodeTypeProject::AddUserInst(int id, const QString& name, int paramCount) {
    // paramCount 3 gives directions {1, 1, 1}: a box of three inputs.
    AddNodeType(id, name, kBox, std::vector<int>(size_t(paramCount), 1));
}

void NodeTypeProject::RemoveNodeType(int id) {
    NodeTypes().RemoveByID(id);
}
