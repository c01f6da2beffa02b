#pragma once

// String-table ids of the IL import's message.
namespace IlImportStringId {
constexpr int UnknownInstruction = 569; // "遇到不支持的指令："
constexpr int DeleteAndReopen = 570;    // "\r\n请删除此指令再重新打开！"
} // namespace IlImportStringId
