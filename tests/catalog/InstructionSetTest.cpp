/*
 * Checks the instruction tables of each model's system configuration. It covers numeric ranges,
 * operand types, the built-in codes and their words, and the mapping from ladder node types to
 * instruction codes. It also covers interrupt vectors and the lengths that the listing bound
 * counts on. Operands are compared as Signature texts, and FirstById keeps the first InstType of
 * each ID. InstCodeOfNode and FormsOfLoadCode give the instruction codes that a node type must
 * match.
 */
#include "tests/catalog/CatalogData.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <map>
#include <set>

using namespace catalogtest;

namespace {

// The operands of a node or instruction type, one text per ParaType, for comparing two types.
std::vector<std::string> Signature(const pugi::xml_node& type) {
    // Each ParaType becomes its attributes in document order as "name=value;". For example,
    // <ParaType Direction="S" DataWidth="BIT"/> gives "Direction=S;DataWidth=BIT;". Two types
    // therefore match only with the same attributes, values and order.
    std::vector<std::string> params;
    for (pugi::xml_node para : type.children("ParaType")) {
        std::string text;
        for (pugi::xml_attribute attribute : para.attributes())
            text += std::string(attribute.name()) + "=" + attribute.value() + ";";
        params.push_back(text);
    }
    return params;
}

std::map<int, pugi::xml_node> FirstById(const pugi::xml_node& table, const char* record) {
    std::map<int, pugi::xml_node> types;
    for (pugi::xml_node type : table.children(record))
        types.try_emplace(type.attribute("ID").as_int(), type);
    return types;
}

// The instruction type that the ladder and the code generator take for a built-in node type.
int InstCodeOfNode(int node) {
    // Node types map to codes in bands. 1 and 2 stay as they are; 3 to 5 add 4 (3 gives 7); 6 to
    // 13 add 8 (6 gives 14); 14 to 29 add 13 (14 gives 27). 30 to 46 index the table (30 gives 60,
    // 46 gives 87), and higher IDs are their own code.
    static const int compares[] = {60, 45, 63, 54, 72, 57, 75, 48, 66, 51, 69, 78, 81, 90, 93, 84, 87};
    if (node <= 2)
        return node;
    if (node <= 5)
        return node + 4;
    if (node <= 13)
        return node + 8;
    if (node <= 29)
        return node + 13;
    return node <= 46 ? compares[node - 30] : node;
}

// Load nodes, whose code also has AND and OR forms, are 1, 2, 4, 5 and 29 to 46.
bool IsLoadNode(int node) {
    return node == 1 || node == 2 || node == 4 || node == 5 || (node >= 29 && node <= 46);
}
bool IsContactNode(int node) {
    return IsLoadNode(node) || node == 8 || node == 14;
}

// A contact stands in series and in parallel too: the codes of the load, AND and OR forms of a load code.
std::vector<int> FormsOfLoadCode(int code) {
    // Below 42 the forms are two codes apart, as with LD 1, AND 3 and OR 5 in kBuiltInCodes.
    // Comparison codes keep their three forms adjacent, so 60 gives 60, 61 and 62.
    return code >= 42 ? std::vector{code, code + 1, code + 2} : std::vector{code, code + 2, code + 4};
}

bool IsCIdentifier(std::string_view name) {
    // Not empty, no leading digit, and only letters, digits and underscores: "sin_2" passes and
    // "2x" fails.
    return !name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) &&
           std::ranges::all_of(name, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

void ExpectValidParaType(const pugi::xml_node& para, const std::map<int, AddrArea>& areas,
                         const std::set<int>& numTypes) {
    static const std::set<std::string> widths = {"BIT", "BYTE", "WORD", "DWORD"};
    static const std::set<std::string> dataTypes = {"signed", "unsigned", "float", "bcd", "bin", "hex"};
    // Absent lists parse as empty and pass. A list that does not parse, or an ID with no address
    // type, ends this helper early.
    for (const char* list : {"AddrType", "GroupAddrType"}) {
        const std::optional<std::vector<int>> ids = ParseIdList(para.attribute(list).value());
        ASSERT_TRUE(ids) << list << "=" << para.attribute(list).value();
        for (int id : *ids) {
            ASSERT_TRUE(areas.contains(id)) << list << " " << id;
            if (list == std::string("GroupAddrType")) {
                // Group operands take only areas of width 1 that are marked CanGroup="true".
                EXPECT_EQ(areas.at(id).width, 1) << id;
                EXPECT_EQ(areas.at(id).node.attribute("CanGroup").value(), std::string("true")) << id;
            }
        }
    }
    if (!para.attribute("NumType").empty()) {
        EXPECT_TRUE(numTypes.contains(NumberAttr(para, "NumType").value_or(-1))) << para.attribute("NumType").value();
    }
    // An operand must accept either an address or a constant.
    EXPECT_FALSE(para.attribute("AddrType").empty() && para.attribute("NumType").empty()) << "accepts nothing";
    EXPECT_TRUE(widths.contains(para.attribute("DataWidth").value())) << para.attribute("DataWidth").value();
    EXPECT_TRUE(dataTypes.contains(para.attribute("DataType").value())) << para.attribute("DataType").value();
    const std::string direction = para.attribute("Direction").value();
    EXPECT_TRUE(direction == "S" || direction == "D") << direction;
    if (!para.attribute("IndirectAccess").empty()) {
        EXPECT_EQ(para.attribute("IndirectAccess").value(), std::string("true"));
    }
}

// One built-in code with its expected Name and its number of ParaType operands.
struct ExpectedCode {
    int code;
    const char* name;
    int operands;
};

// Codes 1-41 with the words the IL import and the PMW converter use.
const ExpectedCode kBuiltInCodes[] = {
    {1, "LD", 1},   {2, "LDI", 1},   {3, "AND", 1},   {4, "ANI", 1},   {5, "OR", 1},     {6, "ORI", 1},  {7, "OUT", 1},
    {8, "LDP", 1},  {9, "LDF", 1},   {10, "ANDP", 1}, {11, "ANDF", 1}, {12, "ORP", 1},   {13, "ORF", 1}, {14, "MC", 2},
    {15, "MCR", 1}, {16, "INV", 0},  {17, "PLS", 1},  {18, "PLF", 1},  {19, "SET", 1},   {20, "RST", 1}, {21, "NOP", 0},
    {22, "ANB", 0}, {23, "ORB", 0},  {24, "MPS", 0},  {25, "MRD", 0},  {26, "MPP", 0},   {27, "STL", 1}, {28, "RET", 0},
    {29, "LBL", 1}, {30, "CJ", 1},   {31, "CJP", 1},  {32, "CALL", 1}, {33, "CALLP", 1}, {34, "EI", 0},  {35, "DI", 0},
    {36, "WDT", 0}, {37, "WDTP", 0}, {38, "FOR", 1},  {39, "NEXT", 0}, {40, "TMR", 2},   {41, "CNT", 2},
};

// Code = 42 + 18 x group + 3 x relation + form.
std::string CompareName(int code) {
    // Example: 95 gives n = 53, form 53 % 3 = 2 ("OR"), group 53 / 18 = 2 ("R") and relation 53 %
    // 18 / 3 = 5 ("<"), so "ORR<"; 42 gives "LD=". Only codes 42 to 95 stay inside the tables: 3
    // forms, 6 relations and 3 groups make 54 codes.
    static const char* forms[] = {"LD", "AND", "OR"};
    static const char* groups[] = {"", "D", "R"};
    static const char* relations[] = {"=", "<>", ">=", "<=", ">", "<"};
    const int n = code - 42;
    return std::string(forms[n % 3]) + groups[n / 18] + relations[n % 18 / 3];
}

} // namespace

TEST(InstructionSet, NumericTypesAreUniqueRanges) {
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        std::set<long long> ids;
        for (pugi::xml_node type : model.SystemTable("NumTypeTable").children("NumType")) {
            EXPECT_TRUE(ids.insert(NumberAttr(type, "ID").value_or(-1)).second) << type.attribute("ID").value();
            const std::optional<long long> min = NumberAttr(type, "MinValue");
            const std::optional<long long> max = NumberAttr(type, "MaxValue");
            // ASSERT ends the test at the first type missing a bound, so later models are not
            // checked.
            ASSERT_TRUE(min && max) << type.attribute("Name").value();
            EXPECT_LE(*min, *max);
            EXPECT_GE(*min, INT32_MIN);
            EXPECT_LE(*max, INT32_MAX);
        }
        EXPECT_FALSE(ids.empty());
    }
}

