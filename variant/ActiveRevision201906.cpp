#include "variant/VariantTraits.h"

// Linked into the program built as VariantTraits::Revision201906().
const VariantTraits& VariantTraits::Active() {
    static const VariantTraits traits = Revision201906();
    return traits;
}
