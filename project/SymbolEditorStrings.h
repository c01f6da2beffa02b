#pragma once

// String ids of the symbol table editor: column headers, entry refusals, import and export messages.
namespace SymbolEditorStrings {
inline constexpr int kAddressHeader = 487;
inline constexpr int kSymbolHeader = 704;
inline constexpr int kCommentHeader = 721;
inline constexpr int kInvalidAddress = 709;
inline constexpr int kDuplicateAddress = 716;
inline constexpr int kInvalidSymbolCharacter = 717;
inline constexpr int kSymbolIsOperand = 718;
inline constexpr int kDuplicateSymbol = 719;
inline constexpr int kSameAddressQuote = 722;
inline constexpr int kAndSymbolQuote = 723;
inline constexpr int kReplaceQuestionEnd = 724;
inline constexpr int kSameSymbolQuote = 725;
inline constexpr int kFileNotRead = 726;
inline constexpr int kFileNotWritten = 727;
inline constexpr int kExported = 728;
inline constexpr int kTableNameEmpty = 135;
inline constexpr int kTableNameCharacter = 136;
inline constexpr int kTableNameTaken = 137;
inline constexpr int kNegativeRowCount = 615;
// Ours: the largest row count inserted at once.
inline constexpr int kRowCountTooLarge = 912;
} // namespace SymbolEditorStrings