TEST(InstructionSet, EveryParameterTypeRefersToExistingTypes) {
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        std::map<int, AddrArea> areas;
        // emplace keeps the first area when two share an ID.
        for (const AddrArea& area : AddrAreas(model))
            areas.emplace(area.id, area);
        std::set<int> numTypes;
        for (pugi::xml_node type : model.SystemTable("NumTypeTable").children("NumType"))
            numTypes.insert(type.attribute("ID").as_int());

        // Every child of both tables is checked, whatever its element name.
        for (const char* table : {"LadderNodeTypeTable", "InstTypeTable"})
            for (pugi::xml_node type : model.SystemTable(table).children())
                for (pugi::xml_node para : type.children("ParaType")) {
                    SCOPED_TRACE(std::string(table) + " " + type.attribute("ID").value());
                    ExpectValidParaType(para, areas, numTypes);
                }
        for (const char* name : {"ParaType_BIT_S", "ParaType_BIT_D", "ParaType_WORD_S", "ParaType_WORD_D",
                                 "ParaType_DWORD_S", "ParaType_DWORD_D", "ParaType_FLOAT_S", "ParaType_FLOAT_D"}) {
            SCOPED_TRACE(name);
            const pugi::xml_node para = model.SystemTable("UserInstConfig").child(name);
            ASSERT_TRUE(para);
            ExpectValidParaType(para, areas, numTypes);
            // The Direction must equal the name's last letter: ParaType_BIT_S needs "S".
            EXPECT_EQ(para.attribute("Direction").value(), std::string(name).substr(std::string(name).size() - 1));
        }
    }
}

