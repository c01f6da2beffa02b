/*
 * Shows a modal progress box while a worker thread runs `work`. A 10 ms timer on the GUI thread
 * copies the transfer's progress to the bar, and accepts the box once the worker has ended.
 */
#include "comm/dialogs/CPLCUsrDataRWDlg.h"

#include "comm/UserDataTransfer.h"
#include "comm/dialogs/OffGuiWork.h"

#include <QProgressBar>
#include <QTimer>
#include <algorithm>

CPLCUsrDataRWDlg::CPLCUsrDataRWDlg(ResourceLibrary& resources, const QString& caption, QWidget* parent)
    : m_template(resources, kTemplateId, parent), m_bar(m_template.Control<QProgressBar>(kProgressBarId)),
      m_caption(caption) {}

bool CPLCUsrDataRWDlg::Run(const UserDataTransfer& transfer, std::function<void()> work) {
    QDialog& dialog = m_template.Dialog();
    dialog.setWindowTitle(m_caption);
    m_bar->setRange(0, transfer.Total());
    m_bar->setValue(0);
    OffGuiWork worker;
    if (!worker.Start(std::move(work)))
        return false;
    QTimer timer(&dialog);
    QObject::connect(&timer, &QTimer::timeout, &dialog, [&] {
        // Negative progress is shown as 0.
        m_bar->setValue(std::max(transfer.Progress(), 0));
        if (worker.Ended()) {
            timer.stop();
            dialog.accept();
        }
    });
    timer.start(kTimerMs);
    m_template.DoModal();
    timer.stop();
    // The box can close before the worker has ended, so Run still waits for the worker before
    // returning.
    worker.Wait();
    return true;
}
