#pragma once

// String-table ids of the errors that turning a ladder into IL reports.
namespace EmissionStringId {
constexpr int RightRailContact = 549; // "节点不能与右母线直接相连！"
constexpr int LeftRailElement = 550;  // "节点不能与左母线直接相连！"
constexpr int McrWithoutMc = 551;     // "指令MCR未找到匹配的MC指令！"
constexpr int RetWithoutStl = 552;    // "指令RET未找到匹配的STL指令！"
constexpr int NextWithoutFor = 553;   // "指令NEXT未找到匹配的POR指令！"
constexpr int ShortCircuit = 554;     // "梯形图中存在短路！"
constexpr int UnsupportedNode = 555;  // "不支持的节点类型！"
constexpr int LogicError = 556;       // "逻辑错误"
constexpr int ParameterError = 557;   // "参数错误！"
constexpr int MisplacedStl = 679;     // "STL指令使用错误！"
} // namespace EmissionStringId
