#pragma once
#include "codegen/CCodeGenerator.h"
#include "codegen/GeneratorState.h"

#include <QLatin1StringView>
#include <QString>
#include <initializer_list>

class CInstType;

// The C code generator of one network: the emitter of every built-in instruction code (1-95) and the call of
// the run-time function of every instruction above code 200. A build makes one per network, in order, on the
// build's GeneratorState, which carries MC levels, step blocks, labels, FOR loops and the pulse counter from
// network to network:
//
//     CStdCodeGenerator generator(networkIl, state);
//     QString c;
//     if (!generator.GenerateStatements(c))
//         report(generator.ErrorText());
//
// The network's IL has one statement per line, each line preceded by CR LF (so the first line is line 2 in
// messages) and the whole ended by U+FFFF. Every C line written ends with CR LF.
class CStdCodeGenerator : public CCodeGenerator {
public:
    CStdCodeGenerator(const QString& ilText, GeneratorState& state);

    // The run-time compare function of a compare contact code (42-95), such as "INST_CMP_LDE" for 42.
    static QString CompareFunctionName(int code);

protected:
    bool UnsupportedInstruction(const IlStatement& statement) override;
    bool EmitFunctionCall(const IlStatement& statement) override;
    bool BeginStatement(const IlStatement& statement) override;
    bool EmitBuiltIn(const IlStatement& statement) override;

private:
    // Contacts, coils, edges, stack and master control (codes 1-26).
    bool EmitContact(const IlStatement& statement);
    bool EmitOut(const IlStatement& statement);
    // The bit operand's lvalue and a new pulse memory of an edge contact or pulse output.
    bool EdgeOperands(const IlStatement& statement, QString& bit, QString& memory);
    bool EmitEdgeContact(const IlStatement& statement);
    bool EmitPulseOutput(const IlStatement& statement);
    bool EmitSetReset(const IlStatement& statement);
    bool EmitMc(const IlStatement& statement);
    bool EmitMcr(const IlStatement& statement);
    // Program structure (codes 27-39).
    bool EmitStl(const IlStatement& statement);
    bool EmitRet(const IlStatement& statement);
    bool EmitLabel(const IlStatement& statement);
    bool EmitJumpOrCall(const IlStatement& statement);
    bool EmitWdtp(const IlStatement& statement);
    bool EmitFor(const IlStatement& statement);
    bool EmitNext(const IlStatement& statement);
    // Run-time calls with operand descriptors (codes 40-95).
    bool EmitTimer(const IlStatement& statement);
    bool EmitCounter(const IlStatement& statement);
    bool EmitCompare(const IlStatement& statement);
    // Instructions that write one fixed text (INV, NOP, ANB, ORB, MPS, MRD, MPP, EI, DI, WDT).
    bool EmitFixedText(QLatin1StringView text);

    // The step block's closing, and the step state back to outside any step.
    void CloseStepBlock();

    // "fa[0]" to "fa[31]".
    static const QString& SlotName(int index);
    // The instruction type of the statement's code, or null.
    const CInstType* InstType(const IlStatement& statement) const;
    // The text of the statement's operand at `index`; empty when there is none.
    static QStringView OperandText(const IlStatement& statement, int index);
    // The lvalue of the statement's operand at `index`.
    QString OperandLvalue(const IlStatement& statement, int index) const;
    // The descriptor "fa[0]" of the first operand, for parameter 0 of the statement's instruction type.
    QString EncodeFirstOperand(const IlStatement& statement) const;
    // Appends the descriptors fa[0] onwards of every parameter of the statement's instruction type; false after
    // reporting the first that fails.
    bool EncodeOperands(const IlStatement& statement);
    // The lvalue of the next pulse memory; empty after reporting that the model has no more.
    QString NewPulseMemory(const IlStatement& statement);

    // Sets the parameter message; parameter numbers count as each emitter counts them.
    bool ParameterError(const IlStatement& statement, int parameter);
    void Append(QLatin1StringView templ, std::initializer_list<QStringView> arguments);

    // The forms of one line by where the statement stands: inside a step block (null: as outside it), under an
    // open MC level (the levels' condition fills its first field, the arguments the others) and outside both.
    struct ContextForms {
        const char* step;
        const char* mc;
        const char* plain;
    };
    void AppendInContext(const ContextForms& forms, std::initializer_list<QStringView> arguments = {});

    GeneratorState& m_state;
};
