/*
 * Walks the parsed IL statements and turns each instruction into a change to a stack of open rung
 * items, chosen by the role of its code. MPS, MRD and MPP work through a second stack of saved
 * branches. The section words FEND, IRET and SRET, and the end of the text, close the open items
 * into a program unit: the items are folded into rungs, checked for size, installed one network
 * per rung and checked for storability before the unit joins the list. Elements stay in the
 * generator's list until a diagram becomes their parent.
 */
#include "codegen/CLogicProgGenerator.h"

#include "codegen/IlImportCodes.h"
#include "codegen/IlImportLabels.h"
#include "codegen/IlImportStringIds.h"
#include "codegen/RungFolds.h"
#include "codegen/RungTree.h"
#include "ladder/CLadderNode.h"
#include "ladder/UnitStringIds.h"
#include "platform/ArchiveException.h"
#include "platform/PromptPort.h"
#include "project/CInstType.h"

using IlImportCodes::RungRole;

namespace {

constexpr int kLabelNodeType = 16;
constexpr int kJumpNodeType = 17;
constexpr int kPulseJumpNodeType = 18;
const QString kMainLabel = QStringLiteral("MAIN");

// M8xxx and D8xxx are the special relays and registers, SMxxx and SDxxx in this system.
QString ImportedOperand(const QString& text) {
    // Only five-character words change, keeping their last three characters: "M8002" becomes
    // "SM002" and "D8000" becomes "SD000", while "M800" and "M80000" stay as they are.
    if (text.size() == 5 && text.startsWith(QLatin1String("M8")))
        return QStringLiteral("SM") + text.right(3);
    if (text.size() == 5 && text.startsWith(QLatin1String("D8")))
        return QStringLiteral("SD") + text.right(3);
    return text;
}

QString JumpTarget(QString label) {
    // Every 'P' is replaced, not only the first, so "P10" becomes "L10"; labels and jump targets
    // go through the same mapping so that they still match.
    return label.replace(u'P', u'L');
}

RungBranch* AsBranch(RungPart* part) {
    // Unchecked cast: callers test IsSeries or IsParallel before using it.
    return static_cast<RungBranch*>(part);
}

// A diagram of more elements than this holds more nodes than a diagram can store: each element brings a junction.
constexpr size_t kMostElements = (CLadderDiagram::kMaxNodes - 1) / 2;

} // namespace

CLogicProgGenerator::CLogicProgGenerator(const QString& text, const CInstTypeTable& instTypes)
    : m_tree(text, instTypes), m_instTypes(instTypes) {}

CLogicProgGenerator::~CLogicProgGenerator() {
    // Elements a diagram took leave the list when their unit is completed, so only parentless
    // elements are deleted here.
    for (CLadderNode* element : m_elements)
        delete element;
}

bool CLogicProgGenerator::GeneratePrograms(CObjectList<CLogicProg>& programs) {
    // CreateProgramUnit appends through this pointer, so the list must outlive this call.
    m_programs = &programs;
    // A stray character stops the import before any unit is made, even though statements before it
    // were parsed.
    const IlStatement* statement = Parse();
    if (const auto& stray = m_tree.StrayChar()) {
        PromptPort::MessageBox(stray->Message());
        return false;
    }
    for (; statement; statement = statement->Next) {
        if (statement->Kind == IlStatement::Instruction) {
            if (!BuildRung(*statement))
                return false;
            continue;
        }
        const QString& word = statement->Text;
        // FEND closes the main program; after it, subroutine labels start units instead of
        // becoming label elements.
        if (word == QLatin1String("FEND")) {
            if (!CreateProgramUnit(CLogicProg::MainProgram, kMainLabel, 0))
                return false;
            m_pendingLabel.clear();
            m_mainDone = true;
        } else if (word == QLatin1String("IRET") || word == QLatin1String("SRET")) {
            const bool interrupt = word == QLatin1String("IRET");
            // With no pending label, CreateProgramUnit gives the unit the main program's type and
            // label, whichever word closed it.
            if (!CreateProgramUnit(interrupt ? CLogicProg::InterruptProgram : CLogicProg::Subroutine, m_pendingLabel,
                                   interrupt ? m_intParameter : 0))
                return false;
            m_pendingLabel.clear();
        } else if (word == QLatin1String("END")) {
            // END is usually the last statement; one after it joins the rung whatever it is.
            if (!statement->Next)
                break;
            // The loop's own step then moves past the statement consumed here.
            statement = statement->Next;
            if (!BuildRung(*statement))
                return false;
        } else if (const auto interrupt = MapInterruptLabel(word, m_interruptCounter)) {
            if (m_pendingLabel.isEmpty()) {
                m_pendingLabel = interrupt->Label;
                m_intParameter = interrupt->Parameter.value_or(m_intParameter);
            }
        } else if (IsSubroutineLabel(word)) {
            // Before FEND a subroutine label is a label element inside the main program's rungs.
            if (m_mainDone && m_pendingLabel.isEmpty())
                m_pendingLabel = word;
            else
                PushLabel(word);
        } else {
            ShowUnknownWords(statement);
            return false;
        }
    }
    // A text without a closing word still yields a main unit from its open items; with no open
    // items the call succeeds and adds nothing.
    return m_openItems.empty() || CreateProgramUnit(CLogicProg::MainProgram, kMainLabel, 0);
}

