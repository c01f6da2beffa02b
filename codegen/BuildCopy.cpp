#include "codegen/BuildCopy.h"

#include "codegen/CodeProjectExtension.h"

BuildCopy::BuildCopy() {
    auto code = std::make_unique<CodeProjectExtension>(m_document);
    m_code = code.get();
    m_document.SetExtension(std::move(code));
}

std::unique_ptr<BuildCopy> BuildCopy::Of(CProjectManager& original) {
    std::unique_ptr<BuildCopy> copy(new BuildCopy);
    if (!copy->m_document.ReadCopyOf(original))
        return nullptr;
    return copy;
}
