#pragma once
#include <QByteArrayView>
#include <QString>

class CQVCommTool;
class LoaderSession;
struct PackageSlot;

// The name the status texts and messages give a section type; empty for a type the PLC does not know.
QString SectionName(int sectionType);

// Sends one package section to the PLC: begin (the PLC erases its flash), the blocks, end, showing progress on
// the session's panel. `bytes` are the section's bytes as the package holds them, `slot` its entry in the head.
// True when the PLC confirmed the whole section; otherwise false after a message (none for an unknown type).
bool SendSection(int sectionType, const LoaderSession& session, CQVCommTool& tool, const PackageSlot& slot,
                 QByteArrayView bytes);