void CLogicProgGenerator::ShowUnknownWords(const IlStatement* first) const {
    // Lists every non-instruction word from the first one up to the next instruction, so a run of
    // unknown words shows in one message.
    QString text = PromptPort::LoadString(IlImportStringId::UnknownInstruction);
    for (const IlStatement* statement = first; statement && statement->Kind != IlStatement::Instruction;
         statement = statement->Next)
        text += u' ' + statement->Text;
    PromptPort::MessageBox(text + PromptPort::LoadString(IlImportStringId::DeleteAndReopen));
}

std::unique_ptr<CLadderNode> CLogicProgGenerator::CreateLadderNode(const IlStatement& statement) const {
    std::unique_ptr<CLadderNode> node = IlImportCodes::NodeFromInstCode(statement.Code);
    if (!node)
        return nullptr;
    // With no type for the code, the element is returned with its operands unfilled.
    if (const CInstType* type = m_instTypes.FindInstType(statement.Code)) {
        const IlStatement* operand = statement.FirstChild;
        auto box = node->GetOperands().begin();
        // Each parameter needs an operand statement, even one without a text box; too few operands
        // give null, and the unique_ptr frees the node.
        for (size_t i = 0; i < type->Params.size(); ++i) {
            if (!operand)
                return nullptr;
            if (box != node->GetOperands().end())
                (*box++)->SetText(ImportedOperand(operand->Text));
            operand = operand->Next;
        }
    }
    const int nodeType = node->GetNodeTypeId();
    if ((nodeType == kJumpNodeType || nodeType == kPulseJumpNodeType) && !node->GetOperands().IsEmpty()) {
        CTextBox* target = node->GetOperands().GetHead();
        target->SetText(JumpTarget(target->GetText()));
    }
    return node;
}

bool CLogicProgGenerator::BuildRung(const IlStatement& statement) {
    const int code = statement.Code;
    std::unique_ptr<CLadderNode> element = CreateLadderNode(statement);
    // Stack instructions make no element, so only they may go on with a null element; the test
    // assumes their codes are contiguous from kAnb to kMpp.
    const bool stackInstruction = code >= IlImportCodes::kAnb && code <= IlImportCodes::kMpp;
    if (!element && !stackInstruction)
        return false;
    if (!AddToRung(code, std::move(element)))
        return false;
    // Set only after a successful add; AddStep reads it for the next STL.
    m_afterStl = code == IlImportCodes::kStl;
    return true;
}

