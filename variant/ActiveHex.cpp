#include "variant/VariantTraits.h"

// Linked into the program built as VariantTraits::Hex().
const VariantTraits& VariantTraits::Active() {
    static const VariantTraits traits = Hex();
    return traits;
}
