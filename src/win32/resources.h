// SPDX-License-Identifier: MIT
// Identifiers of the resources in tarnix.rc, for the resource compiler and
// the C++ code alike.
#pragma once

// The program's icon, from the drawing src/gui/icons/tarnix.svg; the first
// icon of the file, so the one Explorer shows.
#define IDI_TARNIX 100
