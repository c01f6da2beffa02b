// The PLC data read and clear tools on the USB link, with the PLC's replies from the input (FuzzedPlc): the user
// enters the ranges and presses OK, the read tool asks for its file, the link opens and the PLC information is
// read, then each element is read into the file (or cleared). The first byte picks the tool (bit 0, set: clear)
// and with the second the number of elements of each area; the rest is the script. However the PLC answers, the
// link ends closed; a read that reports success wrote one line per element, each the value the PLC sent, which
// the write-back reads again as written; a read that failed wrote the lines of the elements before.
#include "comm/UserDataCsv.h"
#include "comm/dialogs/CPLCUsrDataClearDlg.h"
#include "comm/dialogs/CPLCUsrDataReadDlg.h"
#include "project/CProjectManager.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzedPlc.h"
#include "tests/fuzz/Pelmira.h"
#include "tests/fuzz/PlcScenarios.h"
#include "tests/fuzz/ProjectContext.h"
#include "tests/fuzz/PromptRecord.h"

namespace {

constexpr int kReadDone = 831;

QByteArray Lines(const std::vector<UserDataElement>& elements) {
    QByteArray lines;
    for (const UserDataElement& element : elements)
        lines += UserDataCsv::Line(element);
    return lines;
}

// The file holds a line for each element of a prefix of the list (all of them when `whole`), each with the value
// the PLC sent for it, and reads back as written.
void CheckFile(const QString& path, CProjectManager& project, const FuzzedPlc& plc, bool whole, uint16_t counts) {
    std::vector<UserDataElement> expected;
    for (std::size_t area = 0; area < Fuzz::kDataToolStarts.size(); ++area) {
        const int count = counts >> (2 * area) & 3;
        const int start = Fuzz::kDataToolStarts[area];
        for (int number = start; count > 0 && number <= start + count; ++number)
            expected.push_back(*UserDataElement::Make(static_cast<UserDataArea>(area), number));
    }
    std::vector<UserDataElement> read;
    if (!UserDataCsv::Read(path, project.GetConfigCollection().AddrTypeTable, read))
        Fuzz::Fail("the read tool's file does not read");
    Fuzz::RequireSameBytes(Lines(read), Fuzz::ReadFile(path), "the read tool's file");
    if (whole ? read.size() != expected.size() : read.size() >= expected.size())
        Fuzz::Fail("the read tool's file lacks elements or has too many");
    for (std::size_t i = 0; i < read.size(); ++i) {
        UserDataElement sent = expected[i];
        const QByteArray value = plc.LastValueSent(sent.element);
        std::copy(value.begin(), value.end(), sent.element.Value.begin());
        if (read[i].Name() != sent.Name() || UserDataCsv::Line(sent) != UserDataCsv::Line(read[i]))
            Fuzz::Fail("the read tool's file holds another value than the PLC sent");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::InitialiseWithWidgets();
    static ProjectContext context(SeedProjectPath());
    if (size < 2)
        return 0;
    const bool clear = data[0] & 1;
    const auto counts = static_cast<uint16_t>(data[1] | (data[0] >> 1 & 3) << 8);
    const Fuzz::DataRanges ranges = Fuzz::DataToolRanges(counts);
    PromptRecord prompts;
    prompts.chosenFile = Fuzz::WriteScratchFile(QStringLiteral("data.csv"), "the file before");
    prompts.driveDialog = [&](QDialog& dialog) { return Fuzz::DriveDataTool(dialog, clear, ranges); };
    FuzzedPlc plc(QByteArrayView(data + 2, size - 2));
    CProjectManager& project = context.Document();
    if (clear)
        CPLCUsrDataClearDlg(Fuzz::Pelmira(), project, nullptr).DoModal();
    else
        CPLCUsrDataReadDlg(Fuzz::Pelmira(), project, nullptr).DoModal();

    if (plc.OpenLinks() != 0)
        Fuzz::Fail("a PLC data tool left the link open");
    if (clear || prompts.Boxes().isEmpty())
        return 0;
    const bool done = prompts.LastBoxIs(Fuzz::Text(kReadDone));
    if (done || prompts.LastBoxIs(Fuzz::Text(838)))
        CheckFile(prompts.chosenFile, project, plc, done, counts);
    return 0;
}
