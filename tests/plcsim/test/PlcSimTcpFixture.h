#pragma once

#include "tests/plcsim/Simulator.h"
#include "tests/plcsim/test/PlcSimTestClients.h"

#include <gtest/gtest.h>

namespace plcsimtest {

inline const QByteArray kMagic = "Oskavi";

// A simulator serving 127.0.0.1 on a kernel-chosen port, with one client connected.
class PlcSimTcpFixture : public ::testing::Test {
protected:
    void SetUp() override {
        port = sim.startTcp();
        ASSERT_NE(port, 0);
        ASSERT_TRUE(client.connectTo(port));
    }

    QByteArray exchange(const QByteArray& frame) {
        client.sendFrame(frame);
        return client.readFrame();
    }

    plcsim::Simulator sim;
    TcpClient client;
    quint16 port = 0;
};

} // namespace plcsimtest
