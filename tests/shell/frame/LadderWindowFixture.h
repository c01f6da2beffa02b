#pragma once
#include "shell/LadderTemplate.h"
#include "tests/shell/ProjectCommandsFixture.h"

// The real frame with the ladder window template, 1200 x 800, on a new project whose main program unit's window
// it opened.
class LadderWindowFixture : public ProjectFrameFixture<CMainFrame> {
protected:
    void SetUp() override {
        templates.push_back(std::make_unique<CMultiDocTemplate>(129, LadderTemplate::Classes(resources)));
        ProjectFrameFixture::SetUp();
        frame->resize(1200, 800);
        NewProject();
        main = *Units().begin();
    }

    CLogicProg* main = nullptr;
};
