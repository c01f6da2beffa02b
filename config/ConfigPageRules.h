#pragma once
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

// The values of the configuration pages that differ between the program's revisions, as data: the current
// build's by default.
struct ConfigPageRules {
    // Models whose work mode 2 reads "RS232/RS485" rather than "RS485".
    std::vector<int32_t> dualWorkModeModels{1301, 1302, 1303, 1304, 1305};
    // The retention space is the ranges' bytes plus this.
    int retentionFixedBytes = 28;
    // The largest retention space, and the models with a limit of their own.
    int retentionLimit = 2000;
    std::vector<std::pair<int32_t, int>> retentionModelLimits{{1038, 1988}, {1052, 1988}};
    // Model codes whose base-unit analog channel layout this revision lacks.
    std::vector<int32_t> modelsWithoutIoLayout;
    // Bus module types whose channel layout this revision lacks.
    std::vector<int32_t> moduleTypesWithoutLayout;

    bool HasDualWorkMode(int32_t modelId) const { return Lists(dualWorkModeModels, modelId); }
    bool HasIoLayout(int32_t modelId) const { return !Lists(modelsWithoutIoLayout, modelId); }
    bool HasModuleLayout(int32_t moduleType) const { return !Lists(moduleTypesWithoutLayout, moduleType); }

    int RetentionLimitFor(int32_t modelId) const {
        for (const auto& [model, limit] : retentionModelLimits) {
            if (model == modelId)
                return limit;
        }
        return retentionLimit;
    }

private:
    static bool Lists(const std::vector<int32_t>& codes, int32_t code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }
};
