#pragma once
#include "shell/CBrenlowApp.h"
#include "shell/CMainFrame.h"

#include <QStringList>

// A main frame that records the project files it is asked to open and answers with a preset result.
class RecordingFrame : public CMainFrame {
public:
    bool OpenProjectFile(const QString& path) override {
        opened.append(path);
        return opens;
    }

    QStringList opened;
    bool opens = false;
};

// The application with a recording main frame and its registry key in the test's folder.
class TestApp : public CBrenlowApp {
public:
    using CBrenlowApp::CBrenlowApp;

    RecordingFrame* Frame() const { return static_cast<RecordingFrame*>(GetMainWnd()); }

protected:
    std::unique_ptr<CMainFrame> CreateMainFrame() override { return std::make_unique<RecordingFrame>(); }
};
