// Networks as the network clipboard holds a list of them, repeated in a program unit until it holds 2,048, so that
// its first layout (fixed text metrics) sizes the networks in parts at once over the cores. Every copy of a network
// is sized alike, whichever part sized it, and each of the input's networks, laid out, keeps the height its sizing
// gave it.
#include "ladder/CLogicProg.h"
#include "ladder/CLogicProgModel.h"
#include "ladder/CMyException.h"
#include "ladder/CNetwork.h"
#include "ladder/NetworkStream.h"
#include "platform/ArchiveException.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/ProjectContext.h"
#include "tests/ladder/RenderCanvas.h"

#include <optional>

namespace {

// Two parts' worth of networks for the sizing.
constexpr qsizetype kUnitNetworks = 2048;
// Each input network is laid out once: more would make an input slow.
constexpr qsizetype kMostInputNetworks = 64;

std::optional<CObjectList<CNetwork>> Read(const QByteArray& bytes) {
    try {
        return NetworkStream::ReadNetworkList(bytes);
    } catch (const CArchiveException&) {
        return std::nullopt;
    } catch (const CMyException&) {
        return std::nullopt;
    }
}

// The input's networks again and again, up to the unit's count; false when the input holds none or too many.
bool Fill(CLogicProg& unit, const QByteArray& bytes, qsizetype& inputNetworks) {
    std::optional<CObjectList<CNetwork>> networks = Read(bytes);
    inputNetworks = networks ? networks->GetCount() : 0;
    if (inputNetworks == 0 || inputNetworks > kMostInputNetworks)
        return false;
    while (unit.GetNetworkCount() < kUnitNetworks) {
        while (!networks->IsEmpty() && unit.GetNetworkCount() < kUnitNetworks)
            unit.InsertNetworkAt(unit.GetNetworkCount(), networks->TakeAt(networks->begin()));
        if (unit.GetNetworkCount() < kUnitNetworks)
            networks = Read(bytes);
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::Initialise(true);
    static ProjectContext context(SeedProjectPath());
    static RenderCanvas canvas(800, 600);
    CLogicProg unit;
    qsizetype inputNetworks = 0;
    if (!Fill(unit, Fuzz::Bytes(data, size), inputNetworks))
        return 0;
    const auto& model = static_cast<const CLogicProgModel&>(*unit.GetModel());
    model.LayOutUnit(unit, canvas.Dc());
    const NetworkSequence& networks = unit.GetNetworks();
    for (qsizetype i = inputNetworks; i < kUnitNetworks; ++i) {
        if (networks.HeightAt(i) != networks.HeightAt(i % inputNetworks))
            Fuzz::Fail("copies of a network are sized to different heights");
    }
    for (qsizetype i = 0; i < inputNetworks; ++i) {
        const int sized = networks.HeightAt(i);
        model.LayOut(unit, canvas.Dc(), CRect(), i);
        if (networks.HeightAt(i) != sized)
            Fuzz::Fail("a network laid out is not as tall as its sizing made it");
    }
    return 0;
}
