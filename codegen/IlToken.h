#pragma once
#include <QString>
#include <cstdint>

// The scanner's classification of a token.
enum TokenType : int {
    TokenOperator = 0, // a one-character operator, and "=="
    TokenNotEqual = 1, // "!=" or "<>"
    TokenIncrement = 2,
    TokenDecrement = 3,
    TokenAddAssign = 4,
    TokenSubtractAssign = 5,
    TokenMultiplyAssign = 6,
    TokenDivideAssign = 7,
    TokenLessEqual = 8,
    TokenGreaterEqual = 9,
    TokenLogicalAnd = 10, // "&&"
    TokenLogicalOr = 11,  // "||"
    TokenEnd = 12,
    TokenIdentifier = 13, // a word that is no instruction mnemonic
    TokenNumber = 14,
    TokenString = 15,
    TokenCharacter = 16,
    TokenStray = 18,
    TokenInstruction = 20,
};

// The scanner's current token: its kind, the instruction type's ID for an instruction word, and its text.
struct IlToken {
    int Kind = TokenIdentifier;
    int32_t Value = 0;
    QString Text;
};
