#pragma once
#include "comm/LoaderProjectPolicy.h"

// The loader's answers in the transfer utility, which has no project: a package goes to a PLC of any model, and
// the firmware stage follows the rules of the update types other than 2, sending a PLC that runs its
// application into its boot loader before a system update.
class TransferLoaderPolicy : public LoaderProjectPolicy {
public:
    // The update type whose rules those are.
    static constexpr int32_t kUpdateType = 1;

    QString ModelName(int) const override { return QString(); }
    int32_t UpdateType(const PackageHeader&) const override { return kUpdateType; }
    bool ChecksDeviceModel() const override { return false; }
};
