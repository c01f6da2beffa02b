// IL text, as the element entry, the IL import and the code generator parse it, against the instruction
// table of a shipped model. IL text has no writer to round-trip with; the parse must end without a fault.
#include "codegen/IlParseTree.h"
#include "project/CConfigCollection.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ShippedModel.h"

namespace {

const CInstTypeTable& ShippedInstructions() {
    return Fuzz::ShippedModelCatalogs().InstTypeTable;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    // The IL import reads UTF-16 text; the fuzzer's bytes are taken as UTF-8 so both plain and odd text occur.
    IlParseTree tree(QString::fromUtf8(Fuzz::Bytes(data, size)), ShippedInstructions());
    tree.Parse();
    return 0;
}
