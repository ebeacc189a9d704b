// The fixture game of the window tests: a report of game Orion7, turn 12,
// with the ship types Drone and Big, and the info file of its turn folder.
#pragma once

#include <string>

namespace tarnix::testing {

inline std::string Orion7Report() {
  return "\r\n"
         "Zorgans KORVAXIS Orion7 Turn 12 Tue Mar 11 09:15:40 2003\r\n"
         "KORVAXIS version 3.02-beta\r\n"
         "Size: 200  Planets: 150  Players: 12\r\n"
         "\r\n"
         "Your Ship Types\r\n"
         "Name    Drive  Attack  Weapons\r\n"
         "Drone   1      0       0\r\n"
         "Big     5      3       2\r\n"
         "\r\n"
         "Your Planets\r\n";
}

inline std::string Orion7Info() {
  return "[ABOUT]\r\nItsMe=YesOfCouse\r\n[GAME]\r\nName=Orion7\r\nTurn=012\r\n"
         "[WORK]\r\nDateTime=06.09.2003 14:35:10\r\n";
}

}  // namespace tarnix::testing
