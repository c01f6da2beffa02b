#pragma once
#include <QString>

// One record of a parsed IL text: a statement, or one operand in a statement's operand chain.
// Statements are linked through Next; a statement's operands hang from FirstChild and are linked
// through Next as well. Records belong to the parser's IlStatementPool.
struct IlStatement {
    static constexpr int Other = 0;       // a statement made from anything but a known instruction
    static constexpr int Instruction = 1; // a statement of a known instruction
    static constexpr int Operand = 2;

    IlStatement(int line, int kind, int code, const QString& text) : Line(line), Kind(kind), Code(code), Text(text) {}

    IlStatement* FirstChild = nullptr;
    IlStatement* SecondChild = nullptr; // never set by the parser
    IlStatement* ThirdChild = nullptr;  // never set by the parser
    IlStatement* Next = nullptr;
    int Line;
    int Kind;
    int Code; // the instruction type's ID; 0 for operands
    QString Text;
    QString UnitName; // always empty
};
