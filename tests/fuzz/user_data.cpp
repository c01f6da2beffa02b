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
#include "tests/fuzz/ProjectContext.h"
#include "tests/fuzz/PromptRecord.h"

#include <QAbstractButton>
#include <QDialog>
#include <QLineEdit>
#include <array>

namespace {

constexpr std::array<int, 10> kReadEdits{1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334};
constexpr std::array<int, 10> kClearEdits{1318, 1323, 1319, 1324, 1321, 1335, 1320, 1336, 1337, 1338};
// The first element of each area: M, S, C16, C32, D.
constexpr std::array<int, 5> kStarts{10, 20, 100, 220, 30};
constexpr int kReadDone = 831;

// Start and end of each area: an end above the start by 1 to 3 takes 2 to 4 elements, an end at the start none.
std::array<QString, 10> Ranges(uint16_t counts) {
    std::array<QString, 10> texts;
    for (std::size_t area = 0; area < kStarts.size(); ++area) {
        texts[2 * area] = QString::number(kStarts[area]);
        texts[2 * area + 1] = QString::number(kStarts[area] + (counts >> (2 * area) & 3));
    }
    return texts;
}

// The tool's dialog gets the ranges and OK; the progress box is taken as shown.
int Drive(QDialog& dialog, const std::array<int, 10>& edits, const std::array<QString, 10>& ranges) {
    auto* first = dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(edits[0]));
    if (first == nullptr)
        return QDialog::Accepted;
    for (std::size_t i = 0; i < edits.size(); ++i)
        dialog.findChild<QLineEdit*>(QStringLiteral("c%1").arg(edits[i]))->setText(ranges[i]);
    dialog.setResult(QDialog::Rejected);
    dialog.findChild<QAbstractButton*>(QStringLiteral("c%1").arg(IDOK))->click();
    return dialog.result();
}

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
    for (std::size_t area = 0; area < kStarts.size(); ++area) {
        const int count = counts >> (2 * area) & 3;
        for (int number = kStarts[area]; count > 0 && number <= kStarts[area] + count; ++number)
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
    const std::array<QString, 10> ranges = Ranges(counts);
    PromptRecord prompts;
    prompts.chosenFile = Fuzz::WriteScratchFile(QStringLiteral("data.csv"), "the file before");
    const std::array<int, 10>& edits = clear ? kClearEdits : kReadEdits;
    prompts.driveDialog = [&](QDialog& dialog) { return Drive(dialog, edits, ranges); };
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
