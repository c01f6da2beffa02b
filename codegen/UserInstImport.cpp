/*
 * Checks the instructions chosen from a library and then adds them to the project. Check runs the
 * name checks, then the function name checks, then the id count, and returns the first refusal
 * found. Import assumes Check has passed. It takes ownership of the list and moves each
 * instruction, with its new id and registered types, to the tail of the project.
 */
#include "ladder/NodeTypeIds.h"
#include "codegen/UserInstImport.h"

#include "codegen/CUserInstCollection.h"
#include "codegen/UserInstNameCheck.h"
#include "codegen/UserInstTypeTables.h"
#include "platform/PromptResponder.h"

#include <QSet>

namespace UserInstImport {
namespace {

// The number of ids in the inclusive range reserved for user instructions.
constexpr int kIdCount = NodeTypeId::UserInstructionLast - NodeTypeId::UserInstructionFirst + 1;

int FreeIdCount(const CUserInstCollection& project) {
    QSet<qint32> taken;
    // Only ids inside the range are counted, and the set counts an id shared by two instructions
    // once.
    for (const CUserInst* inst : project.Insts()) {
        if (NodeTypeId::IsUserInstruction(inst->GetId()))
            taken.insert(inst->GetId());
    }
    return kIdCount - int(taken.size());
}

std::optional<Refusal> FindNameRefusal(std::span<CUserInst* const> chosen, const CUserInstCollection& project,
                                       const CConfigCollection& catalogs) {
    // All project name clashes are reported before any model refusal, which the loop order
    // decides.
    for (const CUserInst* inst : chosen) {
        if (project.FindByName(inst->GetName()))
            return Refusal{kNameInProject, inst->GetName(), MB_ICONWARNING};
    }
    for (const CUserInst* inst : chosen) {
        if (const int refusal = UserInstNameCheck::ModelRefusal(inst->GetName(), catalogs))
            return Refusal{refusal, inst->GetName(), MB_ICONWARNING};
    }
    QSet<QString> names;
    // A name repeated among the chosen is reported at its second occurrence.
    for (const CUserInst* inst : chosen) {
        if (names.contains(inst->GetName()))
            return Refusal{kNameChosenTwice, inst->GetName(), MB_ICONWARNING};
        names.insert(inst->GetName());
    }
    return std::nullopt;
}

std::optional<Refusal> FindFunctionNameRefusal(std::span<CUserInst* const> chosen, const CUserInstCollection& project) {
    QSet<QString> functions;
    // The project's function names are seeded first, and each chosen one is added in turn, so a
    // clash with the project and a clash within the chosen both refuse.
    for (const CUserInst* inst : project.Insts())
        functions.insert(inst->GetFunctionName());
    for (const CUserInst* inst : chosen) {
        if (functions.contains(inst->GetFunctionName()))
            return Refusal{kFunctionNameTaken, inst->GetName(), MB_ICONWARNING};
        functions.insert(inst->GetFunctionName());
    }
    return std::nullopt;
}

} // namespace

std::optional<Refusal> Check(std::span<CUserInst* const> chosen, const CUserInstCollection& project,
                             const CConfigCollection& catalogs) {
    if (auto refusal = FindNameRefusal(chosen, project, catalogs))
        return refusal;
    if (auto refusal = FindFunctionNameRefusal(chosen, project))
        return refusal;
    // For example, with 3 ids free, choosing 4 instructions refuses. This refusal has no name and
    // uses the plain message style.
    if (qsizetype(chosen.size()) > FreeIdCount(project))
        return Refusal{kNoFreeIds, QString(), MB_OK};
    return std::nullopt;
}

void Import(CObjectList<CUserInst> chosen, CUserInstCollection& project, UserInstTypeTables& tables) {
    while (!chosen.IsEmpty()) {
        // TakeAt moves each instruction out of the list, so the loop ends once the list is empty.
        std::unique_ptr<CUserInst> inst = chosen.TakeAt(chosen.begin());
        inst->SetId(project.GetNextFreeId());
        inst->RegisterTypes(tables);
        // Each instruction joins the project before the next one asks for a free id.
        project.Insts().AddTail(std::move(inst));
    }
}

} // namespace UserInstImport
