// IL listings as the IL import turns them into program units, in the context of the seed project's model: the
// bytes are the listing's 8-bit text. What the import accepts, the project must store and read back.
#include "platform/TextCodec.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ImportCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    Fuzz::ImportAndStore(TextCodec::FromAnsi(Fuzz::Bytes(data, size)));
    return 0;
}
