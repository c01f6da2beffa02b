#pragma once
#include "comm/dialogs/CProgLoaderDlg.h"
#include "shell/ProgramApp.h"

#include <memory>

// The application object of the transfer utility: the main program's start-up up to the document templates,
// then the program loader as the only window. Its command line is not read; closing the loader ends the program.
class MirdellApp : public ProgramApp {
public:
    using ProgramApp::ProgramApp;
    ~MirdellApp() override;

    // The program's window: the loader in its transfer-utility role with no package, no owner and the road of
    // the transfer utility.
    static std::unique_ptr<CProgLoaderDlg> CreateLoader(ResourceLibrary& resources,
                                                        const CommTimings& timings = CommTimings{});

protected:
    bool InitMainWindow(const QStringList& arguments) override;
    int RunMainWindow() override;
    // The loader closes at once, or as soon as a road under way has ended; asked again until it is gone, so that
    // the road's questions are closed too.
    bool OnTerminationRequest() override;
    QWidget* ModalProgramWindow() const override;

private:
    std::unique_ptr<CProgLoaderDlg> m_loader;
};
