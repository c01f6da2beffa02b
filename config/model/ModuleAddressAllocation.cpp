/*
 * Computes where a bus module's I/O starts by walking the modules before it from the base unit's
 * counts, and formats those starts as address texts.
 */
#include "config/model/ModuleAddressAllocation.h"

namespace {
int64_t RoundUpTo8(int64_t value) {
    return ((value + 7) >> 3) << 3;
}

int64_t AfterModule(int64_t next, int count) {
    next = RoundUpTo8(next);
    // A module without digital points takes no space. Otherwise it starts on a multiple of 8 and
    // the next start rounds up after it: start 16 with 10 inputs gives a next start of 32.
    return count != 0 ? RoundUpTo8(next + count) : next;
}

QString RangeText(char prefix, int64_t first, int count) {
    // Both ends print in octal: first 16 with 10 inputs gives "X20-X31".
    return QStringLiteral("%1%2-%1%3").arg(QLatin1Char(prefix)).arg(first, 0, 8).arg(first + count - 1, 0, 8);
}
} // namespace

QString ModuleAddresses::InputRangeText(int count) const {
    return RangeText('X', firstInput, count);
}

QString ModuleAddresses::OutputRangeText(int count) const {
    return RangeText('Y', firstOutput, count);
}

QString ModuleAddresses::AnalogInputName(int channel) const {
    return QStringLiteral("AI%1").arg(firstAnalogInput + channel);
}

QString ModuleAddresses::AnalogOutputName(int channel) const {
    return QStringLiteral("AQ%1").arg(firstAnalogOutput + channel);
}

ModuleAddresses AllocateModuleAddresses(std::span<const IoCounts> modules, std::size_t position, const IoCounts& base) {
    ModuleAddresses next{RoundUpTo8(base.INPUT), RoundUpTo8(base.OUTPUT), base.AINPUT, base.AOUTPUT};
    for (std::size_t i = 0; i < position && i < modules.size(); ++i) {
        next.firstInput = AfterModule(next.firstInput, modules[i].INPUT);
        next.firstOutput = AfterModule(next.firstOutput, modules[i].OUTPUT);
        // Analog channels are numbered contiguously, without rounding.
        next.firstAnalogInput += modules[i].AINPUT;
        next.firstAnalogOutput += modules[i].AOUTPUT;
    }
    return next;
}
