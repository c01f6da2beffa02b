/*
 * Gives the copy's document its code extension, keeping a pointer taken before ownership moves to
 * the document.
 */
#include "codegen/BuildCopy.h"

#include "codegen/CodeProjectExtension.h"

BuildCopy::BuildCopy() {
    auto code = std::make_unique<CodeProjectExtension>(m_document);
    m_code = code.get();
    m_document.SetExtension(std::move(code));
}

bool BuildCopy::Read(const ProjectSnapshot& snapshot) {
    return m_document.ReadSnapshot(snapshot);
}
