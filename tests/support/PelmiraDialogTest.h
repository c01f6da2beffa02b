#pragma once
#include "platform/ProgramFolder.h"
#include "platform/PromptPort.h"
#include "platform/widgets/ResourceLibrary.h"
#include "tests/support/ScriptedPrompts.h"

#include <QAbstractButton>
#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>
#include "tests/support/TestPaths.h"

// Dialog tests on the built Pelmira: message boxes by string id show its texts, and every prompt is scripted.
class PelmiraDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        const ProgramFolder::ScopedOverride builtProgram(TestPaths::BuiltProgram());
        ASSERT_TRUE(m_resources.Load(QStringLiteral("Pelmira"))) << m_resources.ErrorString().toStdString();
        PromptPort::SetStringLoader([this](int id) { return m_resources.LoadString(id); });
    }
    void TearDown() override { PromptPort::ResetStringLoader(); }

    template <class T> static T* Control(QDialog& dialog, int id) {
        T* control = dialog.findChild<T*>(QStringLiteral("c%1").arg(id));
        EXPECT_NE(control, nullptr) << "control " << id;
        return control;
    }
    static void Click(QDialog& dialog, int buttonId) {
        QTest::mouseClick(Control<QAbstractButton>(dialog, buttonId), Qt::LeftButton);
    }
    // Only a check box's box and text take a click, not the rest of a stretched control.
    static void ClickCheck(QAbstractButton* check) {
        QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(6, check->height() / 2));
    }

    ResourceLibrary m_resources;
    ScriptedPrompts m_prompts;
};
