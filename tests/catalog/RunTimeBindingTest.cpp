/*
 * Checks that each catalog model's address templates, instruction functions, interrupt IDs and
 * counter ranges agree with that model's run time library by generating C from the model and
 * compiling it. BindingCheck turns the model's system tables into static assertions and
 * assignments; the first test compiles that C with the host compiler and both ARM toolchains. The
 * second test corrupts one template to prove the check can fail. The third test checks that the
 * run time files and tools the build uses exist.
 */
#include "tests/catalog/CatalogData.h"
#include "tests/support/ToolRun.h"

#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>

using namespace catalogtest;

namespace {

// The search resumes after the inserted value, so a value that contains the word is not expanded
// again; Replace("$addr$+$addr$", "$addr$", "5") gives "5+5".
std::string Replace(std::string text, const std::string& word, const std::string& value) {
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + value.size()))
        text.replace(at, word.size(), value);
    return text;
}

// Areas one bit wide are addressed by byte, so element 17 of a bit area gives address 17 / 8 = 2;
// wider areas use the element number as given.
std::string ByteAddrAt(const AddrArea& area, int number) {
    const int addr = area.width == 1 ? number / 8 : number;
    return Replace(area.node.attribute("ByteAddr").value(), "$addr$", std::to_string(addr));
}

// Element 17 fills $byte$ with 2 and $bit$ with 1.
std::string BitValAt(const AddrArea& area, int number) {
    const std::string text = Replace(area.node.attribute("BitVal").value(), "$byte$", std::to_string(number / 8));
    return Replace(text, "$bit$", std::to_string(number % 8));
}

// The run time's name of an area (PLC_AREA_<name> in plc_layout.h) for an element image of a prefix.
std::string RunTimeArea(const AddrArea& area, bool bitImage) {
    // Only T and C elements wider than one bit have a separate bit image area (PLC_AREA_TBIT,
    // PLC_AREA_CBIT); every other prefix uses its own area for both.
    if (bitImage && area.width != 1 && (area.prefix == "T" || area.prefix == "C"))
        return "PLC_AREA_" + area.prefix + "BIT";
    return "PLC_AREA_" + area.prefix;
}

// C that the compilers accept only when the model's templates, functions and interrupts bind to the run time:
// ByteAddr at the lowest and highest element is a constant inside the run time's area of that prefix and the
// data memory, BitVal there an assignable bit of the area's bit image, every Function has its declaration,
// every interrupt ID a vector entry, and the 32-bit counters begin where the run time expects them.
std::string BindingCheck(const Model& model) {
    // BIT_OFFSET keeps only its first argument, so a BitVal rewritten from PLC_BIT( to BIT_OFFSET(
    // becomes a plain offset that a static assertion can compare.
    std::string c = "#include \"sys_include.h\"\n#define BIT_OFFSET(offset, bit) (offset)\n";
    std::string statements;
    for (const AddrArea& area : AddrAreas(model)) {
        const std::string storage = RunTimeArea(area, false);
        // The element size in bytes: 1 for bit areas, and width / 8 otherwise, so a 16-bit area
        // gives 2; the highest element must end at or before the area's _END.
        const std::string bytes = std::to_string(area.width == 1 ? 1 : area.width / 8);
        const std::string low = ByteAddrAt(area, area.min);
        const std::string high = ByteAddrAt(area, area.max);
        c += "_Static_assert((" + low + ") >= " + storage + " && (" + high + ") + " + bytes + " <= " + storage +
             "_END, \"" + area.prefix + " ByteAddr\");\n";
        c += "_Static_assert((" + high + ") + " + bytes + " <= PLC_MEM_SIZE && (" + high + ") < 0x80000, \"" +
             area.prefix + " memory\");\n";
        if (area.node.attribute("BitVal").empty())
            continue;
        const std::string bits = RunTimeArea(area, true);
        const std::string lowBit = BitValAt(area, area.min);
        const std::string highBit = BitValAt(area, area.max);
        c += "_Static_assert(" + Replace(lowBit, "PLC_BIT(", "BIT_OFFSET(") + " >= " + bits + " && " +
             Replace(highBit, "PLC_BIT(", "BIT_OFFSET(") + " < " + bits + "_END, \"" + area.prefix + " BitVal\");\n";
        // Negating and assigning the highest bit compiles only if the BitVal expression is an
        // lvalue.
        statements += "    " + highBit + " = !" + highBit + ";\n";
    }
    // The set removes duplicates, since two pointers with the same check_ name would be a
    // redefinition error.
    std::set<std::string> functions;
    for (pugi::xml_node type : model.SystemTable("InstTypeTable").children("InstType"))
        if (!type.attribute("Function").empty())
            functions.insert(type.attribute("Function").value());
    for (const std::string& function : functions)
        c += "void (*const check_" + function + ")(u32, FAddr*) = " + function + ";\n";
    for (pugi::xml_node type : model.SystemTable("IntProgTypeTable").children("IntProgType")) {
        const std::string id = type.attribute("ID").value();
        c += "_Static_assert(" + id + " < sizeof(AUX_DATA->IntVector) / sizeof(AUX_DATA->IntVector[0]), \"interrupt " +
             id + "\");\n";
        // These assignments require each vector entry to have pFun and data members.
        statements += "    AUX_DATA->IntVector[" + id + "].pFun = 0;\n    AUX_DATA->IntVector[" + id + "].data = 0;\n";
    }
    for (const char* table : {"LadderNodeTypeTable", "InstTypeTable"})
        for (pugi::xml_node type : model.SystemTable(table).children())
            if (!type.attribute("DWordRangeBegin").empty())
                c += "_Static_assert(" + std::string(type.attribute("DWordRangeBegin").value()) +
                     " == PLC_CNT32_FIRST, \"DWordRangeBegin\");\n";
    // The assignments are statements and cannot stand at file scope, so they go into one function
    // that is never called.
    return c + "void check_statements(void)\n{\n" + statements + "}\n";
}

