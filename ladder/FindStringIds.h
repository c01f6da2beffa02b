#pragma once

// String-table ids of finding, replacing and going to a network in a ladder program.
namespace FindStringId {
constexpr int ReplaceTextsEqual = 144;  // the find and replace texts are the same
constexpr int ReplaceTextMissing = 149; // a find or replace text is missing
constexpr int ChangeElement = 466;      // "修改元件参数"
constexpr int FindTab = 470;            // "查找"
constexpr int ReplaceTab = 471;         // "替换"
constexpr int GoToTab = 472;            // "转到"
constexpr int DirectionUp = 473;        // "向上"
constexpr int DirectionDown = 474;      // "向下"
constexpr int FindOptions = 475;        // "查找的选项:  "
constexpr int AcrossNetworks = 476;     // "跨网络"
constexpr int EnterNetworkNumber = 477; // "输入网络号"
constexpr int FindTextEmpty = 478;      // "查找的内容不能为空"
constexpr int EnterLabel = 479;         // "输入标号"
constexpr int EndOfProgram = 583;       // "已到程序末尾，是否从程序开始处重新查找？"
} // namespace FindStringId
