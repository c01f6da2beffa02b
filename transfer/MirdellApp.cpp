#include "transfer/MirdellApp.h"

#include "transfer/TransferLoaderPolicy.h"

#include <QCoreApplication>

MirdellApp::~MirdellApp() = default;

std::unique_ptr<CProgLoaderDlg> MirdellApp::CreateLoader(ResourceLibrary& resources, const CommTimings& timings) {
    return std::make_unique<CProgLoaderDlg>(resources, std::make_unique<TransferLoaderPolicy>(), nullptr, timings,
                                            CProgLoaderDlg::Role::TransferUtility);
}

// A project file given on the command line is ignored: the utility has no project.
bool MirdellApp::InitMainWindow(const QStringList&) {
    m_loader = CreateLoader(GetResources());
    return true;
}

int MirdellApp::RunMainWindow() {
    m_loader->DoModal();
    // Gone before the resource library it was made from.
    m_loader.reset();
    return 0;
}

bool MirdellApp::OnTerminationRequest() {
    if (!m_loader) {
        QCoreApplication::quit();
        return true;
    }
    m_loader->RequestClose();
    return false;
}

QWidget* MirdellApp::ModalProgramWindow() const {
    return m_loader ? &m_loader->Dialog() : nullptr;
}
