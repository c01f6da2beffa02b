#pragma once
#include "platform/PromptPort.h"
#include "platform/RegistryKey.h"
#include "platform/widgets/ResourceLibrary.h"
#include "tests/shell/ShellTestFolder.h"

#include <gtest/gtest.h>
#include <memory>

// A program folder of its own with Pelmira and the catalog, Pelmira loaded and serving the prompts' texts, and the
// program's registry key in the folder.
class ProgramFolderFixture : public ::testing::Test {
protected:
    void SetUp() override {
        folder.AddPelmira();
        folder.AddCatalog();
        ASSERT_TRUE(resources.Load(QStringLiteral("Pelmira")));
        PromptPort::SetStringLoader([this](int id) { return resources.LoadString(id); });
        registry = std::make_unique<RegistryKey>(QStringLiteral("TessaroCHS"), QStringLiteral("Tessaro"),
                                                 folder.RegistryBase());
    }
    void TearDown() override { PromptPort::ResetStringLoader(); }

    ShellTestFolder folder;
    ResourceLibrary resources;
    std::unique_ptr<RegistryKey> registry;
};
