#pragma once
#include "platform/Object.h"

#include <QString>

// The connection settings every PLC link is opened with, stored in "comm.config" in the program folder. Each
// PLC operation reads its own copy right before it connects.
class CCommConfig : public CObject {
    DECLARE_SERIAL_CLASS(CCommConfig)

public:
    // Connection types; any other stored value gives no link.
    enum : qint32 { kEthernet = 1, kUsb = 2, kSerial = 3 };

    CCommConfig();

    // "comm.config" in the program folder.
    static QString DefaultPath();

    void Serialize(CArchive& ar) override;

    // False when the file cannot be opened (every number then takes its default) or is damaged (nothing changes).
    bool ReadCommConfig(const QString& path);
    // Reads DefaultPath(); on any failure the settings become the defaults. Always leaves usable settings.
    void LoadCommSettings();

    // Every number to its default; the texts and the COM port name stay.
    void SetNumericDefaults();
    // The IP and port texts the Ethernet link connects with, from the numeric address and port.
    void RebuildTexts();

    qint32 ConnectionType;
    QString IpText;
    QString PortText;
    qint32 TcpPort;
    // Entered and stored for Ethernet; no link uses it.
    qint32 EthernetStation;
    // First octet in the most significant byte.
    quint32 IpAddress;
    quint32 SubnetMask;
    quint32 Gateway;
    // A serial device path, or an old "COM1".."COM9" kept as written.
    QString ComPortName;
    qint32 BaudRate;
    qint32 DataBits;
    // 0 one stop bit, 1 one and a half, 2 two.
    qint32 StopBitIndex;
    // 0 none, 1 odd, 2 even.
    qint32 ParityIndex;
    // Reply time-out in milliseconds.
    qint32 TimeOut;
    // Serial station 1..255.
    qint32 Station;

private:
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
};

// Saves the settings to `path` atomically: on any failure the previous file stays and the result is false.
bool WriteCommConfig(const CCommConfig& settings, const QString& path);
