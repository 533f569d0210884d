#pragma once
// Moving a file to a name only if that name is free, decided by the kernel in one step, so that
// two writers racing for a name can never replace each other's file.

namespace velmo::plugins::fs {

// Renames `from` to `to` unless `to` exists. Returns 0, or the errno of the failure (EEXIST when
// the name is taken). Uses renameat2(RENAME_NOREPLACE); on a file system without it, a file is
// hard-linked to the new name and then unlinked from the old one (link() never replaces either).
// A folder on such a file system falls back to a check just before the rename.
int renameNoReplace(const char* from, const char* to);

}  // namespace velmo::plugins::fs
