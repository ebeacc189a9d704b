// Tarnix: gives the ship types of a KORVAXIS player random names and writes
// the rename orders. The native Windows window.
#include "core/host_filesystem.h"
#include "core/host_services.h"
#include "core/native_path.h"
#include "win32/program.h"
#include "win32/system_dialogs.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  tarnix::HostFileSystem files;
  tarnix::HostClock clock;
  tarnix::HostRandom random;
  tarnix::win32::SystemDialogs dialogs;
  return tarnix::win32::RunProgram({files, clock, random, dialogs},
                                   tarnix::OwnExecutablePath());
}
