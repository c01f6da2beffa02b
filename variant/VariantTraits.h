#pragma once
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

// The behaviours in which the builds of the main program differ, as one plain value per build. Each program
// links one small object file that defines Active(); code asks the value instead of being compiled apart, and
// classes that differ take it (or their part of it) as a constructor argument defaulting to Active().
struct VariantTraits {
    // What the download command does with a running monitor before it opens the loader dialog.
    enum class MonitorAroundDownload {
        StopWaitRestart,   // stop monitoring, wait 500 ms, run the dialog, start monitoring again
        SuspendWaitResume, // suspend the monitor's thread, wait 500 ms, run the dialog, resume the thread
    };
    // What the compile thread does with a running monitor.
    enum class MonitorAroundBuild {
        StopAndWait,       // post stop monitoring (32963), wait 500 ms, build; monitoring stays off
        StopThenRestart,   // post 32963 without waiting, build, then post start monitoring (32962)
    };

    // Links: the Ethernet reply wait per unit of the receive factor, and the pause between the
    // reset-expansion-modules request and its reply.
    uint32_t EthernetWaitUnitMs = 0;
    uint32_t ResetSlavesPauseMs = 0;

    // Main frame: the basic commands given to the platform (data only: the menus always show all commands).
    std::vector<int> BasicCommands;

    // Configuration pages: models whose work mode 2 reads "RS232/RS485"; the retention space's fixed part,
    // its limit and the models with a limit of their own; model codes without their base-unit analog layout and
    // bus module types without their channel layout.
    std::vector<int32_t> DualWorkModeModels;
    int RetentionFixedBytes = 0;
    int RetentionLimit = 0;
    std::vector<std::pair<int32_t, int>> RetentionModelLimits;
    std::vector<int32_t> ModelsWithoutIoLayout;
    std::vector<int32_t> ModuleTypesWithoutLayout;

    // Project upload: default extension of the save-file dialog (empty: none, a typed name is used as typed).
    QString UploadDefaultExtension;

    // User-instruction parameter grid: header of column 3, a literal text or else the string with the id.
    QString ParamGridHeaderText;
    int ParamGridHeaderStringId = 0;

    // The monitor around the download dialog and around a build.
    MonitorAroundDownload DownloadMonitor = MonitorAroundDownload::StopWaitRestart;
    MonitorAroundBuild BuildMonitor = MonitorAroundBuild::StopAndWait;

    // Loader dialog: the filter of its browse dialog, and the PLC device ids that refuse a package of another
    // model (the others get the question).
    QString LoaderBrowseFilter;
    std::vector<int32_t> ForeignPackageRefusedIds;

    // Download package: the extension of its file name, and that of a byte-identical copy written beside it by
    // the package writer (empty: none).
    QString PackageExtension;
    QString PackageCopyExtension;

    bool operator==(const VariantTraits&) const = default;

    // The value of the program that is running.
    static const VariantTraits& Active();

    // The named values, one per build.
    static VariantTraits Current();
    static VariantTraits Revision201908();
    static VariantTraits Revision201906();
    // The main program writing ".hex" packages.
    static VariantTraits Hex();
    // The transfer utility, built with the older link values; its browse dialog offers both package kinds.
    static VariantTraits Mirdell();
};
