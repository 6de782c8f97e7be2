// The current drive, as the C runtime's _getdrive and _chdrive see it. Here the
// current drive is the drive letter whose folder (path_map.h) holds the current
// folder, or none (0) while the process works in a host folder outside every
// drive. As on the platform, each drive keeps its own current folder: leaving a
// drive remembers the folder the process was in, and changing back returns
// there; "drive 0" returns to the host folder the process left.
// REQUIRES: one thread changes drives at a time (the current folder is the
// process's).
#pragma once

// 1 = A, 2 = B, ... 26 = Z; 0 outside every drive.
int _getdrive();
// 0 when the drive is current afterwards; -1, with nothing changed, for a number
// outside 0..26, a drive whose folder does not exist, or drive 0 before any
// change.
int _chdrive(int drive);
