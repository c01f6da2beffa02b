#pragma once
#include "codegen/FAddrEncoder.h"
#include "codegen/IlInstructionWords.h"

#include <QString>
#include <vector>

class CConfigCollection;

// One open master-control level: its condition, the lvalue of the level's nesting element.
struct CMainCtrlNode {
    QString Condition;
};

// One label of the current program unit: the element number of its label operand.
struct CLableNode {
    int Number = 0;
};

// What the C code generator carries from network to network during one build. A build makes one (the pulse
// counter then starts at 0, so pulse memories "PLS%d" are numbered once per build), calls ResetGeneratorState
// before each program unit, and hands it to the CStdCodeGenerator of each of the unit's networks in order. After
// the unit's last network the unit writer reads Labels() for the unit's jump switch. Two builds never share one.
//
// It also holds what every network of the build looks up: the model's catalogs (which must not change while the
// build runs), the mnemonics of the IL scanner and the operand encoder.
class GeneratorState {
public:
    explicit GeneratorState(const CConfigCollection& catalogs);
    GeneratorState(const GeneratorState&) = delete;
    GeneratorState& operator=(const GeneratorState&) = delete;

    // Ends the unit: no MC level, label, step block or FOR loop stays open. The pulse counter runs on.
    void ResetGeneratorState();

    const CConfigCollection& Catalogs() const { return m_catalogs; }
    const IlInstructionWords& Words() const { return m_words; }
    const FAddrEncoder& Encoder() const { return m_encoder; }

    // The labels of the current unit in definition order.
    const std::vector<CLableNode>& Labels() const { return m_labels; }

    // The conditions of the open MC levels, the most recent first, joined with "&"; empty when none is open.
    QString McCondition() const;

private:
    friend class CStdCodeGenerator;

    const CConfigCollection& m_catalogs;
    IlInstructionWords m_words;
    FAddrEncoder m_encoder;

    int m_pulseCounter = 0;                // number of the next pulse memory
    std::vector<CMainCtrlNode> m_mcLevels; // open MC levels, the most recent last
    std::vector<CLableNode> m_labels;
    QString m_stepCondition; // not empty: inside a step
    QString m_stepPrologue;  // the step descriptors of the block to open, and its step count
    bool m_stepBlockOpen = false;
    int m_pendingStepCount = 0; // STL statements since the last block was opened
    int m_openForCount = 0;     // FOR statements without their NEXT yet
};
