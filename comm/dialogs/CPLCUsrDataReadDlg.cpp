/*
 * Reads PLC user data into a CSV file. Prepare asks for a file name, adds a missing .csv suffix
 * and opens the file. Each Step reads one element through Modbus and writes its CSV line, and
 * Finish closes the file. Steps return 0, or the id of the message text for the failure.
 */
#include "comm/dialogs/CPLCUsrDataReadDlg.h"

#include "comm/UserDataCsv.h"
#include "platform/PromptPort.h"

#include <QFileInfo>

namespace {

constexpr int kCannotWriteFileText = 727;
constexpr int kNothingToReadText = 833;
constexpr int kReadFailedText = 838;

const UserDataToolDlg::Layout kReadLayout{
    CPLCUsrDataReadDlg::kTemplateId,
    {1325, 1326, 1327, 1328, 1329, 1330, 1331, 1332, 1333, 1334},
    {841, 831},
};

} // namespace

CPLCUsrDataReadDlg::CPLCUsrDataReadDlg(ResourceLibrary& resources, CProjectManager& project, CPlcMonitor* monitor,
                                       QWidget* parent, const CommTimings& timings)
    : UserDataToolDlg(kReadLayout, resources, project, monitor, parent, timings) {}

QString CPLCUsrDataReadDlg::CsvFilePath(const QString& chosen) {
    // Example: "data" becomes "data.csv", and "data.CSV" becomes "data.CSV.csv", because the
    // comparison is case-sensitive.
    const qsizetype dot = chosen.lastIndexOf(u'.');
    return dot >= 0 && QStringView(chosen).mid(dot + 1) == u"csv" ? chosen : chosen + QStringLiteral(".csv");
}

bool CPLCUsrDataReadDlg::Prepare(const std::vector<UserDataElement>& elements) {
    FileDialogRequest request;
    request.mode = FileDialogMode::Save;
    request.filter = QStringLiteral("Project File (*.csv)|*.csv||");
    request.parent = &Dialog();
    const QString chosen = PromptPort::ChooseFile(request);
    if (chosen.isEmpty())
        return false;
    // Closes a file left open by an earlier run before the object is reused.
    m_file.close();
    m_file.setFileName(CsvFilePath(chosen));
    // Only a regular file is replaced: writing into a pipe or device could block or harm it. Unbuffered, so a
    // full disk fails the element whose line it refuses.
    const QFileInfo target(m_file.fileName());
    if ((target.exists() && !target.isFile()) ||
        !m_file.open(QIODevice::ReadWrite | QIODevice::Truncate | QIODevice::Unbuffered)) {
        PromptPort::MessageBox(kCannotWriteFileText);
        return false;
    }
    if (elements.empty()) {
        m_file.close();
        PromptPort::MessageBox(kNothingToReadText);
        return false;
    }
    return true;
}

int CPLCUsrDataReadDlg::Step(CQVCommTool& link, UserDataElement& element) {
    if (!link.ModbusRead(element.element))
        return kReadFailedText;
    const QByteArray line = UserDataCsv::Line(element);
    // A short write fails the element with the file message, not the read message.
    return m_file.write(line) == line.size() ? 0 : kCannotWriteFileText;
}

void CPLCUsrDataReadDlg::Finish() {
    m_file.close();
}

