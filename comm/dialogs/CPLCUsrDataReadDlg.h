#pragma once
#include "comm/dialogs/UserDataToolDlg.h"

#include <QFile>

// The PLC data read tool (template 248): reads the M, S, C and D ranges entered from the PLC into a PLC data
// file the user chooses.
class CPLCUsrDataReadDlg : public UserDataToolDlg {
public:
    static constexpr int kTemplateId = 248;

    CPLCUsrDataReadDlg(ResourceLibrary& resources, CProjectManager& project, CPlcMonitor* monitor,
                       QWidget* parent = nullptr, const CommTimings& timings = CommTimings{});

    // The file a chosen name saves to: ".csv" is added unless the name ends in ".csv" (exact case).
    static QString CsvFilePath(const QString& chosen);

private:
    bool Prepare(const std::vector<UserDataElement>& elements) override;
    int Step(CQVCommTool& link, UserDataElement& element) override;
    void Finish() override;

    QFile m_file;
};
