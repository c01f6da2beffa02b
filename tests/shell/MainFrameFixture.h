#pragma once
#include "platform/RegistryKey.h"
#include "platform/widgets/ResourceLibrary.h"
#include "shell/CMainFrame.h"
#include "tests/shell/ShellTestFolder.h"

#include <gtest/gtest.h>
#include <memory>

// A main frame loaded from Pelmira in a program folder of the test's own, with its registry key there too.
class MainFrameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder.AddPelmira();
        ASSERT_TRUE(resources.Load(QStringLiteral("Pelmira"))) << resources.ErrorString().toStdString();
        registry = std::make_unique<RegistryKey>(QStringLiteral("TessaroCHS"), QStringLiteral("Tessaro"),
                                                 folder.RegistryBase());
    }

    // A loaded frame (of class Frame) on a screen of the given depth, shown at a fixed size.
    template <class Frame = CMainFrame> std::unique_ptr<Frame> MakeFrame(int screenDepth = 32) {
        auto frame = std::make_unique<Frame>();
        frame->SetContext({nullptr, registry.get(), 33086, nullptr, screenDepth, {}});
        EXPECT_TRUE(frame->LoadFrame(CMainFrame::kFrameResourceId, resources));
        frame->resize(1024, 700);
        frame->show();
        return frame;
    }

    ShellTestFolder folder;
    ResourceLibrary resources;
    std::unique_ptr<RegistryKey> registry;
};
