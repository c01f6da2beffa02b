#pragma once
#include "platform/ObjectList.h"

#include <QString>
#include <optional>
#include <span>

class CConfigCollection;
class CUserInst;
class CUserInstCollection;
class UserInstTypeTables;

// Taking instructions read from a library file into the project: every check first, so that a refusal
// imports none of them, then ids, registration and the project list.
namespace UserInstImport {

inline constexpr int kNameInProject = 769;
inline constexpr int kNoFreeIds = 764;
inline constexpr int kNameChosenTwice = 856;
inline constexpr int kFunctionNameTaken = 857;

// Why the chosen instructions cannot be imported: the string id of the message, the name it shows and the
// message box style.
struct Refusal {
    int stringId = 0;
    QString name;
    unsigned style = 0;
};

// Checks the chosen instructions in their order: a name the project has (769), a name the model refuses
// (UserInstNameCheck), a name chosen twice, a function name the project or another chosen instruction has
// (either would give two build files or one C function twice), more instructions than free ids (764).
std::optional<Refusal> Check(std::span<CUserInst* const> chosen, const CUserInstCollection& project,
                             const CConfigCollection& catalogs);

// Each instruction, in order, gets the smallest free id, is registered and joins the project.
void Import(CObjectList<CUserInst> chosen, CUserInstCollection& project, UserInstTypeTables& tables);

} // namespace UserInstImport
