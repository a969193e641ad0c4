// The users' own locale, whose decimal mark is a comma: the process switched to it as
// QApplication does from the environment, and programs started meanwhile inheriting it.
#pragma once

#include <locale.h>

#include <QByteArray>
#include <QtGlobal>
#include <string>

namespace orvanel::testing {

inline constexpr const char* kCatalanLocale = "ca_ES.UTF-8";

class CatalanLocale {
  public:
    CatalanLocale() : before_(setlocale(LC_ALL, nullptr)) {
        active_ = setlocale(LC_ALL, kCatalanLocale) != nullptr;
        if (!active_) return;
        savedLang_ = qgetenv("LANG");
        savedAll_ = qgetenv("LC_ALL");
        qputenv("LANG", kCatalanLocale);
        qputenv("LC_ALL", kCatalanLocale);
    }
    ~CatalanLocale() {
        setlocale(LC_ALL, before_.c_str());
        if (!active_) return;
        Restore("LANG", savedLang_);
        Restore("LC_ALL", savedAll_);
    }
    CatalanLocale(const CatalanLocale&) = delete;
    CatalanLocale& operator=(const CatalanLocale&) = delete;
    // False when the locale is not installed (the install script generates it).
    bool active() const { return active_; }

  private:
    static void Restore(const char* name, const QByteArray& value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    std::string before_;
    bool active_ = false;
    QByteArray savedLang_, savedAll_;
};

}  // namespace orvanel::testing
