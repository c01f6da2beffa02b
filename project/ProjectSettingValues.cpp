/*
 * Settings for a new project: the struct defaults plus the installation's default upload password.
 */
#include "project/ProjectSettingValues.h"

#include "project/base/DefaultUploadPassword.h"

ProjectSettingValues ProjectSettingValues::ForNewProject() {
    ProjectSettingValues values;
    values.UploadPassword = DefaultUploadPassword();
    return values;
}
