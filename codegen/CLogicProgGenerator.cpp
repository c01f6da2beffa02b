#include "codegen/CLogicProgGenerator.h"

#include "codegen/IlImportCodes.h"
#include "codegen/IlImportLabels.h"
#include "codegen/IlImportStringIds.h"
#include "codegen/RungFolds.h"
#include "ladder/CLadderNode.h"
#include "ladder/UnitStringIds.h"
#include "platform/PromptPort.h"
#include "project/CInstType.h"

#include <QSet>

using IlImportCodes::RungRole;

namespace {

constexpr int kLabelNodeType = 16;
constexpr int kJumpNodeType = 17;
constexpr int kPulseJumpNodeType = 18;
const QString kMainLabel = QStringLiteral("MAIN");

// M8xxx and D8xxx are the special relays and registers, SMxxx and SDxxx in this system.
QString ImportedOperand(const QString& text) {
    if (text.size() == 5 && text.startsWith(QLatin1String("M8")))
        return QStringLiteral("SM") + text.right(3);
    if (text.size() == 5 && text.startsWith(QLatin1String("D8")))
        return QStringLiteral("SD") + text.right(3);
    return text;
}

QString JumpTarget(QString label) {
    return label.replace(u'P', u'L');
}

// A copy of the series' members, without the last one when `dropOutput` and that is a coil or a box.
std::vector<CLadderNode*> CopyMembers(CLadderNode* series, bool dropOutput) {
    std::vector<CLadderNode*> members = RungBranchPool::MembersOf(series);
    if (dropOutput && !members.empty() && RungBranchPool::HoldsOutput(members.back()))
        members.pop_back();
    return members;
}

} // namespace

CLogicProgGenerator::CLogicProgGenerator(const QString& text, const CInstTypeTable& instTypes)
    : m_tree(text, instTypes), m_instTypes(instTypes) {}

CLogicProgGenerator::~CLogicProgGenerator() {
    for (CLadderNode* element : m_elements)
        delete element;
}

bool CLogicProgGenerator::GeneratePrograms(CObjectList<CLogicProg>& programs) {
    m_programs = &programs;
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
        if (word == QLatin1String("FEND")) {
            if (!CreateProgramUnit(CLogicProg::MainProgram, kMainLabel, 0))
                return false;
            m_pendingLabel.clear();
            m_mainDone = true;
        } else if (word == QLatin1String("IRET") || word == QLatin1String("SRET")) {
            const bool interrupt = word == QLatin1String("IRET");
            if (!CreateProgramUnit(interrupt ? CLogicProg::InterruptProgram : CLogicProg::Subroutine, m_pendingLabel,
                                   interrupt ? m_intParameter : 0))
                return false;
            m_pendingLabel.clear();
        } else if (word == QLatin1String("END")) {
            // END is usually the last statement; one after it joins the rung whatever it is.
            if (!statement->Next)
                break;
            statement = statement->Next;
            if (!BuildRung(*statement))
                return false;
        } else if (const auto interrupt = MapInterruptLabel(word, m_interruptCounter)) {
            if (m_pendingLabel.isEmpty()) {
                m_pendingLabel = interrupt->Label;
                m_intParameter = interrupt->Parameter.value_or(m_intParameter);
            }
        } else if (IsSubroutineLabel(word)) {
            if (m_mainDone && m_pendingLabel.isEmpty())
                m_pendingLabel = word;
            else
                PushLabel(word);
        } else {
            ShowUnknownWords(statement);
            return false;
        }
    }
    return m_openItems.empty() || CreateProgramUnit(CLogicProg::MainProgram, kMainLabel, 0);
}

