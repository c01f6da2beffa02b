#pragma once
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"

#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

// Loads the built Pelmira and hands its strings to the prompt port for one test.
class PelmiraStrings {
public:
    PelmiraStrings() {
        const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
        EXPECT_TRUE(m_resources.Load(QStringLiteral("Pelmira"))) << m_resources.ErrorString().toStdString();
        PromptPort::SetStringLoader([this](int id) { return m_resources.LoadString(id); });
    }
    ~PelmiraStrings() { PromptPort::ResetStringLoader(); }
    PelmiraStrings(const PelmiraStrings&) = delete;
    PelmiraStrings& operator=(const PelmiraStrings&) = delete;

private:
    ResourceLibrary m_resources;
};
