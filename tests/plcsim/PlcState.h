#pragma once

#include "tests/plcsim/ModbusTables.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <cstdint>

namespace plcsim {

// One expansion module as the module list reports it.
struct Module {
    std::uint16_t id = 0;
    std::uint16_t version = 0;
};

// A download section as it arrived, kept so tests can compare bytes.
struct ReceivedSection {
    int type = 0;
    std::uint16_t version = 0;
    std::uint32_t size = 0;
    std::uint32_t checksum = 0;
    int blockCount = 0;
    QByteArray bytes;
};

// How the simulated PLC restarts after the boot command and after a system firmware section.
struct RestartPlan {
    int offlineMs = 200;                  // below 0: stay offline until the test releases the restart
    bool neverReturn = false;             // the PLC comes back only when the test releases the restart
    bool stayInApplicationOnBoot = false; // the boot command restarts into the application again
    bool bootAfterUpdate = false;         // the system section restarts into the boot loader
    bool updateWaitsForResetKey = false;  // the system section is kept without a restart (update type 2)
};

// Everything the simulated PLC remembers; the simulator guards it with one mutex.
struct PlcState {
    // The model the PLC reports unless told otherwise: QX3-16MR of the shipped catalog.
    static constexpr std::uint16_t kDefaultDeviceId = 3120;

    std::uint8_t mode = 1;     // 1 application, 0 boot loader
    std::uint8_t runState = 1; // 0 running, 1 stopped
    std::uint16_t deviceId = kDefaultDeviceId;
    std::uint16_t reserved = 0;
    std::uint16_t mainVersion = 100;
    std::uint16_t systemVersion = 30;
    QList<Module> modules; // reported in order; a slot of type 2013 reports as 2011
    int slaveResets = 0;

    int serialStation = 1;
    // Takes one TCP client at a time: one that connects while another is connected is hung up on at once.
    bool oneTcpClient = false;
    bool strictDownload = true;           // refuse a section while running; boot loader takes type 1 only
    std::uint32_t flashBytes = 16u << 20; // larger sections get status 3 (no flash)
    int uploadBlockSize = 200;

    QList<QByteArray> texts;         // PLC texts in GBK, handed out one per text request
    QList<ReceivedSection> sections; // every completed section, in order of arrival
    QByteArray configuration;        // the last configuration section
    QByteArray archive;              // the stored project archive for upload
    bool uploadAllowed = false;
    QByteArray uploadPassword;      // up to 16 bytes, compared zero-padded
    int announcedUploadSize = -1;   // 0 or more: the upload request announces this size, not the archive's
    int announcedUploadBlocks = -1; // 0 or more: the upload request announces this block count

    ModbusTables modbus;
    RestartPlan restart;

    // Latest completed section of a type, or null.
    const ReceivedSection* section(int type) const;

    // Presets.
    static PlcState stopped();
    static PlcState running();
    static PlcState bootLoader();
    static PlcState updateTypeOneWithTwoModules();
    static PlcState generationB();
    static PlcState uploadable(const QByteArray& archive, const QByteArray& password = "592613");
};

} // namespace plcsim
