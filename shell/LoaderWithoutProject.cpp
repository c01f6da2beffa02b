#include "shell/LoaderWithoutProject.h"

#include "comm/LoaderStrings.h"
#include "comm/PackageLoaderPolicy.h"
#include "comm/dialogs/CProgLoaderDlg.h"
#include "config/model/ConfigIni.h"
#include "platform/ProfileFile.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "shell/InterfaceLanguage.h"

#include <QApplication>
#include <memory>

namespace {

// The application object of a host that has none, for the length of the call.
std::unique_ptr<QApplication> ApplicationForHost() {
    if (QCoreApplication::instance())
        return nullptr;
    static int argc = 1;
    static char name[] = "Tessaro";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

void RunLoaderWithoutProject() {
    const std::unique_ptr<QApplication> application = ApplicationForHost();
    const std::optional<InterfaceLanguage> language = InterfaceLanguage::FromLangValue(
        ProfileFile(ConfigIni::Path())
            .GetString(ConfigIni::kLangSection, ConfigIni::kLangKey, ConfigIni::kDefaultLang));
    ResourceLibrary resources;
    if (!language || !resources.Load(language->libraryName))
        return;
    // The prompts take their texts from this library unless the host already answers them.
    const bool ownTexts = PromptPort::LoadString(LoaderStrings::kProductName).isEmpty();
    if (ownTexts)
        PromptPort::SetStringLoader([&resources](int id) { return resources.LoadString(id); });
    {
        CProgLoaderDlg loader(resources, std::make_unique<PackageLoaderPolicy>());
        loader.DoModal();
    }
    if (ownTexts)
        PromptPort::ResetStringLoader();
}
