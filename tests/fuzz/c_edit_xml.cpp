// "c-edit.xml", the C editor's colouring settings beside the program, as the resource library takes it in place
// of its own and the editor reads it. The file has no writer; reading must end in settings or none.
#include "codegen/ui/CodeEditorSettings.h"
#include "platform/widgets/ResourceLibrary.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise();
    if (const std::optional<QString> text = ResourceLibrary::ReadEditorSettingsFile(
            Fuzz::WriteScratchFile(QStringLiteral("c-edit.xml"), Fuzz::Bytes(data, size)))) {
        if (const std::optional<CodeEditorSettings> settings = CodeEditorSettings::Read(*text))
            settings->FindBlock(QStringLiteral("/*"));
    }
    return 0;
}
