// Environment variables set for one test (and the programs it starts), put back afterwards.
#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <utility>
#include <vector>

namespace orvanel::testing {

class ScopedEnvironment {
  public:
    ScopedEnvironment() = default;
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
    ~ScopedEnvironment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) Put(it->first, it->second);
    }
    // A null value unsets the variable.
    void set(const char* name, const QByteArray& value) {
        saved_.emplace_back(name, qgetenv(name));
        Put(name, value);
    }

  private:
    static void Put(const QByteArray& name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name.constData());
        else
            qputenv(name.constData(), value);
    }
    std::vector<std::pair<QByteArray, QByteArray>> saved_;
};

}  // namespace orvanel::testing
