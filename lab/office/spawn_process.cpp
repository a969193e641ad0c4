#include "lab/office/spawn_process.h"

#include <cerrno>

extern char** environ;

namespace orvanel {

int SpawnProcess(std::vector<std::string> args, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attr, pid_t* pid) {
    if (args.empty()) return EINVAL;
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    return posix_spawn(pid, argv[0], actions, attr, argv.data(), environ);
}

}  // namespace orvanel
