#pragma once
#include <QString>
#include <memory>

// One record of a parsed IL text: a statement, or one operand in a statement's operand chain.
// Statements are linked through Next; a statement's operands hang from FirstChild and are linked
// through Next as well.
struct IlStatement {
    static constexpr int Other = 0;       // a statement made from anything but a known instruction
    static constexpr int Instruction = 1; // a statement of a known instruction
    static constexpr int Operand = 2;

    IlStatement(int line, int kind, int code, const QString& text) : Line(line), Kind(kind), Code(code), Text(text) {}
    ~IlStatement();
    IlStatement(const IlStatement&) = delete;
    IlStatement& operator=(const IlStatement&) = delete;

    std::unique_ptr<IlStatement> FirstChild;
    std::unique_ptr<IlStatement> SecondChild; // never set by the parser
    std::unique_ptr<IlStatement> ThirdChild;  // never set by the parser
    std::unique_ptr<IlStatement> Next;
    int Line;
    int Kind;
    int Code; // the instruction type's ID; 0 for operands
    QString Text;
    QString UnitName; // always empty
};

// Frees the records reachable from the record's children and next link, without recursion, so lists of any
// length can be freed on a small stack.
void FreeIlStatement(IlStatement& record);
