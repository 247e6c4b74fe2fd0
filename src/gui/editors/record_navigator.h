#pragma once
// The record navigator of an editor's record set (dtaTable): buttons for the first,
// previous, next and last record around a caption. It takes no focus, so it tells the
// editor of every mouse press before a move, and the box being typed into can finish first.
#include <QFrame>

class QLabel;
class QToolButton;

namespace kelvara {

class RecordNavigator : public QFrame {
    Q_OBJECT
  public:
    explicit RecordNavigator(QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const;

  signals:
    void pressed(); // a mouse button went down on the navigator, before any move
    void moveFirst();
    void movePrevious();
    void moveNext();
    void moveLast();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QToolButton* addButton(const char* name, int icon, void (RecordNavigator::*move)());

    QLabel* caption_;
};

} // namespace kelvara
