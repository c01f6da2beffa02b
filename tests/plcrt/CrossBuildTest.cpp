/*
 * Writes a generated program file, a user instruction and a helper file into a temporary folder,
 * then runs the bundled cross compilers against each model's runtime folder and inspects what they
 * produce. ArmArguments assembles the whole gcc compile-and-link command, Tool runs a program
 * found under kProgramDir with the temporary folder as working directory, and Symbols lists the
 * linked program's symbols. The tests check ELF header bytes, the presence of symbols, the objcopy
 * image's first bytes, the linking of board libraries, and a Linux shared object. Every ARM link
 * writes fl.out in the same folder, so the checks after a link always read that link's output.
 */
#include "tests/support/ToolRun.h"

#include <QTemporaryDir>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include "tests/support/TestPaths.h"

namespace {

// Root of the toolchains and the per-model runtime folders; it is computed once, when the program
// starts.
const std::string kProgramDir = TestPaths::BuiltProgram().toStdString();

// A C file as the build writes it: head with prototypes and USER_INIT (a P cell and an interrupt vector),
// the units, and a call of a user instruction's function.
const char* const kGeneratedC =
    "#include \"sys_include.h\"\r\n"
    "void P0();\r\n"
    "void I16();\r\n"
    "void USER_INIT( )\r\n{\r\nFAddr fa[32]={0};\r\n"
    "fa[0].addr=0x60000000+(0x6900+0*4);\r\nf_write_uint(&fa[0],(u32)&P0);\r\n"
    "AUX_DATA->IntVector[16].pFun=&I16;\r\nAUX_DATA->IntVector[16].data=10;\r\n}\r\n"
    "void MAIN()\r\n{\r\nvolatile u32 stack=0;\r\nvolatile u32 branch=0;\r\nvolatile s8 bit0=0,bit1=0;\r\n"
    "volatile s16 w0=0,w1=0;\r\nvolatile s32 d0=0,d1=0;\r\nFAddr fa[32]={0};\r\n"
    "stack<<=1;stack|=PLC_BIT(0x0000+0,0);\r\n"
    "fa[0].addr=0x60000000+(0x6900+0*4);\r\n"
    "if(stack&0x1){d0=f_read_uint(&fa[0]);if(d0)((void (*)(void))(d0))();}\r\n"
    "fa[0].addr=0x60000000+(0x2000+0*2);\r\nfa[1].addr=0x60000000+(0x2000+1*2);\r\n"
    "USER_FUN_4F1C(stack&0x1,fa);\r\n"
    "return;\r\nlbl_branch:switch(branch){  case 63:break ;default:break;}\r\n}\r\n"
    "void P0()\r\n{\r\nFAddr fa[32]={0};\r\nfa[0].addr=0x20000000+0x5;\r\n"
    "fa[1].addr=0x60000000+(0x2000+10*2);\r\nINST_MOV(1,fa);\r\nreturn;\r\n}\r\n"
    "void I16()\r\n{\r\nreturn;\r\n}\r\n"
    "void USER_MAIN()\r\n{\r\nMAIN();\r\n}\r\n";

// A user instruction that prints and allocates, as user code may.
const char* const kUserInstruction = "#include \"sys_include.h\"\n"
                                     "#include <stdio.h>\n#include <stdlib.h>\n"
                                     "void   USER_FUN_4F1C(u32 en,FAddr *a)\n{\n"
                                     "    short para1;\n    para1=ReadWord(&a[0]);\n"
                                     "    if(en)\n {\n        char* copy = malloc(16);\n"
                                     "        printf(\"%d %p\\n\", para1, (void*)copy);\n        free(copy);\n"
                                     "      WriteWord(&a[1],para1);\n    }\n}\n";

// Reads a whole file as raw bytes; a file that cannot be opened gives an empty string, which the
// callers' size assertions then reject.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Little-endian 16-bit read: bytes 0x28 0x00 give 40. The caller must keep offset + 1 inside
// bytes, which each test does by first asserting the size is above 52.
uint16_t Le16(const std::string& bytes, size_t offset) {
    return uint16_t(uint8_t(bytes[offset]) | uint8_t(bytes[offset + 1]) << 8);
}

// Fixture with one temporary folder per test, holding the sources and every output of the tools.
class CrossBuild : public ::testing::Test {
protected:
    // Binary mode keeps the \r\n line ends of the generated file exactly as written; each
    // temporary ofstream is flushed and closed at the end of its statement, before any tool runs.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        std::ofstream(Path("proj.c"), std::ios::binary) << kGeneratedC;
        std::ofstream(Path("blink.c"), std::ios::binary) << kUserInstruction;
        std::ofstream(Path("helpers.c"), std::ios::binary)
            << "#include \"sys_include.h\"\nint helper(void){return 1;}\n";
    }

