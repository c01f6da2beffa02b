#pragma once
#include <QStringView>
#include <array>
#include <cstddef>

// Option texts of the configuration pages' combo boxes. The configuration block stores the 0-based index
// of the chosen entry, so order and count are part of the stored data.

inline constexpr std::array<QStringView, 3> ContactKindTexts{u"NO", u"NC", u"OUTPUT"};

inline constexpr std::array<QStringView, 12> BaudRateTexts{u"1200",   u"2400",   u"4800",   u"9600",
                                                           u"19200",  u"38400",  u"57600",  u"115200",
                                                           u"187500", u"230400", u"460800", u"921600"};

// The index of a rate in BaudRateTexts; 3 (9600) for a rate the table lacks.
inline int BaudRateIndex(int baud) {
    for (std::size_t i = 0; i < BaudRateTexts.size(); ++i) {
        if (BaudRateTexts[i].toInt() == baud)
            return static_cast<int>(i);
    }
    return 3;
}

inline constexpr std::array<QStringView, 15> SensorTypeTexts{u"NTC",  u"Pt100", u"Pt1000", u"Cu50", u"Cu100",
                                                             u"TC-B", u"TC-C",  u"TC-E",   u"TC-J", u"TC-K",
                                                             u"TC-N", u"TC-R",  u"TC-S",   u"TC-T", u"Voltage"};

inline constexpr std::array<QStringView, 13> ResistanceTexts{
    u"2K", u"5K", u"5.1K", u"5.6K", u"6.8K", u"8.2K", u"10K", u"12K", u"15K", u"20K", u"23K", u"30K", u"40.27K"};

inline constexpr std::array<QStringView, 20> BValueTexts{u"2600", u"2800", u"3000", u"3100", u"3200", u"3270", u"3380",
                                                         u"3435", u"3470", u"3600", u"3950", u"4000", u"4050", u"4150",
                                                         u"4250", u"4300", u"4400", u"4500", u"4600", u"4750"};

inline constexpr std::array<QStringView, 3> WireCountTexts{u"2", u"3", u"4"};

inline constexpr std::array<QStringView, 26> FilterDepthTexts{
    u"无滤波", u"1",  u"2",  u"3",  u"4",  u"5",  u"6",  u"7",  u"8",  u"9",  u"10", u"11", u"12",
    u"13",     u"14", u"15", u"16", u"17", u"18", u"19", u"20", u"21", u"22", u"23", u"24", u"25"};
