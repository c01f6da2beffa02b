#pragma once

// String-table ids of the ladder diagram's editing: the refusals of its rules and the names of its undo steps.
namespace LadderEditText {
constexpr int NothingAfterOutput = 517; // "Coil型或者Box型节点后，不能再插入新节点！"
constexpr int OutputNotHere = 518;      // "此处不能插入Coil型或者Box型节点"
constexpr int PasteNode = 519;          // "粘贴节点"
constexpr int PasteNodes = 520;         // "粘贴多节点"
constexpr int PastedOutputNotHere = 521; // "复制的节点中含有Coil型或者Box型节点，不能粘贴！"
constexpr int ProgramError = 522;       // "程序错误!"
constexpr int InsertParallelLink = 523; // "插入并联连接线"
constexpr int InsertNode = 524;         // "插入节点"
constexpr int DeleteNodes = 525;        // "删除多个节点"
constexpr int DeleteNode = 526;         // "删除节点"
// The parallel contact's step is named "插入输出节点" and the parallel coil's "插入并联节点" (texts of the view's
// table): the names are crossed, as users of the product know them.
constexpr int ParallelContactStep = 527;
constexpr int ParallelCoilStep = 528;
constexpr int CutNode = 529;            // "剪切节点"
} // namespace LadderEditText
