#pragma once
#include "comm/LinkThreadCheck.h"

#include <gtest/gtest.h>

// While it exists, a PLC link call on the application's thread fails the test.
class GuiThreadLinkCheck {
public:
    GuiThreadLinkCheck()
        : m_handler([](const char* call) { ADD_FAILURE() << "PLC link call " << call << " on the GUI thread"; }) {}

private:
    LinkThreadCheck::ScopedHandler m_handler;
};
