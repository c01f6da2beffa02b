#pragma once

// String-table ids of the program units, their networks and their undo records.
namespace UnitStringId {
constexpr int DeleteGridNetwork = 455; // "删除网格"
constexpr int InsertGridNetwork = 456; // "插入网格"
constexpr int ProgramTitle = 558;      // "程序标题"
constexpr int LastNetworkKept = 559;   // "程序必须包含一个以上的网络"
constexpr int PasteNetworks = 560;     // "粘贴网络"
constexpr int MainProgramName = 566;   // "主程序"
constexpr int SubroutineName = 567;    // "子程序"
constexpr int InterruptName = 568;     // "中断程序"
constexpr int DeleteNetworks = 571;    // "删除网络"
constexpr int CutNetworks = 572;       // "剪切网络"
constexpr int NetworkLabel = 573;      // "网络"
constexpr int NetworkTitle = 616;      // "网络标题"
constexpr int NetworkComment = 617;    // "网络注释"
constexpr int DamagedNetwork = 960;    // "程序块 %1（%2）的网络 %3 已损坏，无法保存。"
constexpr int EditNotStorable = 961;   // "此操作会使网络无法保存，未执行。"
} // namespace UnitStringId
