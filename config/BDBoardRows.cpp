/*
 * Describes, per board id, the grid rows a BD board shows and turns them into properties. GroupsOf
 * rebuilds the whole table on every call. Build makes one parent property per group, with a child
 * per row, and HasRegisterRows only asks whether the table is empty. Each row carries the data id
 * the page later finds it by. SensorNames holds the code and text pairs that SensorText and
 * SensorCode search in either direction.
 */
#include "config/BDBoardRows.h"

#include "config/CCustomDlgProp.h"
#include "config/ResourceText.h"
#include "platform/widgets/CBCGPPropList.h"
#include "platform/widgets/ResourceLibrary.h"

#include <vector>

namespace {

using namespace BDBoardRows;

enum class Kind { Register, Sensor, Address };

struct Row {
    // The item data FindItemByData finds the row by, e.g. 1010 + k for sensor channel k.
    uint32_t data;
    int nameId;
    int nameNumber; // filled into the name's "%d"; -1 for none
    QString value;
    int descriptionId; // 0: the literal "？？？"
    Kind kind;
};

struct Group {
    int titleId;
    std::vector<Row> rows;
};

// Resource string ids passed to LoadString.
enum TextId {
    kParameters = 141,
    kFirstRegisterName = 142,
    kRegisterHelp = 405,
    kSensorName = 406,
    kSensorHelp = 407,
    kTemperatureAddresses = 408,
    kTemperature0 = 409, // 409 to 412: channels 0 to 3
    kTemperatureHelp = 413,
    kTcRegister = 414,
    kAdRegister = 415,
    kTcAddresses = 416,
    kAdAddresses = 417,
    kTemperatureN = 418,
    kAdValueN = 419,
    kAdSampleRegister = 420,
    kDaOutputRegister = 421,
    kAdSample0 = 422, // 422 to 425: channels 0 to 3
    kAdSampleHelp = 426,
    kAdSampleAddresses = 427,
    kDaOutputAddresses = 428,
    kDaOutput0 = 429, // 429, 430: channels 0 and 1
    kDaOutputHelp = 431,
};

QString Register(int number) {
    return QStringLiteral("D%1").arg(number);
}

// The address rows from `first`: channel k shows firstValue + k, or nothing when firstValue < 0. Names are
// the per-channel strings from firstNameId up to channel 3, then nameId with the channel number.
std::vector<Row> AddressRows(uint32_t first, int count, int firstNameId, int nameId, int firstValue, int description) {
    std::vector<Row> rows;
    for (int k = 0; k < count; ++k) {
        // Example: first 1020, count 8, firstNameId 409, nameId 418 and firstValue 1000 give data
        // 1020 to 1027. Channels 0 to 3 get names 409 to 412 with no number, channels 4 to 7 get
        // name 418 with 4 to 7, and the values run D1000 to D1007. A firstNameId of 0 gives every
        // channel nameId with its number.
        const bool ownName = firstNameId > 0 && k < 4;
        rows.push_back({first + static_cast<uint32_t>(k), ownName ? firstNameId + k : nameId, ownName ? -1 : k,
                        firstValue >= 0 ? Register(firstValue + k) : QString(), description, Kind::Address});
    }
    return rows;
}

std::vector<Row> SensorRows(int count, const QString& value) {
    std::vector<Row> rows;
    // Every channel gets the same sensor name with its own number filled in, and the same type
    // text.
    for (int k = 0; k < count; ++k)
        rows.push_back({kFirstSensorRow + static_cast<uint32_t>(k), kSensorName, k, value, kSensorHelp, Kind::Sensor});
    return rows;
}

std::vector<Row> Join(std::vector<Row> rows, const std::vector<Row>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

std::vector<Group> GroupsOf(int boardId) {
    // Most boards open with this register row at D1000; boards 212 and 201 use their own register
    // names at D1100 and add a second row at D1120.
    const Row firstRegister{kFirstRegisterRow, kFirstRegisterName, -1, Register(1000), kRegisterHelp, Kind::Register};
    switch (boardId) {
    case 200:
        return {
            {kParameters, Join({firstRegister}, SensorRows(4, QStringLiteral("K")))},
            {kTemperatureAddresses, AddressRows(kFirstRegisterAddresses, 4, kTemperature0, 0, 1000, kTemperatureHelp)}};
    case 211:
        return {{kParameters, Join({firstRegister}, SensorRows(8, QStringLiteral("PT100")))},
                {kTemperatureAddresses,
                 AddressRows(kFirstRegisterAddresses, 8, kTemperature0, kTemperatureN, 1000, kTemperatureHelp)}};
    case 210:
    case 213:
        return {
            {kParameters, {firstRegister}},
            {kTemperatureAddresses, AddressRows(kFirstRegisterAddresses, 4, kTemperature0, 0, 1000, kTemperatureHelp)}};
    // Board 212's address rows have no per-channel names and no value, and its AD group has no
    // description id, so those rows show the placeholder.
    case 212:
        return {{kParameters,
                 {{kFirstRegisterRow, kTcRegister, -1, Register(1100), kRegisterHelp, Kind::Register},
                  {kSecondRegisterRow, kAdRegister, -1, Register(1120), kRegisterHelp, Kind::Register}}},
                {kTcAddresses, AddressRows(kFirstRegisterAddresses, 6, 0, kTemperatureN, -1, kTemperatureHelp)},
                {kAdAddresses, AddressRows(kSecondRegisterAddresses, 2, 0, kAdValueN, -1, 0)}};
    case 201:
        return {{kParameters,
                 {{kFirstRegisterRow, kAdSampleRegister, -1, Register(1100), kRegisterHelp, Kind::Register},
                  {kSecondRegisterRow, kDaOutputRegister, -1, Register(1120), kRegisterHelp, Kind::Register}}},
                {kAdSampleAddresses, AddressRows(kFirstRegisterAddresses, 4, kAdSample0, 0, 1100, kAdSampleHelp)},
                {kDaOutputAddresses, AddressRows(kSecondRegisterAddresses, 2, kDaOutput0, 0, 1120, kDaOutputHelp)}};
    default:
        // An unknown board gets no groups, so Build adds nothing and HasRegisterRows is false.
        return {};
    }
}

std::unique_ptr<CBCGPProp> MakeRow(const Row& row, ResourceLibrary& resources, const CAddrTypeTable& addrTypes) {
    const QString nameFormat = resources.LoadString(row.nameId);
    const QString name = row.nameNumber >= 0 ? WithNumber(nameFormat, row.nameNumber) : nameFormat;
    const QString description =
        row.descriptionId > 0 ? resources.LoadString(row.descriptionId) : QStringLiteral("？？？");
    std::unique_ptr<CBCGPProp> prop;
    if (row.kind == Kind::Register)
        prop = std::make_unique<CCustomDlgProp>(name, row.value, description, row.data, resources, addrTypes);
    else
        prop = std::make_unique<CBCGPProp>(name, row.value, description, row.data);
    // A sensor row's one option is its initial type text.
    if (row.kind == Kind::Sensor)
        prop->AddOption(row.value);
    prop->AllowEdit(false);
    return prop;
}

struct SensorName {
    uint8_t code;
    const char* text;
};

// The sensor types a board names; every other code shows "??" and every other text stores 0.
std::vector<SensorName> SensorNames(int boardId) {
    if (boardId == 200)
        return {{1, "K"}, {2, "J"}};
    if (boardId == 211)
        return {{1, "K"}, {3, "PT100"}};
    return {};
}

} // namespace

namespace BDBoardRows {

void Build(CBCGPPropList& list, int boardId, ResourceLibrary& resources, const CAddrTypeTable& addrTypes) {
    for (const Group& group : GroupsOf(boardId)) {
        // Each group becomes a parent titled by its string, with its rows as children; the list
        // takes ownership when the group is moved in.
        auto prop = std::make_unique<CBCGPProp>(resources.LoadString(group.titleId));
        for (const Row& row : group.rows)
            prop->AddSubItem(MakeRow(row, resources, addrTypes));
        list.AddProperty(std::move(prop));
    }
}

bool HasRegisterRows(int boardId) {
    // True exactly for the six ids GroupsOf has a case for, as each of those cases holds a
    // register row.
    return !GroupsOf(boardId).empty();
}

bool HasSecondRegister(int boardId) {
    // Must match the boards whose groups in GroupsOf hold a kSecondRegisterRow row.
    return boardId == 201 || boardId == 212;
}

int SensorChannels(int boardId) {
    // Must match the counts passed to SensorRows in GroupsOf.
    return boardId == 200 ? 4 : boardId == 211 ? 8 : 0;
}

QString SensorText(int boardId, uint8_t code) {
    for (const SensorName& name : SensorNames(boardId)) {
        if (name.code == code)
            return QString::fromLatin1(name.text);
    }
    return QStringLiteral("??");
}

uint8_t SensorCode(int boardId, const QString& text) {
    for (const SensorName& name : SensorNames(boardId)) {
        // Exact match: board 200 reads "J" as 2, but "PT100" gives 0 there.
        if (text == QLatin1String(name.text))
            return name.code;
    }
    return 0;
}

} // namespace BDBoardRows
