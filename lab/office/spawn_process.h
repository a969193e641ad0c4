// Starting a child program from a list of arguments: the one place that makes the argument
// vector posix_spawn takes. Plain C++, shared by the lab and its office helper.
#pragma once

#include <spawn.h>
#include <sys/types.h>

#include <string>
#include <vector>

namespace orvanel {

// Starts the program at the path `args[0]` (not looked up in PATH) with `args` as its
// arguments and this process's environment; `actions` and `attr` go to posix_spawn as they
// are, null for none. posix_spawn's result: 0 with the child's id in `*pid`, else an errno.
int SpawnProcess(std::vector<std::string> args, const posix_spawn_file_actions_t* actions,
                 const posix_spawnattr_t* attr, pid_t* pid);

}  // namespace orvanel