void CLogicProgGenerator::ShowUnknownWords(const IlStatement* first) const {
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
    if (const CInstType* type = m_instTypes.FindInstType(statement.Code)) {
        const IlStatement* operand = statement.FirstChild;
        auto box = node->GetOperands().begin();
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
    const bool stackInstruction = code >= IlImportCodes::kAnb && code <= IlImportCodes::kMpp;
    if (!element && !stackInstruction)
        return false;
    if (!AddToRung(code, std::move(element)))
        return false;
    m_afterStl = code == IlImportCodes::kStl;
    return true;
}

// A rule that would leave an element out, or find no item or stack entry to work on, fails: valid IL never
// does that, and going on would make a program other than the text.
bool CLogicProgGenerator::AddToRung(int code, std::unique_ptr<CLadderNode> element) {
    switch (IlImportCodes::RoleOfCode(code)) {
    case RungRole::Start:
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
    CLadderNode* kept = Keep(std::move(element));
    CLadderNode*& top = m_openItems.back();
    if (!RungBranchPool::IsSeries(top)) {
        top = m_branches.NewSeries({top, kept});
        return true;
    }
    auto& members = RungBranchPool::MembersOf(top);
    if (members.empty() || !RungBranchPool::HoldsOutput(members.back())) {
        members.push_back(kept);
        return true;
    }
    // After an output the rung goes on from the contacts before it, in an item of its own.
    std::vector<CLadderNode*> branch = CopyMembers(top, true);
    branch.push_back(kept);
    m_openItems.push_back(m_branches.NewSeries(std::move(branch)));
    return true;
}

bool CLogicProgGenerator::AddParallel(std::unique_ptr<CLadderNode> element) {
    if (m_openItems.empty())
        return false;
    CLadderNode* kept = Keep(std::move(element));
    CLadderNode*& top = m_openItems.back();
    if (RungBranchPool::IsParallel(top))
        RungBranchPool::MembersOf(top).push_back(kept);
    else
        top = m_branches.NewParallel({top, kept});
    return true;
}

void CLogicProgGenerator::AddStep(std::unique_ptr<CLadderNode> element) {
    CLadderNode* kept = Keep(std::move(element));
    if (!m_afterStl || m_openItems.empty()) {
        m_openItems.push_back(kept);
        return;
    }
    CLadderNode*& top = m_openItems.back();
    if (RungBranchPool::IsSeries(top))
        RungBranchPool::MembersOf(top).push_back(kept);
    else
        top = m_branches.NewSeries({top, kept});
}

bool CLogicProgGenerator::JoinBlocks(int code) {
    if (m_openItems.size() < 2)
        return false;
    CLadderNode* block = m_openItems.back();
    CLadderNode*& before = m_openItems[m_openItems.size() - 2];
    // Blocks that share a branch stack entry would put a branch into itself.
    if (RungBranchPool::Reaches(block, before))
        return false;
    if (code == IlImportCodes::kAnb) {
        if (RungBranchPool::HoldsOutput(block))
            return false;
        if (RungBranchPool::IsSeries(before)) {
            auto& members = RungBranchPool::MembersOf(before);
            if (!members.empty() && RungBranchPool::HoldsOutput(members.back())) {
                std::vector<CLadderNode*> branch = CopyMembers(before, true);
                branch.push_back(block);
                m_openItems.back() = m_branches.NewSeries(std::move(branch));
                return true;
            }
            members.push_back(block);
        } else {
            before = m_branches.NewSeries({before, block});
        }
    } else if (RungBranchPool::IsParallel(before)) {
        RungBranchPool::MembersOf(before).push_back(block);
    } else {
        before = m_branches.NewParallel({before, block});
    }
    m_openItems.pop_back();
    return true;
}

bool CLogicProgGenerator::UseBranchStack(int code) {
    if (code == IlImportCodes::kMps) {
        if (!m_openItems.empty())
            m_branchStack.push_back(BranchCopy(m_openItems.back(), true));
        return true;
    }
    if (m_branchStack.empty())
        return false;
    if (code == IlImportCodes::kMrd) {
        m_openItems.push_back(BranchCopy(m_branchStack.back(), false));
    } else {
        m_openItems.push_back(m_branchStack.back());
        m_branchStack.pop_back();
    }
    return true;
}

CLadderNode* CLogicProgGenerator::BranchCopy(CLadderNode* item, bool dropOutput) {
    return RungBranchPool::IsSeries(item) ? m_branches.NewSeries(CopyMembers(item, dropOutput)) : item;
}

void CLogicProgGenerator::PushLabel(const QString& word) {
    auto label = std::make_unique<CLadderNode>(kLabelNodeType);
    label->Init();
    label->GetOperands().GetHead()->SetText(JumpTarget(word));
    m_openItems.push_back(Keep(std::move(label)));
}

CLadderNode* CLogicProgGenerator::Keep(std::unique_ptr<CLadderNode> element) {
    return m_elements.emplace_back(element.release());
}

bool CLogicProgGenerator::CreateProgramUnit(int unitType, const QString& label, int intParameter) {
    RungFolds folds(m_branches);
    const std::vector<CLadderNode*> rungs = folds.FoldStepBlocks(folds.FoldSharedPrefixes(m_openItems));
    if (!CanInstall(rungs))
        return false;
    auto unit = std::make_unique<CLogicProg>();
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
            unit->SetName(PromptPort::LoadString(UnitStringId::MainProgramName));
        }
    }
    unit->GetTitle().SetText(PromptPort::LoadString(UnitStringId::ProgramTitle));
    for (CLadderNode* rung : rungs)
        unit->AddNetwork()->GetDiagram().InstallBranchTree(RungBranchPool::CopyTree(rung));
    std::erase_if(m_elements, [](const CLadderNode* element) { return element->GetParent() != nullptr; });
    m_programs->AddTail(std::move(unit));
    m_openItems.clear();
    // Entries left on the branch stack may still hold branches of the pool.
    if (m_branchStack.empty())
        m_branches.Clear();
    return true;
}

bool CLogicProgGenerator::CanInstall(const std::vector<CLadderNode*>& rungs) const {
    QSet<const CLadderNode*> seen;
    seen.reserve(qsizetype(m_elements.size()));
    std::vector<CLadderNode*> pending(rungs.begin(), rungs.end());
    while (!pending.empty()) {
        CLadderNode* node = pending.back();
        pending.pop_back();
        // A branch or element met twice would sit in two places of the diagrams.
        if (seen.contains(node))
            return false;
        seen.insert(node);
        if (node->IsBranch()) {
            const auto& members = RungBranchPool::MembersOf(node);
            pending.insert(pending.end(), members.begin(), members.end());
        } else if (node->GetParent()) {
            return false;
        }
    }
    return true;
}
