// SPDX-License-Identifier: MIT
// The folder list: the root, every ancestor of the current folder, the
// current folder and its subfolders, one indented row each with a folder
// picture. A double-click or Enter on a row asks to enter that folder; a
// single click or the arrow keys only highlight a row.
#pragma once

#include <QByteArray>
#include <QListWidget>
#include <vector>

#include "core/game/folder_list.h"
#include "core/window/folder_list_model.h"
#include "gui/focus_ring.h"

namespace tarnix::gui {

class DirList final : public Ringed<QListWidget> {
  Q_OBJECT

 public:
  explicit DirList(QWidget* parent);

  // Replaces the rows; the current folder's row is highlighted when asked.
  void setRows(const std::vector<FolderRow>& rows, bool highlightCurrent);
  bool anyRowHighlighted() const;

 Q_SIGNALS:
  void folderEntered(const QByteArray& path);
  // The user highlighted a row or took the highlight away.
  void highlightChanged(bool highlighted);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void onSelectionChanged();
  // Tells that the folder of a row is to be entered; nothing for no row.
  void enter(int row);

  FolderListModel model_;
  bool filling_ = false;
};

}  // namespace tarnix::gui
