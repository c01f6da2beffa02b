/*
 * Wraps the object handed to the C code editor: a CCodeProg or CUserInst is recognized by
 * dynamic_cast, and its name and a pointer to its Source() are cached. Any other object, or null,
 * leaves the source null, which IsValid reports. DefaultText casts again to build the starting
 * text.
 */
#include "codegen/ui/EditedSource.h"

#include "codegen/CCodeProg.h"
#include "codegen/CUserInst.h"
#include "codegen/DefaultCodeText.h"
#include "codegen/GenerateSkeleton.h"
#include "project/CProjectManager.h"
#include "project/ProjectAccess.h"

namespace {

QString CurrentModelPath() {
    const CProjectManager* project = GetProjectManager();
    // Without a project or a current model the default text is built with an empty model path.
    const CDeviceType* model = project ? project->GetCurrentModel() : nullptr;
    return model ? model->Path : QString();
}

} // namespace

EditedSource::EditedSource(CObject* object) : m_object(object) {
    if (auto* prog = dynamic_cast<CCodeProg*>(object)) {
        m_name = prog->GetName();
        m_source = &prog->Source();
    } else if (auto* inst = dynamic_cast<CUserInst*>(object)) {
        m_name = inst->GetName();
        m_source = &inst->Source();
    }
}

QString EditedSource::DefaultText() const {
    if (const auto* prog = dynamic_cast<const CCodeProg*>(m_object))
        return DefaultCodeText(*prog, CurrentModelPath());
    if (const auto* inst = dynamic_cast<const CUserInst*>(m_object))
        return GenerateSkeleton(*inst);
    return {};
}
