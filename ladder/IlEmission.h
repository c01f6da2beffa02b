#pragma once
#include "ladder/CBuildHelper.h"
#include "ladder/CLocateInfoNode.h"
#include "project/OperandContext.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <unordered_map>
#include <utility>

class CConfigCollection;
class CLadderNodeType;
class CModelCollection;
class CompileErrorList;

// Turns the networks of program units into IL lines, one build at a time: the branch tree of each network is
// walked through the models' EmitIL, which check that the ladder can be written as IL. Holds what the models
// share while they write: the open step, MC and FOR blocks of the unit, the step-ladder flag and the open-block
// counter of the network, and where errors go. Every error is one build output line (">>Network %d:...") and
// one record of the compile-error list.
//
// It only reads the project: operands are checked on copies, a network whose branch tree is deferred gets one
// for its walk only (TransientBranchTree.h), and network numbers are read as they are (the build numbers the
// networks before it starts). The catalogs, models, symbol tables and program units must not change while it
// is used: a build emits a private copy of the project that nothing else reaches.
class IlEmission {
public:
    // Loads the message texts of its errors from the resource library.
    IlEmission(const CConfigCollection& catalogs, const CModelCollection& models, const OperandContext& operands,
               CompileErrorList& errors);
    IlEmission(const IlEmission&) = delete;
    IlEmission& operator=(const IlEmission&) = delete;

    // Appends the IL lines of the network to `lines`, the step-ladder flag and the open-block counter reset
    // first. A network without a branch tree writes nothing and succeeds. False after reporting the first error;
    // the lines appended until then stay.
    bool EmitNetwork(CLogicProg& unit, CNetwork& network, QStringList& lines);
    // An entity of the branch tree through its model, standing in `context` below a parent that stands in
    // `parentContext`.
    bool Emit(CLadderNode* entity, CLadderNode* parent, int parentContext, int context, QStringList& lines);

    // The open blocks of the unit; the build empties them before each unit and checks them after it.
    CBuildHelper& Pairing() { return m_pairing; }
    bool IsStepLadder() const { return m_stepLadder; }
    void SetStepLadder() { m_stepLadder = true; }
    int OpenBlockCount() const { return m_openBlocks; }
    void OpenBlock() { ++m_openBlocks; }
    void CloseBlock() { --m_openBlocks; }

    // The mnemonic of an instruction code, from the model's instruction types. A code the model has no
    // instruction type for reports 555 at `node` and answers false.
    bool InstructionName(int code, CLadderNode* node, QString& name);
    // Appends the line of an instruction without operands (the stack and block instructions).
    bool AppendInstruction(int code, CLadderNode* node, QStringList& lines);
    // Appends the node's operands to its line as AppendNodeOperands does with validation; false at the first one
    // refused. Each operand text is checked once per node type and parameter in a build.
    bool AppendOperands(const CLadderNode& node, QString& line);

    const CConfigCollection& Catalogs() const { return m_catalogs; }
    const OperandContext& Operands() const { return m_operands; }
    // Null when the model has no node type of the id.
    const CLadderNodeType* NodeType(int nodeTypeId) const;

    // The node's place in the network being written.
    CLocateInfoNode PlaceOf(CLadderNode* node) const;
    // ">>Network %d:%s" with the number of the place's network and the message, and the place, by unit name,
    // network number and node position, as a record of the compile-error list.
    void ReportAt(const CLocateInfoNode& place, const QString& message);
    // ">>Network %d:%s" with a message of the string table, at a node of the network being written.
    void Report(CLadderNode* node, int messageId);
    // ">>Network %d:%s:%s", or with a detail ">>Network %d:%s:%s:%s": the node type's description comes first.
    void ReportNode(CLadderNode* node, int messageId, int detailId = 0);

private:
    // An operand text at one parameter of a node type.
    struct OperandKey {
        int nodeTypeId;
        int index;
        QString text;
        bool operator==(const OperandKey&) const = default;
    };
    struct OperandKeyHash {
        size_t operator()(const OperandKey& key) const;
    };

    const QString& Message(int messageId) const;
    // The place's node's position in its network's node list; -1 for none or a node of no list.
    static int NodePosition(const CLocateInfoNode& place);

    const CConfigCollection& m_catalogs;
    const CModelCollection& m_models;
    OperandContext m_operands;
    CompileErrorList& m_errors;
    std::array<std::pair<int, QString>, 10> m_messages;
    // The address text of each operand checked so far; none for one refused.
    std::unordered_map<OperandKey, std::optional<QString>, OperandKeyHash> m_addresses;

    CBuildHelper m_pairing;
    bool m_stepLadder = false;
    int m_openBlocks = 0;
    CLogicProg* m_unit = nullptr;
    CNetwork* m_network = nullptr;
};
