#pragma once
#include "comm/LinkChannel.h"

// A link channel over an open descriptor it owns: a terminal line or a connected stream socket. This is
// the one place that loops over partial reads and writes; every loop ends at its deadline, and a hang-up
// or an error ends it at once.
class FdLinkChannel : public LinkChannel {
public:
    enum class Kind { Terminal, Socket };

    // Takes `fd`, which must be non-blocking, and closes it when destroyed.
    FdLinkChannel(int fd, Kind kind);
    ~FdLinkChannel() override;
    FdLinkChannel(const FdLinkChannel&) = delete;
    FdLinkChannel& operator=(const FdLinkChannel&) = delete;

    bool Write(QByteArrayView bytes, Deadline deadline) override;
    bool Read(uint8_t* buffer, int size, Deadline deadline) override;
    void DiscardInput() override;

private:
    long ReadSome(uint8_t* buffer, int size);
    long WriteSome(const char* bytes, qsizetype size);

    int m_fd;
    Kind m_kind;
};