// A rule that would leave an element out, or find no item or stack entry to work on, fails: valid IL never
// does that, and going on would make a program other than the text.
bool CLogicProgGenerator::AddToRung(int code, std::unique_ptr<CLadderNode> element) {
    switch (IlImportCodes::RoleOfCode(code)) {
    case RungRole::Start:
        // A start instruction opens a new item on top of the others.
        m_openItems.push_back(Keep(std::move(element)));
        return true;
    case RungRole::Series:
        return AddSeries(code, std::move(element));
    case RungRole::Parallel:
        return AddParallel(std::move(element));
    case RungRole::Stl:
        AddStep(std::move(element));
        return true;
    case RungRole::BlockAnd:
    case RungRole::BlockOr:
        return JoinBlocks(code);
    case RungRole::BranchPush:
    case RungRole::BranchRead:
    case RungRole::BranchPop:
        return UseBranchStack(code);
    case RungRole::None:
        break;
    }
    return false;
}

bool CLogicProgGenerator::AddSeries(int code, std::unique_ptr<CLadderNode> element) {
    if (m_openItems.empty())
        return code == IlImportCodes::kNop; // a NOP with nothing before it is dropped
    RungPart* kept = Keep(std::move(element));
    RungPart*& top = m_openItems.back();
    // A lone element or a parallel item becomes the first member of a new two-member series.
    if (!top->IsSeries()) {
        top = m_parts.NewSeries({top, kept});
        return true;
    }
    RungBranch* series = AsBranch(top);
    if (RungPart* last = series->members.Last(); !last || !m_parts.HoldsOutput(last)) {
        m_parts.Append(series, kept);
        return true;
    }
    // After an output the rung goes on from the contacts before it, in an item of its own.
    RungBranch* branch = WithoutOutput(series);
    m_parts.Append(branch, kept);
    m_openItems.push_back(branch);
    return true;
}

bool CLogicProgGenerator::AddParallel(std::unique_ptr<CLadderNode> element) {
    if (m_openItems.empty())
        return false;
    RungPart* kept = Keep(std::move(element));
    RungPart*& top = m_openItems.back();
    if (top->IsParallel())
        m_parts.AddPath(AsBranch(top), kept);
    else
        top = m_parts.NewParallel({top, kept});
    return true;
}

void CLogicProgGenerator::AddStep(std::unique_ptr<CLadderNode> element) {
    RungPart* kept = Keep(std::move(element));
    // Only an STL directly after another STL joins the top item in series; any other STL opens a
    // new item.
    if (!m_afterStl || m_openItems.empty()) {
        m_openItems.push_back(kept);
        return;
    }
    RungPart*& top = m_openItems.back();
    if (top->IsSeries())
        m_parts.Append(AsBranch(top), kept);
    else
        top = m_parts.NewSeries({top, kept});
}

bool CLogicProgGenerator::JoinBlocks(int code) {
    // A block instruction joins the top item to the one below, so two are needed.
    if (m_openItems.size() < 2)
        return false;
    RungPart* block = m_openItems.back();
    RungPart*& before = m_openItems[m_openItems.size() - 2];
    // Blocks that share a branch stack entry would put a branch into itself.
    if (m_parts.Reaches(block, before))
        return false;
    if (code == IlImportCodes::kAnb) {
        // A block that ends in a coil or box cannot be put in series with the item before it.
        if (m_parts.HoldsOutput(block))
            return false;
        if (before->IsSeries()) {
            RungBranch* series = AsBranch(before);
            RungPart* last = series->members.Last();
            if (last && m_parts.HoldsOutput(last)) {
                RungBranch* branch = WithoutOutput(series);
                m_parts.Append(branch, block);
                // The item before stays a rung of its own; the joined series takes the block's
                // place, so nothing is popped.
                m_openItems.back() = branch;
                return true;
            }
            m_parts.Append(series, block);
        } else {
            before = m_parts.NewSeries({before, block});
        }
    } else if (before->IsParallel()) {
        m_parts.AddPath(AsBranch(before), block);
    } else {
        before = m_parts.NewParallel({before, block});
    }
    m_openItems.pop_back();
    return true;
}