    std::string Folder() const { return dir.path().toStdString(); }
    std::string Path(const std::string& name) const { return Folder() + "/" + name; }
    // The trailing slash lets the linker script, sys_entry.c and the libraries be appended
    // directly.
    static std::string Runtime(const std::string& model) { return kProgramDir + "/" + model + "/ucommon/"; }

    // The arm_gcc compile-and-link command of the build, one argument per piece.
    std::vector<std::string> ArmArguments(const std::string& model, const std::string& script,
                                          const std::string& boardLibrary = {}) const {
        const std::string runtime = Runtime(model);
        // -nostartfiles leaves the entry to the runtime's sys_entry.c, and -Wl,--gc-sections drops
        // sections that nothing reaches, which the symbol checks below depend on.
        std::vector<std::string> arguments = {"-mcpu=cortex-m3", "-Wl,--gc-sections",   "-nostartfiles", "-O",
                                              "-mthumb",         "-fno-builtin-printf", "-lc",           "-lm"};
        // The define is added only together with a board library; the last board test removes just
        // the library and keeps this define.
        if (!boardLibrary.empty())
            arguments.push_back("-D_USE_BD_MODULE");
        // The sources come before libsys.a, and the board library after it, because the linker
        // resolves an archive only against references it has already seen.
        arguments.insert(arguments.end(), {"-I", runtime, "-T", runtime + script, runtime + "sys_entry.c",
                                           Path("proj.c"), Path("helpers.c"), Path("blink.c"), runtime + "libsys.a"});
        if (!boardLibrary.empty())
            arguments.push_back(runtime + boardLibrary);
        // libm is named by its thumb path under the toolchain, and the output goes to fl.out in
        // the temporary folder.
        arguments.insert(arguments.end(),
                         {kProgramDir + "/winarm/arm-none-eabi/lib/thumb/libm.a", "-o", Path("fl.out")});
        return arguments;
    }

    // The tool path is relative to kProgramDir, and the working directory is the temporary folder,
    // so relative file names such as "fl.out" resolve there.
    ToolRun Tool(const std::string& relative, const std::vector<std::string>& arguments) const {
        return RunTool(kProgramDir + "/" + relative, arguments, Folder());
    }

    // Symbols of the linked ARM program.
    std::string Symbols() const { return RunTool("arm-none-eabi-nm", {Path("fl.out")}, Folder()).output; }

    // Removed with its contents when the fixture is destroyed.
    QTemporaryDir dir;
};

} // namespace

