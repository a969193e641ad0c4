// The texts of the start-up window, which both programs show.
#pragma once

namespace orvanel::startup_captions {

inline constexpr char kDetecting[] =
    ".............Detectant configuració de pantalla.............................";
inline constexpr char kCalculating[] =
    ".............Calculant el nombre òptim de partícules .............................";

}  // namespace orvanel::startup_captions
