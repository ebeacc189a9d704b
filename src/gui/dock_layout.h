// A layout that docks its widgets to the edges of their parent, as the
// window's panels are laid out: first every widget docked to the top, in the
// order added, then the bottom ones, the left ones, the right ones, and last
// the widget that takes the rest. A docked widget keeps its fixed height
// (top, bottom) or width (left, right); the other extent follows the parent.
#pragma once

#include <QLayout>
#include <vector>

namespace tarnix::gui {

enum class Dock { Top, Bottom, Left, Right, Rest };

class DockLayout final : public QLayout {
 public:
  explicit DockLayout(QWidget* parent);
  ~DockLayout() override;
  DockLayout(const DockLayout&) = delete;
  DockLayout& operator=(const DockLayout&) = delete;

  void addWidget(QWidget* widget, Dock dock);

  void addItem(QLayoutItem* item) override;  // docks to the rest
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  struct Entry {
    QLayoutItem* item;
    Dock dock;
  };
  std::vector<Entry> entries_;
};

}  // namespace tarnix::gui
