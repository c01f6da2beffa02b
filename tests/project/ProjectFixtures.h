#pragma once
#include "tests/project/ProjectFileBytes.h"

// Project files built by hand from the format's table, each for one format version and a model of the shipped
// catalog. What they hold, so that tests can check it after a read:
namespace ProjectFixtures {

inline constexpr int kModelId = 3140;
// Settings record (version 8 on).
inline constexpr quint16 kProgramVersion = 7;
inline const QString kDescription = QStringLiteral("测试说明");
inline const QString kUploadPassword = QStringLiteral("abc123");
// System configuration: the layout marker 1 and one byte past what reaches the PLC, then the two integers.
inline constexpr int kBlockProbeOffset = 1010;
inline constexpr quint8 kBlockProbe = 0xa5;
inline constexpr qint32 kInputFirst = 11;
inline constexpr qint32 kInputSecond = -2;
// Editor options (version 4 on).
inline constexpr qint32 kDisplayMode = 2;
inline constexpr qint32 kDisplayFlags = 7;

// The header: signature, version, model ID.
ProjectFileBytes Header(qint32 version, qint32 modelId = kModelId);
// A whole file of `version` (2 to 10) with the content above; watch tables from version 3 on: table 0 holds
// D100 "速度" (16 bits, format 1) and M0 (1 bit, format 5), table 2 holds D200 "总数" (32 bits, format 3).
QByteArray File(qint32 version);
// Version 10, as this program writes it.
inline QByteArray CurrentFile() {
    return File(10);
}

} // namespace ProjectFixtures
