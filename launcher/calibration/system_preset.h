// The machine-wide calibration preset: one measurement made by the technician, read by the lab
// of every user who has no calibration file of their own.
#pragma once

#include <string>

namespace orvanel {

// Makes the preset's folder, readable by every user, when it is missing; false when there is
// no folder there afterwards.
bool PreparePresetFolder(const std::string& folder);

// Leaves the written preset readable by every user and writable by its owner only, whatever
// the umask it was written under.
bool PublishPreset(const std::string& path);

}  // namespace orvanel
