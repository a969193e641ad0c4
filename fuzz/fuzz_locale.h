// The locale a run was asked for (LC_ALL, LANG), taken as QApplication takes it. A locale that
// is not installed stops the run: it would otherwise repeat the C locale's run unnoticed.
#pragma once

#include <locale.h>

#include <cstdio>
#include <cstdlib>

namespace orvanel::fuzzing {

inline void UseLocaleOfEnvironment() {
    if (setlocale(LC_ALL, "")) return;
    const char* all = std::getenv("LC_ALL");
    const char* lang = std::getenv("LANG");
    std::fprintf(stderr, "locale not installed: LC_ALL=%s LANG=%s\n", all ? all : "",
                 lang ? lang : "");
    std::exit(2);
}

}  // namespace orvanel::fuzzing
