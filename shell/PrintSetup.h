#pragma once
#include <memory>

class QPrinter;
class QWidget;

// The program's printer and its page settings, chosen in Qt's print set-up dialog (command 57606) and kept
// while the program runs, so each opening shows what was chosen last.
class PrintSetup {
public:
    static constexpr unsigned kCommandId = 57606;

    PrintSetup();
    ~PrintSetup();
    PrintSetup(const PrintSetup&) = delete;
    PrintSetup& operator=(const PrintSetup&) = delete;

    // Runs the dialog through the prompt port; OK keeps its settings, Cancel leaves them as they were.
    void Run(QWidget* parent);

private:
    // Made on the first opening: looking for the system's printers is no part of start-up.
    std::unique_ptr<QPrinter> m_printer;
};