TEST(InstructionSet, BuiltInCodesCarryTheirWordsAndOperands) {
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        const std::map<int, pugi::xml_node> insts = FirstById(model.SystemTable("InstTypeTable"), "InstType");
        // Codes 1 to 41 must carry exactly the listed word and operand count. Each comparison code
        // from 42 to 95 must carry the name CompareName builds and two operands.
        for (const ExpectedCode& expected : kBuiltInCodes) {
            ASSERT_TRUE(insts.contains(expected.code)) << expected.code;
            EXPECT_EQ(insts.at(expected.code).attribute("Name").value(), std::string(expected.name));
            EXPECT_EQ(Signature(insts.at(expected.code)).size(), static_cast<size_t>(expected.operands))
                << expected.name;
        }
        for (int code = 42; code <= 95; ++code) {
            ASSERT_TRUE(insts.contains(code)) << code;
            EXPECT_EQ(insts.at(code).attribute("Name").value(), CompareName(code));
            EXPECT_EQ(Signature(insts.at(code)).size(), 2u) << code;
        }
        // insts.at(41) is present here, since the loop above asserted every code of kBuiltInCodes.
        EXPECT_EQ(insts.at(41).attribute("DWordRangeBegin").as_int(), 200);
    }
}

// A repeated ID is a second word for the same instruction (the converter writes ANDI for ANI).
TEST(InstructionSet, InstructionWordsAreUniqueAndParseable) {
    static const std::set<std::string> sectionWords = {"END", "FEND", "SRET", "IRET"};
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        const pugi::xml_node table = model.SystemTable("InstTypeTable");
        // Later records of an ID are compared with the first one, so a second word must take the
        // same operands.
        const std::map<int, pugi::xml_node> first = FirstById(table, "InstType");
        const std::vector<AddrArea> areas = AddrAreas(model);
        std::set<std::string> names;
        for (pugi::xml_node type : table.children("InstType")) {
            const int id = type.attribute("ID").as_int();
            const std::string name = type.attribute("Name").value();
            // Names are unique over the whole table, even where IDs repeat.
            EXPECT_TRUE(names.insert(name).second) << name;
            // IDs are 1 to 95 for the built-in codes, or 201 to 998 for codes that call a
            // function.
            EXPECT_TRUE(id >= 1 && (id <= 95 || (id > 200 && id < 999))) << id;
            EXPECT_FALSE(sectionWords.contains(name)) << name;
            EXPECT_TRUE(std::ranges::all_of(name, [](char c) {
                return std::isupper(static_cast<unsigned char>(c)) ||
                       std::string_view("<=>").find(c) != std::string_view::npos;
            })) << name;
            // A word must not read as an address. The only exception is a word equal to a prefix,
            // which FindArea takes as number 0 when the range includes 0.
            const AddrArea* area = FindArea(areas, name);
            EXPECT_TRUE(area == nullptr || area->prefix == name) << name << " reads as an address";
            EXPECT_EQ(Signature(type), Signature(first.at(id))) << name;
            // Only codes above 200 name a C function; built-in codes must have none.
            if (id > 200) {
                EXPECT_TRUE(IsCIdentifier(type.attribute("Function").value())) << name;
            } else {
                EXPECT_TRUE(type.attribute("Function").empty()) << name;
            }
        }
        EXPECT_TRUE(names.contains("ANDI"));
    }
}

