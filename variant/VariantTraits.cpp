/*
 * Builds the named VariantTraits values by layering. Current sets its fields directly, and every
 * other value starts from a copy of another value and overwrites only what differs. Revision201906
 * copies Revision201908, which copies Current, so a change to Current reaches every build unless a
 * later step overrides that field. The basic command list is assembled from a fixed head, the
 * optional language ids and a fixed tail.
 */
#include "variant/VariantTraits.h"

namespace {

// The basic commands up to the language commands, and the two that end the list.
const std::vector<int> kBasicCommandsHead{32771, 57601, 57607, 57665, 57635, 57637, 57642, 57643, 57644,
                                          32851, 32913, 59650, 59649, 57664, 59392, 32770, 57651, 32826,
                                          32827, 32828, 32831, 32830, 32829, 32923, 32924};
const std::vector<int> kBasicCommandsTail{33074, 33075};
// The language commands, which the older revisions list after 32924.
const std::vector<int> kLanguageCommands{33085, 33086};

// With false it returns 25 + 2 = 27 ids ending 32924, 33074, 33075. With true it returns 29 ids,
// with 33085 and 33086 inserted before the tail.
std::vector<int> BasicCommandList(bool withLanguages) {
    std::vector<int> commands = kBasicCommandsHead;
    if (withLanguages)
        commands.insert(commands.end(), kLanguageCommands.begin(), kLanguageCommands.end());
    commands.insert(commands.end(), kBasicCommandsTail.begin(), kBasicCommandsTail.end());
    return commands;
}

// Used only when ParamGridHeaderText is empty, per the field's comment. The two revisions keep 853
// but also set a literal text.
constexpr int kParamCommentHeader = 853;
constexpr int kParamCommentHeaderHex = 112;
// Shared by Revision201906 and Mirdell, offering both .szd and .hex files.
const QString kBothPackagesFilter = QStringLiteral("User Data Files (*.szd;*.hex)|*.szd;*.hex||");

} // namespace

// Leaves ParamGridHeaderText, ModelsWithoutIoLayout, ModuleTypesWithoutLayout and
// PackageCopyExtension at their empty defaults. The derived values rely on these being empty.
VariantTraits VariantTraits::Current() {
    VariantTraits traits;
    traits.EthernetWaitUnitMs = 5000;
    traits.ResetSlavesPauseMs = 1000;
    traits.BasicCommands = BasicCommandList(false);
    traits.DualWorkModeModels = {1301, 1302, 1303, 1304, 1305};
    traits.RetentionFixedBytes = 28;
    traits.RetentionLimit = 2000;
    traits.RetentionModelLimits = {{1038, 1988}, {1052, 1988}};
    traits.UploadDefaultExtension = QStringLiteral("szp");
    traits.ParamGridHeaderStringId = kParamCommentHeader;
    traits.DownloadMonitor = MonitorAroundDownload::StopWaitRestart;
    traits.BuildMonitor = MonitorAroundBuild::StopAndWait;
    traits.LoaderBrowseFilter = QStringLiteral("User Data Files (*.szd)|*.szd||");
    traits.ForeignPackageRefusedIds = {1301, 1302, 1303, 1304, 1305};
    traits.PackageExtension = QStringLiteral("szd");
    return traits;
}

// Clearing UploadDefaultExtension means the save dialog appends no extension.
VariantTraits VariantTraits::Revision201908() {
    VariantTraits traits = Current();
    traits.EthernetWaitUnitMs = 500;
    traits.ResetSlavesPauseMs = 0;
    traits.BasicCommands = BasicCommandList(true);
    traits.RetentionFixedBytes = 8;
    traits.RetentionModelLimits = {{1038, 1990}};
    traits.ModelsWithoutIoLayout = {1056};
    traits.UploadDefaultExtension.clear();
    traits.ParamGridHeaderText = QStringLiteral("参数名称");
    return traits;
}

// Inherits Revision201908's link timings, language commands and retention values. It then narrows
// the dual-work-mode and refused ids to 1301, restores "szp", switches both monitor modes and adds
// a .hex copy beside the .szd package.
VariantTraits VariantTraits::Revision201906() {
    VariantTraits traits = Revision201908();
    traits.DualWorkModeModels = {1301};
    traits.ModuleTypesWithoutLayout = {1413, 1415};
    traits.UploadDefaultExtension = QStringLiteral("szp");
    traits.DownloadMonitor = MonitorAroundDownload::SuspendWaitResume;
    traits.BuildMonitor = MonitorAroundBuild::StopThenRestart;
    traits.LoaderBrowseFilter = kBothPackagesFilter;
    traits.ForeignPackageRefusedIds = {1301};
    traits.PackageCopyExtension = QStringLiteral("hex");
    return traits;
}

// Differs from Current only in the package extension, the browse filter and the header string id.
VariantTraits VariantTraits::Hex() {
    VariantTraits traits = Current();
    traits.PackageExtension = QStringLiteral("hex");
    traits.LoaderBrowseFilter = QStringLiteral("User Data Files (*.hex)|*.hex||");
    traits.ParamGridHeaderStringId = kParamCommentHeaderHex;
    return traits;
}

// Keeps Current's commands, retention and .szd package but takes the 500/0 link values of the
// revisions.
VariantTraits VariantTraits::Mirdell() {
    VariantTraits traits = Current();
    traits.EthernetWaitUnitMs = 500;
    traits.ResetSlavesPauseMs = 0;
    traits.LoaderBrowseFilter = kBothPackagesFilter;
    return traits;
}
