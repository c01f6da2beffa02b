#pragma once
#include "project/CatalogTable.h"

#include <array>
#include <cstdint>

// One serial port of a model: the work modes and protocols it offers and its factory settings.
class CSerialPortConfig : public CatalogRecord<CSerialPortConfig> {
public:
    static constexpr int kSlots = 5;

    CSerialPortConfig() {
        AvailableProtocol.fill(-1);
        AvailableWorkMode.fill(-1);
    }
    virtual ~CSerialPortConfig() = default;

    // Fills the record from a SerialPort element and its first DefaultParam child; false for a null element.
    bool ReadSerialPortConfig(const CXmlNodeWrapper& element);
    // The number of work mode slots in use (0 to 5).
    int CountWorkModes() const;
    // The factory baud rate as an index into the configuration's baud list; 3 (9600) when it is not listed.
    int BaudIndex() const;

    std::array<int32_t, kSlots> AvailableProtocol; // -1 marks an unused slot
    std::array<int32_t, kSlots> AvailableWorkMode;
    int32_t ID = 0; // port number, counted from 1
    int32_t Baud = 9600;
    int32_t DataBit = 0;
    int32_t StopBit = 0;
    int32_t Parity = 0;   // 0 none, 1 odd, 2 even
    int32_t WorkMode = 0; // 0 RS232, 1 RS422, 2 RS485, 3 current loop
    int32_t Protocol = 0;
    int32_t StationNo = 0;
};

// The serial ports of a model, in catalog order.
class CSerialPortTable : public CatalogTable<CSerialPortConfig> {
public:
    // Replaces the table by the SerialPort records of a SerialPortConfig element; a null element keeps it
    // and gives false.
    bool LoadSerialPorts(const CXmlNodeWrapper& element);
};
