// SPDX-License-Identifier: MIT
// Identifiers of the resources in tarnix.rc, for the resource compiler and
// the C++ code alike.
#pragma once

// The program's icon, from the drawing src/gui/icons/tarnix.svg; the first
// icon of the file, so the one Explorer shows.
#define IDI_TARNIX 100
// Button pictures: 32 x 16, the picture and its greyed form, olive transparent.
#define IDB_IMPORT 101   /* BitBtn1: a document with rays around it */
#define IDB_COPY 102     /* BitBtn2: a document with an arrow down to a clipboard */
#define IDB_GENERATE 103 /* BitBtn3: a document with a red arrow to the right */
#define IDB_RESTORE 104  /* BitBtn4: a red arrow and a document */
#define IDB_READ 105     /* BitBtn5: an open book */
#define IDB_HOME 106     /* BitBtn6: a compact disc */
// Folder pictures of the folder list: 16 x 16, olive transparent.
#define IDB_FOLDER_OPEN 111
#define IDB_FOLDER_CLOSED 112
