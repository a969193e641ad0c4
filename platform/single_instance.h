// One running copy per user: the first copy listens on a local socket of this user; a later
// copy asks it to restore and raise its window, then ends.
#pragma once

#include <QLocalServer>
#include <QString>
#include <functional>
#include <memory>

namespace orvanel {

class SingleInstance {
  public:
    // `key` names the program; the socket name adds the user so that users never meet.
    explicit SingleInstance(const QString& key);
    ~SingleInstance();
    // True when another copy answered (and was asked to come to the front): this copy must end.
    // Otherwise this copy now listens and `raise` runs whenever a later copy starts.
    bool handOverToRunningCopy(std::function<void()> raise);
    QString serverName() const { return name_; }

  private:
    QString name_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace orvanel
