/*
 * Builds PLC C sources together with the run-time and host-main libraries into a host executable,
 * runs it with a text script and parses what it prints. Script adds one command line per call and
 * returns itself for chaining. Program compiles once in its constructor, and Execute turns each
 * "dump" line into a Memory snapshot and needs an "end" line to succeed. Memory reads
 * little-endian values out of the dumped bytes.
 */
#include "tests/support/PlcHost.h"

#include "tests/support/ToolRun.h"

#include <cstring>
#include <fstream>
#include <sstream>
#include "tests/support/TestPaths.h"

namespace plchost {

namespace {

uint32_t Load(const std::vector<uint8_t>& bytes, uint32_t offset, int count) {
    uint32_t value = 0;
    // Little-endian: bytes 0x34, 0x12 at the offset with count 2 give 0x1234. Bytes past the end
    // read as zero, so a short dump never reads out of range.
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | (offset + i < bytes.size() ? bytes[offset + i] : 0);
    return value;
}

bool ParseDump(std::istringstream& line, Memory& memory) {
    std::string hex;
    // A dump line carries two numbers, read into wdtCount and tickMs, and a hex string with
    // exactly two digits per memory byte; anything else is kept as plain output.
    if (!(line >> memory.wdtCount >> memory.tickMs >> hex) || hex.size() != 2 * PLC_MEM_SIZE)
        return false;
    memory.bytes.resize(PLC_MEM_SIZE);
    for (size_t i = 0; i < memory.bytes.size(); ++i)
        memory.bytes[i] = static_cast<uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    return true;
}

} // namespace

bool Memory::Bit(BitRef ref) const {
    // Bit 0 is the least significant bit of the byte at the offset.
    return (Load(bytes, ref.offset, 1) >> ref.bit) & 1;
}

int16_t Memory::Word(uint32_t offset) const {
    // Two's complement reinterpretation: stored bytes 0xFF, 0xFF read as -1.
    return static_cast<int16_t>(Load(bytes, offset, 2));
}

int32_t Memory::DWord(uint32_t offset) const {
    return static_cast<int32_t>(Load(bytes, offset, 4));
}

float Memory::Float(uint32_t offset) const {
    const uint32_t bits = Load(bytes, offset, 4);
    float value;
    // Copies the bit pattern, so 0x3F800000 reads as 1.0f.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

Script& Script::Init() {
    m_text += "init\n";
    return *this;
}

Script& Script::Set(BitRef ref, bool value) {
    // Setting bit 3 at offset 10 to true appends "bit 10 3 1".
    m_text += "bit " + std::to_string(ref.offset) + " " + std::to_string(ref.bit) + " " + (value ? "1" : "0") + "\n";
    return *this;
}

Script& Script::Store(uint32_t offset, int bytes, uint32_t value) {
    m_text += "store " + std::to_string(offset) + " " + std::to_string(bytes) + " " + std::to_string(value) + "\n";
    return *this;
}

Script& Script::SetWord(uint32_t offset, int16_t value) {
    // The cast through uint16_t writes -1 as 65535 rather than the sign-extended 4294967295.
    return Store(offset, 2, static_cast<uint16_t>(value));
}

Script& Script::SetDWord(uint32_t offset, int32_t value) {
    return Store(offset, 4, static_cast<uint32_t>(value));
}

Script& Script::SetFloat(uint32_t offset, float value) {
    // The float travels as its bit pattern, so 1.0f is stored as 1065353216.
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return Store(offset, 4, bits);
}

Script& Script::Scan(int count, uint32_t tickMs) {
    m_text += "scan " + std::to_string(count) + " " + std::to_string(tickMs) + "\n";
    return *this;
}

Script& Script::Interrupt(int id) {
    m_text += "interrupt " + std::to_string(id) + "\n";
    return *this;
}

Script& Script::ModuleWord(int unit, int index, uint16_t value) {
    m_text += "module " + std::to_string(unit) + " " + std::to_string(index) + " " + std::to_string(value) + "\n";
    return *this;
}

Script& Script::Dump() {
    m_text += "dump\n";
    return *this;
}

Program::Program(const std::vector<std::string>& sources, const std::string& folder,
                 const std::vector<std::string>& includeDirs)
    : m_executable(folder + "/plc_program") {
    // Unoptimised, position-dependent build with debug info; the two warning switches silence
    // warnings on casts between pointers and integers.
    std::vector<std::string> arguments = {"-O0",
                                          "-g",
                                          "-fno-pie",
                                          "-no-pie",
                                          "-Wno-int-to-pointer-cast",
                                          "-Wno-pointer-to-int-cast",
                                          "-I",
                                          TestPaths::Source(u"/plcrt/include").toStdString()};
    for (const std::string& dir : includeDirs)
        arguments.insert(arguments.end(), {"-I", dir});
    // The libraries come after all sources, so a linker that resolves in command-line order finds
    // the sources' references in them.
    arguments.push_back(TestPaths::Source(u"/plcrt/sys_entry.c").toStdString());
    arguments.insert(arguments.end(), sources.begin(), sources.end());
    arguments.insert(arguments.end(), {TestPaths::PlcHostMainLibrary().toStdString(), TestPaths::PlcRunTimeLibrary().toStdString(), "-o", m_executable});
    const ToolRun run = RunTool(TESSARO_HOST_C_COMPILER, arguments, folder);
    // A failed build is not reported here; its log is kept and becomes Execute's error.
    m_built = run.Succeeded();
    m_log = run.output;
}

Outcome Program::Execute(const Script& script, std::chrono::milliseconds limit) const {
    Outcome result;
    if (!m_built) {
        result.error = "not built: " + m_log;
        return result;
    }
    // The program runs in the folder it was built in.
    const std::string folder = m_executable.substr(0, m_executable.rfind('/'));
    const ToolRun run = RunTool(m_executable, {}, folder, script.Text(), limit);
    std::istringstream output(run.output);
    std::string line;
    bool ended = false;
    // Every line other than a valid dump or "end" is gathered into output, so the program's own
    // prints stay apart from the dumps.
    while (std::getline(output, line)) {
        std::istringstream words(line);
        std::string word;
        words >> word;
        Memory memory;
        if (word == "dump" && ParseDump(words, memory))
            result.dumps.push_back(std::move(memory));
        else if (word == "end")
            ended = true;
        else
            result.output += line + "\n";
    }
    // A clean exit alone is not enough; a program that exits 0 before printing "end" fails.
    result.ok = run.Succeeded() && ended;
    // A run that did not finish is reported as such, ahead of any exit code.
    if (!run.finished)
        result.error = "the program did not finish\n" + result.output;
    else if (!result.ok)
        result.error = "exit code " + std::to_string(run.exitCode) + "\n" + result.output;
    return result;
}

Outcome BuildAndRun(const std::string& cText, const std::string& folder, const Script& script) {
    const std::string source = folder + "/program.c";
    // The temporary stream is flushed and closed at the end of this statement, before Program
    // compiles the file.
    std::ofstream(source, std::ios::binary) << cText;
    const Program program({source}, folder);
    return program.Execute(script);
}

} // namespace plchost
