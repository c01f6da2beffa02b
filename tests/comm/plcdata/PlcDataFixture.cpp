/*
 * Gives the PLC-data tests a simulated PLC filled with a fixed pattern for each user-data area,
 * plus the export line expected for each element, both derived from the same pattern. The fixture
 * opens the test parameter's link with that state and builds a project that owns a monitor. SetUp
 * loads the device catalog, selects model 3140 with its system configuration and stores the
 * default retentive ranges. The helpers read files, list shown messages, fill range dialogs, wait
 * on the event loop and read registers, 32-bit counters and coils straight from the simulator's
 * state.
 */
#include "tests/comm/plcdata/PlcDataFixture.h"

#include "config/model/RetentiveRanges.h"
#include "project/CDeviceType.h"
#include "tests/support/EventLoop.h"

#include <QFile>
#include <QLineEdit>
#include "tests/support/TestPaths.h"

namespace {

using Tables = plcsim::ModbusTables;

int32_t ValueOf(UserDataArea area, int number) {
    switch (area) {
    case UserDataArea::M:
        // Every third M is on: M3 gives 1 and M4 gives 0.
        return number % 3 == 0 ? 1 : 0;
    case UserDataArea::S:
        return number % 2;
    case UserDataArea::C16:
        // C16 5 gives 35 - 500 = -465.
        return number * 7 - 500;
    case UserDataArea::C32:
        // Words of their own in both halves, of either sign; C200 holds -5.
        return number == 200 ? -5 : (number * 100003 - 24000000) * (number % 2 == 0 ? 1 : -1);
    case UserDataArea::D:
        // The cast wraps into 16 bits: D1000 gives 10000, while D3000 gives 36000, stored as
        // -29536.
        return static_cast<int16_t>(number * 13 - 3000);
    }
    return 0;
}

QChar Letter(UserDataArea area) {
    // Indexed by the enumerator's value, so this relies on M, S, C16, C32 and D being 0 to 4 in
    // that order; both counter areas print C.
    static const char letters[] = "MSCCD";
    return QChar::fromLatin1(letters[static_cast<int>(area)]);
}

} // namespace

// M n sits on coil 2000 + n, S n on coil 6000 + n, C16 n on holding register 9500 + n, C200 to
// C255 on the 32-bit counter at 9500 + n, and D n on holding register n.
plcsim::PlcState PlcWithData() {
    plcsim::PlcState state = plcsim::PlcState::running();
    for (int n = 0; n < 2048; ++n)
        state.modbus.setBit(Tables::Coils, 2000 + n, ValueOf(UserDataArea::M, n) != 0);
    for (int n = 0; n < 1000; ++n)
        state.modbus.setBit(Tables::Coils, 6000 + n, ValueOf(UserDataArea::S, n) != 0);
    for (int n = 0; n < 200; ++n)
        state.modbus.setReg(Tables::HoldingRegisters, 9500 + n, static_cast<uint16_t>(ValueOf(UserDataArea::C16, n)));
    for (int n = 200; n <= 255; ++n)
        state.modbus.setCounter32(9500 + n, ValueOf(UserDataArea::C32, n));
    for (int n = 0; n < 8000; ++n)
        state.modbus.setReg(Tables::HoldingRegisters, n, static_cast<uint16_t>(ValueOf(UserDataArea::D, n)));
    return state;
}

QByteArray ExpectedLine(UserDataArea area, int number) {
    // C32 200 gives "C200,-5\r\n"; M 3 gives "M3,1\r\n".
    return (Letter(area) + QString::number(number) + u',' + QString::number(ValueOf(area, number))).toLatin1() + "\r\n";
}

PlcDataTest::PlcDataTest()
    : link(GetParam(), PlcWithData()), project(std::make_unique<CPlcMonitor>()) {
    // The cast relies on the project handing back the CPlcMonitor it was built with.
    monitor = static_cast<CPlcMonitor*>(project.GetMonitor());
}

void PlcDataTest::SetUp() {
    PelmiraDialogTest::SetUp();
    {
        // The catalog folder override lasts only while the device types and system configuration
        // are loaded.
        const ProgramFolder::ScopedOverride catalog(TestPaths::Source(u"/catalog"));
        ASSERT_TRUE(project.GetDeviceTypes().LoadDeviceTypes());
        CDeviceType* model = project.GetDeviceTypes().FindDeviceType(3140);
        ASSERT_NE(model, nullptr);
        project.SetCurrentModel(model);
        ASSERT_TRUE(project.GetConfigCollection().LoadSystemConfig(*model));
    }
    // The default retentive ranges are stored into the freshly loaded system configuration's
    // block.
    RetentiveRanges::Defaults().Store(project.GetSystemConfig().Block());
}

QByteArray PlcDataTest::ReadFile(const QString& path) const {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList PlcDataTest::Messages() const {
    QStringList texts;
    for (const ShownPrompt& prompt : m_prompts.Shown())
        if (prompt.kind == ShownPrompt::Kind::MessageBox)
            texts << prompt.text;
    return texts;
}

void PlcDataTest::EnterRanges(QDialog& dialog, const std::array<int, 10>& ids, const QStringList& texts) {
    // ids and texts are paired by index, so texts needs at least ten entries; OK is clicked only
    // after all are filled.
    for (std::size_t i = 0; i < ids.size(); ++i)
        Control<QLineEdit>(dialog, ids[i])->setText(texts[static_cast<qsizetype>(i)]);
    Click(dialog, IDOK);
}

bool PlcDataTest::WaitFor(const std::function<bool()>& condition) {
    return ProcessEventsUntil(condition);
}

QList<plcsim::LoggedRequest> PlcDataTest::ModbusRequests(int function) {
    QList<plcsim::LoggedRequest> requests;
    for (const plcsim::LoggedRequest& request : link.Sim().log().entries())
        if (request.modbus && request.code == function)
            requests << request;
    return requests;
}

uint16_t PlcDataTest::Register(int wireAddress) {
    // Reads the simulator's state directly rather than over the link, so these reads add nothing
    // to the request log.
    return link.Sim().state().modbus.reg(Tables::HoldingRegisters, wireAddress);
}

int32_t PlcDataTest::Counter32(int wireAddress) {
    return link.Sim().state().modbus.counter32(wireAddress);
}

bool PlcDataTest::Coil(int wireAddress) {
    return link.Sim().state().modbus.bit(Tables::Coils, wireAddress);
}
