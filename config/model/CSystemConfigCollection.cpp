/*
 * Holds the project's system configuration block and the two input integers, and moves them
 * through the project file according to the host's format version. It also fills factory defaults
 * and repairs loaded blocks. Each record type is loaded from the block, changed and stored back,
 * so the block is the only state they share.
 */
#include "config/model/CSystemConfigCollection.h"

#include "config/model/BDBoardSettings.h"
#include "config/model/CBDModuleTable.h"
#include "config/model/CQuorraModuleTable.h"
#include "config/model/EthernetSettings.h"
#include "config/model/ModuleSlotTable.h"
#include "config/model/RetentiveRanges.h"
#include "config/model/SerialPortSettings.h"
#include "platform/Archive.h"
#include "project/base/OptionTables.h"

IMPLEMENT_SERIAL_CLASS(CSystemConfigCollection, CObject, 0)

CSystemConfigCollection::CSystemConfigCollection(const ConfigModelHost* host) : m_host(host) {}

void CSystemConfigCollection::SetHost(const ConfigModelHost* host) {
    m_host = host;
}

void CSystemConfigCollection::Serialize(CArchive& ar) {
    const int version = HostOrDefault(m_host).GetProjectVersion();
    // Files of format version 1 or older carry no block, so loading one leaves m_block unchanged
    // and skips conversion.
    const bool hasBlock = version > 1;
    if (ar.IsStoring()) {
        if (hasBlock) {
            // Stamping the current layout marker before writing makes the next load skip the
            // older-table conversion.
            m_block.SetU16(SystemConfigLayout::kLayoutMarker, SystemConfigLayout::kCurrentLayoutMarker);
            ar.Write(m_block.Bytes().data(), SystemConfigBlock::kSize);
        }
        m_inputConfig.Serialize(ar, version);
        return;
    }
    // Everything is read before anything changes, so a short stream leaves the collection as it was.
    SystemConfigBlock block;
    if (hasBlock)
        ar.Read(block.Bytes().data(), SystemConfigBlock::kSize);
    CSystemInputConfig input = m_inputConfig;
    input.Serialize(ar, version);
    m_inputConfig = input;
    if (hasBlock) {
        m_block = block;
        ConvertLoadedBlock();
    }
}

void CSystemConfigCollection::InitDefaultSystemConfig() {
    InitDefaultPorts();
    InitDefaultRetentiveRanges();
    ModuleSlotTable{}.Store(m_block);

    // The record is loaded rather than default-constructed so that bytes the Ethernet setters do
    // not touch keep their block values.
    EthernetSettings ethernet = EthernetSettings::Load(m_block);
    ethernet.SetMarker(EthernetSettings::kRecordMarker);
    ethernet.SetIpAddress(EthernetSettings::Address(192, 168, 100, 120));
    ethernet.SetSubnetMask(EthernetSettings::Address(255, 255, 255, 0));
    ethernet.SetGateway(EthernetSettings::Address(192, 168, 100, 100));
    ethernet.SetTcpPort(502);
    ethernet.SetStation(1);
    ethernet.Store(m_block);

    BDBoardSettings{}.Store(m_block);
}

void CSystemConfigCollection::InitDefaultPorts() {
    const ModelSerialPorts model = HostOrDefault(m_host).SerialPorts();
    // Record i takes the catalog port with ID i + 1. Example: ports with IDs 1 and 3 and a count
    // of 2 fill record 0, skip record 1 because there is no ID 2, and never reach ID 3.
    for (int i = 0; i < model.Count(); ++i) {
        const auto description = std::find_if(model.ports.begin(), model.ports.end(),
                                              [i](const SerialPortDefaults& port) { return port.ID == i + 1; });
        if (description == model.ports.end())
            continue;
        SerialPortSettings port = SerialPortSettings::Load(m_block, i);
        port.Set(SerialPortSettings::BaudCode, static_cast<uint8_t>(BaudRateIndex(description->Baud)));
        port.Set(SerialPortSettings::DataBits, static_cast<uint8_t>(description->DataBit));
        port.Set(SerialPortSettings::StopBits, static_cast<uint8_t>(description->StopBit));
        port.Set(SerialPortSettings::Parity, static_cast<uint8_t>(description->Parity));
        port.Set(SerialPortSettings::WorkMode, static_cast<uint8_t>(description->WorkMode));
        port.Set(SerialPortSettings::Protocol, static_cast<uint8_t>(description->Protocol));
        port.Set(SerialPortSettings::StationNo, static_cast<uint8_t>(description->StationNo));
        port.Store(m_block, i);
    }
}

