// The user's private runtime folder: where the calibration file and the lab's single-copy
// socket live, out of reach of every other user.
#pragma once

#include <QString>

namespace orvanel {

// Qt's runtime location ($XDG_RUNTIME_DIR, or Qt's own fallback folder) when it is a private
// folder; else "orvanel-runtime" in the user's cache folder, made 0700 when missing; empty when
// neither is a private folder: then there is no runtime file at all.
QString PrivateRuntimeFolder();

// A real folder (not a symlink), owned by this user, that no group and no other user may enter.
bool IsPrivateFolder(const QString& path);

}  // namespace orvanel
