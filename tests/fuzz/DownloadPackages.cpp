/*
 * Builds four loader packages, one per variant, serialises each once and writes it into the
 * scratch folder as packageN.szd. Callers get the file's path together with the exact bytes
 * written to it, so a target can send the file and compare against the bytes. The packages are
 * built and written on the first call of WrittenPackage only.
 */
#include "tests/fuzz/DownloadPackages.h"

#include "tests/comm/loader/LoaderPackage.h"
#include "tests/fuzz/FuzzSupport.h"

#include <array>

namespace Fuzz {
namespace {

constexpr int kVariants = 4;

// Variant 0 and any value outside 1 to 3 fall to the default case and get a LoaderPackage with
// nothing set on it.
LoaderPackage Package(int variant) {
    LoaderPackage package;
    switch (variant) {
    case 1:
        package.PlaceModules({2011, 2020});
        package.SetSection(PackageHeader::ModuleFirmwareA, LoaderPackage::Pattern(300, 21), 5);
        package.SetSection(PackageHeader::ModuleFirmwareA + 1, LoaderPackage::Pattern(200, 22), 6);
        package.SetSection(PackageHeader::ModuleFirmwareB, LoaderPackage::Pattern(100, 23), 7);
        break;
    case 2:
        package.SetDevice(LoaderPackage::kDeviceId, 2, 10);
        break;
    case 3:
        package.SetDevice(LoaderPackage::kDeviceId, 1, 3);
        package.PlaceModules({2013});
        package.SetSection(PackageHeader::ModuleFirmwareB, LoaderPackage::Pattern(100, 24), 2);
        package.SetSection(PackageHeader::ProjectArchive, LoaderPackage::Pattern(150, 25));
        break;
    default:
        break;
    }
    return package;
}

} // namespace

const DownloadPackage& WrittenPackage(int variant) {
    // The lambda runs once, on the first call, so every scratch file is written once per process
    // and later calls return the same entries.
    static const std::array<DownloadPackage, kVariants> packages = [] {
        std::array<DownloadPackage, kVariants> written;
        for (int i = 0; i < kVariants; ++i) {
            written[i].bytes = Package(i).Bytes();
            written[i].path = WriteScratchFile(QStringLiteral("package%1.szd").arg(i), written[i].bytes);
        }
        return written;
    }();
    // The variant is taken modulo four, so a nonnegative value of any size picks a package: 6
    // gives 6 % 4 = 2, the package with SetDevice(kDeviceId, 2, 10).
    return packages.at(static_cast<std::size_t>(variant % kVariants));
}

} // namespace Fuzz
