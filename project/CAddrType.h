#pragma once
#include "project/base/CatalogRecord.h"

#include <QString>
#include <QStringView>
#include <cstdint>

class CXmlNodeWrapper;

// A device area of a model (M, D, "SM", the index registers ...): how its addresses are written, their
// range, width and Modbus mapping, and the C templates through which generated code reaches them.
class CAddrType : public CatalogRecord<CAddrType> {
public:
    virtual ~CAddrType() = default;

    // Fills the record from an AddrType element and its MasterAddr and SlaveAddr children.
    void ReadAddrType(const CXmlNodeWrapper& element);

    // The element number of an address of this type: the text after the prefix's length, read in the master
    // number system; 0 when anything is left over.
    int32_t ParseAddrNumber(QStringView text) const;
    // The normalised address of an element: the prefix and the number in the master number system
    // (hexadecimal in lower case); decimal for number systems other than 8 and 16.
    QString FormatAddress(int32_t number) const;

    int32_t ID = 0; // below 20: the device areas offered in address pickers
    QString Prefix;
    QString Name;
    bool IsTwoPart = false;       // written master number, ".", slave number
    bool IndirectAddr = false;    // an index register
    bool IndirectAccess = false;  // may be followed by an index register
    bool CanGroup = false;        // bit addresses may form "Kn" groups
    int32_t ElementWidth = 0;     // 1, 8, 16 or 32 bits
    uint16_t BitModbusBase = 0;   // 1-based Modbus address of element 0 read as a bit; 0 none
    uint8_t BitModbusArea = 255;  // 0 coils, 1 discrete inputs, 255 none
    uint16_t WordModbusBase = 0;  // 1-based Modbus register of element 0; 0 none
    uint8_t WordModbusArea = 255; // 3 input registers, 4 holding registers, 255 none
    int32_t MasterNumSys = 10;
    int32_t MasterMinValue = 0;
    int32_t MasterMaxValue = 0;
    int32_t MasterAddrWidth = 0;
    int32_t SlaveNumSys = 10;
    int32_t SlaveMinValue = 0;
    int32_t SlaveMaxValue = 0;
    int32_t SlaveAddrWidth = 0;
    QString BitBandVal; // C value of a bit through its bit-band alias ("$addr$")
    QString BitVal;     // C value of a bit inside a byte ("$byte$", "$bit$")
    QString ByteAddr;   // C storage of the element ("$addr$")
};
