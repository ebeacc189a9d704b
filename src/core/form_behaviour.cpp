#include "core/form_behaviour.h"

#include <exception>

namespace tarnix {

FormBehaviour::FormBehaviour(WorkbenchServices services, FormView& view)
    : view_(view), workbench_(services) {}

bool FormBehaviour::Start(std::string_view executablePath) {
  bool mayShow = true;
  try {
    mayShow = workbench_.Start(executablePath);
  } catch (const std::exception& error) {
    // The window opens with what was loaded before the failing step.
    view_.ShowError(error.what());
  }
  Refresh(true);
  return mayShow;
}

template <typename Command>
void FormBehaviour::Run(Command&& command) {
  try {
    if (command() == CommandResult::Busy) return;
  } catch (const std::exception& error) {
    // A PlatformError above all; whatever a command raises ends that command
    // only, and the window goes on.
    view_.ShowError(error.what());
  }
  Refresh(false);
  if (closePending_ && !workbench_.Importing()) {
    closePending_ = false;
    view_.Close();
  }
}

void FormBehaviour::Press(FormCommand command) {
  switch (command) {
    case FormCommand::Import:
      Run([this] { return workbench_.Import(); });
      break;
    case FormCommand::Copy:
      Copy();
      break;
    case FormCommand::Generate:
      Run([this] { return workbench_.Generate(); });
      break;
    case FormCommand::Restore:
      Run([this] { return workbench_.Restore(); });
      break;
    case FormCommand::OpenFolder:
      Run([this] { return workbench_.OpenFolder(); });
      break;
    case FormCommand::Home:
      // Going home always reads the program folder's subfolders afresh.
      if (!workbench_.Importing()) shownFolder_.clear();
      Run([this] { return workbench_.Home(); });
      break;
    case FormCommand::None:
      break;
  }
}

void FormBehaviour::Copy() {
  // Refused like every other command while an import reads a header.
  if (workbench_.Importing()) return;
  view_.SelectAllOrders();
  const Text orders = workbench_.OrdersText();
  if (!orders.empty()) view_.PutOnClipboard(orders);
}

void FormBehaviour::DropFile(std::string_view path) {
  const Text file(path);
  Run([this, &file] { return workbench_.ImportFile(file); });
}

void FormBehaviour::EnterFolder(std::string_view folder) {
  workbench_.EnterFolder(folder);
  // Makes Refresh draw the rows even if the folder entered is the one already shown. The status
  // keeps its last text.
  shownFolder_.clear();
  Refresh(false);
}

void FormBehaviour::HighlightFolder(bool highlighted) {
  workbench_.SetFolderHighlighted(highlighted);
}

// True lets the window close at once. False puts it off until Run sees the import finished and
// calls the view's Close.
bool FormBehaviour::Close() {
  if (!workbench_.Importing()) return true;
  closePending_ = true;
  return false;
}

void FormBehaviour::Refresh(bool folders) {
  view_.ShowLists();
  view_.ShowInfoLine(workbench_.InfoLine());
  if (folders || !anyShown_ || workbench_.FolderListCurrent() != shownFolder_) {
    shownFolder_ = workbench_.FolderListCurrent();
    view_.ShowFolderRows(workbench_.FolderListRows(), workbench_.FolderHighlighted());
  }
  anyShown_ = true;
}

}  // namespace tarnix