bool CLogicProgGenerator::UseBranchStack(int code) {
    if (code == IlImportCodes::kMps) {
        // MPS with no open items saves nothing yet succeeds; a later MRD or MPP may then fail on
        // the empty stack.
        if (!m_openItems.empty())
            m_branchStack.push_back(BranchCopy(m_openItems.back(), true));
        return true;
    }
    if (m_branchStack.empty())
        return false;
    if (code == IlImportCodes::kMrd) {
        // MRD pushes a copy, so appends to the read branch leave the saved entry unchanged; MPP
        // pushes the entry itself and removes it.
        m_openItems.push_back(BranchCopy(m_branchStack.back(), false));
    } else {
        m_openItems.push_back(m_branchStack.back());
        m_branchStack.pop_back();
    }
    return true;
}

RungBranch* CLogicProgGenerator::WithoutOutput(RungBranch* series) {
    // Only the copied view is narrowed; the series passed in keeps all its members.
    RungView members = series->members;
    if (members.Size() > 0 && m_parts.HoldsOutput(members.Last()))
        members.end = members.end->previous;
    return m_parts.NewSeries(members);
}

RungPart* CLogicProgGenerator::BranchCopy(RungPart* item, bool dropOutput) {
    // Elements and parallel items are returned as they are, so they appear in more than one item.
    if (!item->IsSeries())
        return item;
    return dropOutput ? WithoutOutput(AsBranch(item)) : m_parts.NewSeries(AsBranch(item)->members);
}

void CLogicProgGenerator::PushLabel(const QString& word) {
    auto label = std::make_unique<CLadderNode>(kLabelNodeType);
    label->Init();
    label->GetOperands().GetHead()->SetText(JumpTarget(word));
    m_openItems.push_back(Keep(std::move(label)));
}

RungPart* CLogicProgGenerator::Keep(std::unique_ptr<CLadderNode> element) {
    // The pointer is released into m_elements, which owns it until a diagram takes it.
    return m_parts.NewElement(m_elements.emplace_back(element.release()));
}

bool CLogicProgGenerator::CreateProgramUnit(int unitType, const QString& label, int intParameter) {
    std::vector<RungPart*> rungs;
    {
        RungFolds folds(m_parts);
        // Shared prefixes are folded before step blocks.
        rungs = folds.FoldStepBlocks(folds.FoldSharedPrefixes(m_openItems));
    }
    // A unit too large to install fails without a message, and the open items stay as they are.
    if (!RungTree::CanInstall(m_parts, rungs, kMostElements))
        return false;
    auto unit = std::make_unique<CLogicProg>();
    // An empty label always gives a main program, whatever unit type was asked for.
    if (label.isEmpty()) {
        unit->SetType(CLogicProg::MainProgram);
        unit->SetAddressLabel(kMainLabel);
        unit->SetName(PromptPort::LoadString(UnitStringId::MainProgramName));
    } else {
        unit->SetType(unitType);
        unit->SetAddressLabel(label);
        if (unitType == CLogicProg::Subroutine) {
            unit->SetName(PromptPort::LoadString(UnitStringId::SubroutineName) + label);
        } else if (unitType == CLogicProg::InterruptProgram) {
            unit->SetName(PromptPort::LoadString(UnitStringId::InterruptName) + label);
            unit->SetIntData(intParameter);
        } else {
            // Reached when FEND asks for a main program with the label "MAIN".
            unit->SetName(PromptPort::LoadString(UnitStringId::MainProgramName));
        }
    }
    unit->GetTitle().SetText(PromptPort::LoadString(UnitStringId::ProgramTitle));
    for (const RungPart* rung : rungs)
        unit->AddNetwork()->GetDiagram().InstallBranchTree(RungTree::LadderTree(rung));
    // Elements the installed diagrams took leave the list, so the destructor does not delete them.
    std::erase_if(m_elements, [](const CLadderNode* element) { return element->GetParent() != nullptr; });
    // What the project would refuse to save does not enter it.
    try {
        for (CNetwork* network : unit->GetNetworks())
            network->GetDiagram().CheckStorable();
    } catch (const CArchiveException&) {
        // The unit is dropped with its networks, and the open items are kept.
        return false;
    }
    m_programs->AddTail(std::move(unit));
    m_openItems.clear();
    // Entries left on the branch stack may still hold parts of the pool.
    if (m_branchStack.empty())
        m_parts.Clear();
    return true;
}
