// One running copy per user and display: the first copy takes a lock in the user's private
// runtime folder, holds it for its whole life and listens on a socket beside it; a later copy
// on the same display finds the lock taken, asks the listener to restore and raise its window,
// then ends. Copies of the same user on other displays (another seat, a remote session) use
// other names and never meet.
#pragma once

#include <QLocalServer>
#include <QString>
#include <functional>
#include <memory>

namespace orvanel {

// The display this process serves: the platform's name and its display ($DISPLAY,
// $WAYLAND_DISPLAY), or the login session where the platform has no display.
QString CurrentDisplayName();

class SingleInstance {
  public:
    // `key` names the program; the socket and lock names add the display.
    explicit SingleInstance(const QString& key, const QString& display = CurrentDisplayName());
    ~SingleInstance();
    // True when another copy runs on this display: this copy must end. That copy is asked to
    // come to the front when it is this user's. Otherwise this copy now holds the lock, listens,
    // and `raise` runs whenever a later copy of this user starts. Without a private runtime
    // folder there is nowhere safe to meet: every copy runs.
    bool handOverToRunningCopy(std::function<void()> raise);
    // The socket's full path; empty without a private runtime folder.
    QString serverName() const { return name_; }

  private:
    bool askRunningCopyToRaise() const;
    QString name_;
    int lock_ = -1;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace orvanel
