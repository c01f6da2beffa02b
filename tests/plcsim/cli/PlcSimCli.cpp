// Runs the simulated PLC by hand: on a TCP port of 127.0.0.1 or on a pseudo-terminal.
#include "tests/plcsim/Simulator.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>
#include <map>
#include <optional>

namespace {

// Factories for the presets that take no argument are built once; "uploadable" is handled apart
// because it takes one. An unknown name yields nullopt, which main turns into exit code 2.
std::optional<plcsim::PlcState> preset(const QString& name) {
    static const std::map<QString, plcsim::PlcState (*)()> presets{
        {"stopped", &plcsim::PlcState::stopped},          {"running", &plcsim::PlcState::running},
        {"boot", &plcsim::PlcState::bootLoader},          {"modules", &plcsim::PlcState::updateTypeOneWithTwoModules},
        {"generation-b", &plcsim::PlcState::generationB},
    };
    if (name == "uploadable")
        return plcsim::PlcState::uploadable("archive");
    const auto it = presets.find(name);
    return it == presets.end() ? std::nullopt : std::optional(it->second());
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Simulated PLC: command frames and Modbus RTU on 127.0.0.1 or a pseudo-terminal.");
    parser.addHelpOption();
    parser.addOption({"tcp", "Serve TCP on 127.0.0.1, on <port> (0: the kernel chooses).", "port"});
    parser.addOption({"pty", "Serve a pseudo-terminal and print its slave path."});
    parser.addOption({"station", "Serial station number (default 1).", "station", "1"});
    parser.addOption({"preset", "stopped, running, boot, modules, generation-b or uploadable.", "name", "stopped"});
    const QString defaultModel = QString::number(plcsim::PlcState::kDefaultDeviceId);
    parser.addOption({"model", "Device id of the model the PLC reports (default " + defaultModel + ", QX3-16MR).", "id",
                      defaultModel});
    // Handles --help here.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const auto state = preset(parser.value("preset"));
    bool stationOk = false;
    const int station = parser.value("station").toInt(&stationOk);
    bool modelOk = false;
    const uint model = parser.value("model").toUInt(&modelOk);
    // Every argument is checked before a Simulator is built; bad arguments exit with 2, failure to
    // serve exits with 1. For example, "--station 300" or "--model -1" (toUInt fails on a sign)
    // ends with 2.
    if (!state || !stationOk || station < 0 || station > 255 || !modelOk || model > 65535) {
        err << "plcsim: unknown preset, station out of 0..255 or model id out of 0..65535\n";
        return 2;
    }
    if (!parser.isSet("tcp") && !parser.isSet("pty")) {
        err << "plcsim: give --tcp <port> and/or --pty\n";
        return 2;
    }

    plcsim::PlcState initial = *state;
    // The given station and model replace whatever the preset set.
    initial.serialStation = station;
    initial.deviceId = static_cast<std::uint16_t>(model);
    plcsim::Simulator simulator(initial);
    if (parser.isSet("tcp")) {
        bool portOk = false;
        const uint port = parser.value("tcp").toUInt(&portOk);
        // A port that is not a number, or is above 65535, skips startTcp, so bound stays 0 and the
        // run fails.
        const quint16 bound = portOk && port <= 65535 ? simulator.startTcp(static_cast<quint16>(port)) : 0;
        if (!bound) {
            err << "plcsim: cannot listen on 127.0.0.1:" << parser.value("tcp") << "\n";
            return 1;
        }
        // The bound port is printed, which matters when port 0 let the kernel choose; Qt::endl
        // flushes, so a parent process sees the line at once.
        out << "tcp 127.0.0.1:" << bound << Qt::endl;
    }
    if (parser.isSet("pty")) {
        const QString path = simulator.startPty();
        if (path.isEmpty()) {
            err << "plcsim: cannot open a pseudo-terminal\n";
            return 1;
        }
        out << "pty " << path << Qt::endl;
    }
    // The event loop keeps the process alive while the simulator serves on its own thread.
    return app.exec();
}
