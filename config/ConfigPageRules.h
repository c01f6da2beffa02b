#pragma once
#include "variant/VariantTraits.h"

#include <algorithm>
#include <cstdint>
#include <vector>

// What the configuration pages ask of the build they run in: the running build's by default.
struct ConfigPageRules {
    ConfigPageRules(const VariantTraits& traits = VariantTraits::Active()) : traits(traits) {}

    VariantTraits traits;

    // Whether work mode 2 reads "RS232/RS485" rather than "RS485".
    bool HasDualWorkMode(int32_t modelId) const { return Lists(traits.DualWorkModeModels, modelId); }
    // Whether the model code's base-unit analog channel layout, and the bus module type's channel layout, exist.
    bool HasIoLayout(int32_t modelId) const { return !Lists(traits.ModelsWithoutIoLayout, modelId); }
    bool HasModuleLayout(int32_t moduleType) const { return !Lists(traits.ModuleTypesWithoutLayout, moduleType); }

    // The retention space is the ranges' bytes plus this.
    int RetentionFixedBytes() const { return traits.RetentionFixedBytes; }
    // The largest retention space the model allows.
    int RetentionLimitFor(int32_t modelId) const {
        for (const auto& [model, limit] : traits.RetentionModelLimits) {
            if (model == modelId)
                return limit;
        }
        return traits.RetentionLimit;
    }

private:
    static bool Lists(const std::vector<int32_t>& codes, int32_t code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }
};
