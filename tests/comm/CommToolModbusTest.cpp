// The Modbus RTU master against the simulated PLC on every link: request bytes, values in both directions,
// exceptions and unusable replies.
#include "project/CModAddr.h"
#include "tests/comm/ElementRecord.h"
#include "tests/comm/SimulatedPlcLink.h"
#include "tests/plcsim/Checksums.h"

#include <gtest/gtest.h>
#include <memory>

using namespace plcsim;
using Kind = SimulatedPlcLink::Kind;

namespace {

// Each test runs once per link kind from the instantiation at the end; the fixture connects a
// fresh tool before each test and disconnects it after.
class CommToolModbus : public ::testing::TestWithParam<Kind> {
protected:
    // Connect reads the settings the simulated link last wrote, so a failed connection ends the
    // test before any exchange.
    void SetUp() override { ASSERT_TRUE(tool->Connect(link.Settings())); }
    void TearDown() override { tool->Disconnect(); }
    // A tool of the short time-outs in place of the first, for the tests about replies that do not come in time
    // (one link at a time: a USB device is claimed by one).
    void UseShortTimeOuts() {
        // The first tool lets go of its link before the settings change and before the second tool
        // connects.
        tool->Disconnect();
        link.UseShortTimeOut();
        // ShortTimings shortens only the Ethernet wait and the connect time-out; the serial
        // time-out comes from the settings changed just above.
        tool = std::make_unique<CQVCommTool>(SimulatedPlcLink::ShortTimings());
        ASSERT_TRUE(tool->Connect(link.Settings()));
    }

    // A request of this link's station with its CRC, computed apart from the product.
    QByteArray Request(const QByteArray& body) const {
        return withCrc(QByteArray(1, static_cast<char>(link.ModbusStation())) + body);
    }
    // The raw bytes of the newest entry in the simulator's log, which is the request of the latest
    // exchange.
    QByteArray LastRequest() { return link.Sim().log().entries().constLast().raw; }
    ModbusTables Tables() { return link.Sim().state().modbus; }

    // Declared before tool, so the link and its settings exist when the tool is made, and the tool
    // is destroyed first.
    SimulatedPlcLink link{GetParam()};
    std::unique_ptr<CQVCommTool> tool = std::make_unique<CQVCommTool>();
};

} // namespace

TEST_P(CommToolModbus, WritesACoil) {
    // Address 2101 is 1-based: after function 05 the request carries 2100 = 0x0834, and FF00
    // switches the coil on.
    CModAddr coil = Element(1, 2101, 0);
    coil.Value[0] = 1;
    ASSERT_TRUE(tool->ModbusWrite(coil));
    EXPECT_EQ(LastRequest(), Request(QByteArray::fromHex("050834FF00")));
    EXPECT_TRUE(Tables().bit(ModbusTables::Coils, 2100));
    // 0xFE is nonzero yet goes out as off (0000): a nonzero byte alone does not switch the coil
    // on.
    coil.Value[0] = 0xFE;
    ASSERT_TRUE(tool->ModbusWrite(coil));
    EXPECT_EQ(LastRequest(), Request(QByteArray::fromHex("0508340000")));
    EXPECT_FALSE(Tables().bit(ModbusTables::Coils, 2100));
}

TEST_P(CommToolModbus, WritesOneRegisterAndA32BitValue) {
    // Value holds the low byte first, so 34 12 becomes register 0x1234; after function 06 it is
    // sent high byte first, at 4097 - 1 = 0x1000.
    CModAddr word = Element(16, 4097, 4);
    word.Value[0] = 0x34;
    word.Value[1] = 0x12;
    ASSERT_TRUE(tool->ModbusWrite(word));
    EXPECT_EQ(LastRequest(), Request(QByteArray::fromHex("0610001234")));
    EXPECT_EQ(Tables().reg(ModbusTables::HoldingRegisters, 4096), 0x1234);

    // A 32-bit value spans two registers written by function 16 (0x10): start 0000, count 0002, 04
    // bytes, then the low word 5678 and the high word 1234.
    CModAddr value = Element(32, 1, 4, 2);
    const uint8_t bytes[] = {0x78, 0x56, 0x34, 0x12};
    std::copy(std::begin(bytes), std::end(bytes), value.Value.begin());
    ASSERT_TRUE(tool->ModbusWrite(value));
    EXPECT_EQ(LastRequest(), Request(QByteArray::fromHex("10000000020456781234")));
    EXPECT_EQ(Tables().reg(ModbusTables::HoldingRegisters, 0), 0x5678);
    EXPECT_EQ(Tables().reg(ModbusTables::HoldingRegisters, 1), 0x1234);
    EXPECT_EQ(value.Status, 1); // a write leaves the status as it was
}

