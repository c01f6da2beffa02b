#include "variant/VariantTraits.h"

// Linked into the program built as VariantTraits::Current().
const VariantTraits& VariantTraits::Active() {
    static const VariantTraits traits = Current();
    return traits;
}
