/*
 * Holds the PLC connection settings and moves them to and from the archive form of comm.config.
 * Load reads the fields in the order Store writes them and stops early for older versions, so both
 * must keep the same field order. Reading works on a copy that replaces the object only after the
 * whole archive was read. LoadCommSettings falls back to defaults on any failure, and
 * WriteCommConfig writes a copy through SaveFile.
 */
#include "comm/CCommConfig.h"

#include "comm/IpAddressText.h"
#include "platform/Archive.h"
#include "platform/ProgramFolder.h"
#include "platform/RegularFile.h"
#include "platform/SaveFile.h"
#include "platform/WaitCursor.h"

#include <QFile>

IMPLEMENT_SERIAL_CLASS(CCommConfig, CObject, 0)

namespace {

// Written first on every save; Load compares the stored value with versions 2 and 3.
constexpr quint32 kFormatVersion = 3;
// The settings take about a hundred bytes.
constexpr qint64 kLargestCommConfig = 64 * 1024;
constexpr qint32 kDefaultTimeOut = 2000;
constexpr qint32 kDefaultStation = 255;
constexpr qint32 kDefaultTcpPort = 502;
constexpr qint32 kDefaultEthernetStation = 1;
constexpr quint32 kDefaultIpAddress = 0xC0A86478;  // 192.168.100.120
constexpr quint32 kDefaultSubnetMask = 0xFFFFFF00; // 255.255.255.0
constexpr quint32 kDefaultGateway = 0xC0A86464;    // 192.168.100.100
constexpr qint32 kDefaultBaudRate = 115200;
constexpr qint32 kDefaultDataBits = 8;

// Versions before 2 end after the parity; versions before 3 after the station.
constexpr quint32 kFirstVersionWithTimeOut = 2;
constexpr quint32 kVersionWithEthernet = 3;

} // namespace

CCommConfig::CCommConfig() {
    SetNumericDefaults();
    // The texts are made from the numeric address and port, so they follow the defaults.
    RebuildTexts();
}

QString CCommConfig::DefaultPath() {
    return ProgramFolder::File(QStringLiteral("comm.config"));
}

void CCommConfig::SetNumericDefaults() {
    ConnectionType = kUsb;
    TcpPort = kDefaultTcpPort;
    EthernetStation = kDefaultEthernetStation;
    IpAddress = kDefaultIpAddress;
    SubnetMask = kDefaultSubnetMask;
    Gateway = kDefaultGateway;
    BaudRate = kDefaultBaudRate;
    DataBits = kDefaultDataBits;
    StopBitIndex = 0;
    ParityIndex = 0;
    TimeOut = kDefaultTimeOut;
    Station = kDefaultStation;
}

void CCommConfig::RebuildTexts() {
    IpText = IpAddressText::Format(IpAddress);
    PortText = QString::number(TcpPort);
}

void CCommConfig::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        Store(ar);
    else
        Load(ar);
}

void CCommConfig::Store(CArchive& ar) const {
    // Order: version, type, port name, four serial fields, time-out, station, then the five
    // Ethernet fields; Load must read them in this same order.
    ar << kFormatVersion << quint32(ConnectionType);
    ar << ComPortName;
    ar << quint32(BaudRate) << quint32(DataBits) << quint32(StopBitIndex) << quint32(ParityIndex);
    ar << quint32(TimeOut) << quint32(Station);
    ar << IpAddress << SubnetMask << Gateway << quint32(TcpPort) << quint32(EthernetStation);
}

void CCommConfig::Load(CArchive& ar) {
    const quint32 version = ar.ReadUInt32();
    // Signed fields are stored as 32-bit unsigned and cast back, so their bit patterns survive.
    ConnectionType = qint32(ar.ReadUInt32());
    ComPortName = ar.ReadString();
    BaudRate = qint32(ar.ReadUInt32());
    DataBits = qint32(ar.ReadUInt32());
    StopBitIndex = qint32(ar.ReadUInt32());
    ParityIndex = qint32(ar.ReadUInt32());
    // A version 1 file ends after the parity, so the time-out and station take their defaults and
    // the Ethernet fields keep their values.
    if (version < kFirstVersionWithTimeOut) {
        TimeOut = kDefaultTimeOut;
        Station = kDefaultStation;
        return;
    }
    TimeOut = qint32(ar.ReadUInt32());
    Station = qint32(ar.ReadUInt32());
    // Newer versions than ours are read as far as we know them; the Ethernet fields keep their values.
    if (version != kVersionWithEthernet)
        return;
    IpAddress = ar.ReadUInt32();
    SubnetMask = ar.ReadUInt32();
    Gateway = ar.ReadUInt32();
    TcpPort = qint32(ar.ReadUInt32());
    EthernetStation = qint32(ar.ReadUInt32());
    // The early returns need no rebuild, since the Ethernet numbers the texts come from did not
    // change.
    RebuildTexts();
}

bool CCommConfig::ReadCommConfig(const QString& path) {
    QFile file;
    if (RegularFile::Open(file, path, kLargestCommConfig) != RegularFile::Status::Opened) {
        // The texts are not touched here; LoadCommSettings rebuilds them after a failure.
        SetNumericDefaults();
        return false;
    }
    // A damaged file must not leave half of its fields behind.
    CCommConfig loaded(*this);
    try {
        CArchive ar(file, CArchive::load, kLargestCommConfig);
        loaded.Serialize(ar);
        ar.Close();
    } catch (const CArchiveException&) {
        // The exception leaves this object as it was.
        return false;
    }
    *this = loaded;
    return true;
}

void CCommConfig::LoadCommSettings() {
    // Any failure, including a damaged file that ReadCommConfig itself leaves unchanged, ends in
    // full defaults with matching texts.
    if (ReadCommConfig(DefaultPath()))
        return;
    SetNumericDefaults();
    RebuildTexts();
}

bool WriteCommConfig(const CCommConfig& settings, const QString& path) {
    const WaitCursor wait;
    // The lambda's result tells SaveFile whether to keep the new file; an archive exception makes
    // it false.
    return SaveFile::Write(path, [&settings](QIODevice& file) {
        try {
            CArchive ar(file, CArchive::store);
            // Serialize is the persistent interface; a copy keeps the caller's settings const.
            CCommConfig copy(settings);
            copy.Serialize(ar);
            ar.Close();
        } catch (const CArchiveException&) {
            return false;
        }
        return true;
    });
}
