// The help window: one text box with a description of every menu, a tool window of the lab.
#pragma once

#include <QPlainTextEdit>
#include <QWidget>

namespace orvanel {

class frmAjuda : public QWidget {
  public:
    // `screenScale` as the start-up probe set it; the window deletes itself when closed.
    frmAjuda(QWidget* owner, float screenScale);

    void Form_Load();
    // At this client geometry instead of the design's, the text box filling it.
    void PlaceAt(const QRect& geometry);

    QPlainTextEdit* txtAjuda;

  private:
    float screenScale_;
};

}  // namespace orvanel
