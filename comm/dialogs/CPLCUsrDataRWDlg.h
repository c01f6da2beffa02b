#pragma once
#include "platform/widgets/TemplateDialog.h"

#include <QString>
#include <functional>

class QProgressBar;
class ResourceLibrary;
class UserDataTransfer;

// The progress box of the PLC data read, clear and write-back (template 251): a bar over the elements of a
// transfer while a worker handles them. It closes itself when the worker has ended.
class CPLCUsrDataRWDlg {
public:
    static constexpr int kTemplateId = 251;
    static constexpr int kProgressBarId = 1322;
    static constexpr int kTimerMs = 10;

    CPLCUsrDataRWDlg(ResourceLibrary& resources, const QString& caption, QWidget* parent = nullptr);

    // Runs `work` on a worker thread with the box shown over the transfer's progress; returns once the worker
    // has ended. False, without the box, when no worker could be started.
    bool Run(const UserDataTransfer& transfer, std::function<void()> work);

private:
    TemplateDialog m_template;
    QProgressBar* m_bar;
    QString m_caption;
};
