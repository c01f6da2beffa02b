#pragma once
#include <QString>

class CConfigCollection;

// The naming rules a new user instruction must pass in the current model, each refusal named by the string
// id of its message.
namespace UserInstNameCheck {

inline constexpr int kInvalidName = 131;
inline constexpr int kSameAsUserInst = 802;
inline constexpr int kSameAsInstruction = 854;
inline constexpr int kReadAsOperand = 855;

// 0 when a new instruction may take the name in the model. Otherwise: 131 for no valid C function name; 854
// for the name of one of the model's own instructions, which the IL scanner would read as that mnemonic; 855
// for a text the model reads as an operand ("X0", "K5"), which would change what every such operand means.
int ModelRefusal(const QString& name, const CConfigCollection& catalogs);

// The message of a refusal with the name filled in.
QString RefusalText(int stringId, const QString& name);

} // namespace UserInstNameCheck
