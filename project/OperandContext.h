#pragma once
#include <cstdint>

class CConfigCollection;
class CProjectManager;
class CSymbolTableCollection;
class ProgramUnitDirectory;

// The project data that turns operand texts into addresses and back: the model's catalogs, the symbol tables,
// the program units and the editor's operand display mode (0 symbol, 1 address, 2 address ":" symbol). Every
// pointer may be null when the project lacks that part; it then matches nothing.
struct OperandContext {
    const CConfigCollection* catalogs = nullptr;
    const CSymbolTableCollection* symbols = nullptr;
    const ProgramUnitDirectory* units = nullptr;
    int32_t displayMode = 0;
};

// The context of the document.
OperandContext OperandContextOf(CProjectManager& document);
// The context of the installed project document; an empty one without a document.
OperandContext CurrentOperandContext();
