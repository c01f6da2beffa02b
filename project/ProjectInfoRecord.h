#pragma once
#include "project/ProjectSettingValues.h"
#include "project/UploadPasswordBlock.h"

#include <QString>
#include <array>
#include <cstdint>
#include <span>

// The program information a package carries over bytes 0 to 89 of its configuration section: user program
// version, archive date and MD5 of the project file, and the upload permission with the hidden upload password.
struct ProjectInfoRecord {
    static constexpr std::size_t kSize = 90;
    static constexpr std::size_t kMd5Size = 16;

    // The record of a project's settings; the password block is filled only when upload is allowed.
    static ProjectInfoRecord FromSetting(const ProjectSettingValues& setting);
    static ProjectInfoRecord FromBytes(std::span<const uint8_t, kSize> bytes);
    std::array<uint8_t, kSize> ToBytes() const;

    // The password hidden in the block, up to its first zero byte, from the OEM code page.
    QString UploadPassword() const;

    uint16_t Version = 0;
    ProjectSettingValues::ArchiveDate Date;
    std::array<uint8_t, kMd5Size> Md5{}; // the first 16 characters of the MD5 text, OEM code page
    bool AllowUpload = false;
    UploadPasswordBlock PasswordBlock{};
};
