#include "comm/SerialLineFormat.h"

namespace {

struct BaudCode {
    int rate;
    speed_t code;
};

constexpr BaudCode kBaudCodes[] = {{115200, B115200}, {57600, B57600}, {38400, B38400}, {19200, B19200}, {9600, B9600},
                                   {4800, B4800},     {2400, B2400},   {1200, B1200},   {300, B300},     {150, B150},
                                   {134, B134},       {110, B110},     {75, B75}};

// Rates outside the standard list leave the port at its current rate.
void SetBaudRate(termios& state, int rate) {
    for (const BaudCode& entry : kBaudCodes) {
        if (entry.rate == rate) {
            cfsetispeed(&state, entry.code);
            cfsetospeed(&state, entry.code);
            return;
        }
    }
}

bool SetCharacterSize(termios& state, int dataBits) {
    static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
    if (dataBits < 5 || dataBits > 8)
        return false;
    state.c_cflag = (state.c_cflag & ~CSIZE) | kSizes[dataBits - 5];
    return true;
}

// 0 none, 1 odd, 2 even, 3 mark, 4 space; any parity also turns input checking on.
bool SetParity(termios& state, int index) {
    if (index < 0 || index > 4)
        return false;
    state.c_cflag &= ~(PARENB | PARODD | CMSPAR);
    if (index == 0)
        return true;
    state.c_cflag |= PARENB;
    if (index == 1 || index == 3)
        state.c_cflag |= PARODD;
    if (index >= 3)
        state.c_cflag |= CMSPAR;
    state.c_iflag |= INPCK;
    return true;
}

// Index 0 one stop bit; 1 (one and a half) and 2 both give two.
bool SetStopBits(termios& state, int index) {
    if (index < 0 || index > 2)
        return false;
    if (index == 0)
        state.c_cflag &= ~CSTOPB;
    else
        state.c_cflag |= CSTOPB;
    return true;
}

} // namespace

bool ApplySerialLineFormat(termios& state, int baudRate, int dataBits, int stopBitIndex, int parityIndex) {
    SetBaudRate(state, baudRate);
    if (!SetCharacterSize(state, dataBits) || !SetParity(state, parityIndex) || !SetStopBits(state, stopBitIndex))
        return false;
    // Binary: no echo, no line editing, no translation, no software or hardware flow control.
    state.c_iflag &= ~(IGNBRK | BRKINT | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY);
    state.c_oflag &= ~OPOST;
    state.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    state.c_cflag &= ~CRTSCTS;
    state.c_cflag |= CLOCAL | CREAD;
    state.c_cc[VMIN] = 0;
    state.c_cc[VTIME] = 0;
    return true;
}

bool SerialLineFormatHeld(const termios& wanted, const termios& held, bool pseudoTerminal) {
    tcflag_t compared = CSTOPB;
    if (!pseudoTerminal)
        compared |= CSIZE | PARENB | PARODD | CMSPAR;
    return cfgetispeed(&wanted) == cfgetispeed(&held) && cfgetospeed(&wanted) == cfgetospeed(&held) &&
           (wanted.c_cflag & compared) == (held.c_cflag & compared);
}
