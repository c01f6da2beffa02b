#pragma once
#include <QtGlobal>

// What the unit's layout knows of a network's size. The height is what the network is stacked by; the other
// fields let a change of the display flags restack it without laying it out again. One network's sizes are ints,
// as its layout's coordinates are; the stack of a unit's networks is summed in 64 bits (NetworkSequence).
struct NetworkExtent {
    int width = 0;
    int height = 0;
    // The height with the comment hidden, and what a shown comment adds (0 for a collapsed network, which shows
    // none).
    int bareHeight = 0;
    int commentHeight = 0;
    // The unit's layout generation the network was last laid out at whole; 0 when only its height is known.
    quint32 generation = 0;
};
