#include "variant/VariantTraits.h"

// Linked into the program built as VariantTraits::Revision201908().
const VariantTraits& VariantTraits::Active() {
    static const VariantTraits traits = Revision201908();
    return traits;
}