struct Compiler {
    const char* name;
    std::string program;
    std::vector<std::string> flags;
};

// The host compiler needs no extra flags; each cross compiler is given its target flags and is run
// from the program directory.
std::vector<Compiler> Compilers() {
    return {{"host", TESSARO_HOST_C_COMPILER, {}},
            {"arm_gcc", ProgramDir() + "/winarm/bin/arm-none-eabi-gcc", {"-mcpu=cortex-m3", "-mthumb"}},
            {"linux_gcc", ProgramDir() + "/linux/bin/arm-none-linux-gnueabi-gcc-4.3.3", {"-fPIC"}}};
}

} // namespace

TEST(RunTimeBinding, TemplatesFunctionsAndInterruptsCompileAgainstTheRunTime) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const Model& model : Models()) {
        // Each model gets its own source file, and every compiler reads that same file.
        const std::string source = dir.filePath(QString::fromStdString(model.name + ".c")).toStdString();
        std::ofstream(source) << BindingCheck(model);
        for (const Compiler& compiler : Compilers()) {
            SCOPED_TRACE(model.name + " with " + compiler.name);
            std::vector<std::string> arguments = compiler.flags;
            // -fsyntax-only stops after checking, so nothing is linked or written, and -I makes
            // sys_include.h resolve to this model's run time.
            arguments.insert(arguments.end(), {"-fsyntax-only", "-Werror", "-I", model.folder + "/ucommon", source});
            const ToolRun run = RunTool(compiler.program, arguments, dir.path().toStdString());
            EXPECT_TRUE(run.Succeeded()) << run.output;
        }
    }
}

// A wrong template must fail the check, or the check proves nothing.
TEST(RunTimeBinding, CheckRejectsATemplateOutsideItsArea) {
    // Only the first model and the host compiler are used: one corrupted template is enough to
    // show that a failure is reported.
    ASSERT_FALSE(Models().empty());
    const Model& model = Models().front();
    std::string text = BindingCheck(model);
    const std::string d = "(0x2000+";
    ASSERT_NE(text.find(d), std::string::npos);
    // Every occurrence is replaced, and the test expects the D ByteAddr assertion to be one of
    // those that fail.
    text = Replace(text, d, "(0x6000+");
    QTemporaryDir dir;
    const std::string source = dir.filePath("wrong.c").toStdString();
    std::ofstream(source) << text;
    const ToolRun run =
        RunTool(TESSARO_HOST_C_COMPILER, {"-fsyntax-only", "-Werror", "-I", model.folder + "/ucommon", source},
                dir.path().toStdString());
    EXPECT_FALSE(run.Succeeded());
    EXPECT_NE(run.output.find("D ByteAddr"), std::string::npos) << run.output;
}

TEST(RunTimeBinding, EveryModelHasTheRunTimeFilesItsBuildNames) {
    namespace fs = std::filesystem;
    for (const Model& model : Models()) {
        SCOPED_TRACE(model.name);
        const fs::path runtime = fs::path(model.folder) / "ucommon";
        for (const char* file : {"sys_include.h", "plc_layout.h", "sys_entry.c", "libsys.a"})
            EXPECT_TRUE(fs::is_regular_file(runtime / file)) << file;
        // Link scripts and board libraries are checked only for models built with arm_gcc; the
        // attribute name is used as it stands.
        if (model.deviceType.attribute("Complier").value() != std::string("arm_gcc"))
            continue;
        const std::string script = model.HardwarePart("MainConfig").attribute("LinkScript").value();
        // An empty LinkScript falls back to the script named here.
        EXPECT_TRUE(fs::is_regular_file(runtime / (script.empty() ? "stm32f103v_rom.ld" : script))) << script;
        for (pugi::xml_node board : model.HardwarePart("BDModuleConfig").children("BDModule"))
            EXPECT_TRUE(fs::is_regular_file(runtime / board.attribute("LibFile").value()))
                << board.attribute("LibFile").value();
    }
    for (const char* tool : {"winarm/bin/arm-none-eabi-gcc", "winarm/bin/arm-none-eabi-objcopy",
                             "linux/bin/arm-none-linux-gnueabi-gcc-4.3.3"}) {
        const fs::path path = fs::path(ProgramDir()) / tool;
        EXPECT_TRUE(fs::is_regular_file(path)) << tool;
        // A tool must be executable by its owner as well as present.
        EXPECT_NE(fs::status(path).permissions() & fs::perms::owner_exec, fs::perms::none) << tool;
    }
    EXPECT_TRUE(fs::is_regular_file(fs::path(ProgramDir()) / "winarm/arm-none-eabi/lib/thumb/libm.a"));
}
