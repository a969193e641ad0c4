// What assistive technology reads of our widgets beyond Qt's own: roles Qt cannot tell from a
// plain widget (a window, a chart, a notification), the scroll bar's value as the quantity it
// sets, and a polite announcer for changes the user did not make.
#pragma once

#include <QAccessible>
#include <QLabel>
#include <QString>
#include <QWidget>

namespace orvanel {

// Installs the factory of our accessible interfaces; later calls do nothing. Widgets whose
// interface was already asked for keep the one they got, so this runs before any is built.
void InstallAccessibleFactory();

// The role assistive technology is told for `widget`, in place of the one Qt derives from its
// class. Must be set before the widget's interface is first asked for.
void SetAccessibleRole(QWidget* widget, QAccessible::Role role);

// A notification that a screen reader speaks when it is shown, without taking the focus: each
// announcement names it anew and shows it again. It takes no room on screen. (Qt's own
// announcement event comes only with later versions than this platform's.)
class Announcer : public QWidget {
  public:
    explicit Announcer(QWidget* parent);
    void announce(const QString& text);
    // The last announcement, as spoken.
    QString last() const { return last_; }
    int count() const { return count_; }

  private:
    QLabel* text_;
    QString last_;
    int count_ = 0;
};

}  // namespace orvanel