void CSystemConfigCollection::InitDefaultRetentiveRanges() {
    RetentiveRanges::Defaults().Store(m_block);
}

void CSystemConfigCollection::ConvertLoadedBlock() {
    // A zero layout marker identifies a block stored by the older layout.
    if (m_block.U16(SystemConfigLayout::kLayoutMarker) == 0)
        ConvertOlderModuleTable();
    ResetProgrammingPortProtocols();
}

void CSystemConfigCollection::ConvertOlderModuleTable() {
    using SystemConfigLayout::kOldModuleRecordSize;
    using SystemConfigLayout::kOldModuleTable;
    ModuleSlotTable table;
    table.SetMarker(ModuleSlotTable::kStoredMarker);
    for (int k = 0; k < ModuleSlotTable::kSlotCount; ++k) {
        // Old records sit back to back, so position k is kOldModuleRecordSize * k bytes past
        // kOldModuleTable.
        const std::size_t old = kOldModuleTable + kOldModuleRecordSize * static_cast<std::size_t>(k);
        // Old records carry only ID, firmware version and digital counts; the analog counts and
        // channel bytes stay as a fresh ModuleSlotRecord has them.
        ModuleSlotRecord record;
        record.SetID(m_block.I16(old));
        record.SetFirmVersion(m_block.I16(old + 2));
        record.SetINPUT(m_block.U8(old + 4));
        record.SetOUTPUT(m_block.U8(old + 5));
        table.SetRecord(k, record);
    }
    // The new table is built locally and stored once, so every old record is read before any slot
    // byte is written, even where the two areas overlap.
    table.Store(m_block);
}

void CSystemConfigCollection::ResetProgrammingPortProtocols() {
    const int count = HostOrDefault(m_host).SerialPorts().Count();
    // Only the model's ports are checked; with no host the count is zero and nothing changes.
    for (int i = 0; i < count; ++i) {
        SerialPortSettings port = SerialPortSettings::Load(m_block, i);
        if (port.Get(SerialPortSettings::Protocol) == SerialPortSettings::kProgrammingPortProtocol) {
            port.Set(SerialPortSettings::Protocol, SerialPortSettings::kModbusRtuSlaveProtocol);
            port.Store(m_block, i);
        }
    }
}

void CSystemConfigCollection::DropUnknownModules(const CBDModuleTable& boards, const CQuorraModuleTable& modules) {
    BDBoardSettings board = BDBoardSettings::Load(m_block);
    // Board ID 0 means no board and is never cleared.
    if (board.BoardId() != 0 && boards.Find(board.BoardId()) == nullptr) {
        board.SetBoardId(0);
        board.Store(m_block);
    }
    ModuleSlotTable slotTable = ModuleSlotTable::Load(m_block);
    // kept is the next write position. Example: IDs 5, 9, 0, 7 with 9 unknown become 5, 0, 7
    // followed by empty records; ID 0 entries are kept.
    int kept = 0;
    for (int position = 0; position < ModuleSlotTable::kSlotCount; ++position) {
        const ModuleSlotRecord record = slotTable.Record(position);
        if (record.ID() != 0 && modules.Find(record.ID()) == nullptr)
            continue;
        slotTable.SetRecord(kept++, record);
    }
    while (kept < ModuleSlotTable::kSlotCount)
        slotTable.SetRecord(kept++, ModuleSlotRecord());
    // Because the whole table was loaded first, its marker is preserved; SetRecord never writes
    // it.
    slotTable.Store(m_block);
}
