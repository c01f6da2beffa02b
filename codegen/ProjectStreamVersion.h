#pragma once

// The project file format version the streams of user C files and user instructions follow.
int ProjectStreamVersion();
