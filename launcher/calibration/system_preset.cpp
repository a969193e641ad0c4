#include "launcher/calibration/system_preset.h"

#include <sys/stat.h>

#include <cerrno>

namespace orvanel {

bool PreparePresetFolder(const std::string& folder) {
    if (folder.empty()) return false;
    // Each missing parent too, as mkdir -p would; a technician's umask 077 would otherwise
    // hide the preset from every student.
    for (std::size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
        const std::string part = folder.substr(0, slash);
        if (::mkdir(part.c_str(), 0755) == 0) {
            ::chmod(part.c_str(), 0755);
        } else if (errno != EEXIST) {
            return false;
        }
        if (slash == std::string::npos) break;
    }
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PublishPreset(const std::string& path) { return ::chmod(path.c_str(), 0644) == 0; }

}  // namespace orvanel
