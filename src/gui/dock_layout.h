// SPDX-License-Identifier: MIT
// A layout that docks its widgets to the edges of their parent as the
// window's controls are docked (DockBoxes, core/form_layout.h). A docked
// widget keeps its fixed height (top, bottom) or width (left, right); the
// other extent follows the parent.
#pragma once

#include <QLayout>
#include <vector>

#include "core/window/form_layout.h"

namespace tarnix::gui {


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
