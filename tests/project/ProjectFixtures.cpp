/*
 * Builds the fixture files section by section in the order a read expects: header, settings record
 * from version 8, three empty counts, the 1024-byte configuration block from version 2, the two
 * input integers, watch tables from 3, editor options from 4 and the user-instruction count from
 * 6. Header starts every file and the other builders append to it.
 */
#include "tests/project/ProjectFixtures.h"

namespace ProjectFixtures {

namespace {

QByteArray Block() {
    QByteArray block(1024, '\0');
    block[0] = 1;
    block[kBlockProbeOffset] = char(kBlockProbe);
    return block;
}

void WatchTables(ProjectFileBytes& file) {
    file.Count(4);
    file.NewClass("CAddrMonitorTable").Count(2);                                          // class 1, table 2
    file.NewClass("CAddrMonitorNode").Unicode("D100").Unicode("速度").Int32(16).Int32(1); // class 3, node 4
    file.ClassRef(3).Unicode("M0").Unicode("").Int32(1).Int32(5);                         // node 5
    file.ClassRef(1).Count(0);                                                            // table 6
    file.ClassRef(1).Count(1);                                                            // table 7
    file.ClassRef(3).Unicode("D200").Unicode("总数").Int32(32).Int32(3);                  // node 8
    file.ClassRef(1).Count(0);                                                            // table 9
}

} // namespace

ProjectFileBytes Header(qint32 version, qint32 modelId) {
    ProjectFileBytes file;
    // The six fixed bytes are the signature, so tests find the version at offset 6 and swap the
    // signature by cutting there.
    file.Raw(QByteArray::fromHex("fffeff013100")).Int32(version).Int32(modelId);
    return file;
}

QByteArray File(qint32 version) {
    ProjectFileBytes file = Header(version);
    if (version >= 8)
        file.Int32(1).UInt16(kProgramVersion).Unicode(kDescription).Unicode(kUploadPassword).Int32(1);
    file.Count(0).Count(0).Count(0); // symbol tables, program units, C files
    if (version >= 2)
        file.Raw(Block());
    file.Int32(kInputFirst).Int32(kInputSecond);
    if (version >= 3)
        WatchTables(file);
    if (version >= 4)
        file.Int32(kDisplayMode).Int32(kDisplayFlags);
    if (version >= 6)
        file.Count(0); // user instructions
    return file.Bytes();
}

} // namespace ProjectFixtures
