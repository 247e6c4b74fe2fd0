#pragma once
// One of the four document windows of the main frame: a view of the project record.
#include <QWidget>

#include "common/result.h"
#include "project/session.h"

namespace kelvara {

class DocumentWindow : public QWidget {
    Q_OBJECT
  public:
    DocumentWindow(Session& session, const QString& objectName, const QString& title, int helpTopic,
                   QWidget* parent = nullptr)
        : QWidget(parent), session_(session), helpTopic_(helpTopic) {
        setObjectName(objectName);
        setWindowTitle(title);
    }

    // This window's step of bringing the windows in line with the record: set every list,
    // check box and field from the record through their own behaviours.
    virtual Status refreshFromRecord() = 0;
    int helpTopic() const { return helpTopic_; }
    // The window comes to the front: what it shows of another window's inputs is brought in line.
    virtual void broughtForward() {}

  protected:
    Session& session_;

  private:
    int helpTopic_;
};

} // namespace kelvara
