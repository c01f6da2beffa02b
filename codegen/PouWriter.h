#pragma once
#include <stop_token>

class CLogicProg;
class CNetwork;
class GeneratorState;
class IlEmission;
class QIODevice;

// The build's writers of a program unit: its IL listing, or its C function with one generator per network.
// The build empties the open-block lists of the emission (IlEmission::Pairing) and resets the generator state
// before each unit, and checks the lists after it. Text reaches the file as OEM code page bytes, network by network,
// and each network's IL and C are freed once written. A false result leaves what was written before in the file; a file
// that takes no more bytes also gives false, without a message.

// The IL lines of one network, each followed by CR LF; nothing is written when the network fails.
bool WriteNetworkIL(IlEmission& emission, QIODevice& file, CLogicProg& unit, CNetwork& network);

// Every network of the unit in order; false at the first network that fails, or before the next network once `stop`
// is requested.
bool WritePouListing(IlEmission& emission, CLogicProg& unit, QIODevice& file, const std::stop_token& stop = {});

// The C of one network: its IL through a new CStdCodeGenerator on the build's state. A generator failure is
// reported as one output line with the generator's message (no compile-error record).
bool GenerateNetworkCode(IlEmission& emission, GeneratorState& generator, CLogicProg& unit, CNetwork& network,
                         QIODevice& file);

// The unit's C function: its head ("void USER_MAIN( )", or "void " and the label for subroutines and interrupt
// programs), its locals, the networks in order, "return;" and the jump switch over the labels the networks
// defined. The first network that fails, or a requested `stop`, ends the networks, and the function is closed all the
// same.
bool GeneratePouCode(IlEmission& emission, GeneratorState& generator, CLogicProg& unit, QIODevice& file,
                     const std::stop_token& stop = {});
