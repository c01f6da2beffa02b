/*
 * Keeps one QPrinter, made on the first Run; the page dialog edits it in place.
 */
#include "shell/PrintSetup.h"

#include "platform/PromptPort.h"

#include <QPageSetupDialog>
#include <QPrinter>

PrintSetup::PrintSetup() = default;

PrintSetup::~PrintSetup() = default;

void PrintSetup::Run(QWidget* parent) {
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>();
    QPageSetupDialog dialog(m_printer.get(), parent);
    PromptPort::RunModal(dialog);
}
