// SPDX-License-Identifier: MIT
// The fixture game of the window tests: a report of game Orion7, turn 12,
// with the ship types Drone and Big, and the info file of its turn folder;
// and reports of any game and turn with the rows of their choice.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

// A report with a valid header for the game and turn, and a ship-type table
// of these rows.
inline std::string MakeReport(std::string_view game, int turn,
                              const std::vector<std::string>& rows) {
  std::string report = "Me KORVAXIS " + std::string(game) + " Turn " + std::to_string(turn) +
                       " Tue Mar 11 09:15:40 2003\r\nKORVAXIS version 3.02\r\n"
                       "Size: 200 Planets: 150 Players: 12\r\n\r\nYour Ship Types\r\n"
                       "Name D A\r\n";
  for (const std::string& row : rows) report += row + "\r\n";
  return report + "\r\n";
}

}  // namespace tarnix::testing