TEST(InstructionSet, NodeTypesMatchTheirInstructions) {
    static const std::set<std::string> categories = {
        "BasicNode",     "StepNode",  "ProgFlowNode",    "TimerNode", "CountNode",     "CmpContactNode", "MathNode",
        "MoveOrCmpNode", "ShiftNode", "DataProcessNode", "FloatNode", "HighSpeedNode", "ExtDeviceNode"};
    int modelsWithout30 = 0;
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        const std::map<int, pugi::xml_node> insts = FirstById(model.SystemTable("InstTypeTable"), "InstType");
        std::set<int> ids;
        std::set<std::string> usedCategories;
        for (pugi::xml_node node : model.SystemTable("LadderNodeTypeTable").children("LadderNodeType")) {
            const int id = node.attribute("ID").as_int();
            SCOPED_TRACE(id);
            EXPECT_TRUE(ids.insert(id).second);
            const std::string category = node.attribute("Category").value();
            EXPECT_TRUE(categories.contains(category)) << category;
            usedCategories.insert(category);
            EXPECT_FALSE(std::string_view(node.attribute("Name").value()).empty());
            EXPECT_FALSE(std::string_view(node.attribute("Discription").value()).empty());

            const std::string wire = node.attribute("WireType").value();
            // Nodes up to 46 are contacts or coils according to IsContactNode: 1 and 8 are
            // contacts, and 3 is a coil.
            if (id <= 46) {
                EXPECT_EQ(wire, IsContactNode(id) ? "Contact" : "Coil");
            } else {
                // Boxes emit their own ID as the instruction code, which must call a run-time function.
                EXPECT_EQ(wire, "Box");
                EXPECT_TRUE(id > 200 && id < 999);
            }
            const int code = InstCodeOfNode(id);
            // A load node must match all three instruction forms, e.g. node 1 checks codes 1, 3
            // and 5; other nodes check only their own code.
            for (int form : IsLoadNode(id) ? FormsOfLoadCode(code) : std::vector{code}) {
                ASSERT_TRUE(insts.contains(form)) << form;
                EXPECT_EQ(Signature(insts.at(form)), Signature(node)) << form;
            }
            // An absent StatePara reads as -1 and passes; a present one must index an operand.
            const int statePara = node.attribute("StatePara").as_int(-1);
            EXPECT_LT(statePara, static_cast<int>(Signature(node).size()));
            // The node's DWordRangeBegin must equal that of its base instruction, which the loop
            // above asserted to exist.
            EXPECT_EQ(node.attribute("DWordRangeBegin").as_int(), insts.at(code).attribute("DWordRangeBegin").as_int());
        }
        for (int id = 1; id <= 46; ++id) {
            // Node 30 alone may be missing, and the count after the loop requires exactly one
            // model without it.
            if (id == 30 && !ids.contains(30)) {
                ++modelsWithout30;
                continue;
            }
            EXPECT_TRUE(ids.contains(id)) << id;
        }
        // Each model must use every category, no more and no fewer.
        EXPECT_EQ(usedCategories, categories);
    }
    EXPECT_EQ(modelsWithout30, 1);
}

TEST(InstructionSet, InterruptProgramTypesHaveUniqueVectorsAndLabels) {
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        std::set<int> ids;
        std::set<std::string> labels;
        for (pugi::xml_node type : model.SystemTable("IntProgTypeTable").children("IntProgType")) {
            const int id = NumberAttr(type, "ID").value_or(-1);
            const std::string label = type.attribute("Addr").value();
            // Vector IDs must lie in 0 to 31; a missing or malformed ID reads as -1 and fails.
            EXPECT_TRUE(id >= 0 && id < 32) << id;
            EXPECT_TRUE(ids.insert(id).second) << id;
            EXPECT_TRUE(labels.insert(label).second) << label;
            // Labels are "I" followed by a number ParseNumber accepts, such as "I12".
            EXPECT_TRUE(label.size() > 1 && label[0] == 'I' && ParseNumber(label.substr(1))) << label;
            EXPECT_FALSE(std::string_view(type.attribute("Name").value()).empty());
        }
        EXPECT_FALSE(ids.empty());
    }
}

// The IL import's bound on listings (CProjectManager::kLargestIlListing) counts on instruction names of at most 6
// characters and on element addresses, which symbols and subroutines stand for, of at most 8.
TEST(InstructionSet, NamesAndAddressesStayWithinWhatTheListingBoundCountsOn) {
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        for (pugi::xml_node type : model.SystemTable("InstTypeTable").children("InstType"))
            EXPECT_LE(std::string_view(type.attribute("Name").value()).size(), 6u) << type.attribute("Name").value();
        for (const AddrArea& area : AddrAreas(model)) {
            // A SlaveAddr child would make a two-part address, which the bound does not count on.
            EXPECT_FALSE(area.node.child("SlaveAddr")) << area.prefix << " has a two-part address";
            // The area's longest text is its prefix with its largest number: "SD" with max 8999
            // gives "SD8999", 6 characters.
            EXPECT_LE(FormatAddress(area, area.max).size(), 8u) << area.prefix;
        }
    }
}
