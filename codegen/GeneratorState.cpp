/*
 * Sets up a build's shared lookups once and clears the per-unit state between program units.
 */
#include "codegen/GeneratorState.h"

#include "project/CConfigCollection.h"

GeneratorState::GeneratorState(const CConfigCollection& catalogs)
    : m_catalogs(catalogs), m_words(catalogs.InstTypeTable), m_encoder(catalogs.AddrTypeTable) {}

// m_pulseCounter is left alone, so pulse memory numbers stay unique across all units of one build.
void GeneratorState::ResetGeneratorState() {
    m_mcLevels.clear();
    m_labels.clear();
    m_stepCondition.clear();
    m_stepPrologue.clear();
    m_stepBlockOpen = false;
    m_pendingStepCount = 0;
    m_openForCount = 0;
}

QString GeneratorState::McCondition() const {
    QString condition;
    // Walking from the back puts the newest level first: with A opened before B the result is
    // "B&A".
    for (auto level = m_mcLevels.rbegin(); level != m_mcLevels.rend(); ++level) {
        if (!condition.isEmpty())
            condition += QLatin1Char('&');
        condition += level->Condition;
    }
    return condition;
}
