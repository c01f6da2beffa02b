#pragma once
#include <variant>

class CDragDropDataObject;
class CLadderNodeType;

// The edit commands the ladder view passes down the chain of active entities, with their numbers.
namespace EditCommand {
constexpr int Delete = 1035;
constexpr int Cut = 1036;
constexpr int Copy = 1037;
constexpr int Paste = 1038;
constexpr int Reserved1039 = 1039; // sent by one menu command; no model acts on it
constexpr int InsertNode = 1040;   // param: the node type to insert
constexpr int InsertParallelContact = 1041;
constexpr int InsertParallelOutput = 1042;
constexpr int InsertNetworkBefore = 1043;
constexpr int DeleteNetworks = 1044;
constexpr int AddNetwork = 1045;
constexpr int Reserved1046 = 1046; // nothing sends 1046 and 1047
constexpr int Reserved1047 = 1047;
constexpr int DragOver = 1048;      // param: the drag data object
constexpr int Drop = 1049;          // param: the drag data object
constexpr int TypeCharacter = 1054; // param: the character code
} // namespace EditCommand

// The parameter of an edit command: none, a node type, drag data or a character code.
using EditCommandParam = std::variant<std::monostate, const CLadderNodeType*, CDragDropDataObject*, int>;
