#pragma once
#include "comm/FdWait.h"

#include <QByteArrayView>
#include <cstdint>

// The byte stream under the serial and the Ethernet link: whole writes and exact reads, each bounded by a
// deadline. The links frame their requests and replies on top; tests put a channel of their own beneath
// a link to inject bytes.
class LinkChannel {
public:
    using Deadline = FdWait::Deadline;

    virtual ~LinkChannel() = default;

    // All of `bytes` before the deadline; false on time-out, hang-up or error.
    virtual bool Write(QByteArrayView bytes, Deadline deadline) = 0;
    // Exactly `size` bytes into `buffer` before the deadline; false on time-out, hang-up or error.
    virtual bool Read(uint8_t* buffer, int size, Deadline deadline) = 0;
    // Drops whatever has arrived and not been read.
    virtual void DiscardInput() = 0;
};