// Two models, each linked with its own ROM linker script; each pass overwrites fl.out.
TEST_F(CrossBuild, ArmProgramLinksAndItsImageStartsWithTheHead) {
    for (const auto& [model, script] :
         {std::pair<std::string, std::string>{"QX3-16MR", "stm32f103v_rom.ld"}, {"QX3-32MT-E", "qx3e_rom.ld"}}) {
        SCOPED_TRACE(model);
        const ToolRun link = Tool("winarm/bin/arm-none-eabi-gcc", ArmArguments(model, script));
        ASSERT_TRUE(link.Succeeded()) << link.output;
        const std::string elf = ReadAll(Path("fl.out"));
        ASSERT_GT(elf.size(), 52u);
        // The literal is split so the hex escape ends at 7f; "\x7fELF" would read the E as one
        // more hex digit.
        EXPECT_EQ(elf.substr(0, 4), "\x7f"
                                    "ELF");
        EXPECT_EQ(Le16(elf, 18), 40); // EM_ARM
        // --gc-sections keeps everything the head reaches; newlib's printf and malloc found their system calls.
        const std::string symbols = Symbols();
        // The leading space matches nm's separator before a name, so each entry must start a
        // symbol name.
        for (const char* name : {" USER_INIT", " USER_MAIN", " P0", " I16", " USER_FUN_4F1C", " plc_reset_entry",
                                 " _sbrk", " _write", " INST_MOV", " f_read_uint"})
            EXPECT_NE(symbols.find(name), std::string::npos) << name;

        // "fl.out" is relative and resolves in the working folder; the raw image goes to proj.bin.
        const ToolRun image = Tool("winarm/bin/arm-none-eabi-objcopy", {"-Obinary", "fl.out", Path("proj.bin")});
        ASSERT_TRUE(image.Succeeded()) << image.output;
        const std::string bin = ReadAll(Path("proj.bin"));
        ASSERT_GT(bin.size(), 16u);
        EXPECT_EQ(bin.substr(0, 4), "QPLC");
        // The raw image carries no ELF headers or symbol table, so it must be smaller than the ELF
        // file.
        EXPECT_LT(bin.size(), elf.size());
    }
}

// Each board library is linked on the QX3-32MT-E model, and its module entry points must be
// defined.
TEST_F(CrossBuild, BdBoardProgramLinksItsBoardLibrary) {
    for (const char* board : {"libbd_4tc.a", "libbd_8rtd.a", "libbd_ad_da.a"}) {
        SCOPED_TRACE(board);
        const ToolRun link = Tool("winarm/bin/arm-none-eabi-gcc", ArmArguments("QX3-32MT-E", "qx3e_rom.ld", board));
        ASSERT_TRUE(link.Succeeded()) << link.output;
        const std::string symbols = Symbols();
        EXPECT_NE(symbols.find(" BD_ModuleInit"), std::string::npos);
        EXPECT_NE(symbols.find(" BD_ModuleScan"), std::string::npos);
    }
    // The define without a board library leaves the entry's board calls unresolved.
    std::vector<std::string> arguments = ArmArguments("QX3-32MT-E", "qx3e_rom.ld", "libbd_4tc.a");
    // std::erase removes only the library's path, so -D_USE_BD_MODULE stays on the command line.
    std::erase(arguments, Runtime("QX3-32MT-E") + "libbd_4tc.a");
    const ToolRun link = Tool("winarm/bin/arm-none-eabi-gcc", arguments);
    EXPECT_FALSE(link.Succeeded());
    EXPECT_NE(link.output.find("BD_Module"), std::string::npos) << link.output;
}

TEST_F(CrossBuild, LinuxProgramIsAnArmSharedObject) {
    const std::string runtime = Runtime("QL5-40MT");
    const ToolRun link = Tool("linux/bin/arm-none-linux-gnueabi-gcc-4.3.3",
                              {"-fPIC", "-shared", "-lm", "-I", runtime, runtime + "sys_entry.c", Path("proj.c"),
                               Path("helpers.c"), Path("blink.c"), "-o", Path("proj.bin"), runtime + "libsys.a"});
    ASSERT_TRUE(link.Succeeded()) << link.output;
    const std::string elf = ReadAll(Path("proj.bin"));
    ASSERT_GT(elf.size(), 52u);
    EXPECT_EQ(elf.substr(0, 4), "\x7f"
                                "ELF");
    // Byte 4 of the identification holds the ELF class.
    EXPECT_EQ(elf[4], 1);         // 32-bit
    EXPECT_EQ(Le16(elf, 16), 3);  // ET_DYN
    EXPECT_EQ(Le16(elf, 18), 40); // EM_ARM
}
