#pragma once
// The page's side of the preference store in a browser (web/storage.js): the save folder, kept in the
// browser's IndexedDB and loaded before the game starts; whether another tab has the game; and copying the
// folder back to IndexedDB after the store's commits (paced by SyncPacer: at most a few copies a second,
// one at a time, at once when the page is hidden), each after a checkpoint, so the copy holds a small log.
//
// Without that page (the desktop, a build run under node) there is no save folder, no other tab, and
// nothing to copy: every function here does nothing.
#include <filesystem>
#include <optional>

namespace Engine {

class SqlitePreferenceStore;

// The folder the page keeps in IndexedDB, when there is one.
std::optional<std::filesystem::path> WebSaveFolder();
// Another tab of this site has the game: this one reads the saves and writes none.
bool WebStoreHeldByAnotherTab();

// The store open for writing, checkpointed before each copy, until it closes (a store closing after
// another has opened leaves the newer one in place).
void WebStoreOpened(SqlitePreferenceStore* store);
void WebStoreClosed(SqlitePreferenceStore* store);
// A commit changed the files.
void WebStoreChanged();

}  // namespace Engine