TEST_P(CommToolModbus, ReadsEachAreaWithItsFunction) {
    link.Sim().update([](PlcState& s) {
        s.modbus.setBit(ModbusTables::Coils, 9, true);
        s.modbus.setBit(ModbusTables::DiscreteInputs, 3, true);
        s.modbus.setReg(ModbusTables::InputRegisters, 20, 0xA1B2);
        s.modbus.setReg(ModbusTables::HoldingRegisters, 100, 0x5678);
        s.modbus.setReg(ModbusTables::HoldingRegisters, 101, 0x1234);
    });
    struct Case {
        const char* name;
        CModAddr element;
        QByteArray request;
        QByteArray value;
    };
    // Area 0 reads with function 01, area 1 with 02, area 3 with 04 and area 4 with 03, each at
    // the address less one. The coil's count of 5 is not sent: the request asks for one coil.
    // Register values come back low byte first.
    const Case cases[] = {
        {"coil", Element(1, 10, 0, 5), QByteArray::fromHex("010009 0001"), QByteArray::fromHex("01")},
        {"input", Element(1, 4, 1), QByteArray::fromHex("020003 0001"), QByteArray::fromHex("01")},
        {"input register", Element(16, 21, 3), QByteArray::fromHex("040014 0001"), QByteArray::fromHex("B2A1")},
        {"32-bit", Element(32, 101, 4, 2), QByteArray::fromHex("030064 0002"), QByteArray::fromHex("78563412")},
    };
    // Copied, because ModbusRead fills the element and the array is const.
    for (Case c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(tool->ModbusRead(c.element));
        EXPECT_EQ(LastRequest(), Request(c.request));
        // Only as many bytes as the expected value holds are compared; the rest of Value is not
        // checked.
        EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(c.element.Value.data()), c.value.size()), c.value);
        EXPECT_EQ(c.element.Status, 0);
    }
}

TEST_P(CommToolModbus, UnusableRepliesFailAndKeepTheValue) {
    // A serial line waits out the replies it cannot use.
    UseShortTimeOuts();
    struct Case {
        const char* name;
        FaultKind fault;
        int value;
    };
    // The third field is the fault's value: exception code 2, or station 9 for the wrong-station
    // reply.
    const Case cases[] = {
        {"exception", FaultKind::ModbusException, 2},  {"byte count", FaultKind::ByteCountMismatch, 0},
        {"wrong station", FaultKind::WrongStation, 9}, {"wrong function", FaultKind::WrongEcho, 0},
        {"bad CRC", FaultKind::BadChecksum, 0},        {"bare FF FF", FaultKind::BareFfFf, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CModAddr element = Element(16, 1, 4, 2);
        // The value 0x55 and status 0 are set so that a failed read can be seen to change the
        // status and to leave the value alone.
        element.Value[0] = 0x55;
        element.Status = 0;
        // The fault hits one function-3 exchange, and the read after it is expected to succeed, so
        // no fault carries over into the next case.
        link.Sim().addFault(c.fault, FaultTarget::modbus(3), 1, c.value);
        EXPECT_FALSE(tool->ModbusRead(element));
        EXPECT_EQ(element.Status, 2);
        EXPECT_EQ(element.Value[0], 0x55);
        ASSERT_TRUE(tool->ModbusRead(element));
        EXPECT_EQ(element.Status, 0);
    }
}

TEST_P(CommToolModbus, ExceptionToAWriteIsAFailure) {
    CModAddr coil = Element(1, 1, 0);
    // An exception to the coil write (function 05) and a wrong function in the reply to the 32-bit
    // write (function 16) each make the write return false.
    link.Sim().addFault(FaultKind::ModbusException, FaultTarget::modbus(5), 1, 2);
    EXPECT_FALSE(tool->ModbusWrite(coil));
    EXPECT_EQ(coil.Status, 2);
    link.Sim().addFault(FaultKind::WrongEcho, FaultTarget::modbus(16));
    CModAddr value = Element(32, 1, 4, 2);
    EXPECT_FALSE(tool->ModbusWrite(value));
}

TEST_P(CommToolModbus, AnElementWithoutModbusAccessIsNotRead) {
    // Area 255 maps to no Modbus function, so the read fails before any byte is sent: the log
    // stays empty and the status keeps 1.
    CModAddr element = Element(16, 1, 255);
    EXPECT_FALSE(tool->ModbusRead(element));
    EXPECT_EQ(link.Sim().log().size(), 0);
    EXPECT_EQ(element.Status, 1);
}

TEST_P(CommToolModbus, TimeOutMarksTheElementUntilTheNextRead) {
    UseShortTimeOuts();
    CModAddr element = Element(16, 1, 4);
    // NoReply makes the read run out the short time-out; status 2 stays until a successful read
    // sets 0.
    link.Sim().addFault(FaultKind::NoReply, FaultTarget::modbus(3));
    EXPECT_FALSE(tool->ModbusRead(element));
    EXPECT_EQ(element.Status, 2);
    EXPECT_TRUE(tool->ModbusRead(element));
    EXPECT_EQ(element.Status, 0);
}

// The name generator adds the link kind to each test's name, e.g.
// Links/CommToolModbus.WritesACoil/Tcp.
INSTANTIATE_TEST_SUITE_P(Links, CommToolModbus, ::testing::Values(Kind::Tcp, Kind::Pty, Kind::Usb),
                         [](const auto& info) { return std::string(KindName(info.param)); });
