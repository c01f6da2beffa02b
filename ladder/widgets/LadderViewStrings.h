#pragma once

// String-table ids of the ladder view's menu texts.
namespace LadderViewString {
constexpr int InsertOutput = 527;          // "插入输出节点"
constexpr int InsertParallelContact = 528; // "插入并联节点"
constexpr int InsertNormallyOpen = 574;    // "插入常开节点"
constexpr int InsertNormallyClosed = 575;  // "插入常闭节点"
constexpr int InsertRisingEdge = 576;      // "插入上升沿节点"
constexpr int InsertFallingEdge = 577;     // "插入下降沿节点"
constexpr int CopyNetwork = 578;           // "复制网络"
constexpr int Copy = 579;                  // "复制"
constexpr int Cut = 580;                   // "剪切"
constexpr int Paste = 581;                 // "粘贴"
constexpr int Delete = 582;                // "删除"
constexpr int InsertParallelOutput = 584;  // "插入并联输出节点"
} // namespace LadderViewString
