#pragma once
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>

// Numbers of digital and analog inputs and outputs, of the base unit or of one bus module type.
struct IoCounts {
    int INPUT = 0;
    int OUTPUT = 0;
    int AINPUT = 0;
    int AOUTPUT = 0;
};

// Where the I/O of one bus module starts. Digital addresses are element numbers shown in octal; 64-bit so
// that catalog counts of any size add up without overflow.
struct ModuleAddresses {
    int64_t firstInput = 0;
    int64_t firstOutput = 0;
    int64_t firstAnalogInput = 0;
    int64_t firstAnalogOutput = 0;

    // "X%o-X%o" and "Y%o-Y%o" over the module's counts.
    QString InputRangeText(int count) const;
    QString OutputRangeText(int count) const;
    // "AI%d" and "AQ%d" of one channel of the module.
    QString AnalogInputName(int channel) const;
    QString AnalogOutputName(int channel) const;
};

// Addresses of the module at a position of the page's module list: the base unit's I/O comes first, then
// the modules in list order, each digital block starting on a multiple of 8.
ModuleAddresses AllocateModuleAddresses(std::span<const IoCounts> modules, std::size_t position, const IoCounts& base);
