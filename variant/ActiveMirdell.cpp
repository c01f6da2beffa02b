#include "variant/VariantTraits.h"

// Linked into the program built as VariantTraits::Mirdell().
const VariantTraits& VariantTraits::Active() {
    static const VariantTraits traits = Mirdell();
    return traits;
}
