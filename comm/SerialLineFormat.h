#pragma once
#include <termios.h>

// The line settings of the serial link in a terminal state: rate, character size, parity and stop bits,
// and a raw 8-bit line without flow control. A rate outside the standard list keeps the current one;
// data bits outside 5..8, a parity index outside 0..4 (none, odd, even, mark, space) or a stop-bit index
// outside 0..2 (1 and 2 both give two stop bits) refuse the format.
bool ApplySerialLineFormat(termios& state, int baudRate, int dataBits, int stopBitIndex, int parityIndex);

// Whether the port holds the format asked for: rate, character size, stop bits and parity. A
// pseudo-terminal carries bytes, not characters: it always reports eight bits without parity, so only its
// rate and stop bits are compared.
bool SerialLineFormatHeld(const termios& wanted, const termios& held, bool pseudoTerminal);
