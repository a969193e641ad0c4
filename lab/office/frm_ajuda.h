// The help window: one text box with a description of every menu, beside the lab window.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

namespace orvanel {

class frmAjuda : public QWidget {
  public:
    // `screenScale` as the start-up probe set it; the window deletes itself when closed.
    frmAjuda(QWidget* owner, float screenScale);

    void Form_Load();

    QPlainTextEdit* txtAjuda;

  private:
    float screenScale_;
};

}  // namespace orvanel
