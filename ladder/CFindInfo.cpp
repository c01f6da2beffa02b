/*
 * Implements the search criteria: copying, building them from replace criteria, streaming the
 * history and direction, and matching a ladder node. MatchNode sends each node to instruction or
 * operand matching. Both use Prepare, which caches either the upper-cased find text or the main
 * part of its classified operand, and rebuilds that cache only when the text or the mode changes.
 * Operand matching needs both the ladder host and the project manager, because it resolves texts
 * through the host and classifies them with the project's address type table.
 */
#include "ladder/CFindInfo.h"

#include "ladder/CLadderNode.h"
#include "ladder/CReplaceInfo.h"
#include "ladder/LadderHost.h"
#include "ladder/LadderNodeTypes.h"
#include "ladder/TextListStream.h"
#include "platform/Archive.h"
#include "project/CConfigCollection.h"
#include "project/CInstType.h"
#include "project/CLadderNodeType.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

IMPLEMENT_SERIAL_CLASS(CFindInfo, CObject, 0)

namespace {

// Instructions and user instructions are the node types a search by instruction name looks at.
bool IsInstructionType(int id) {
    // For example, ids 5 and 2500 qualify, while 999, 1001 and 2000 do not.
    return id < 999 || (id >= 2001 && id <= 2998);
}

// The main part of an operand text resolved to its address, upper-cased; nothing when it does not classify.
std::optional<QString> OperandMainPart(const QString& text) {
    const LadderHost* host = GetLadderHost();
    CProjectManager* document = GetProjectManager();
    if (!host || !document)
        return std::nullopt;
    QString address;
    QString symbol;
    // Only the resolved address is used; the symbol is filled but never read.
    host->ResolveOperandText(text, address, symbol);
    ClassifiedOperand parts;
    // Classification fails for texts the address type table does not recognise, and then the text
    // has no main part.
    if (!document->GetConfigCollection().AddrTypeTable.ClassifyOperand(address.toUpper(), parts))
        return std::nullopt;
    return parts.MainPart;
}

} // namespace

// The copy goes through the assignment, so the cached preparation is never carried over.
CFindInfo::CFindInfo(const CFindInfo& other) : CObject(other) {
    *this = other;
}

CFindInfo& CFindInfo::operator=(const CFindInfo& other) {
    history = other.history;
    findText = other.findText;
    matchCase = other.matchCase;
    wholeWord = other.wholeWord;
    unitComments = other.unitComments;
    networkTitles = other.networkTitles;
    networkComments = other.networkComments;
    programCode = other.programCode;
    acrossNetworks = other.acrossNetworks;
    addressMode = other.addressMode;
    symbolMode = other.symbolMode;
    instructionMode = other.instructionMode;
    wiring = other.wiring;
    comments = other.comments;
    firstNetwork = other.firstNetwork;
    lastNetwork = other.lastNetwork;
    direction = other.direction;
    m_prepared.reset(); // a copy may be used with another project
    return *this;
}

// Address mode 1 and instruction mode 0 make MatchNode compare operand main parts. The history
// stays empty.
CFindInfo CFindInfo::FromReplace(const CReplaceInfo& replace) {
    CFindInfo find;
    find.findText = replace.findText;
    find.matchCase = replace.matchCase;
    find.wholeWord = replace.wholeWord;
    find.unitComments = replace.unitComments;
    find.networkTitles = replace.networkTitles;
    find.networkComments = replace.networkComments;
    find.programCode = replace.programCode;
    find.acrossNetworks = replace.acrossNetworks;
    find.symbolMode = replace.symbol;
    find.wiring = replace.wiring;
    find.comments = replace.comments;
    find.firstNetwork = replace.firstNetwork;
    find.lastNetwork = replace.lastNetwork;
    find.addressMode = 1;
    find.instructionMode = 0;
    find.direction = Up;
    return find;
}

void CFindInfo::Serialize(CArchive& ar) {
    // Only the history and the direction are streamed; every other criterion keeps its value.
    if (ar.IsStoring()) {
        TextListStream::Write(ar, history);
        ar.WriteUInt16(direction);
    } else {
        TextListStream::Read(ar, history);
        direction = ar.ReadUInt16();
    }
}

const CFindInfo::Prepared& CFindInfo::Prepare() const {
    const bool instruction = instructionMode != 0;
    // The cache key holds the text and the mode but not the project, so it is reused across
    // projects until the text or the mode changes.
    if (m_prepared && m_prepared->text == findText && m_prepared->instruction == instruction)
        return *m_prepared;
    Prepared key;
    key.text = findText;
    key.instruction = instruction;
    if (instruction) {
        key.upper = findText.toUpper();
    } else if (std::optional<QString> main = OperandMainPart(findText)) {
        key.classified = true;
        key.mainPart = *main;
    }
    m_prepared = std::move(key);
    return *m_prepared;
}

bool CFindInfo::MatchNode(CLadderNode& node) const {
    // Instruction mode takes precedence when both modes are set; with neither set, nothing
    // matches.
    if (instructionMode != 0)
        return MatchInstruction(node, Prepare());
    if (addressMode != 0)
        return MatchOperand(node, Prepare());
    return false;
}

bool CFindInfo::MatchInstruction(const CLadderNode& node, const Prepared& key) const {
    if (!IsInstructionType(node.GetNodeTypeId()))
        return false;
    const CLadderNodeType* type = FindLadderNodeType(node.GetNodeTypeId());
    CProjectManager* document = GetProjectManager();
    if (!type || !document)
        return false;
    const CInstType* inst = type->GetInstType(document->GetConfigCollection().InstTypeTable);
    // Matches the name either upper-cased or as typed, so "ld" finds an instruction named "LD".
    return inst && (inst->Name == key.upper || inst->Name == key.text);
}

bool CFindInfo::MatchOperand(CLadderNode& node, const Prepared& key) const {
    if (!key.classified)
        return false;
    const CLadderNode::OperandList& operands = node.GetOperands();
    auto operand = operands.begin();
    // The search resumes after the selected operand. For operands A, B, C with B selected, only C
    // is tested; with C selected none is left and the answer is false. A selected entity that is
    // not in the list restarts the search at A.
    if (CVisualEntity* selected = node.GetActiveChild()) {
        while (operand != operands.end() && *operand != selected)
            ++operand;
        operand = operand == operands.end() ? operands.begin() : std::next(operand);
    }
    for (; operand != operands.end(); ++operand) {
        const std::optional<QString> main = OperandMainPart((*operand)->GetText());
        if (main && *main == key.mainPart) {
            // The match becomes the node's selected operand, so the next call continues after it.
            node.SetActiveChild(*operand);
            (*operand)->Select();
            return true;
        }
    }
    return false;
}
